// How the company forms its policy and endorsement numbers: the sequence
// check of the element boxes and the stored row of each kind.

#include "CadastroFixture.h"

#include "registration/ChaveApolice.h"
#include "registration/Pessoas.h"
#include "registration/ui/PaginaChaveApolice.h"

#include <QComboBox>
#include <QTabWidget>

using namespace qor;
using namespace qor::cadastro;

// VerificaSequenciaChave returns an empty string when the box at posicao fits and a message
// otherwise. Endorsements have six boxes and policies five. The cases show the rules: runs of "Não
// Aplicável" at the start or end pass, one between real elements fails with seq, a repeated real
// element fails with ja, and a repeated "Não Aplicável" passes.
TEST(ChaveApolice, SequenciaDosElementos)
{
    // kNaoAplicavel is UTF-8 text, so it is decoded before it is compared with the other values.
    const QString na = QString::fromUtf8(kNaoAplicavel);
    const QString ja = QStringLiteral("Informação já selecionada");
    const QString seq = QStringLiteral("A informação 'Não Aplicável' está em uma sequência incorreta.");
    struct Caso {
        const char *nome;
        bool endosso;
        int posicao;
        QStringList valores;
        QString mensagem;
    } casos[] = {
        {"endosso: dois no início", true, 1, {na, na, "Ano", "Ramo", "Sucursal", "Sequencial"}, {}},
        {"endosso: um no meio", true, 2, {"Ano", "Ramo", na, "Sucursal", "Sequencial", "Dígito"}, seq},
        {"endosso: todos", true, 5, {na, na, na, na, na, na}, {}},
        {"endosso: dois no fim", true, 4, {"Ano", "Ramo", "Sucursal", "Sequencial", na, na}, {}},
        {"repetido", true, 1, {"Ano", "Ano", "Ramo", "Sucursal", "Sequencial", "Dígito"}, ja},
        {"repetido mas não aplicável", true, 1, {na, na, "Ramo", "Sucursal", "Sequencial", "Dígito"}, {}},
        {"apólice: um no fim", false, 4, {"Ano", "Ramo", "Sucursal", "Sequencial", na}, {}},
        {"apólice: buraco", false, 1, {"Ano", na, "Sucursal", na, "Sequencial"}, seq},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaSequenciaChave(c.posicao, c.valores, c.endosso), c.mensagem);
    }
}

class ChaveApoliceBase : public cadastrotest::Base {};

TEST_F(ChaveApoliceBase, ElementosELinhaDeCadaTipo)
{
    // Two elements have origin 'C' and one has 'E'. The policy list gets only the 'C' ones, while
    // the endorsement list also includes the 'E' one.
    cadastrotest::rodaSql(*con, QStringLiteral("INSERT INTO cmpchaveapolice (ccaid, ccaValor, ccaOrigem) VALUES "
                                               "(1, 'Ano', 'C'), (2, 'Ramo', 'C'), (7, 'Não Aplicável', 'E');"));
    EXPECT_EQ(ElementosChave(*con, false).size(), 2);
    EXPECT_EQ(ElementosChave(*con, true).size(), 3);
    const QDate mes(2024, 1, 1);
    // With no stored row, a new endorsement key has all six boxes set to 7, the id inserted here
    // for "Não Aplicável".
    ChaveApolice novo = LeChaveApolice(*con, QStringLiteral("01001"), mes, true);
    EXPECT_EQ(novo.elementos, (QList<QVariant>{7, 7, 7, 7, 7, 7}));
    ChaveApolice a;
    // A null QVariant is an empty box. It is stored as null and read back as null.
    a.elementos = {1, 2, QVariant(), QVariant(), QVariant()};
    a.obs = QStringLiteral("sequência d'apólice");
    GravaChaveApolice(*con, QStringLiteral("01001"), mes, false, a);
    ChaveApolice e;
    e.elementos = {1, QVariant(), 2, 7, 7, 7};
    GravaChaveApolice(*con, QStringLiteral("01001"), mes, true, e);
    // Writing the same kind a second time replaces its row, so the table holds one row per kind.
    GravaChaveApolice(*con, QStringLiteral("01001"), mes, true, e);   // written again, still one row
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM chaveapolice")), 2);
    const ChaveApolice la = LeChaveApolice(*con, QStringLiteral("01001"), mes, false);
    EXPECT_EQ(la.elementos.value(1).toInt(), 2);
    EXPECT_TRUE(la.elementos.value(2).isNull());
    EXPECT_EQ(la.obs, a.obs);
    // An empty endorsement box takes the default element.
    EXPECT_EQ(LeChaveApolice(*con, QStringLiteral("01001"), mes, true).elementos.value(1).toInt(), kElementoPadrao);
}

TEST_F(ChaveApoliceBase, PaginaAvisaEGravaAsDuasAbas)
{
    // Here "Não Aplicável" has origin 'C', so it is offered on both tabs.
    cadastrotest::rodaSql(*con, QStringLiteral("INSERT INTO cmpchaveapolice (ccaid, ccaValor, ccaOrigem) VALUES "
                                               "(1, 'Ano', 'C'), (2, 'Ramo', 'C'), (7, 'Não Aplicável', 'C');"));
    PaginaChaveApolice p;
    p.carrega(QStringLiteral("01001"), QDate(2024, 1, 1));
    ASSERT_EQ(p.caixasApolice.size(), 5);
    ASSERT_EQ(p.caixasEndosso.size(), 6);
    // The first endorsement box opens on the default element.
    EXPECT_EQ(p.caixasEndosso.at(0)->currentData().toInt(), kElementoPadrao);
    // "Ano" twice on the policy tab: warned, kept.
    p.caixasApolice.at(0)->setCurrentIndex(p.caixasApolice.at(0)->findData(1));
    p.caixasApolice.at(1)->setCurrentIndex(p.caixasApolice.at(1)->findData(1));
    // Checks policy box 1. The repeated "Ano" raises the warning, but the choice is kept.
    p.DBLBoxClick(false, 1);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Informação já selecionada")));
    EXPECT_EQ(p.caixasApolice.at(1)->currentData().toInt(), 1);
    // An emptied endorsement box takes the default when the tab changes.
    p.caixasEndosso.at(2)->setCurrentIndex(0);
    // Switching tabs fills the emptied box with the default element.
    p.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(p.caixasEndosso.at(2)->currentData().toInt(), kElementoPadrao);
    p.grava();
    // Row '0' holds the policy tab with "Ano" (1) in its first two columns, and row '1' holds the
    // endorsement tab.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM chaveapolice WHERE chpTipoReg = '0' AND CCAID1 = 1 AND CCAID2 = 1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM chaveapolice WHERE chpTipoReg = '1' AND CCAID3 = 7")), 1);
}
