#include "framework/ui/QorContext.h"
#include "framework/ui/FormQOR.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>

namespace qor {

// ---------------------------------------------------------------------------
// Context
// ---------------------------------------------------------------------------
namespace {
MemoryQorContext &defaultContext()
{
    static MemoryQorContext ctx;
    return ctx;
}
IQorContext *g_context = nullptr;
} // namespace

IQorContext &qorContext() { return g_context ? *g_context : defaultContext(); }

void setQorContext(IQorContext *ctx) { g_context = ctx; }

QSize MemoryQorContext::freeArea() const
{
    if (m_free.isValid())
        return m_free;
    if (m_mdi)
        return m_mdi->viewport()->size();
    return QSize();
}

void MemoryQorContext::applyFieldHints(TFormQOR *) { ++m_hints; }

ScopedQorContext::ScopedQorContext(IQorContext *ctx) : m_previous(g_context)
{
    g_context = ctx;
}

ScopedQorContext::~ScopedQorContext() { g_context = m_previous; }

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
namespace {

class BoxMessageService : public IMessageService {
public:
    MsgResult show(MsgKind kind, const QString &text, MsgButtons buttons,
                   const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        QString t = title;
        switch (kind) {
        case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        if (t.isEmpty())
            t = kind == MsgKind::Confirmation ? QStringLiteral("aviso")
                                              : QString::fromUtf8(kTituloPrograma);
        box.setWindowTitle(t);
        box.setText(text);
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
            box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Ok;
        }
    }
};

BoxMessageService &boxes()
{
    static BoxMessageService svc;
    return svc;
}
IMessageService *g_messages = nullptr;

} // namespace

IMessageService &messages() { return g_messages ? *g_messages : boxes(); }

void setMessageService(IMessageService *svc) { g_messages = svc; }

void showError(const QString &text) { messages().show(MsgKind::Error, text); }
void showWarning(const QString &text) { messages().show(MsgKind::Warning, text); }
void showInformation(const QString &text) { messages().show(MsgKind::Information, text); }

bool askYesNo(const QString &text)
{
    return messages().show(MsgKind::Confirmation, text, MsgButtons::YesNo) == MsgResult::Yes;
}

bool askOkCancel(const QString &text)
{
    return messages().show(MsgKind::Confirmation, text, MsgButtons::OkCancel) == MsgResult::Ok;
}

RecordingMessageService::RecordingMessageService() : m_previous(g_messages)
{
    g_messages = this;
}

RecordingMessageService::~RecordingMessageService()
{
    if (g_messages == this)
        g_messages = m_previous;
}

MsgResult RecordingMessageService::show(MsgKind kind, const QString &text, MsgButtons buttons,
                                        const QString &title)
{
    m_entries.append({kind, text, buttons, title});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    switch (buttons) {
    case MsgButtons::YesNo: return MsgResult::Yes;
    default: return MsgResult::Ok;
    }
}

QStringList RecordingMessageService::texts() const
{
    QStringList l;
    for (const auto &e : m_entries)
        l << e.text;
    return l;
}

} // namespace qor
