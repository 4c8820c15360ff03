// Fund profitability (quadros 49, 49A, 49B): the funds of a type by era, the
// closing gate, the stored row, and the window offscreen moving between funds,
// deleting and re-reading after a change of month.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/pension/Rentabilidade.h"
#include "quadros/pension/ui/PGBLRentab.h"

#include <QComboBox>
#include <QLabel>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

const QString kF1 = QStringLiteral("11222333000181");
const QString kF2 = QStringLiteral("11444777000161");
const QString kF3 = QStringLiteral("19131243000197");
const QDate kMar09(2009, 3, 1);
const QDate kAbr09(2009, 4, 1);
const QDate kMai10(2010, 5, 1);

class Rentab : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // F1 and F2 behind PGBL plans, F3 behind a VGBL plan; only F2 (of the
        // company's group, typed PGBL) is in the fund register.
        sql(QStringLiteral(
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '11222333000181'), ('11001', '11444777000161'),"
            "('11001', '19131243000197');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES ('11001', 1, 4, 'P-1'), ('11001', 2, 4, 'P-2'),"
            "('11001', 3, 7, 'V-1'), ('11001', 4, 5, 'A-1');"
            "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 1, '11222333000181'),"
            "('11001', 2, '11444777000161'), ('11001', 2, '11222333000181'), ('11001', 3, '19131243000197');"
            "INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfFundoCotas, CNFMNEMONICO, tpCodigo) VALUES "
            "('11001', '11444777000161', 'S', 'MNEMO2', 4), ('11001', '19131243000197', 'N', NULL, 7)"));
        quadros << QStringLiteral("58") << QStringLiteral("231") << QStringLiteral("232");
    }
    ChaveRentab k(const QString &fundo, const QDate &mes, int qua = kQuadro49A, int tipo = 4)
    {
        return {kPrev, mes, fundo, qua, tipo};
    }
};

} // namespace

TEST_F(Rentab, FundosDoTipoPorEra)
{
    const struct {
        QDate mes;
        int tipo;
        QStringList fundos;
    } casos[] = {
        {kMar09, 4, {kF1, kF2}},   // every fund behind a PGBL plan, once
        {kAbr09, 4, {kF2}},        // only what the fund register names
        {kMar09, 7, {kF3}},
        {kAbr09, 7, {kF3}},
        {kMar09, 5, {}},           // a PAGP plan without funds
        {kAbr09, 6, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString() + " tipo " + std::to_string(c.tipo));
        EXPECT_EQ(FundosRentab(*base.con, kPrev, c.mes, c.tipo), c.fundos);
        EXPECT_EQ(HaFundosRentab(*base.con, kPrev, c.mes, c.tipo), !c.fundos.isEmpty());
        EXPECT_TRUE(FundosRentab(*base.con, kCap, c.mes, c.tipo).isEmpty());
    }
}

TEST_F(Rentab, FechamentoExigePLECetipConformeOMes)
{
    const struct {
        int qua;
        QDate mes;
        bool vazios;
        QString pl, cetip;
        CampoRentab campo;
    } casos[] = {
        {kQuadro49A, kMar09, true, {}, {}, CampoRentab::Nenhum},               // nothing typed before April 2009
        {kQuadro49A, kAbr09, true, {}, {}, CampoRentab::ValorPL},              // from April 2009 never empty
        {kQuadro49B, kMai10, false, QStringLiteral("0,00"), {}, CampoRentab::ValorPL},
        {kQuadro49B, kMai10, false, QStringLiteral("0"), {}, CampoRentab::ValorPL},
        {kQuadro49A, kMai10, false, QStringLiteral("1.234,50"), {}, CampoRentab::Nenhum},
        {kQuadro49A, kMar09, false, QStringLiteral("10,00"), {}, CampoRentab::Cetip},
        {kQuadro49A, kMar09, false, QStringLiteral("10,00"), QStringLiteral("ABC"), CampoRentab::Nenhum},
        {kQuadro49, kMai10, false, {}, {}, CampoRentab::Nenhum},               // quadro 49 has no gate
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pl.toStdString() + "/" + c.mes.toString(Qt::ISODate).toStdString());
        const BloqueioFechamento b = BloqueioRentab(c.qua, c.mes, c.vazios, c.pl, c.cetip);
        EXPECT_EQ(b.campo, c.campo);
        EXPECT_EQ(b.mensagem.isEmpty(), c.campo == CampoRentab::Nenhum);
    }
    EXPECT_EQ(BloqueioRentab(kQuadro49A, kMai10, false, QStringLiteral("0,00"), {}).mensagem,
              QStringLiteral("O campo Valor do PL deve ser preenchido com valores diferentes de zero."));
}

TEST_F(Rentab, LinhaGravadaSubstituidaEExcluida)
{
    ValoresRentab v;
    v.valorPL = 1500.25;
    v.rentabMes = 0.01234;
    v.codCetip = QStringLiteral("  abc12 ");
    GravaRentab(*base.con, k(kF2, kMai10), v);
    v.valorPL = 1600.0;
    GravaRentab(*base.con, k(kF2, kMai10), v);
    // Another quadro and type of the same fund are rows of their own.
    GravaRentab(*base.con, k(kF2, kMai10, kQuadro49B), v);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE funCGC = '11444777000161'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE QuaID = 231 AND pbrtTIPO = 231 "
                                   "AND pbrtValorPatrLiq = 1600 AND pbrtCodCetip = 'ABC12' AND pbrtQtdCotas IS NULL")),
              1);
    const auto lido = LeRentab(*base.con, k(kF2, kMai10));
    ASSERT_TRUE(lido.has_value());
    EXPECT_DOUBLE_EQ(lido->rentabMes.toDouble(), 0.01234);
    EXPECT_TRUE(lido->qtdCotas.isNull());
    ExcluiRentab(*base.con, k(kF2, kMai10));
    EXPECT_FALSE(LeRentab(*base.con, k(kF2, kMai10)).has_value());
    EXPECT_TRUE(LeRentab(*base.con, k(kF2, kMai10, kQuadro49B)).has_value());
    EXPECT_THROW(GravaRentab(*base.con, k(QString(), kMai10), v), EQorError);
}

TEST_F(Rentab, AberturaRecusadaSemFundoDoTipo)
{
    seleciona(kPrev, 1, kMai10);
    try {
        TfrmPGBLRentab::Abre(kQuadro49B, 6);
        FAIL() << "abriu";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há planos cadastrados"));
    }
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

TEST_F(Rentab, JanelaGuardaAoTrocarFundoEReleAoTrocarMes)
{
    seleciona(kPrev, 1, kMar09);
    TfrmPGBLRentab *f = TfrmPGBLRentab::Abre(kQuadro49A, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 49A - PGBL - Rentabilidade - Período de Diferimento"));
    ASSERT_EQ(f->cmbCGC->count(), 2);
    EXPECT_EQ(f->cmbCGC->itemText(0), QStringLiteral("11.222.333/0001-81"));
    EXPECT_FALSE(f->txtCETIP->isHidden());
    EXPECT_TRUE(f->lblFIC->isHidden());

    // Typed for the first fund, stored when the second is chosen.
    f->txtValorPL->setText(QStringLiteral("2.500,00"));
    f->txtCETIP->setText(QStringLiteral("CET1"));
    f->cmbCGC->setCurrentIndex(1);
    f->cmbCGCClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE funCGC = '11222333000181' AND mrfMesAno = '2009-03-01' "
                                   "AND QuaID = 231 AND tpCodigo = 4 AND pbrtValorPatrLiq = 2500 AND pbrtCodCetip = 'CET1'")),
              1);
    EXPECT_TRUE(f->txtValorPL->text().isEmpty());

    // An untouched fund writes nothing; a close with only the PL is refused
    // in March 2009 for want of the CETIP code, and the window stays.
    f->txtValorPL->setText(QStringLiteral("10,00"));
    f->Close();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("O campo Código CETIP deve ser preenchido.")));
    EXPECT_EQ(QuantidadeFormsAbertos(), 1);

    // In April 2009 the values of March stay stored under March, the list
    // is the fund register's and the CETIP code gives way to the FIC labels.
    f->txtCETIP->setText(QStringLiteral("CET2"));
    seleciona(kPrev, 1, kAbr09);
    f->DoChangeFilter();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE mrfMesAno = '2009-03-01'")), 2);
    ASSERT_EQ(f->cmbCGC->count(), 1);
    EXPECT_TRUE(f->txtCETIP->isHidden());
    EXPECT_EQ(f->lblFIC->text(), QStringLiteral("FIC: SIM"));
    EXPECT_EQ(f->lblMnemonico->text(), QStringLiteral("Mnemônico: MNEMO2"));
    EXPECT_TRUE(f->txtValorPL->text().isEmpty());

    // Apagar on a stored row deletes it without a question.
    f->txtValorPL->setText(QStringLiteral("7,00"));
    f->GravaAtual();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE mrfMesAno = '2009-04-01'")), 1);
    f->btnApagaClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE mrfMesAno = '2009-04-01'")), 0);
    EXPECT_TRUE(f->txtValorPL->text().isEmpty());

    // From April 2009 the window closes only with a non-zero net assets value.
    mensagens.clear();
    f->Close();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("O campo Valor do PL deve ser preenchido.")));
    EXPECT_EQ(QuantidadeFormsAbertos(), 1);
    f->txtValorPL->setText(QStringLiteral("1,00"));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE mrfMesAno = '2009-04-01' AND pbrtValorPatrLiq = 1")), 1);
}

TEST_F(Rentab, Quadro49ServeOsDoisTiposNumaJanela)
{
    seleciona(kPrev, 1, kMar09);
    TfrmPGBLRentab *f = TfrmPGBLRentab::Abre(kQuadro49, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->txtTaxaIndexadoraPlano->isHidden());
    EXPECT_EQ(f->cmbCGC->count(), 2);
    f->txtQtdCotas->setText(QStringLiteral("3,5"));
    EXPECT_EQ(TfrmPGBLRentab::Abre(kQuadro49, 7), f);
    EXPECT_EQ(f->tpCodigo(), 7);
    ASSERT_EQ(f->cmbCGC->count(), 1);
    EXPECT_EQ(f->cmbCGC->currentData().toString(), kF3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLRent WHERE QuaID = 58 AND tpCodigo = 4 AND pbrtQtdCotas = 3.5")), 1);
    // A 49A window of the same type is a window of its own.
    TfrmPGBLRentab *a = TfrmPGBLRentab::Abre(kQuadro49A, 4);
    EXPECT_NE(a, f);
    EXPECT_EQ(QuantidadeFormsAbertos(), 2);
}
