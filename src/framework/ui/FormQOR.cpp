/*
 * Implements the base window of the program. A process-wide registry keeps every live TFormQOR
 * with its instance key, the remembered position of each window name and the registered window
 * classes; ShowOrCreateForm uses it to reuse an open window of the same class and key or to create
 * one. A window loads once, on first show or ShowModal; doShow then runs FormShow, the quadro
 * in-force check and field hints. closeEvent stores the position and lets FormClose choose to
 * ignore, minimize, hide or free; ShowModal runs a nested event loop until formClosed. An
 * application-wide filter turns Enter into Tab.
 */
#include "framework/ui/FormQOR.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace qor {

// ---------------------------------------------------------------------------
// Process-wide lists
// ---------------------------------------------------------------------------
class FormRegistry {
public:
    static FormRegistry &instance()
    {
        // The registry is created on first use and lives until the process ends.
        static FormRegistry r;
        return r;
    }
    QList<TFormQOR *> forms;          // every live window, creation order
    // forms and keys stay parallel: the constructor appends to both and the destructor removes the
    // same index from both.
    QStringList keys;                 // instance key, same index
    QHash<QString, QString> positions; // window name -> "left,top"
    QList<FormClassInfo> classes;
};

namespace {

FormRegistry &reg() { return FormRegistry::instance(); }

QString nomeJanela(const QWidget *w)
{
    // Windows without an object name are keyed by class name, so they share one remembered
    // position.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// "x,y" split at ","; a missing or non-numeric piece reads 0.
QPoint lePosicao(const QString &v)
{
    // "120, 80" gives (120, 80), "15" gives (15, 0) and "abc" gives (0, 0).
    const QStringList p = v.split(QLatin1Char(','));
    bool ok = false;
    int x = p.value(0).trimmed().toInt(&ok);
    if (!ok)
        x = 0;
    int y = p.value(1).trimmed().toInt(&ok);
    if (!ok)
        y = 0;
    return {x, y};
}

QSize tamanhoTela()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->size();
    // Used when no primary screen is available.
    return QSize(1024, 768);
}

QString textoExcecao(const std::exception &e)
{
    // A qor Exception contributes its message rather than what().
    if (auto *q = dynamic_cast<const Exception *>(&e))
        return q->message();
    return QString::fromUtf8(e.what());
}

// Turns Enter into Tab for the controls of base windows. Buttons, multi-line
// edits, grids and controls that handle Enter themselves keep it.
class EnterAsTabFilter : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(ev);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        // Any modifier other than the keypad flag, such as Shift+Enter, lets the key through.
        if (ke->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *w = qobject_cast<QWidget *>(obj);
        // The filter sees the event at every object it reaches; acting only for the focus widget
        // keeps a key that propagates to parents from being handled again.
        if (!w || w != QApplication::focusWidget())
            return false;
        TFormQOR *form = nullptr;
        // Walking up from the focus widget, a kPropOwnEnter property or a button, text edit or
        // item view anywhere on the chain keeps Enter; widgets outside any TFormQOR are left
        // alone.
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (p->property(kPropOwnEnter).toBool())
                return false;
            if (qobject_cast<QAbstractButton *>(p) || qobject_cast<QTextEdit *>(p)
                || qobject_cast<QPlainTextEdit *>(p) || qobject_cast<QAbstractItemView *>(p))
                return false;
            if ((form = qobject_cast<TFormQOR *>(p)))
                break;
        }
        if (!form)
            return false;
        // The Tab goes to the focus widget so Qt moves focus along the tab chain; returning true
        // swallows the Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        return true;
    }
};

void installEnterAsTab()
{
    // One filter per process, owned by qApp; nothing is installed before the application object
    // exists.
    static EnterAsTabFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new EnterAsTabFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TFormQOR
// ---------------------------------------------------------------------------
TFormQOR::TFormQOR(QWidget *parent) : QWidget(parent)
{
    installEnterAsTab();
    reg().forms.append(this);
    // The key recorded here is replaced by ShowOrCreateForm once the instance key is known.
    reg().keys.append(m_chave);
}

TFormQOR::~TFormQOR()
{
    const int i = reg().forms.indexOf(this);
    if (i >= 0) {
        reg().forms.removeAt(i);
        reg().keys.removeAt(i);
    }
}

void TFormQOR::setAllowResize(bool v)
{
    m_allowResize = v;
    // Before loading only the flag is stored; TFormQORMDI::Loaded applies it later.
    if (m_loaded && isMdiChild()) {
        if (v) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else if (m_larguraProjeto > 0 && m_alturaProjeto > 0) {
            // A fixed size is set only when a design size was recorded.
            setFixedSize(m_larguraProjeto, m_alturaProjeto);
        }
    }
}

void TFormQOR::ensureLoaded()
{
    if (m_loaded)
        return;
    // The flag is set before Loaded runs, so a nested ensureLoaded does not load twice.
    m_loaded = true;
    Loaded();
}

void TFormQOR::Loaded()
{
    const QString nome = nomeJanela(this);
    // The first window of a name stores "-1,-1", which lePosicao reads as (-1, -1); that fails the
    // x <= 0 test below, so later windows of that name are centred too until closeEvent stores a
    // real position.
    m_posicionarCentro = !reg().positions.contains(nome);
    if (m_posicionarCentro) {
        reg().positions.insert(nome, QStringLiteral("-1,-1"));
    } else {
        const QPoint p = lePosicao(reg().positions.value(nome));
        const QSize tela = tamanhoTela();
        // A stored "0,50" centres the window; "300,200" on a 1920 x 1080 screen moves a top-level
        // window there.
        if (p.x() <= 0 || p.x() > tela.width() || p.y() <= 0 || p.y() > tela.height())
            m_posicionarCentro = true;
        else if (isWindow())
            move(p);
    }
    // The size of the design: what the descendant set, else what its layout asks.
    const QSize s = testAttribute(Qt::WA_Resized) ? size() : sizeHint().expandedTo(minimumSize());
    m_larguraProjeto = s.width();
    m_alturaProjeto = s.height();
    if (isWindow()) {
        // The maximize button is removed; title, system menu, minimize and close stay.
        setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint
                       | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
}

CloseAction TFormQOR::defaultCloseAction() const { return CloseAction::Hide; }

QMdiSubWindow *TFormQOR::mdiSubWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QWidget *TFormQOR::frameWidget()
{
    if (QMdiSubWindow *sw = mdiSubWindow())
        return sw;
    return this;
}

void TFormQOR::RegisterControlInfo(const QString &controlName, const QString &tableName,
                                   const QString &fieldName, const QString &caption, int flag)
{
    if (controlName.isEmpty() || fieldName.isEmpty())
        return;
    // Registering the same control again replaces its entry; empty control or field names are
    // ignored.
    m_infos.insert(controlName, TInfo{fieldName, tableName, caption, flag});
}

TInfo TFormQOR::GetControlInfo(const TFormQOR *form, const QWidget *control)
{
    TInfo info;
    if (!control)
        return info;
    // A registration on the form wins; otherwise only the field comes from the kPropDataField
    // property, with an empty table.
    if (form && !control->objectName().isEmpty()) {
        auto it = form->m_infos.constFind(control->objectName());
        if (it != form->m_infos.constEnd())
            return *it;
    }
    info.campo = control->property(kPropDataField).toString();
    return info;
}

void TFormQOR::AddFieldName(const QString &name)
{
    if (!name.isEmpty() && !m_nomesCampos.contains(name)) {
        m_nomesCampos.append(name);
        // The list is kept sorted and free of duplicates.
        m_nomesCampos.sort();
    }
}

void TFormQOR::SetWaitCursor(bool on) { AtivaEspera(on); }

void TFormQOR::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Window-system shows and every show after the first are skipped; closeEvent clears
    // m_shownOnce on hide, so a hidden window runs doShow again when shown.
    if (e->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    ensureLoaded();
    doShow();
}

void TFormQOR::doShow()
{
    if (isMdiChild())
        PlaceMDIChild(this);
    // m_inShow tells CheckQuadroValid to queue its close instead of closing in the middle of the
    // show.
    m_inShow = true;
    try {
        FormShow();
        // A window refused by the in-force check skips the filter change.
        if (CheckQuadroValid(this))
            DoChangeFilter();
        qorContext().applyFieldHints(this);
    } catch (const std::exception &ex) {
        AtivaEspera(false);
        showError(textoExcecao(ex));
    }
    m_inShow = false;
    emit formShown();
}

bool TFormQOR::Close()
{
    // An MDI child closes through its sub-window so the frame closes with it.
    if (QMdiSubWindow *sw = mdiSubWindow())
        return sw->close();
    return close();
}

void TFormQOR::Release()
{
    // The flag keeps FindOpenForm from returning the window before deleteLater runs.
    m_liberada = true;
    if (QMdiSubWindow *sw = mdiSubWindow())
        sw->deleteLater();
    else
        deleteLater();
}

void TFormQOR::closeEvent(QCloseEvent *e)
{
    Espera espera;
    // The position is stored before FormClose runs, so it is kept even when the close is refused.
    reg().positions.insert(nomeJanela(this), QStringLiteral("%1,%2")
                                                 .arg(frameWidget()->x())
                                                 .arg(frameWidget()->y()));
    CloseAction action = defaultCloseAction();
    // EQorError refuses the close; another exception refuses only the first failed attempt and
    // frees the window on the second.
    try {
        FormClose(action);
    } catch (const EQorError &ex) {
        // The close is refused; the window stays open with the message.
        unsetCursor();
        AtivaEspera(false);
        e->ignore();
        showError(ex.message());
        return;
    } catch (const std::exception &ex) {
        unsetCursor();
        AtivaEspera(false);
        ++m_errosFechamento;
        showError(textoExcecao(ex));
        if (m_errosFechamento == 1) {
            e->ignore();
            return;
        }
        // From the second failure on the window is released; the failure has
        // been shown, not swallowed.
        action = CloseAction::Free;
    }

    switch (action) {
    case CloseAction::None:
        e->ignore();
        return;
    case CloseAction::Minimize:
        e->ignore();
        frameWidget()->showMinimized();
        return;
    case CloseAction::Hide:
        e->accept();
        // The cleared flag lets the next show run doShow again.
        m_shownOnce = false;
        break;
    case CloseAction::Free:
        e->accept();
        Release();
        break;
    }
    // formClosed is emitted only for an accepted close; ShowModal's loop waits on it.
    emit formClosed();
}

int TFormQOR::ShowModal()
{
    ensureLoaded();
    QPointer<TFormQOR> self(this);
    int result = mrCancel;
    // mrNone marks that no result has been set yet.
    m_modalResult = mrNone;
    m_inModal = true;
    setWindowModality(Qt::ApplicationModal);
    if (isWindow())
        setWindowFlag(Qt::Dialog, true);
    // Centred on the active window when there is no remembered place.
    if (m_posicionarCentro && isWindow()) {
        QWidget *owner = QApplication::activeWindow();
        const QRect area = owner ? owner->frameGeometry()
                                 : (QGuiApplication::primaryScreen()
                                        ? QGuiApplication::primaryScreen()->availableGeometry()
                                        : QRect(0, 0, 1024, 768));
        // A 745 x 700 dialog over an owner centred at (960, 540) is moved to (587, 190).
        const QSize s = size().isValid() ? size() : sizeHint();
        move(area.center() - QPoint(s.width() / 2, s.height() / 2));
    }
    QEventLoop loop;
    // A close without setModalResult, such as from the title bar, gives mrCancel.
    auto c1 = connect(this, &TFormQOR::formClosed, &loop, [&] {
        result = m_modalResult == mrNone ? mrCancel : m_modalResult;
        loop.quit();
    });
    // Destroying the window also ends the loop, and the result stays mrCancel.
    auto c2 = connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    // If showing already closed or destroyed the window, no loop runs.
    if (self && isVisible())
        loop.exec();
    if (self) {
        disconnect(c1);
        disconnect(c2);
        m_inModal = false;
        // A result set even though the loop never ran still wins over the default mrCancel.
        if (result == mrCancel && m_modalResult != mrNone)
            result = m_modalResult;
    }
    return result;
}

void TFormQOR::setModalResult(int r)
{
    m_modalResult = r;
    // Outside ShowModal the result is only stored.
    if (r != mrNone && m_inModal)
        Close();
}

// ---------------------------------------------------------------------------
// TFormQORMDI
// ---------------------------------------------------------------------------
TFormQORMDI::TFormQORMDI(QWidget *parent) : TFormQOR(parent) {}

void TFormQORMDI::Loaded()
{
    TFormQOR::Loaded();
    // The real place is chosen by PlaceMDIChild when the window is shown.
    if (!AllowResize() && LarguraProjeto() > 0 && AlturaProjeto() > 0)
        setFixedSize(LarguraProjeto(), AlturaProjeto());
}

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------
void RegisterFormClass(const FormClassInfo &info)
{
    auto &cls = reg().classes;
    for (auto &c : cls) {
        // Registering a class name again replaces its entry.
        if (c.className == info.className) {
            c = info;
            return;
        }
    }
    cls.append(info);
}

const FormClassInfo *FindFormClass(const QString &className)
{
    for (const auto &c : reg().classes)
        if (c.className == className)
            return &c;
    return nullptr;
}

TFormQOR *FindOpenForm(const QString &className, const QString &key)
{
    auto &r = reg();
    for (int i = 0; i < r.forms.size(); ++i) {
        TFormQOR *f = r.forms.at(i);
        // Released windows awaiting deletion are not reused.
        if (!f->Liberada() && QString::fromLatin1(f->metaObject()->className()) == className
            && r.keys.at(i) == key)
            return f;
    }
    return nullptr;
}

namespace {
void bringToFront(TFormQOR *f)
{
    if (QMdiSubWindow *sw = f->mdiSubWindow()) {
        if (QMdiArea *area = sw->mdiArea()) {
            // A sub-window hidden by CloseAction::Hide is shown again.
            if (!sw->isVisible())
                sw->show();
            area->setActiveSubWindow(sw);
        }
        sw->raise();
        return;
    }
    if (f->isVisible()) {
        f->raise();
        f->activateWindow();
    }
}
} // namespace

TFormQOR *ShowOrCreateForm(const QString &className)
{
    const FormClassInfo *info = FindFormClass(className);
    if (!info)
        throw Exception(QStringLiteral("Classe de janela não registrada: %1").arg(className));
    // A class without its own key function uses the default instance key.
    const QString key = info->chaveInstancia ? info->chaveInstancia() : TFormQOR::ChaveInstancia();
    if (TFormQOR *open = FindOpenForm(className, key)) {
        bringToFront(open);
        return open;
    }
    // The wait state is released also when the creation fails.
    Espera espera;
    TFormQOR *f = info->create(nullptr);
    // The constructor appended the window; its key is set at the same index.
    const int i = reg().forms.indexOf(f);
    if (i >= 0)
        reg().keys[i] = key;
    f->m_chave = key;
    f->ensureLoaded();
    if (info->mdi)
        ShowAsMDIChild(f);
    return f;
}

QList<TFormQOR *> FormsAbertos() { return reg().forms; }

int QuantidadeFormsAbertos() { return reg().forms.size(); }

void RefreshOpenForms()
{
    auto &r = reg();
    for (int i = 0; i < r.forms.size(); ++i) {
        // The QPointer guards against the window being gone after the in-force check, which may
        // close it.
        QPointer<TFormQOR> f = r.forms.at(i);
        if (CheckQuadroValid(f))
            f->DoChangeFilter();
        if (f)
            qorContext().applyFieldHints(f);
    }
}

namespace {
void closeAll(TFormQOR *kept)
{
    // The windows release themselves later, so the list stays as it is; a
    // copy guards against a window that frees itself at once.
    const QList<TFormQOR *> list = reg().forms;
    for (TFormQOR *f : list) {
        if (!reg().forms.contains(f))
            continue;
        // The kept window and windows marked IsTRELVIK stay open.
        if (f == kept || f->IsTRELVIK())
            continue;
        f->Close();
    }
}
} // namespace

void CloseAllForms() { closeAll(nullptr); }

void CloseOtherForms(TFormQOR *kept) { closeAll(kept); }

void PlaceMDIChild(TFormQOR *form)
{
    if (!form || !form->isMdiChild())
        return;
    const QSize free = qorContext().freeArea();
    // Without a known free area the MDI child is left where it is.
    if (!free.isValid() || free.isEmpty())
        return;
    QWidget *fw = form->frameWidget();
    QSize s = fw->size();
    // Without an explicit size, the size hint is used.
    if (!fw->testAttribute(Qt::WA_Resized) || s.isEmpty())
        s = fw->sizeHint();
    bool centro = form->PosicionarCentro();
    if (!centro)
        centro = fw->x() + s.width() > free.width() || fw->y() + s.height() > free.height();
    const QString nome = nomeJanela(form);
    if (reg().positions.contains(nome)) {
        const QPoint p = lePosicao(reg().positions.value(nome));
        const QSize tela = tamanhoTela();
        // Out-of-screen values, including the "-1,-1" placeholder, force centring.
        if (p.x() < 1 || p.x() > tela.width() || p.y() < 1 || p.y() > tela.height())
            centro = true;
        else
            fw->move(p);
    }
    form->setPosicionarCentro(centro);
    if (centro) {
        // A 745 x 700 window in a 1000 x 600 free area is placed at (127, 0).
        const int left = s.width() < free.width() ? (free.width() - s.width()) / 2 : 0;
        const int top = s.height() < free.height() ? (free.height() - s.height()) / 2 : 0;
        fw->move(left, top);
    }
}

bool CheckQuadroValid(TFormQOR *form)
{
    if (!form)
        return false;
    // QuadroBase 0 skips the check; the quadro is looked up as its decimal string.
    if (form->QuadroBase() > 0
        && !qorContext().quadrosVigentes().contains(QString::number(form->QuadroBase()))) {
        messages().show(MsgKind::Warning, QString::fromUtf8(kMsgForaVigencia));
        // Closing from inside the showing is left to the event loop.
        if (form->m_inShow) {
            form->m_refused = true;
            QPointer<TFormQOR> f(form);
            // The queued close runs after doShow returns; the QPointer covers a window deleted in
            // between.
            QMetaObject::invokeMethod(form, [f] { if (f) f->Close(); }, Qt::QueuedConnection);
        } else {
            form->Close();
        }
        return false;
    }
    // Only windows that pass the check get their editable fields applied.
    ApplyEditableFields(form, form);
    return true;
}

void ApplyEditableFields(TFormQOR *form, QWidget *control)
{
    if (!form || !control)
        return;
    // Data-edit controls are handled as a whole; their children are not visited, while other
    // widgets are searched recursively.
    if (control->property(kPropDataEdit).toBool()) {
        const TInfo info = TFormQOR::GetControlInfo(form, control);
        const bool editavelAgora = !control->property("readOnly").toBool();
        bool editavel = false;
        if (editavelAgora) {
            const QStringList campos = qorContext().camposEditaveis();
            if (!info.tabela.isEmpty()) {
                // With a table, an entry "FIELD=TABLE" must match case-insensitively; without one,
                // any entry whose part before '=' equals the field counts. For example,
                // "VALOR=Q55" makes field "valor" editable under either rule when its table is
                // "q55" or empty.
                editavel = campos.contains(info.campo + QLatin1Char('=') + info.tabela,
                                           Qt::CaseInsensitive);
            } else {
                for (const QString &c : campos) {
                    if (c.section(QLatin1Char('='), 0, 0).compare(info.campo, Qt::CaseInsensitive) == 0) {
                        editavel = true;
                        break;
                    }
                }
            }
        }
        // readOnly is only ever set here, never cleared.
        if (!editavel)
            control->setProperty("readOnly", true);
        DefineCorControle(control, editavel);
        return;
    }
    const auto kids = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *c : kids)
        ApplyEditableFields(form, c);
}

void ShowAsMDIChild(TFormQOR *form)
{
    if (!form)
        return;
    form->ensureLoaded();
    QMdiArea *area = qorContext().mdiArea();
    if (area && !form->mdiSubWindow()) {
        // Neither the form nor its sub-window is deleted on close, so CloseAction::Hide only hides
        // and Release decides when they are deleted.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        QMdiSubWindow *sw = area->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint
                                                         | Qt::WindowTitleHint
                                                         | Qt::WindowSystemMenuHint
                                                         | Qt::WindowMinimizeButtonHint
                                                         | Qt::WindowCloseButtonHint);
        sw->setAttribute(Qt::WA_DeleteOnClose, false);
        sw->setWindowTitle(form->windowTitle());
        sw->setWindowIcon(QIcon());
        // A non-resizable form's frame is fitted to its fixed size.
        if (!form->AllowResize())
            sw->adjustSize();
        sw->show();
        return;
    }
    // Without an MDI area the form is shown as a top-level window.
    form->show();
}

QString PosicaoJanela(const QString &name) { return reg().positions.value(name); }

void SetPosicaoJanela(const QString &name, const QString &value)
{
    // A stored value is what the next Loaded or PlaceMDIChild reads for that window name.
    reg().positions.insert(name, value);
}

void ClearPosicoesJanelas() { reg().positions.clear(); }

} // namespace qor
