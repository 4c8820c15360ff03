// The new-company and new-month dialogs, offscreen: what Executa returns, the
// messages, the page the month leads to and the month written.

#include "MesesTestUtil.h"
#include "framework/Selecao.h"
#include "app/months/ui/NovaEmpresa.h"
#include "app/months/ui/NovoMes.h"
#include "framework/Global.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QProgressDialog>
#include <QTimer>

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;
using mesestest::conta;

namespace {

template <class T>
T *janelaAberta()
{
    // Looks the form up by its Qt class name and the instance name "(default)", then narrows it
    // with qobject_cast, which gives nullptr when the object found is not a T, so callers can
    // assert on it.
    return qobject_cast<T *>(FindOpenForm(QString::fromLatin1(T::staticMetaObject.className()), QStringLiteral("(default)")));
}

// Runs `acao` on the dialog once its modal loop runs.
template <class T>
void quandoAberta(std::function<void(T *)> acao)
{
    // A zero-delay single shot runs only once the event loop turns, which happens inside the modal
    // loop of the Executa call made right after, so quandoAberta must be called before Executa. A
    // failed ASSERT_NE here returns from this lambda only, not from the test.
    QTimer::singleShot(0, [acao] {
        T *f = janelaAberta<T>();
        ASSERT_NE(f, nullptr);
        acao(f);
    });
}

} // namespace

TEST(NovaEmpresaJanela, ExecutaReturnsTheTypedCompany)
{
    RecordingMessageService msgs;
    // Each case scripts the open dialog, then gives what Executa must return, the code it writes
    // back and the messages expected, in the order shown.
    struct Caso {
        const char *nome;
        std::function<void(TfrmNovaEmpresa *)> acao;
        bool retorno;
        const char *codigo;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"accepted",
         [](TfrmNovaEmpresa *f) {
             // The typed "1234-5" comes back as "12345", so the dash of the mask is dropped from
             // the code.
             f->txtCodigo->setText("1234-5");
             f->txtNome->setText("Seguradora Nova S.A.");
             f->txtCGC->setText("11.222.333/0001-81");
             f->btnCria->click();
         },
         true, "12345", {}},
        {"empty name refused, then cancel",
         [](TfrmNovaEmpresa *f) {
             f->txtCodigo->setText("1234-5");
             f->txtCGC->setText("11.222.333/0001-81");
             f->btnCria->click();
             EXPECT_TRUE(f->isVisible());
             f->btnCancela->click();
         },
         false, "12345", {"Entre com o nome da empresa"}},
        {"bad check digits: stays open without a message",
         [](TfrmNovaEmpresa *f) {
             f->txtCodigo->setText("1234-5");
             f->txtNome->setText("X");
             // The same CNPJ as the accepted case with its last digit changed, so its check digits
             // fail; the dialog neither closes nor shows a message.
             f->txtCGC->setText("11.222.333/0001-82");
             f->btnCria->click();
             EXPECT_TRUE(f->isVisible());
             f->btnCancela->click();
         },
         false, "12345", {}},
        {"empty code and empty CNPJ",
         [](TfrmNovaEmpresa *f) {
             // Three clicks, three refusals in order: no code gives the code message, a code with
             // no CNPJ the CNPJ message, and the three-digit "123" the five-digit message. The
             // code is still written back as "123" even though the case ends in cancel.
             f->txtNome->setText("X");
             f->btnCria->click();
             f->txtCodigo->setText("1234-5");
             f->btnCria->click();
             f->txtCodigo->setText("123");
             f->btnCria->click();
             f->btnCancela->click();
         },
         false, "123",
         {"Entre com o código da empresa", "Entre com o CNPJ da empresa", "O código da empresa deve ter cinco algarismos."}},
        {"alphanumeric CNPJ accepted",
         [](TfrmNovaEmpresa *f) {
             f->txtCodigo->setText("0999-9");
             f->txtNome->setText("Y");
             // A CNPJ with letters in it is accepted; the returned value is checked with
             // ValidaCNPJ below like every accepted case.
             f->txtCGC->setText("12.abc.345/01de-35");
             f->btnCria->click();
         },
         true, "09999", {}},
        {"cancel", [](TfrmNovaEmpresa *f) { f->btnCancela->click(); }, false, "", {}},
    };
    for (const Caso &c : casos) {
        msgs.clear();
        // Scheduled before Executa so the script runs while the modal dialog is up.
        quandoAberta<TfrmNovaEmpresa>(c.acao);
        QString codigo, nome, cnpj;
        EXPECT_EQ(TfrmNovaEmpresa::Executa(codigo, nome, cnpj), c.retorno) << c.nome;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo)) << c.nome;
        EXPECT_EQ(msgs.texts(), c.mensagens) << c.nome;
        if (c.retorno) {
            EXPECT_TRUE(ValidaCNPJ(cnpj)) << cnpj.toStdString();
        }
        // Deleting the dialogs scheduled for deletion keeps the previous case's form from being
        // found by name when the next case looks for the open dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// Adds companies 01002 and 01003 with known months to the company data set and points the global
// selection at the scratch connection, which the dialogs use.
class NovoMesJanela : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Set after BaseTeste::SetUp because the connection only exists from then on; TearDown
        // puts nullptr back so no later test reaches a connection the fixture is about to destroy.
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        // 01002 has January and March 2020; 01003 only May 2020.
        mesestest::rodaSql(*con, QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) VALUES ('01002', '2020-01-01', 'Dois', '11222333000181');\n"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) VALUES ('01002', '2020-03-01', 'Dois', '11222333000181');\n"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) VALUES ('01003', '2020-05-01', 'Tres', '11222333000181');\n"));
    }
    void TearDown() override
    {
        // Pending deletions run first so no dialog is destroyed after the selection has lost its
        // connection.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    // Number of Entidades rows for the company and month, with both values bound; 0 means the
    // month was not created, 1 that it was.
    int meses(const QString &ent, const QDate &mes)
    {
        return con->scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"),
                           {db::Param("e", db::FieldType::String, ent), db::Param("m", db::FieldType::DateTime, mes)})
            .toInt();
    }
    RecordingMessageService msgs;
};

} // namespace

TEST_F(NovoMesJanela, MonthFollowingItsSourceShowsTheCopyPageOtherwiseIsCreated)
{
    struct Caso {
        const char *entidade;
        const char *digitado;
        const char *mostrado;
        QDate origem;
        bool paginaCopia;
    };
    // With 01002 at January and March 2020: February follows January and April follows March, so
    // both show the copy page; June follows no month and is created at once. "05/14" is shown back
    // as "05/2014". 01003 reports May 2020 as source for April. 05555 has no month, so the source
    // is invalid.
    const Caso casos[] = {
        {"01002", "02/2020", "02/2020", QDate(2020, 1, 1), true},
        {"01002", "04/2020", "04/2020", QDate(2020, 3, 1), true},
        {"01002", "06/2020", "06/2020", QDate(2020, 3, 1), false},
        {"01003", "04/2020", "04/2020", QDate(2020, 5, 1), false},
        {"01002", "05/14", "05/2014", QDate(2020, 1, 1), false},
        {"05555", "07/2020", "07/2020", QDate(), false},   // a company with no month yet
    };
    // Both generations run the same cases on the same database, so each created month is removed
    // again at the end of its case.
    for (Geracao g : {Geracao::Primeira, Geracao::Segunda}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.entidade) + " " + c.digitado + " gen " + std::to_string(IndiceGeracao(g) + 1));
            std::unique_ptr<TfrmNovoMesBase> f;
            if (g == Geracao::Primeira)
                f = std::make_unique<TfrmNovoMes>();
            else
                f = std::make_unique<TfrmNovoMes2>();
            f->Inicia(c.entidade, "Empresa", "11222333000181");
            // The copy panel is enabled only when a source month was found.
            EXPECT_EQ(f->pnlCopiar->isEnabled(), c.origem.isValid());
            f->txtMesAno->setText(c.digitado);
            f->btnCriarClick();
            EXPECT_EQ(f->txtMesAno->text(), c.mostrado);
            EXPECT_EQ(f->mesOrigem(), c.origem);
            EXPECT_EQ(f->paginaCopia(), c.paginaCopia);
            // The two outcomes are exclusive: either the copy page shows and nothing is written,
            // or the month is created and its Entidades row exists.
            EXPECT_EQ(f->criado(), !c.paginaCopia);
            EXPECT_EQ(meses(c.entidade, f->novoMes()), c.paginaCopia ? 0 : 1);
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();
            // The same month again is refused with the engine's message.
            if (!c.paginaCopia) {
                // Creating the month that was just created fails inside the engine, so exactly one
                // message arrives.
                f->btnCriarClick();
                ASSERT_EQ(msgs.count(), 1);
                EXPECT_TRUE(msgs.texts().first().startsWith("Não foi possível criar o novo mês."));
                msgs.clear();
                // Removes the month and its persons so the other generation's pass over the same
                // case can create it again.
                mesestest::rodaSql(*con, QStringLiteral("DELETE FROM Entidades WHERE entCodigo = '%1' AND mrfMesAno = '%2';\n"
                                                        "DELETE FROM Pessoas WHERE entCodigo = '%1' AND mrfMesAno = '%2';\n")
                                             .arg(c.entidade, f->novoMes().toString(Qt::ISODate)));
            }
        }
    }
}

TEST_F(NovoMesJanela, EmptyOrBadMonthIsRefused)
{
    TfrmNovoMes2 f;
    f.Inicia("01002", "Dois", "");
    // An empty month is refused with a message, while an impossible month such as 13 throws
    // EQorError instead; neither leaves the dialog created or on the copy page.
    f.btnCriarClick();
    EXPECT_EQ(msgs.texts(), QStringList{"Preencha o novo mês."});
    f.txtMesAno->setText("13/2020");
    try {
        f.btnCriarClick();
        ADD_FAILURE() << "no error";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), "Digite um mês válido.");
    }
    EXPECT_FALSE(f.criado());
    EXPECT_FALSE(f.paginaCopia());
}

TEST_F(NovoMesJanela, ExecutaCreatesDirectlyAndReturnsTheMonth)
{
    // September 2020 follows no month of 01002, so clicking Criar creates it directly and Executa
    // returns with the month set to its first day.
    quandoAberta<TfrmNovoMes2>([](TfrmNovoMes2 *f) {
        EXPECT_EQ(f->windowTitle(), "-");
        f->txtMesAno->setText("09/2020");
        f->btnCriar->click();
    });
    QDate mes;
    EXPECT_TRUE(TfrmNovoMes2::Executa("01002", "Dois", mes, ""));
    EXPECT_EQ(mes, QDate(2020, 9, 1));
    EXPECT_EQ(meses("01002", mes), 1);
    // The company's own person comes with the month.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01002' AND mrfMesAno = '2020-09-01' AND pesID = 0"), 1);

    // Cancel: false, the last month of the class is still returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second dialog, cancelled at once after the first was deleted; Executa returns false but
    // still writes the last month the class created, September 2020.
    quandoAberta<TfrmNovoMes2>([](TfrmNovoMes2 *f) { f->btnCancelar->click(); });
    QDate outro;
    EXPECT_FALSE(TfrmNovoMes2::Executa("01002", "Dois", outro, ""));
    EXPECT_EQ(outro, QDate(2020, 9, 1));
}

TEST_F(NovoMesJanela, CopyPageCopiesTheCheckedRegistersOnly)
{
    // 01001: January 2024 filled, February follows it; the dependencies
    // quadro in force for insurers.
    mesestest::rodaSql(*con, QStringLiteral("DELETE FROM QuadrosMercado WHERE quaID = 14;\n"
                                            "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia)"
                                            " VALUES (14, 2, '1900-01-01', '2999-12-01');\n"));
    // Unmark all clears Dependencias, one click sets it again, and the persons box is still
    // checked, so the copy below writes the two dependencies and three persons of 01001 for
    // February while directors and linked assets, left unchecked, get no rows.
    quandoAberta<TfrmNovoMes2>([](TfrmNovoMes2 *f) {
        EXPECT_EQ(f->windowTitle(), "-");
        f->txtMesAno->setText("02/2024");
        f->btnCriar->click();
        ASSERT_TRUE(f->paginaCopia());
        // 722 by 510 is the second generation's copy page; the first generation uses 703 by 665.
        EXPECT_EQ(f->size(), QSize(722, 510));
        ASSERT_NE(f->caixa("chkDependencias"), nullptr);
        EXPECT_EQ(f->caixa("chkDependencias")->text(), "&Dependências");
        EXPECT_EQ(f->caixa("chkAdministradores")->text(), "Membros de Órgãos Estatutários e Contratuais");
        EXPECT_TRUE(f->caixa("chkDependencias")->isEnabled());
        f->btnDesmarcaTodos->click();
        EXPECT_FALSE(f->caixa("chkDependencias")->isChecked());
        // Dependencies back on by a click; the persons box stays checked
        // (always disabled in this generation), so persons are copied.
        f->caixa("chkDependencias")->click();
        EXPECT_TRUE(f->caixa("chkCadPessoas")->isChecked());
        EXPECT_FALSE(f->caixa("chkCadPessoas")->isEnabled());
        f->btnCopiar->click();
    });
    QDate mes;
    EXPECT_TRUE(TfrmNovoMes2::Executa("01001", "Seguradora Teste S.A.", mes, ""));
    EXPECT_EQ(mes, QDate(2024, 2, 1));
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 2);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 3);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Diretores WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM BensVinculados WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 0);
}

TEST_F(NovoMesJanela, FirstGenerationCopyPageHasItsOwnBoxesAndSize)
{
    // Driven directly rather than through Executa, so the first generation's page is shown and
    // closed by hand.
    TfrmNovoMes f;
    f.Inicia("01001", "Seguradora Teste S.A.", "");
    f.show();
    f.txtMesAno->setText("02/2024");
    f.btnCriarClick();
    ASSERT_TRUE(f.paginaCopia());
    EXPECT_EQ(f.size(), QSize(703, 665));
    EXPECT_EQ(f.windowTitle(), "Novo Mês de Referência");
    // The first generation has chkCSwapsD and lacks ChkPlano, the reverse of the second.
    EXPECT_NE(f.caixa("chkCSwapsD"), nullptr);
    EXPECT_EQ(f.caixa("ChkPlano"), nullptr);
    // Both generations write the word in full.
    EXPECT_EQ(f.caixa("chkBensTitulos")->text(), "Tít&ulos públicos");
    // Every box text containing "blicos" must carry the accented "úblicos", so none shows the word
    // without its accent.
    for (QCheckBox *c : f.findChildren<QCheckBox *>())
        EXPECT_FALSE(c->text().contains(QStringLiteral("blicos")) && !c->text().contains(QStringLiteral("úblicos")))
            << c->objectName().toStdString();
    // The FIE group sits outside the copy group.
    EXPECT_FALSE(f.pnlCopiar->isAncestorOf(f.grupo("GroupBox1")));
    EXPECT_TRUE(f.pnlCopiar->isAncestorOf(f.grupo("PnlCompFundos")));
    // The widgets mirror the states the engine computed.
    for (auto it = f.estados().cbegin(); it != f.estados().cend(); ++it) {
        ASSERT_NE(f.caixa(it.key()), nullptr) << it.key().toStdString();
        EXPECT_EQ(f.caixa(it.key())->isChecked(), it.value().marcada) << it.key().toStdString();
    }
    // Unchecking the persons box in this generation takes its dependents.
    f.caixa("chkCadPessoas")->click();
    EXPECT_FALSE(f.caixa("chkOuvidoria")->isChecked());
    EXPECT_FALSE(f.caixa("chkOuvidoria")->isEnabled());
    f.close();
}

TEST_F(NovoMesJanela, CancelInTheProgressWritesNothingAndKeepsTheDialog)
{
    TfrmNovoMes2 f;
    f.Inicia("01001", "Seguradora Teste S.A.", "");
    f.txtMesAno->setText("02/2024");
    f.btnCriarClick();
    ASSERT_TRUE(f.paginaCopia());
    // The user presses Cancelar in the progress window as soon as it exists.
    QTimer cancela;
    // The zero-interval timer fires on every turn of the event loop, so it cancels the progress
    // dialog, found by object name, as soon as the copy creates it; it keeps firing until stopped
    // after the click.
    QObject::connect(&cancela, &QTimer::timeout, &f, [&f] {
        if (auto *p = f.findChild<QProgressDialog *>("dlgProgressoNovoMes"))
            p->cancel();
    });
    cancela.start(0);
    f.btnCopiar->click();
    cancela.stop();
    // After the cancel the dialog stays on the copy page, and neither the month nor its persons
    // exist.
    EXPECT_EQ(msgs.texts(), QStringList{"Operação cancelada pelo usuário. Nada foi gravado."});
    EXPECT_FALSE(f.criado());
    EXPECT_TRUE(f.paginaCopia());
    EXPECT_EQ(meses("01001", QDate(2024, 2, 1)), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 0);

    // Copying again without the cancel creates the month.
    msgs.clear();
    // The same dialog copies again and creates the month, which also becomes UltimoMes of the
    // class.
    f.btnCopiar->click();
    EXPECT_TRUE(f.criado());
    EXPECT_EQ(meses("01001", QDate(2024, 2, 1)), 1);
    EXPECT_EQ(TfrmNovoMes2::UltimoMes(), QDate(2024, 2, 1));
}
