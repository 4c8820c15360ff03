// Quadro 14: the insurers' window per state, group and line, the claims
// field kept empty for line 91, the notice without lines, and the windows of
// pension and capitalisation sharing one table.

#include "ContabilFixture.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/ui/DistribRegional.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace qor;
using contabiltest::digita;

namespace {

const char *kDistrib =
    "INSERT INTO UFs (ufSigla, ufNome, ufRegiao, ufInicioVigencia, ufFimVigencia) VALUES "
    "('RJ', 'Rio de Janeiro', 'Sudeste', '1900-01-01', '2999-12-01'), ('SP', 'São Paulo', 'Sudeste', '1900-01-01', '2999-12-01'), "
    "('GB', 'Guanabara', 'Sudeste', '1900-01-01', '1975-03-01');\n"
    "INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('01', 'Patrimonial'), ('09', 'Habitacional');\n"
    "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
    "('14', '01', 'Compreensivo residencial', '2000-01-01', '2999-12-01'), ('91', '09', 'Habitacional - SFH', '2000-01-01', '2999-12-01');\n"
    "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
    "('01001', '2024-01-01', '14', '01'), ('01001', '2024-01-01', '91', '09');\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpGrupamento, cmpCasasDecimais) VALUES "
    "(7301, 'DRPremio', 'Prêmios diretos', 28, 'ValoresDistRegRamo', 0, 2), "
    "(7305, 'DRSinistro', 'Sinistros diretos', 28, 'ValoresDistRegRamo', 1, 2), "
    "(7309, 'DRSinistroSFH', 'Sinistros do SFH', 28, 'ValoresDistRegRamo', 1, 2), "
    "(7401, 'DRCapitValor', 'Arrecadação', 221, 'ValoresDistReg', 0, 2), "
    "(7402, 'DRCapitQtd', 'Quantidade de títulos', 221, 'ValoresDistReg', 1, 0), "
    "(7501, 'DRPrevValor', 'Contribuições', 29, 'ValoresDistReg', 0, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(7301, '2000-01-01', '2999-12-01', 1), (7305, '2000-01-01', '2999-12-01', 1), (7309, '2000-01-01', '2999-12-01', 2), "
    "(7401, '2000-01-01', '2999-12-01', 1), (7402, '2000-01-01', '2999-12-01', 1), (7501, '2000-01-01', '2999-12-01', 1);\n"
    "INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, vdrValor) VALUES "
    "('01001', '2024-01-01', 'RJ', '91', '09', 7309, 44);\n"
    "INSERT INTO ValoresDistReg (entCodigo, mrfMesAno, ufSigla, cmpID, vdrValor) VALUES "
    "('21001', '2024-01-01', 'RJ', 7501, 9);\n";

class Distrib : public contabiltest::Base {
protected:
    void SetUp() override
    {
        // Must precede Base::SetUp, which passes quadros to seleciona; appended later, 28, 29 and
        // 221 would be missing from the selection.
        quadros << QStringLiteral("28") << QStringLiteral("29") << QStringLiteral("221");
        Base::SetUp();
        sql(QString::fromUtf8(kDistrib));
    }
    // The insurers' rows ordered by state, group, line and field, so comparisons do not depend on
    // storage order.
    QStringList ramo()
    {
        return linhas(QStringLiteral("SELECT ufSigla, graCodigo, ramCodigo, cmpID, vdrValor FROM ValoresDistRegRamo ORDER BY 1, 2, 3, 4"));
    }
};

} // namespace

TEST_F(Distrib, TheInsurersWindowSavesPerStateGroupAndLineAndKeepsTheLine91ClaimEmpty)
{
    // For mercado 2 the window is TfrmDistribRegionalSeg; RJ comes first of the two states, and
    // Habitacional (09) before Patrimonial (01), so groups are not in code order.
    auto *f = TfrmDistribRegional::Abre(2);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->metaObject()->className(), "qor::TfrmDistribRegionalSeg");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 14A - Distribuição Regional"));
    EXPECT_EQ(f->cmbUF->count(), 2);
    EXPECT_EQ(f->cmbUF->currentData().toString(), QStringLiteral("RJ"));
    EXPECT_EQ(f->cmbGRupoRAmo->currentText(), QStringLiteral("Habitacional"));
    // grade0 holds the cmpGrupamento 0 field, 7301; grade1 holds 7305 and 7309, edit(1) being 7309
    // by its number 2.
    ASSERT_EQ(f->grade0->linhas(), 1);
    ASSERT_EQ(f->grade1->linhas(), 2);
    // Line 91 of group 09: the SFH claims are empty and read-only.
    EXPECT_TRUE(f->grade1->edit(1)->isReadOnly());
    EXPECT_TRUE(f->grade1->edit(1)->text().isEmpty());
    // Not yet written; the state change below saves it.
    digita(f->grade0->edit(0), QStringLiteral("100"));

    // Another state: both grids are saved under RJ first, the stored SFH
    // claims with them removed.
    f->cmbUF->setCurrentIndex(1);
    // Switching state saves both grids for RJ/09/91: 100 is written for 7301 and the stored 44 for
    // the read-only 7309 is gone; SP's empty values are then loaded.
    f->cmbUFClick();
    EXPECT_EQ(ramo(), QStringList{QStringLiteral("RJ|09|91|7301|100")});
    EXPECT_TRUE(f->grade0->edit(0)->text().isEmpty());

    // Another group: its line's claims field is editable.
    f->cmbGRupoRAmo->setCurrentIndex(1);
    // Index 1 is Patrimonial, whose one operated line is 14.
    f->cmbGRupoRAmoClick();
    EXPECT_EQ(f->cmbRamosSuper->currentText(), QStringLiteral("Compreensivo residencial"));
    EXPECT_FALSE(f->grade1->edit(1)->isReadOnly());
    digita(f->grade1->edit(1), QStringLiteral("7,5"));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(ramo(), (QStringList{QStringLiteral("RJ|09|91|7301|100"), QStringLiteral("SP|01|14|7309|7.5")}));
}

TEST_F(Distrib, WithoutOperatedLinesTheInsurersSeeOnlyTheNotice)
{
    // With no operated line the window still opens, but on the notice page, with quadro 0 current
    // and nothing to validate.
    sql(QStringLiteral("DELETE FROM RamosOperacao;\n"));
    auto *f = TfrmDistribRegional::Abre(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->quadroAtual(), 0);
    EXPECT_TRUE(f->ValidaQuadros().isEmpty());
    EXPECT_EQ(f->bokNatureza->currentWidget()->objectName(), QStringLiteral("tabSegurosSemRamo"));
    EXPECT_EQ(f->lblSemRamos->text(), QStringLiteral("Não há ramos de operação cadastrados no quadro de dados cadastrais"));
}

TEST_F(Distrib, PensionAndCapitalisationShareTheTableButSeeOnlyTheirOwnFields)
{
    // Company 21001 with mercado 6: Abre(5) gives no form, Abre(6) the window with quadro 221's
    // fields, Abre(1) the one showing 7501.
    seleciona(QStringLiteral("21001"), 6, quadros);
    EXPECT_EQ(TfrmDistribRegional::Abre(5), nullptr);
    auto *f = TfrmDistribRegional::Abre(6);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 14C - Distribuição Regional"));
    // This window has no group combo at all.
    EXPECT_EQ(f->cmbGRupoRAmo, nullptr);
    ASSERT_EQ(f->grade0->linhas(), 1);
    ASSERT_EQ(f->grade1->linhas(), 1);
    digita(f->grade1->edit(0), QStringLiteral("12"));
    // 12 goes under 7402, while 7501's 9 for the same company and state stays, so both windows
    // write into ValoresDistReg without touching each other's fields.
    f->GravaValores();
    EXPECT_EQ(linhas(QStringLiteral("SELECT ufSigla, cmpID, vdrValor FROM ValoresDistReg WHERE entCodigo = '21001' ORDER BY 2")),
              (QStringList{QStringLiteral("RJ|7402|12"), QStringLiteral("RJ|7501|9")}));
    auto *p = TfrmDistribRegional::Abre(1);
    ASSERT_NE(p, nullptr);
    // A separate form, which reads the 9 stored under 7501 and shows it with two decimals.
    EXPECT_NE(p, f);
    EXPECT_EQ(p->grade0->edit(0)->text(), QStringLiteral("9,00"));
}
