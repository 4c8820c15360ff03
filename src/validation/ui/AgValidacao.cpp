/*
 * A single non-modal, stay-on-top wait window for a validation run. It is reached only through
 * static functions, which keep the open instance in a file-wide guarded pointer. Inicio opens the
 * window and sizes the progress bar, each Passo advances the bar by one and may show a step text,
 * and Fim frees the window. The cancel button only raises a flag, which the run polls through
 * CancelamentoPedido. Every static call pumps the event loop, so the window repaints while the
 * caller keeps the thread busy.
 */
#include "validation/ui/AgValidacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qor::validation {

namespace {
// QPointer becomes null by itself once the window is destroyed, so Instancia never returns a
// dangling pointer.
QPointer<TfrmAgValidacao> g_janela;
// Cleared by Mostra and LimpaCancelamento and set by the cancel button; it outlives the window.
bool g_cancelado = false;
}

TfrmAgValidacao::TfrmAgValidacao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAgValidacao"));
    setWindowTitle(QStringLiteral("Validação"));
    setModal(false);

    auto *imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgValidacao"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    lblAguarde = new QLabel(QStringLiteral("Aguarde o processamento das validações..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setWordWrap(true);
    lblAguarde->setAlignment(Qt::AlignCenter);
    QFont f = lblAguarde->font();
    f.setPointSize(14);
    f.setBold(true);
    lblAguarde->setFont(f);
    lblAguarde->setStyleSheet(QStringLiteral("color: #800000;"));

    pgbValidacao = new QProgressBar(this);
    pgbValidacao->setObjectName(QStringLiteral("pgbValidacao"));
    // With minimum and maximum both 0 the bar is a busy indicator until Inicio gives a real total.
    pgbValidacao->setRange(0, 0);
    pgbValidacao->setValue(0);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setVisible(false);

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Cancela validação dos dados"));
    btnCancelar->setCursor(Qt::ArrowCursor);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgValidacao::btnCancelarClick);

    auto *topo = new QHBoxLayout;
    topo->addWidget(imagem);
    topo->addWidget(lblAguarde, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pgbValidacao);
    v->addWidget(lblMensagem);
    v->addLayout(rodape);
    setFixedSize(420, 170);
    setCursor(Qt::WaitCursor);
}

TfrmAgValidacao::~TfrmAgValidacao() = default;

TfrmAgValidacao *TfrmAgValidacao::Instancia() { return g_janela.data(); }
bool TfrmAgValidacao::CancelamentoPedido() { return g_cancelado; }
void TfrmAgValidacao::LimpaCancelamento() { g_cancelado = false; }

void TfrmAgValidacao::Mostra()
{
    if (g_janela)
        return;
    g_cancelado = false;
    auto *w = new TfrmAgValidacao(QApplication::activeWindow());
    // Fecha deletes the window explicitly; closing it does not.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    g_janela = w;
    w->Fechando = false;
    w->show();
    w->repaint();
    w->raise();
    // Lets the window paint before the caller's long run blocks the event loop.
    QApplication::processEvents();
}

void TfrmAgValidacao::Fecha()
{
    if (!g_janela)
        return;
    TfrmAgValidacao *w = g_janela.data();
    // Cleared before closing, so Instancia already returns nullptr while the window closes.
    g_janela.clear();
    // Without this flag closeEvent would refuse the close.
    w->Fechando = true;
    w->close();
    delete w;
}

void TfrmAgValidacao::Inicio(int total)
{
    Mostra();
    if (TfrmAgValidacao *w = Instancia()) {
        // A negative total is clamped to 0, which keeps the busy indicator.
        w->pgbValidacao->setRange(0, std::max(total, 0));
        w->pgbValidacao->setValue(0);
        w->raise();
    }
    QApplication::processEvents();
}

void TfrmAgValidacao::Passo(int tipo, const QString &passo)
{
    if (TfrmAgValidacao *w = Instancia()) {
        // The bar stops at its maximum: with a total of 3, five steps still leave it at 3.
        if (w->pgbValidacao->value() < w->pgbValidacao->maximum())
            w->pgbValidacao->setValue(w->pgbValidacao->value() + 1);
        w->raise();
        if (tipo > 0)
            w->lblMensagem->setText(passo);
    }
    QApplication::processEvents();
}

void TfrmAgValidacao::Fim()
{
    Fecha();
    QApplication::processEvents();
}

void TfrmAgValidacao::btnCancelarClick()
{
    Fechando = true;
    QApplication::processEvents();
    // The window is only hidden and stays registered, so Instancia still finds it until Fecha
    // runs.
    g_cancelado = true;
    hide();
}

// Escape cancels the run as the button does.
void TfrmAgValidacao::reject() { btnCancelarClick(); }

void TfrmAgValidacao::closeEvent(QCloseEvent *e)
{
    // No system buttons: only Fecha (or a cancel) closes it.
    if (!Fechando) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace qor::validation
