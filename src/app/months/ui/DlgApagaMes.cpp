/*
 * Shows a modal dialog that lists a company's months in a combo box, with no month chosen at
 * first. The delete button needs a chosen month. It then asks a yes/no question that names that
 * month and records the answer in m_confirmado. Executa builds the dialog on the stack, loads the
 * months, centres it on the primary screen and runs it. It returns the chosen month only when the
 * user confirmed, so Escape, Cancelar or a "No" all give an invalid date.
 */
#include "app/months/ui/DlgApagaMes.h"

#include "app/months/ManutencaoMes.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qor::meses {

TfrmDlgApagaMes::TfrmDlgApagaMes(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDlgApagaMes"));
    setWindowTitle(QStringLiteral("Apagar Mês"));

    auto *rotulo = new QLabel(QStringLiteral("Mês de referência:"), this);
    rotulo->setObjectName(QStringLiteral("lblMes"));
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbMes->setMinimumWidth(110);
    rotulo->setBuddy(cmbMes);

    btnApagaMes = new QPushButton(QStringLiteral("&Apagar"), this);
    btnApagaMes->setObjectName(QStringLiteral("btnApagaMes"));
    btnApagaMes->setToolTip(QStringLiteral("Aceita seleção"));
    btnApagaMes->setDefault(true);
    btnCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setToolTip(QStringLiteral("Cancela seleção"));
    btnCancela->setAutoDefault(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(cmbMes, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnApagaMes);
    botoes->addWidget(btnCancela);
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha);
    v->addLayout(botoes);
    // The layout's preferred size is kept, but never below 260×90, and the window is then frozen
    // at that size.
    setFixedSize(sizeHint().expandedTo(QSize(260, 90)));

    connect(btnApagaMes, &QPushButton::clicked, this, &TfrmDlgApagaMes::btnApagaMesClick);
    connect(btnCancela, &QPushButton::clicked, this, &TfrmDlgApagaMes::btnCancelaClick);
}

void TfrmDlgApagaMes::CarregaMeses(db::Connection &c, const QString &entidade)
{
    DefineMeses(MesesDaEntidade(c, entidade));
}

void TfrmDlgApagaMes::DefineMeses(const QList<QDate> &meses)
{
    cmbMes->clear();
    for (const QDate &d : meses)
        cmbMes->addItem(MesTexto(d), d);
    // Nothing is chosen for the user: deleting a month is never a default.
    cmbMes->setCurrentIndex(-1);
}

QDate TfrmDlgApagaMes::mesSelecionado() const
{
    // Index -1 is the state DefineMeses leaves, so the result stays invalid until the user picks a
    // month, even when the list is not empty.
    return cmbMes->currentIndex() < 0 ? QDate() : cmbMes->currentData().toDate();
}

void TfrmDlgApagaMes::showEvent(QShowEvent *e)
{
    // Resetting on every show keeps a dialog that is shown again from returning an earlier
    // confirmation.
    m_confirmado = false;
    QDialog::showEvent(e);
}

void TfrmDlgApagaMes::btnApagaMesClick()
{
    const QDate mes = mesSelecionado();
    if (!mes.isValid()) {
        showInformation(QString::fromUtf8(kMsgEscolhaMes));
        cmbMes->setFocus();
        return;
    }
    // The question ends with the combo's displayed text, so the user confirms the same label they
    // picked.
    m_confirmado = messages().show(MsgKind::Confirmation,
                                   QString::fromUtf8(kMsgConfirmaApagaMes) + cmbMes->currentText(),
                                   MsgButtons::YesNo)
                   == MsgResult::Yes;
    // Either answer closes the dialog; a "No" does not go back to the month choice.
    if (m_confirmado)
        accept();
    else
        reject();
}

void TfrmDlgApagaMes::btnCancelaClick()
{
    // Escape reaches QDialog::reject without this handler, and m_confirmado is still false then
    // because showEvent cleared it.
    m_confirmado = false;
    reject();
}

QDate TfrmDlgApagaMes::Executa(db::Connection &c, const QString &entidade, QWidget *parent)
{
    TfrmDlgApagaMes dlg(parent);
    dlg.CarregaMeses(c, entidade);
    // The dialog's top-left is the available area's centre minus half its size; with a centre of
    // (960,520) and a 260×90 dialog it lands at (830,475).
    if (QScreen *tela = QGuiApplication::primaryScreen())
        dlg.move(tela->availableGeometry().center() - QPoint(dlg.width() / 2, dlg.height() / 2));
    dlg.exec();
    // Checking confirmado() keeps a month the user selected but did not confirm from being
    // returned.
    return dlg.confirmado() ? dlg.mesSelecionado() : QDate();
}

} // namespace qor::meses
