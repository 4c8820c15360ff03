// The plan register's rules: plan codes across kinds, the delete guard and
// its cascade (all months, all or nothing), the duplicate tests, the fund
// links and the fund picker.

#include "PrevidenciaFixture.h"

#include "framework/Global.h"
#include "quadros/pension/Fundos.h"
#include "quadros/pension/Planos.h"

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Fixture for the plan rules. It inserts plans and their dependent rows through plain SQL and
// counts what a delete cascade leaves behind.
class Planos : public Base {
protected:
    // QString::arg fills the lowest placeholders first: the two-argument arg sets %1 and %2, then
    // %3 to %6 follow. Example: extra "tppgid", valores "1" gives "..., plnNumProc, tppgid) VALUES
    // ('company', 1, kind, 'P1', 1)". proc goes in verbatim, so callers double any apostrophe.
    void plano(const QString &empresa, int codigo, int tipo, const QString &proc = QStringLiteral("P1"),
               const QString &extra = QString(), const QString &valores = QString())
    {
        sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc%1) VALUES ('%2', %3, %4, '%5'%6)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, empresa)
                .arg(codigo)
                .arg(tipo)
                .arg(proc, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // One row of the plan in every cascade table, in both months, all with
    // zero values (which the guard does not count).
    void dependentes(const QString &empresa, int codigo)
    {
        // Writes 13 rows per month over two months, plus one PlanosCNPJ and one PlanosCNPJEFBEN
        // link.
        const QString e = empresa, p = QString::number(codigo);
        for (const QString &mes : {QStringLiteral("2024-01-01"), QStringLiteral("2024-02-01")}) {
            const QString k = QStringLiteral("'%1', '%2', %3").arg(e, mes, p);
            sql(QStringLiteral("INSERT INTO Contribuicoes (ENTCODIGO, MRFMESANO, plnCodigo, CTACONTRIBUICAO1) VALUES (%1, 0)").arg(k));
            sql(QStringLiteral("INSERT INTO Beneficios (ENTCODIGO, MRFMESANO, plnCodigo, BENBENEFICIO1) VALUES (%1, 0)").arg(k));
            sql(QStringLiteral("INSERT INTO Resgates (ENTCODIGO, MRFMESANO, plnCodigo, RGTTOTALVALOR) VALUES (%1, 0)").arg(k));
            // traSeq reuses the plan code (%3 twice), so each plan's transfers get their own
            // sequence.
            sql(QStringLiteral("INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, traValor) VALUES ('%1', '%2', %3, %3, 0)")
                    .arg(e, mes, p));
            for (const char *t : {"ValoresPGBLMov", "ValoresProvMat", "ValoresContribuicoes", "ValoresBeneficios",
                                  "ValoresResgates", "ValoresProvTit"})
                sql(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES (%2, 1, 0)")
                        .arg(QLatin1String(t), k));
            sql(QStringLiteral("INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funcgc, plnCodigo, cmpID, vdrValor) "
                               "VALUES ('%1', '%2', '11222333000181', %3, 1, 0)").arg(e, mes, p));
            sql(QStringLiteral("INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo) VALUES (%1, '2020-01-01')").arg(k));
            sql(QStringLiteral("INSERT INTO ValoresMovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, vmtInicioVigTitulo, cmpID, vdrValor) "
                               "VALUES (%1, '2020-01-01', 1, 0)").arg(k));
        }
        sql(QStringLiteral("INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('%1', %2, '11222333000181')").arg(e, p));
        sql(QStringLiteral("INSERT INTO PlanosCNPJEFBEN (Entcodigo, plncodigo, funcgc) VALUES ('%1', %2, '11222333000181')").arg(e, p));
    }
    // Rows of the plan left anywhere the cascade reaches.
    int restos(const QString &empresa, int codigo, CascataPlano cascata)
    {
        // Sums the plan's rows over every table the cascade lists plus Planos itself.
        int n = 0;
        for (const QString &t : TabelasCascata(cascata) + QStringList{QStringLiteral("Planos")})
            n += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = '%2' AND plnCodigo = %3").arg(t, empresa).arg(codigo));
        return n;
    }
};

} // namespace

TEST_F(Planos, NovoCodigoContaTodosOsTiposDaEmpresa)
{
    struct Caso {
        const char *nome;
        QList<std::tuple<QString, int, int>> planos; // company, code, kind
        int esperado;
    };
    // Example "tipos misturados": codes 3, 7 and 5 across three kinds give max 7 plus one, 8.
    // kCap's code 40 never counts toward kPrev's next code.
    const QList<Caso> casos = {
        {"sem planos", {}, 1},
        {"um tradicional", {{kPrev, 1, kTipoTradicional}}, 2},
        {"tipos misturados, o maior é VGBL", {{kPrev, 3, kTipoTradicional}, {kPrev, 7, kTipoVGBL}, {kPrev, 5, kTipoPGBL}}, 8},
        {"capitalização conta", {{kPrev, 2, kTipoCapitalizacao}}, 3},
        {"outra empresa não conta", {{kCap, 40, kTipoCapitalizacao}, {kPrev, 4, kTipoVidaIndividual}}, 5},
        {"só outra empresa", {{kCap, 40, kTipoCapitalizacao}}, 1},
    };
    for (const Caso &c : casos) {
        // Cleared per case so earlier rows do not raise the expected code.
        sql(QStringLiteral("DELETE FROM Planos"));
        for (const auto &[e, cod, tipo] : c.planos)
            plano(e, cod, tipo);
        EXPECT_EQ(NovoCodigoPlano(*base.con, kPrev), c.esperado) << c.nome;
    }
}

TEST_F(Planos, ExclusaoLevaAsLinhasDeTodosOsMesesETudoDeUmaVez)
{
    // Run once for each cascade kind, always with the same three plans.
    for (CascataPlano cascata : {CascataPlano::Fundos, CascataPlano::Tradicional, CascataPlano::Capitalizacao}) {
        sql(QStringLiteral("DELETE FROM Planos"));
        plano(kPrev, 1, kTipoPGBL);
        plano(kPrev, 2, kTipoPGBL);
        // kCap's plan shares code 1 with the deleted plan, so a delete that ignored the company
        // would show up in the count of other rows.
        plano(kCap, 1, kTipoCapitalizacao);
        dependentes(kPrev, 1);
        dependentes(kPrev, 2);
        dependentes(kCap, 1);
        // Rows of the two untouched plans, counted before the delete, to compare after it.
        const int outros = restos(kPrev, 2, cascata) + restos(kCap, 1, cascata);

        ExcluiPlano(*base.con, kPrev, 1, cascata);

        EXPECT_EQ(restos(kPrev, 1, cascata), 0) << int(cascata);
        EXPECT_EQ(restos(kPrev, 2, cascata) + restos(kCap, 1, cascata), outros) << int(cascata);
        // The fund provisions of the other month go too: no orphans.
        if (cascata == CascataPlano::Fundos) {
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo WHERE entCodigo = '11001' AND plnCodigo = 1")), 0);
        }
        // Only Planos is cleared at the top of the loop, so the dependent tables are emptied here
        // before the next pass inserts the same keys.
        sql(QStringLiteral("DELETE FROM Contribuicoes; DELETE FROM Beneficios; DELETE FROM Resgates; DELETE FROM Transferencias;"
                           "DELETE FROM ValoresPGBLMov; DELETE FROM ValoresProvMat; DELETE FROM ValoresContribuicoes;"
                           "DELETE FROM ValoresBeneficios; DELETE FROM ValoresResgates; DELETE FROM ValoresProvTit;"
                           "DELETE FROM ValoresProvMatFundo; DELETE FROM MovimentoTitulos; DELETE FROM ValoresMovimentoTitulos;"
                           "DELETE FROM PlanosCNPJ; DELETE FROM PlanosCNPJEFBEN;"));
    }
}

TEST_F(Planos, ExclusaoQueFalhaNoMeioNaoApagaNada)
{
    plano(kPrev, 1, kTipoPGBL);
    dependentes(kPrev, 1);
    const int antes = restos(kPrev, 1, CascataPlano::Fundos);
    // A late table of the cascade refuses: the earlier deletes must come back.
    base.con->executeNative(QStringLiteral(
        "CREATE TRIGGER recusa BEFORE DELETE ON PlanosCNPJ BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    EXPECT_ANY_THROW(ExcluiPlano(*base.con, kPrev, 1, CascataPlano::Fundos));
    EXPECT_EQ(restos(kPrev, 1, CascataPlano::Fundos), antes);
    // 27 rows: twelve cascade rows in each of the two months, the two fund links and the plan row
    // itself.
    EXPECT_EQ(antes, 2 * 12 + 2 + 1);
}

TEST_F(Planos, GuardaRecusaPelaPrimeiraTabelaComValor)
{
    struct Caso {
        const char *insercao;
        const char *fimDaMensagem;
    };
    // Each case puts one nonzero value in a different table and month; the message must end with
    // that table's screen name.
    const QList<Caso> casos = {
        {"INSERT INTO Contribuicoes (ENTCODIGO, MRFMESANO, plnCodigo, CTACONTRIBUICAO3) VALUES ('11001', '2024-02-01', 1, 5)",
         "Quadro de Contribuições"},
        {"INSERT INTO Resgates (ENTCODIGO, MRFMESANO, plnCodigo, rgtGanhosParcial) VALUES ('11001', '2024-01-01', 1, 1)",
         "Quadro de Resgates"},
        {"INSERT INTO Beneficios (ENTCODIGO, MRFMESANO, plnCodigo, BENBENEFICIO4) VALUES ('11001', '2024-01-01', 1, 1)",
         "Quadro de Benefícios"},
        {"INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, traValor) VALUES ('11001', '2024-01-01', 0, 1, 3)",
         "Quadro de Transferências"},
        {"INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES ('11001', '2024-01-01', 1, 1, 2)",
         "Quadro de Provisões"},
        {"INSERT INTO ValoresContribuicoes (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) VALUES ('11001', '2024-01-01', 1, 1, 2)",
         "Quadro de contribuições"},
        {"INSERT INTO ValoresResgates (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) VALUES ('11001', '2024-01-01', 1, 1, 2)",
         "Quadro de resgates"},
        {"INSERT INTO ValoresBeneficios (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) VALUES ('11001', '2024-01-01', 1, 1, 2)",
         "Quadro de Beneficio"},
    };
    for (const Caso &c : casos) {
        sql(QStringLiteral("DELETE FROM Planos"));
        plano(kPrev, 1, kTipoTradicional);
        sql(QString::fromUtf8(c.insercao));
        try {
            ExcluiPlano(*base.con, kPrev, 1, CascataPlano::Tradicional);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << c.fimDaMensagem;
        } catch (const EQorError &e) {
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(c.fimDaMensagem))) << e.message().toStdString();
        }
        // The plan survives each refusal.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE plnCodigo = 1")), 1);
        // Clears the value tables before the next case inserts its own row.
        sql(QStringLiteral("DELETE FROM Contribuicoes; DELETE FROM Resgates; DELETE FROM Beneficios; DELETE FROM Transferencias;"
                           "DELETE FROM ValoresProvMat; DELETE FROM ValoresContribuicoes; DELETE FROM ValoresResgates;"
                           "DELETE FROM ValoresBeneficios;"));
    }
    // Capitalisation: any row of its own lists refuses.
    sql(QStringLiteral("INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('11001', 1, 1)"));
    EXPECT_EQ(MotivoNaoExcluirPlano(*base.con, kPrev, 1, CascataPlano::Capitalizacao),
              QStringLiteral("Este plano não pode ser excluído pois existem registros vinculados de Índices e Cotas"));
}

TEST_F(Planos, DuplicadoDaFamiliaComProcessoLigado)
{
    // An apostrophe in the process number is data, not statement text.
    plano(kPrev, 1, kTipoPGBL, QStringLiteral("15414.00''1/2020"), QStringLiteral("tppgid, tprenid, indID"), QStringLiteral("2, '01', 1"));
    plano(kPrev, 2, 5, QStringLiteral("X"), QStringLiteral("tppgid"), QStringLiteral("1"));
    const QString proc = QStringLiteral("15414.00'1/2020");
    struct Caso {
        const char *nome;
        QString proc;
        QVariant pagamento, renda, indice;
        int exceto;
        bool duplicado;
    };
    // exceto names a plan code left out of the search. The null-income case colliding shows that
    // an empty renda and indice still match plan 1. "outro processo" uses a prefix of the stored
    // number and does not collide.
    const QList<Caso> casos = {
        {"mesmos valores", proc, 2, QStringLiteral("01"), 1, -1, true},
        {"sem renda nem índice colide", proc, 2, QVariant(), QVariant(), -1, true},
        {"outra renda", proc, 2, QStringLiteral("02"), 1, -1, false},
        {"outro índice", proc, 2, QStringLiteral("01"), 2, -1, false},
        {"outro pagamento", proc, 1, QVariant(), QVariant(), -1, false},
        {"o próprio plano em edição", proc, 2, QStringLiteral("01"), 1, 1, false},
        {"outro tipo da família", QStringLiteral("X"), 1, QVariant(), QVariant(), -1, true},
        {"outro processo", QStringLiteral("15414.00"), 2, QVariant(), QVariant(), -1, false},
    };
    // Both seeded plans (kinds 4 and 5) are in the PGBL family, which is why process "X" of plan 2
    // collides.
    for (const Caso &c : casos)
        EXPECT_EQ(PlanoFundoDuplicado(*base.con, kPrev, FamiliaPGBL().tipos, c.proc, c.pagamento, c.renda, c.indice, c.exceto),
                  c.duplicado)
            << c.nome;
    // The other family never collides.
    EXPECT_FALSE(PlanoFundoDuplicado(*base.con, kPrev, FamiliaVGBL().tipos, proc, 2, QVariant(), QVariant(), -1));
}

TEST_F(Planos, DuplicadoTradicional)
{
    // Stored key: process "A'1", trgCodigo 1, situation 'N', Tpevid 3, tppgid 1, indID 2.
    plano(kPrev, 1, kTipoTradicional, QStringLiteral("A''1"), QStringLiteral("trgCodigo, plnSituPlano, Tpevid, tppgid, indID"),
          QStringLiteral("1, 'N', 3, 1, 2"));
    ChavePlanoTradicional k;
    k.numProc = QStringLiteral("A'1");
    k.trgCodigo = 1;
    k.plnSituPlano = QStringLiteral("N");
    k.tpevid = 3;
    k.tppgid = 1;
    EXPECT_TRUE(PlanoTradicionalDuplicado(*base.con, kPrev, k, -1));
    // Excluding plan 1 itself leaves nothing to collide with.
    EXPECT_FALSE(PlanoTradicionalDuplicado(*base.con, kPrev, k, 1));
    // indID 1 differs from the stored 2, so there is no duplicate. Once reset to null, the key
    // matches again until plnSituPlano or tpCodigo changes.
    k.indID = 1;
    EXPECT_FALSE(PlanoTradicionalDuplicado(*base.con, kPrev, k, -1));
    k.indID = QVariant();
    k.plnSituPlano = QStringLiteral("B");
    EXPECT_FALSE(PlanoTradicionalDuplicado(*base.con, kPrev, k, -1));
    k.plnSituPlano = QStringLiteral("N");
    k.tpCodigo = kTipoVidaIndividual;
    EXPECT_FALSE(PlanoTradicionalDuplicado(*base.con, kPrev, k, -1));
}

TEST_F(Planos, CopiaPorProcesso)
{
    plano(kPrev, 1, kTipoPGBL, QStringLiteral("P"),
          QStringLiteral("plnDataAprovacao, plnNomeFantasia, tppgid, tprenid, plnTipo, plnPercRendaMin, plnPartRV, plnTaxaJuros"),
          QStringLiteral("'2020-05-01', 'Futuro', 2, '02', 'C', 10, 40, 3.5"));
    const auto achado = PlanoDoProcesso(*base.con, kPrev, FamiliaPGBL().tipos, QStringLiteral("P"));
    ASSERT_TRUE(achado.has_value());
    // With true the copy keeps plnTipo; with false plnTipo comes back null. tpcid reads 1 though
    // that column was never written.
    const QVariantMap primeiro = CopiaDoProcesso(achado, true);
    EXPECT_EQ(primeiro[QStringLiteral("plnNomeFantasia")].toString(), QStringLiteral("Futuro"));
    EXPECT_EQ(primeiro[QStringLiteral("tprenid")].toString(), QStringLiteral("02"));
    EXPECT_EQ(primeiro[QStringLiteral("plnTipo")].toString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(primeiro[QStringLiteral("plnPartRV")].toDouble(), 40);
    EXPECT_EQ(primeiro[QStringLiteral("tpcid")].toInt(), 1);
    EXPECT_TRUE(CopiaDoProcesso(achado, false)[QStringLiteral("plnTipo")].isNull());

    EXPECT_FALSE(PlanoDoProcesso(*base.con, kPrev, FamiliaVGBL().tipos, QStringLiteral("P")).has_value());
    // With no plan found the copy holds defaults: approval date 30/12/1899, carência 0, tppgid 1,
    // a null name and plnTipo 'S'.
    const QVariantMap nada = CopiaDoProcesso(std::nullopt, true);
    EXPECT_EQ(nada[QStringLiteral("plnDataAprovacao")].toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(nada[QStringLiteral("plnPrazoCarencia")].toInt(), 0);
    EXPECT_EQ(nada[QStringLiteral("tppgid")].toInt(), 1);
    EXPECT_TRUE(nada[QStringLiteral("plnNomeFantasia")].isNull());
    EXPECT_EQ(nada[QStringLiteral("plnTipo")].toString(), QStringLiteral("S"));
}

TEST_F(Planos, VinculosDeFundosDesmarcadosApagamProvisoesDoMesSo)
{
    plano(kPrev, 1, kTipoPGBL);
    // Plan 1 is linked to both funds. The second fund has provisions in January and February; the
    // first has one in January.
    sql(QStringLiteral("INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '11222333000181'), ('11001', '11444777000161');"
                       "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 1, '11222333000181'), ('11001', 1, '11444777000161');"
                       "INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funcgc, plnCodigo, cmpID, vdrValor) VALUES "
                       "('11001', '2024-01-01', '11444777000161', 1, 1, 5), ('11001', '2024-02-01', '11444777000161', 1, 1, 5),"
                       "('11001', '2024-01-01', '11222333000181', 1, 1, 5)"));
    const QStringList oferecidos = FundosDaEmpresa(*base.con, kPrev);
    // Saving January with only the first fund kept unlinks the second. Only its January provision
    // goes: February's stays and the kept fund's row is untouched.
    GravaVinculosFundos(*base.con, kPrev, 1, kJan, oferecidos, {QStringLiteral("11222333000181")},
                        {QStringLiteral("11222333000181")});
    EXPECT_EQ(FundosDoPlano(*base.con, kPrev, 1, false), QStringList{QStringLiteral("11222333000181")});
    EXPECT_EQ(FundosDoPlano(*base.con, kPrev, 1, true), QStringList{QStringLiteral("11222333000181")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo WHERE funcgc = '11444777000161'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo WHERE funcgc = '11444777000161' AND mrfMesAno = '2024-02-01'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo WHERE funcgc = '11222333000181'")), 1);
}

TEST_F(Planos, SeletorDeFundos)
{
    struct Caso {
        const char *nome;
        QString empresa, digitado;
        bool incluiu;
        const char *erro;
        QString guardado;
    };
    // The cases run in order and share the database: "repetido na empresa" collides with the fund
    // "com máscara" just stored. Empty input or mask-only input returns false without an error.
    const QList<Caso> casos = {
        {"vazio: nenhum fundo", kPrev, QString(), false, nullptr, QString()},
        {"só a máscara: nenhum fundo", kPrev, QStringLiteral("  .   .   /    -  "), false, nullptr, QString()},
        {"dígito errado", kPrev, QStringLiteral("11.222.333/0001-82"), false, "CNPJ inválido.", QString()},
        {"letras", kPrev, QStringLiteral("ABC"), false, "CNPJ inválido.", QString()},
        {"com máscara", kPrev, QStringLiteral("11.222.333/0001-81"), true, nullptr, QStringLiteral("11222333000181")},
        {"repetido na empresa", kPrev, QStringLiteral("11222333000181"), false, kMsgFundoCadastrado, QString()},
        {"o mesmo em outra empresa", kCap, QStringLiteral("11222333000181"), true, nullptr, QStringLiteral("11222333000181")},
    };
    for (const Caso &c : casos) {
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM Fundos"));
        // Sentinel: every case that stores nothing must leave fundo empty.
        QString fundo = QStringLiteral("lixo");
        try {
            EXPECT_EQ(IncluiFundo(*base.con, c.empresa, c.digitado, fundo), c.incluiu) << c.nome;
            EXPECT_EQ(c.erro, nullptr) << c.nome;
        } catch (const EQorError &e) {
            // A case with no expected error compares against an empty text, so an unexpected throw
            // fails here.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro ? c.erro : "")) << c.nome;
        }
        EXPECT_EQ(fundo, c.guardado) << c.nome;
        // The table grows by one only when the fund was stored.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fundos")), antes + (c.incluiu ? 1 : 0)) << c.nome;
    }
}

// Pure functions, so no fixture or database is needed.
TEST(PlanosTipos, ListaDoPGBLPorMesEDescricoes)
{
    EXPECT_EQ(TiposListadosPGBL(QDate(2002, 2, 1)), QList<int>{kTipoPGBL});
    // From 03/2002 the PGBL list holds five kinds instead of one.
    EXPECT_EQ(TiposListadosPGBL(QDate(2002, 3, 1)), (QList<int>{4, 5, 6, 15, 16}));
    EXPECT_EQ(DescricaoTipoPlano(4, QString()), QStringLiteral("Soberano"));
    EXPECT_EQ(DescricaoTipoPlano(7, QStringLiteral("F")), QStringLiteral("Renda Fixa"));
    EXPECT_EQ(DescricaoTipoPlano(4, QStringLiteral("C")), QStringLiteral("Composto"));
    // Kind 5 marked "C" is not described as Composto; only kind 4 is, and kind 5 gets "N/A".
    EXPECT_EQ(DescricaoTipoPlano(5, QStringLiteral("C")), QStringLiteral("N/A"));
    EXPECT_EQ(NomeTipoFundo(18), QStringLiteral("PRI"));
    EXPECT_EQ(NomeTipoFundo(1), QString());
}
