// The fund asset register windows offscreen: each plan type's register opens
// on its funds and adds a bond under its register code and the chosen fund
// (and fund of quotas); a company without such plans is told so.

#include "FundosFixture.h"
#include "assets/DialogosAtivos.h"

#include "framework/Global.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/assets/Bens.h"
#include "quadros/assets/ui/BemDet.h"
#include "quadros/funds/ui/AtivosFundos.h"

#include <QRadioButton>

using namespace qor;
using namespace ativostest;
using namespace fundostest;

namespace {

// Register windows on the fund fixture, with helpers that add one position on each page through
// its dialog.
class JanelasFundos : public fundostest::Base {
protected:
    // The table name is pasted into the statement, so callers pass one of the two table names.
    QStringList bens(const QString &tabela = QStringLiteral("BensVinculados"))
    {
        return linhas(QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, grpCodigo, funCGC, entCodigoFundo, "
                                     "cnpjfiqe, bmvQuantidade, bmvValorAvaliacao, Tpnid, Tpmid FROM ")
                      + tabela + QStringLiteral(" ORDER BY bmvID"));
    }
    // Pages: 0 shares, 1 bonds, 2 other applications.
    void adicionaTitulo(TFrmAtivosFundosRegistro *f)
    {
        // A bond of kind 1002, fixed-rate, 3 at 1,5. This gives the valuation 4.5 seen in the
        // expected rows.
        f->SelecionaLinha(1);
        noDialogo<TfrmBemTituloDet>([](TfrmBemTituloDet *d) {
            escolhe(d->cmbBem, QStringLiteral("1002"));
            d->rbPre->setChecked(true);
            d->txtQtd->setText(QStringLiteral("3"));
            d->txtValorUnit->setText(QStringLiteral("1,5"));
        });
        f->frame(1)->onInsere();
    }
    // A share of kind 2038, 1 at 0,125. It is stored with valuation 0.12.
    void adicionaAcao(TFrmAtivosFundosRegistro *f)
    {
        f->SelecionaLinha(0);
        noDialogo<TfrmBemAcaoDet>([](TfrmBemAcaoDet *d) {
            escolhe(d->cmbBem, QStringLiteral("2038"));
            escolhe(d->cmbAcao, QStringLiteral("ALFA3"));
            d->txtQtd->setText(QStringLiteral("1"));
            d->txtValorUnit->setText(QStringLiteral("0,125"));
        });
        f->frame(0)->onInsere();
    }
    // Another application of kind 4500, 3 at 0,125. This gives 0.375, stored as 0.38; with 0.12
    // for the share, halves go to the even digit.
    void adicionaOutra(TFrmAtivosFundosRegistro *f)
    {
        f->SelecionaLinha(2);
        noDialogo<TfrmBemOutrasDet>([](TfrmBemOutrasDet *d) {
            escolhe(d->cmbBem, QStringLiteral("4500"));
            d->rbPos->setChecked(true);
            d->txtQtd->setText(QStringLiteral("3"));
            d->txtValorUnit->setText(QStringLiteral("0,125"));
        });
        f->frame(2)->onInsere();
    }
};

// Turns each register class's static Abre into a plain function pointer the case table can hold.
template <class T>
TFrmAtivosFundosRegistro *abre()
{
    return T::Abre();
}

TEST_F(JanelasFundos, EachRegisterAddsABondAShareAndAnotherApplicationUnderItsCodeAndFund)
{
    struct Caso {
        const char *nome;
        TFrmAtivosFundosRegistro *(*abre)();
        QString operacao, fundo;
        QStringList fundos;
    };
    // Each register has its own operation code: 4 to 9 for the six single-fund plan types, Z for
    // VRSA, V for PRSA, X for PRI pension and 0 for all plans. Fund P is offered once even on the
    // all-plans register, and fund E is never offered.
    const QList<Caso> casos{
        {"PGBL", abre<TFrmAtivosFundosPGBL>, QStringLiteral("4"), kP, {kP}},
        {"PAGP", abre<TFrmAtivosFundosPAGP>, QStringLiteral("5"), kP, {kP}},
        {"PRGP", abre<TFrmAtivosFundosPRGP>, QStringLiteral("6"), kP, {kP}},
        {"VGBL", abre<TFrmAtivosFundosVGBL>, QStringLiteral("7"), kP, {kP}},
        {"VAGP", abre<TFrmAtivosFundosVAGP>, QStringLiteral("8"), kP, {kP}},
        {"VRGP", abre<TFrmAtivosFundosVRGP>, QStringLiteral("9"), kP, {kP}},
        {"VRSA", abre<TFrmAtivosFundosVRSA>, QStringLiteral("Z"), kA, {kA, kB}},
        {"PRSA", abre<TFrmAtivosFundosPRSA>, QStringLiteral("V"), kC, {kC}},
        {"PRI pension", abre<TFrmAtivosFundosPRIPREV>, QStringLiteral("X"), kD, {kD}},
        {"all plans", abre<TFrmAtivosFundos>, QStringLiteral("0"), kA, {kA, kB, kC, kD, kP}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from two rows. Row 7 is "S" with no fund. Row 4 is under the case's own
        // code and fund but with situation B.
        sql(QStringLiteral("DELETE FROM BensVinculados;\n"
                           "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, "
                           "funCGC) VALUES ('11001', '2024-01-01', 7, 'S', 'N', '1002', NULL), "
                           "('11001', '2024-01-01', 4, '%1', 'B', '1002', '%2');\n")
                .arg(c.operacao, c.fundo));
        TFrmAtivosFundosRegistro *f = c.abre();
        ASSERT_NE(f, nullptr);
        // Three pages: 0 shares, 1 bonds, 2 other applications.
        ASSERT_EQ(f->paginas(), 3);
        QStringList oferecidos;
        for (int i = 0; i < f->cmbCGCFundo->count(); ++i)
            oferecidos << f->cmbCGCFundo->itemData(i).toString();
        EXPECT_EQ(oferecidos, c.fundos);
        // The first fund offered is the one selected when the register opens.
        EXPECT_EQ(f->fundoSelecionado(), c.fundo);
        // A blocked-plan row is no fund position; the linked register's is not this one's.
        EXPECT_EQ(f->dataset(1)->recordCount(), 0);

        // The added positions take 8, 9 and 10, after the highest number of the month (7),
        // whatever its operation code. New rows get group 0 and entity 11001.
        adicionaTitulo(f);
        adicionaAcao(f);
        adicionaOutra(f);
        // The next numbers of the month over every register.
        EXPECT_EQ(bens(), (QStringList{
                              QStringLiteral("4|%1|B|1002|<null>|%2|<null>|<null>|<null>|<null>|<null>|<null>").arg(c.operacao, c.fundo),
                              QStringLiteral("7|S|N|1002|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                              QStringLiteral("8|%1|N|1002|0|%2|11001|<null>|3|4.5|1|3").arg(c.operacao, c.fundo),
                              QStringLiteral("9|%1|N|2038|0|%2|11001|<null>|1|0.12|2|3").arg(c.operacao, c.fundo),
                              QStringLiteral("10|%1|N|4500|0|%2|11001|<null>|3|0.38|2|3").arg(c.operacao, c.fundo),
                          }));
        // Each page lists its new row and stands on it.
        const QList<int> novos{9, 8, 10};
        for (int pagina = 0; pagina < 3; ++pagina) {
            EXPECT_EQ(f->dataset(pagina)->recordCount(), 1) << pagina;
            EXPECT_EQ(f->dataset(pagina)->value(QStringLiteral("bmvID")).toInt(), novos.at(pagina)) << pagina;
        }
        f->Close();
        // Deferred deletions are run before the next case opens its register.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(JanelasFundos, TheDialogsOfferTheKindsOfEveryGroupButThoseLeftOut)
{
    // 1004 belongs to group 3 only; 4600 is no longer offered to the funds.
    sql(QStringLiteral("INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, bemFimVigencia, bemTabela) "
                       "VALUES ('1004', 'Notas do Tesouro', 'T', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
                       "('4600', 'Aplicação extinta', 'O', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS');\n"
                       "INSERT INTO GruposBens (grpCodigo, bemCodigo) VALUES ('3', '1004'), ('0', '4600');\n"));
    // Item data is compared, not the shown text.
    auto oferecidos = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemData(i).toString();
        return l;
    };
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosVRSA::Abre();
    ASSERT_NE(f, nullptr);
    f->SelecionaLinha(1);
    noDialogo<TfrmBemTituloDet>([&](TfrmBemTituloDet *d) {
        EXPECT_EQ(oferecidos(d->cmbBem), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1004")}));
    });
    // The dialog closes without a post.
    f->frame(1)->onInsere();
    f->SelecionaLinha(2);
    noDialogo<TfrmBemOutrasDet>([&](TfrmBemOutrasDet *d) {
        EXPECT_EQ(oferecidos(d->cmbBem), (QStringList{QStringLiteral("4405"), QStringLiteral("4500")}));
    });
    f->frame(2)->onInsere();
    // Nothing posted, nothing stored.
    EXPECT_TRUE(bens().isEmpty());
    // Before March 2009 4600 was still offered.
    seleciona(QStringLiteral("11001"), quadros, QDate(2009, 2, 1));
    // Open forms reload for the newly selected month before the dialog is opened again.
    RefreshOpenForms();
    f->SelecionaLinha(2);
    noDialogo<TfrmBemOutrasDet>([&](TfrmBemOutrasDet *d) { EXPECT_TRUE(oferecidos(d->cmbBem).contains(QStringLiteral("4600"))); });
    f->frame(2)->onInsere();
}

TEST_F(JanelasFundos, TheFIERegisterKeepsItsPositionsApartAndChoosesAFundOfQuotasOrNone)
{
    // B becomes a fund of quotas from 2010, gets a January operation, and gets a BensVinculados
    // row under operation "0".
    sql(QStringLiteral("INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, cnfFundoCotas, cnfInicioVigencia, cnfFimVigencia) VALUES "
                       "('11001', '%1', 'S', '2010-01-01', '2999-12-01');\n"
                       "INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('11001', '2024-01-01', '%1');\n"
                       "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, funCGC) "
                       "VALUES ('11001', '2024-01-01', 5, '0', 'N', '1002', '%1');\n")
            .arg(kB));
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosFIE::Abre();
    ASSERT_NE(f, nullptr);
    // B is the fund chosen here.
    EXPECT_EQ(f->fundoSelecionado(), kB);
    // The funds of quotas, then an empty entry.
    ASSERT_EQ(f->cmbCGCFundoFIQE->objectName(), QStringLiteral("ComboBox1"));
    // Two funds of quotas, then the empty entry at index 2.
    ASSERT_EQ(f->cmbCGCFundoFIQE->count(), 3);
    EXPECT_TRUE(f->cmbCGCFundoFIQE->itemText(2).isEmpty());
    EXPECT_EQ(f->fundoCotasSelecionado(), kCotas1);
    // The all-plans register's row is not this one's.
    EXPECT_EQ(f->dataset(1)->recordCount(), 0);
    // The share and the bond are stored under the first fund of quotas. The application added
    // after the empty entry is stored with no fund of quotas.
    adicionaAcao(f);
    adicionaTitulo(f);
    f->cmbCGCFundoFIQE->setCurrentIndex(2);
    EXPECT_TRUE(f->fundoCotasSelecionado().isEmpty());
    adicionaOutra(f);
    // Numbered in their own table: an empty month starts shares at 0.
    EXPECT_EQ(bens(QStringLiteral("BensAtivosFIE")), (QStringList{
                                                         QStringLiteral("0|0|N|2038|0|%1|11001|%2|1|0.12|2|3").arg(kB, kCotas1),
                                                         QStringLiteral("1|0|N|1002|0|%1|11001|%2|3|4.5|1|3").arg(kB, kCotas1),
                                                         QStringLiteral("2|0|N|4500|0|%1|11001|<null>|3|0.38|2|3").arg(kB),
                                                     }));
    // The FIE positions go to BensAtivosFIE only; BensVinculados keeps its one row.
    EXPECT_EQ(bens().size(), 1);
    // With the empty entry only the row without a fund of quotas shows.
    EXPECT_EQ(f->dataset(0)->recordCount(), 0);
    EXPECT_EQ(f->dataset(2)->recordCount(), 1);
    // Index 0 brings back the fund-of-quotas filter. The share shows again and the application
    // without one is hidden.
    f->cmbCGCFundoFIQE->setCurrentIndex(0);
    EXPECT_EQ(f->dataset(0)->recordCount(), 1);
    EXPECT_EQ(f->dataset(2)->recordCount(), 0);
    // The bond dialog has no purchase date here.
    f->SelecionaLinha(1);
    noDialogo<TfrmBemTituloDet>([](TfrmBemTituloDet *d) {
        EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("txtDataCompraTitulos")), nullptr);
        EXPECT_NE(d->findChild<QWidget *>(QStringLiteral("txtDataEmissaoTitulos")), nullptr);
    });
    // The dialog opens in view mode on the current bond; nothing is changed.
    f->frame(1)->onVisualiza();
    // Deleting removes the row from its own table only.
    f->SelecionaLinha(0);
    mensagens.queueAnswer(MsgResult::Yes);
    // The current share, bmvID 0, is deleted from BensAtivosFIE.
    f->frame(0)->onDeleta();
    EXPECT_EQ(bens(QStringLiteral("BensAtivosFIE")).size(), 2);
    EXPECT_EQ(bens().size(), 1);
}

TEST_F(JanelasFundos, ARefusedEntryStaysOnScreenAndNothingIsStored)
{
    struct Caso {
        const char *nome;
        QString quantidade, unitario, cnpj;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"letters in the quantity", QStringLiteral("3x"), QStringLiteral("1"), {},
         QStringLiteral("\"3x\" não é um valor válido para a quantidade.")},
        {"letters in the unit value", QStringLiteral("3"), QStringLiteral("um"), {},
         QStringLiteral("\"um\" não é um valor válido para o valor unitário.")},
        {"empty quantity", QString(), QStringLiteral("1"), {}, QStringLiteral("Entre com a quantidade de títulos")},
    };
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosVRSA::Abre();
    ASSERT_NE(f, nullptr);
    f->SelecionaLinha(2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so the first message is this case's own.
        mensagens.clear();
        bool aberto = false;
        QString quantidade;
        noDialogo<TfrmBemOutrasDet>(
            [&](TfrmBemOutrasDet *d) {
                escolhe(d->cmbBem, QStringLiteral("4500"));
                d->rbPos->setChecked(true);
                d->txtQtd->setText(c.quantidade);
                d->txtValorUnit->setText(c.unitario);
                // Typed, not yet left: the post checks it.
                if (!c.cnpj.isEmpty())
                    d->findChild<TZORPADBEdit *>(QStringLiteral("txtCGC"))->setText(FormataCPFCNPJ(c.cnpj));
                // The post is pressed inside the dialog so that its state after the refusal can be
                // read before it closes.
                d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
                aberto = d->isVisible();
                quantidade = d->txtQtd->text();
            },
            false);
        f->frame(2)->onInsere();
        // Still on screen with what was typed.
        EXPECT_TRUE(aberto);
        // The quantity field keeps what was typed: empty stays empty, text stays text.
        EXPECT_EQ(quantidade.isEmpty(), c.quantidade.isEmpty());
        ASSERT_FALSE(mensagens.entries().isEmpty());
        EXPECT_EQ(mensagens.entries().first().text, c.mensagem);
        // No row is written for any refused entry.
        EXPECT_TRUE(bens().isEmpty());
    }
}

TEST_F(JanelasFundos, EditingKeepsThePositionsNumberAndFund)
{
    sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, "
                       "funCGC, entCodigoFundo, bmvQuantidade, bmvValorUnitario, bmvTipoFixado, Tpnid, Tpmid) VALUES "
                       "('11001', '2024-01-01', 3, 'Z', 'N', '1002', '%1', '11001', 1, 1, 'PRE', 1, 3), "
                       "('11001', '2024-01-01', 9, 'Z', 'N', '1002', '%2', '11001', 1, 1, 'PRE', 1, 3);\n")
            .arg(kA, kB));
    // VRSA opens on fund A, so only row 3 is listed; row 9 under B is out of view.
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosVRSA::Abre();
    ASSERT_NE(f, nullptr);
    f->SelecionaLinha(1);
    ASSERT_EQ(f->dataset(1)->recordCount(), 1);
    noDialogo<TfrmBemTituloDet>([](TfrmBemTituloDet *d) { d->txtQtd->setText(QStringLiteral("2")); });
    f->frame(1)->onEdita();
    // The quantity becomes 2 and the valuation 2 × 1 = 2. The group stays NULL, since editing does
    // not set the 0 that an insert does. Row 9 is untouched.
    EXPECT_EQ(bens(), (QStringList{QStringLiteral("3|Z|N|1002|<null>|%1|11001|<null>|2|2|1|3").arg(kA),
                                   QStringLiteral("9|Z|N|1002|<null>|%1|11001|<null>|1|<null>|1|3").arg(kB)}));
    EXPECT_EQ(f->dataset(1)->value(QStringLiteral("bmvID")).toInt(), 3);
}

TEST_F(JanelasFundos, NewNumbersFollowTheMonthAndTheTableOfTheRegister)
{
    sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada) VALUES "
                       "('11001', '2024-01-01', 4, 'S'), ('11001', '2023-12-01', 40, 'Z'), ('22002', '2024-01-01', 90, 'Z');\n"
                       "INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada) VALUES "
                       "('11001', '2023-12-01', 7, '0');\n"));
    struct Caso {
        QDate mes;
        const char *tabela;
        int proximo, proximoAcoes;
    };
    // Numbers count per entity, month and table. The highest existing number plus one is used:
    // January gives 5, from 4, and entity 22002's 90 is ignored. December gives 41, and in
    // BensAtivosFIE 8. An empty month gives 1, or 0 for shares. BensVinculados rows do not count
    // for BensAtivosFIE.
    const QList<Caso> casos{
        {QDate(2024, 1, 1), "BensVinculados", 5, 5},
        {QDate(2023, 12, 1), "BensVinculados", 41, 41},
        {QDate(2024, 2, 1), "BensVinculados", 1, 0},
        {QDate(2023, 12, 1), "BensAtivosFIE", 8, 8},
        {QDate(2024, 1, 1), "BensAtivosFIE", 1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ativos::ProximoBmvID(*base.con, QStringLiteral("11001"), c.mes, QLatin1String(c.tabela)), c.proximo);
        EXPECT_EQ(ativos::ProximoBmvIDAcoes(*base.con, QStringLiteral("11001"), c.mes, QLatin1String(c.tabela)), c.proximoAcoes);
    }
    // A name that is neither table never reaches a statement.
    EXPECT_THROW(ativos::ProximoBmvID(*base.con, QStringLiteral("11001"), QDate(2024, 1, 1), QStringLiteral("Entidades; --")),
                 EQorError);
}

TEST_F(JanelasFundos, APositionIsKeptUnderTheChosenFundOfQuotas)
{
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosVRSA::Abre();
    ASSERT_NE(f, nullptr);
    // Fund A is not a fund of quotas, so the combo is empty and disabled.
    EXPECT_EQ(f->cmbCGCFundoFIQE->count(), 0);
    EXPECT_FALSE(f->cmbCGCFundoFIQE->isEnabled());
    f->cmbCGCFundo->setCurrentIndex(1);
    EXPECT_EQ(f->fundoSelecionado(), kB);
    // Choosing B lists its two funds of quotas and selects the first.
    ASSERT_EQ(f->cmbCGCFundoFIQE->count(), 2);
    EXPECT_TRUE(f->cmbCGCFundoFIQE->isEnabled());
    EXPECT_EQ(f->fundoCotasSelecionado(), kCotas1);
    f->cmbCGCFundoFIQE->setCurrentIndex(1);
    adicionaTitulo(f);
    // An empty month gives a bond number 1. The row carries the second fund of quotas, as chosen.
    EXPECT_EQ(bens(), QStringList{QStringLiteral("1|Z|N|1002|0|%1|11001|%2|3|4.5|1|3").arg(kB, kCotas2)});
    EXPECT_EQ(f->dataset(1)->recordCount(), 1);
    // The other fund of quotas, and the other fund, list nothing of it.
    f->cmbCGCFundoFIQE->setCurrentIndex(0);
    // The list filters on both the fund and the fund of quotas.
    EXPECT_EQ(f->dataset(1)->recordCount(), 0);
    f->cmbCGCFundo->setCurrentIndex(0);
    EXPECT_EQ(f->dataset(1)->recordCount(), 0);
    // Before April 2009 there is no fund of quotas to choose.
    seleciona(QStringLiteral("11001"), quadros, QDate(2009, 3, 1));
    RefreshOpenForms();
    // After the reload for March 2009, no fund of quotas is selected.
    EXPECT_TRUE(f->fundoCotasSelecionado().isEmpty());
}

TEST_F(JanelasFundos, ACompanyWithoutPlansWithFundsIsTold)
{
    // The life-side PRI plan's fund is not among the special funds.
    try {
        // Abre throws instead of returning a window when the company has no such plan.
        TFrmAtivosFundosPRIVI::Abre();
        FAIL() << "opened";
    } catch (const EQorError &e) {
        EXPECT_EQ(TextoErro(e), QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
    }
}

} // namespace
