// The risk-note register: numbering of notes and counterparties, the note
// saved and deleted with everything that hangs on it in one transaction, the
// refused entries with nothing stored, the counterparty dialog's checks and
// the register's windows offscreen.

#include "ResseguroFixture.h"

#include "app/ui/JanelasResseguro.h"
#include "app/ui/MenuPrinc.h"
#include "common/Janelas.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/TamanhoTexto.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/reinsurance/CadastroLRS.h"
#include "quadros/reinsurance/ui/CadastroLRS.h"
#include "quadros/reinsurance/ui/ListaMarcavel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace qor;
using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

// This CNPJ passes the check digits. 11444777000162, one digit off, is refused in the counterparty
// cases.
const QString kCnpjValido = QStringLiteral("11444777000161");

// Adds the lookup rows every note needs on top of the base window fixture.
class CadastroLRSTest : public resstest::BaseJanelas {
protected:
    void SetUp() override
    {
        resstest::BaseJanelas::SetUp();
        // Type 2 has no market, while types 1 and 3 name markets 2 and 3. Company 702 ended in
        // 2010, and 703 and 704 are kind R with trsCodigo L and A. Fields 990001 and 990002 belong
        // to board 437, one per value table.
        sql("INSERT INTO TipoContraparteLRS (TipoContLRSId, TipoContLRSNome, Mercodigo) VALUES (1, 'Seguradora', 2), "
            "(2, 'Outra empresa', NULL), (3, 'Resseguradora local', 3);\n"
            "INSERT OR IGNORE INTO UFs (UfSigla) VALUES ('RJ'), ('SP');\n"
            "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('09', 'Patrimonial');\n"
            "INSERT INTO TiposContratoTransferencia (TiposConTranID, TiposConTranNome) VALUES (1, 'Cessão');\n"
            "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, rssCNPJ, trsCodigo, TipoCompanhia, rssInicioVigencia, rssFimVigencia) "
            "VALUES (701, '05555', 'Seguradora Sul', '11222333000181', NULL, 'S', '2000-01-01', '2999-12-01'), "
            "(702, '05556', 'Seguradora Antiga', '11222333000181', NULL, 'S', '2000-01-01', '2010-12-01'), "
            "(703, 'R0703', 'Resseguradora Local', NULL, 'L', 'R', '2000-01-01', '2999-12-01'), "
            "(704, 'R0704', 'Resseguradora Admitida', NULL, 'A', 'R', '2000-01-01', '2999-12-01');\n"
            "INSERT INTO Moedas (moeCodigo, moeDescricao, moeSimbolo, moeContrEstr, moeOrdem) VALUES ('ZZR', 'Real', 'R$', 1, 0);\n"
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome) VALUES "
            "(990001, 'vdrValor', 'Valor emitido', 437, 'ValoresInformacoesLRS'), "
            "(990002, 'vdrValor', 'Valor atualizado', 437, 'ValoresAtuaMovLRS');\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(990001, '2000-01-01', '2999-12-01', 1), (990002, '2000-01-01', '2999-12-01', 1);\n");
    }

    // A note that passes every check: one typed-in counterparty, no
    // fiduciary agent, line 01/09 and one value of each grid.
    NotaLRS notaCompleta()
    {
        NotaLRS n = NovaNotaLRS();
        const QList<QPair<const char *, QVariant>> campos = {
            {"InfCNPJLRS", kCnpjValido},
            {"moeCodigo", QStringLiteral("ZZR")},
            {"InfDataEmisLRS", QDate(2023, 12, 1)},
            {"UfSigla", QStringLiteral("RJ")},
            {"InfDataIniVig", QDate(2024, 1, 1)},
            {"InfDataFimVig", QDate(2024, 12, 31)},
            {"InfDataLim", QDate(2025, 6, 30)},
            {"Gracodigo", QStringLiteral("09")},
            {"Ramcodigo", QStringLiteral("01")},
            {"IndRiscosCedidos", QStringLiteral("Riscos de \"vento\" e d'água")},
            {"TiposConTranID", 1},
            {"IndContTranRisContSSPE", QStringLiteral("Contrato 1")},
            {"IndEscEmisLRS", QStringLiteral("Escritura 2")},
            {"IndPlanNeg", QStringLiteral("Plano 3")},
            {"IndLisNomInAdi", QStringLiteral("Lista 4")},
        };
        // Each pair goes into campos under its column name, so later cases can overwrite or remove
        // single entries.
        for (const auto &[c, v] : campos)
            n.campos[QLatin1String(c)] = v;
        // Type 2 with company 0 is a typed-in counterparty. Its name already carries the "00000 -
        // " code prefix and is stored as given.
        n.contrapartes << ContraparteLRS{0, 2, QStringLiteral("Outra empresa"), 0, QStringLiteral("00000 - Cedente \"Um\" d'Oeste"),
                                         kCnpjValido, 1234.5};
        // A line is given as "group;line" and saved as Gracodigo 09 and Ramcodigo 01.
        n.ramos << QStringLiteral("09;01");
        // Values are keyed by field number: 990001 goes to ValoresInformacoesLRS and 990002 to
        // ValoresAtuaMovLRS.
        n.informacoes.insert(990001, 1500.0);
        n.atualizacoes.insert(990002, 10.0);
        return n;
    }
    // Saves for company kEmp in month kJan and returns the note's InfId.
    int grava(NotaLRS &n) { return GravaNotaLRS(*base.con, kEmp, kJan, n); }
};

TEST_F(CadastroLRSTest, CodigoENumeracaoDasNotas)
{
    // The number is padded to five digits after the company code and a dash. A longer number is
    // written in full rather than cut: 100000 gives 11001-100000.
    for (const auto &[id, codigo] : QList<QPair<int, QString>>{{1, QStringLiteral("11001-00001")},
                                                               {3, QStringLiteral("11001-00003")},
                                                               {99999, QStringLiteral("11001-99999")},
                                                               {100000, QStringLiteral("11001-100000")}})
        EXPECT_EQ(CodigoLRS(kEmp, id), codigo);
    // A month with no notes starts at 1.
    EXPECT_EQ(ProximoInfId(*base.con, kEmp, kJan), 1);
    // Of these rows only InfId 2 shares both company and month with kJan, so the next number is 2
    // + 1 = 3. The 9 in February and the 7 of company 22002 are ignored.
    sql("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId) VALUES ('11001', '2024-01-01', 2), ('11001', '2024-02-01', 9), "
        "('22002', '2024-01-01', 7);");
    EXPECT_EQ(ProximoInfId(*base.con, kEmp, kJan), 3);

    NotaLRS n = notaCompleta();
    // The new note takes number 3 and code 11001-00003. The agent tick, never answered, is stored
    // as 0.
    EXPECT_EQ(grava(n), 3);
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfId, InfCodigoLRS, IndRiscosCedidos, InfOperagenFid FROM InformacoesLRS WHERE "
                                    "InfCodigoLRS IS NOT NULL")),
              QStringList{QStringLiteral("3|11001-00003|Riscos de \"vento\" e d'água|0")});
}

// One save writes the note, its counterparties, its lines and both value tables. A second save of
// the reloaded note replaces what depends on it.
TEST_F(CadastroLRSTest, GravaANotaComTudoQueDelaDepende)
{
    NotaLRS n = notaCompleta();
    const int id = grava(n);
    // The typed-in counterparty is numbered 1 and keeps RSSID 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfContId, TipoContLRSId, RSSID, InfContNome, InfContLRSCNPJ, InfContLRSPrem FROM "
                                    "InformacoesContraparte")),
              QStringList{QStringLiteral("1|2|0|00000 - Cedente \"Um\" d'Oeste|11444777000161|1234.5")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT Gracodigo, Ramcodigo FROM IndicacaoGrupoRamoLRS")), QStringList{QStringLiteral("09|01")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpid, vdrvalor FROM ValoresInformacoesLRS")), QStringList{QStringLiteral("990001|1500")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpid, vdrvalor FROM ValoresAtuaMovLRS")), QStringList{QStringLiteral("990002|10")});

    // Another note of the month holds a higher counterparty number.
    sql("INSERT INTO InformacoesContraparte (Entcodigo, Mrfmesano, InfId, InfContId, TipoContLRSId) VALUES "
        "('11001', '2024-01-01', 50, 40, 2);");
    // Saved again with one more counterparty, an emptied value and a "Não"
    // that clears what it opened.
    NotaLRS e = CarregaNotaLRS(*base.con, kEmp, kJan, id, n.campos);
    // Reloading gives back the counterparty with its type's name and the line in "group;line"
    // form.
    ASSERT_EQ(e.contrapartes.size(), 1);
    EXPECT_EQ(e.contrapartes[0].tipoNome, QStringLiteral("Outra empresa"));
    EXPECT_EQ(e.ramos, QStringList{QStringLiteral("09;01")});
    // Company 701 enters with number 0 and is numbered 41, one above the 40 held by note 50.
    // Counterparty numbers therefore run over the whole month, not per note, and the existing
    // counterparty keeps 1.
    e.contrapartes << ContraparteLRS{0, 1, QStringLiteral("Seguradora"), 701, QStringLiteral("05555 - Seguradora Sul"),
                                     QStringLiteral("11222333000181"), 10};
    // A "Sim" is stored as -1 together with its text.
    e.campos[QStringLiteral("IndRenGar")] = true;
    e.campos[QStringLiteral("IndIndRenGaran")] = QStringLiteral("IPCA + 3%");
    // A null value deletes that field's row, and an emptied list of lines deletes the note's line
    // rows.
    e.informacoes.insert(990001, QVariant());
    e.ramos.clear();
    // Saving a loaded note keeps its number.
    EXPECT_EQ(grava(e), id);
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfContId, RSSID FROM InformacoesContraparte WHERE InfId = 1 ORDER BY InfContId")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("41|701")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresInformacoesLRS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicacaoGrupoRamoLRS")), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT IndRenGar, IndIndRenGaran FROM InformacoesLRS")), QStringList{QStringLiteral("-1|IPCA + 3%")});

    // Posting again changes no counterparty's number.
    EXPECT_EQ(grava(e), id);
    // Going back to "Não" stores 0 and NULL for the text, although e still carries "IPCA + 3%".
    e.campos[QStringLiteral("IndRenGar")] = false;
    grava(e);
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfContId FROM InformacoesContraparte WHERE InfId = 1 ORDER BY InfContId")),
              (QStringList{QStringLiteral("1"), QStringLiteral("41")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT IndRenGar, IndIndRenGaran FROM InformacoesLRS")), QStringList{QStringLiteral("0|<null>")});
}

// Each case starts from a full note and breaks exactly one thing. VerificaNotaLRS returns the
// message and the control to focus, and the save throws with both tables still empty.
TEST_F(CadastroLRSTest, EntradaRecusadaNaoGravaNada)
{
    struct Caso {
        const char *nome;
        std::function<void(NotaLRS &)> muda;
        QString mensagem, controle;
    };
    // "agente sem nome" answers "Sim" and supplies the agent's CNPJ, so only the name is missing.
    // Blank text counts as empty. 2023-11-30 is one day before the emission date of 2023-12-01.
    const QList<Caso> casos = {
        {"sem CNPJ", [](NotaLRS &n) { n.campos.remove(QStringLiteral("InfCNPJLRS")); },
         QStringLiteral("O campo \"CNPJ da LRS\" não foi preenchido"), QStringLiteral("InfCNPJLRS")},
        {"fim antes do início", [](NotaLRS &n) { n.campos[QStringLiteral("InfDataFimVig")] = QDate(2023, 12, 31); },
         QStringLiteral("A \"Data de fim de vigência dos riscos cobertos\" não pode ser anterior à \"Data de início de vigência dos "
                        "riscos cobertos\"."),
         QStringLiteral("InfDataFimVig")},
        {"limite antes do início", [](NotaLRS &n) { n.campos[QStringLiteral("InfDataLim")] = QDate(2023, 6, 1); },
         QStringLiteral("A \"Data limite para extinção das obrigações do contrato\" não pode ser anterior à \"Data de início de vigência "
                        "dos riscos cobertos\"."),
         QStringLiteral("InfDataLim")},
        {"agente sem nome", [](NotaLRS &n) {
             n.campos[QStringLiteral("InfOperagenFid")] = true;
             n.campos[QStringLiteral("InfCNPJAgenFid")] = kCnpjValido;
         },
         QStringLiteral("O campo \"Nome do agente fiduciário\" não foi preenchido"), QStringLiteral("InfNomeAgenFid")},
        {"partes relacionadas sem indicação", [](NotaLRS &n) { n.campos[QStringLiteral("IndOperParRel")] = true; },
         QStringLiteral("O campo \"Indicação das Partes Relacionadas\" não foi preenchido"), QStringLiteral("IndIndOperParRel")},
        {"sem contraparte", [](NotaLRS &n) { n.contrapartes.clear(); }, QStringLiteral("Nenhuma contraparte foi informada"),
         QStringLiteral("grdContraparte")},
        {"sem lista de investidores", [](NotaLRS &n) { n.campos[QStringLiteral("IndLisNomInAdi")] = QStringLiteral("  "); },
         QStringLiteral("O campo \"Lista dos investidores adquirentes da LRS\" não foi preenchido"), QStringLiteral("IndLisNomInAdi")},
        {"encerrada antes da emissão", [](NotaLRS &n) { n.campos[QStringLiteral("InfDataEnc")] = QDate(2023, 11, 30); },
         QStringLiteral("A \"Data de encerramento\" não pode ser anterior à \"Data de emissão da LRS\"."), QStringLiteral("InfDataEnc")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NotaLRS n = notaCompleta();
        c.muda(n);
        const Recusa r = VerificaNotaLRS(n);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.controle, c.controle);
        // Any exception type derived from std::exception satisfies this check.
        EXPECT_THROW(grava(n), std::exception);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesLRS")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesContraparte")), 0);
    }
    // "Não" to the fiduciary agent no longer asks for it.
    NotaLRS n = notaCompleta();
    // The agent tick is left unset, so the invalid agent CNPJ is not checked and is stored as
    // NULL.
    n.campos[QStringLiteral("InfCNPJAgenFid")] = QStringLiteral("123");
    // A Recusa that carries no refusal converts to false.
    EXPECT_FALSE(VerificaNotaLRS(n));
    grava(n);
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfCNPJAgenFid IS NULL FROM InformacoesLRS")), QStringList{QStringLiteral("1")});
}

TEST_F(CadastroLRSTest, TextoMaiorQueSuaColunaRecusadoSemGravar)
{
    // Each text against the length its column declares: at that length it
    // is taken, one character more is refused with the field's title.
    struct Caso {
        const char *coluna, *titulo;
        const char *simNao; // the answer that opens the field, or nullptr
    };
    const Caso casos[] = {
        {"InfNomeAgenFid", "Nome do agente fiduciário", "InfOperagenFid"},
        {"IndRiscosCedidos", "Indicação dos riscos cedidos cobertos pelo contrato", nullptr},
        {"IndIndRenGaran", "Indicação da Rentabilidade Garantida", "IndRenGar"},
        {"IndIndAlteracoes", "Indicação das alterações", "IndAltPacEmisOri"},
        {"IndIndOperParRel", "Indicação das Partes Relacionadas", "IndOperParRel"},
        {"IndContTranRisContSSPE", "Contrato de transferência de risco da contraparte para a SSPE", nullptr},
        {"IndEscEmisLRS", "Escritura da emissão da LRS", nullptr},
        {"IndPlanNeg", "Plano de negócios da SSPE atualizado contendo as operações da nova operação de securitização", nullptr},
        {"IndLisNomInAdi", "Lista dos investidores adquirentes da LRS", nullptr},
        {"IndOutAltAtu", "Outras alterações/atualizações", nullptr},
    };
    // Lengths come from the database's own column list, keyed in lower case because the field
    // names mix cases.
    QHash<QString, int> tamanhos;
    for (const db::ColumnInfo &c : base.con->columns(QStringLiteral("InformacoesLRS")))
        tamanhos.insert(c.name.toLower(), c.size);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString col = QLatin1String(c.coluna);
        // A column with no declared length gives 0 and stops the case here.
        const int maximo = tamanhos.value(col.toLower());
        ASSERT_GT(maximo, 0);
        NotaLRS n = notaCompleta();
        // With the agent's CNPJ valid, opening the agent's field can only fail on the name's
        // length.
        n.campos[QStringLiteral("InfCNPJAgenFid")] = kCnpjValido;
        if (c.simNao)
            n.campos[QLatin1String(c.simNao)] = true;
        // The text is filled with ç, which takes two bytes in UTF-8, yet exactly maximo characters
        // must still pass.
        n.campos[col] = QString(maximo, u'ç');
        EXPECT_EQ(VerificaNotaLRS(n).mensagem, QString());
        n.campos[col] = QString(maximo + 1, u'ç');
        const Recusa r = VerificaNotaLRS(n);
        // The message carries the field's title, the limit and the length given, and the control
        // named is the column itself.
        EXPECT_EQ(r.mensagem, MensagemTextoLongo(QString::fromUtf8(c.titulo), maximo, maximo + 1));
        EXPECT_EQ(r.controle, col);
        EXPECT_THROW(grava(n), EQorError);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesLRS")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesContraparte")), 0);
    }
    // Worked example: title Nome, limit 120, 121 characters given.
    EXPECT_EQ(MensagemTextoLongo(QStringLiteral("Nome"), 120, 121),
              QStringLiteral("O campo \"Nome\" aceita no máximo 120 caracteres; foram informados 121."));
    // A "Não" clears the field it opens: its text is never stored.
    NotaLRS n = notaCompleta();
    // 300 characters lie far over the column's length, yet with IndRenGar not "Sim" the note
    // passes.
    n.campos[QStringLiteral("IndIndRenGaran")] = QString(300, u'x');
    EXPECT_FALSE(VerificaNotaLRS(n));
}

TEST_F(CadastroLRSTest, ExcluiANotaEOQueDelaDependeNoMes)
{
    // Two months, each with notes 1 and 2, and every note with one row in each of the five
    // dependent tables.
    for (const char *mes : {"2024-01-01", "2024-02-01"})
        for (int id : {1, 2})
            sql(QStringLiteral("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId) VALUES ('11001', '%1', %2);\n"
                               "INSERT INTO ValoresInformacoesLRS (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) VALUES ('11001', '%1', %2, 1, 1);\n"
                               "INSERT INTO IndicacaoGrupoRamoLRS (Entcodigo, Mrfmesano, InfId, Gracodigo, Ramcodigo) VALUES ('11001', '%1', %2, '09', '01');\n"
                               "INSERT INTO InformacoesContraparte (Entcodigo, Mrfmesano, InfId, InfContId) VALUES ('11001', '%1', %2, %2);\n"
                               "INSERT INTO ValoresAtuaMovLRS (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) VALUES ('11001', '%1', %2, 1, 1);\n"
                               "INSERT INTO ValoresBalanDemonSSPE (entCodigo, mrfMesAno, InfId, cmpID, vdrValor) VALUES ('11001', '%1', %2, 1, 1);\n")
                    .arg(QLatin1String(mes))
                    .arg(id));
    // Deleting note 1 of January leaves the other three notes in every table. The deletion is
    // bounded by both month and note number.
    ExcluiNotaLRS(*base.con, kEmp, kJan, 1);
    for (const char *tabela : {"InformacoesLRS", "ValoresInformacoesLRS", "IndicacaoGrupoRamoLRS", "InformacoesContraparte",
                               "ValoresAtuaMovLRS", "ValoresBalanDemonSSPE"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(linhas(QStringLiteral("SELECT Mrfmesano, InfId FROM %1 ORDER BY Mrfmesano, InfId").arg(QLatin1String(tabela))),
                  (QStringList{QStringLiteral("2024-01-01|2"), QStringLiteral("2024-02-01|1"), QStringLiteral("2024-02-01|2")}));
    }
}

TEST_F(CadastroLRSTest, ContraparteVerificadaEEmpresasDoMercado)
{
    struct Caso {
        ContraparteDigitada d;
        QString mensagem;
    };
    // Type 0 means no type was chosen. A true second field takes the company from the list and
    // skips the CNPJ check. A premium of 0,00 counts as not filled, even with blanks around it.
    // 112 characters plus the eight of "00000 - " fill the 120 of the column, so 113 is refused.
    const QList<Caso> casos = {
        {{0, false, QStringLiteral("X"), kCnpjValido, QStringLiteral("1,00"), QString()}, QStringLiteral("O campo Tipo deve ser preenchido.")},
        {{2, false, QStringLiteral(" "), kCnpjValido, QStringLiteral("1,00"), QString()}, QStringLiteral("O campo Nome deve ser preenchido.")},
        {{2, false, QStringLiteral("X"), QString(), QStringLiteral("1,00"), QString()}, QStringLiteral("O campo CNPJ deve ser preenchido.")},
        {{2, false, QStringLiteral("X"), QStringLiteral("11444777000162"), QStringLiteral("1,00"), QString()}, QStringLiteral("CNPJ inválido")},
        // The regulator's list is not checked.
        {{1, true, QStringLiteral("X"), QStringLiteral("11444777000162"), QStringLiteral("1,00"), QString()}, QString()},
        {{2, false, QStringLiteral("X"), kCnpjValido, QStringLiteral(" 0,00 "), QString()}, QStringLiteral("O campo Prêmio Total deve ser preenchido.")},
        {{2, false, QStringLiteral("X"), kCnpjValido, QStringLiteral("0,01"), QString()}, QString()},
        // Stored as "<code> - <name>" in 120 characters.
        {{2, false, QString(112, u'ç'), kCnpjValido, QStringLiteral("1,00"), QStringLiteral("00000")}, QString()},
        {{2, false, QString(113, u'ç'), kCnpjValido, QStringLiteral("1,00"), QStringLiteral("00000")},
         QStringLiteral("O campo \"Nome\" aceita no máximo 112 caracteres; foram informados 113.")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VerificaContraparte(c.d).mensagem, c.mensagem) << c.d.cnpj.toStdString() << " " << c.d.premioTexto.toStdString();

    // Lists the companies offered for a market in month kJan, each as "code name".
    auto nomes = [this](const QVariant &mercado) {
        QStringList l;
        for (const EmpresaSupervisionada &e : EmpresasDoMercadoLRS(*base.con, mercado, kJan))
            l << e.codigo + QLatin1Char(' ') + e.nome;
        return l;
    };
    // Market 2 offers only 701, because 702 ended in 2010. Market 3 leaves out 704.
    EXPECT_EQ(nomes(2), QStringList{QStringLiteral("05555 Seguradora Sul")});
    EXPECT_EQ(nomes(3), QStringList{QStringLiteral("R0703 Resseguradora Local")});
    // "Outra empresa", type 2 with no market, comes first, so the types are not listed in number
    // order.
    const QList<TipoContraparte> tipos = TiposContraparteLRS(*base.con);
    ASSERT_EQ(tipos.size(), 3);
    EXPECT_TRUE(tipos[0].mercado.isNull());
    EXPECT_EQ(tipos[0].nome, QStringLiteral("Outra empresa"));
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------
class CadastroLRSJanelas : public CadastroLRSTest {
protected:
    void SetUp() override
    {
        CadastroLRSTest::SetUp();
        // Board 437, whose fields were seeded, is selected along with the month, so the values
        // grid has a row to fill.
        seleciona(kJan, 2, {QStringLiteral("437")});
    }
    TfrmCadastroLRS *abre()
    {
        // Registers the reinsurance windows and opens the register through its named opener.
        // Returns the first open form of that class, or null if none is open.
        app::RegistraJanelasResseguro();
        Abridor(QStringLiteral("TfrmCadastroLRS.Abre"))({});
        for (TFormQOR *f : FormsAbertos())
            if (auto *t = qobject_cast<TfrmCadastroLRS *>(f))
                return t;
        return nullptr;
    }
    // Fills what a new note needs, the counterparty through its dialog.
    static void preenche(TfrmCadastroLRSDet *d)
    {
        d->edtCNPJLRS->setText(kCnpjValido);
        d->dtEmissao->setDate(QDate(2023, 12, 1));
        d->dtInicioVigencia->setDate(QDate(2024, 1, 1));
        d->dtFimVigencia->setDate(QDate(2024, 12, 31));
        d->dtLimite->setDate(QDate(2025, 6, 30));
        d->memRiscosCedidos->setPlainText(QStringLiteral("Riscos \"catastróficos\""));
        for (QLineEdit *e : {d->edtDocContrato, d->edtDocEscritura, d->edtDocPlano, d->edtDocInvestidores})
            e->setText(QStringLiteral("Doc'1"));
        // Ticks the first line of the list, which is saved below as 09/01.
        d->lstOutrosRamos->item(0, 0)->setCheckState(Qt::Checked);
        ASSERT_GT(d->grpInformacoes->RowCount(), 0);
        // Typed in Brazilian number format and stored as 2500.
        d->grpInformacoes->edit(0)->setText(QStringLiteral("2.500,00"));
        // The handler is set up before insereContraparte opens the counterparty dialog, and it
        // acts on that dialog while it is shown.
        qortest::quandoModal([] {
            auto *c = qortest::dialogoAberto<TFrmCadastroLRSContraparte>();
            ASSERT_NE(c, nullptr);
            // "Seguradora" is bound to a market: a company of the list.
            c->cmbTipo->setCurrentIndex(c->cmbTipo->findText(QStringLiteral("Seguradora")));
            // Applies the chosen type. For a type bound to a market, the company list is shown and
            // the code of its only current company, 05555, is filled in.
            c->tipoEscolhido();
            EXPECT_FALSE(c->cmbEmpresa->isHidden());
            EXPECT_EQ(c->edtCodigo->text(), QStringLiteral("05555"));
            // A zero premium is refused and the dialog stays open. The second click, with 500,00,
            // is accepted.
            c->edtPremio->setText(QStringLiteral("0,00"));
            c->btnGravar->click();
            EXPECT_TRUE(c->isVisible());
            c->edtPremio->setText(QStringLiteral("500,00"));
            c->btnGravar->click();
        });
        d->insereContraparte();
    }
};

// A note entered through the windows, counterparty included, reaches every table and the list.
TEST_F(CadastroLRSJanelas, NotaNovaPeloDialogoComContraparte)
{
    TfrmCadastroLRS *f = abre();
    ASSERT_NE(f, nullptr);
    // The list starts with no notes.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    // Runs on the detail dialog that the insert button opens below.
    qortest::noDialogo<TfrmCadastroLRSDet>([](TfrmCadastroLRSDet *d) {
        // The first note of company 11001 takes code 11001-00001.
        EXPECT_EQ(d->txtCodigoLRS->text(), QStringLiteral("11001-00001"));
        // A new note answers "Não" everywhere: the agent's fields are closed.
        EXPECT_TRUE(d->botaoSimNao(QStringLiteral("InfOperagenFid"), false)->isChecked());
        EXPECT_TRUE(d->edtNomeAgenteFid->isReadOnly());
        // "Sim" opens the agent's name and "Não" closes it again, restoring the note's answer.
        d->botaoSimNao(QStringLiteral("InfOperagenFid"), true)->click();
        EXPECT_FALSE(d->edtNomeAgenteFid->isReadOnly());
        d->botaoSimNao(QStringLiteral("InfOperagenFid"), false)->click();
        // ZZR, the only seeded currency, is already chosen.
        EXPECT_EQ(d->cmbMoeda->currentData().toString(), QStringLiteral("ZZR"));
        preenche(d);
        ASSERT_EQ(d->grdContraparte->rowCount(), 1);
        EXPECT_EQ(d->grdContraparte->item(0, 1)->text(), QStringLiteral("05555 - Seguradora Sul"));
        // The grid shows the company's CNPJ masked, while the table keeps the bare digits.
        EXPECT_EQ(d->grdContraparte->item(0, 2)->text(), QStringLiteral("11.222.333/0001-81"));
    });
    f->fraFiltroCadastro->btnInsere->click();
    // If the row is missing, the messages shown are printed to explain why.
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfId, InfCodigoLRS, InfCNPJLRS, moeCodigo, IndRiscosCedidos, IndLisNomInAdi FROM InformacoesLRS")),
              QStringList{QStringLiteral("1|11001-00001|11444777000161|ZZR|Riscos \"catastróficos\"|Doc'1")})
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfContId, TipoContLRSId, RSSID, InfContNome, InfContLRSPrem FROM InformacoesContraparte")),
              QStringList{QStringLiteral("1|1|701|05555 - Seguradora Sul|500")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpid, vdrvalor FROM ValoresInformacoesLRS")), QStringList{QStringLiteral("990001|2500")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT Gracodigo, Ramcodigo FROM IndicacaoGrupoRamoLRS")), QStringList{QStringLiteral("09|01")});
    // The list is reread after the save and shows the new code.
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("InfCodigoLRS")).toString(), QStringLiteral("11001-00001"));
}

TEST_F(CadastroLRSJanelas, DatasForaDeOrdemFicamNaTelaSemGravar)
{
    TfrmCadastroLRS *f = abre();
    ASSERT_NE(f, nullptr);
    qortest::noDialogo<TfrmCadastroLRSDet>([](TfrmCadastroLRSDet *d) {
        preenche(d);
        d->dtFimVigencia->setDate(QDate(2023, 1, 1));
        // Posting with the end date before the start keeps the dialog open, switched to page 1,
        // and stores nothing.
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->pgcInformacoes->currentIndex(), 1);
    }, false);
    f->fraFiltroCadastro->btnInsere->click();
    // The refusal reaches the user as a message.
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('|')).contains(QStringLiteral("não pode ser anterior")))
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesLRS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesContraparte")), 0);
}

TEST_F(CadastroLRSJanelas, TextoLongoDemaisFicaNaTelaSemGravar)
{
    struct Caso {
        const char *nome;
        std::function<QWidget *(TfrmCadastroLRSDet *, const QString &)> digita; // types, returns the control
        QString titulo;
        int maximo;
    };
    const QList<Caso> casos = {
        {"agente fiduciário",
         [](TfrmCadastroLRSDet *d, const QString &t) {
             d->botaoSimNao(QStringLiteral("InfOperagenFid"), true)->click();
             d->edtCNPJAgenteFid->setText(kCnpjValido);
             d->edtNomeAgenteFid->setText(t);
             return d->edtNomeAgenteFid;
         },
         QStringLiteral("Nome do agente fiduciário"), 120},
        {"riscos cedidos",
         [](TfrmCadastroLRSDet *d, const QString &t) {
             d->memRiscosCedidos->setPlainText(t);
             return d->memRiscosCedidos;
         },
         QStringLiteral("Indicação dos riscos cedidos cobertos pelo contrato"), 255},
        {"plano de negócios",
         [](TfrmCadastroLRSDet *d, const QString &t) {
             d->edtDocPlano->setText(t);
             return d->edtDocPlano;
         },
         QStringLiteral("Plano de negócios da SSPE atualizado contendo as operações da nova operação de securitização"), 255},
        {"outras alterações",
         [](TfrmCadastroLRSDet *d, const QString &t) {
             d->memOutrasAlteracoes->setPlainText(t);
             return d->memOutrasAlteracoes;
         },
         QStringLiteral("Outras alterações/atualizações"), 255},
    };
    TfrmCadastroLRS *f = abre();
    ASSERT_NE(f, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages are cleared so that each case checks only its own.
        mensagens.clear();
        bool aberto = false, mostrado = false;
        qortest::noDialogo<TfrmCadastroLRSDet>([&](TfrmCadastroLRSDet *d) {
            preenche(d);
            // One character over the limit, typed after a full fill so that length is the only
            // fault.
            QWidget *w = c.digita(d, QString(c.maximo + 1, u'x'));
            // Page 0 is brought to the front first, so mostrado can only be true if posting brings
            // the control's page forward.
            d->pgcLRS->setCurrentIndex(0);
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            aberto = d->isVisible();
            mostrado = w->isVisibleTo(d); // its page brought to the front
        }, false);
        f->fraFiltroCadastro->btnInsere->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(mostrado);
        EXPECT_TRUE(mensagens.texts().contains(MensagemTextoLongo(c.titulo, c.maximo, c.maximo + 1)))
            << mensagens.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesLRS")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InformacoesContraparte")), 0);
    }

    // A typed-in counterparty's name leaves room for "00000 - ".
    mensagens.clear();
    qortest::noDialogo<TfrmCadastroLRSDet>([&](TfrmCadastroLRSDet *d) {
        qortest::quandoModal([&] {
            auto *k = qortest::dialogoAberto<TFrmCadastroLRSContraparte>();
            ASSERT_NE(k, nullptr);
            k->cmbTipo->setCurrentIndex(k->cmbTipo->findText(QStringLiteral("Outra empresa")));
            k->tipoEscolhido();
            // 113 characters are refused because the stored name adds the eight characters of
            // "00000 - ". 112 is accepted and the dialog closes.
            k->edtNome->setText(QString(113, u'n'));
            k->edtCNPJ->setText(kCnpjValido);
            k->edtPremio->setText(QStringLiteral("10,00"));
            k->btnGravar->click();
            EXPECT_TRUE(k->isVisible());
            k->edtNome->setText(QString(112, u'n'));
            k->btnGravar->click();
            EXPECT_FALSE(k->isVisible());
        });
        d->insereContraparte();
        ASSERT_EQ(d->grdContraparte->rowCount(), 1);
        // 8 + 112 = 120 characters appear in the grid.
        EXPECT_EQ(d->grdContraparte->item(0, 1)->text().size(), 120);
    }, false);
    f->fraFiltroCadastro->btnInsere->click();
    // The refusal of 113 characters was shown as a message.
    EXPECT_TRUE(mensagens.texts().contains(MensagemTextoLongo(QStringLiteral("Nome"), 112, 113)))
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CadastroLRSJanelas, ExcluirPelaListaLevaOsDependentes)
{
    NotaLRS n = notaCompleta();
    grava(n);
    TfrmCadastroLRS *f = abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    // Answers the delete confirmation with Yes.
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    // The note and each table that depends on it are left empty.
    for (const char *t : {"InformacoesLRS", "InformacoesContraparte", "IndicacaoGrupoRamoLRS", "ValoresInformacoesLRS", "ValoresAtuaMovLRS"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
}

} // namespace
