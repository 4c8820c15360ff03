// The balance sheet and statements window: the outline, what each node
// shows by month and market, and the grids of ValoresBalanDemon.

#include "ContabilFixture.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "common/Janelas.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/Balanco.h"
#include "quadros/accounting/PassivoNaoOperacional.h"
#include "quadros/accounting/ui/Balanco.h"
#include "quadros/accounting/BalancoListas.h"
#include "quadros/accounting/ui/BalancoListas.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Query.h"
#include "common/CamposExigidos.h"

#include <QApplication>
#include <QTest>

#include <QRadioButton>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace qor;
using namespace qor::contabil;
using contabiltest::digita;

namespace {

// Seed data for the balance fixture: five fields of quadros 34 and 41, all in force from 2000 to
// 2999, with January 2024 values of company 01001. Field 8602 has a value only in situation 'B',
// so the 'N' page shows it empty. Fields 5774 and 13310 both have stored values, yet the quadro 41
// page shows 5774 read-only and 13310 empty. The second window test expects the 13310 row to be
// gone after the save.
const char *kBalanco =
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
    "(8601, 'AtivoCirculante', 'Ativo circulante', 34, 'ValoresBalanDemon', 1, 2), "
    "(8602, 'Disponivel', 'Disponível', 34, 'ValoresBalanDemon', 0, 2), "
    "(8603, 'PatrimonioLiquido', 'Patrimônio líquido', 41, 'ValoresBalanDemon', 0, 2), "
    "(5774, 'CampoFixo', 'Campo fixo', 41, 'ValoresBalanDemon', 0, 2), "
    "(13310, 'CampoAnulado', 'Campo sem valor', 41, 'ValoresBalanDemon', 0, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(8601, '2000-01-01', '2999-12-01', 1), (8602, '2000-01-01', '2999-12-01', 2), (8603, '2000-01-01', '2999-12-01', 1), "
    "(5774, '2000-01-01', '2999-12-01', 2), (13310, '2000-01-01', '2999-12-01', 3);\n"
    "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
    "('01001', '2024-01-01', 'N', 8601, 5000), ('01001', '2024-01-01', 'N', 5774, 11), "
    "('01001', '2024-01-01', 'N', 13310, 99), ('01001', '2024-01-01', 'B', 8602, 1);\n";

// Fixture with the seeded balance values and company 01001 selected; BalancoListas builds on it.
class Balanco : public contabiltest::Base {
protected:
    // Base::SetUp must run first: sql and seleciona both work on the database and selection that
    // it prepares.
    void SetUp() override
    {
        Base::SetUp();
        sql(QString::fromUtf8(kBalanco));
        // The quadro ids are added to the fixture's own `quadros` list. No month is passed, and
        // the window tests read the January 2024 values, so the window opens on that month.
        seleciona(QStringLiteral("01001"), 2,
                  quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("41"),
                                        QStringLiteral("38"), QStringLiteral("370")});
    }
    // Each row is "situation|cmpID|value", sorted by situation and then by numeric field id. 'B'
    // comes before 'N', and N|8602 comes before N|13310, as the expected lists show.
    QStringList valores()
    {
        return linhas(QStringLiteral("SELECT valSituPlano, cmpID, vdrValor FROM ValoresBalanDemon WHERE entCodigo = '01001' "
                                     "ORDER BY 1, 2"));
    }
};

// Looks a node up in the outline for January 2024, market 2, with the no-profit flag set. An
// unknown number gives a default NoBalanco. The outline changes with the month (see the 2000 title
// check below), so every lookup here sees the 2024 outline.
NoBalanco no(int n)
{
    for (const NoBalanco &x : NosBalanco(QDate(2024, 1, 1), 2, true))
        if (x.no == n)
            return x;
    return {};
}

} // namespace

// Each row of the table resolves a node to a quadro id with IdDoNo. It then asks AvisoDoNo which
// notice that id gets for the month and market, given the quadros in force.
TEST_F(Balanco, WhatANodeShowsFollowsTheQuadrosInForceTheMonthAndTheMarket)
{
    // The quadros in force passed to AvisoDoNo. Ids outside this list, such as 35 and 370, get
    // AvisoBalanco::Vigencia in a month where no other notice applies first.
    const QStringList vigentes = {QStringLiteral("34"), QStringLiteral("38"), QStringLiteral("41"), QStringLiteral("66"),
                                  QStringLiteral("44")};
    // One case per row: the node, the month, the market and the no-profit flag given to IdDoNo,
    // then the expected notice and quadro id.
    struct Caso {
        int no;
        QDate mes;
        int mercado;
        // Together with the market, this picks the quadro of a node. Node 17 in June gives 38 with
        // (2, true) but 223 with (1, false), and node 16 gives 37 or 222 the same way.
        bool semFins;
        AvisoBalanco aviso;
        // The id expected from IdDoNo, which is also the id passed on to AvisoDoNo.
        int id;
    } casos[] = {
        {2, QDate(2024, 1, 1), 2, true, AvisoBalanco::Nenhum, 34},
        {3, QDate(2024, 1, 1), 2, true, AvisoBalanco::Vigencia, 35},
        {12, QDate(2024, 1, 1), 2, true, AvisoBalanco::SomenteResseguradoras, 311},
        {17, QDate(2024, 1, 1), 2, true, AvisoBalanco::Semestral, 38},
        {17, QDate(2024, 6, 1), 2, true, AvisoBalanco::Nenhum, 38},
        {17, QDate(2024, 6, 1), 1, false, AvisoBalanco::Vigencia, 223}, // 25A for a for-profit pension company
        {19, QDate(2024, 1, 1), 2, true, AvisoBalanco::Semestral, 370},
        {19, QDate(2024, 6, 1), 2, true, AvisoBalanco::Vigencia, 370},
        {22, QDate(2002, 1, 1), 2, true, AvisoBalanco::Vigencia, 41},
        {22, QDate(2002, 12, 1), 2, true, AvisoBalanco::Nenhum, 41},
        {9, QDate(2024, 1, 1), 2, true, AvisoBalanco::SomenteCapitalizacao, 236},
        {16, QDate(2024, 6, 1), 1, false, AvisoBalanco::Vigencia, 222}, // 24A for a for-profit pension company
        {16, QDate(2024, 1, 1), 2, true, AvisoBalanco::Vigencia, 37},
        // The lists of 26 and 29: half-yearly; 26 for market 2 only.
        {20, QDate(2024, 6, 1), 2, true, AvisoBalanco::Nenhum, 66},
        {20, QDate(2024, 6, 1), 1, true, AvisoBalanco::SomenteFinsLucrativos, 66},
        {20, QDate(2024, 1, 1), 2, true, AvisoBalanco::Semestral, 66},
        {23, QDate(2024, 1, 1), 2, true, AvisoBalanco::Semestral, 44},
        {23, QDate(2024, 12, 1), 2, true, AvisoBalanco::Nenhum, 44},
    };
    for (const Caso &c : casos) {
        // Tags every failure with the node and month, since the same node appears in several rows.
        SCOPED_TRACE(std::to_string(c.no) + " " + c.mes.toString(Qt::ISODate).toStdString());
        const NoBalanco n = no(c.no);
        // The notice is judged for the id the node resolves to, so a node can be in force for one
        // market and not for the other.
        const int id = IdDoNo(n, c.mercado, c.semFins);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(AvisoDoNo(n, id, vigentes, c.mes, c.mercado), c.aviso);
    }
    // The title of node 22 for 2024. The next check shows that the 22nd entry of the 2000 outline
    // has another title, so titles follow the month.
    EXPECT_EQ(no(22).texto, QStringLiteral("Quadro 28 - Patrimônio Líquido Ajustado"));
    EXPECT_EQ(NosBalanco(QDate(2000, 6, 1), 2, true).at(21).texto, QStringLiteral("Quadro 28 - Limite operacional"));
    // The 2024 outline for market 2 has 23 nodes, the highest number the tests select.
    EXPECT_EQ(NosBalanco(QDate(2024, 1, 1), 2, true).size(), 23);
    // Two company codes of the base data give opposite answers for January 2024.
    EXPECT_TRUE(SemFinsLucrativos(*base.con, QStringLiteral("99999"), QDate(2024, 1, 1)));
    EXPECT_FALSE(SemFinsLucrativos(*base.con, QStringLiteral("11001"), QDate(2024, 1, 1)));
}

// Opening, typing and moving between nodes, then closing, with the rows of ValoresBalanDemon
// checked after each save.
TEST_F(Balanco, TheWindowLoadsTheBalanceSavesBeforeAnotherNodeAndKeepsTheFixedFields)
{
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Balanços / Demonstrações"));
    // The window opens on node 2, the first quadro page.
    EXPECT_EQ(f->noAtual(), 2);
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 22A - Ativo"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    // Quadro 34 has two fields in force, so the page has two rows.
    ASSERT_EQ(p->linhas(), 2);
    // The stored 5000 is shown with "." thousands and "," decimals. The two decimals come from
    // cmpCasasDecimais.
    EXPECT_EQ(p->edit(0)->text(), QStringLiteral("5.000,00"));
    // Row titles start with the field's cmpNumero as two digits; 8601 has number 1.
    EXPECT_TRUE(static_cast<TZORPADBCtrlGridQORTipo1 *>(p->grade())->titulo(0)->text().startsWith(QStringLiteral("01 ")));
    // The typed 250 is not yet stored; the undo button being enabled shows the page holds a
    // pending change.
    digita(p->edit(1), QStringLiteral("250"));
    EXPECT_TRUE(f->btnDesfazer->isEnabled());

    // A heading stands for its first quadro; 23R is for reinsurers only.
    f->selecionaNo(1);
    // Selecting heading node 1 lands on node 2, so nothing is saved and the page stays put.
    EXPECT_EQ(f->noAtual(), 2);
    f->selecionaNo(12);
    // Leaving for node 12 saved the page first. A new 'N' row 8602|250 appears, and the 'B' row of
    // the same field is left unchanged.
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("B|8602|1"), QStringLiteral("N|5774|11"), QStringLiteral("N|8601|5000"),
                                      QStringLiteral("N|8602|250"), QStringLiteral("N|13310|99")}));
    // An out-of-force node shows no panel, only the notice, and validation is disabled.
    EXPECT_EQ(f->painelAtual(), nullptr);
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral("Este quadro está habilitado somente para o mercado de Resseguradoras"));
    EXPECT_FALSE(f->btnValidar->isEnabled());

    // Quadro 28: the fixed field is read-only, the field kept empty loses its value at the save.
    f->selecionaNo(22);
    // Node 22 resolves to quadro 41, whose three fields are in force.
    p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 3);
    // Field 5774 is shown with its stored 11 but cannot be edited.
    EXPECT_TRUE(p->edit(1)->isReadOnly());
    EXPECT_EQ(p->edit(1)->text(), QStringLiteral("11,00"));
    // Field 13310 is shown empty even though 99 is stored. After the save its row is gone from the
    // table.
    EXPECT_TRUE(p->edit(2)->text().isEmpty());
    // "1.000" is read with "." as thousands separator, so the stored value is 1000.
    digita(p->edit(0), QStringLiteral("1.000"));
    // Closing saves the open page. The result has a new 8603 row, 5774 kept at 11 and 13310
    // removed.
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("B|8602|1"), QStringLiteral("N|5774|11"), QStringLiteral("N|8601|5000"),
                                      QStringLiteral("N|8602|250"), QStringLiteral("N|8603|1000")}));
}

TEST_F(Balanco, AMonthWithoutBalanceItemsOpensNothing)
{
    // Emptying the reference months leaves the window nothing to open.
    sql(QStringLiteral("DELETE FROM MesesReferencia;\n"));
    try {
        // Abre is expected to throw EQorError; reaching the next line means it returned instead.
        TfrmBalanco::Abre();
        ADD_FAILURE() << "opened";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kMsgSemItensBalanco));
    }
    // The failed opening leaves no form behind.
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

namespace {

// Data for quadro 317. Fields 6524 and 6525 are computed and 6530 is typed; 6530 alone has
// CmpComum -1, and it is the one that takes a justification. The 'N' values of fields 1600, 3333
// and 6151 (1000, 300, 45.5) fit the expected results 300 + 45.5 = 345.5 and 1000 - 345.5 = 654.5.
// Field 6530 has only a 'B' value.
const char *kPassivo =
    "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES (317, 2, '2000-01-01', '2999-12-01');\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais, CmpComum) VALUES "
    "(6524, 'PNOCalculado', 'Passivo calculado', 317, 'ValoresBalanDemon', 0, 2, 0), "
    "(6525, 'PNODiferenca', 'Diferença', 317, 'ValoresBalanDemon', 0, 2, 0), "
    "(6530, 'PNOOutros', 'Outros passivos', 317, 'ValoresBalanDemon', 0, 2, -1);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(6524, '2000-01-01', '2999-12-01', 1), (6525, '2000-01-01', '2999-12-01', 2), (6530, '2000-01-01', '2999-12-01', 3);\n"
    "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
    "('01001', '2024-01-01', 'N', 1600, 1000), ('01001', '2024-01-01', 'N', 3333, 300), ('01001', '2024-01-01', 'N', 6151, 45.5), "
    "('01001', '2024-01-01', 'B', 6530, 8);\n";

} // namespace

// Reading and writing of the non-operational liabilities lines and of their justification, without
// the window.
TEST_F(Balanco, TheNonOperationalLiabilitiesComputeTwoFieldsAndWriteEachValueAtOnce)
{
    sql(QString::fromUtf8(kPassivo));
    const QString emp = QStringLiteral("01001");
    const QDate jan(2024, 1, 1);
    // One line per field of quadro 317 in force, in field-number order.
    const QList<LinhaPassivo> l = LinhasPassivoNaoOperacional(*base.con, emp, jan);
    ASSERT_EQ(l.size(), 3);
    // Titles are padded with dots; the test fixes the lengths at 122 for this title and 121 for
    // "X".
    EXPECT_EQ(l[0].titulo.size(), 122);
    EXPECT_TRUE(l[0].titulo.startsWith(QStringLiteral("Passivo calculado....")));
    EXPECT_EQ(TituloComPontos(QStringLiteral("X")).size(), 121);
    EXPECT_TRUE(l[0].calculado && l[1].calculado && !l[2].calculado);
    EXPECT_FALSE(l[0].justifica);
    EXPECT_TRUE(l[2].justifica);
    // The computed values come from the seeded 'N' rows, as traced in the seed data above.
    EXPECT_DOUBLE_EQ(l[0].valor.toDouble(), 345.5);
    EXPECT_DOUBLE_EQ(l[1].valor.toDouble(), 654.5);
    // Only situation 'N' is read here. The 'B' value 8 of field 6530 does not show up.
    EXPECT_TRUE(l[2].valor.isNull()); // only another situation is stored
    // Written at once, as numbers; a typed value updates every situation of its field.
    GravaValorBalanco(*base.con, emp, jan, 6530, 12.25);
    // typeof(vdrValor) being "real" shows the values are stored as numbers, not text.
    EXPECT_EQ(linhas(QStringLiteral("SELECT valSituPlano, cmpID, vdrValor, typeof(vdrValor) FROM ValoresBalanDemon "
                                    "WHERE cmpID IN (6524, 6525, 6530) ORDER BY 2, 1")),
              (QStringList{QStringLiteral("N|6524|345.5|real"), QStringLiteral("N|6525|654.5|real"),
                           QStringLiteral("B|6530|12.25|real")}));
    // A 2019 month is refused with EQorError and nothing is written.
    EXPECT_THROW(GravaValorBalanco(*base.con, emp, QDate(2019, 1, 1), 6530, 1), EQorError);

    // A justification row exists from the first opening; the text is bound.
    EXPECT_TRUE(AbreJustificativa(*base.con, emp, jan, 6530).isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CMPID, PnoJustificativa FROM PassivoNaoOperacional")),
              QStringList{QStringLiteral("6530|<null>")});
    // Quotes and SQL punctuation in the text are stored and read back unchanged, as happens only
    // when the text is bound and not pasted into the statement.
    GravaJustificativa(*base.con, emp, jan, 6530, QStringLiteral("Dívida d'O'Brien'); DROP TABLE Pessoas; --"));
    EXPECT_EQ(AbreJustificativa(*base.con, emp, jan, 6530), QStringLiteral("Dívida d'O'Brien'); DROP TABLE Pessoas; --"));
}

// The window side of quadro 317: field edits named after their cmpID, exit handlers that write,
// and the justification dialog behind a confirmation.
TEST_F(Balanco, ThePageOfQuadro22PNWritesWhatIsLeftAndAsksBeforeKeepingAJustification)
{
    sql(QString::fromUtf8(kPassivo));
    seleciona(QStringLiteral("01001"), 2, quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("317")});
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    // Node 4 switches the stack to the liabilities panel instead of a field grid.
    f->selecionaNo(4);
    ASSERT_EQ(f->bokDados->currentWidget(), f->pnlPassivo);
    // Edits are found by the "pnoVal" prefix followed by the cmpID.
    auto *calc = f->findChild<TZORPAFloatEdit *>(QStringLiteral("pnoVal6524"));
    auto *outros = f->findChild<TZORPAFloatEdit *>(QStringLiteral("pnoVal6530"));
    ASSERT_TRUE(calc && outros);
    // The computed field is read-only and shows 345.5 in the display format.
    EXPECT_TRUE(calc->isReadOnly());
    EXPECT_EQ(calc->text(), QStringLiteral("345,50"));
    // Only the justifiable field 6530 gets a button.
    EXPECT_EQ(f->pnlPassivo->findChildren<QToolButton *>().size(), 1);
    // Empty because only a 'B' value exists, and the page reads 'N'.
    EXPECT_TRUE(outros->text().isEmpty()) << outros->text().toStdString();
    // Registered for the field hints and the rules popup; the row keeps its own hint.
    const TInfo info = TFormQOR::GetControlInfo(f, outros);
    EXPECT_EQ(info.tabela, QStringLiteral("ValoresBalanDemon"));
    EXPECT_EQ(info.campo, QStringLiteral("PNOOutros"));
    EXPECT_TRUE(outros->toolTip().startsWith(QStringLiteral("CmpId: 6530"))) << outros->toolTip().toStdString();

    digita(outros, QStringLiteral("1.500,75"));
    // Exit writes "1.500,75" as 1500.75 into the field's existing 'B' row.
    f->ValorPassivoExit(outros);
    outros->clear();
    // An emptied edit writes nothing, so the 1500.75 stays.
    f->ValorPassivoExit(outros); // emptied: the stored value stays
    EXPECT_EQ(linhas(QStringLiteral("SELECT valSituPlano, vdrValor FROM ValoresBalanDemon WHERE cmpID = 6530")),
              QStringList{QStringLiteral("B|1500.75")});

    // Intercepts the modal justification dialog: it checks the title built from the cmpID, fills
    // the memo and returns mrOk.
    qortest::ModaisDeTeste modais;
    modais.quando<TfrmJustificativaPassivo>([](TfrmJustificativaPassivo *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Justificativa - Parcela PEL 6530"));
        d->memo->setPlainText(QStringLiteral("Saldo de contrato encerrado"));
        return int(mrOk);
    });
    // The queued No answers the confirmation of the first click, so the justification stays Null.
    mensagens.queueAnswer(MsgResult::No);
    f->btnIncluiContadorClick(6530);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CMPID, PnoJustificativa FROM PassivoNaoOperacional")),
              QStringList{QStringLiteral("6530|<null>")});
    // With no No queued, the second click writes the text typed in the dialog.
    f->btnIncluiContadorClick(6530);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CMPID, PnoJustificativa FROM PassivoNaoOperacional")),
              QStringList{QStringLiteral("6530|Saldo de contrato encerrado")});
    // Checks that the confirmation was actually asked.
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgGravaJustificativa)));
}

TEST_F(Balanco, TheSpecialPurposeBalanceIsKeptPerLRS)
{
    // Quadro 438 keeps its values in ValoresBalanDemonSSPE per InfId. There are two LRS rows,
    // InfId 7 and 3, and only InfId 7 has a value (70).
    sql(QStringLiteral(
        "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES (438, 2, '2000-01-01', '2999-12-01');\n"
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
        "(8701, 'AtivoSSPE', 'Ativo da SSPE', 438, 'ValoresBalanDemonSSPE', 0, 2);\n"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES (8701, '2000-01-01', '2999-12-01', 1);\n"
        "INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS) VALUES "
        "('01001', '2024-01-01', 7, 'LRS-B'), ('01001', '2024-01-01', 3, 'LRS-A');\n"
        "INSERT INTO ValoresBalanDemonSSPE (entCodigo, mrfMesAno, InfId, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 7, 8701, 70);\n"));
    // Out of force: the market's notice, or the missing LRS.
    const NoBalanco n141 = no(5);
    // With no quadro in force, the last argument chooses the notice: false gives the market
    // notice, true the missing-LRS notice.
    EXPECT_EQ(AvisoDoNo(n141, 438, {}, QDate(2024, 1, 1), 2, false), AvisoBalanco::SomenteSSPE);
    EXPECT_EQ(AvisoDoNo(n141, 438, {}, QDate(2024, 1, 1), 2, true), AvisoBalanco::SemInfoLRS);

    seleciona(QStringLiteral("01001"), 2, quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("438")});
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(5);
    // The LRS group is shown only on this node; it is hidden again on node 2 below.
    EXPECT_TRUE(f->grpLRS->isVisibleTo(f));
    ASSERT_EQ(f->cmbLRS->count(), 2);
    // The combo starts on "LRS-A" (InfId 3), which has no stored value, so the row is empty.
    EXPECT_EQ(f->cmbLRS->currentText(), QStringLiteral("LRS-A"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 1);
    EXPECT_TRUE(p->edit(0)->text().isEmpty());
    digita(p->edit(0), QStringLiteral("30"));
    f->cmbLRS->setCurrentIndex(1);
    // Switching LRS saves the typed 30 under InfId 3 and then loads the 70 of InfId 7.
    f->cmbLRSClick();
    EXPECT_EQ(f->painelAtual()->edit(0)->text(), QStringLiteral("70,00"));
    // Apagar empties the values of the LRS now shown (InfId 7). Leaving for node 2 saves, and its
    // row is removed.
    f->BtnApagar2Click();
    f->selecionaNo(2);
    EXPECT_FALSE(f->grpLRS->isVisibleTo(f));
    // Only the InfId 3 row remains, with the value typed before the switch.
    EXPECT_EQ(linhas(QStringLiteral("SELECT InfId, cmpID, vdrValor FROM ValoresBalanDemonSSPE ORDER BY 1")),
              QStringList{QStringLiteral("3|8701|30")});
}

TEST_F(Balanco, ThePresentationsOfQuadro23ShowItsValuesThroughTheirModelReadOnly)
{
    // Model 3 (23S) takes two fields of the version of quadro 23 in force, one
    // with a title of its own, in the model's order; a field of another
    // version and a model row out of force are left out.
    sql(QStringLiteral(
        "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia, vpcVersao) VALUES "
        "(36, 2, '2000-01-01', '2999-12-01', 5);\n"
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais, vpcVersao) VALUES "
        "(8801, 'Receita', 'Receitas', 36, 'ValoresBalanDemon', 0, 2, 5), "
        "(8802, 'Despesa', 'Despesas', 36, 'ValoresBalanDemon', 0, 2, 5), "
        "(8803, 'Antiga', 'Versão antiga', 36, 'ValoresBalanDemon', 0, 2, 4), "
        "(8804, 'Fora', 'Fora do modelo', 36, 'ValoresBalanDemon', 0, 2, 5);\n"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(8801, '2000-01-01', '2999-12-01', 1), (8802, '2000-01-01', '2999-12-01', 2), "
        "(8803, '2000-01-01', '2999-12-01', 3), (8804, '2000-01-01', '2999-12-01', 4);\n"
        "INSERT INTO ModelosCampos (modID, cmpID, cpdTitulo, cpdInicioVigencia, cpdFimVigencia, cpdOrder) VALUES "
        "(3, 8801, NULL, '2000-01-01', '2999-12-01', 2), (3, 8802, 'Despesas de seguros', '2000-01-01', '2999-12-01', 1), "
        "(3, 8803, NULL, '2000-01-01', '2999-12-01', 3), (3, 8804, NULL, '2000-01-01', '2010-12-01', 4), "
        "(1, 8801, NULL, '2000-01-01', '2999-12-01', 1);\n"
        "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
        "('01001', '2024-01-01', 'N', 8801, 900), ('01001', '2024-01-01', 'N', 8802, -400);\n"));
    // Quadro 238 is added to the selection for the presentation page of node 11.
    seleciona(QStringLiteral("01001"), 2, quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("238")});
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(11);
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 23S  - Seguros"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 2);
    auto *g = static_cast<TZORPADBCtrlGridQORTipo1 *>(p->grade());
    // Rows are numbered by their place in the model order (cpdOrder), not by cmpNumero. 8802 has
    // cpdOrder 1 and cmpNumero 2 yet is row "01", and it shows its cpdTitulo. 8801 has no title of
    // its own and shows its cmpTitulo.
    EXPECT_EQ(g->titulo(0)->text(), QStringLiteral("01 Despesas de seguros"));
    EXPECT_EQ(g->titulo(1)->text(), QStringLiteral("02 Receitas"));
    EXPECT_EQ(p->edit(0)->text(), QStringLiteral("-400,00"));
    EXPECT_EQ(p->edit(1)->text(), QStringLiteral("900,00"));
    // Presentation pages are read-only; the Close below leaves 900 and -400 as stored.
    EXPECT_TRUE(p->edit(0)->isReadOnly());
    EXPECT_TRUE(p->edit(1)->isReadOnly());
    // Another model page is out of force for the market.
    f->selecionaNo(9);
    // Node 9 resolves to a quadro of another market, so it gets the market notice.
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral("Este quadro está habilitado somente para o mercado de Capitalização"));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpID, vdrValor FROM ValoresBalanDemon WHERE cmpID BETWEEN 8800 AND 8900 ORDER BY 1")),
              (QStringList{QStringLiteral("8801|900"), QStringLiteral("8802|-400")}));
}

TEST_F(Balanco, TheChangesInEquityAreKeptPerItemAndSavedBeforeAnotherItem)
{
    // Quadro 24: two flagged fields are the items, two others the columns.
    sql(QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais, "
        "CMPFILTROSUPERNORMAL) VALUES "
        "(8901, 'SaldoInicial', 'Saldo inicial', 37, 'ValoresMutacoes', 0, 2, '-1'), "
        "(8902, 'Aumento', 'Aumento de capital', 37, 'ValoresMutacoes', 0, 2, '-1'), "
        "(8911, 'Capital', 'Capital social', 37, 'ValoresMutacoes', 0, 2, '0'), "
        "(8912, 'Reservas', 'Reservas', 37, 'ValoresMutacoes', 0, 2, '0');\n"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(8901, '2000-01-01', '2999-12-01', 1), (8902, '2000-01-01', '2999-12-01', 2), "
        "(8911, '2000-01-01', '2999-12-01', 1), (8912, '2000-01-01', '2999-12-01', 2);\n"
        "INSERT INTO ValoresMutacoes (entCodigo, mrfMesAno, cmpIDMutacoes, cmpID, vdrValor) VALUES "
        "('01001', '2024-06-01', 8902, 8911, 50);\n"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) VALUES ('01001', '2024-06-01', 'Seguradora', 'C');\n"
        "INSERT INTO MesesReferencia (mrfMesAno) SELECT '2024-06-01' WHERE NOT EXISTS "
        "(SELECT * FROM MesesReferencia WHERE mrfMesAno = '2024-06-01');\n"));
    // The values are for June 2024, so the month is passed explicitly here.
    seleciona(QStringLiteral("01001"), 2, quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("37")},
              QDate(2024, 6, 1));
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(16);
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 24 - Mutações do patr. líquido"));
    EXPECT_TRUE(f->grpItemMut->isVisibleTo(f));
    EXPECT_TRUE(f->btnApaga->isVisibleTo(f));
    ASSERT_EQ(f->cmbItemMut->count(), 2);
    // The first item, 8901, is shown first; it has no stored values.
    EXPECT_EQ(f->cmbItemMut->currentText(), QStringLiteral("Saldo inicial"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->grade()->objectName(), QStringLiteral("grpQMutacoes"));
    ASSERT_EQ(p->linhas(), 2);
    // "7,5" goes into column 8912 of item 8901.
    digita(p->edit(1), QStringLiteral("7,5"));
    f->cmbItemMut->setCurrentIndex(1);
    // Changing the item saves 8901|8912|7.5 first, then loads item 8902, whose 8911 holds 50.
    f->cmbItemMutClick();
    p = f->painelAtual();
    EXPECT_EQ(p->edit(0)->text(), QStringLiteral("50,00"));
    // Apagar empties the item's row; the next save removes its values.
    f->btnApagaClick();
    f->selecionaNo(2);
    EXPECT_FALSE(f->grpItemMut->isVisibleTo(f));
    // Only item 8901's typed value remains; the 8902 row is gone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpIDMutacoes, cmpID, vdrValor FROM ValoresMutacoes ORDER BY 1, 2")),
              QStringList{QStringLiteral("8901|8912|7.5")});
}

// Return and keypad Enter in a value edit move focus to the next edit, as Tab does.
TEST_F(Balanco, EnterInAValueMovesToTheNextValueAsTabDoes)
{
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    // Focus checks need the window shown and active.
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 2);
    p->edit(0)->setFocus();
    ASSERT_TRUE(p->edit(0)->hasFocus());
    // Selecting all first makes "12" replace the 5000 instead of appending to it.
    p->edit(0)->selectAll();
    QTest::keyClicks(p->edit(0), QStringLiteral("12"));
    QTest::keyClick(p->edit(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->edit(1));
    // Leaving the edit reformats it with two decimals.
    EXPECT_EQ(p->edit(0)->text(), QStringLiteral("12,00"));
    // Keypad Enter too; what was typed is saved with the page.
    QTest::keyClicks(p->edit(1), QStringLiteral("3"));
    // Keypad Enter arrives as Key_Enter with KeypadModifier and is handled like Return.
    QTest::keyClick(p->edit(1), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_NE(QApplication::focusWidget(), p->edit(1));
    ASSERT_TRUE(f->Close());
    // 8601 becomes 12 and 8602 gets a new 'N' row of 3. The 'B' row and quadro 41's rows are
    // untouched, since only the open page is saved.
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("B|8602|1"), QStringLiteral("N|5774|11"), QStringLiteral("N|8601|12"),
                                      QStringLiteral("N|8602|3"), QStringLiteral("N|13310|99")}));
}

namespace {

// June 2024 list data. Of the four shares, one ended in 2020, and one has a code that
// AcaoPodeRepetir accepts. Holdings sit at sequences 4 and 9. There are two legal persons ('J')
// and one natural person ('F'). Person 21 is linked with relationship 'Outro', which is none of
// the offered choices.
const char *kListas =
    "INSERT INTO Acoes (acCodigo, acBolsa, acNomeFantasia, acEspPapel, acDataInicio, acDataFim) VALUES "
    "('PETR4', 'BOVESPA', 'PETROBRAS', 'PN', '2000-01-01', NULL), ('VALE3', 'BOVESPA', 'VALE', 'ON', '2000-01-01', '2030-01-01'), "
    "('OGXP3', 'BOVESPA', 'OGX', 'ON', '2000-01-01', '2020-01-01'), ('ZORPA', 'OUTRA', 'DIVERSAS', '', '2000-01-01', NULL);\n"
    "INSERT INTO CarteirasAcoes (entCodigo, mrfMesAno, acCodigo, carSeq, carQtdAcPossuidas, carCustoContabil) VALUES "
    "('01001', '2024-06-01', 'PETR4', 4, 100, 2500), ('01001', '2024-06-01', 'ZORPA', 9, 1, 10);\n"
    "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial, pesNatureza) VALUES "
    "('01001', '2024-06-01', 21, '11111111000191', 'Controladora S.A.', 'J'), "
    "('01001', '2024-06-01', 22, '22222222000191', 'Coligada Ltda.', 'J'), "
    "('01001', '2024-06-01', 23, '12345678901', 'Pessoa Física', 'F');\n"
    "INSERT INTO EntidadesLigadas (entCodigo, mrfMesAno, pesID, entlGrauRel, entlTotal) VALUES "
    "('01001', '2024-06-01', 21, 'Outro', 1000);\n"
    "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) VALUES ('01001', '2024-06-01', 'Seguradora', 'C');\n"
    "INSERT INTO MesesReferencia (mrfMesAno) SELECT '2024-06-01' WHERE NOT EXISTS "
    "(SELECT * FROM MesesReferencia WHERE mrfMesAno = '2024-06-01');\n";

// The list tests move the selection to June 2024 and add quadros 44 and 66, the lists of nodes 23
// and 20.
class BalancoListas : public Balanco {
protected:
    void SetUp() override
    {
        // The balance seed runs first; the list data and the new selection come on top of it.
        Balanco::SetUp();
        sql(QString::fromUtf8(kListas));
        seleciona(QStringLiteral("01001"), 2,
                  quadros + QStringList{QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("44"), QStringLiteral("66")},
                  QDate(2024, 6, 1));
    }
    QStringList acoes()
    {
        // Rows sorted by carSeq, so the expected lists follow the sequences given on posting.
        return linhas(QStringLiteral("SELECT acCodigo, carSeq, carEstadoDireito, carQtdAcPossuidas, carValorMercado "
                                     "FROM CarteirasAcoes ORDER BY 2"));
    }
    QStringList ligadas()
    {
        // Rows sorted by pesID.
        return linhas(QStringLiteral("SELECT pesID, entlGrauRel, entlDireitos, entlTotal FROM EntidadesLigadas ORDER BY 1"));
    }
};

} // namespace

TEST_F(BalancoListas, ASharePostTakesTheNextSequenceAndIsListedOncePerMonth)
{
    // The highest sequence of June is 9, giving 10. July has no holdings and starts at 1.
    EXPECT_EQ(ProximaSequenciaAcao(*base.con, QStringLiteral("01001"), QDate(2024, 6, 1)), 10);
    EXPECT_EQ(ProximaSequenciaAcao(*base.con, QStringLiteral("01001"), QDate(2024, 7, 1)), 1);
    // The repeatable code is matched without case and without surrounding blanks. A longer code,
    // as in the next check, does not match.
    for (const char *codigo : {"ZORPA", "zorpa ", " Zorpa"})
        EXPECT_TRUE(AcaoPodeRepetir(QString::fromLatin1(codigo))) << codigo;
    EXPECT_FALSE(AcaoPodeRepetir(QStringLiteral("ZORPA3")));

    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(23);
    EXPECT_EQ(f->bokDados->currentWidget(), f->FrameFiltroCadastro2);
    EXPECT_EQ(f->cdsCartAcoes->recordCount(), 2);

    // Only the shares valid in the month are offered; a held share is refused.
    qortest::noDialogo<TfrmBalancoAcoesDet>([](TfrmBalancoAcoesDet *d) {
        // Three of the four shares are valid in June 2024; the one ended in 2020 is left out.
        EXPECT_EQ(d->cmbAcoes->count(), 3); // OGXP3 ended before the month
        d->cmbAcoes->setCurrentIndex(d->cmbAcoes->findData(QStringLiteral("PETR4")));
        EXPECT_EQ(d->txtBolsa->text(), QStringLiteral("BOVESPA"));
        EXPECT_EQ(d->txtEmpresaAcao->text(), QStringLiteral("PETROBRAS"));
    });
    // Posting the code held at sequence 4 again is refused with the duplicate message.
    f->FrameFiltroCadastro2->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgAcaoRepetida))) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    // Without a code: its message, nothing written.
    qortest::noDialogo<TfrmBalancoAcoesDet>([](TfrmBalancoAcoesDet *) {});
    f->FrameFiltroCadastro2->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgAcaoVazia)));
    // A new share and a second "ZORPA".
    for (const char *codigo : {"VALE3", "ZORPA"}) {
        qortest::noDialogo<TfrmBalancoAcoesDet>([codigo](TfrmBalancoAcoesDet *d) {
            d->cmbAcoes->setCurrentIndex(d->cmbAcoes->findData(QString::fromLatin1(codigo)));
            d->estados[1]->setChecked(true);
            digita(d->txtQtdAcoes, QStringLiteral("1.500"));
            digita(d->txtValorAcao, QStringLiteral("12,34"));
        });
        f->FrameFiltroCadastro2->btnInsere->click();
    }
    EXPECT_EQ(acoes(), (QStringList{QStringLiteral("PETR4|4|<null>|100|<null>"), QStringLiteral("ZORPA|9|<null>|1|<null>"), QStringLiteral("VALE3|10|B|1500|12.34"),
                                    QStringLiteral("ZORPA|11|B|1500|12.34")}));
    EXPECT_EQ(f->cdsCartAcoes->recordCount(), 4);

    // An edit that keeps its code is not a duplicate, and takes the next sequence.
    ASSERT_TRUE(f->cdsCartAcoes->locate(QStringLiteral("acCodigo;carSeq"), {QStringLiteral("PETR4"), 4}));
    qortest::noDialogo<TfrmBalancoAcoesDet>([](TfrmBalancoAcoesDet *d) {
        EXPECT_EQ(d->txtQtdAcoes->text(), QStringLiteral("100,00"));
        digita(d->txtQtdAcoes, QStringLiteral("120"));
    });
    f->FrameFiltroCadastro2->btnEdita->click();
    EXPECT_TRUE(acoes().contains(QStringLiteral("PETR4|12|<null>|120|<null>")));
    // Letters in an amount: a clear message, nothing stored.
    const int antes = mensagens.texts().size();
    ASSERT_TRUE(f->cdsCartAcoes->locate(QStringLiteral("acCodigo"), QStringLiteral("VALE3")));
    // Letters in the average cost give a message naming the field, and the stored row keeps its
    // earlier values.
    qortest::noDialogo<TfrmBalancoAcoesDet>([](TfrmBalancoAcoesDet *d) { d->txtCustoMedio->setText(QStringLiteral("12x")); });
    f->FrameFiltroCadastro2->btnEdita->click();
    ASSERT_GT(mensagens.texts().size(), antes);
    EXPECT_TRUE(mensagens.texts().last().contains(QStringLiteral("Custo médio"))) << mensagens.texts().last().toStdString();
    EXPECT_TRUE(acoes().contains(QStringLiteral("VALE3|10|B|1500|12.34")));

    // A delete removes that position only.
    ASSERT_TRUE(f->cdsCartAcoes->locate(QStringLiteral("acCodigo;carSeq"), {QStringLiteral("ZORPA"), 9}));
    // Set before the delete click, which then removes the selected row.
    f->FrameFiltroCadastro2->MensagemExclusao = QStringLiteral("SIM");
    f->FrameFiltroCadastro2->btnDeleta->click();
    // Only the row at sequence 9 is removed; the row with the same code at 11 stays.
    EXPECT_EQ(acoes().size(), 3);
    EXPECT_FALSE(acoes().contains(QStringLiteral("ZORPA|9|<null>|1|<null>")));
}

TEST_F(BalancoListas, ALinkedCompanyIsALegalPersonListedOncePerMonth)
{
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    // Node 20 shows the linked-companies list frame.
    f->selecionaNo(20);
    EXPECT_EQ(f->bokDados->currentWidget(), f->FrameFiltroCadastro1);
    ASSERT_EQ(f->cdsLigadas->recordCount(), 1);
    EXPECT_EQ(f->cdsLigadas->value(QStringLiteral("pesRazaoSocial")).toString(), QStringLiteral("Controladora S.A."));
    // The 14 stored digits are shown as a formatted CNPJ, which is also the grid's first column.
    EXPECT_EQ(f->cdsLigadas->value(QStringLiteral("CNPJ")).toString(), QStringLiteral("11.111.111/0001-91"));
    EXPECT_EQ(f->FrameFiltroCadastro1->grdCadastro->Columns().value(0).fieldName, QStringLiteral("CNPJ"));

    // A relationship that is none of the four leaves the list; posting stores its text.
    qortest::noDialogo<TfrmBalancoEmpLigDet>([](TfrmBalancoEmpLigDet *d) {
        // The 'F' person is not offered.
        EXPECT_EQ(d->cmbEntLigada->count(), 2); // legal persons only
        EXPECT_EQ(d->cmbEntLigada->itemText(d->cmbEntLigada->findData(21)), QStringLiteral("11.111.111/0001-91 - Controladora S.A."));
        EXPECT_EQ(d->txtNomeEntLigada->text(), QStringLiteral("Controladora S.A."));
        // The stored 'Outro' is not among the choices, and the dialog shows "Controladora". The
        // edit below stores that text.
        EXPECT_EQ(d->cmbRelacionamento->currentText(), QStringLiteral("Controladora"));
        EXPECT_EQ(d->txtTotal->text(), QStringLiteral("1.000,00"));
        digita(d->txtDireitos, QStringLiteral("5"));
    });
    f->FrameFiltroCadastro1->btnEdita->click();
    EXPECT_EQ(ligadas(), QStringList{QStringLiteral("21|Controladora|5|1000")});

    // The same company again is refused; another one is added.
    qortest::noDialogo<TfrmBalancoEmpLigDet>([](TfrmBalancoEmpLigDet *d) {
        // Choosing the person already linked is refused on posting.
        d->cmbEntLigada->setCurrentIndex(d->cmbEntLigada->findData(21));
    });
    f->FrameFiltroCadastro1->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgLigadaRepetida)));
    qortest::noDialogo<TfrmBalancoEmpLigDet>([](TfrmBalancoEmpLigDet *d) {
        d->cmbEntLigada->setCurrentIndex(d->cmbEntLigada->findData(22));
        EXPECT_EQ(d->txtNomeEntLigada->text(), QStringLiteral("Coligada Ltda."));
        // Index 2 is stored as the text "Coligada". "3,5" becomes 3.5, and the rights stay Null
        // since none were typed.
        d->cmbRelacionamento->setCurrentIndex(2);
        digita(d->txtTotal, QStringLiteral("3,5"));
    });
    f->FrameFiltroCadastro1->btnInsere->click();
    EXPECT_EQ(ligadas(), (QStringList{QStringLiteral("21|Controladora|5|1000"), QStringLiteral("22|Coligada|<null>|3.5")}));
    EXPECT_EQ(f->cdsLigadas->recordCount(), 2);
}

TEST_F(BalancoListas, WithoutALegalPersonTheLinkedCompanyDialogWaitsForOne)
{
    // Leaves only the natural person, so the dialog opens with nothing to choose.
    sql(QStringLiteral("DELETE FROM Pessoas WHERE pesNatureza = 'J';\n"));
    int chamadas = 0;
    // Replaces the static person-creation hook. The lambda captures locals by reference, so it
    // must be cleared before the test returns.
    TfrmBalancoEmpLigDet::incluiPessoa = [&](QString &empresa, QDate &mes, int &pesID) {
        ++chamadas;
        sql(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial, pesNatureza) VALUES "
                           "('%1', '%2', 30, '33333333000191', 'Nova Ligada S.A.', 'J');\n")
                .arg(empresa, mes.toString(Qt::ISODate)));
        pesID = 30;
        return true;
    };
    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(20);
    qortest::noDialogo<TfrmBalancoEmpLigDet>([](TfrmBalancoEmpLigDet *d) {
        // Without a legal person the choice is disabled and the total is read-only. Both open up
        // once a person has been added.
        EXPECT_FALSE(d->cmbEntLigada->isEnabled());
        EXPECT_TRUE(d->txtTotal->isReadOnly());
        EXPECT_TRUE(d->btnIncluiPessoa->isEnabled());
        d->btnIncluiPessoaClick();
        EXPECT_TRUE(d->cmbEntLigada->isEnabled());
        EXPECT_FALSE(d->txtTotal->isReadOnly());
        EXPECT_EQ(d->txtNomeEntLigada->text(), QStringLiteral("Nova Ligada S.A."));
    });
    f->FrameFiltroCadastro1->btnInsere->click();
    // Clearing the hook keeps later tests from calling a lambda whose captured locals have ended.
    TfrmBalancoEmpLigDet::incluiPessoa = nullptr;
    EXPECT_EQ(chamadas, 1);
    // The new person is linked with the first relationship and no amounts.
    EXPECT_TRUE(ligadas().contains(QStringLiteral("30|Controladora|<null>|<null>")));
}

TEST_F(BalancoListas, AFieldTheCatalogueRequiresIsNotPostedEmptyFromEitherList)
{
    // The catalogue requires the quantity held (29) and the rights (26).
    qortest::CamposExigidos exigidos(*base.con, {951303, 951313}, QStringLiteral("01001"), QDate(2024, 6, 1));

    auto *f = TfrmBalanco::Abre();
    ASSERT_NE(f, nullptr);
    f->selecionaNo(23);
    auto semQuantidade = [](TfrmBalancoAcoesDet *d) { d->cmbAcoes->setCurrentIndex(d->cmbAcoes->findData(QStringLiteral("VALE3"))); };
    // A share without a quantity gets the required-field message and nothing is added.
    qortest::noDialogo<TfrmBalancoAcoesDet>(semQuantidade);
    f->FrameFiltroCadastro2->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QStringLiteral("\"Quantidade possuída\" precisa ser preenchido")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(acoes().size(), 2);
    qortest::noDialogo<TfrmBalancoAcoesDet>([&](TfrmBalancoAcoesDet *d) {
        semQuantidade(d);
        digita(d->txtQtdAcoes, QStringLiteral("10"));
    });
    f->FrameFiltroCadastro2->btnInsere->click();
    // With the quantity the post goes through at sequence 10; the state stays Null as none was
    // chosen.
    EXPECT_TRUE(acoes().contains(QStringLiteral("VALE3|10|<null>|10|<null>"))) << acoes().join(QLatin1Char(' ')).toStdString();

    f->selecionaNo(20);
    // Clearing the messages makes sure the check below only sees messages from the linked-company
    // post.
    mensagens.clear();
    qortest::noDialogo<TfrmBalancoEmpLigDet>([](TfrmBalancoEmpLigDet *d) {
        d->cmbEntLigada->setCurrentIndex(d->cmbEntLigada->findData(22));
        digita(d->txtTotal, QStringLiteral("3,5"));
    });
    f->FrameFiltroCadastro1->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QStringLiteral("\"Direitos\" precisa ser preenchido")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    // Nothing was posted, so the list keeps only person 21, with its original 'Outro'.
    EXPECT_EQ(ligadas(), QStringList{QStringLiteral("21|Outro|<null>|1000")});
}
