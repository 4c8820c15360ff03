// The credit-risk capital windows on the fixture: each opens, shows its
// fields, and writes what is typed under its own keys.

#include "ContabilFixture.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/ui/CapAdRiscCred.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace qor;
using contabiltest::digita;

namespace {

// Adds to Base's copied database and selection (insurer 01001, January 2024) the catalogue rows
// below; quadros 354, 355, 357 and 363 are already among Base's quadros in force.
class CapitalRisco : public contabiltest::Base {
protected:
    void SetUp() override
    {
        // Base::SetUp copies the database and opens base.con, so the inserts below must come after
        // it to land in that copy.
        Base::SetUp();
        // Quadro 90 and quadro 84 fields, two counterparty types, reinsurers.
        sql(QStringLiteral(
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) VALUES "
            "(7436, 'CACred2Base', 'Base de cálculo', 363, 'ValoresCACred2', 0, 2), "
            "(7437, 'CACred2Total', 'Total da parcela 2', 363, 'ValoresCACred2', 1, 2), "
            "(7401, 'CACred1Ress', 'Exposição ao ressegurador', 354, 'ValoresCAcred1Ress', 0, 2);\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(7436, '2000-01-01', '2999-12-01', 1), (7437, '2000-01-01', '2999-12-01', 2), (7401, '2000-01-01', '2999-12-01', 1);\n"
            "INSERT INTO MercadosCapAdi (merCodigoCap, merDescricao, merPrefixo) VALUES (0, 'Não cadastrado', '9'), "
            "(2, 'SSPE', 'S'), (4, 'Local', 'L');\n"
            "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, rssSSPE, rssInicioVigencia, rssFimVigencia) VALUES "
            "(540, '90000', 'Não Cadastrado', 0, '1900-01-01', '2999-12-01'), "
            "(10, 'S0001', 'SSPE Beta', -1, '2000-01-01', '2999-12-01'), "
            "(11, 'S0002', 'Sociedade Alfa', 0, '2000-01-01', '2999-12-01'), "
            "(12, 'L0001', 'Local Gama', 0, '2000-01-01', '2999-12-01'), "
            "(13, 'L0002', 'Local Extinta', 0, '2000-01-01', '2020-12-01');\n"));
    }
};

// Collects the titles of the panel's rows in the order motor() holds them, so a test can compare
// the whole set of fields in one expectation.
QStringList titulos(PainelQuadroCampos *p)
{
    QStringList t;
    for (const LinhaCampo &l : p->motor().linhas())
        t << l.titulo;
    return t;
}

} // namespace

TEST_F(CapitalRisco, TheInsurersParcelOneWindowShowsTheShippedFieldsAndSavesOnClose)
{
    auto *f = TfrmCapAdRiscCred1::Abre(355);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 85 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - Seguradoras e EAPCs"));
    EXPECT_EQ(f->QuadroBase(), 355);
    PainelQuadroCampos *p = f->painel();
    // None of the fields SetUp inserts belongs to quadro 355, so these seven rows are read from
    // the copied database.
    ASSERT_EQ(p->linhas(), 7);
    EXPECT_EQ(titulos(p).first(), QStringLiteral("Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito"));
    // The rows are numbered.
    EXPECT_TRUE(static_cast<TZORPADBCtrlGridQORTipo1 *>(p->grade())->titulo(0)->text().startsWith(QStringLiteral("01 ")));
    EXPECT_FALSE(f->btnDesfaz->isEnabled());
    // edit(1) is the second row, expected below under cmpID 7368; the typed '1.234,56' uses dot
    // thousands and comma decimals and is stored as 1234.56.
    digita(p->edit(1), QStringLiteral("1.234,56"));
    EXPECT_TRUE(f->btnDesfaz->isEnabled());
    // Close is expected to succeed and to write the pending value; the query right after reads the
    // file.
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, mrfMesAno, cmpID, vdrValor FROM ValoresCACred1")),
              QStringList{QStringLiteral("01001|2024-01-01|7368|1234.56")});
    // Saving must raise no message; the streamed text shows any that appear.
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();

    // Opened again for quadro 86: its own fields, the value stays with quadro 85.
    f = TfrmCapAdRiscCred1::Abre(357);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->painel()->linhas(), 5);
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 86 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - Seguradoras"));
}

TEST_F(CapitalRisco, TheInsurersWindowRefusesAMonthWithoutItems)
{
    // With no reference months left, Abre must refuse the selected month with the message below
    // instead of returning a form.
    sql(QStringLiteral("DELETE FROM MesesReferencia;\n"));
    try {
        TfrmCapAdRiscCred1::Abre(355);
        // FAIL() ends the test here if Abre returns instead of throwing.
        FAIL() << "should refuse";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há itens de capital adicional configurados para o mês de competência selecionado"));
    }
    // The refused window must not stay open.
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

TEST_F(CapitalRisco, ParcelTwoKeepsItsFixedFieldReadOnlyAndRefusesLetters)
{
    // Abre takes no quadro and returns a form whose runtime class, read through the meta-object,
    // is TfrmNovoValoresCACred2.
    auto *f = TfrmCapAdRiscCredCred2::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->metaObject()->className(), "qor::TfrmNovoValoresCACred2");
    PainelQuadroCampos *p = f->painel();
    ASSERT_EQ(titulos(p), (QStringList{QStringLiteral("Base de cálculo"), QStringLiteral("Total da parcela 2")}));
    // edit(1) is 7437, the one inserted field with cmpFormatacao 1; edit(0), 7436 with 0, takes
    // input.
    EXPECT_TRUE(p->edit(1)->isReadOnly());
    EXPECT_FALSE(p->edit(0)->isReadOnly());

    digita(p->edit(0), QStringLiteral("12x"));
    // btnValidar checks without saving: the count below stays 0 although a value was typed.
    f->btnValidar->click();
    ASSERT_EQ(mensagens.texts().size(), 1);
    EXPECT_EQ(mensagens.texts().first(), QStringLiteral("O valor \"12x\" do campo \"Base de cálculo\" não é um número válido."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ValoresCACred2")), QStringList{QStringLiteral("0")});

    digita(p->edit(0), QStringLiteral("99,5"));
    // Grava stores '99,5' as 99.5 and writes a row for 7436 alone; the read-only total gets none.
    f->Grava();
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpID, vdrValor FROM ValoresCACred2")), QStringList{QStringLiteral("7436|99.5")});
}

TEST_F(CapitalRisco, TheReinsurerWindowStoresUnderTypeAndReinsurerAndSavesBeforeSwitching)
{
    auto *f = TFrmCapAdiRiscCredcred1R::Abre(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->QuadroBase(), 354);
    // One entry per MercadosCapAdi row inserted in SetUp: codes 0, 2 and 4, at indices 0, 1 and 2.
    ASSERT_EQ(f->cmbTipoRess->count(), 3);
    // Type 0: only the reinsurer 540, and the list cannot change.
    EXPECT_EQ(f->cmbRess->count(), 1);
    // 540 is the reinsurer coded 90000, whose first character matches the '9' prefix of type 0.
    EXPECT_EQ(f->cmbRess->currentData().toInt(), 540);
    EXPECT_FALSE(f->cmbRess->isEnabled());
    ASSERT_EQ(f->painel()->linhas(), 1);
    digita(f->painel()->edit(0), QStringLiteral("10"));

    // Type 2 (SSPE): only special-purpose companies; the value of type 0 is saved first.
    f->cmbTipoRess->setCurrentIndex(1);
    f->cmbTipoRessClick();
    QStringList nomes;
    for (int i = 0; i < f->cmbRess->count(); ++i)
        nomes << f->cmbRess->itemText(i);
    // Sociedade Alfa also starts with S but has rssSSPE 0; SSPE Beta, with -1, is the one listed.
    EXPECT_EQ(nomes, QStringList{QStringLiteral("SSPE Beta")});
    digita(f->painel()->edit(0), QStringLiteral("20"));

    // Type 4: every reinsurer of its prefix in force, by name.
    f->cmbTipoRess->setCurrentIndex(2);
    f->cmbTipoRessClick();
    nomes.clear();
    for (int i = 0; i < f->cmbRess->count(); ++i)
        nomes << f->cmbRess->itemText(i);
    // Local Extinta's validity ended in December 2020, before the selected January 2024, leaving
    // Local Gama.
    EXPECT_EQ(nomes, QStringList{QStringLiteral("Local Gama")});
    // The panel is reloaded for type 4 and Local Gama, which have nothing stored.
    EXPECT_TRUE(f->painel()->edit(0)->text().isEmpty());

    // Type 2's 20 was written when switching to type 4, beside type 0's 10; each row is keyed by
    // type and reinsurer, 7401 being the one field of quadro 354.
    EXPECT_EQ(linhas(QStringLiteral("SELECT merCodigoCap, rssid, cmpID, vdrValor FROM ValoresCAcred1Ress ORDER BY 1")),
              (QStringList{QStringLiteral("0|540|7401|10"), QStringLiteral("2|10|7401|20")}));
}
