// The maintenance job dialog: the closing animation, the jobs run inside it
// and the dialog freed on every way out; the month deletion dialog.

#include "MesesTestUtil.h"
#include "app/months/ui/DlgApagaMes.h"
#include "app/months/ui/DlgGauge.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;
using mesestest::dump;
using mesestest::rodaSql;

namespace {

// Counts live TfrmDlgGauge widgets by scanning every widget of the application. A dialog whose
// deletion is only posted still counts until the posted DeferredDelete events are delivered, so
// callers flush those events first.
int dialogosDeJobVivos()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<TfrmDlgGauge *>(w))
            ++n;
    return n;
}

// What a timer saw of the dialog while a job ran.
struct Observador {
    QList<int> valores;
    int maximo = -1;
    QString titulo, caption;
    QSize tamanho;
    bool semBotaoFechar = false;
    // The timer is a member, so it dies with the observer and the lambda capturing this cannot
    // outlive it. Tests still stop it before reading the fields, so later calls cannot overwrite
    // what was seen.
    QTimer timer;

    Observador()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            TfrmDlgGauge *d = TfrmDlgGauge::atual();
            if (!d)
                return;
            // Appends only when the value differs from the last recorded one, so the list counts
            // distinct gauge positions, not timer ticks: seeing 0, 0, 3, 3, 12 gives [0, 3, 12].
            if (valores.isEmpty() || valores.last() != d->gagPorcentagem->value())
                valores << d->gagPorcentagem->value();
            maximo = d->gagPorcentagem->maximum();
            titulo = d->lblTitulo->text();
            caption = d->windowTitle();
            tamanho = d->size();
            // True when the window flags lack the close button hint.
            semBotaoFechar = !(d->windowFlags() & Qt::WindowCloseButtonHint);
        });
        timer.start();
    }
};


} // namespace

TEST(DlgGauge, ClosingAnimationFillsTheGaugeInTwelveSteps)
{
    Observador obs;
    QElapsedTimer relogio;
    relogio.start();
    // Mode 1 with no job parameters returns 1, and the call blocks until the animation has
    // finished and the dialog has closed.
    EXPECT_EQ(TfrmDlgGauge::RunGaugeJob("Finalizando o Sistema", 1, "QORZORPA"), 1);
    const qint64 ms = relogio.elapsed();
    obs.timer.stop();

    // The run must last at least 13 step intervals; if kPassoFechamentoMs were 50, that would be
    // at least 650 ms.
    EXPECT_GE(ms, 13 * TfrmDlgGauge::kPassoFechamentoMs);
    EXPECT_EQ(obs.maximo, 12);
    ASSERT_FALSE(obs.valores.isEmpty());
    EXPECT_EQ(obs.valores.last(), 12);
    // Six or more distinct values prove the gauge was seen between steps and not only at its end.
    // The loop after it checks that the gauge never moved backwards.
    EXPECT_GE(obs.valores.size(), 6) << "the gauge must be seen moving";
    for (int i = 1; i < obs.valores.size(); ++i)
        EXPECT_LE(obs.valores[i - 1], obs.valores[i]);
    EXPECT_EQ(obs.titulo, "Finalizando o Sistema");
    EXPECT_EQ(obs.caption, "QORZORPA");
    EXPECT_EQ(obs.tamanho, QSize(284, 94));
    EXPECT_TRUE(obs.semBotaoFechar);

    // atual() is already cleared when RunGaugeJob returns, before the posted deletion is flushed
    // on the next line.
    EXPECT_EQ(TfrmDlgGauge::atual(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogosDeJobVivos(), 0);
}

TEST(DlgGauge, DialogLooksAsDesigned)
{
    TfrmDlgGauge d;
    // Checks the design-time geometry and title styling first.
    EXPECT_EQ(d.size(), QSize(284, 94));
    EXPECT_TRUE(d.lblTitulo->font().bold());
    EXPECT_EQ(d.lblTitulo->font().pixelSize(), 16);
    EXPECT_EQ(d.lblTitulo->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(d.gagPorcentagem->size(), QSize(263, 20));
    EXPECT_EQ(d.gagPorcentagem->value(), 0);
    // layoutConversao widens the dialog from 284 to 404 and the gauge from 263 to 375, both by
    // 120. The title label takes the gauge's x and width, with height 38 and word wrap.
    d.layoutConversao();
    EXPECT_EQ(d.width(), 404);
    EXPECT_EQ(d.gagPorcentagem->width(), 375);
    EXPECT_EQ(d.lblTitulo->geometry(), QRect(d.gagPorcentagem->x(), d.lblTitulo->y(), 375, 38));
    EXPECT_TRUE(d.lblTitulo->wordWrap());
}

using DlgGaugeJob = BaseTeste;

// Zero fill and purge inside the dialog: a job that fails passes its error
// to the caller only after the dialog is gone, and nothing is written.
TEST_F(DlgGaugeJob, JobErrorReachesCallerAfterDialogIsFreed)
{
    // Each case pairs a job mode with a SQLite trigger that aborts a statement of that mode, and
    // the start of the message the caller must receive.
    struct Caso {
        int modo;
        const char *gatilho;
        const char *inicioMensagem;
    };
    // Mode 2's trigger fires only on inserts with cmpID 9004, while mode 4's trigger aborts every
    // delete on ValoresProvTec.
    const Caso casos[] = {
        {2, "CREATE TRIGGER falha BEFORE INSERT ON ValoresProvTec WHEN NEW.cmpID = 9004 BEGIN SELECT RAISE(ABORT, 'bloqueio'); END;",
         "Não foi possível preencher os campos com zero."},
        {4, "CREATE TRIGGER falha BEFORE DELETE ON ValoresProvTec BEGIN SELECT RAISE(ABORT, 'bloqueio'); END;",
         "Não é possível deletar os campos !!"},
    };
    rodaSql(*con, "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 'N', 9005, 5);");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        rodaSql(*con, c.gatilho);
        // The snapshot is taken before the job, so an equal dump afterwards shows that anything
        // the job wrote before the abort was undone.
        const QString antes = dump(*con);
        ParametrosJob p;
        p.conexao = con.get();
        p.selecao = mesestest::selecaoTeste();
        p.tabelas = TabelasPurga(*con);
        // Starts true, so this stays a failure if the call returns without throwing.
        bool dialogoVivoNoErro = true;
        try {
            TfrmDlgGauge::RunGaugeJob("Trabalhando", c.modo, "QORZORPA", p);
            ADD_FAILURE() << "the job's error must reach the caller";
        } catch (const Exception &e) {
            // Read inside the handler: atual() must already be null by the time the exception
            // reaches the caller.
            dialogoVivoNoErro = TfrmDlgGauge::atual() != nullptr;
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.inicioMensagem))) << e.message().toStdString();
        }
        EXPECT_FALSE(dialogoVivoNoErro);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogosDeJobVivos(), 0);
        EXPECT_EQ(antes, dump(*con));
        // Dropping the trigger keeps it out of the next case, which creates its own trigger under
        // the same name.
        rodaSql(*con, "DROP TRIGGER falha;");
    }
}

// Cancelar under the gauge stops zero fill and purge between steps; the job
// rolls back and the caller learns it was cancelled.
TEST_F(DlgGaugeJob, CancelStopsTheJobAndWritesNothing)
{
    rodaSql(*con, "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 'N', 9005, 5);");
    for (int modo : {2, 4}) {
        SCOPED_TRACE(modo);
        const QString antes = dump(*con);
        ParametrosJob p;
        p.conexao = con.get();
        p.selecao = mesestest::selecaoTeste();
        p.tabelas = TabelasPurga(*con);
        bool botaoVisivel = false;
        // The single-shot runs on the first event-loop turn, while the dialog is up. It records
        // that Cancelar is visible and clicks it, and the job must then throw ECancelado.
        QTimer::singleShot(0, [&botaoVisivel] {
            if (TfrmDlgGauge *d = TfrmDlgGauge::atual()) {
                botaoVisivel = d->btnCancelar->isVisible();
                d->btnCancelar->click();
            }
        });
        EXPECT_THROW(TfrmDlgGauge::RunGaugeJob("Trabalhando", modo, "QORZORPA", p), ECancelado);
        EXPECT_TRUE(botaoVisivel);
        EXPECT_EQ(TfrmDlgGauge::atual(), nullptr);
        // An unchanged dump shows that the cancelled job wrote nothing.
        EXPECT_EQ(antes, dump(*con));
    }
}

TEST_F(DlgGaugeJob, ZeroFillAndPurgeRunInTheDialog)
{
    rodaSql(*con, "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 'N', 9005, 5);");
    ParametrosJob p;
    p.conexao = con.get();
    p.selecao = mesestest::selecaoTeste();
    Observador obs;
    // p.tabelas is left unset for the mode 2 call and is filled only before the mode 4 call.
    EXPECT_EQ(TfrmDlgGauge::RunGaugeJob("Aguarde. Zerando Campos", 2, "QORZORPA", p), 1);
    // After the zero fill, company 01001 has a zero value for cmpID 9003 in January 2024, a row
    // the seed did not contain.
    EXPECT_EQ(mesestest::conta(*con, "SELECT COUNT(*) FROM ValoresProvTec WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' AND cmpID = 9003 AND vdrValor = 0"), 1);

    p.tabelas = TabelasPurga(*con);
    EXPECT_EQ(TfrmDlgGauge::RunGaugeJob("Pesquisando Campos...", 4, "QORZORPA", p), 1);
    obs.timer.stop();
    // The purge removed the seeded cmpID 9005 row of January 2024.
    EXPECT_EQ(mesestest::conta(*con, "SELECT COUNT(*) FROM ValoresProvTec WHERE cmpID = 9005 AND mrfMesAno = '2024-01-01'"), 0);
    EXPECT_EQ(TfrmDlgGauge::atual(), nullptr);
}

// ---------------------------------------------------------------------------
using DlgApagaMesTest = BaseTeste;

TEST_F(DlgApagaMesTest, ListsMonthsAndAsksBeforeConfirming)
{
    RecordingMessageService msgs;
    TfrmDlgApagaMes d;
    d.CarregaMeses(*con, "01001");
    // The months of company 01001 are listed oldest first, as MM/yyyy text.
    ASSERT_EQ(d.cmbMes->count(), 2);
    EXPECT_EQ(d.cmbMes->itemText(0), "12/2023");
    EXPECT_EQ(d.cmbMes->itemText(1), "01/2024");
    // No month is selected right after loading, so mesSelecionado returns an invalid date.
    EXPECT_FALSE(d.mesSelecionado().isValid());
    EXPECT_EQ(d.windowTitle(), "Apagar Mês");
    EXPECT_TRUE(d.btnApagaMes->isDefault());

    // No month chosen: said so, nothing confirmed, the dialog stays.
    d.show();
    // With no month selected, the click only shows kMsgEscolhaMes.
    d.btnApagaMesClick();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(kMsgEscolhaMes)});
    EXPECT_FALSE(d.confirmado());
    EXPECT_TRUE(d.isVisible());

    struct Caso {
        MsgResult resposta;
        bool confirmado;
    };
    // Both answers close the dialog with index 1 selected; only Yes sets confirmado.
    for (const Caso c : {Caso{MsgResult::No, false}, Caso{MsgResult::Yes, true}}) {
        msgs.clear();
        d.show();
        d.cmbMes->setCurrentIndex(1);
        msgs.queueAnswer(c.resposta);
        d.btnApagaMesClick();
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.entries().first().kind, MsgKind::Confirmation);
        EXPECT_EQ(msgs.entries().first().buttons, MsgButtons::YesNo);
        // The question is kMsgConfirmaApagaMes followed by the chosen month in MM/yyyy.
        EXPECT_EQ(msgs.texts().first(), QString::fromUtf8(kMsgConfirmaApagaMes) + "01/2024");
        EXPECT_EQ(d.confirmado(), c.confirmado);
        EXPECT_FALSE(d.isVisible()) << "the dialog closes after the answer";
        EXPECT_EQ(d.mesSelecionado(), QDate(2024, 1, 1));
    }
    d.show();
    // show clears the confirmation left by the Yes case above.
    EXPECT_FALSE(d.confirmado()) << "showing again starts unconfirmed";
    d.btnCancelaClick();
    EXPECT_FALSE(d.confirmado());
    // Cancela leaves the dialog rejected and unconfirmed.
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The conversion runs in the wide dialog; its questions and messages are the
// program's boxes, and its result is the job's.
TEST_F(DlgGaugeJob, ConversionRunsInTheWideDialogAndGivesItsResult)
{
    // The connection stays closed while the conversion runs and is reopened only to read the
    // schema version at the end.
    con->close();
    ParametrosJob p;
    p.conversao.pastaBase = dir.path();
    p.conversao.arquivoLog = dir.file("logconversao.txt");
    p.conversao.esperaMs = 0;

    {
        // An unfinished earlier run, and the user does not want the restore.
        QFile marca(dir.file("BackupCBLC.fbk"));
        // When BackupCBLC.fbk is present in the base folder, the conversion reports an unfinished
        // earlier run and asks whether to restore.
        ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        marca.write("x");
    }
    RecordingMessageService msgs;
    // The queued No answers that question. The conversion then shows a second message, and the job
    // returns 0.
    msgs.queueAnswer(MsgResult::No);
    Observador obs;
    EXPECT_EQ(TfrmDlgGauge::RunGaugeJob("Atualização arquivos CBLC", 6, "QORZORPA", p), 0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.entries()[0].kind, MsgKind::Error);
    EXPECT_EQ(msgs.entries()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(msgs.texts()[0].startsWith("O processo de atualização de Bens Vinculados não foi finalizado"));
    EXPECT_EQ(msgs.texts()[1], "O sistema não pode rodar até que o processo seja concluído.");
    // 404 is the width set by layoutConversao, as checked in DialogLooksAsDesigned.
    EXPECT_EQ(obs.tamanho.width(), 404);
    EXPECT_TRUE(obs.titulo.startsWith("Gerando Backup da Base \nEm ")) << obs.titulo.toStdString();

    // Converted: the job's result is the conversion's.
    ASSERT_TRUE(QFile::remove(dir.file("BackupCBLC.fbk")));
    msgs.clear();
    // With the marker gone, the conversion goes through and the job returns 1. On failure, the
    // messages shown are printed.
    EXPECT_EQ(TfrmDlgGauge::RunGaugeJob("Atualização arquivos CBLC", 6, "QORZORPA", p), 1)
        << msgs.texts().join('|').toStdString();
    obs.timer.stop();
    // The observer keeps the last title it saw, which is the one shown in the conversion's final
    // stage.
    EXPECT_EQ(obs.titulo, "Reorganizando Base");
    EXPECT_EQ(TfrmDlgGauge::atual(), nullptr);
    con->open();
    // Schema version 7 in CONSTS shows the conversion changed the database.
    EXPECT_EQ(mesestest::conta(*con, "SELECT cntVersaoEsquema FROM CONSTS"), 7);
}
