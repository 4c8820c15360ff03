// Quadros 51AR and 51R on a reinsurer: the values of one group contract and
// reinsurer, nothing to type until both are chosen, the previous reinsurer's
// values saved on a switch, and the contract list following the month.

#include "ResseguroFixture.h"

#include "common/Janelas.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ui/MovRes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

using namespace qor;
using resstest::kEmp;
using resstest::kFev;
using resstest::kJan;

namespace {

class MovResTest : public resstest::BaseJanelas {
protected:
    void SetUp() override
    {
        resstest::BaseJanelas::SetUp();
        // Reinsurers 601 and 602 are operated in January. Contract -1, flagged 1, is linked to
        // both, -2 is flagged 0, and February has its own -1. The two field definitions give the
        // panel its two edits.
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (601, 'R0601', 'Resseg Um', 'L'), (602, 'R0602', 'Resseg Dois', 'A');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 601, 601), "
            "('11001', '2024-01-01', 602, 602);\n"
            "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) VALUES "
            "('11001', '2024-01-01', -1, 'G-ACEITE', 1), ('11001', '2024-01-01', -2, 'G-REPASSE', 0), ('11001', '2024-02-01', -1, 'G-FEV', 1);\n"
            "INSERT INTO ContratosResseguroResseguradorasR (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '2024-01-01', -1, 601), "
            "('11001', '2024-01-01', -1, 602);\n"
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome) VALUES "
            "(990001, 'PREMIO', 'Prêmios', 1, 339, 'ValoresMovResAceite'), (990002, 'SINISTRO', 'Sinistros', 2, 339, 'ValoresMovResAceite');\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(990001, '1900-01-01', '2999-12-01', 1), (990002, '1900-01-01', '2999-12-01', 2);\n");
        seleciona(kJan, 3, {QStringLiteral("339"), QStringLiteral("337")});
    }
};

TEST_F(MovResTest, ValoresPorContratoEResseguradora)
{
    auto *f = TfrmMovResAceite::Abre();
    ASSERT_NE(f, nullptr);
    // Only January's contract with crsCessaoAceite 1 is listed; -2 and February's -1 are left out.
    EXPECT_EQ(f->DbContrato->count(), 1);
    EXPECT_EQ(f->painel()->linhas(), 0);
    f->DbContrato->setCurrentIndex(0);
    f->DbContratoClick();
    ASSERT_EQ(f->dbResseguradora->count(), 2);
    // 602 comes first despite its higher id, so index 0 is 602 and index 1 is 601 in the steps
    // below.
    EXPECT_EQ(f->dbResseguradora->itemText(0), QStringLiteral("Resseg Dois")); // by name
    EXPECT_EQ(f->painel()->linhas(), 0); // no reinsurer yet
    f->dbResseguradora->setCurrentIndex(0);
    f->dbResseguradoraClick();
    ASSERT_EQ(f->painel()->linhas(), 2);
    // Only the first of the two fields is typed, in Brazilian format.
    f->painel()->edit(0)->setText(QStringLiteral("1.500,25"));
    // Switching reinsurer saves the first one's values.
    f->dbResseguradora->setCurrentIndex(1);
    f->dbResseguradoraClick();
    // The value typed for 602 is stored as 1500.25 under field 990001; the untouched second field
    // adds no row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsid, rsgid, cmpID, vdrValor FROM ValoresMovResAceite")),
              QStringList{QStringLiteral("-1|602|990001|1500.25")});

    // Another month: the contracts of that month.
    selecao().altera([](EstadoSelecao &g) { g.MesReferenciaSelecionado = kFev; });
    RefreshOpenForms();
    ASSERT_EQ(f->DbContrato->count(), 1);
    EXPECT_EQ(f->DbContrato->itemText(0), QStringLiteral("G-FEV"));
}

TEST_F(MovResTest, SemContratoDoTipoNadaAbre)
{
    sql("DELETE FROM ContratosResseguroR WHERE crsCessaoAceite = 0;\n");
    // With no contract flagged 0, the Repasse window is not created and the user gets the message
    // instead.
    EXPECT_EQ(TfrmMovResRepasse::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Não existe(m) contrato(s) de resseguro (Repasse) cadastrado(s) neste mês de referência.")));
}

} // namespace
