// The fund asset register windows offscreen: each plan type's register opens
// on its funds and adds a bond under its register code and the chosen fund
// (and fund of quotas); a company without such plans is told so.

#include "FundosFixture.h"
#include "assets/DialogosAtivos.h"

#include "framework/Global.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/assets/ui/BemDet.h"
#include "quadros/funds/ui/AtivosFundos.h"

#include <QRadioButton>

using namespace qor;
using namespace ativostest;
using namespace fundostest;

namespace {

class JanelasFundos : public fundostest::Base {
protected:
    QStringList bens()
    {
        return linhas(QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, grpCodigo, funCGC, entCodigoFundo, "
                                     "cnpjfiqe, bmvQuantidade, bmvValorAvaliacao, Tpnid, Tpmid FROM BensVinculados ORDER BY bmvID"));
    }
    void adicionaTitulo(TFrmAtivosFundosRegistro *f)
    {
        f->SelecionaLinha(1);
        noDialogo<TfrmBemTituloDet>([](TfrmBemTituloDet *d) {
            escolhe(d->cmbBem, QStringLiteral("1002"));
            d->rbPre->setChecked(true);
            d->txtQtd->setText(QStringLiteral("3"));
            d->txtValorUnit->setText(QStringLiteral("1,5"));
        });
        f->frame(1)->onInsere();
    }
};

TEST_F(JanelasFundos, EachRegisterAddsABondUnderItsCodeAndFund)
{
    struct Caso {
        const char *nome;
        std::function<TFrmAtivosFundosRegistro *()> abre;
        QString operacao, fundo;
        QStringList fundos;
    };
    const QList<Caso> casos{
        {"VRSA", [] { return static_cast<TFrmAtivosFundosRegistro *>(TFrmAtivosFundosVRSA::Abre()); }, QStringLiteral("Z"), kA, {kA, kB}},
        {"PRSA", [] { return static_cast<TFrmAtivosFundosRegistro *>(TFrmAtivosFundosPRSA::Abre()); }, QStringLiteral("V"), kC, {kC}},
        {"PRI pension", [] { return static_cast<TFrmAtivosFundosRegistro *>(TFrmAtivosFundosPRIPREV::Abre()); }, QStringLiteral("X"), kD,
         {kD}},
        {"all plans", [] { return static_cast<TFrmAtivosFundosRegistro *>(TFrmAtivosFundos::Abre()); }, QStringLiteral("0"), kA,
         {kA, kB, kC, kD}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM BensVinculados;\n"
                           "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, "
                           "funCGC) VALUES ('11001', '2024-01-01', 7, 'S', 'N', '1002', NULL), "
                           "('11001', '2024-01-01', 4, '%1', 'B', '1002', '%2');\n")
                .arg(c.operacao, c.fundo));
        TFrmAtivosFundosRegistro *f = c.abre();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->paginas(), 3);
        QStringList oferecidos;
        for (int i = 0; i < f->cmbCGCFundo->count(); ++i)
            oferecidos << f->cmbCGCFundo->itemData(i).toString();
        EXPECT_EQ(oferecidos, c.fundos);
        EXPECT_EQ(f->fundoSelecionado(), c.fundo);
        // A blocked-plan row is no fund position; the linked register's is not this one's.
        EXPECT_EQ(f->dataset(1)->recordCount(), 0);

        adicionaTitulo(f);
        // The next number of the month over every register.
        EXPECT_EQ(bens(), (QStringList{
                              QStringLiteral("4|%1|B|1002|<null>|%2|<null>|<null>|<null>|<null>|<null>|<null>").arg(c.operacao, c.fundo),
                              QStringLiteral("7|S|N|1002|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"),
                              QStringLiteral("8|%1|N|1002|0|%2|11001|<null>|3|4.5|1|3").arg(c.operacao, c.fundo),
                          }));
        EXPECT_EQ(f->dataset(1)->recordCount(), 1);
        EXPECT_EQ(f->dataset(1)->value(QStringLiteral("bmvID")).toInt(), 8);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(JanelasFundos, APositionIsKeptUnderTheChosenFundOfQuotas)
{
    TFrmAtivosFundosRegistro *f = TFrmAtivosFundosVRSA::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbCGCFundoFIQE->count(), 0);
    EXPECT_FALSE(f->cmbCGCFundoFIQE->isEnabled());
    f->cmbCGCFundo->setCurrentIndex(1);
    EXPECT_EQ(f->fundoSelecionado(), kB);
    ASSERT_EQ(f->cmbCGCFundoFIQE->count(), 2);
    EXPECT_TRUE(f->cmbCGCFundoFIQE->isEnabled());
    EXPECT_EQ(f->fundoCotasSelecionado(), kCotas1);
    f->cmbCGCFundoFIQE->setCurrentIndex(1);
    adicionaTitulo(f);
    EXPECT_EQ(bens(), QStringList{QStringLiteral("1|Z|N|1002|0|%1|11001|%2|3|4.5|1|3").arg(kB, kCotas2)});
    EXPECT_EQ(f->dataset(1)->recordCount(), 1);
    // The other fund of quotas, and the other fund, list nothing of it.
    f->cmbCGCFundoFIQE->setCurrentIndex(0);
    EXPECT_EQ(f->dataset(1)->recordCount(), 0);
    f->cmbCGCFundo->setCurrentIndex(0);
    EXPECT_EQ(f->dataset(1)->recordCount(), 0);
    // Before April 2009 there is no fund of quotas to choose.
    seleciona(QStringLiteral("11001"), quadros, QDate(2009, 3, 1));
    RefreshOpenForms();
    EXPECT_TRUE(f->fundoCotasSelecionado().isEmpty());
}

TEST_F(JanelasFundos, ACompanyWithoutPlansWithFundsIsTold)
{
    // The life-side PRI plan's fund is not among the special funds.
    try {
        TFrmAtivosFundosPRIVI::Abre();
        FAIL() << "opened";
    } catch (const EQorError &e) {
        EXPECT_EQ(TextoErro(e), QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
    }
}

} // namespace
