// The validation windows over the test catalogue: the results pages, the
// justifications of a pre-submission validation, the answers of the
// pre-submission check, the rule detail, the wait window and the reports.

#include "ValidacaoFixture.h"
#include "common/Janelas.h"
#include "framework/Selecao.h"

#include "components/ui/StringGridColunas.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "platform/report/Output.h"
#include "validation/ui/AgValidacao.h"
#include "validation/ui/RelValidacao.h"
#include "validation/ui/Validacao.h"
#include "validation/ui/ValidacaoDetalhe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace qor;
using namespace qor::validation;

namespace {

using qortest::kMarco;
// The month used by the pre-submission cases that include rule 98.
const QDate kAbril(2024, 4, 1);

// SetUp points the global selection at company 20001, March 2024, market 2 and the test
// connection. It also attaches the global validation module and enables only rules 10, 20, 21 and
// 41. TearDown undoes the connection and market settings.
class ValidacaoUi : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // Without the base setup there is no connection to put in the selection, so nothing else
        // is set.
        if (HasFatalFailure())
            return;
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("20001"); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = kMarco; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(2); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        dmProcessaValidacao().AtribuiConexao(con.get());
        somenteRegras(QStringLiteral("10, 20, 21, 41"));
    }
    void TearDown() override
    {
        // Runs with a false second argument leave the results window open. It is deleted, and the
        // deferred deletes are flushed, so the next test starts with no open window.
        if (TfrmValidacao *w = TfrmValidacao::Aberta())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets the pending warning confirmation, which the warnings test sets.
        ConfirmaAlertasPendente() = false;
        // The module and the selection are detached before the fixture's connection is destroyed.
        dmProcessaValidacao().AtribuiConexao(nullptr);
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(0); });
    }

    // Only these rules take part in a validation.
    void somenteRegras(const QString &ids)
    {
        // Goes through direto because of the CASE expression. REGVALIDAQOR becomes 'S' only for
        // the listed ids, so a list such as "-1" disables every rule.
        direto(QStringLiteral("UPDATE REGRAS SET REGVALIDAQOR = CASE WHEN REGID IN (%1) THEN 'S' ELSE 'N' END").arg(ids));
    }

    // Returns the titles of the visible tabs in tab order.
    static QStringList paginasVisiveis(const TfrmValidacao *w)
    {
        QStringList out;
        for (int i = 0; i < w->bokValidacao->count(); ++i)
            if (w->bokValidacao->isTabVisible(i))
                out << w->bokValidacao->tabText(i);
        return out;
    }

    QString justificativa(int regra, const QString &pivo)
    {
        // Reads the stored justification of an origin-1 error row. A missing row or value comes
        // back as an empty string, which the tests use to mean nothing stored.
        return valor(QStringLiteral("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ERRORIGEM = 1 AND REGID = :R AND ERRPIVOT = :P"),
                     {{QStringLiteral("R"), regra}, {QStringLiteral("P"), pivo}})
            .toString();
    }

    // msgs records message boxes and hands out queued answers. modais runs a callback when a
    // window is shown modally and uses its return value as the modal result. impressoras stays
    // empty until a test emplaces a printer setup.
    RecordingMessageService msgs;
    qortest::ModaisDeTeste modais;
    std::optional<qortest::ImpressorasDeTeste> impressoras;
};

TEST_F(ValidacaoUi, ResultsShowTheFourPagesWithTheirRows)
{
    bool visto = false;
    // The callback runs while the window is modal, so every check on the window is made inside it.
    modais.quando<TfrmValidacao>([&](TfrmValidacao *w) {
        visto = true;
        EXPECT_EQ(paginasVisiveis(w), (QStringList{QStringLiteral("Validação de campos"),
                                                   QStringLiteral("Cruzamento de dados"),
                                                   QStringLiteral("Alertas - Validação de campos"),
                                                   QStringLiteral("Alertas - Cruzamento de dados")}));
        // The first page with findings, the field page, is the one shown.
        EXPECT_EQ(w->bokValidacao->currentWidget(), w->tabCampos);
        EXPECT_EQ(w->grdValidacaoCampos->RowCount(), 2);
        EXPECT_EQ(w->grdValidacao->RowCount(), 2);
        EXPECT_EQ(w->GrdAlertaC->RowCount(), 1);
        EXPECT_EQ(w->grdAlertaV->RowCount(), 1);
        // Cross-rule row: operand texts with a blank before the key text.
        EXPECT_EQ(w->grdValidacao->GetCell(0, 0), QStringLiteral("10"));
        EXPECT_EQ(w->grdValidacao->GetCell(1, 0), QStringLiteral("Total A (Para Ramo 02 e para Grupo 01)"));
        EXPECT_EQ(w->grdValidacao->GetCell(2, 0), FormataValorOperando(150.0, 2));
        EXPECT_EQ(w->grdValidacao->GetCell(3, 0), QStringLiteral("deveria ser igual a"));
        EXPECT_EQ(w->grdValidacao->GetCell(5, 0), QStringLiteral("Total B (Para Ramo 02 e para Grupo 01)"));
        EXPECT_EQ(w->grdValidacaoCampos->GetCell(2, 0), QStringLiteral("Sem texto direito (Para Ramo 02)"));
        EXPECT_EQ(w->grdValidacaoCampos->GetCell(3, 0), QStringLiteral("Informação incorreta"));
        // Ordinary validation: nothing to justify, the normal buttons.
        EXPECT_TRUE(w->txtJustificativa->isHidden());
        EXPECT_EQ(w->bok->currentWidget(), w->pagNormal);
        // A screenshot is saved only when the environment variable names a file.
        const QString png = qEnvironmentVariable("QOR_VALIDACAO_PNG");
        if (!png.isEmpty()) {
            w->resize(900, 520);
            w->grab().save(png);
        }
        return int(mrCancel);
    });
    // Returns 6, the sum of the rows on the four grids (2 + 2 + 1 + 1).
    EXPECT_EQ(TfrmValidacao::Valida(QString(), true), 6);
    EXPECT_TRUE(visto);
    // Ordinary results are not stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS")).toInt(), 0);
}

TEST_F(ValidacaoUi, ValidarButtonReusesOneWindowShowingOnlyPagesWithFindings)
{
    // The validator is registered globally; it must be unregistered at the end so later tests do
    // not see it.
    RegistraValidadorQOR();
    ASSERT_NE(ValidadorRegistrado(), nullptr);
    // Quadro 12's rules: a cross-rule error and a cross-rule warning.
    ValidadorRegistrado()->Valida({12}, false);
    // Unlike the modal run, this one leaves the window open and visible, so it can be inspected
    // directly.
    TfrmValidacao *w = TfrmValidacao::Aberta();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(paginasVisiveis(w),
              (QStringList{QStringLiteral("Cruzamento de dados"), QStringLiteral("Alertas - Cruzamento de dados")}));
    // Only the cross-rule pages have findings here, so the first of them is current.
    EXPECT_EQ(w->bokValidacao->currentWidget(), w->tabRegras);
    EXPECT_TRUE(w->btnDetalhe->isEnabled());

    // The next "Validar" reuses the window.
    somenteRegras(QStringLiteral("10"));
    // After the rules are cut to 10 the same window is refilled, and the warning page is hidden
    // again.
    TfrmValidacao::Valida(QStringLiteral("12"), false);
    EXPECT_EQ(TfrmValidacao::Aberta(), w);
    EXPECT_EQ(paginasVisiveis(w), QStringList{QStringLiteral("Cruzamento de dados")});
    EXPECT_FALSE(w->btnDetalhe->isEnabled());
    RegistraValidador(nullptr);
}

TEST_F(ValidacaoUi, NoFindings)
{
    // No REGID is -1, so no rule runs. Valida returns 0 and shows only an information message.
    somenteRegras(QStringLiteral("-1"));
    EXPECT_EQ(TfrmValidacao::Valida(QString(), true), 0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.entries().at(0).kind, MsgKind::Information);
    EXPECT_EQ(msgs.texts().at(0), QStringLiteral("Não há erros de validação"));

    msgs.clear();
    // The pre-submission run asks a Yes/No question about the nothing-found report. Answering No
    // still lets the user proceed.
    msgs.queueAnswer(MsgResult::No);
    EXPECT_TRUE(TfrmValidacao::ValidaEnvio(QString(), true));
    EXPECT_TRUE(TfrmValidacao::PodeProsseguir());
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("Não há erros de validação. Deseja imprimir o relatório de nada consta?")});
    EXPECT_EQ(msgs.entries().at(0).buttons, MsgButtons::YesNo);
}

TEST_F(ValidacaoUi, JustificationIsStoredForTheRowTypedAndCarriedOver)
{
    modais.quando<TfrmValidacao>([&](TfrmValidacao *w) {
        // A pre-submission run opens the window on its generation page with the justification
        // boxes shown.
        EXPECT_EQ(w->bok->currentWidget(), w->pagGera);
        EXPECT_FALSE(w->txtJustificativa->isHidden());
        w->bokValidacao->setCurrentWidget(w->tabRegras);
        // Text typed while row 1 is selected is stored for row 1 when row 0 is selected, and the
        // box then shows row 0's empty text.
        w->grdValidacao->SetRow(1);
        w->txtJustificativa->setPlainText(QStringLiteral("ramo em extinção\nsem movimento"));
        // Clicking another row stores the text for the row it was typed on.
        w->grdValidacao->SetRow(0);
        EXPECT_EQ(w->txtJustificativa->toPlainText(), QString());
        // Typed and closed at once: not lost either.
        w->GrdAlertaC->SetRow(0);
        w->TxtJustificativaAlertaC->setPlainText(QStringLiteral("esperado"));
        w->btnCancelar->click();
        return int(mrCancel);
    });
    EXPECT_FALSE(TfrmValidacao::ValidaEnvio(QString(), true));
    // The stored text uses CR LF line breaks. The pivot O'1-02 holds a quote, so this also checks
    // that the key survives the SQL. Row 0's pivot 02-01 gets nothing.
    EXPECT_EQ(justificativa(10, QStringLiteral("O'1-02")), QStringLiteral("ramo em extinção\r\nsem movimento"));
    EXPECT_EQ(justificativa(10, QStringLiteral("02-01")), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ERRORIGEM = 1 AND REGID = 41")).toString(),
              QStringLiteral("esperado"));

    // The next pre-submission validation shows what was typed.
    QString visto;
    // The next run shows the stored text with LF line breaks and leaves the stored value
    // unchanged.
    modais.quando<TfrmValidacao>([&](TfrmValidacao *w) {
        w->grdValidacao->SetRow(1);
        visto = w->txtJustificativa->toPlainText();
        return int(mrCancel);
    });
    EXPECT_FALSE(TfrmValidacao::ValidaEnvio(QString(), true));
    EXPECT_EQ(visto, QStringLiteral("ramo em extinção\nsem movimento"));
    EXPECT_EQ(justificativa(10, QStringLiteral("O'1-02")), QStringLiteral("ramo em extinção\r\nsem movimento"));
}

TEST_F(ValidacaoUi, PreSubmissionAnswers)
{
    // The message wording follows the selected findings and the transmission flag: "transmitir"
    // when true, "gerar o disco" when false. The rule 98 cases in April get an Ok-only message and
    // cannot proceed.
    struct Caso {
        const char *nome;
        const char *regras;
        QDate mes;
        bool transmissao;
        MsgResult resposta;
        const char *mensagem;
        MsgButtons botoes;
        bool pode;
    } casos[] = {
        {"erros e alertas, sim", "10, 20, 21, 41", kMarco, true, MsgResult::Yes,
         "Existem erros e alertas de validação. Deseja transmitir os dados assim mesmo?", MsgButtons::YesNo, true},
        {"erros e alertas, não", "10, 20, 21, 41", kMarco, true, MsgResult::No,
         "Existem erros e alertas de validação. Deseja transmitir os dados assim mesmo?", MsgButtons::YesNo, false},
        {"só erros, disco", "10", kMarco, false, MsgResult::Yes,
         "Existem erros de validação. Deseja gerar o disco assim mesmo?", MsgButtons::YesNo, true},
        {"só alertas", "20, 41", kMarco, true, MsgResult::Yes,
         "Existem alertas na validação. Deseja transmitir os dados assim mesmo?", MsgButtons::YesNo, true},
        {"data antes de 1753", "20, 41, 98", kAbril, true, MsgResult::Yes,
         "Existem erros e alertas de validação que impedem a transmissão dos dados.", MsgButtons::Ok, false},
        {"data antes de 1753, disco", "98", kAbril, false, MsgResult::Yes,
         "Existem erros de validação que impedem a geração do disco.", MsgButtons::Ok, false},
    };
    for (const Caso &c : casos) {
        somenteRegras(QString::fromLatin1(c.regras));
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = c.mes; });
        msgs.clear();
        msgs.queueAnswer(c.resposta);
        // Enables and clicks OK whatever state the window set, so the outcome depends only on the
        // answer to the confirmation.
        modais.quando<TfrmValidacao>([](TfrmValidacao *w) {
            w->btnIncluir->setEnabled(true);
            w->btnIncluir->click();
            return w->modalResult();
        });
        // ValidaEnvio's result and PodeProsseguir must agree, with exactly one confirmation asked.
        EXPECT_EQ(TfrmValidacao::ValidaEnvio(QString(), c.transmissao), c.pode) << c.nome;
        EXPECT_EQ(TfrmValidacao::PodeProsseguir(), c.pode) << c.nome;
        ASSERT_EQ(msgs.count(), 1) << c.nome << ": " << msgs.texts().join(u'|').toStdString();
        EXPECT_EQ(msgs.texts().at(0), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(msgs.entries().at(0).kind, MsgKind::Confirmation) << c.nome;
        EXPECT_EQ(msgs.entries().at(0).buttons, c.botoes) << c.nome;
    }
}

TEST_F(ValidacaoUi, CrossRuleWarningsMustBeConfirmedBeforeOk)
{
    struct Caso {
        const char *regras;
        bool pendente;
        bool caixaVisivel;
        bool okHabilitado;
    } casos[] = {
        {"20", true, true, false},   // cross-rule warnings: confirm first
        {"21", true, false, true},   // none: OK at once
        {"20", false, false, false}, // nothing asked for: OK stays as it was
    };
    for (const Caso &c : casos) {
        somenteRegras(QString::fromLatin1(c.regras));
        // The pending flag is a global. Every case checks that ValidaEnvio clears it.
        ConfirmaAlertasPendente() = c.pendente;
        modais.quando<TfrmValidacao>([&](TfrmValidacao *w) {
            EXPECT_EQ(!w->cbConfirmaW->isHidden(), c.caixaVisivel) << c.regras;
            EXPECT_EQ(!w->lblConfirmaW->isHidden(), c.caixaVisivel) << c.regras;
            EXPECT_EQ(w->btnIncluir->isEnabled(), c.okHabilitado) << c.regras;
            // Ticking the box enables OK and unticking disables it again.
            if (c.caixaVisivel) {
                w->cbConfirmaW->setChecked(true);
                EXPECT_TRUE(w->btnIncluir->isEnabled());
                w->cbConfirmaW->setChecked(false);
                EXPECT_FALSE(w->btnIncluir->isEnabled());
            }
            return int(mrCancel);
        });
        EXPECT_FALSE(TfrmValidacao::ValidaEnvio(QString(), true));
        EXPECT_FALSE(ConfirmaAlertasPendente());
    }
}

TEST_F(ValidacaoUi, RuleDetailShowsTheFieldsOfEachOperand)
{
    // The detail dialog is modal, so its state is copied out in the callback and checked after the
    // click returns.
    struct Visto {
        QWidget *esquerda = nullptr, *direita = nullptr;
        QString quadro, nomeQuadro, campo, valor, regra, memo;
    } visto;
    modais.quando<TfrmValidacaoDetalhe>([&](TfrmValidacaoDetalhe *d) {
        visto.esquerda = d->Esquerdo.paginas->currentWidget();
        visto.direita = d->Direito.paginas->currentWidget();
        visto.quadro = d->Esquerdo.lblQuadro->text();
        visto.nomeQuadro = d->Esquerdo.lblNomeQuadro->text();
        visto.campo = d->Esquerdo.lblNomeCampo->text();
        visto.valor = d->Esquerdo.lblValor->text();
        visto.regra = d->lblRegra->text();
        visto.memo = d->Esquerdo.memo->toPlainText();
        return int(mrOk);
    });
    somenteRegras(QStringLiteral("10, 20"));
    // The non-modal run keeps the results window open so its buttons can be clicked.
    TfrmValidacao::Valida(QStringLiteral("12"), false);
    TfrmValidacao *w = TfrmValidacao::Aberta();
    ASSERT_NE(w, nullptr);

    // The row with a quote in its key, recomputed after the rounding.
    w->bokValidacao->setCurrentWidget(w->tabRegras);
    // Row 1 is the row whose key has a quote. Its left value shows as 10.13 with two decimals, the
    // value recomputed after rounding.
    w->grdValidacao->SetRow(1);
    w->btnDetalhe->click();
    EXPECT_EQ(visto.regra, QStringLiteral("Número da Regra: 10"));
    EXPECT_EQ(visto.esquerda->objectName(), QStringLiteral("Labels"));
    EXPECT_EQ(visto.direita->objectName(), QStringLiteral("Labels"));
    EXPECT_EQ(visto.quadro, QStringLiteral("12"));
    EXPECT_EQ(visto.nomeQuadro, QStringLiteral("Prêmios"));
    EXPECT_EQ(visto.campo, QStringLiteral("Valor A"));
    EXPECT_EQ(visto.valor, FormataValorOperando(10.13, 2));
    EXPECT_TRUE(visto.memo.startsWith(QStringLiteral("Total A ")));

    // A rule without field details: empty pages on both sides.
    w->bokValidacao->setCurrentWidget(w->TabAlertaV);
    w->btnDetalhe->click();
    EXPECT_EQ(visto.esquerda->objectName(), QStringLiteral("Vazia"));
    EXPECT_EQ(visto.direita->objectName(), QStringLiteral("Vazia"));
}

TEST_F(ValidacaoUi, WaitWindowProgressAndCancel)
{
    // The maximum is the count given to Inicio. After the steps with indices 0 and 1, the bar
    // reads 2 and the label holds the last message.
    TfrmAgValidacao::Inicio(3);
    TfrmAgValidacao *w = TfrmAgValidacao::Instancia();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pgbValidacao->maximum(), 3);
    TfrmAgValidacao::Passo(0, QStringLiteral("Regra V de número: 10"));
    TfrmAgValidacao::Passo(1, QStringLiteral("Arredondando TESTEVAL"));
    EXPECT_EQ(w->pgbValidacao->value(), 2);
    EXPECT_EQ(w->lblMensagem->text(), QStringLiteral("Arredondando TESTEVAL"));
    EXPECT_FALSE(TfrmAgValidacao::CancelamentoPedido());
    // Cancelling sets the request flag and hides the window. Fim then destroys the instance.
    w->btnCancelar->click();
    EXPECT_TRUE(TfrmAgValidacao::CancelamentoPedido());
    EXPECT_TRUE(w->isHidden());
    TfrmAgValidacao::Fim();
    EXPECT_EQ(TfrmAgValidacao::Instancia(), nullptr);
}

TEST_F(ValidacaoUi, ReportButtonPrintsTheNonEmptyListsInOrder)
{
    // Rules 20 and 41 give only warnings, so only the two warning lists have rows to print.
    somenteRegras(QStringLiteral("20, 41"));
    QStringList titulos;
    // setPrintHandler returns the previous handler, which is restored after the run so other tests
    // print normally.
    const auto anterior = report::setPrintHandler([&](const report::Document &d) { titulos << d.title; });
    modais.quando<TfrmValidacao>([&](TfrmValidacao *w) {
        // With false, the click prints nothing and shows the printer message. With true, the
        // field-warning report prints before the cross-data one.
        impressoras.emplace(false);
        w->btnRelatorio->click();
        impressoras.emplace(true);
        w->btnRelatorio->click();
        return int(mrCancel);
    });
    TfrmValidacao::Valida(QString(), true);
    report::setPrintHandler(anterior);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral(
                                "Não foi possível realizar a impressão dos relatórios. Por favor verifique sua impressora")});
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Relatório de Alertas - Validação de Campos"),
                                    QStringLiteral("Relatório de Alertas - Cruzamento de Dados")}));
}

TEST_F(ValidacaoUi, ReportPagesHoldHeaderRowsAndJustifications)
{
    // Validates without the window and stores the errors, so the justification update below has a
    // row to change.
    ResultadosValidacao r = roda(kMarco);
    dm.GravaErros(QStringLiteral("20001"), r, kMarco);
    con->execute(QStringLiteral("UPDATE ERROS SET ERRJUSTIFICATIVA = 'ramo novo' WHERE REGID = 10 AND ERRPIVOT = '02-01'"));

    TRptValidacao cruzamento(con.get());
    cruzamento.Prepara(QStringLiteral("20001"), r.ErrosComOperandos, kMarco);
    const report::Document doc = cruzamento.Monta();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList textos = doc.pages.at(0).texts();
    // In the report, operand and key texts are joined without the blank the grid puts between
    // them.
    for (const QString &t : {QStringLiteral("Relatório de Cruzamento de dados"), QStringLiteral("2000-1"),
                             QStringLiteral("03/2024"), QStringLiteral("Texto do Primeiro Operando"),
                             QStringLiteral("Justificativa"), QStringLiteral("Compilação: 422"),
                             // operand and key texts joined without a blank
                             QStringLiteral("Total A(Para Ramo 02 e para Grupo 01)"), QStringLiteral("ramo novo")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << textos.join(u'|').toStdString();
    EXPECT_EQ(doc.pages.at(0).orientation, QPageLayout::Landscape);

    TrptRelValidacaoCampos campos(con.get());
    // The field report is built from the findings without operands.
    campos.Prepara(QStringLiteral("20001"), r.ErrosSemOperandos, kMarco);
    const QStringList t2 = campos.Monta().pages.at(0).texts();
    EXPECT_TRUE(t2.contains(QStringLiteral("Relatório de Validação de Campos")));
    EXPECT_EQ(t2.count(QStringLiteral("------------")), 2) << t2.join(u'|').toStdString();
}

} // namespace
