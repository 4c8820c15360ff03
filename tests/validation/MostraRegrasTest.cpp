// The rule maintenance window and its tools, offscreen: editing a rule,
// building and running it, flags, search, the automatic page, the build and
// create/clone dialogs, the trace report.

#include "ValidacaoFixture.h"
#include "common/Janelas.h"
#include "common/Tabelas.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "platform/report/PageModel.h"
#include "validation/ui/MontaRegra.h"
#include "validation/ui/MostraRegras.h"
#include "validation/ui/dlgClonar.h"
#include "validation/ui/relRegrasDepuracao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

using namespace qor;
using namespace qor::validation;

namespace {

using qortest::kMarco;

// Fixture for the rule window tests. After the base setup it points the shared selection at
// company 20001, kMarco, market code 2 and the test connection. TearDown clears only the
// connection, so the selection does not keep pointing at this fixture's connection once the test
// ends.
class MostraRegras : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // A fatal failure in the base setup means the test body will not run, so the selection is
        // left as it was.
        if (HasFatalFailure())
            return;
        selecao().altera([&](EstadoSelecao &s) {
            s.EmpresaSelecionada = QStringLiteral("20001");
            s.MesReferenciaSelecionado = kMarco;
            s.MercadoEmpresa = mercadoDoCodigo(2);
            s.ConexaoPrincipal = con.get();
        });
    }
    void TearDown() override
    {
        selecao().altera([&](EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }

    // Reads one column of one rule straight from REGRAS as text, so the tests check what the
    // window stored rather than what it shows. The column name is spliced into the SQL, and only
    // the id is bound.
    QString coluna(int regId, const QString &c)
    {
        return valor(QStringLiteral("SELECT %1 FROM REGRAS WHERE REGID = :R").arg(c), {{QStringLiteral("R"), regId}}).toString();
    }

    // Records, in order, the messages the window shows during the test and hands out the answers
    // queued for its questions. Tests read texts() to check the wording.
    RecordingMessageService mensagens;
};

TEST_F(MostraRegras, EditsBuildsAndRunsARule)
{
    // Rule 11 starts with no stored SQL, so the first Executa below has to build the rule before
    // it can run it.
    con->execute(QStringLiteral("UPDATE REGRAS SET REGSQLEXP = NULL WHERE REGID = 11"));
    TfrmMostraRegras w;
    w.SelecionaRegra(w.cmbRegrasV, 11);
    ASSERT_EQ(w.RegraAtual(w.cmbRegrasV), 11);
    // Editor returns the widget for the named REGRAS column of the current rule on the chosen
    // page. Both editors must be plain-text edits for the text set below to reach them.
    auto *e1 = qobject_cast<QPlainTextEdit *>(w.Editor(w.cmbRegrasV, QStringLiteral("REGEXPOP1")));
    auto *e2 = qobject_cast<QPlainTextEdit *>(w.Editor(w.cmbRegrasV, QStringLiteral("REGEXPOP2")));
    ASSERT_TRUE(e1 && e2);
    e1->setPlainText(QStringLiteral("#TESTEVAL.VALA"));
    e2->setPlainText(QStringLiteral("@MAX{#TESTEVAL.VALB, 0}"));

    // "Executa" on a rule without SQL builds it first, then runs it.
    w.findChild<QPushButton *>(QStringLiteral("btnExecutaV"))->click();
    // The edited left expression is written to REGRAS as part of building, and the built SQL holds
    // an IIF( expression.
    EXPECT_EQ(coluna(11, QStringLiteral("REGEXPOP1")), QStringLiteral("#TESTEVAL.VALA"));
    EXPECT_TRUE(coluna(11, QStringLiteral("REGSQLEXP")).contains(QLatin1String("IIF(")));
    // (the text box keeps line breaks as "\n")
    EXPECT_EQ(w.Sql(w.cmbRegrasV)->toPlainText(), coluna(11, QStringLiteral("REGSQLEXP")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Running fills the result grid with a single row of two numbers for the two expressions. They
    // are read back from the grid's text and parsed, hence the tolerance.
    QTableWidget *g = w.Consulta(w.cmbRegrasV);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_NEAR(g->item(0, 0)->text().toDouble(), 260.129, 1e-9);
    EXPECT_NEAR(g->item(0, 1)->text().toDouble(), 256.9, 1e-9);

    // "Monta Regra" after another edit; the fields the rule uses are listed.
    e2->setPlainText(QStringLiteral("#TESTEVAL.VALC"));
    w.findChild<QPushButton *>(QStringLiteral("btnMontaRegraV"))->click();
    // SUM(T.VALC) shows the new right expression went into the rebuilt SQL. The expressions grid
    // then has two rows, matching the two fields VALA and VALC.
    EXPECT_TRUE(coluna(11, QStringLiteral("REGSQLEXP")).contains(QLatin1String("SUM(T.VALC)")));
    auto *expr = w.findChild<QTableWidget *>(QStringLiteral("grdExpressoesV"));
    EXPECT_EQ(expr->rowCount(), 2);

    // A refused expression: the message names the rule; nothing changes.
    const QString sql = coluna(11, QStringLiteral("REGSQLEXP"));
    e1->setPlainText(QStringLiteral("@NADA{1}"));
    w.findChild<QPushButton *>(QStringLiteral("btnMontaRegraV"))->click();
    ASSERT_FALSE(mensagens.texts().isEmpty());
    // The message names rule 11, the first expression and position 1, where @NADA starts, and ends
    // with the unknown function's name.
    EXPECT_EQ(mensagens.texts().last(), QStringLiteral("Regra 11, expressão #1, posição 1: Função desconhecida: @NADA"));
    EXPECT_EQ(coluna(11, QStringLiteral("REGSQLEXP")), sql);

    // A coded rule is not run and shows no SQL.
    w.SelecionaRegra(w.cmbRegrasV, 60);
    w.findChild<QPushButton *>(QStringLiteral("btnExecutaV"))->click();
    EXPECT_EQ(w.Consulta(w.cmbRegrasV)->rowCount(), 0);
    EXPECT_TRUE(w.Sql(w.cmbRegrasV)->toPlainText().isEmpty());
}

TEST_F(MostraRegras, FlagsSearchAndQuadros)
{
    TfrmMostraRegras w;
    w.SelecionaRegra(w.cmbRegrasV, 10);
    auto *alerta = w.findChild<QCheckBox *>(QStringLiteral("chkAlertaV"));
    // Each click writes the flag to REGRAS at once: W when checked, N when cleared.
    alerta->click();
    EXPECT_EQ(coluna(10, QStringLiteral("REGWARNING")), QStringLiteral("W"));
    alerta->click();
    EXPECT_EQ(coluna(10, QStringLiteral("REGWARNING")), QStringLiteral("N"));

    auto *busca = w.findChild<QLineEdit *>(QStringLiteral("edtPesquisaV"));
    // Typing into the search box drops letters, so the box stays empty and the rule stays 10. The
    // digits "20" then select rule 20.
    busca->clear();
    busca->setFocus();
    QTest::keyClicks(busca, QStringLiteral("ab"));
    EXPECT_TRUE(busca->text().isEmpty());
    EXPECT_EQ(w.RegraAtual(w.cmbRegrasV), 10);
    QTest::keyClicks(busca, QStringLiteral("20"));
    EXPECT_EQ(w.RegraAtual(w.cmbRegrasV), 20);

    // Two quadros chosen among the available ones become the rule's.
    auto *disp = w.findChild<QListWidget *>(QStringLiteral("lstQuadrosExistentesV"));
    auto *env = w.findChild<QListWidget *>(QStringLiteral("lstQuadrosEnvolvidosV"));
    const int antes = env->count();
    // Qt::UserRole holds the quadro id. Every available item except quadro 12 is selected, and the
    // checks below expect exactly two to move into the rule's list and be written to
    // QUADROSREGRAS.
    for (int i = 0; i < disp->count(); ++i)
        disp->item(i)->setSelected(disp->item(i)->data(Qt::UserRole).toInt() != 12);
    w.findChild<QPushButton *>(QStringLiteral("btnIncluiQuadroV"))->click();
    EXPECT_EQ(env->count(), antes + 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM QUADROSREGRAS WHERE REGID = 20")).toInt(), 3);
}

TEST_F(MostraRegras, AutomaticPageBuildsTheSumRules)
{
    // With cntMaxRegID at 9000 the next new rule gets id 9001. Fields 101 and 102 become '+'
    // parcels of field 103 through CMPIDPARCELADE, which gives the automatic page one total field
    // to build.
    qortest::rodaSql(*con, QStringLiteral(
        "UPDATE CONSTS SET cntMaxRegID = 9000;\n"
        "INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia, vgcOperador, cmpNumero, CMPIDPARCELADE) VALUES "
        "(101, '2001-01-01', '2099-12-01', '+', 1, 103), (102, '2001-01-01', '2099-12-01', '+', 2, 103);"));
    TfrmMostraRegras w;
    // The window is created after the rows are inserted, so the automatic page already shows Q13
    // as its one quadro, with one field and two parcel rows.
    ASSERT_EQ(w.lstQuadrosA->count(), 1);
    EXPECT_EQ(w.lstQuadrosA->item(0)->text(), QStringLiteral("Q13"));
    ASSERT_EQ(w.lstCamposA->count(), 1);
    EXPECT_EQ(w.grdParcelasA->rowCount(), 2);
    // Constroi creates a single rule numbered 9001 and leaves grdOperA empty. The new rule shows
    // as automatic, and its right expression is the sum of the two parcels' columns.
    w.btnConstroi->click();
    ASSERT_EQ(w.grdRegrasA->rowCount(), 1);
    EXPECT_EQ(w.grdRegrasA->item(0, 0)->text(), QStringLiteral("9001"));
    EXPECT_EQ(w.grdOperA->rowCount(), 0);
    w.SelecionaRegra(w.cmbRegrasV, 9001);
    EXPECT_EQ(w.RegraAtual(w.cmbRegrasV), 9001);
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("chkAutomaticaV"))->isChecked());
    EXPECT_EQ(coluna(9001, QStringLiteral("REGEXPOP2")), QStringLiteral("#TESTEVAL.VALA + #TESTEVAL.VALB"));
}

TEST_F(MostraRegras, BuildAndCloneTools)
{
    qortest::ModaisDeTeste modais;
    // Rules 11 and 20 get valid expressions and no SQL. Rule 21 gets an unknown function, so its
    // build fails when it is reached.
    con->execute(QStringLiteral("UPDATE REGRAS SET REGEXPOP1 = '#TESTEVAL.VALA', REGEXPOP2 = '1', REGSQLEXP = NULL WHERE REGID IN "
                                "(11, 20)"));
    con->execute(QStringLiteral("UPDATE REGRAS SET REGEXPOP1 = '@NADA{1}', REGEXPOP2 = '1' WHERE REGID = 21"));
    TfrmMostraRegras w;
    // The build dialog is driven in code. chkAleatorias is checked before Executar, the typed list
    // loses its letters, and MontaLista builds 11 and the range 20-21.
    modais.quando<TfrmMontaRegra>([](TfrmMontaRegra *d) {
        d->chkAleatorias->setChecked(true);
        d->Executar();
        // Letters typed or pasted do not stay.
        d->memRegras->setPlainText(QStringLiteral("11,x20-21,"));
        EXPECT_EQ(d->memRegras->toPlainText(), QStringLiteral("11,20-21,"));
        d->MontaLista();
        return d->modalResult();
    });
    mensagens.queueAnswer(MsgResult::Yes); // go on after rule 21 fails
    w.findChild<QPushButton *>(QStringLiteral("btnMontarRegras"))->click();
    EXPECT_FALSE(coluna(11, QStringLiteral("REGSQLEXP")).isEmpty());
    EXPECT_FALSE(coluna(20, QStringLiteral("REGSQLEXP")).isEmpty());
    const QStringList t = mensagens.texts();
    ASSERT_GE(t.size(), 2);
    // The failure question comes second to last. It prefixes the build error with "Regra: 21." and
    // ends with CRLF and the question.
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("Regra: 21. Regra 21, expressão #1, posição 1: Função desconhecida: @NADA.\r\nDeseja continuar?"));
    // Going on after a failure does not end in a report of success.
    EXPECT_EQ(t.last(), QStringLiteral("Montagem das regras concluída; não foram montadas as regras: 21."));

    // Resetting cntMaxRegID means the clones of rules 10 through 11 take 9001 and 9002. The check
    // on 9002 expects rule 11's left expression, #TESTEVAL.VALA, set above.
    con->execute(QStringLiteral("UPDATE CONSTS SET cntMaxRegID = 9000"));
    modais.quando<TfrmdlgClonar>([](TfrmdlgClonar *d) {
        d->chkClonar->setChecked(true);
        d->Executar();
        d->cmbInicio->setCurrentIndex(d->cmbInicio->findData(10));
        d->cmbFim->setCurrentIndex(d->cmbFim->findData(11));
        d->Clona();
        return d->modalResult();
    });
    w.findChild<QPushButton *>(QStringLiteral("btnCriarRegra"))->click();
    EXPECT_EQ(coluna(9002, QStringLiteral("REGEXPOP1")), QStringLiteral("#TESTEVAL.VALA"));
    w.SelecionaRegra(w.cmbRegrasV, 9002);
    EXPECT_EQ(w.RegraAtual(w.cmbRegrasV), 9002);
}

TEST_F(MostraRegras, ExpressionEditorWritesFieldsAndOperators)
{
    qortest::rodaSql(*con, QStringLiteral(
        "INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia, vgcOperador, cmpNumero, CMPIDPARCELADE) VALUES "
        "(101, '2001-01-01', '2099-12-01', '+', 1, 105);"));
    TfrmMostraRegras w;
    auto *e1 = qobject_cast<QPlainTextEdit *>(w.Editor(w.cmbRegrasV, QStringLiteral("REGEXPOP1")));
    e1->setPlainText(QStringLiteral("#TESTEVAL.VALA"));
    // No field or operator has been picked yet, so inserting only shows the message.
    w.InsereNaExpressao(e1);
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("Escolha um campo a ser arrastado !"));

    // Opening and closing the popup fills the quadro list, and it offers only Q13 with its
    // description.
    w.cmbQuadroExp->showPopup();
    w.cmbQuadroExp->hidePopup();
    ASSERT_EQ(w.cmbQuadroExp->count(), 1);
    EXPECT_EQ(w.cmbQuadroExp->itemText(0), QStringLiteral("Q13 - Sinistros (Retidos)"));
    // Activating the quadro loads its fields. Only those in force for the selected month are
    // listed.
    emit w.cmbQuadroExp->activated(0);
    // Fields of the quadro in force in March: VALD ended in 2020.
    ASSERT_EQ(w.lstCamposExp->count(), 1);
    EXPECT_EQ(w.lstCamposExp->item(0)->text(), QStringLiteral("105 - VALE"));

    // Moves the caret to the end so the next insert appends.
    auto fim = [e1] {
        QTextCursor c = e1->textCursor();
        c.movePosition(QTextCursor::End);
        e1->setTextCursor(c);
    };
    fim();
    // Operator item 1 writes " - " at the caret, as the expected text shows. Only then is a field
    // picked.
    emit w.lstOperadoresExp->itemPressed(w.lstOperadoresExp->item(1));
    w.InsereNaExpressao(e1);
    // With chkSuperNormal checked the field is written as #TESTEVAL.VALE. With it cleared it is
    // written as " VALE ", here at position 0, in front of the existing text.
    w.chkSuperNormal->setChecked(true);
    emit w.lstCamposExp->itemPressed(w.lstCamposExp->item(0));
    fim();
    w.InsereNaExpressao(e1);
    EXPECT_EQ(e1->toPlainText(), QStringLiteral("#TESTEVAL.VALA - #TESTEVAL.VALE"));
    w.chkSuperNormal->setChecked(false);
    emit w.lstCamposExp->itemPressed(w.lstCamposExp->item(0));
    QTextCursor c = e1->textCursor();
    c.setPosition(0);
    e1->setTextCursor(c);
    w.InsereNaExpressao(e1);
    EXPECT_EQ(e1->toPlainText(), QStringLiteral(" VALE #TESTEVAL.VALA - #TESTEVAL.VALE"));
}

TEST_F(MostraRegras, RequiredFieldRulePreparedBeforeItRuns)
{
    // Quadros 12 and 13 are set in force for this test and cleared at its end, since the selection
    // outlives the window.
    selecao().altera([&](EstadoSelecao &s) { s.ListaQuadrosVigentes = {QStringLiteral("12"), QStringLiteral("13")}; });
    TfrmMostraRegras w;
    // Rule 51 on page O cannot run until it is prepared. btnPreProcO fills memPreProcO with the
    // rule's SQL, its parameters expanded (the company appears as '20001'), and only then enables
    // Executa.
    w.SelecionaRegra(w.cmbRegrasO, 51);
    auto *executa = w.findChild<QPushButton *>(QStringLiteral("btnExecutaO"));
    EXPECT_FALSE(executa->isEnabled());
    w.findChild<QPushButton *>(QStringLiteral("btnPreProcO"))->click();
    const QString preparado = w.findChild<QPlainTextEdit *>(QStringLiteral("memPreProcO"))->toPlainText();
    EXPECT_TRUE(preparado.contains(QLatin1String("'20001'"))) << preparado.toStdString();
    ASSERT_TRUE(executa->isEnabled());
    executa->click();
    EXPECT_GT(w.Consulta(w.cmbRegrasO)->rowCount(), 0);
    // Switching to rule 50 turns Executa off again.
    w.SelecionaRegra(w.cmbRegrasO, 50);
    EXPECT_FALSE(executa->isEnabled());
    selecao().altera([&](EstadoSelecao &s) { s.ListaQuadrosVigentes.clear(); });
}

TEST_F(MostraRegras, StoppingTheWholeBuildShowsTheFailingRule)
{
    qortest::ModaisDeTeste modais;
    // Rule 10 gets valid expressions. Rule 11 keeps the fixture's expressions, which the first
    // message shows are empty.
    con->execute(QStringLiteral("UPDATE REGRAS SET REGEXPOP1 = '#TESTEVAL.VALA', REGEXPOP2 = '1' WHERE REGID = 10"));
    const QString antes20 = coluna(20, QStringLiteral("REGSQLEXP"));
    TfrmMostraRegras w;
    modais.quando<TfrmMontaRegra>([](TfrmMontaRegra *d) {
        d->chkTodas->setChecked(true);
        d->Executar();
        d->MontaTodas();
        return d->modalResult();
    });
    mensagens.queueAnswer(MsgResult::No); // rule 11 has no expressions
    w.findChild<QPushButton *>(QStringLiteral("btnMontarRegras"))->click();
    // Building all rules stops at rule 11 when the answer is No. Rule 10, before it, is built;
    // rule 20, after it, keeps its old SQL; and the window is left showing rule 11.
    EXPECT_TRUE(coluna(10, QStringLiteral("REGSQLEXP")).contains(QLatin1String("SUM(T.VALA)")));
    EXPECT_EQ(coluna(20, QStringLiteral("REGSQLEXP")), antes20);
    EXPECT_TRUE(mensagens.texts().value(0).startsWith(QStringLiteral("Regra: 11. Regra 11, expressão #1: a expressão está vazia.")))
        << mensagens.texts().value(0).toStdString();
    EXPECT_EQ(w.RegraAtual(w.cmbRegrasV), 11);
}

TEST_F(MostraRegras, TraceReport)
{
    TfrmrelRegrasDepuracao rel(con.get());
    rel.Prepara(QStringLiteral("20001"), kMarco, 0, 1000000);
    // Monta returns the report as a page model. Only its plain text is checked, for the title, the
    // month as 03/2024, the column headers, the operand fields and a rule text.
    const report::Document d = rel.Monta();
    ASSERT_GE(d.pageCount(), 1);
    const QString texto = d.plainText();
    for (const char *t : {"Depuração das Regras de Validação", "Mês de referência: 03/2024", "Num. Reg.", "Operadores: ", "Esquerda",
                          "Direita", "VALA", "VALB", "Total A = Total B"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

} // namespace
