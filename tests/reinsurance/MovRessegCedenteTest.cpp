// Quadro 100 in both generations: the checks of a movement, one row per
// cedent (and currency), a delete that takes only the row deleted.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/MovRessegCedente.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

class MovRessegCedenteTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (501, '00501', 'Cedente Um', NULL), "
            "(777, '00777', 'Sem operação', NULL);\n");
    }
    // Builds a movement for cedent 501 with the given currency and premium, and with commission
    // and indemnity set to 0.
    MovimentoCedente mov(QVariant moeda, double premios = 0)
    {
        return MovimentoCedente{501, moeda, premios, 0.0, 0.0};
    }
};

TEST_F(MovRessegCedenteTest, ExclusaoLevaSoAMoedaExcluida)
{
    // In the by-currency generation each cedent and currency pair is one row: BRL and USD are both
    // accepted, but a second USD is rejected.
    GravaMovimentoCedente(*base.con, GeracaoQ100::PorMoeda, kEmp, kJan, mov(QStringLiteral("BRL"), 10));
    GravaMovimentoCedente(*base.con, GeracaoQ100::PorMoeda, kEmp, kJan, mov(QStringLiteral("USD"), 20));
    EXPECT_THROW(GravaMovimentoCedente(*base.con, GeracaoQ100::PorMoeda, kEmp, kJan, mov(QStringLiteral("USD"), 30)), qor::EQorError);
    // Deleting by cedent and BRL removes only that row from MovRessegCedenteM, the table the
    // by-currency generation writes.
    ExcluiMovimentoCedente(*base.con, GeracaoQ100::PorMoeda, kEmp, kJan, 501, QStringLiteral("BRL"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT Rssid, moeCodigo, MrcPremios FROM MovRessegCedenteM")), QStringList{QStringLiteral("501|USD|20")});

    // An edit may change the currency of its own row.
    const MovimentoCedente antes = mov(QStringLiteral("USD"));
    GravaMovimentoCedente(*base.con, GeracaoQ100::PorMoeda, kEmp, kJan, mov(QStringLiteral("EUR"), 5), &antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT moeCodigo, MrcPremios FROM MovRessegCedenteM")), QStringList{QStringLiteral("EUR|5")});
}

TEST_F(MovRessegCedenteTest, CamposExigidosEZeroAceito)
{
    struct Caso {
        MovimentoCedente m;
        GeracaoQ100 g;
        QString mensagem;
    };
    // Each case leaves out one field or names a cedent the company does not operate with. An empty
    // value counts as not filled, and the currency is required by currency but not by cedent.
    const QList<Caso> casos = {
        {{{}, {}, 1.0, 1.0, 1.0}, GeracaoQ100::PorCedente, QStringLiteral("O campo \"Cedente\" não foi preenchido.")},
        {{501, {}, 1.0, 1.0, 1.0}, GeracaoQ100::PorMoeda, QStringLiteral("O campo \"Moeda\" não foi preenchido.")},
        {{501, {}, {}, 1.0, 1.0}, GeracaoQ100::PorCedente, QStringLiteral("O campo \"Prêmios\" não foi preenchido.")},
        {{501, {}, 1.0, {}, 1.0}, GeracaoQ100::PorCedente, QStringLiteral("O campo \"Comissão\" não foi preenchido.")},
        {{501, {}, 1.0, 1.0, {}}, GeracaoQ100::PorCedente, QStringLiteral("O campo \"Indenização\" não foi preenchido.")},
        {{777, {}, 1.0, 1.0, 1.0}, GeracaoQ100::PorCedente,
         QStringLiteral("A cedente escolhida não está entre as companhias com que a empresa opera neste mês.")},
    };
    for (const Caso &c : casos) {
        try {
            GravaMovimentoCedente(*base.con, c.g, kEmp, kJan, c.m);
            // Reached only when the save does not throw; the expected message is printed to
            // identify the failing case.
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const qor::EQorError &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
    // None of the rejected saves left a row behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovRessegCedente")), 0);
    // Zero amounts count as filled: a movement with no currency and all amounts at 0 is saved by
    // cedent as 0|0|0.
    GravaMovimentoCedente(*base.con, GeracaoQ100::PorCedente, kEmp, kJan, mov({}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT MrcPremios, MrcComissao, MrcIndenizacao FROM MovRessegCedente")),
              QStringList{QStringLiteral("0|0|0")});
}

TEST_F(MovRessegCedenteTest, TextosDoMes)
{
    // Months that end a quarter give the quarter's span, and the December text keeps a double
    // space before 'de'. A month that ends no quarter yields only the label.
    EXPECT_EQ(PeriodoTrimestre(QDate(2024, 3, 1)), QStringLiteral("Período: Janeiro à Março de 2024"));
    EXPECT_EQ(PeriodoTrimestre(QDate(2024, 12, 1)), QStringLiteral("Período: Outubro à Dezembro  de 2024"));
    EXPECT_EQ(PeriodoTrimestre(QDate(2024, 2, 1)), QStringLiteral("Período:"));
    // For May 2014 the by-currency message names the Operação com Companhias register, while the
    // by-cedent message, and the by-currency one for April 2014, point to Quadro 1.
    EXPECT_EQ(MensagemSemCedentes(GeracaoQ100::PorMoeda, QDate(2014, 5, 1)),
              QStringLiteral("Não foram selecionados as companhias no cadastro de Operação com Companhias."));
    EXPECT_EQ(MensagemSemCedentes(GeracaoQ100::PorCedente, QDate(2014, 5, 1)),
              QStringLiteral("Não foram selecionados as companhias no Quadro 1 - Dados Cadastrais - Operação com Companhias."));
    EXPECT_EQ(MensagemSemCedentes(GeracaoQ100::PorMoeda, QDate(2014, 4, 1)),
              QStringLiteral("Não foram selecionados as companhias no Quadro 1 - Dados Cadastrais - Operação com Companhias."));
}

} // namespace
