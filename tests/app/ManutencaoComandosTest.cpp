// The File menu's maintenance commands on the main window: month deletion
// with the selection moved, reorganisation behind the backup, zero values and
// purge after their questions, the database folder command and the closing.

#include "AppTestUtil.h"
#include "framework/Selecao.h"

#include "app/months/Backup.h"
#include "app/months/ui/Backup.h"
#include "app/months/ui/DlgApagaMes.h"
#include "app/months/ui/NovoMes.h"
#include "app/months/ui/SelecionaDir.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/JanelasManutencao.h"
#include "app/ui/JanelasMeses.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "app/ui/Referencia.h"
#include "framework/Global.h"
#include "framework/Settings.h"
#include "framework/ui/FormQOR.h"
#include "platform/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;

namespace {

using apptest::GanchosTeste;

// The main window over a copy of the test database, company 01001 with
// three months (11/2023, 12/2023, 01/2024) and 01/2024 selected.
struct PrincManutencao {
    // Members are destroyed in reverse order, so princ, declared last, goes before the recording
    // ui it points to and the scratch folder that holds its database file.
    apptest::SettingsIsolados settings;
    qortest::ScratchDir exe;
    qortest::ScratchDir dados;
    apptest::UiGravada ui;
    std::unique_ptr<TfrmPrinc> princ;

    PrincManutencao()
    {
        // Each test works on its own copy in a scratch folder; the fixture supplies 01/2024 and
        // the two inserts add 11/2023 and 12/2023.
        const QString arq = dados.file(QStringLiteral("QOR.MDB"));
        EXPECT_TRUE(QFile::copy(apptest::arquivoCompilado("fixture.db"), arq));
        // The copy may carry the source's permissions, so owner write is added before the window
        // opens the file for changes.
        QFile::setPermissions(arq, QFile::permissions(arq) | QFileDevice::WriteOwner);
        apptest::criaBase(arq, {
            QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) "
                           "VALUES ('01001', '2023-11-01', 'Seguradora Teste S.A.', '11222333000181')"),
            QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) "
                           "VALUES ('01001', '2023-12-01', 'Seguradora Teste S.A.', '11222333000181')"),
        });
        // The data folder goes in as the only argument, and the executable folder is an empty
        // scratch folder.
        TfrmPrinc::Opcoes o;
        o.argumentos = {dados.path()};
        o.pastaExecutavel = exe.path();
        o.ui = &ui;
        princ = std::make_unique<TfrmPrinc>(o);
        // EXPECT rather than ASSERT, since fatal assertions are not allowed in a constructor; a
        // failed start-up then shows up in the later checks as well.
        EXPECT_FALSE(princ->FalhaInicializacao());
        princ->SelectCompanyMonth(QStringLiteral("01001"), QDate(2024, 1, 1));
        // The SQL date literal is rebuilt after the selection, so checks of MesReferenciaSQL start
        // from "#01/01/2024#".
        princ->servicos().UpdateMonthLiteral();
    }
    db::Connection &con() { return princ->dbQOR(); }
    // Counts the Entidades rows of one company, one row per reference month; the code is pasted
    // into the SQL, which works for the fixed codes the tests pass.
    int meses(const QString &empresa)
    {
        return con().scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '%1'").arg(empresa)).toInt();
    }
};

// A bare MDI form with the base constructors, opened only so a test can see whether deleting a
// month closes the open windows.
class JanelaAberta : public TFormQORMDI {
public:
    using TFormQORMDI::TFormQORMDI;
};

} // namespace

TEST(ComandosManutencao, RegisteredForTheFileMenu)
{
    // Registration must run before the lookups; a failing key is named in the output.
    RegistraJanelasManutencao();
    for (const char *k : {"frmPrinc.ApagarMes", "frmPrinc.ReorganizarBase", "frmPrinc.ExcluiForaVigencia",
                          "frmPrinc.PreencheZeros", "frmPrinc.SelecionaDiretorio"})
        EXPECT_TRUE(TemAbridor(QString::fromLatin1(k))) << k;
}

TEST(ApagaMes, OnlyMonthOfTheCompanyIsRefused)
{
    PrincManutencao t;
    // Company 11001 has a single month, as the final count of 1 shows, so the refusal has to come
    // before any month is asked for.
    t.princ->SelectCompanyMonth(QStringLiteral("11001"), QDate(2024, 1, 1));
    RecordingMessageService msgs;
    bool perguntou = false;
    // The callback takes the place of the month choice; the flag proves the refusal happens
    // without calling it.
    ApagaMesReferencia([&](db::Connection &, const QString &) {
        perguntou = true;
        return QDate(2024, 1, 1);
    });
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Não é possível apagar o único mês de referência cadastrado.")});
    EXPECT_EQ(t.meses(QStringLiteral("11001")), 1);
}

TEST(ApagaMes, OtherMonthKeepsTheSelectionAndClosesTheWindows)
{
    PrincManutencao t;
    auto *janela = new JanelaAberta();
    janela->setObjectName(QStringLiteral("frmAberta"));
    ShowAsMDIChild(janela);
    QPointer<JanelaAberta> viva(janela);
    // Exactly one form is open, so the later count of zero can only mean the deletion closed it.
    ASSERT_EQ(QuantidadeFormsAbertos(), 1);

    RecordingMessageService msgs;
    // Deleting 11/2023 leaves 12/2023 and 01/2024; 01/2024 is the selection, so it stays and so
    // does its SQL literal.
    ApagaMesReferencia([](db::Connection &, const QString &) { return QDate(2023, 11, 1); });
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Mês 11/2023 apagado com sucesso.")});
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 2);
    EXPECT_EQ(qor::selecao().estado().MesReferenciaSelecionado, QDate(2024, 1, 1));
    EXPECT_EQ(t.princ->servicos().MesReferenciaSQL, QStringLiteral("#01/01/2024#"));
    // The windows go through deferred deletion, so the count drops to zero only once the posted
    // DeferredDelete events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);

    // Nothing confirmed: nothing deleted, no message.
    msgs.clear();
    // An invalid date is the answer of a choice left unconfirmed.
    ApagaMesReferencia([](db::Connection &, const QString &) { return QDate(); });
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 2);
}

// Through the real dialog: the selected month goes and the latest remaining
// month of the company becomes the selection.
TEST(ApagaMes, SelectedMonthMovesTheSelectionToTheLatestLeft)
{
    PrincManutencao t;
    RecordingMessageService msgs;
    // The queued Yes answers the confirmation that follows the pick in the dialog.
    msgs.queueAnswer(MsgResult::Yes);
    bool dirigiu = false;
    // A zero timer fires inside the modal dialog's own event loop, the first moment the dialog is
    // the active modal widget; if another widget is active, the flag stays false and the test
    // stops.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<meses::TfrmDlgApagaMes *>(QApplication::activeModalWidget());
        if (!d)
            return;
        dirigiu = true;
        d->cmbMes->setCurrentIndex(d->cmbMes->findText(QStringLiteral("01/2024")));
        d->btnApagaMes->click();
    });
    ApagaMesReferencia();
    ASSERT_TRUE(dirigiu) << "the month dialog must be shown";
    // There are two messages: the confirmation with the month appended, then the success notice.
    // The join shows any other sequence.
    ASSERT_EQ(msgs.count(), 2) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(msgs.texts().at(0), QString::fromUtf8(meses::kMsgConfirmaApagaMes) + QStringLiteral("01/2024"));
    EXPECT_EQ(msgs.texts().at(1), QStringLiteral("Mês 01/2024 apagado com sucesso."));
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 2);
    EXPECT_EQ(qor::selecao().estado().EmpresaSelecionada, QStringLiteral("01001"));
    // With 01/2024 gone, 3 - 1 = 2 months remain and the latest, 12/2023, becomes the selection;
    // the literal follows in month/day/year order and the month box shows 12/2023.
    EXPECT_EQ(qor::selecao().estado().MesReferenciaSelecionado, QDate(2023, 12, 1));
    EXPECT_EQ(t.princ->servicos().MesReferenciaSQL, QStringLiteral("#12/01/2023#"));
    EXPECT_EQ(t.princ->txtMesANo->text(), QStringLiteral("12/2023"));
}

TEST(Reorganiza, OnlyAfterABackupAndEachTimeANewCopy)
{
    PrincManutencao t;
    // Each successful reorganisation leaves a numbered copy beside the database, _1 first and _2
    // on the next success.
    const QString copia1 = t.dados.file(QStringLiteral("QORBackup_1.mdb"));
    const QString copia2 = t.dados.file(QStringLiteral("QORBackup_2.mdb"));
    int backups = 0;
    bool gera = false;
    // The backup window is replaced by a callback that counts its openings and reports a backup
    // only when the case asks for one.
    DefineAbreGeracaoBackup([&] {
        ++backups;
        // The flag must be cleared before the window opens; otherwise the true set at the start of
        // each case would let a reorganisation through without a fresh backup.
        EXPECT_FALSE(BackupGerado()) << "cleared before the backup window opens";
        if (gera)
            BackupGerado() = true;
    });
    struct Caso {
        MsgResult resposta;
        bool gera;
        int backups;
        QString mensagem;
        bool copia1, copia2;
    };
    const QString semBackup = QStringLiteral(
        "A reorganização da base de dados não pode ser feita, devido o backup não ter sido gerado.");
    const QString sucesso = QStringLiteral("Reorganização realizada com sucesso.");
    // The cases run in order on the same database. A No stops before the backup and shows nothing
    // more, and a Yes without a backup gets the refusal. The two successes make copy 1 and then
    // copy 2, with copy 1 still present.
    const Caso casos[] = {
        {MsgResult::No, true, 0, QString(), false, false},
        {MsgResult::Yes, false, 1, semBackup, false, false},
        {MsgResult::Yes, true, 1, sucesso, true, false},
        {MsgResult::Yes, true, 1, sucesso, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        RecordingMessageService msgs;
        msgs.queueAnswer(c.resposta);
        backups = 0;
        gera = c.gera;
        // The flag is left set to true so that only the clearing inside ReorganizaBase keeps the
        // second case from succeeding.
        BackupGerado() = true;
        ReorganizaBase();
        ASSERT_GE(msgs.count(), 1);
        EXPECT_EQ(msgs.entries().first().title, QStringLiteral("Reorganização da base de dados"));
        EXPECT_EQ(msgs.entries().first().buttons, MsgButtons::YesNo);
        EXPECT_EQ(backups, c.backups);
        // With a single message only the question was shown, which compares as an empty text
        // against the No case.
        EXPECT_EQ(msgs.count() > 1 ? msgs.texts().last() : QString(), c.mensagem);
        EXPECT_EQ(QFileInfo::exists(copia1), c.copia1);
        EXPECT_EQ(QFileInfo::exists(copia2), c.copia2);
        // After each case the connection is open again and all three months survive.
        EXPECT_TRUE(t.con().isOpen());
        EXPECT_EQ(t.meses(QStringLiteral("01001")), 3);
    }
    // The empty function drops the callback, whose captured locals would dangle in later tests.
    DefineAbreGeracaoBackup({});
}

TEST(JobsDoMes, ZeroFillAndPurgeOnlyAfterOk)
{
    PrincManutencao t;
    // This is a row of field 9005 for 01/2024, which the purge is expected to remove.
    t.con().execute(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                   "VALUES ('01001', '2024-01-01', 'N', 9005, 5)"));
    // Counts the 01/2024 rows of company 01001 that also match the filter appended after the final
    // AND.
    auto linhas = [&](const QString &filtro) {
        return t.con().scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec WHERE entCodigo = '01001' "
                                             "AND mrfMesAno = '2024-01-01' AND ") + filtro).toInt();
    };
    // This baseline means the fill is judged by growth rather than by an absolute number.
    const int zerosAntes = linhas(QStringLiteral("vdrValor = 0"));
    struct Caso {
        void (*comando)();
        QString pergunta;
    };
    const Caso casos[] = {
        {PreencheCamposZero, QStringLiteral("Deseja inicializar campos com zero ?")},
        {ExcluiForaVigencia, QStringLiteral("Deseja excluir valores em Campos fora de vigência do mês de: 01/01/2024 ?")},
    };
    for (const Caso &c : casos) {
        RecordingMessageService msgs;
        // Cancel makes each command stop after its question; the counts after the loop prove
        // nothing changed.
        msgs.queueAnswer(MsgResult::Cancel);
        c.comando();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.entries().first().kind, MsgKind::Information);
        EXPECT_EQ(msgs.entries().first().buttons, MsgButtons::OkCancel);
        // The question's title is lowercase "aviso", unlike the "Aviso" of the closing box further
        // down.
        EXPECT_EQ(msgs.entries().first().title, QStringLiteral("aviso"));
        EXPECT_EQ(msgs.texts().first(), c.pergunta);
    }
    EXPECT_EQ(linhas(QStringLiteral("vdrValor = 0")), zerosAntes);
    EXPECT_EQ(linhas(QStringLiteral("cmpID = 9005")), 1);

    // No answer is queued here, and the row counts show both commands going ahead.
    RecordingMessageService msgs;
    PreencheCamposZero();
    EXPECT_GT(linhas(QStringLiteral("vdrValor = 0")), zerosAntes);
    // The zero fill ends with its closing box.
    ASSERT_EQ(msgs.count(), 2) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(msgs.entries().last().kind, MsgKind::Information);
    EXPECT_EQ(msgs.entries().last().text, QStringLiteral("Processo de Inicialização Encerrado."));
    EXPECT_EQ(msgs.entries().last().title, QStringLiteral("Aviso"));
    // The purge adds only its question, 2 + 1 = 3, with no closing box of its own.
    ExcluiForaVigencia();
    EXPECT_EQ(linhas(QStringLiteral("cmpID = 9005")), 0);
    EXPECT_EQ(msgs.count(), 3) << msgs.texts().join('|').toStdString();
}

TEST(SelecionaDiretorio, ReopensTheChosenDatabaseAndOffersTheChoice)
{
    // Constructed first, so it is destroyed last, after the window and the hook set below.
    GanchosTeste g;
    PrincManutencao t;
    qortest::ScratchDir outra;
    // This second folder holds only the fixture, so after the switch company 01001 has just its
    // one month.
    ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("fixture.db"), outra.file(QStringLiteral("QOR.MDB"))));
    QFile::setPermissions(outra.file(QStringLiteral("QOR.MDB")),
                          QFile::permissions(outra.file(QStringLiteral("QOR.MDB"))) | QFileDevice::WriteOwner);
    QList<bool> escolhas;
    // The hook records the forced flag each time the month choice would be offered, and returns
    // false.
    ganchosPrinc().abreReferencia = [&](QMainWindow *, bool forcado) {
        escolhas << forcado;
        return false;
    };
    RecordingMessageService msgs;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<meses::TfrmSelecionaDir *>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->txtDiretorio->setText(outra.path());
        d->btnSelecionar->click();
    });
    SelecionaDiretorio();
    EXPECT_EQ(msgs.count(), 0) << msgs.texts().join('|').toStdString();
    // A single unforced offer and no message show that the switch went through quietly; the stored
    // folder then ends with a slash.
    EXPECT_EQ(escolhas, QList<bool>{false});
    EXPECT_TRUE(t.con().isOpen());
    EXPECT_EQ(QFileInfo(t.con().databasePath()), QFileInfo(outra.file(QStringLiteral("QOR.MDB"))));
    EXPECT_EQ(settings::LePathBase(), outra.path() + QStringLiteral("/"));
    // The new database does not hold the months added to the old one.
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 1);

    // Cancelled: nothing happens.
    QTimer::singleShot(0, [&] {
        // Cancelling must leave both the hook calls and the stored path as they were.
        if (auto *d = qobject_cast<meses::TfrmSelecionaDir *>(QApplication::activeModalWidget()))
            d->btnCancelar->click();
    });
    SelecionaDiretorio();
    EXPECT_EQ(escolhas.size(), 1);
    EXPECT_EQ(settings::LePathBase(), outra.path() + QStringLiteral("/"));
}

// Closed after or before the first showing's work ran: the progress runs
// once, and a close that comes first leaves that work undone.
TEST(Fechamento, ClosingProgressRunsOnceAndTheWindowCloses)
{
    for (const bool inicioFeito : {true, false}) {
        SCOPED_TRACE(inicioFeito);
        GanchosTeste g;
        PrincManutencao t;
        // FormShow runs the first showing's work only in the first pass; the second pass closes a
        // window that never ran it.
        if (inicioFeito)
            t.princ->FormShow();
        int selecoes = 0;
        // Any selection change during closing would mean start-up work ran late.
        QObject::connect(t.princ.get(), &TfrmPrinc::selecaoAlterada, [&] { ++selecoes; });
        t.princ->show();
        QElapsedTimer relogio;
        relogio.start();
        // The first close must take at least 13 * 51 = 663 ms, and the second close must come in
        // under that.
        EXPECT_TRUE(t.princ->close());
        EXPECT_GE(relogio.elapsed(), 13 * 51);
        EXPECT_FALSE(t.princ->isVisible());
        EXPECT_EQ(selecoes, 0) << "nothing of the start-up runs while closing";
        t.princ->show();
        relogio.restart();
        EXPECT_TRUE(t.princ->close());
        EXPECT_LT(relogio.elapsed(), 13 * 51) << "a further close does not run the progress again";
    }
}

// At start-up the folder choice is the same dialog: it answers only with a
// folder that holds the database, or nothing when cancelled.
TEST(SelecionaDiretorio, StartUpChoiceGoesThroughTheDialog)
{
    apptest::SettingsIsolados settings;
    qortest::ScratchDir pasta;
    ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("fixture.db"), pasta.file(QStringLiteral("QOR.MDB"))));
    db::Connection principal;
    // The global main connection and base path are saved for restoring; the chosen database is
    // opened into the local connection swapped in below.
    db::Connection *antes = qor::selecao().estado().ConexaoPrincipal;
    const QString caminhoAntes = qor::selecao().estado().CaminhoBase;
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = &principal; });

    RecordingMessageService msgs;
    InicioUiPadrao ui;
    // In the first call the dialog is cancelled and the choice comes back empty.
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<meses::TfrmSelecionaDir *>(QApplication::activeModalWidget()))
            d->btnCancelar->click();
    });
    EXPECT_TRUE(ui.escolhePasta().isEmpty());

    // The first attempt is a folder without the database and the second is the real one, each
    // taken from the front of the list.
    QStringList tentativas = {QDir(pasta.path()).filePath(QStringLiteral("nada")), pasta.path()};
    // The dialog stays open after the failed folder, so the driver schedules itself again while
    // attempts remain; the one message is the not-found notice for the first folder.
    std::function<void()> dirige = [&] {
        auto *d = qobject_cast<meses::TfrmSelecionaDir *>(QApplication::activeModalWidget());
        if (!d || tentativas.isEmpty())
            return;
        d->txtDiretorio->setText(tentativas.takeFirst());
        d->btnSelecionar->click();
        if (!tentativas.isEmpty())
            QTimer::singleShot(0, dirige);
    };
    QTimer::singleShot(0, dirige);
    EXPECT_EQ(ui.escolhePasta(), pasta.path() + QStringLiteral("/"));
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(meses::kMsgBaseNaoEncontradaDir)});
    EXPECT_EQ(settings::LePathBase(), pasta.path() + QStringLiteral("/"));
    EXPECT_TRUE(principal.isOpen());

    // The local connection is closed and the global state is restored, since its address would
    // dangle after the test.
    principal.close();
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = antes; });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.CaminhoBase = caminhoAntes; });
}

TEST(JanelasMeses, EveryCommandOfTheMonthsWindowsIsRegistered)
{
    // This registration covers the backup and base-maintenance keys along with every maintenance
    // command.
    RegistraJanelasMeses();
    for (const char *k : {"TfrmBackup.Gerar", "TfrmBackup.Recuperar", "TFrmManutencaoBase.Executa", "frmPrinc.ApagarMes",
                          "frmPrinc.ReorganizarBase", "frmPrinc.ExcluiForaVigencia", "frmPrinc.PreencheZeros",
                          "frmPrinc.SelecionaDiretorio"})
        EXPECT_TRUE(TemAbridor(QString::fromLatin1(k))) << k;
}

// A restore from the menu puts the backed-up rows back and the main window
// reads the restored file again, keeping its company and month.
TEST(JanelasMeses, RestoreFromTheMenuRereadsTheDatabase)
{
    PrincManutencao t;
    qortest::ScratchDir pasta;
    // The backup holds all three months; deleting 11/2023 afterwards gives the restore something
    // to bring back.
    const QString copia = meses::GeraBackup(t.con(), pasta.file(QStringLiteral("antes.fbk")));
    t.con().execute(QStringLiteral("DELETE FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = '2023-11-01'"));
    ASSERT_EQ(t.meses(QStringLiteral("01001")), 2);

    RegistraJanelasMeses();
    RecordingMessageService msgs;
    bool preencheu = false;
    // Polls every 10 ms across top-level widgets, since the backup window may not be visible yet
    // when the first timer fires; once found, it fills in the file and starts the restore.
    std::function<void()> preenche = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *b = qobject_cast<meses::TfrmBackup *>(w);
            if (b && b->isVisible()) {
                preencheu = true;
                b->edtArquivoRecupera->setText(copia);
                b->btnRecuperarBackup->click();
                return;
            }
        }
        QTimer::singleShot(10, preenche);
    };
    QTimer::singleShot(0, preenche);
    // The checks below rely on the opener returning only after the restore has run.
    Abridor(QStringLiteral("TfrmBackup.Recuperar"))({});

    EXPECT_TRUE(preencheu);
    EXPECT_TRUE(msgs.texts().contains(QStringLiteral("Recuperação concluída."))) << msgs.texts().join(u'|').toStdString();
    ASSERT_TRUE(t.con().isOpen());
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 3);
    EXPECT_EQ(qor::selecao().estado().EmpresaSelecionada, QStringLiteral("01001"));
    EXPECT_EQ(qor::selecao().estado().MesReferenciaSelecionado, QDate(2024, 1, 1));
    // No qorOld.mdb is left beside the database file after the restore.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(t.con().databasePath()).dir().filePath(QStringLiteral("qorOld.mdb"))));
}

// The choice dialog's "+" of months opens the new-month dialog of the
// selected month's generation, and the month it creates is offered at once.
TEST(JanelasMeses, NewMonthFromTheChoiceDialogCreatesAndOffersTheMonth)
{
    PrincManutencao t;
    RegistraJanelasMeses();
    RecordingMessageService msgs;
    // The choice dialog loads its lists and selects the company, which enables the month add
    // button.
    TfrmReferencia r;
    r.Carrega();
    r.SelecionaEmpresa(QStringLiteral("01001"));
    ASSERT_TRUE(r.btnIncluiMes->isEnabled());

    QString classe;
    // Polls for any visible new-month dialog, records its concrete class, creates 02/2024 and
    // takes the copy page that creation shows.
    std::function<void()> preenche = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<meses::TfrmNovoMesBase *>(w);
            if (d && d->isVisible()) {
                classe = QString::fromLatin1(d->metaObject()->className());
                d->txtMesAno->setText(QStringLiteral("02/2024"));
                d->btnCriar->click();
                // 02/2024 follows 01/2024: the copy page is shown.
                d->btnCopiar->click();
                return;
            }
        }
        QTimer::singleShot(10, preenche);
    };
    QTimer::singleShot(0, preenche);
    r.btnIncluiMesClick();

    EXPECT_EQ(classe, QStringLiteral("qor::meses::TfrmNovoMes2")) << "01/2024 is selected: the second generation";
    // 3 + 1 = 4 months, and the new month is the choice dialog's selection at once.
    EXPECT_EQ(t.meses(QStringLiteral("01001")), 4);
    EXPECT_EQ(r.mesSelecionado(), QDate(2024, 2, 1));
    EXPECT_TRUE(msgs.texts().filter(QStringLiteral("Não foi possível")).isEmpty()) << msgs.texts().join(u'|').toStdString();
}
