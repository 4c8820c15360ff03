#pragma once
// Base of every entry window (TFormQOR) and of every MDI child (TFormQORMDI),
// with the registry of open windows: a window class is open at most once per
// instance key, and all open windows can be refreshed or closed together after
// a change of company or month.
//
// Descendants build their controls in their constructor, override
// DoChangeFilter to (re)load their data for the current company and month,
// and may override FormShow / FormClose (their own show and close handlers).
// They are opened through ShowOrCreateForm<T>().

#include "framework/ui/QorContext.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiSubWindow;

namespace qor {

// What a close handler asks for (default: Hide for dialogs, Free for MDI
// children).
enum class CloseAction { None, Hide, Free, Minimize };

// Results of a modal showing.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                   mrIgnore = 5, mrYes = 6, mrNo = 7 };

// Metadata of one data control, for the field hints and the rules popup.
struct TInfo {
    QString campo;    // field name
    QString tabela;   // table name
    QString titulo;   // caption
    int flag = 0;     // section of the field's help text
};

// Name of the dynamic property through which data-bound controls publish the
// field (and optionally the table) they show; the base window reads it when no
// metadata was registered for the control.
inline constexpr const char *kPropDataField = "qorDataField";
inline constexpr const char *kPropDataTable = "qorDataTable";
// Marks the plain data-aware edit and its descendants (the controls whose
// editability follows the fields in force).
inline constexpr const char *kPropDataEdit = "qorDataEdit";
// A control that handles Enter itself (Enter is not turned into Tab for it).
inline constexpr const char *kPropOwnEnter = "qorOwnEnter";

class TFormQOR : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ValidaQuadros READ ValidaQuadros WRITE setValidaQuadros)
    Q_PROPERTY(int QuadroBase READ QuadroBase WRITE setQuadroBase)
    Q_PROPERTY(bool IsTRELVIK READ IsTRELVIK WRITE setIsTRELVIK)
    Q_PROPERTY(bool AllowResize READ AllowResize WRITE setAllowResize)

public:
    explicit TFormQOR(QWidget *parent = nullptr);
    ~TFormQOR() override;

    // Instance key of the class; a descendant hides it with its own static
    // function to be open once per key. ShowOrCreateForm<T> uses T's.
    static QString ChaveInstancia() { return QStringLiteral("(default)"); }
    // The key this window was registered with.
    QString chaveRegistrada() const { return m_chave; }

    // Re-open the window's datasets for the current company and month.
    virtual void DoChangeFilter() {}

    QString ValidaQuadros() const { return m_validaQuadros; }
    void setValidaQuadros(const QString &v) { m_validaQuadros = v; }
    int QuadroBase() const { return m_quadroBase; }
    void setQuadroBase(int v) { m_quadroBase = v; }
    bool IsTRELVIK() const { return m_isTrelvik; }
    void setIsTRELVIK(bool v) { m_isTrelvik = v; }
    bool AllowResize() const { return m_allowResize; }
    void setAllowResize(bool v);

    // Control metadata.
    void RegisterControlInfo(const QString &controlName, const QString &tableName,
                             const QString &fieldName, const QString &caption, int flag);
    // The registered record of the control, else its data field (data edits,
    // lookup combos, data date edits) with flag 0 and no table or caption.
    static TInfo GetControlInfo(const TFormQOR *form, const QWidget *control);
    const QMap<QString, TInfo> &ListaInfoControles() const { return m_infos; }
    void AddFieldName(const QString &name);
    QStringList ListaNomesCampos() const { return m_nomesCampos; }

    void SetWaitCursor(bool on);

    int LarguraProjeto() const { return m_larguraProjeto; }
    int AlturaProjeto() const { return m_alturaProjeto; }
    bool PosicionarCentro() const { return m_posicionarCentro; }
    void setPosicionarCentro(bool v) { m_posicionarCentro = v; }
    int ContadorErrosFechamento() const { return m_errosFechamento; }
    // Closed and waiting to be deleted: never handed out again as the open
    // window of its class.
    bool Liberada() const { return m_liberada; }

    // MDI frame (nullptr when the window is not an MDI child) and the widget
    // that is moved on screen (the frame, or the window itself).
    QMdiSubWindow *mdiSubWindow() const;
    bool isMdiChild() const { return mdiSubWindow() != nullptr; }
    QWidget *frameWidget();

    // Closes the window (its MDI frame too). Returns false when the close was
    // refused.
    bool Close();
    // Frees the window after the current event.
    void Release();

    // Shows the window modally and returns its modal result. Setting a
    // non-zero modal result while it is shown modally closes it.
    int ShowModal();
    int modalResult() const { return m_modalResult; }
    void setModalResult(int r);

    // Runs the one-time set-up after the descendant's constructor (sizes of the
    // design, remembered position). ShowOrCreateForm and the first showing
    // call it; calling it again does nothing.
    void ensureLoaded();

signals:
    // After the base's showing (checks, DoChangeFilter, hints) finished.
    void formShown();
    // The close was accepted.
    void formClosed();

protected:
    // The window's own show handler (runs before the quadro check).
    virtual void FormShow() {}
    // The window's own close handler; may change the action or throw.
    // EQorError keeps the window open.
    virtual void FormClose(CloseAction &action) { Q_UNUSED(action); }
    // Set-up after the design is built; descendants calling it first may
    // adjust what it did.
    virtual void Loaded();
    virtual CloseAction defaultCloseAction() const;

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    friend class FormRegistry;
    friend bool CheckQuadroValid(TFormQOR *form);
    friend TFormQOR *ShowOrCreateForm(const QString &className);
    void doShow();

    QString m_chave = QStringLiteral("(default)");
    QString m_validaQuadros;
    int m_quadroBase = 0;
    bool m_isTrelvik = false;
    bool m_allowResize = false;
    bool m_posicionarCentro = false;
    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_refused = false;      // closed by the quadro check
    bool m_inModal = false;
    bool m_inShow = false;       // inside the base's showing
    int m_errosFechamento = 0;
    bool m_liberada = false;
    int m_larguraProjeto = 0;
    int m_alturaProjeto = 0;
    int m_modalResult = mrNone;
    QMap<QString, TInfo> m_infos;
    QStringList m_nomesCampos;
};

class TFormQORMDI : public TFormQOR {
    Q_OBJECT
public:
    explicit TFormQORMDI(QWidget *parent = nullptr);
protected:
    void Loaded() override;
    CloseAction defaultCloseAction() const override { return CloseAction::Free; }
};

// ---------------------------------------------------------------------------
// Window classes and the registry of open windows
// ---------------------------------------------------------------------------
using FormFactory = std::function<TFormQOR *(QWidget *parent)>;

struct FormClassInfo {
    QString className;                      // exact class name
    FormFactory create;
    std::function<QString()> chaveInstancia;
    bool mdi = false;                       // shown as an MDI child on creation
};

// Registers (or replaces) a class by name.
void RegisterFormClass(const FormClassInfo &info);
const FormClassInfo *FindFormClass(const QString &className);

template <class T>
FormClassInfo formClassInfo()
{
    FormClassInfo i;
    i.className = QString::fromLatin1(T::staticMetaObject.className());
    i.create = [](QWidget *parent) -> TFormQOR * { return new T(parent); };
    i.chaveInstancia = [] { return T::ChaveInstancia(); };
    i.mdi = std::is_base_of_v<TFormQORMDI, T>;
    return i;
}

template <class T>
void RegisterFormClass() { RegisterFormClass(formClassInfo<T>()); }

// Brings the open window of the class and its current instance key to the
// front, or creates it (MDI children are shown at once; other windows are
// left to their opener, e.g. ShowModal). Exceptions of the creation pass on.
TFormQOR *ShowOrCreateForm(const QString &className);

template <class T>
T *ShowOrCreateForm(T **ref = nullptr)
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    if (!FindFormClass(name))
        RegisterFormClass<T>();
    T *f = qobject_cast<T *>(ShowOrCreateForm(name));
    if (ref)
        *ref = f;
    return f;
}

// The open window of that class and key, or nullptr.
TFormQOR *FindOpenForm(const QString &className, const QString &key);
// Every live base window, in creation order.
QList<TFormQOR *> FormsAbertos();
int QuantidadeFormsAbertos();

// After a change of company or month: DoChangeFilter and the field hints on
// every open window still valid for the market and month.
void RefreshOpenForms();
// Closes every open window not flagged IsTRELVIK (and not the kept one).
void CloseAllForms();
void CloseOtherForms(TFormQOR *kept);

// Places an MDI child in the free area of the main window.
void PlaceMDIChild(TFormQOR *form);
// False (with the warning, and the window closed) when the window's quadro is
// not in force; otherwise applies the editable fields and returns true.
bool CheckQuadroValid(TFormQOR *form);
void ApplyEditableFields(TFormQOR *form, QWidget *control);
// Puts the window in the MDI area (when there is one) and shows it.
void ShowAsMDIChild(TFormQOR *form);

// Remembered positions of the windows, by window name ("left,top"); for the
// life of the process only.
QString PosicaoJanela(const QString &name);
void SetPosicaoJanela(const QString &name, const QString &value);
void ClearPosicoesJanelas();

inline constexpr const char *kMsgForaVigencia =
    "Este quadro se encontra fora do período de vigência ou não é válido para o mercado atual.";

// Colours of editable and read-only controls.
inline constexpr unsigned kCorEditavel = 0xFFFFFF;   // white
inline constexpr unsigned kCorSomenteLeitura = 0xD4D0C8; // RGB of $C8D0D4

} // namespace qor
