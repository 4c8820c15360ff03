// The maps by policy term (quadro 68): the row of a line, group and map
// field in each of the two layouts, its totals, and the windows.

#include "ContabilFixture.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/accounting/MapasVigencia.h"
#include "quadros/accounting/ui/MapasVigencia.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace qor;
using contabiltest::digita;
using namespace qor::contabil;

namespace {

// Entity 01001 operates ramos 14 and 18 of group 01 and ramo 31 of group 02 in January 2024, so
// every key the tests build uses that entity and month.
const char *kRamos =
    "INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('01', 'Patrimonial'), ('02', 'Automóvel');\n"
    "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
    "('14', '01', 'Compreensivo residencial', '2000-01-01', '2999-12-01'), "
    "('18', '01', 'Compreensivo empresarial', '2000-01-01', '2999-12-01'), "
    "('31', '02', 'Automóvel - casco', '2000-01-01', '2999-12-01');\n"
    "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
    "('01001', '2024-01-01', '14', '01'), ('01001', '2024-01-01', '18', '01'), ('01001', '2024-01-01', '31', '02');\n"
    // Field 1001 keeps its catalogue title, 1002 has the map's own, 1003 is out of force.
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
    "(1001, 'PPNG', 'Provisão de prêmios não ganhos', 16, 'ValoresMovRamos', 0, 2), "
    "(1002, 'PremioEmitido', 'Prêmio emitido', 16, 'ValoresMovRamos', 0, 2), "
    "(1003, 'PremioAntigo', 'Prêmio antigo', 16, 'ValoresMovRamos', 0, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(1001, '2000-01-01', '2999-12-01', 1), (1002, '2000-01-01', '2999-12-01', 2), (1003, '2000-01-01', '2010-12-01', 3);\n"
    "INSERT INTO camposMapasVigencia (cmpID, cmvTitulo) VALUES (1001, NULL), (1002, 'Emissão'), (1003, 'Antigo');\n";

// The fixture loads the ramos and fields above, then selects entity 01001 together with the base
// quadros plus 211 and 241, the quadros of the two layouts.
class MapasVigencia : public contabiltest::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QString::fromUtf8(kRamos));
        seleciona(QStringLiteral("01001"), 2, quadros + QStringList{QStringLiteral("211"), QStringLiteral("241")});
    }
    // Reads the table back as one string per row with "|" between columns and "<null>" for an
    // empty column. Ordering by the whole key keeps the comparisons stable. Mes1, Anterior1 and
    // MesMaior12 belong to the four-band layout, and Mes1Risco and Mes1203 to the eight-band one.
    QStringList linhasTabela()
    {
        return linhas(QStringLiteral("SELECT entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1, Anterior1, MesMaior12, "
                                     "Mes1Risco, Mes1203 FROM MapasVigencia ORDER BY 1, 2, 3, 4, 5"));
    }
    // Builds the key of ramo 14, field 1001 by default. The group stays 01 whatever ramo is
    // passed.
    static ChaveMapaVigencia chave(const QString &ramo = QStringLiteral("14"), int campo = 1001)
    {
        return ChaveMapaVigencia{QStringLiteral("01001"), QDate(2024, 1, 1), ramo, QStringLiteral("01"), campo};
    }
};

// Pads both lists with null values up to the layout's band count, so a test can give only the
// leading bands. For example, {100} on the four-band layout becomes {100, null, null, null}.
// Longer lists are left as they are.
ValoresMapaVigencia valores(const LayoutMapasVigencia &l, QList<QVariant> mes, QList<QVariant> anterior)
{
    ValoresMapaVigencia v;
    while (mes.size() < l.faixas.size())
        mes << QVariant();
    while (anterior.size() < l.faixas.size())
        anterior << QVariant();
    v.mes = mes;
    v.anterior = anterior;
    return v;
}

} // namespace

TEST_F(MapasVigencia, TheLayoutsNameTheirColumnsAndEdits)
{
    const LayoutMapasVigencia &q = LayoutQuatroFaixas();
    const LayoutMapasVigencia &o = LayoutOitoFaixas();
    EXPECT_EQ(q.quaID, 211);
    EXPECT_EQ(o.quaID, 241);
    ASSERT_EQ(q.faixas.size(), 4);
    ASSERT_EQ(o.faixas.size(), 8);
    EXPECT_EQ(q.faixas[1].colunaMes, QStringLiteral("Mes1a12"));
    EXPECT_EQ(q.faixas[3].editTotal, QStringLiteral("txtTotalMaior12"));
    // The eight-band twelve-month band: columns of the layout's year, edits without it.
    EXPECT_EQ(o.faixas[4].colunaMes, QStringLiteral("Mes1203"));
    EXPECT_EQ(o.faixas[4].colunaAnterior, QStringLiteral("Anterior1203"));
    EXPECT_EQ(o.faixas[4].editMes, QStringLiteral("txtMes12"));
    EXPECT_EQ(o.faixas[4].editAnterior, QStringLiteral("txtAnterior12"));
    EXPECT_EQ(o.faixas[4].editTotal, QStringLiteral("txtTotal12"));
    EXPECT_EQ(o.faixas[0].editTotal, QStringLiteral("txtTotal1Risco"));
}

// Each case gives the expected totals for the four-band layout.
TEST_F(MapasVigencia, TotalsCountEmptyValuesAsZero)
{
    const LayoutMapasVigencia &l = LayoutQuatroFaixas();
    struct Caso {
        QList<QVariant> mes, anterior;
        double faixa0, totalMes, totalAnterior, total;
    } casos[] = {
        {{100}, {}, 100, 100, 0, 100},
        {{}, {}, 0, 0, 0, 0},
        {{1.5, 2, QVariant(), 4}, {QVariant(), 10, 20}, 1.5, 7.5, 30, 37.5},
        {{-5}, {5}, 0, -5, 5, 0},
    };
    for (const Caso &c : casos) {
        const ValoresMapaVigencia v = valores(l, c.mes, c.anterior);
        EXPECT_DOUBLE_EQ(v.totalFaixa(0), c.faixa0);
        EXPECT_DOUBLE_EQ(v.totalMes(), c.totalMes);
        EXPECT_DOUBLE_EQ(v.totalAnterior(), c.totalAnterior);
        EXPECT_DOUBLE_EQ(v.total(), c.total);
    }
}

// Both layouts share one row per key and write disjoint columns of it.
TEST_F(MapasVigencia, EachLayoutWritesOnlyItsOwnColumnsOfTheOneRow)
{
    const LayoutMapasVigencia &q = LayoutQuatroFaixas();
    const LayoutMapasVigencia &o = LayoutOitoFaixas();
    // Nothing typed: no row is created.
    GravaMapaVigencia(*base.con, q, chave(), valores(q, {}, {}));
    EXPECT_TRUE(linhasTabela().isEmpty());

    // Band 0 goes to Mes1, band 3 goes to MesMaior12 and the previous value of band 0 goes to
    // Anterior1.
    GravaMapaVigencia(*base.con, q, chave(), valores(q, {100, QVariant(), QVariant(), 4}, {7}));
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("01001|2024-01-01|14|01|1001|100|7|4|<null>|<null>")});
    // Read through the eight-band layout, the row has no value yet in that layout's own columns.
    EXPECT_TRUE(LeMapaVigencia(*base.con, o, chave()).mes.first().isNull());
    // The other layout on the same key: its columns only, the first layout's values stay.
    GravaMapaVigencia(*base.con, o, chave(), valores(o, {1, 2, 3, 4, 12.5}, {}));
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("01001|2024-01-01|14|01|1001|100|7|4|1|12.5")});
    const ValoresMapaVigencia lido = LeMapaVigencia(*base.con, q, chave());
    EXPECT_TRUE(lido.existe);
    EXPECT_EQ(lido.mes, (QList<QVariant>{100.0, QVariant(), QVariant(), 4.0}));
    // The total 111 is 100 + 4 + 7, all from four-band columns. The eight-band values 1 and 12.5
    // do not count toward it.
    EXPECT_DOUBLE_EQ(lido.total(), 111);
    // Emptied values stay as an empty row, never deleted.
    GravaMapaVigencia(*base.con, q, chave(), valores(q, {}, {}));
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("01001|2024-01-01|14|01|1001|<null>|<null>|<null>|1|12.5")});
    // Another field of the line is a row of its own.
    EXPECT_FALSE(LeMapaVigencia(*base.con, q, chave(QStringLiteral("14"), 1002)).existe);
}

// Both a key for May 2019 and a key with an empty ramo throw EQorError, and no row is left behind.
TEST_F(MapasVigencia, AClosedMonthOrAnIncompleteKeyStoresNothing)
{
    const LayoutMapasVigencia &q = LayoutQuatroFaixas();
    ChaveMapaVigencia fechado = chave();
    fechado.mes = QDate(2019, 5, 1);
    EXPECT_THROW(GravaMapaVigencia(*base.con, q, fechado, valores(q, {1}, {})), EQorError);
    ChaveMapaVigencia semRamo = chave(QString());
    EXPECT_THROW(GravaMapaVigencia(*base.con, q, semRamo, valores(q, {1}, {})), EQorError);
    EXPECT_TRUE(linhasTabela().isEmpty());
}

// The window opens on group 02 and ramo 31. Its field list holds only the two fields in force:
// 1003 is absent, and field 1001, which has no map title, shows its catalogue title.
TEST_F(MapasVigencia, TheFourBandWindowShowsTheChoicesSavesBeforeSwitchingAndOnClose)
{
    auto *f = TfrmMapasVigencia::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 68 - Mapas por vigência"));
    EXPECT_EQ(f->QuadroBase(), 211);
    EXPECT_EQ(f->cmbGrupos->count(), 2);
    EXPECT_EQ(f->cmbGrupos->currentText(), QStringLiteral("Automóvel"));
    EXPECT_EQ(f->cmbRamos->currentText(), QStringLiteral("Automóvel - casco"));
    ASSERT_EQ(f->outCampos->count(), 2);
    EXPECT_EQ(f->outCampos->item(0)->text(), QStringLiteral("Emissão"));
    EXPECT_EQ(f->outCampos->item(1)->text(), QStringLiteral("Provisão de prêmios não ganhos"));
    ASSERT_NE(f->findChild<TZORPAFloatEdit *>(QStringLiteral("txtMesMaior12")), nullptr);
    EXPECT_EQ(f->findChild<TZORPAFloatEdit *>(QStringLiteral("txtMes1Risco")), nullptr);

    // Band 0 takes month 100 and previous 1.234,5. The band-total edit shows their sum, formatted
    // with a dot for thousands and a comma for decimals: 100 + 1.234,5 = 1.334,50.
    digita(f->edit(0, 0), QStringLiteral("100"));
    digita(f->edit(0, 1), QStringLiteral("1.234,5"));
    EXPECT_EQ(f->edit(0, 2)->text(), QStringLiteral("1.334,50"));
    EXPECT_EQ(f->txtTotal->text(), QStringLiteral("1.334,50"));
    EXPECT_EQ(f->txtMesTotal->text(), QStringLiteral("100,00"));
    // Another field: the value goes under the field it was typed for.
    f->outCampos->setCurrentRow(1);
    // The values went under field 1002, the first item in the list, and were stored before the
    // switch.
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("01001|2024-01-01|31|02|1002|100|1234.5|<null>|<null>|<null>")});
    // After the switch the edits show the new field's values. That field has no row yet, so the
    // month edit is empty and the band total is 0,00.
    EXPECT_TRUE(f->edit(0, 0)->text().isEmpty());
    EXPECT_EQ(f->edit(0, 2)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->edit(0, 2)->toolTip(), LayoutQuatroFaixas().faixas[0].dicaProvisao);

    // Typing 5 in band 3's month edit under field 1001 and then closing stores it in MesMaior12 of
    // a second row.
    digita(f->edit(3, 0), QStringLiteral("5"));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(linhasTabela(), (QStringList{QStringLiteral("01001|2024-01-01|31|02|1001|<null>|<null>|5|<null>|<null>"),
                                           QStringLiteral("01001|2024-01-01|31|02|1002|100|1234.5|<null>|<null>|<null>")}));
}

// The eight-band window rejects "12x": switching fields shows exactly one message and leaves field
// 0 selected. The typed text also stays, and nothing is written.
TEST_F(MapasVigencia, LettersAreRefusedWithTheFieldAndTheSelectionStays)
{
    auto *f = TFrmMapasVigencia2003::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->QuadroBase(), 241);
    ASSERT_NE(f->findChild<TZORPAFloatEdit *>(QStringLiteral("txtMes12")), nullptr);
    f->edit(0, 0)->setText(QStringLiteral("12x"));
    f->outCampos->setCurrentRow(1);
    ASSERT_EQ(mensagens.count(), 1);
    EXPECT_TRUE(mensagens.texts().first().contains(QStringLiteral("não é um número válido"))) << mensagens.texts().first().toStdString();
    EXPECT_EQ(f->outCampos->currentRow(), 0);
    EXPECT_EQ(f->edit(0, 0)->text(), QStringLiteral("12x"));
    EXPECT_TRUE(linhasTabela().isEmpty());
    f->edit(0, 0)->clear();
}

// With no operated ramos, each window shows kMsgSemRamos once and returns null, leaving no form
// open.
TEST_F(MapasVigencia, WithoutAnOperatedLineNeitherWindowOpens)
{
    sql(QStringLiteral("DELETE FROM RamosOperacao;\n"));
    EXPECT_EQ(TfrmMapasVigencia::Abre(), nullptr);
    EXPECT_EQ(TFrmMapasVigencia2003::Abre(), nullptr);
    EXPECT_EQ(mensagens.texts(), (QStringList{QString::fromUtf8(kMsgSemRamos), QString::fromUtf8(kMsgSemRamos)}));
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}
