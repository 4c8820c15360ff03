/*
 * Keeps two process-wide hooks, the main-window context and the message service, each a raw
 * pointer that falls back to a function-local static default while it is null. ScopedQorContext
 * and RecordingMessageService swap their object in on construction and put the earlier pointer
 * back on destruction. ScopedQorContext restores unconditionally, so nested scopes must end in
 * reverse order; the recorder restores only while it is still the installed one. Real boxes are
 * QMessageBox dialogs owned by DonoDasCaixas, with Portuguese button texts and line breaks
 * normalised by QuebrasDeLinha. Every shortcut goes through messages(), so an installed recorder
 * catches all of them.
 */
#include "framework/ui/QorContext.h"
#include "framework/ui/FormQOR.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QTranslator>

namespace qor {

// ---------------------------------------------------------------------------
// Context
// ---------------------------------------------------------------------------
namespace {
// Built on first use, so a context exists whenever none has been installed.
MemoryQorContext &defaultContext()
{
    static MemoryQorContext ctx;
    return ctx;
}
IQorContext *g_context = nullptr;
} // namespace

IQorContext &qorContext() { return g_context ? *g_context : defaultContext(); }

void setQorContext(IQorContext *ctx) { g_context = ctx; }

// An explicit size wins: after setFreeArea(800x600) this returns 800x600 even with an MDI area
// set; otherwise the viewport size, else an invalid QSize.
QSize MemoryQorContext::freeArea() const
{
    if (m_free.isValid())
        return m_free;
    if (m_mdi)
        return m_mdi->viewport()->size();
    return QSize();
}

// Only counts the call; hintsApplied() reports the count.
void MemoryQorContext::applyFieldHints(TFormQOR *) { ++m_hints; }

// Saves the raw pointer rather than qorContext(), so a null global, meaning the default, comes
// back as null.
ScopedQorContext::ScopedQorContext(IQorContext *ctx) : m_previous(g_context)
{
    g_context = ctx;
}

ScopedQorContext::~ScopedQorContext() { g_context = m_previous; }

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
namespace {

bool eSplash(const QWidget *w) { return w && w->windowType() == Qt::SplashScreen; }

class BoxMessageService : public IMessageService {
public:
    MsgResult show(MsgKind kind, const QString &text, MsgButtons buttons,
                   const QString &title) override
    {
        // A splash kept on top would hide the box the user must answer.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (eSplash(w) && w->isVisible())
                w->hide();
        // The owner may be null when no window exists; the box is then top-level.
        QMessageBox box(DonoDasCaixas());
        QString t = title;
        switch (kind) {
        case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        // An Error with an empty title gets kTituloPrograma, while a Confirmation gets "aviso".
        if (t.isEmpty())
            t = kind == MsgKind::Confirmation ? QStringLiteral("aviso")
                                              : QString::fromUtf8(kTituloPrograma);
        box.setWindowTitle(t);
        box.setText(QuebrasDeLinha(text));
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // The buttons exist only after setStandardButtons, so the renaming must follow it.
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
            box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
            break;
        }
        // Any result other than Cancel, Yes or No, Ok included, maps to MsgResult::Ok.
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

QString QuebrasDeLinha(const QString &texto)
{
    QString r = texto;
    // "\r\n" is replaced first so it becomes one break; doing lone "\r" first would turn "a\r\nb"
    // into "a\n\nb".
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QWidget *DonoDasCaixas()
{
    // Each step skips hidden windows and the splash, so a box never sits behind or under the
    // splash.
    if (QWidget *m = QApplication::activeModalWidget(); m && m->isVisible() && !eSplash(m))
        return m;
    if (QWidget *a = QApplication::activeWindow(); a && a->isVisible() && !eSplash(a))
        return a;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    // At start-up the main window exists before it is shown: the box is still
    // its own, placed over where the window will be.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

bool InstalaTraducoesQt()
{
    // Remembers only a successful load: later calls return true without installing again, while a
    // failure leaves it null and the next call retries.
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    // Parented to qApp so an installed translator lives as long as the application; a failed one
    // is deleted below.
    auto *t = new QTranslator(qApp);
    const QStringList pastas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString &p : pastas)
        if (t->load(QStringLiteral("qtbase_pt_BR"), p)) {
            QCoreApplication::installTranslator(t);
            traducao = t;
            return true;
        }
    delete t;
    return false;
}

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
    // A service installed after this one is left in place rather than overwritten.
    if (g_messages == this)
        g_messages = m_previous;
}

MsgResult RecordingMessageService::show(MsgKind kind, const QString &text, MsgButtons buttons,
                                        const QString &title)
{
    m_entries.append({kind, text, buttons, title});
    // Queued answers are used in order, one per message of any kind, so a showError also takes one
    // from the queue.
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
