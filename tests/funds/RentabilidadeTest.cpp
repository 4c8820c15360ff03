// The FIE funds' patrimony in deferral and in benefit: the funds each use of
// the dialog offers by era, the numbers as typed, and offscreen the insert
// refused when every fund has its row, a row stored under its quadro, and a
// refused entry (no fund, letters) kept on screen with nothing stored.

#include "FundosFixture.h"
#include "assets/DialogosAtivos.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/funds/Rentabilidade.h"
#include "quadros/funds/ui/Rentabilidade.h"

#include <QLabel>

using namespace qor;
using namespace qor::fundos;

namespace {

const QString kFundoRent1 = QStringLiteral("12121212000112"), kFundoRent2 = QStringLiteral("13131313000113"), kFundoRent3 = QStringLiteral("14141414000114");

class Patrimonio : public fundostest::Base {
protected:
    void SetUp() override
    {
        quadros << QStringLiteral("341") << QStringLiteral("342");
        fundostest::Base::SetUp();
        // F1 a fund of quotas with a mnemonic, in force; F2 ordinary, in
        // force; F3 ended in 2018 but operated in 2024.
        sql(QStringLiteral("DELETE FROM CNPJFIE;\n"
                           "INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, cnfFundoCotas, CNFMNEMONICO, cnfInicioVigencia, cnfFimVigencia) "
                           "VALUES ('11001', '%1', 'S', 'FIQ UM', '2010-01-01', '2999-12-01'), "
                           "('11001', '%2', 'N', NULL, '2010-01-01', '2999-12-01'), ('11001', '%3', 'N', NULL, '2010-01-01', '2018-12-01'), "
                           "('99999', '%2', 'N', NULL, '2010-01-01', '2999-12-01');\n"
                           "INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('11001', '2024-01-01', '%1'), "
                           "('11001', '2024-01-01', '%3');\n")
                .arg(kFundoRent1, kFundoRent2, kFundoRent3));
    }
    QStringList linhasPatrimonio()
    {
        return linhas(QStringLiteral("SELECT QuaID, funCGC, rtfnValorPatrLiq, rtfnQtdCotas, rtfnValorCota, rtfnRentabMes, rtfnRentabAno, "
                                     "rtfnTaxaIndexadoraPlano FROM RENTABILIDADEFUNDOS ORDER BY QuaID, funCGC"));
    }
};

TEST_F(Patrimonio, EachUseOffersTheFundsOfItsEraWithoutThoseAlreadyRegistered)
{
    sql(QStringLiteral("INSERT INTO RENTABILIDADEFUNDOS (entCodigo, mrfMesAno, funCGC, QuaID) VALUES "
                       "('11001', '2018-06-01', '%1', 342), ('11001', '2024-01-01', '%1', 342);\n")
            .arg(kFundoRent1));
    struct Caso {
        QDate mes;
        int quadro;
        UsoFundos uso;
        QStringList fundos;
    };
    const QDate antes(2018, 6, 1), depois(2024, 1, 1);
    const QList<Caso> casos{
        // Before September 2019 the funds in force, without those of the quadro.
        {antes, 342, UsoFundos::Inclusao, {kFundoRent2, kFundoRent3}},
        {antes, 342, UsoFundos::Alteracao, {kFundoRent1, kFundoRent2, kFundoRent3}},
        {antes, 342, UsoFundos::Visualizacao, {kFundoRent1, kFundoRent2, kFundoRent3}},
        // The other quadro takes the same fund.
        {antes, 341, UsoFundos::Inclusao, {kFundoRent1, kFundoRent2, kFundoRent3}},
        // From then on those operated in the month, whatever their period.
        {depois, 342, UsoFundos::Inclusao, {kFundoRent3}},
        {depois, 342, UsoFundos::Alteracao, {kFundoRent1, kFundoRent3}},
        {depois, 341, UsoFundos::Inclusao, {kFundoRent1, kFundoRent3}},
        {depois, 342, UsoFundos::Visualizacao, {kFundoRent1, kFundoRent3}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.quadro) + " "
                     + std::to_string(static_cast<int>(c.uso)));
        EXPECT_EQ(FundosPatrimonio(*base.con, QStringLiteral("11001"), c.mes, c.quadro, c.uso, kFundoRent1), c.fundos);
    }
    const DadosFundoFIE d = DadosFundo(*base.con, QStringLiteral("11001"), kFundoRent1);
    EXPECT_TRUE(d.fundoCotas);
    EXPECT_EQ(d.mnemonico, QStringLiteral("FIQ UM"));
    EXPECT_FALSE(DadosFundo(*base.con, QStringLiteral("11001"), kFundoRent2).fundoCotas);
}

TEST(ConvertePatrimonio, NumbersAreTakenAsTypedAndLettersAreNamed)
{
    const ValoresConvertidos v =
        ConvertePatrimonio({QStringLiteral("1.234,56"), QStringLiteral("10,12345"), QString(), QStringLiteral("0"),
                            QStringLiteral("-1,5"), QStringLiteral("  "), QStringLiteral("0,25")});
    EXPECT_DOUBLE_EQ(v.valorPL.toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(v.qtdCotas.toDouble(), 10.12345);
    EXPECT_TRUE(v.valorCota.isNull());
    EXPECT_DOUBLE_EQ(v.qtdCotasResgatadas.toDouble(), 0);
    // Negative profitability is kept.
    EXPECT_DOUBLE_EQ(v.rentabMes.toDouble(), -1.5);
    EXPECT_TRUE(v.rentabAno.isNull());
    try {
        ConvertePatrimonio({QString(), QString(), QStringLiteral("1,2x"), QString(), QString(), QString(), QString()});
        FAIL() << "accepted";
    } catch (const EQorError &e) {
        EXPECT_EQ(TextoErro(e), QStringLiteral("O valor \"1,2x\" do campo \"Valor da Cota\" não é um número válido."));
    }
}

TEST_F(Patrimonio, ARowIsStoredUnderItsQuadroAndARefusedEntryStaysOnScreen)
{
    TfrmRentabBen *f = TfrmRentabBen::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 49D - Patrimônio em Benefício"));

    // Posting without a fund: told, the dialog stays open with what was typed.
    bool aberto = false;
    QString digitado;
    ativostest::noDialogo<TfrmRentabBenDet>(
        [&](TfrmRentabBenDet *d) {
            d->edtValorPatrLiq->setText(QStringLiteral("1.000,00"));
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            aberto = d->isVisible();
            digitado = d->edtValorPatrLiq->text();
        },
        false);
    mensagens.clear();
    f->fraFiltroCadastro->onInsere();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(digitado, QStringLiteral("1.000,00"));
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Selecione um fundo")));
    // Letters in a value: named, nothing stored.
    mensagens.clear();
    ativostest::noDialogo<TfrmRentabBenDet>(
        [&](TfrmRentabBenDet *d) {
            ativostest::escolhe(d->cmbCGC, kFundoRent1);
            d->edtRentabMes->setText(QStringLiteral("abc"));
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            aberto = d->isVisible();
        },
        false);
    f->fraFiltroCadastro->onInsere();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(linhasPatrimonio().isEmpty());
    ASSERT_FALSE(mensagens.texts().isEmpty());
    EXPECT_TRUE(mensagens.texts().last().contains(QStringLiteral("não é um número válido")));

    // A fund of quotas picked shows so; the row is stored under 49D.
    QString fic, mnemonico;
    ativostest::noDialogo<TfrmRentabBenDet>([&](TfrmRentabBenDet *d) {
        EXPECT_EQ(d->cmbCGC->count(), 2);
        ativostest::escolhe(d->cmbCGC, kFundoRent1);
        fic = d->lblFIC->text();
        mnemonico = d->lblMnemonico->text();
        d->edtValorPatrLiq->setText(QStringLiteral("1.000,50"));
        d->edtQtdCotas->setText(QStringLiteral("10,5"));
        d->edtRentabMes->setText(QStringLiteral("-1,25"));
    });
    f->fraFiltroCadastro->onInsere();
    EXPECT_EQ(fic, QStringLiteral("FIQE: SIM"));
    EXPECT_EQ(mnemonico, QStringLiteral("Mnemônico: FIQ UM"));
    ativostest::noDialogo<TfrmRentabBenDet>([&](TfrmRentabBenDet *d) {
        // Only the fund left is offered.
        ASSERT_EQ(d->cmbCGC->count(), 1);
        ativostest::escolhe(d->cmbCGC, kFundoRent3);
        d->edtTaxaAdm->setText(QStringLiteral("1,5"));
    });
    f->fraFiltroCadastro->onInsere();
    EXPECT_EQ(linhasPatrimonio(), (QStringList{QStringLiteral("342|%1|1000.5|10.5|<null>|-1.25|<null>|<null>").arg(kFundoRent1),
                                               QStringLiteral("342|%1|<null>|<null>|<null>|<null>|<null>|1.5").arg(kFundoRent3)}));
    EXPECT_EQ(f->sqlCadastro->recordCount(), 2);

    // Every fund has its row in 49D: the insert is refused there, not in 49C.
    mensagens.clear();
    f->fraFiltroCadastro->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Não há planos disponíveis para serem cadastrados")));
    TfrmRentabDif *dif = TfrmRentabDif::Abre();
    ASSERT_NE(dif, nullptr);
    ativostest::noDialogo<TfrmRentabDifDet>([&](TfrmRentabDifDet *d) {
        EXPECT_EQ(d->cmbCGC->count(), 2);
        ativostest::escolhe(d->cmbCGC, kFundoRent3);
    });
    dif->fraFiltroCadastro->onInsere();
    EXPECT_EQ(linhasPatrimonio().size(), 3);

    // Editing keeps its fund and may change the values.
    ASSERT_TRUE(f->sqlCadastro->locate(QStringLiteral("funCGC"), kFundoRent3));
    ativostest::noDialogo<TfrmRentabBenDet>([&](TfrmRentabBenDet *d) {
        EXPECT_EQ(d->cmbCGC->currentData().toString(), kFundoRent3);
        EXPECT_EQ(d->edtTaxaAdm->Value(), 1.5);
        d->edtTaxaAdm->setText(QStringLiteral("2"));
    });
    f->fraFiltroCadastro->onEdita();
    EXPECT_EQ(linhasPatrimonio().at(2), QStringLiteral("342|%1|<null>|<null>|<null>|<null>|<null>|2").arg(kFundoRent3));
}

} // namespace
