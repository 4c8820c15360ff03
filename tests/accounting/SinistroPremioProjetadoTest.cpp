// Quadro 82: the window keeps the start data of a branch with its values,
// refuses a branch without a kind of note, and the printed quadro pairs
// premiums and claims of the same group, branch and region.

#include "ContabilFixture.h"

#include "common/Janelas.h"
#include "components/ui/PainelQuadroCampos.h"
#include "framework/ui/ConfigValidacao.h"
#include "components/ui/ZORPAEdits.h"
#include "common/TextoPdf.h"
#include "quadros/accounting/RelSinistrosPremiosProjetados.h"
#include "quadros/accounting/ui/SinistroPremioProjetado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qor;
using contabiltest::digita;
using namespace qor::contabil;

namespace {

// Fields 6337 and 6338 have grouping 0 and field 6349 has grouping 1, all in quadro 309. The
// window shows two premium lines and one claim line, and the report uses the short titles as
// premium headings. Group 05 has no branches, and branch 31 is the only one in group 02.
const char *kQ82 =
    "INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('01', 'Patrimonial'), ('02', 'Automóvel'), ('05', 'Sem ramos');\n"
    "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
    "('14', '01', 'Compreensivo residencial', '2000-01-01', '2999-12-01'), "
    "('18', '01', 'Compreensivo empresarial', '2000-01-01', '2999-12-01'), "
    "('31', '02', 'Automóvel - casco', '2000-01-01', '2999-12-01');\n"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpTituloResumido, quaID, tabNome, cmpGrupamento, cmpCasasDecimais) VALUES "
    "(6337, 'PremioAno1', 'Prêmios projetados do primeiro ano', 'Prêmio ano 1', 309, 'ValoresSinPremProjetados', 0, 2), "
    "(6338, 'PremioAno2', 'Prêmios projetados do segundo ano', 'Prêmio ano 2', 309, 'ValoresSinPremProjetados', 0, 2), "
    "(6349, 'SinistroAno1', 'Sinistros projetados do primeiro ano', 'Sinistro ano 1', 309, 'ValoresSinPremProjetados', 1, 2);\n"
    "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
    "(6337, '2000-01-01', '2999-12-01', 1), (6338, '2000-01-01', '2999-12-01', 2), (6349, '2000-01-01', '2999-12-01', 1);\n";

class Q82 : public contabiltest::Base {
protected:
    void SetUp() override
    {
        // Quadro 309, the one the field rows carry, joins the fixture's list before the base setup
        // runs.
        quadros << QStringLiteral("309");
        Base::SetUp();
        sql(QString::fromUtf8(kQ82));
    }
    QStringList valores()
    {
        // Each line reads group|branch|region|field|value.
        return linhas(QStringLiteral("SELECT graCodigo, ramCodigo, RegOperacao, cmpID, sppValor FROM ValoresSinPremProjetados ORDER BY 1, 2, 3, 4"));
    }
    QStringList inicio()
    {
        return linhas(QStringLiteral("SELECT graCodigo, ramCodigo, sppTipoNTA, sppDataInicio FROM SinPremProjetadosDataInicio ORDER BY 1, 2"));
    }
};

} // namespace

TEST_F(Q82, TheWindowSavesABranchWithItsStartDataAndRefusesOneWithoutAKindOfNote)
{
    qortest::ModaisDeTeste modais;
    int validacoes = 0;
    // Every validation dialog is counted and answered with Cancel.
    modais.quando<TfrmConfigValidacao>([&](TfrmConfigValidacao *) {
        ++validacoes;
        return int(mrCancel);
    });
    // The test expects no window for argument 1 and a window for 2.
    EXPECT_EQ(TfrmSinistroPremioProjetado::Abre(1), nullptr);
    auto *f = TfrmSinistroPremioProjetado::Abre(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 82 - Sinistros / Prêmios Projetados"));
    EXPECT_EQ(f->cmbGRupoRAmo->currentText(), QStringLiteral("Automóvel"));
    // Two premium lines, for fields 6337 and 6338, and one claim line, for 6349.
    ASSERT_EQ(f->grpPremio->linhas(), 2);
    ASSERT_EQ(f->grpSinistro->linhas(), 1);

    // Values without a kind of note: refused, nothing written.
    digita(f->grpPremio->edit(0), QStringLiteral("1.000"));
    EXPECT_THROW(f->GravaRamo(), EQorError);
    // The save is repeated only to read the message, since the first refusal wrote nothing.
    try {
        f->GravaRamo();
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Indicar o tipo de NTA para o ramo de seguros selecionado."));
    }
    // Once a kind of note is chosen, the missing start month is the next refusal.
    f->cmbTipoNTA->setCurrentIndex(1);
    try {
        f->GravaRamo();
        ADD_FAILURE() << "no start month";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Informar um valor válido para o mês de início das projeções, para o ramo de seguros selecionado."));
    }
    EXPECT_TRUE(valores().isEmpty());

    f->mskDataInicio->setText(QStringLiteral("03/2024"));
    digita(f->grpSinistro->edit(0), QStringLiteral("250,5"));
    // Saving through this button also opens the validation dialog once, which the handler cancels.
    // Region 1 of branch 31 then holds 1000 and 250.5. The start month 03/2024 is kept as
    // 2024-03-01, with the note kind at index 1, "04 Fusão".
    f->btnValidarSegClick();
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("02|31|1|6337|1000"), QStringLiteral("02|31|1|6349|250.5")}));
    EXPECT_EQ(inicio(), QStringList{QStringLiteral("02|31|04 Fusão|2024-03-01")});

    // Another region shows the branch's start data; emptying the last value
    // removes them.
    f->cmbRegOperacao->setCurrentIndex(1);
    f->cmbRegOperacaoClick();
    EXPECT_EQ(f->mskDataInicio->text(), QStringLiteral("03/2024"));
    EXPECT_TRUE(f->grpPremio->edit(0)->text().isEmpty());
    f->cmbRegOperacao->setCurrentIndex(0);
    f->cmbRegOperacaoClick();
    // Emptying both values of the only filled region leaves the branch with none. Its start data
    // is then removed and the kind of note is cleared to index -1.
    digita(f->grpPremio->edit(0), QString());
    digita(f->grpSinistro->edit(0), QString());
    f->GravaRamo();
    EXPECT_TRUE(valores().isEmpty());
    EXPECT_TRUE(inicio().isEmpty());
    EXPECT_EQ(f->cmbTipoNTA->currentIndex(), -1);
}

TEST_F(Q82, ApagarRemovesEveryRegionOfTheBranchAfterConfirmation)
{
    // Branch 31 has values in regions 1 and 5 plus its start data. Branch 14 has one value that
    // must survive.
    sql(QStringLiteral(
        "INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, ramCodigo, graCodigo, cmpID, sppValor) VALUES "
        "('01001', '2024-01-01', '1', '31', '02', 6337, 10), ('01001', '2024-01-01', '5', '31', '02', 6337, 20), "
        "('01001', '2024-01-01', '1', '14', '01', 6337, 30);\n"
        "INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, sppTipoNTA, sppDataInicio) VALUES "
        "('01001', '2024-01-01', '02', '31', '03 Constituição', '2023-06-01');\n"));
    auto *f = TfrmSinistroPremioProjetado::Abre(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbTipoNTA->currentText(), QStringLiteral("03 Constituição"));
    EXPECT_EQ(f->mskDataInicio->text(), QStringLiteral("06/2023"));
    // Answering Cancel at the confirmation deletes nothing.
    mensagens.queueAnswer(MsgResult::Cancel);
    f->btnApagaClick();
    EXPECT_EQ(valores().size(), 3);
    // With no queued answer the deletion goes ahead. Both regions of branch 31 and its start data
    // are removed, and branch 14's row stays.
    f->btnApagaClick();
    EXPECT_EQ(mensagens.entries().last().title, QStringLiteral("Atenção"));
    EXPECT_EQ(valores(), QStringList{QStringLiteral("01|14|1|6337|30")});
    EXPECT_TRUE(inicio().isEmpty());
}

TEST_F(Q82, TheReportPairsPremiumsAndClaimsByTheirKeysAndPrintsToPdf)
{
    // Region 2 of branch 31 has claims only, region 3 premiums only: the
    // claims of region 5 must stay with region 5.
    sql(QStringLiteral(
        "INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, ramCodigo, graCodigo, cmpID, sppValor) VALUES "
        "('01001', '2024-01-01', '2', '31', '02', 6349, 111), "
        "('01001', '2024-01-01', '3', '31', '02', 6337, 300), "
        "('01001', '2024-01-01', '5', '31', '02', 6337, 500), ('01001', '2024-01-01', '5', '31', '02', 6338, 50), "
        "('01001', '2024-01-01', '5', '31', '02', 6349, 555);\n"
        "INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, sppTipoNTA, sppDataInicio) VALUES "
        "('01001', '2024-01-01', '02', '31', '07 Início de Operação em ramo(s)', '2024-02-01');\n"));
    // Region 2 has claims only and yields no block. Region 3 has premiums only, so its claim shows
    // as 0, and region 5 has all three fields. Premium totals are 300 + 500 = 800 and 0 + 50 = 50,
    // and the claim total is 555, with region 2's 111 left out.
    const RelatorioQ82 r = DadosRelatorioQ82(*base.con, QStringLiteral("01001"), QDate(2024, 1, 1));
    ASSERT_EQ(r.blocos.size(), 2);
    struct Esperado { QString regiao; QList<double> premios, sinistros; } esperado[] = {
        {QStringLiteral("3"), {300, 0}, {0}},
        {QStringLiteral("5"), {500, 50}, {555}},
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.blocos[i].regiao, esperado[i].regiao);
        EXPECT_EQ(r.blocos[i].premios, esperado[i].premios);
        EXPECT_EQ(r.blocos[i].sinistros, esperado[i].sinistros);
    }
    EXPECT_EQ(r.titulosPremios, (QStringList{QStringLiteral("Prêmio ano 1"), QStringLiteral("Prêmio ano 2")}));
    EXPECT_EQ(r.totalPremios, (QList<double>{800, 50}));
    EXPECT_EQ(r.totalSinistros, QList<double>{555});

    TRptSinistrosPremiosProjetados rel(base.con.get());
    ASSERT_TRUE(rel.Prepara(QStringLiteral("01001"), QDate(2024, 1, 1)));
    const QString texto = qortest::textoPdf(rel.Monta(), base.dir.file(QStringLiteral("q82.pdf")));
    // The start date 2024-02-01 is expected printed as 01/02/2024, and amounts with a decimal
    // comma.
    for (const QString &s : {QStringLiteral("Quadro 82 - Sinistros e Prêmios Projetados"), QStringLiteral("Automóvel - casco"),
                             QStringLiteral("07 Início de Operação em ramo(s)"), QStringLiteral("01/02/2024"),
                             QStringLiteral("555,00"), QStringLiteral("800,00"), QStringLiteral("Totais")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("111,00"))) << texto.toStdString();

    // With no values left the report has nothing to prepare, so Prepara returns false.
    sql(QStringLiteral("DELETE FROM ValoresSinPremProjetados;\n"));
    TRptSinistrosPremiosProjetados vazio(base.con.get());
    EXPECT_FALSE(vazio.Prepara(QStringLiteral("01001"), QDate(2024, 1, 1)));
}
