// The reload by modules: the modules and quadros offered by the company's
// operations, the chosen list the load file is restricted to, the window's
// two states, and the term of responsibility.

#include "common/BaseDados.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "submission/EstadoEnvio.h"
#include "submission/Modulos.h"
#include "submission/ui/Modulos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;

namespace {

// Modules 01, 03, 13 (life), 19 (pension) and 05 (only a quadro not in
// force); quadro 212 (individual life) sits in module 13 and in module 01.
const char *const kModulos[] = {
    "DELETE FROM Quadros WHERE quaID = 212",
    "INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome) VALUES (9001, '901', 'Balanço', 'Ativo')",
    "INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome) VALUES (9002, '902', 'Resultado', '')",
    "INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome) VALUES (9003, '903', 'Fora de vigência', NULL)",
    "INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome) VALUES (212, '212', 'Vida individual', NULL)",
    "INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome) VALUES (9019, '919', 'Planos', NULL)",
    "INSERT INTO QuadrosModulos VALUES (1, 'Contábil')",
    "INSERT INTO QuadrosModulos VALUES (3, 'Resultados')",
    "INSERT INTO QuadrosModulos VALUES (5, 'Sem quadro vigente')",
    "INSERT INTO QuadrosModulos VALUES (13, 'Vida')",
    "INSERT INTO QuadrosModulos VALUES (19, 'Previdência')",
    "INSERT INTO ModulosRecargas VALUES (1, 9002, 'ValoresX')",
    "INSERT INTO ModulosRecargas VALUES (1, 9001, 'ValoresX')",
    "INSERT INTO ModulosRecargas VALUES (1, 212, 'ValoresVida')",
    "INSERT INTO ModulosRecargas VALUES (3, 9002, 'ValoresY')",
    "INSERT INTO ModulosRecargas VALUES (5, 9003, 'ValoresZ')",
    "INSERT INTO ModulosRecargas VALUES (13, 212, 'ValoresVida')",
    "INSERT INTO ModulosRecargas VALUES (19, 9019, 'ValoresPlanos')",
};
// Ids of quadros treated as in force; 9003 is left out, so module 05, whose only quadro is 9003,
// is not offered in these tests.
const QStringList kVigentes = {QStringLiteral("9001"), QStringLiteral("9002"), QStringLiteral("212"), QStringLiteral("9019")};

class Modulos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh copy of the fixture database plus the rows above; quadro 212 is
        // deleted before it is inserted with the names these tests expect.
        ASSERT_TRUE(base.copia(qortest::fixtureDb()));
        for (const char *sql : kModulos)
            base.con->execute(QString::fromUtf8(sql));
    }
    // Returns the text of each offered module, such as '01 Contábil', in the order
    // ModulosDisponiveis gives them.
    QStringList ids(Operacoes op, const QStringList &vigentes = kVigentes)
    {
        QStringList r;
        for (const ItemModulo &m : ModulosDisponiveis(*base.con, vigentes, op))
            r << m.texto();
        return r;
    }
    qortest::CopiaBase base;
};

TEST_F(Modulos, OfferedModulesFollowTheQuadrosInForceAndTheOperations)
{
    struct Caso {
        Operacoes op;
        QStringList esperado;
    } casos[] = {
        {Operacoes(), {"01 Contábil", "03 Resultados"}},
        {opVidaIndividual, {"01 Contábil", "03 Resultados", "13 Vida"}},
        {opPrevidencia, {"01 Contábil", "03 Resultados", "19 Previdência"}},
        {opPrevidencia | opVidaIndividual, {"01 Contábil", "03 Resultados", "13 Vida", "19 Previdência"}},
    };
    // Module 01 is offered even without life operations because it has quadros besides 212; module
    // 13 appears only with opVidaIndividual and module 19 only with opPrevidencia.
    for (const Caso &c : casos)
        EXPECT_EQ(ids(c.op), c.esperado) << c.op.toInt();
    // Without quadros in force (or with ids that are not numbers) nothing is
    // asked of the database and nothing offered.
    EXPECT_TRUE(ids(opPrevidencia, {}).isEmpty());
    EXPECT_TRUE(ids(opPrevidencia, {QStringLiteral("1) OR (1=1")}).isEmpty());
}

TEST_F(Modulos, QuadrosOfAModuleByNumberWithoutIndividualLifeUnlessTheCompanyOperatesIt)
{
    // Lists the quadros of module 01 as number=description.
    auto quadros = [&](Operacoes op) {
        QStringList r;
        for (const QuadroDoModulo &q : QuadrosDoModulo(*base.con, 1, kVigentes, op))
            r << q.numero + QLatin1Char('=') + q.descricao;
        return r;
    };
    // The description is the subname when it has text and the name otherwise: 9001 gives Ativo,
    // 9002 with an empty subname gives Resultado, 212 with a null subname gives Vida individual;
    // 212 appears only with opVidaIndividual and rows come ordered by number.
    EXPECT_EQ(quadros(Operacoes()), (QStringList{"901=Ativo", "902=Resultado"}));
    EXPECT_EQ(quadros(opVidaIndividual), (QStringList{"212=Vida individual", "901=Ativo", "902=Resultado"}));
}

TEST(ModulosTexto, ChosenListTermCodeAndMonth)
{
    // The two-digit prefixes are joined in the order given, each followed by a comma; an empty
    // list gives a null string.
    EXPECT_EQ(MontaModulosSelecionados({QStringLiteral("03 Resultados"), QStringLiteral("01 Contábil")}), QStringLiteral("03,01,"));
    EXPECT_EQ(MontaModulosSelecionados({}), QString());
    // IdDoItem reads the leading number of an item's text and gives 0 when there is none.
    EXPECT_EQ(IdDoItem(QStringLiteral("13 Vida")), 13);
    EXPECT_EQ(IdDoItem(QStringLiteral("x Vida")), 0);

    // Each placeholder is filled once: the name gains a final dot, 12345 becomes 1234-5., April
    // 2013 becomes Abril and 2013, and the second <<ENTNOME>> stays as written.
    const QString t = PreencheTermo(QStringLiteral("<<ENTNOME>>|<<ENTCODIGOQOR>>|<<MRFMESANO_MMMM>> de <<MRFMESANO_YYYY>>|<<ENTNOME>>"),
                                    QStringLiteral("Seguradora Teste S.A"), QStringLiteral("12345"), QDate(2013, 4, 1));
    EXPECT_EQ(t, QStringLiteral("Seguradora Teste S.A.|1234-5.|Abril de 2013|<<ENTNOME>>"));
    // The full term leaves no placeholder behind, and March is written in Portuguese as Março.
    const QString termo = TextoTermoResponsabilidade(QStringLiteral("X"), QStringLiteral("12345"), QDate(2013, 3, 1));
    EXPECT_TRUE(termo.contains(QStringLiteral("TERMO DE RESPONSABILIDADE")));
    EXPECT_TRUE(termo.contains(QStringLiteral("Março de 2013")));
    EXPECT_FALSE(termo.contains(QStringLiteral("<<")));
}

// Selects company 01001 for January 2024 with opSeguros, under which only modules 01 and 03 are
// offered and quadro 212 is never listed.
class JanelaModulos : public Modulos {
protected:
    void SetUp() override
    {
        Modulos::SetUp();
        antes = selecao().estado();
        selecao().altera([&](EstadoSelecao &s) {
            s.ConexaoPrincipal = base.con.get();
            s.EmpresaSelecionada = QStringLiteral("01001");
            s.MesReferenciaSelecionado = QDate(2024, 1, 1);
            s.OperacoesEmpresa = opSeguros;
            s.ListaQuadrosVigentes = kVigentes;
        });
        // Envio() holds send state shared across windows; it is reset here and in TearDown so one
        // test's choices do not leak into another.
        Envio().reinicia();
    }
    void TearDown() override
    {
        selecao().define(antes);
        Envio().reinicia();
    }
    static QStringList itens(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    static void escolhe(QListWidget *l, const QString &texto)
    {
        // findItems gives an empty list when nothing matches, and value(0) then yields nullptr,
        // which clears the current item.
        l->setCurrentItem(l->findItems(texto, Qt::MatchExactly).value(0));
    }
    EstadoSelecao antes;
};

TEST_F(JanelaModulos, PartialReloadSendsTheChosenModulesInOrderAndReturnsToTheTotalReload)
{
    RecordingMessageService msgs;
    TfrmModulos f(TfrmModulos::Canal::Transmissao);
    QList<EstadoEnvio> vistos;
    // The start hook copies Envio() at the moment the send starts, so the test sees what was
    // prepared before the window resets it.
    f.setInicioEnvio([&](TfrmModulos::Canal c) {
        EXPECT_EQ(c, TfrmModulos::Canal::Transmissao);
        vistos << Envio();
    });
    // The module list is disabled while the total reload is selected.
    EXPECT_FALSE(f.DGModulos->isEnabled());

    f.EscolheTipo(1);
    EXPECT_TRUE(f.DGModulos->isEnabled());
    EXPECT_EQ(itens(f.DGModulos), (QStringList{"01 Contábil", "03 Resultados"}));
    // A click on a module lists its quadros, never quadro 212 for this company.
    f.MostraQuadros(0);
    ASSERT_EQ(f.dGridQuadros->rowCount(), 2);
    EXPECT_EQ(f.dGridQuadros->item(0, 1)->text(), QStringLiteral("Ativo"));

    // Nothing chosen: the user is told, nothing starts.
    f.Transmite();
    EXPECT_TRUE(vistos.isEmpty());
    EXPECT_EQ(msgs.texts().value(0), QStringLiteral("Favor selecionar no mínimo um módulo para transmissão!"));

    // 03 is chosen before 01, and that order is what reaches ModulosSelecionados.
    escolhe(f.DGModulos, QStringLiteral("03 Resultados"));
    f.IncluiModulo();
    escolhe(f.DGModulos, QStringLiteral("01 Contábil"));
    f.IncluiModulo();
    EXPECT_TRUE(itens(f.DGModulos).isEmpty());
    // Taken back, a module returns to its place; chosen again, it is last.
    escolhe(f.lbModulosSel, QStringLiteral("03 Resultados"));
    f.RetiraModulo();
    escolhe(f.lbModulosSel, QStringLiteral("01 Contábil"));
    f.RetiraModulo();
    EXPECT_EQ(itens(f.DGModulos), (QStringList{"01 Contábil", "03 Resultados"}));
    escolhe(f.DGModulos, QStringLiteral("03 Resultados"));
    f.IncluiModulo();
    escolhe(f.DGModulos, QStringLiteral("01 Contábil"));
    f.IncluiModulo();

    f.Transmite();
    ASSERT_EQ(vistos.size(), 1);
    // 03 then 01 gives '03,01,'; the partial reload is sent as file type 5 with TipoRecarga 1.
    EXPECT_EQ(vistos[0].ModulosSelecionados, QStringLiteral("03,01,"));
    EXPECT_EQ(vistos[0].TipoArquivoEnvio, QStringLiteral("5"));
    EXPECT_EQ(vistos[0].TipoRecarga, 1);
    // Back to a total reload, and the restriction does not outlive the send.
    EXPECT_EQ(f.cboTTransmissao->currentIndex(), 0);
    EXPECT_FALSE(f.DGModulos->isEnabled());
    EXPECT_EQ(Envio().TipoArquivoEnvio, QStringLiteral("0"));
    EXPECT_TRUE(Envio().ModulosSelecionados.isEmpty());

    f.Transmite();
    ASSERT_EQ(vistos.size(), 2);
    // A total reload is sent as file type 6 with TipoRecarga 0 and no modules.
    EXPECT_EQ(vistos[1].TipoArquivoEnvio, QStringLiteral("6"));
    EXPECT_EQ(vistos[1].TipoRecarga, 0);
    EXPECT_TRUE(vistos[1].ModulosSelecionados.isEmpty());
}

TEST(TermoResponsabilidade, ContinueOnlyAfterAgreeing)
{
    TfrmTermoResponsabilidade f;
    f.Preenche(QStringLiteral("Seguradora Teste S.A"), QStringLiteral("12345"), QDate(2013, 4, 1));
    // The term shows the formatted code 1234-5. after its item number, and the month written out.
    EXPECT_TRUE(f.mmTermo->toPlainText().contains(QStringLiteral("2. 1234-5.")));
    EXPECT_TRUE(f.mmTermo->toPlainText().contains(QStringLiteral("Abril de 2013")));
    // The continue button follows the agreement checkbox both ways.
    EXPECT_FALSE(f.btnContinuar->isEnabled());
    f.chkConcorda->setChecked(true);
    EXPECT_TRUE(f.btnContinuar->isEnabled());
    f.chkConcorda->setChecked(false);
    EXPECT_FALSE(f.btnContinuar->isEnabled());
}

} // namespace
