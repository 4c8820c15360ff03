// The maps by line of business: the outline, the totals grid, and the window
// on a small catalogue of two map quadros for two lines of the insurer.

#include "ContabilFixture.h"

#include "common/Janelas.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/Mapas.h"
#include "quadros/accounting/ui/Mapas.h"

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

class Mapas : public contabiltest::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QString::fromUtf8(kMapas));
    }
    QStringList valores()
    {
        return linhas(QStringLiteral("SELECT ramCodigo, graCodigo, cmpID, vdrValor FROM ValoresMovRamos "
                                     "WHERE entCodigo = '01001' ORDER BY 1, 2, 3"));
    }
};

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
    const ListaQuadrosMapas l = MontaListaQuadros(
        {QStringLiteral("1"), QStringLiteral("372"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("143"),
         QStringLiteral("20"), QStringLiteral("321")});
    QStringList linhas;
    for (const QuadroMapa &q : l.quadros)
        linhas << q.linhaOutline;
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Quadro 4 - Ativos de Resseguro"), QStringLiteral("Quadro 3 - Provisões Técnicas"),
                                   QStringLiteral("Quadro 4 - Prêmios Não Ganhos"), QStringLiteral("Quadro 6 - Sinistros Ocorridos"),
                                   QStringLiteral("Quadro 100 - Movimentação de Resseguros - Aceites")}));
    EXPECT_EQ(l.ids, QStringLiteral("372,17,18,20,321"));
    EXPECT_TRUE(MontaListaQuadros({}).ids.isEmpty());

    struct Caso { int quaID; QDate mes; bool disponivel; } casos[] = {
        {321, QDate(2024, 1, 1), false}, {321, QDate(2024, 3, 1), true}, {321, QDate(2024, 12, 1), true}, {16, QDate(2024, 1, 1), true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuadroMapaDisponivel(c.quaID, c.mes), c.disponivel) << c.quaID << " " << c.mes.month();
    // Quadros 2 to 7 number their rows from December 2013, the others never.
    EXPECT_FALSE(DescritorMapa(16).eraDoMes(QDate(2013, 11, 1)).numeraTitulos);
    EXPECT_TRUE(DescritorMapa(16).eraDoMes(QDate(2013, 12, 1)).numeraTitulos);
    EXPECT_FALSE(DescritorMapa(22).eraDoMes(QDate(2020, 1, 1)).numeraTitulos);
}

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
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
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
        EXPECT_EQ(t.totais.mid(0, 2), (QStringList{QStringLiteral("1.200,50"), QStringLiteral("7,00")}));
    }
}

TEST_F(Mapas, TheWindowShowsTheLinesFieldsAndSavesBeforeLoadingAnotherPage)
{
    auto *f = TfrmMapas::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textos(f->outPaginas), (QStringList{QStringLiteral("Quadro 2 - Prêmios Ganhos"), QStringLiteral("Quadro 3 - Provisões Técnicas")}));
    EXPECT_EQ(f->listaQuadros(), QStringLiteral("16,17"));
    EXPECT_EQ(f->cmbGrupoRamo->currentText(), QStringLiteral("Automóvel"));
    EXPECT_EQ(f->cmbRamos->currentText(), QStringLiteral("Automóvel - casco"));
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 2 - Prêmios Ganhos"));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 2);
    // Numbered from December 2013.
    EXPECT_EQ(static_cast<TZORPADBCtrlGridQORTipo1 *>(p->grade())->titulo(0)->text(), QStringLiteral("01 Prêmios emitidos"));
    digita(p->edit(0), QStringLiteral("55,5"));
    EXPECT_TRUE(f->btnDesfaz->isEnabled());

    // Another group: the automobile value is written first.
    f->cmbGrupoRamo->setCurrentIndex(1);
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
    qortest::ModaisDeTeste modais;
    int linhasGrade = -1;
    QString total;
    modais.quando<TfrmTotaisMapas>([&](TfrmTotaisMapas *t) {
        linhasGrade = t->ZorpaStringGridEx1->rowCount();
        total = t->ZorpaStringGridEx1->item(linhasGrade - 1, 1)->text();
        return int(mrOk);
    });
    auto *f = TfrmMapas::Abre();
    ASSERT_NE(f, nullptr);
    digita(f->painelAtual()->edit(0), QStringLiteral("10"));
    f->btnTotaisClick();
    EXPECT_EQ(linhasGrade, 5); // titles, three lines, totals
    EXPECT_EQ(total, QStringLiteral("1.210,50"));
}

TEST_F(Mapas, WithoutAnOperatedLineTheWindowDoesNotOpen)
{
    sql(QStringLiteral("DELETE FROM RamosOperacao;\n"));
    EXPECT_EQ(TfrmMapas::Abre(), nullptr);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.")});
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

namespace {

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
        Base::SetUp();
        sql(QString::fromUtf8(kGrupos));
        seleciona(QStringLiteral("01001"), 2,
                  quadros + QStringList{QStringLiteral("326"), QStringLiteral("331"), QStringLiteral("332"), QStringLiteral("327")});
    }
};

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
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(nomes(GruposResseguro(*base.con, QStringLiteral("01001"), c.mes)), c.grupos);
        EXPECT_EQ(PodeAbrirMapasGrupos(*base.con, QStringLiteral("01001"), c.mes), c.abre);
    }
    // The outline follows the quadros in force; the movement quadros are listed too.
    const ListaQuadrosMapas l = MontaListaQuadros({QStringLiteral("331"), QStringLiteral("16"), QStringLiteral("327"),
                                                   QStringLiteral("332")},
                                                  QuadrosDosMapasGrupos());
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
    EXPECT_EQ(f->QuadroBase(), 326);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Mapas Demonstrativos por Grupos"));
    EXPECT_FALSE(f->cmbRamos->isVisibleTo(f));
    EXPECT_FALSE(f->btnTotais->isVisibleTo(f));
    // The contract quadro is edited per contract, not in the outline.
    EXPECT_EQ(textos(f->outPaginas), (QStringList{QStringLiteral("Quadro 52R - Limites de Retenção"),
                                                  QStringLiteral("Quadro 2R - Prêmios Ganhos")}));
    EXPECT_EQ(f->cmbGrupoRamo->currentText(), QStringLiteral("Vida"));
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(1));
    PainelQuadroCampos *p = f->painelAtual();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->linhas(), 1);
    EXPECT_TRUE(p->edit(0)->text().isEmpty());
    digita(p->edit(0), QStringLiteral("12,5"));
    f->cmbGrupoRamo->setCurrentIndex(1);
    f->cmbGrupoRamoClick();
    EXPECT_EQ(f->painelAtual()->edit(0)->text(), QStringLiteral("42,00"));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, cmpID, vdrValor FROM ValoresResMovGrupos ORDER BY 1")),
              (QStringList{QStringLiteral("01|8501|12.5"), QStringLiteral("03|8501|42")}));
}

TEST_F(MapasGrupos, WithoutAGroupInTheMonthTheWindowDoesNotOpen)
{
    sql(QStringLiteral("DELETE FROM GruposOperacao;\n"));
    EXPECT_EQ(TfrmMapasGrupos::Abre(), nullptr);
    EXPECT_EQ(mensagens.texts(), QStringList{QString::fromUtf8(kMsgSemGrupos)});
}
