#pragma once
// What the base windows need from the main window: the current selection, the
// quadros and fields in force, the MDI area and the field hints. The shell
// implements IQorContext; until it is installed (and in tests) the in-memory
// MemoryQorContext stands in.
//
// Messages to the user also go through a replaceable service, so that windows
// never open a real modal box while tests run.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

class QMdiArea;
class QWidget;

namespace qor {

class TFormQOR;

// ---------------------------------------------------------------------------
// Context of the main window
// ---------------------------------------------------------------------------
class IQorContext {
public:
    virtual ~IQorContext() = default;

    // Current selection.
    virtual QString empresa() const = 0;         // five-character company code
    virtual QDate mesReferencia() const = 0;     // first day of the month
    virtual int mercado() const = 0;             // market number of the company

    // Ids (decimal text) of the quadros in force for the market and month.
    virtual QStringList quadrosVigentes() const = 0;
    // "field=table" pairs editable in the month.
    virtual QStringList camposEditaveis() const = 0;

    // The main window's MDI area; nullptr when there is none (dialogs only,
    // tests without a main window).
    virtual QMdiArea *mdiArea() const = 0;
    // Free client area in which MDI children are placed (client size less the
    // header panel and the status bar). Empty when there is no main window.
    virtual QSize freeArea() const = 0;

    // Gives the window's data controls their hints and the rules popup.
    virtual void applyFieldHints(TFormQOR *form) = 0;
};

// The context in use; a MemoryQorContext owned by the module until someone
// installs another one. setQorContext(nullptr) goes back to that default.
IQorContext &qorContext();
void setQorContext(IQorContext *ctx);

// Plain in-memory context: everything settable, hints only counted.
class MemoryQorContext : public IQorContext {
public:
    QString empresa() const override { return m_empresa; }
    QDate mesReferencia() const override { return m_mes; }
    int mercado() const override { return m_mercado; }
    QStringList quadrosVigentes() const override { return m_quadros; }
    QStringList camposEditaveis() const override { return m_campos; }
    QMdiArea *mdiArea() const override { return m_mdi; }
    QSize freeArea() const override;
    void applyFieldHints(TFormQOR *form) override;

    void setEmpresa(const QString &v) { m_empresa = v; }
    void setMesReferencia(const QDate &v) { m_mes = v; }
    void setMercado(int v) { m_mercado = v; }
    void setQuadrosVigentes(const QStringList &v) { m_quadros = v; }
    void setCamposEditaveis(const QStringList &v) { m_campos = v; }
    void setMdiArea(QMdiArea *a) { m_mdi = a; }
    // Overrides the free area; by default it is the MDI area's viewport size.
    void setFreeArea(const QSize &s) { m_free = s; }

    int hintsApplied() const { return m_hints; }

private:
    QString m_empresa;
    QDate m_mes;
    int m_mercado = 0;
    QStringList m_quadros;
    QStringList m_campos;
    QMdiArea *m_mdi = nullptr;
    QSize m_free;
    int m_hints = 0;
};

// Installs a context for the life of a scope (tests) and puts the previous
// one back afterwards.
class ScopedQorContext {
public:
    explicit ScopedQorContext(IQorContext *ctx);
    ~ScopedQorContext();
    ScopedQorContext(const ScopedQorContext &) = delete;
    ScopedQorContext &operator=(const ScopedQorContext &) = delete;
private:
    IQorContext *m_previous;
};

// ---------------------------------------------------------------------------
// Messages to the user
// ---------------------------------------------------------------------------
enum class MsgKind { Information, Warning, Error, Confirmation };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // Shows a box and returns the button chosen. An empty title means the
    // program's title for errors and "aviso" for questions.
    virtual MsgResult show(MsgKind kind, const QString &text,
                           MsgButtons buttons = MsgButtons::Ok,
                           const QString &title = QString()) = 0;
};

// The service in use (real message boxes unless replaced).
IMessageService &messages();
void setMessageService(IMessageService *svc);   // nullptr: back to the boxes

// Shortcuts.
void showError(const QString &text);
void showWarning(const QString &text);
void showInformation(const QString &text);
bool askYesNo(const QString &text);      // Yes/No under "aviso"
bool askOkCancel(const QString &text);   // OK/Cancel under "aviso"

// The text as a box shows it: the program's texts break lines with "\r"
// (alone or before "\n"); each becomes one line break.
QString QuebrasDeLinha(const QString &texto);

// The window a box belongs to: the active modal dialog, else the active
// window, else the main window (shown, or about to be); never the splash
// (nullptr when there is no such window).
QWidget *DonoDasCaixas();

// Loads Qt's own Portuguese texts (buttons, file and folder dialogs) into
// the application; false when the translation files are not installed.
bool InstalaTraducoesQt();

// The program's title, used on error boxes.
inline constexpr const char *kTituloPrograma = "QORZORPA 2.2";

// Records every message instead of showing it; answers questions with the
// queued answers (Yes/OK when none are queued). Installs itself for its own
// lifetime.
class RecordingMessageService : public IMessageService {
public:
    struct Entry {
        MsgKind kind;
        QString text;
        MsgButtons buttons;
        QString title;
    };
    RecordingMessageService();
    ~RecordingMessageService() override;

    MsgResult show(MsgKind kind, const QString &text, MsgButtons buttons,
                   const QString &title) override;

    void queueAnswer(MsgResult r) { m_answers.append(r); }
    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    int count() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    IMessageService *m_previous;
    QList<Entry> m_entries;
    QList<MsgResult> m_answers;
};

} // namespace qor
