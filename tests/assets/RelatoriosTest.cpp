// The total-assets report, quadro 16A and the coverage map: what they read,
// compute and print (read back from the PDF with pdftotext).

#include "AtivosFixture.h"

#include "common/Janelas.h"
#include "common/Servidor.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "common/TextoPdf.h"
#include "platform/ServerDatabase.h"
#include "quadros/assets/MapaCobertura.h"
#include "quadros/assets/RelBensAtivosTotais.h"
#include "quadros/assets/RelMapaCobertura.h"
#include "quadros/assets/ui/MapaAtivos.h"
#include "quadros/assets/ui/ProvTecEstr.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>

using namespace qor;
using namespace qor::ativos;

namespace {

class Relatorios : public ativostest::Base {
protected:
    // Builds the report with Monta and returns the text pdftotext extracts from it, written to the
    // named file in the fixture's directory.
    QString textoDoPdf(TfrmRelat &r, const QString &nome) { return qortest::textoPdf(r.Monta(), base.dir.file(nome)); }
};

TEST_F(Relatorios, TotalAssetsPrintBlockedPlansFirstAndEachSituationsOwnTotal)
{
    // For January 2024, B|1002 keeps only row 5's 40, and row 6 (L under B, 1000) stays out.
    // N|1002 sums S, L and T: 100 + 50 + 25 = 175. Row 7 (no situation), row 8 (operation 4) and
    // row 10 (December) add nothing. Row 9's NULL value gives 2040 a total of 0.
    sql(QStringLiteral(
        "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, bmvValorAvaliacao) VALUES "
        "('11001', '2024-01-01', 1, 'S', 'N', '1002', 100), ('11001', '2024-01-01', 2, 'L', 'N', '1002', 50), "
        "('11001', '2024-01-01', 3, 'T', 'N', '1002', 25), ('11001', '2024-01-01', 4, 'S', 'N', '2038', 10), "
        "('11001', '2024-01-01', 5, 'S', 'B', '1002', 40), ('11001', '2024-01-01', 6, 'L', 'B', '1002', 1000), "
        "('11001', '2024-01-01', 7, 'S', NULL, '1002', 2000), ('11001', '2024-01-01', 8, '4', 'N', '1002', 3000), "
        "('11001', '2024-01-01', 9, 'S', 'N', '2040', NULL), ('11001', '2023-12-01', 10, 'S', 'N', '1002', 4000);\n"));
    const QList<LinhaAtivoTotal> dados = DadosAtivosTotais(*base.con, QStringLiteral("11001"), QDate(2024, 1, 1));
    QStringList l;
    for (const LinhaAtivoTotal &d : dados)
        l << QStringLiteral("%1|%2|%3").arg(d.situacao, d.bemCodigo).arg(d.total);
    EXPECT_EQ(l, (QStringList{QStringLiteral("B|1002|40"), QStringLiteral("N|1002|175"), QStringLiteral("N|2038|10"),
                              QStringLiteral("N|2040|0")}));

    TRptBensAtivosTotais rel(base.con.get());
    ASSERT_TRUE(rel.MontaConsulta(QStringLiteral("11001"), QDate(2024, 1, 1)));
    const QString texto = textoDoPdf(rel, QStringLiteral("ativos.pdf"));
    // The blocked-plans section must print before the other Ativos Totais heading. The second
    // search starts 10 characters past the first match, so it skips that title.
    const int bloqueados = texto.indexOf(QStringLiteral("Ativos Totais - Planos Bloqueados"));
    ASSERT_GE(bloqueados, 0) << texto.toStdString();
    const int novos = texto.indexOf(QStringLiteral("Ativos Totais"), bloqueados + 10);
    ASSERT_GT(novos, bloqueados) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Letras do Tesouro"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("175,00"))) << texto.toStdString();
    // Each footer sums its own situation: 40,00 then 185,00 (never 225,00).
    QRegularExpression total(QStringLiteral("Total\\s+([\\d.,]+)\\s*$"), QRegularExpression::MultilineOption);
    QStringList totais;
    for (auto it = total.globalMatch(texto); it.hasNext();)
        totais << it.next().captured(1);
    // The N footer is 175 + 10 + 0 = 185. The 225 it must never show would be that sum plus the B
    // section's 40.
    EXPECT_EQ(totais, (QStringList{QStringLiteral("40,00"), QStringLiteral("185,00")})) << texto.toStdString();

    // February 2024 has no rows, so MontaConsulta returns false.
    TRptBensAtivosTotais vazio(base.con.get());
    EXPECT_FALSE(vazio.MontaConsulta(QStringLiteral("11001"), QDate(2024, 2, 1)));
}

TEST_F(Relatorios, QuadroSixteenAStoresItsAmountsUnderNewPlans)
{
    TfrmProvTecEstr *f = TfrmProvTecEstr::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->painel()->linhas(), 2);
    EXPECT_TRUE(f->painel()->motor().linhas().at(0).titulo.contains(QStringLiteral("Provisão de Sinistros a Liquidar em Moeda Estrangeira")));
    TZORPAFloatEdit *e = f->painel()->edit(1);
    e->setFocus();
    e->clear();
    e->insert(QStringLiteral("1.234,56"));
    // Close must succeed for the value to be stored. Only one row is expected, cmpID 9102 with
    // 1234.56, since the untouched line writes nothing.
    ASSERT_TRUE(f->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, valSituPlano, cmpID, vdrValor FROM ValoresProvTec WHERE cmpID BETWEEN 9101 AND 9102")),
              QStringList{QStringLiteral("11001|N|9102|1234.56")});
    // A month that is not configured opens nothing.
    seleciona(QStringLiteral("11001"), quadros, QDate(2024, 2, 1));
    // February is not set up, so opening the window throws.
    EXPECT_THROW(TfrmProvTecEstr::Abre(), EQorError);
}

// ---------------------------------------------------------------------------
// Three import dates, one liability month, limits of version 3 (version 1
// must be ignored).
class Mapa : public Relatorios {
protected:
    void SetUp() override
    {
        Relatorios::SetUp();
        // The liability rows of 11001 are 800 under N and 200 under B, giving the 1000 expected
        // later. The 500 belongs to company 01001. Group 9 and its category 90 are version 1, so
        // they must be ignored. The April import falls after the period's end.
        sql(QStringLiteral(
            "INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, bemFimVigencia, bemTabela) VALUES "
            "('A100', 'Título A', 'T', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
            "('A200', 'Importado B', 'O', 0, '2000-01-01', '2999-12-01', 'SI_BENSVINCULADOS'), "
            "('A300', 'Importado C', 'O', 0, '2000-01-01', '2999-12-01', 'SI_BENSVINCULADOS'), "
            "('A350', 'Importado fora', 'O', 0, '2000-01-01', '2999-12-01', 'SI_BENSVINCULADOS');\n"
            "INSERT INTO TiposAgrupIndCat (TPAGRUPIND, TPAGRUPDESCRICAO) VALUES (1, 'EMISSOR'), (2, 'PAPEL'), (3, 'TIPO BEM');\n"
            "INSERT INTO GruposCategoriasbens (GCBID, Verid, GcbPercentualTotal) VALUES (1, 3, 40), (2, 3, 100), (9, 1, 1);\n"
            "INSERT INTO CategoriasBens (CatID, GcbId, TPAGRUPIND, CatPercentualTotal, CatPercentualIndiv, CatAgrupTot) VALUES "
            "(10, 1, 1, 40, 10, NULL), (11, 1, 3, 100, 100, 10), (20, 2, 3, 30, 20, NULL), (35, 1, 3, 1, 1, NULL), (90, 9, 1, 1, 1, NULL);\n"
            "INSERT INTO TiposBens_Categorias (BemCodigo, CatID) VALUES ('A100', 10), ('A200', 10), ('A300', 11), ('3018', 20), "
            "('A350', 35), ('A100', 90);\n"
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
            "('11001', '2024-01-01', 'N', 3459, 800), ('11001', '2024-01-01', 'B', 3459, 200), ('01001', '2024-01-01', 'N', 3459, 500);\n"
            "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI) VALUES ('11001', 1, 'R1'), ('11001', 2, 'R2');\n"
            "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, bmvCGCEmitente, "
            "entCodigoImovel, imoCodigo, bmvValorAvaliacao) VALUES "
            "('11001', '2024-01-01', 1, 'S', 'N', 'A100', 'E1', NULL, NULL, 150), "
            "('11001', '2024-01-01', 2, 'S', 'N', 'A100', 'E2', NULL, NULL, 50), "
            "('11001', '2024-01-01', 3, 'S', 'N', '3018', NULL, '11001', 1, 400), "
            "('11001', '2024-01-01', 4, 'S', 'B', '3018', NULL, '11001', 2, 100), "
            "('11001', '2024-01-01', 5, 'L', 'N', 'A100', 'E1', NULL, NULL, 900), "
            "('01001', '2024-01-01', 6, 'S', 'N', 'A100', 'E1', NULL, NULL, 7000);\n"
            "INSERT INTO Si_BensVinculados (Entcodigoqor, mrfMesAno, BmvOperacaoVinculada, BemCodigo, bmvValorAvaliacao, BmvCGCEmitente, "
            "bmvCodSelicCetip, bmvTipo) VALUES "
            "('11001', '2024-01-01', 'S', 'A200', 100, 'E1', 'P1', NULL), ('11001', '2024-01-01', 'S', 'A300', 200, 'E3', 'P3', NULL), "
            "('11001', '2024-01-01', 'S', 'A350', 500, 'E9', 'P9', NULL), "
            "('11001', '2024-02-01', 'S', 'A200', 300, 'E1', 'P1', 'TIT'), ('11001', '2024-02-01', 'S', 'A300', 999, 'E3', 'P3', 'DPV'), "
            "('11001', '2024-03-01', 'S', 'A300', 50, 'E3', 'P3', NULL), ('11001', '2024-03-15', 'S', 'A350', 70, 'E9', 'P9', NULL), "
            "('11001', '2024-04-01', 'S', 'A300', 10, 'E3', 'P3', NULL);\n"));
    }
    // Asks for one company over January 1 to March 31, with liability on January 1 and the default
    // category version (3 with this data).
    EntradaMapa entrada()
    {
        EntradaMapa e;
        e.empresas = {QStringLiteral("11001")};
        e.ativoInicial = QDate(2024, 1, 1);
        e.ativoFinal = QDate(2024, 3, 31);
        e.passivo = QDate(2024, 1, 1);
        e.versao = VersaoCategoriasPadrao(*base.con);
        return e;
    }
};

TEST_F(Mapa, DatesAreCheckedInOrder)
{
    const QDate a(2024, 1, 1), b(2024, 3, 1);
    struct Caso {
        QDate ini, fim, passivo;
        QString mensagem;
        int campo;
    };
    // Each case expects the first failing check and its field: 0 initial, 1 final, 2 liability, or
    // -1 when valid. A liability date equal to the final date passes, while April 1 after March 1
    // is refused.
    for (const Caso &c : {Caso{{}, b, a, QStringLiteral("Data inicial do Ativo inválida"), 0},
                          Caso{a, {}, a, QStringLiteral("Data final do Ativo inválida"), 1},
                          Caso{b, a, a, QStringLiteral("Data inicio do Ativo deve ser menor ou igual que a data final do Ativo."), 0},
                          Caso{a, b, {}, QStringLiteral("Data do Passivo inválida"), 2},
                          Caso{a, b, QDate(2024, 4, 1), QStringLiteral("Data do Passivo deve ser menor que a data final do Ativo"), 2},
                          Caso{a, b, b, QString(), -1}}) {
        const ErroDatas e = ValidaDatasMapa(c.ini, c.fim, c.passivo);
        EXPECT_EQ(e.mensagem, c.mensagem);
        EXPECT_EQ(e.campo, c.campo);
    }
}

// The same data copied to a server database must give the same map there.
enum class MotorMapa { Arquivo, Servidor };

class MapaMotores : public Mapa, public ::testing::WithParamInterface<MotorMapa> {
protected:
    void SetUp() override
    {
        Mapa::SetUp();
        // Server setup is skipped when the base setup already failed, and for the file engine.
        if (HasFatalFailure() || GetParam() == MotorMapa::Arquivo)
            return;
        servidor = std::make_unique<qortest::BaseServidor>();
        QOR_EXIGE_SERVIDOR(*servidor);
        noServidor.setConnectionString(servidor->conexao());
        noServidor.open();
        // The connection is opened before the fixture's data is copied into it.
        db::copyToServer(*base.con, noServidor);
    }
    // The presence of servidor, set only for the server parameter, chooses the connection.
    db::Connection &con() { return servidor ? noServidor : *base.con; }

    std::unique_ptr<qortest::BaseServidor> servidor;
    db::Connection noServidor;
};

TEST_P(MapaMotores, ThreeImportDatesAgainstHandComputedFigures)
{
    EXPECT_EQ(VersaoCategoriasPadrao(con()), 3);
    const ResultadoMapa r = CalculaMapa(con(), entrada());
    EXPECT_EQ(r.datas, (QList<QDate>{QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)}));
    ASSERT_EQ(r.empresas.size(), 1);
    const ResultadoEmpresa &e = r.empresas.first();
    EXPECT_EQ(e.empresa.codigo, QStringLiteral("11001"));
    EXPECT_DOUBLE_EQ(e.passivo, 1000);
    // January: assets 300 + 200 + 500; individual excesses 50 (issuer E1)
    // and 200 (property 1) beat the category excess 100 (the combined 500
    // over 400) and the group excess 100.
    // February: issuer E1 exceeds by 50 here and 200 in the import: 450.
    // March: assets 200 + 50 + 500; the individual excesses 250 again.
    const QList<double> ativo{1000, 1000, 750}, excesso{250, 450, 250}, resultado{-250, -450, -500};
    // The result is ativo − excesso − passivo: 1000 − 250 − 1000 = −250, 1000 − 450 − 1000 = −450
    // and 750 − 250 − 1000 = −500.
    ASSERT_EQ(e.datas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(e.datas[i].ativo, ativo[i]) << i;
        EXPECT_DOUBLE_EQ(e.datas[i].excesso, excesso[i]) << i;
        EXPECT_DOUBLE_EQ(e.datas[i].resultado(e.passivo), resultado[i]) << i;
    }
    // The map reads; it writes nothing and leaves the connection open.
    EXPECT_TRUE(con().isOpen());
    // A stop asked at a stage ends the analysis there.
    QStringList etapas;
    // The callback gets each stage's text and returns whether to go on. It returns true after
    // calls 1 and 2 and false on call 3, so the analysis throws with exactly three stages
    // recorded.
    EXPECT_THROW(CalculaMapa(con(), entrada(), [&](const QString &t, int, int) {
        etapas << t;
        return etapas.size() < 3;
    }),
                 EQorError);
    EXPECT_EQ(etapas.size(), 3);

    // The report is built from the computed result, the same input and the connection that
    // produced them.
    TRptMapaCobertura rel(r, entrada(), &con());
    const QString texto = textoDoPdf(rel, QStringLiteral("mapa.pdf"));
    for (const QString &s : {QStringLiteral("Mapa de Cobertura dos Ativos no Período"), QStringLiteral("11001 - Previdência Teste"),
                             QStringLiteral("01/02/2024"), QStringLiteral("1.000,00"), QStringLiteral("750,00"), QStringLiteral("-450,00"),
                             QStringLiteral("-500,00")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
}

// Jet compares text without regard to case, on either engine: a lower-case
// operation flag counts, a lower-case "dpv" stays out and a kind code typed
// in lower case still finds its category.
TEST_P(MapaMotores, TextIsComparedWithoutRegardToCase)
{
    // rodaSql writes through con(), so the extra rows reach whichever engine the parameter chose.
    qortest::rodaSql(con(), QStringLiteral(
        "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, bmvCGCEmitente, "
        "bmvValorAvaliacao) VALUES ('11001', '2024-01-01', 7, 's', 'N', 'A100', 'E1', 30);\n"
        "INSERT INTO Si_BensVinculados (Entcodigoqor, mrfMesAno, BmvOperacaoVinculada, BemCodigo, bmvValorAvaliacao, BmvCGCEmitente, "
        "bmvCodSelicCetip, bmvTipo) VALUES ('11001', '2024-01-01', 'S', 'A200', 10, 'E1', 'P1', 'dpv'), "
        "('11001', '2024-03-01', 's', 'a200', 20, 'e1', 'P1', NULL);\n"));
    const ResultadoMapa r = CalculaMapa(con(), entrada());
    ASSERT_EQ(r.empresas.size(), 1);
    const ResultadoEmpresa &e = r.empresas.first();
    // The 30 of issuer E1 raise every date's assets and its excess; the
    // March import adds 20 to category 10 under its 400 limit.
    const QList<double> ativo{1030, 1030, 800}, excesso{280, 480, 280};
    ASSERT_EQ(e.datas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(e.datas[i].ativo, ativo[i]) << i;
        EXPECT_DOUBLE_EQ(e.datas[i].excesso, excesso[i]) << i;
    }
}

// The last day of the period counts whole at midnight only: a row stamped
// later that day is past the period's end, as the database compares dates.
TEST_P(MapaMotores, TheLastDayOfThePeriodEndsAtMidnight)
{
    // Two imports on the period's last day, one at midnight worth 5 and one at noon worth 7.
    qortest::rodaSql(con(), QStringLiteral(
        "INSERT INTO Si_BensVinculados (Entcodigoqor, mrfMesAno, BmvOperacaoVinculada, BemCodigo, bmvValorAvaliacao, BmvCGCEmitente, "
        "bmvCodSelicCetip, bmvTipo) VALUES ('11001', '2024-03-31', 'S', 'A300', 5, 'E3', 'P3', NULL), "
        "('11001', '2024-03-31 12:00:00', 'S', 'A300', 7, 'E3', 'P3', NULL);\n"));
    const ResultadoMapa r = CalculaMapa(con(), entrada());
    QStringList datas;
    for (const QDate &d : r.datas)
        datas << d.toString(Qt::ISODate);
    // The midnight row adds March 31 as a fourth date.
    EXPECT_EQ(datas, (QStringList{QStringLiteral("2024-01-01"), QStringLiteral("2024-02-01"), QStringLiteral("2024-03-01"),
                                  QStringLiteral("2024-03-31")}));
    ASSERT_EQ(r.empresas.size(), 1);
    ASSERT_EQ(r.empresas.first().datas.size(), 4);
    // The month's 700 and the 5 of midnight; the 7 of noon stays out.
    EXPECT_DOUBLE_EQ(r.empresas.first().datas.last().ativo, 705);
}

// The names let each engine's runs be told apart in test output.
INSTANTIATE_TEST_SUITE_P(DoisMotores, MapaMotores, ::testing::Values(MotorMapa::Arquivo, MotorMapa::Servidor),
                         [](const ::testing::TestParamInfo<MotorMapa> &i) {
                             return i.param == MotorMapa::Arquivo ? std::string("Arquivo") : std::string("Servidor");
                         });

TEST_F(Mapa, TheWindowListsTheMonthsCompaniesAndAnalysesTheTickedOnes)
{
    // The window reads its dates from datasMapa(): January 1, March 31 and January 1, the same as
    // entrada().
    datasMapa() = {QDate(2024, 1, 1), QDate(2024, 3, 31), QDate(2024, 1, 1)};
    TfrmMapaAtivos w;
    w.ensureLoaded();
    w.show();
    ASSERT_EQ(w.chlAtivos->count(), 7);
    // Nothing ticked: refused.
    EXPECT_THROW(w.btnValidacaoClick(), EQorError);
    // Only items whose UserRole holds 11001 are ticked.
    for (int i = 0; i < w.chlAtivos->count(); ++i)
        if (w.chlAtivos->item(i)->data(Qt::UserRole).toString() == QLatin1String("11001"))
            w.chlAtivos->item(i)->setCheckState(Qt::Checked);
    w.btnValidacaoClick();
    ASSERT_EQ(w.grdAtivos->rowCount(), 1);
    ASSERT_EQ(w.grdAtivos->columnCount(), 10);
    // The last column is the result for March 1, matching the −500 computed for that date.
    EXPECT_EQ(w.grdAtivos->horizontalHeaderItem(9)->text(), QStringLiteral("RESULTADO(01/03/2024)"));
    EXPECT_EQ(w.grdAtivos->item(0, 9)->text(), QStringLiteral("-500,00"));
    // Validation is disabled once the analysis has run.
    EXPECT_FALSE(w.btnValidacao->isEnabled());
    w.close();
}

} // namespace
