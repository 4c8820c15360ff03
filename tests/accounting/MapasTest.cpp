// The maps by line of business: the outline, the totals grid, and the window
// on a small catalogue of two map quadros for two lines of the insurer.

#include "ContabilFixture.h"

#include "common/Janelas.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/Mapas.h"
#include "quadros/accounting/MovResseguro.h"
#include "quadros/accounting/ui/Mapas.h"
#include "quadros/accounting/ui/MovResseguro.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/DatasetModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace qor;
using contabiltest::digita;
using namespace qor::contabil;

namespace {

const char *kMapas =
    "INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('01', 'Patrimonial'), ('02', 'Automóvel'), ('03', 'Rural');\n"
    "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
    "('14', '01', 'Compreensivo residencial', '2000-01-01', '2999-12-01'), "
    "('18', '01', 'Compreensivo empresarial', '2000-01-01', '2999-12-01'), "
    "('31', '02', 'Automóvel - casco', '2000-01-01', '2999-12-01'), "
    "('99', '01', 'Ramo extinto', '2000-01-01', '2010-12-01');\n"
    "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
    "('01001', '2024-01-01', '14', '01'), ('01001', '2024-01-01', '18', '01'), ('01001', '2024-01-01', '31', '02');\n"
    "UPDATE Quadros SET quaNome = 'Mapas Demonstrativos ' WHERE quaID IN (16, 17);\n"
    "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES "
    "(16, 2, '2000-01-01', '2999-12-01'), (17, 2, '2000-01-01', '2999-12-01');\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
    "(8001, 'PremioEmitido', 'Prêmios emitidos', 16, 'ValoresMovRamos', 0, 2), "
    "(8002, 'PremioCedido', 'Prêmios cedidos', 16, 'ValoresMovRamos', 0, 2), "
    "(8003, 'PremioAntigo', 'Prêmio antigo', 16, 'ValoresMovRamos', 0, 2), "
    "(8101, 'ProvisaoPPNG', 'PPNG', 17, 'ValoresMovRamos', 1, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(8001, '2000-01-01', '2999-12-01', 1), (8002, '2000-01-01', '2999-12-01', 2), "
    "(8003, '2000-01-01', '2012-12-01', 3), (8101, '2000-01-01', '2999-12-01', 1);\n"
    "INSERT INTO RamosCamposExcluidos (cmpId, ramCodigo, graCodigo) VALUES (8002, '18', '01');\n"
    "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES "
    "('01001', '2024-01-01', '14', '01', 8001, 1000.5), ('01001', '2024-01-01', '18', '01', 8001, 200), "
    "('01001', '2024-01-01', '18', '01', 8002, 7), ('01001', '2024-01-01', '14', '01', 8101, 3), "
    "('11001', '2024-01-01', '14', '01', 8001, 99999);\n";

// Loads kMapas over Base's selection, where 16 and 17 are among the quadros in force.
class Mapas : public contabiltest::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QString::fromUtf8(kMapas));
    }
    // Rows of 01001 alone, so 11001's 99999 never appears, ordered by line, group and field.
    QStringList valores()
    {
        return linhas(QStringLiteral("SELECT ramCodigo, graCodigo, cmpID, vdrValor FROM ValoresMovRamos "
                                     "WHERE entCodigo = '01001' ORDER BY 1, 2, 3"));
    }
};

// Top-level texts of the outline, one per page of the window.
QStringList textos(QTreeWidget *t)
{
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        r << t->topLevelItem(i)->text(0);
    return r;
}

} // namespace

TEST(MapasLista, TheOutlineFollowsTheQuadrosInForceInTheirOrder)
{
    // Of the seven ids, 1 and 143 give no outline line; the rest keep their input order: 372, 17,
    // 18, 20, 321.
    const ListaQuadrosMapas l = MontaListaQuadros(
        {QStringLiteral("1"), QStringLiteral("372"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("143"),
         QStringLiteral("20"), QStringLiteral("321")});
    QStringList linhas;
    for (const QuadroMapa &q : l.quadros)
        linhas << q.linhaOutline;
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Quadro 4 - Ativos de Resseguro"), QStringLiteral("Quadro 3 - Provisões Técnicas"),
                                   QStringLiteral("Quadro 4 - Prêmios Não Ganhos"), QStringLiteral("Quadro 6 - Sinistros Ocorridos"),
                                   QStringLiteral("Quadro 100 - Movimentação de Resseguros - Aceites")}));
    // ids joins the kept quadros with commas; no input gives no ids.
    EXPECT_EQ(l.ids, QStringLiteral("372,17,18,20,321"));
    EXPECT_TRUE(MontaListaQuadros({}).ids.isEmpty());

    struct Caso { int quaID; QDate mes; bool disponivel; } casos[] = {
        {321, QDate(2024, 1, 1), false}, {321, QDate(2024, 3, 1), true}, {321, QDate(2024, 12, 1), true}, {16, QDate(2024, 1, 1), true},
    };
    // 321 is not offered in January but is in March and December; 16 is offered in January.
    for (const Caso &c : casos)
        EXPECT_EQ(QuadroMapaDisponivel(c.quaID, c.mes), c.disponivel) << c.quaID << " " << c.mes.month();
    // Quadros 2 to 7 number their rows from December 2013, the others never.
    EXPECT_FALSE(DescritorMapa(16).eraDoMes(QDate(2013, 11, 1)).numeraTitulos);
    EXPECT_TRUE(DescritorMapa(16).eraDoMes(QDate(2013, 12, 1)).numeraTitulos);
    EXPECT_FALSE(DescritorMapa(22).eraDoMes(QDate(2020, 1, 1)).numeraTitulos);
}

// CalculaTotaisMapas turns ids into column headers per field in force of each map quadro, one
// label per operated line, the values of each line and a totals row.
TEST_F(Mapas, TheTotalsShowEveryLineInForceByEveryFieldInForceWithATotalsRow)
{
    struct Caso {
        const char *nome;
        QString ids;
        QStringList cabecalhos;
    } casos[] = {
        {"both quadros", QStringLiteral("16,17,18"), {QStringLiteral("Quadro 2"), QStringLiteral("Quadro 2"), QStringLiteral("Quadro 3")}},
        {"a quadro not named as a map gets no block", QStringLiteral("16,18"), {QStringLiteral("Quadro 2"), QStringLiteral("Quadro 2")}},
        {"empty list", QString(), {}},
        {"list without ids", QStringLiteral(" ,x"), {}},
    };
    // Case one: 16 gives two columns (8001, 8002; 8003 ended in 2012) and 17 one; 18 is not among
    // the quadros kMapas renames, so it adds none.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Company 01001, January 2024 and mercado 2, so 11001's 99999 is left out.
        const TotaisMapas t = CalculaTotaisMapas(*base.con, QStringLiteral("01001"), QDate(2024, 1, 1), 2, c.ids);
        EXPECT_EQ(t.cabecalhos, c.cabecalhos);
        if (c.cabecalhos.isEmpty()) {
            EXPECT_TRUE(t.rotulos.isEmpty());
            continue;
        }
        EXPECT_EQ(t.titulos.mid(0, 2), (QStringList{QStringLiteral("Prêmios emitidos"), QStringLiteral("Prêmios cedidos")}));
        EXPECT_EQ(t.rotulos, (QStringList{QStringLiteral("01 - Compreensivo empresarial"), QStringLiteral("01 - Compreensivo residencial"),
                                          QStringLiteral("02 - Automóvel - casco")}));
        EXPECT_EQ(t.valores[0].mid(0, 2), (QStringList{QStringLiteral("200,00"), QStringLiteral("7,00")}));
        EXPECT_EQ(t.valores[1].mid(0, 2), (QStringList{QStringLiteral("1.000,50"), QStringLiteral("0,00")}));
        EXPECT_EQ(t.valores[2].mid(0, 2), (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00")}));
        // Per column: 200 + 1000,5 + 0 = 1.200,50 and 7 + 0 + 0 = 7,00.
        EXPECT_EQ(t.totais.mid(0, 2), (QStringList{QStringLiteral("1.200,50"), QStringLiteral("7,00")}));
    }
}

TEST_F(Mapas, TheWindowShowsTheLinesFieldsAndSavesBeforeLoadingAnotherPage)
{
    // Abre takes no arguments and works from the current selection.
    auto *f = TfrmMapas::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    // Of Base's quadros, 16 and 17 are the ones that make pages.
    EXPECT_EQ(textos(f->outPaginas), (QStringList{QStringLiteral("Quadro 2 - Prêmios Ganhos"), QStringLiteral("Quadro 3 - Provisões Técnicas")}));
    EXPECT_EQ(f->listaQuadros(), QStringLiteral("16,17"));
    // Automóvel (02) comes before Patrimonial (01); Rural has no operated line, and 31 is
    // Automóvel's one line.
    EXPECT_EQ(f->cmbGrupoRamo->currentText(), QStringLiteral("Automóvel"));
    EXPECT_EQ(f->cmbRamos->currentText(), QStringLiteral("Automóvel - casco"));
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 2 - Prêmios Ganhos"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    // 8001 and 8002; 8003 ended in 2012 and is not shown.
    ASSERT_EQ(p->linhas(), 2);
    // Numbered from December 2013.
    EXPECT_EQ(static_cast<TZORPADBCtrlGridQORTipo1 *>(p->grade())->titulo(0)->text(), QStringLiteral("01 Prêmios emitidos"));
    digita(p->edit(0), QStringLiteral("55,5"));
    // The typed value counts as a change not yet written.
    EXPECT_TRUE(f->btnDesfaz->isEnabled());

    // Another group: the automobile value is written first.
    f->cmbGrupoRamo->setCurrentIndex(1);
    // Switching group writes 55.5 for 31/02 before Patrimonial's first line, 14, is loaded with
    // its stored 1000.5.
    f->cmbGrupoRamoClick();
    EXPECT_EQ(f->cmbRamos->currentText(), QStringLiteral("Compreensivo residencial"));
    EXPECT_TRUE(valores().contains(QStringLiteral("31|02|8001|55.5")));
    p = f->painelAtual();
    EXPECT_EQ(p->edit(0)->text(), QStringLiteral("1.000,50"));

    // The field RamosCamposExcluidos marks for line 18 is read-only there only.
    EXPECT_FALSE(p->edit(1)->isReadOnly());
    f->cmbRamos->setCurrentIndex(1);
    f->cmbRamosClick();
    p = f->painelAtual();
    EXPECT_TRUE(p->edit(1)->isReadOnly());
    // The stored 7 is still shown although the field is read-only.
    EXPECT_EQ(p->edit(1)->text(), QStringLiteral("7,00"));

    // Apagar then another quadro deletes the cleared values of that line only.
    f->btnApagaClick();
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(1));
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 3 - Provisões Técnicas"));
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("14|01|8001|1000.5"), QStringLiteral("14|01|8101|3"),
                                      QStringLiteral("18|01|8002|7"), QStringLiteral("31|02|8001|55.5")}));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Mapas, TheTotalsWindowOpensWithTheGridOfTheListedQuadros)
{
    // The handler registered for TfrmTotaisMapas reads its grid while the window is up and returns
    // mrOk as its result.
    qortest::ModaisDeTeste modais;
    int linhasGrade = -1;
    QString total;
    modais.quando<TfrmTotaisMapas>([&](TfrmTotaisMapas *t) {
        linhasGrade = t->ZorpaStringGridEx1->rowCount();
        // Last row, column 1: the totals row of the first value column.
        total = t->ZorpaStringGridEx1->item(linhasGrade - 1, 1)->text();
        return int(mrOk);
    });
    auto *f = TfrmMapas::Abre();
    ASSERT_NE(f, nullptr);
    // 10 typed for 31/02's 8001, not yet saved when totals are asked for.
    digita(f->painelAtual()->edit(0), QStringLiteral("10"));
    f->btnTotaisClick();
    EXPECT_EQ(linhasGrade, 5); // titles, three lines, totals
    // 1.200,50 stored plus the 10 just typed: the totals include the pending value.
    EXPECT_EQ(total, QStringLiteral("1.210,50"));
}

TEST_F(Mapas, WithoutAnOperatedLineTheWindowDoesNotOpen)
{
    // No operated line: Abre shows one message and returns nullptr without leaving a form open.
    sql(QStringLiteral("DELETE FROM RamosOperacao;\n"));
    EXPECT_EQ(TfrmMapas::Abre(), nullptr);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.")});
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

namespace {

// Groups 01, 02 and 03, of which 03 and 01 are operated in January 2024; 8501 belongs to quadro
// 327 and 8502 to 331; group 03 has 42 stored for 8501.
const char *kGrupos =
    "INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Vida'), ('02', 'Danos'), ('03', 'Rural');\n"
    "INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('01001', '2024-01-01', '03'), ('01001', '2024-01-01', '01');\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
    "(8501, 'PremioGanhoR', 'Prêmios ganhos', 327, 'ValoresResMovGrupos', 0, 2), "
    "(8502, 'LimiteR', 'Limite de retenção', 331, 'ValoresResMovGrupos', 0, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(8501, '2000-01-01', '2999-12-01', 1), (8502, '2000-01-01', '2999-12-01', 1);\n"
    "INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
    "('01001', '2024-01-01', '03', 8501, 42);\n";

class MapasGrupos : public contabiltest::Base {
protected:
    void SetUp() override
    {
        // Base::SetUp runs first; seleciona then adds 326, 331, 332 and 327 to the quadros in
        // force.
        Base::SetUp();
        sql(QString::fromUtf8(kGrupos));
        seleciona(QStringLiteral("01001"), 2,
                  quadros + QStringList{QStringLiteral("326"), QStringLiteral("331"), QStringLiteral("332"), QStringLiteral("327")});
    }
};

// 'code name' for each item, so a whole list compares in one expectation.
QStringList nomes(const QList<Item> &l)
{
    QStringList r;
    for (const Item &i : l)
        r << i.codigo + QLatin1Char(' ') + i.nome;
    return r;
}

} // namespace

TEST_F(MapasGrupos, TheGroupsFollowTheMonthAndTheOpenerNeedsThemFrom2009)
{
    struct Caso {
        QDate mes;
        QStringList grupos;
        bool abre;
    } casos[] = {
        {QDate(2008, 12, 1), {QStringLiteral("02 Danos"), QStringLiteral("03 Rural"), QStringLiteral("01 Vida")}, true},
        {QDate(2024, 1, 1), {QStringLiteral("01 Vida"), QStringLiteral("03 Rural")}, true},
        {QDate(2009, 1, 1), {}, false},
    };
    // December 2008 lists all three groups by name with no GruposOperacao rows for that month and
    // may open; January 2024 lists the two operated groups, 01 before 03; January 2009 has none
    // and cannot open.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(nomes(GruposResseguro(*base.con, QStringLiteral("01001"), c.mes)), c.grupos);
        EXPECT_EQ(PodeAbrirMapasGrupos(*base.con, QStringLiteral("01001"), c.mes), c.abre);
    }
    // The outline follows the quadros in force; the movement quadros are listed too.
    const ListaQuadrosMapas l = MontaListaQuadros({QStringLiteral("331"), QStringLiteral("16"), QStringLiteral("327"),
                                                   QStringLiteral("332")},
                                                  QuadrosDosMapasGrupos());
    // 16 is not a group-map quadro and is dropped; the others keep their input order 331, 327,
    // 332.
    EXPECT_EQ(l.ids, QStringLiteral("331,327,332"));
    // 2R is numbered from December 2013, 52R never.
    EXPECT_TRUE(DescritorMapaGrupo(327).eraDoMes(QDate(2013, 12, 1)).numeraTitulos);
    EXPECT_FALSE(DescritorMapaGrupo(327).eraDoMes(QDate(2013, 11, 1)).numeraTitulos);
    EXPECT_FALSE(DescritorMapaGrupo(331).eraDoMes(QDate(2020, 1, 1)).numeraTitulos);
}

TEST_F(MapasGrupos, TheWindowStoresUnderTheGroupAndSavesBeforeAnotherGroup)
{
    auto *f = TfrmMapasGrupos::Abre();
    ASSERT_NE(f, nullptr);
    // The base quadro 326 is not itself a page of the outline.
    EXPECT_EQ(f->QuadroBase(), 326);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Mapas Demonstrativos por Grupos"));
    // The group maps hide the line combo and the totals button; isVisibleTo checks this without
    // showing the form.
    EXPECT_FALSE(f->cmbRamos->isVisibleTo(f));
    EXPECT_FALSE(f->btnTotais->isVisibleTo(f));
    // Pages follow the order of the quadros in force: 331, 332, 327.
    EXPECT_EQ(textos(f->outPaginas), (QStringList{QStringLiteral("Quadro 52R - Limites de Retenção"),
                                                  QStringLiteral("Quadro 51R - Movimentação de Resseguros - Repasse"),
                                                  QStringLiteral("Quadro 2R - Prêmios Ganhos")}));
    // Vida (01) is first, before Rural (03).
    EXPECT_EQ(f->cmbGrupoRamo->currentText(), QStringLiteral("Vida"));
    // Item 2 is 2R, quadro 327, whose field 8501 has nothing stored for Vida.
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(2));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 1);
    EXPECT_TRUE(p->edit(0)->text().isEmpty());
    digita(p->edit(0), QStringLiteral("12,5"));
    f->cmbGrupoRamo->setCurrentIndex(1);
    // Index 1 is Rural: Vida's 12,5 is written first, then Rural's 42 is read.
    f->cmbGrupoRamoClick();
    EXPECT_EQ(f->painelAtual()->edit(0)->text(), QStringLiteral("42,00"));
    ASSERT_TRUE(f->Close());
    // Vida's 12.5 and Rural's original 42, each under its own group code.
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, cmpID, vdrValor FROM ValoresResMovGrupos ORDER BY 1")),
              (QStringList{QStringLiteral("01|8501|12.5"), QStringLiteral("03|8501|42")}));
}

TEST_F(MapasGrupos, WithoutAGroupInTheMonthTheWindowDoesNotOpen)
{
    sql(QStringLiteral("DELETE FROM GruposOperacao;\n"));
    EXPECT_EQ(TfrmMapasGrupos::Abre(), nullptr);
    // kMsgSemGrupos is the single message and no form is returned.
    EXPECT_EQ(mensagens.texts(), QStringList{QString::fromUtf8(kMsgSemGrupos)});
}

// ---------------------------------------------------------------------------
// The reinsurance movements of the maps by line: per contract, reinsurer and
// modality, in March 2024 (quadro 100 is offered only at a quarter's end).

namespace {

const char *kContratos =
    "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) VALUES ('01001', '2024-03-01', 'Seguradora', 'C');\n"
    "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
    "('01001', '2024-03-01', '31', '02'), ('01001', '2024-03-01', '14', '01');\n"
    "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (1, 'R1', 'Zeta Re', 'L'), (2, 'R2', 'Alfa Re', 'A');\n"
    "INSERT INTO OPERACAORESSEGURADORAS (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES "
    "('01001', '2024-03-01', 11, 1), ('01001', '2024-03-01', 12, 2);\n"
    // C-001: cession of line 31/02 with both reinsurers; C-002: cession of line
    // 31 under group 01 only; A-001: acceptance of 31/02; C-003: no modality.
    "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite, crsRamosCobertura) VALUES "
    "('01001', '2024-03-01', 1, 'C-001', 0, 'P'), ('01001', '2024-03-01', 2, 'C-002', 0, 'P'), "
    "('01001', '2024-03-01', 3, 'A-001', 1, 'P'), ('01001', '2024-03-01', 4, 'C-003', 0, 'T');\n"
    "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES "
    "('01001', '2024-03-01', 1, '31', '02'), ('01001', '2024-03-01', 2, '31', '01'), ('01001', '2024-03-01', 3, '31', '02'), "
    "('01001', '2024-03-01', 4, '14', '01');\n"
    "INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES "
    "('01001', '2024-03-01', 1, 11), ('01001', '2024-03-01', 1, 12), ('01001', '2024-03-01', 2, 11), "
    "('01001', '2024-03-01', 3, 12), ('01001', '2024-03-01', 4, 11);\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
    "(9701, 'ModQuota', 'Quota-parte', 134, 'ValoresTiposContrRsg', 0, 2), "
    "(9702, 'ModExcedente', 'Excedente de responsabilidade', 134, 'ValoresTiposContrRsg', 0, 2);\n"
    "INSERT INTO ValoresTiposContrRsg (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES "
    "('01001', '2024-03-01', 1, 9701, 1), ('01001', '2024-03-01', 1, 9702, 1), ('01001', '2024-03-01', 2, 9701, 1), "
    "('01001', '2024-03-01', 3, 9702, 1);\n";

// Builds on Mapas, so kMapas is loaded too, then kContratos, and selects March 2024 with quadros
// 133, 318 and 321 added.
class MapasContratos : public Mapas {
protected:
    void SetUp() override
    {
        Mapas::SetUp();
        sql(QString::fromUtf8(kContratos));
        seleciona(QStringLiteral("01001"), 2,
                  quadros + QStringList{QStringLiteral("133"), QStringLiteral("318"), QStringLiteral("321")}, kMarco);
    }
    // Key of the line maps: company, March, true, line and group; the group-map test builds one
    // with false and no line.
    ChaveMovimento chave(const QString &ramo = QStringLiteral("31"), const QString &grupo = QStringLiteral("02")) const
    {
        return ChaveMovimento{QStringLiteral("01001"), kMarco, true, ramo, grupo};
    }
    // Every Cessoes row, ordered by contract, reinsurer and field.
    QStringList cessoes()
    {
        return linhas(QStringLiteral("SELECT ramCodigo, graCodigo, crsID, rsgID, CmpId, cesCessoes, cesOutros FROM Cessoes "
                                     "ORDER BY 3, 4, 5"));
    }
    // Opens the window on line 31 and the outline line of the quadro.
    TfrmMapas *abreNa(const QString &linha)
    {
        // The form is returned even when no outline text matches.
        auto *f = TfrmMapas::Abre();
        if (!f)
            return nullptr;
        for (int i = 0; i < f->outPaginas->topLevelItemCount(); ++i)
            if (f->outPaginas->topLevelItem(i)->text(0) == linha)
                f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(i));
        return f;
    }
    static void escolhe(QComboBox *c, const QString &texto)
    {
        // findText gives -1 for a missing text, which clears the choice.
        c->setCurrentIndex(c->findText(texto));
    }
    // A contract, then one of its reinsurers, as the user picks them.
    static void escolheContrato(PainelContratos *p, const QString &contrato, const QString &resseguradora)
    {
        escolhe(p->cmbContratos, contrato);
        // contratoEscolhido runs before the reinsurer is picked; the cession test shows the
        // reinsurers' list filled after it.
        p->contratoEscolhido();
        escolhe(p->cmbResseguradoras, resseguradora);
        p->resseguradoraEscolhida();
    }
    // Types into a cell through the grid's own editor and hands it back as
    // leaving the cell does.
    static void digitaCelula(PainelContratos *p, int linha, const QString &campo, const QString &texto)
    {
        // idx indexes the dataset model the delegate writes into; the grid's current index is set
        // through the grid's own model.
        db::DatasetModel *m = p->grade->datasetModel();
        const int coluna = p->valores()->fieldIndex(campo);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_GE(coluna, 0) << campo.toStdString();
        const QModelIndex idx = m->index(linha, coluna);
        // The cell typed into is the grid's current one.
        p->grade->setCurrentIndex(p->grade->model()->index(linha, coluna));
        QAbstractItemDelegate *d = p->grade->itemDelegate();
        // The editor is owned here and deleted on return without being shown; the delegate loads
        // and writes the value.
        std::unique_ptr<QWidget> ed(d->createEditor(p->grade->viewport(), QStyleOptionViewItem(), idx));
        auto *le = qobject_cast<QLineEdit *>(ed.get());
        ASSERT_NE(le, nullptr);
        // Loads the cell's current text, which selectAll and insert then replace.
        d->setEditorData(le, idx);
        le->selectAll();
        le->insert(texto); // as typed: the edit knows it was changed
        // Writes through the delegate, which converts the text and can refuse it with a message,
        // as the cesLucro case shows.
        d->setModelData(le, m, idx);
    }
    const QDate kMarco{2024, 3, 1};
};

} // namespace

TEST_F(MapasContratos, TheContractsOfAPageFollowTheLineTheKindAndTheirCompleteness)
{
    db::Connection &c = *base.con;
    // With kContratos as loaded, the line-map contracts of March are complete.
    EXPECT_TRUE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, true));
    // The existence test takes line and group; the list only the line.
    struct Caso {
        const char *nome;
        ChaveMovimento k;
        TipoMovResseguro tipo;
        bool existem;
        QStringList lista;
    } casos[] = {
        {"cessions of 31/02", chave(), TipoMovResseguro::Cessao, true, {QStringLiteral("C-001"), QStringLiteral("C-002")}},
        {"cessions of 31/01", chave(QStringLiteral("31"), QStringLiteral("01")), TipoMovResseguro::Cessao, true,
         {QStringLiteral("C-001"), QStringLiteral("C-002")}},
        {"acceptances of 31/02", chave(), TipoMovResseguro::Aceite, true, {QStringLiteral("A-001")}},
        {"acceptances of 14/01", chave(QStringLiteral("14"), QStringLiteral("01")), TipoMovResseguro::Aceite, false, {}},
    };
    // For 31/01, C-002 makes ExistemContratos true while the list, matching the line alone, still
    // shows C-001 too; A-001 is the one acceptance contract and it covers 31/02, so 14/01 has
    // none.
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.nome);
        EXPECT_EQ(ExistemContratos(c, x.k, x.tipo), x.existem);
        QStringList numeros;
        for (const Item &i : ContratosDaPagina(c, x.k, x.tipo))
            numeros << i.nome;
        EXPECT_EQ(numeros, x.lista);
    }
    QStringList nomes;
    // Contract 1's reinsurers as 'rsgID name', by name: Alfa Re (12) before Zeta Re (11).
    for (const Item &i : ResseguradorasDoContrato(c, chave(), 1))
        nomes << i.codigo + QLatin1Char(' ') + i.nome;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("12 Alfa Re"), QStringLiteral("11 Zeta Re")}));

    // Incomplete: a contract without reinsurer, or of partial cover without line.
    struct Incompleto {
        const char *nome;
        const char *sql;
        const char *desfaz;
    } incompletos[] = {
        {"an acceptance contract without reinsurer", "DELETE FROM ContratosResseguroResseguradoras WHERE crsID = 3;\n",
         "INSERT INTO ContratosResseguroResseguradoras VALUES ('01001', '2024-03-01', 3, 12);\n"},
        {"a partial cover without line", "DELETE FROM ContratosResseguroRamosSeguros WHERE crsID = 2;\n",
         "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) "
         "VALUES ('01001', '2024-03-01', 2, '31', '01');\n"},
    };
    // Each case breaks one contract, checks the month is incomplete, then restores the row and
    // checks completeness returns.
    for (const Incompleto &x : incompletos) {
        SCOPED_TRACE(x.nome);
        sql(QString::fromUtf8(x.sql));
        EXPECT_FALSE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, true));
        sql(QString::fromUtf8(x.desfaz));
        EXPECT_TRUE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, true));
    }
}

TEST_F(MapasContratos, ChoosingAReinsurerCreatesOneRowPerModalityOnce)
{
    db::Connection &c = *base.con;
    // The second call still succeeds but adds nothing: one row per modality of contract 1, amounts
    // null.
    EXPECT_TRUE(CriaLinhasMovimento(c, chave(), TipoMovResseguro::Cessao, 1, 11));
    EXPECT_TRUE(CriaLinhasMovimento(c, chave(), TipoMovResseguro::Cessao, 1, 11));
    EXPECT_EQ(cessoes(), (QStringList{QStringLiteral("31|02|1|11|9701|<null>|<null>"), QStringLiteral("31|02|1|11|9702|<null>|<null>")}));
    // The acceptance rows of quadros 51A and 100 live in Aceites.
    EXPECT_TRUE(CriaLinhasMovimento(c, chave(), TipoMovResseguro::Aceite, 3, 12));
    EXPECT_EQ(linhas(QStringLiteral("SELECT RamCodigo, GraCodigo, CrsId, RsgId, CmpId FROM Aceites")),
              QStringList{QStringLiteral("31|02|3|12|9702")});
    // A contract without modality creates nothing.
    EXPECT_FALSE(CriaLinhasMovimento(c, chave(QStringLiteral("14"), QStringLiteral("01")), TipoMovResseguro::Cessao, 4, 11));
    EXPECT_EQ(cessoes().size(), 2);
    // A month not open for the company: its message, nothing written.
    sql(QStringLiteral("DELETE FROM Entidades WHERE mrfMesAno = '2024-03-01';\n"));
    // With the month's Entidades row gone the call throws; ADD_FAILURE does not end the test, so
    // the count below is still checked.
    try {
        CriaLinhasMovimento(c, chave(), TipoMovResseguro::Cessao, 1, 12);
        ADD_FAILURE() << "a closed month took rows";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), MensagemMesFechado(QStringLiteral("01001"), kMarco));
    }
    EXPECT_EQ(cessoes().size(), 2);
    // The total of quadro 100 adds the six amounts, an empty one as zero.
    EXPECT_DOUBLE_EQ(TotalAceite({1.5, QVariant(), 2, 3, 4, 0.25}), 10.75);
}

TEST_F(MapasContratos, TheCessionPageWritesEachAmountAndSumsTheColumns)
{
    auto *f = abreNa(QStringLiteral("Quadro 51 - Movimentação de Resseguros - Repasse"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbRamos->currentText(), QStringLiteral("Automóvel - casco"));
    PainelContratos *p = f->contratosAtual();
    ASSERT_NE(p, nullptr);
    // The contract pages hide Apagar and Desfaz.
    EXPECT_FALSE(f->btnApaga->isVisibleTo(f));
    EXPECT_FALSE(f->btnDesfaz->isVisibleTo(f));
    EXPECT_EQ(p->cmbContratos->count(), 2);
    // No contract is chosen until one is picked.
    EXPECT_EQ(p->cmbContratos->currentIndex(), -1);
    escolhe(p->cmbContratos, QStringLiteral("C-001"));
    p->contratoEscolhido();
    ASSERT_EQ(p->cmbResseguradoras->count(), 2);
    escolhe(p->cmbResseguradoras, QStringLiteral("Zeta Re"));
    p->resseguradoraEscolhida();
    // One row per modality of contract 1.
    ASSERT_EQ(p->valores()->recordCount(), 2);
    // By title: "Excedente ..." before "Quota-parte".
    EXPECT_EQ(p->valores()->value(0, p->valores()->fieldIndex(QStringLiteral("cmpTitulo"))).toString(),
              QStringLiteral("Excedente de responsabilidade"));
    // Row 0 is 9702 and row 1 is 9701, from the title order.
    digitaCelula(p, 0, QStringLiteral("cesCessoes"), QStringLiteral("1.234,5"));
    digitaCelula(p, 1, QStringLiteral("cesCessoes"), QStringLiteral("10"));
    digitaCelula(p, 1, QStringLiteral("cesOutros"), QStringLiteral("-2,25"));
    // Each delegate write reaches the table at once: 9701 gets 10 and -2.25, 9702 gets 1234.5, and
    // untouched amounts stay null.
    EXPECT_EQ(cessoes(), (QStringList{QStringLiteral("31|02|1|11|9701|10|-2.25"), QStringLiteral("31|02|1|11|9702|1234.5|<null>")}));
    // Six sums, one per amount column: 1234.5 + 10 = 1.244,50 in the first, -2,25 in the last.
    EXPECT_EQ(p->somas(), (QStringList{QStringLiteral("1.244,50"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                       QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("-2,25")}));
    // Letters are refused with the column's title; nothing is written.
    digitaCelula(p, 0, QStringLiteral("cesLucro"), QStringLiteral("12a"));
    ASSERT_FALSE(mensagens.texts().isEmpty());
    EXPECT_TRUE(mensagens.texts().last().contains(QStringLiteral("Lucro"))) << mensagens.texts().last().toStdString();
    EXPECT_EQ(cessoes().size(), 2);
    EXPECT_TRUE(cessoes().contains(QStringLiteral("31|02|1|11|9702|1234.5|<null>")));

    // The same contract and reinsurer again: no new rows, the amounts stay.
    p->contratoEscolhido();
    escolhe(p->cmbResseguradoras, QStringLiteral("Zeta Re"));
    p->resseguradoraEscolhida();
    EXPECT_EQ(p->valores()->recordCount(), 2);
    EXPECT_EQ(p->somas().first(), QStringLiteral("1.244,50"));
    // Another line closes the page's lists.
    f->cmbRamos->setCurrentIndex(-1);
    f->FechaContratos();
    EXPECT_FALSE(p->valores()->isActive());
    EXPECT_EQ(p->cmbContratos->count(), 0);
}

TEST_F(MapasContratos, AcceptancesTypedOnQuadro51AShowOnQuadro100WithTheirTotal)
{
    auto *f = abreNa(QStringLiteral("Quadro 51A - Movimentação de Resseguros - Aceites"));
    ASSERT_NE(f, nullptr);
    PainelContratos *p = f->contratosAtual();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->grade->objectName(), QStringLiteral("dbGrdAceites"));
    // A-001 with Alfa Re has one modality, 9702, so one row.
    escolhe(p->cmbContratos, QStringLiteral("A-001"));
    p->contratoEscolhido();
    escolhe(p->cmbResseguradoras, QStringLiteral("Alfa Re"));
    p->resseguradoraEscolhida();
    ASSERT_EQ(p->valores()->recordCount(), 1);
    digitaCelula(p, 0, QStringLiteral("ActAceites"), QStringLiteral("100"));
    digitaCelula(p, 0, QStringLiteral("ActBroker"), QStringLiteral("5"));

    // Outline items carry the quadro id under Qt::UserRole; 321 is Quadro 100.
    for (int i = 0; i < f->outPaginas->topLevelItemCount(); ++i)
        if (f->outPaginas->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 321)
            f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(i));
    PainelContratos *p100 = f->contratosAtual();
    ASSERT_NE(p100, nullptr);
    // Quadro 100 has its own panel and grid, reading what 51A wrote.
    ASSERT_NE(p100, p);
    EXPECT_EQ(p100->grade->objectName(), QStringLiteral("dbGrdAceites100"));
    escolhe(p100->cmbContratos, QStringLiteral("A-001"));
    p100->contratoEscolhido();
    escolhe(p100->cmbResseguradoras, QStringLiteral("Alfa Re"));
    p100->resseguradoraEscolhida();
    // Aceites, Indenização, Comissão and the Total of all six amounts.
    EXPECT_EQ(p100->somas(), (QStringList{QStringLiteral("100,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                          QStringLiteral("105,00")}));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapasContratos, IncompleteOrMissingContractsShowTheirNotice)
{
    struct Caso {
        const char *nome;
        const char *sql;
        const char *desfaz;
        const char *aviso;
    } casos[] = {
        {"a cession contract without reinsurer blocks every contract page",
         "DELETE FROM ContratosResseguroResseguradoras WHERE crsID = 4;\n",
         "INSERT INTO ContratosResseguroResseguradoras VALUES ('01001', '2024-03-01', 4, 11);\n", kMsgContratosIncompletosRamo},
        // C-002 covers line 31 under another group only.
        {"no contract of the line and group", "DELETE FROM ContratosResseguroRamosSeguros WHERE crsID = 1;\n"
                                              "UPDATE ContratosResseguro SET crsRamosCobertura = 'T' WHERE crsID = 1;\n",
         "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) "
         "VALUES ('01001', '2024-03-01', 1, '31', '02');\n", kMsgSemContratosRamo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QString::fromUtf8(c.sql));
        auto *f = abreNa(QStringLiteral("Quadro 51 - Movimentação de Resseguros - Repasse"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->contratosAtual(), nullptr);
        EXPECT_EQ(f->lblMensagem->text(), QString::fromUtf8(c.aviso));
        EXPECT_FALSE(f->btnApaga->isEnabled());
        // Close and the deferred deletion remove the form before the next case opens the window
        // again.
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sql(QString::fromUtf8(c.desfaz));
    }
    // A contract without modality: its notice once the reinsurer is chosen.
    sql(QStringLiteral("DELETE FROM ValoresTiposContrRsg WHERE crsID = 1;\n"));
    auto *f = abreNa(QStringLiteral("Quadro 51 - Movimentação de Resseguros - Repasse"));
    ASSERT_NE(f, nullptr);
    PainelContratos *p = f->contratosAtual();
    ASSERT_NE(p, nullptr);
    // Choosing C-001 and Zeta Re makes the page drop its contract panel for the incompleteness
    // notice.
    escolheContrato(p, QStringLiteral("C-001"), QStringLiteral("Zeta Re"));
    EXPECT_EQ(f->contratosAtual(), nullptr);
    EXPECT_EQ(f->lblMensagem->text(), QString::fromUtf8(kMsgContratosIncompletosRamo));
}

TEST_F(MapasGrupos, BroughtToTheFrontTheWindowSavesAndShowsTheSelectionOfNow)
{
    auto *f = TfrmMapasGrupos::Abre();
    ASSERT_NE(f, nullptr);
    // Page 2R with Vida, nothing stored.
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(2));
    digita(f->painelAtual()->edit(0), QStringLiteral("12,5"));
    // Same selection: what was typed is written and the page read again.
    f->FormQORMDIActivate();
    EXPECT_EQ(f->painelAtual()->edit(0)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, cmpID, vdrValor FROM ValoresResMovGrupos WHERE grrCodigo = '01'")),
              QStringList{QStringLiteral("01|8501|12.5")});
    // December 2008 lists every group, by name, and shows the first.
    seleciona(QStringLiteral("01001"), 2,
              quadros + QStringList{QStringLiteral("326"), QStringLiteral("331"), QStringLiteral("332"), QStringLiteral("327")},
              QDate(2008, 12, 1));
    // December 2008 has no GruposOperacao rows: the reactivated window lists all three groups by
    // name, Danos first.
    f->FormQORMDIActivate();
    EXPECT_EQ(f->cmbGrupoRamo->count(), 3);
    EXPECT_EQ(f->cmbGrupoRamo->currentText(), QStringLiteral("Danos"));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(MapasContratos, TheGroupMapsTakeTheContractsOfTheGroupAndWriteByGroup)
{
    // Group-map contracts in the R tables: 5 for group 03 with rsgID 11 and modality 9701, 6 for
    // group 01 with rsgID 12 and no modality.
    sql(QStringLiteral(
        "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite, crsRamosCobertura) VALUES "
        "('01001', '2024-03-01', 5, 'R-005', 0, 'P'), ('01001', '2024-03-01', 6, 'R-006', 0, 'P');\n"
        "INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES "
        "('01001', '2024-03-01', 5, '03'), ('01001', '2024-03-01', 6, '01');\n"
        "INSERT INTO ContratosResseguroResseguradorasR (entCodigo, mrfMesAno, crsID, rsgID) VALUES "
        "('01001', '2024-03-01', 5, 11), ('01001', '2024-03-01', 6, 12);\n"
        "INSERT INTO ValoresTiposContrRsgR (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES ('01001', '2024-03-01', 5, 9701, 1);\n"));
    db::Connection &c = *base.con;
    // Group key: false, no line, group 03.
    const ChaveMovimento k{QStringLiteral("01001"), kMarco, false, QString(), QStringLiteral("03")};
    EXPECT_TRUE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, false));
    EXPECT_TRUE(ExistemContratos(c, k, TipoMovResseguro::Cessao));
    EXPECT_FALSE(ExistemContratos(c, k, TipoMovResseguro::Aceite));
    // R-006 belongs to group 01 and is left out.
    const QList<Item> contratos = ContratosDaPagina(c, k, TipoMovResseguro::Cessao);
    ASSERT_EQ(contratos.size(), 1);
    EXPECT_EQ(contratos[0].nome, QStringLiteral("R-005"));
    EXPECT_TRUE(CriaLinhasMovimento(c, k, TipoMovResseguro::Cessao, 5, 11));
    // Rows go to CessoesR under the group; Cessoes stays empty.
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, crsID, rsgID, CmpId FROM CessoesR")), QStringList{QStringLiteral("03|5|11|9701")});
    EXPECT_TRUE(cessoes().isEmpty());
    // A group contract without reinsurer makes the group pages incomplete.
    sql(QStringLiteral("DELETE FROM ContratosResseguroResseguradorasR WHERE crsID = 6;\n"));
    // The false flag checks the group contracts; the line maps stay complete.
    EXPECT_FALSE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, false));
    EXPECT_TRUE(ContratosCompletos(c, QStringLiteral("01001"), kMarco, true));
}

TEST_F(MapasContratos, EnterInTheCessionGridWritesTheAmountAndMovesAsTab)
{
    auto *f = abreNa(QStringLiteral("Quadro 51 - Movimentação de Resseguros - Repasse"));
    ASSERT_NE(f, nullptr);
    PainelContratos *p = f->contratosAtual();
    ASSERT_NE(p, nullptr);
    escolheContrato(p, QStringLiteral("C-001"), QStringLiteral("Zeta Re"));
    ASSERT_EQ(p->valores()->recordCount(), 2);
    // The form must be shown and active for the key clicks below to reach the grid and move the
    // focus.
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    TZORPADBGrid *g = p->grade;
    // Name of the dataset field under the grid's current column.
    auto campoAtual = [&] { return p->valores()->field(g->currentIndex().column()).name(); };
    // A cell's editor has the focus.
    auto editando = [&] {
        QWidget *w = QApplication::focusWidget();
        return w && g->viewport()->isAncestorOf(w);
    };
    g->setFocus();
    // Starts on row 0's cesCessoes, row 0 being 9702 (Excedente), with no editor open.
    g->setCurrentIndex(g->model()->index(0, p->valores()->fieldIndex(QStringLiteral("cesCessoes"))));

    // Typed into a cell: Enter writes it and opens the next cell.
    QTest::keyClick(g, Qt::Key_7);
    ASSERT_TRUE(editando());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",5"));
    // Return writes 7,5 and moves to cesRecuperacoes on the same row with a new editor open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(campoAtual(), QStringLiteral("cesRecuperacoes"));
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_TRUE(editando());
    // 7.5 lands on 9702; 9701 stays null.
    EXPECT_EQ(cessoes(), (QStringList{QStringLiteral("31|02|1|11|9701|<null>|<null>"), QStringLiteral("31|02|1|11|9702|7.5|<null>")}));
    EXPECT_EQ(p->somas().first(), QStringLiteral("7,50"));

    // Without an editor Enter moves on too; from the last column to the next row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(editando());
    // Return on the grid alone moves from cesRecuperacoes to cesComissaoResseg.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(campoAtual(), QStringLiteral("cesComissaoResseg"));
    g->setCurrentIndex(g->model()->index(0, p->valores()->fieldIndex(QStringLiteral("cesOutros"))));
    // Key_Enter with KeypadModifier is the keypad key, distinct from Return, and is handled the
    // same way.
    QTest::keyClick(g, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(g->currentIndex().row(), 1);
}
