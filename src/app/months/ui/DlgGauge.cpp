/*
 * Runs the long database jobs on the GUI thread inside a small progress dialog. RunGaugeJob
 * creates the dialog and chooses a layout by mode. It centres and shows the dialog, then calls the
 * job synchronously with Progresso or TelaConversao callbacks, which move the gauge and pump
 * events through repinta. A file-level pointer publishes the running dialog through atual(). The
 * DonoDialogo guard clears that pointer and hides the dialog on every exit, an exception included.
 * The qor::app part holds a backup flag and a backup-window hook that are reached only through
 * their accessors.
 */
#include "app/months/ui/DlgGauge.h"

#include "app/ui/JanelasMeses.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <memory>

namespace qor::app {

// The backup handshake of the reorganisation lives with the maintenance
// windows' library, so that the backup window (same library) and the menu
// commands (program library) share one flag and one hook.
namespace {
// Handed out by reference through BackupGerado, so callers both read and set it; nothing in this
// file writes it.
bool g_backupGerado = false;
// Empty until DefineAbreGeracaoBackup stores a function.
AbreGeracaoBackupFn g_abreGeracaoBackup;
} // namespace

bool &BackupGerado() { return g_backupGerado; }
void DefineAbreGeracaoBackup(AbreGeracaoBackupFn fn) { g_abreGeracaoBackup = std::move(fn); }
// With no hook registered it returns false without calling anything, so the caller can tell the
// backup window was not opened.
bool ChamaGeracaoBackup()
{
    if (!g_abreGeracaoBackup)
        return false;
    g_abreGeracaoBackup();
    return true;
}

} // namespace qor::app

namespace qor::meses {

namespace {
// Set by RunGaugeJob before the job starts and reset by DonoDialogo.
TfrmDlgGauge *g_atual = nullptr;

// Fixed pixel geometry: the 263-wide gauge at x 10 leaves 11 px on the right of the 284-wide
// dialog; the conversion layout widens the dialog to 404 and the gauge to 375.
constexpr int kLargura = 284;
constexpr int kAltura = 94;
constexpr int kMargem = 10;
constexpr int kLarguraGauge = 263;
constexpr int kAlturaGauge = 20;
constexpr int kLarguraConversao = 404;
constexpr int kLarguraGaugeConversao = 375;

// Clears the process-wide reference and frees the dialog on every way out of
// a job, an exception included.
struct DonoDialogo {
    std::unique_ptr<TfrmDlgGauge> dlg;
    // The body runs before the unique_ptr member is destroyed, so the dialog is hidden while it
    // still exists and deleted afterwards.
    ~DonoDialogo()
    {
        if (g_atual == dlg.get())
            g_atual = nullptr;
        if (dlg)
            dlg->hide();
    }
};

db::Connection &conexaoDoJob(const ParametrosJob &p)
{
    // A job given no connection uses the program's current selection's connection.
    return p.conexao ? *p.conexao : selecao().conexao();
}

SelecaoMes selecaoDoJob(const ParametrosJob &p)
{
    SelecaoMes s = p.selecao;
    // An empty company makes the whole selection come from the program's current one, replacing
    // any month or market that was passed in.
    if (s.entidade.isEmpty()) {
        s.entidade = selecao().EmpresaSelecionada();
        s.mes = selecao().MesReferenciaSelecionado();
        s.mercado = selecao().mercado();
        s.operacoes = selecao().OperacoesEmpresa().toInt();
    }
    if (s.entidade.isEmpty() || !s.mes.isValid())
        throw EQorError(QStringLiteral("Selecione uma empresa e um mês de referência."));
    return s;
}
} // namespace

TfrmDlgGauge *TfrmDlgGauge::atual() { return g_atual; }

TfrmDlgGauge::TfrmDlgGauge(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDlgGauge"));
    setFixedSize(kLargura, kAltura);

    // pgTipo1 has no layout; every child is placed by absolute geometry, so size changes must
    // reposition them by hand.
    pgTipo1 = new QWidget(this);
    pgTipo1->setObjectName(QStringLiteral("pgTipo1"));
    pgTipo1->setGeometry(0, 0, kLargura, kAltura);

    lblTitulo = new QLabel(pgTipo1);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblTitulo->setAlignment(Qt::AlignCenter);
    QPalette pl = lblTitulo->palette();
    pl.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00)); // maroon
    lblTitulo->setPalette(pl);
    // The title sits 14–38 px from the top and the gauge 54–74 px, which leaves 20 px below the
    // gauge in the 94 px dialog.
    lblTitulo->setGeometry(kMargem, 14, kLarguraGauge, 24);

    gagPorcentagem = new QProgressBar(pgTipo1);
    gagPorcentagem->setObjectName(QStringLiteral("gagPorcentagem"));
    gagPorcentagem->setOrientation(Qt::Horizontal);
    gagPorcentagem->setTextVisible(true);
    QPalette pg = gagPorcentagem->palette();
    pg.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80)); // navy
    gagPorcentagem->setPalette(pg);
    gagPorcentagem->setGeometry(kMargem, 54, kLarguraGauge, kAlturaGauge);
    // 0–100 is only the initial range; a job's first report with a positive maximum replaces it.
    gagPorcentagem->setRange(0, 100);
    gagPorcentagem->setValue(0);

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), pgTipo1);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Interrompe o processo; nada é gravado."));
    btnCancelar->hide();
    // The click only raises a flag that the job polls through progresso().cancelar; disabling the
    // button makes repeated clicks harmless while the job reaches its next check.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        btnCancelar->setEnabled(false);
    });
}

void TfrmDlgGauge::repinta()
{
    // The job runs on this thread: let the dialog paint, but keep the user's
    // clicks and keys out of the program while the database is busy.
    repaint();
    // With the cancel button the dialog is application-modal, so the clicks
    // that reach the program can only be on it.
    QCoreApplication::processEvents(btnCancelar->isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
}

void TfrmDlgGauge::layoutCancelavel()
{
    constexpr int kAlturaBotao = 26;
    // The height grows to 94+26+8 = 128; the 90-wide button is centred, (284−90)/2 = 97, at y 86.
    setFixedSize(width(), kAltura + kAlturaBotao + 8);
    pgTipo1->setGeometry(0, 0, width(), height());
    btnCancelar->setGeometry((width() - 90) / 2, kAltura - 8, 90, kAlturaBotao);
    btnCancelar->show();
    // RunGaugeJob calls this before show(), so the application-wide modality takes effect when the
    // window appears.
    setWindowModality(Qt::ApplicationModal);
}

void TfrmDlgGauge::layoutConversao()
{
    setFixedSize(kLarguraConversao, kAltura);
    pgTipo1->setGeometry(0, 0, kLarguraConversao, kAltura);
    gagPorcentagem->setGeometry(kMargem, 54, kLarguraGaugeConversao, kAlturaGauge);
    lblTitulo->setWordWrap(true);
    lblTitulo->setGeometry(gagPorcentagem->x(), 8, gagPorcentagem->width(), 38);
    // setWindowFlags hides a widget, so this, too, is only called before show() in RunGaugeJob.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

Progresso TfrmDlgGauge::progresso()
{
    Progresso p;
    // The text is ignored. A maximum ≤ 0 leaves the gauge alone but still repaints. Otherwise the
    // position is clamped, so (150, 120) sets range 0–120 and value 120.
    p.aviso = [this](const QString &, int posicao, int maximo) {
        if (maximo > 0) {
            if (gagPorcentagem->maximum() != maximo)
                gagPorcentagem->setRange(0, maximo);
            gagPorcentagem->setValue(qBound(0, posicao, maximo));
        }
        repinta();
    };
    // Polled by the job, so a cancel only takes effect where the job asks.
    p.cancelar = [this] { return m_cancelado; };
    return p;
}

TelaConversao TfrmDlgGauge::telaConversao()
{
    TelaConversao t;
    t.titulo = [this](const QString &texto) {
        // The conversion breaks its titles with carriage returns.
        QString linhas = texto;
        // "\r\n" is replaced first so each pair becomes one break; "A\r\nB" gives "A\nB", not the
        // two breaks the reverse order would give.
        linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lblTitulo->setText(linhas);
        repinta();
    };
    // A maximum ≤ 0 keeps the previous range and only changes visibility.
    t.medidor = [this](bool visivel, int maximo) {
        if (maximo > 0)
            gagPorcentagem->setRange(0, maximo);
        gagPorcentagem->setVisible(visivel);
        repinta();
    };
    t.posicao = [this](int posicao) {
        // A position past the maximum grows the maximum instead of being clamped; with maximum
        // 100, position 130 makes it 130.
        if (posicao > gagPorcentagem->maximum())
            gagPorcentagem->setMaximum(posicao);
        gagPorcentagem->setValue(posicao);
        repinta();
    };
    t.perguntaSimNao = [](const QString &pergunta) {
        return messages().show(MsgKind::Error, pergunta, MsgButtons::YesNo) == MsgResult::Yes;
    };
    t.mostraErro = [](const QString &texto) { showError(texto); };
    t.mostraInformacao = [](const QString &texto) { showInformation(texto); };
    return t;
}

// The job's exceptions are not caught here; they reach the caller after the guard has cleaned up.
int TfrmDlgGauge::RunGaugeJob(const QString &mensagem, int modo, const QString &caption,
                              const ParametrosJob &parametros)
{
    DonoDialogo dono;
    dono.dlg = std::make_unique<TfrmDlgGauge>();
    TfrmDlgGauge *d = dono.dlg.get();
    // Published before the job starts, so code running inside the job finds this dialog through
    // atual().
    g_atual = d;
    d->lblTitulo->setText(mensagem);
    d->setWindowTitle(caption);

    // Modes 2, 4 and 6 are distinct, so at most one of the two layouts is applied.
    if (modo == 6)
        d->layoutConversao();
    if (modo == 2 || modo == 4)
        d->layoutCancelavel();
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        d->move(r.center() - QPoint(d->width() / 2, d->height() / 2));
    }
    d->show();
    d->repinta();

    // Every mode except 6 returns this 1, including unknown modes, which only show and close the
    // dialog.
    int resultado = 1;
    switch (modo) {
    case 1:
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        d->gagPorcentagem->setRange(0, kPassosFechamento);
        // Thirteen steps, 0 to 12, each after a 51 ms sleep, block for about 663 ms.
        for (int i = 0; i <= kPassosFechamento; ++i) {
            QThread::msleep(kPassoFechamentoMs);
            d->gagPorcentagem->setValue(i);
            d->repinta();
        }
        break;
    case 2:
        ZeroFillMonth(conexaoDoJob(parametros), selecaoDoJob(parametros), d->progresso());
        break;
    case 4: {
        db::Connection &c = conexaoDoJob(parametros);
        const SelecaoMes s = selecaoDoJob(parametros);
        // An empty table list lets TabelasPurga choose the tables from the connection.
        const QStringList tabelas = parametros.tabelas.isEmpty() ? TabelasPurga(c) : parametros.tabelas;
        PurgeOutOfValidityValues(c, s.entidade, s.mes, tabelas, d->progresso());
        break;
    }
    case 6:
        resultado = ConvertLinkedAssets(parametros.conversao, d->telaConversao());
        break;
    default:
        break;
    }
    // The guard hides and frees the dialog after the return value is taken.
    return resultado;
}

} // namespace qor::meses
