// Base windows: the registry of open windows, the refresh after a change of
// company or month, the quadro-in-force check, Enter as Tab, closing.

#include "framework/Global.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// Each DoChangeFilter call adds one to filtros, so the tests can count how often the framework
// loaded the window: they expect one load on opening and one per refresh. The object name
// frmContagem is the key under which the window's position is remembered, and the 200x100 resize
// is the design size that MdiChildKeepsItsDesignSizeUnlessResizable reads back.
class CountingForm : public TFormQORMDI {
    Q_OBJECT
public:
    explicit CountingForm(QWidget *parent = nullptr) : TFormQORMDI(parent)
    {
        setObjectName(QStringLiteral("frmContagem"));
        resize(200, 100);
    }
    void DoChangeFilter() override { ++filtros; }
    int filtros = 0;
};

// This is a second class with its own counter. Opening it after CountingForm must add a registry
// entry rather than replace or reuse CountingForm's window.
class OtherForm : public TFormQORMDI {
    Q_OBJECT
public:
    explicit OtherForm(QWidget *parent = nullptr) : TFormQORMDI(parent)
    {
        setObjectName(QStringLiteral("frmOutro"));
        resize(150, 80);
    }
    void DoChangeFilter() override { ++filtros; }
    int filtros = 0;
};

// A class opened once per plan kind: its key follows a process-wide choice.
QString g_tipoPlano = QStringLiteral("PGBL");
// The static ChaveInstancia shadows TFormQOR::ChaveInstancia and returns g_tipoPlano. Changing
// that global between ShowOrCreateForm calls therefore gives one class two registry entries, keyed
// "PGBL" and "VGBL".
class PlanForm : public TFormQORMDI {
    Q_OBJECT
public:
    explicit PlanForm(QWidget *parent = nullptr) : TFormQORMDI(parent) { resize(100, 50); }
    static QString ChaveInstancia() { return g_tipoPlano; }
};

// Close handler failing as told.
class FailingCloseForm : public TFormQORMDI {
    Q_OBJECT
public:
    explicit FailingCloseForm(QWidget *parent = nullptr) : TFormQORMDI(parent) { resize(100, 50); }
    // falha selects how FormClose ends. Nenhuma returns normally, Usuario throws EQorError, and
    // Outra throws std::runtime_error. The close test expects Close to treat the two exception
    // types differently.
    enum Falha { Nenhuma, Usuario, Outra } falha = Nenhuma;
protected:
    void FormClose(CloseAction &) override
    {
        if (falha == Usuario)
            throw EQorError(QStringLiteral("Preencha o campo."));
        if (falha == Outra)
            throw std::runtime_error("falha interna");
    }
};

// This is a plain TFormQOR, not an MDI child. Its six controls are created and laid out in the
// same order, and creation order is Qt's default tab order, so the next control after a is b and
// the next after b is botao.
class EnterForm : public TFormQOR {
    Q_OBJECT
public:
    explicit EnterForm(QWidget *parent = nullptr) : TFormQOR(parent)
    {
        auto *l = new QVBoxLayout(this);
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        botao = new QPushButton(QStringLiteral("OK"), this);
        marca = new QCheckBox(QStringLiteral("Marca"), this);
        memo = new QTextEdit(this);
        c = new QLineEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b),
                           static_cast<QWidget *>(botao), static_cast<QWidget *>(marca),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(c)})
            l->addWidget(w);
    }
    QLineEdit *a, *b, *c;
    QPushButton *botao;
    QCheckBox *marca;
    QTextEdit *memo;
};

// One main window with an MDI area, the context and the message recorder.
class FormQorTest : public ::testing::Test {
protected:
    // Every window opened through ShowOrCreateForm lands in this shown 800x600 MDI area. The
    // context starts with quadros "10" and "20" in force.
    void SetUp() override
    {
        // Clearing the remembered positions keeps a position saved by an earlier test from placing
        // windows in this one.
        ClearPosicoesJanelas();
        area = new QMdiArea;
        area->resize(800, 600);
        area->show();
        ctx.setMdiArea(area);
        ctx.setQuadrosVigentes({QStringLiteral("10"), QStringLiteral("20")});
        ctx.setEmpresa(QStringLiteral("01234"));
        ctx.setMesReferencia(QDate(2024, 1, 1));
    }
    // Windows still in the registry are deleted first, then the MDI area that holds their
    // subwindows.
    void TearDown() override
    {
        for (TFormQOR *f : FormsAbertos())
            delete f;
        delete area;
    }
    MemoryQorContext ctx;
    // Members are destroyed in reverse order, so this scope ends before ctx does.
    ScopedQorContext scope{&ctx};
    RecordingMessageService msgs;
    QMdiArea *area = nullptr;
};

// ShowOrCreateForm keeps one window per class and instance key. Asking again for an open window
// hands it back and activates its subwindow without calling DoChangeFilter again.
TEST_F(FormQorTest, OneWindowPerClassAndKey)
{
    CountingForm *first = ShowOrCreateForm<CountingForm>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isMdiChild());
    EXPECT_EQ(first->filtros, 1);

    OtherForm *other = ShowOrCreateForm<OtherForm>();
    CountingForm *again = nullptr;
    // The out-parameter overload receives the window too. The test compares it with the earlier
    // return value to prove it is the same object.
    ShowOrCreateForm<CountingForm>(&again);
    EXPECT_EQ(again, first);
    EXPECT_EQ(QuantidadeFormsAbertos(), 2);
    EXPECT_EQ(area->activeSubWindow(), first->mdiSubWindow()) << "the open one comes to the front";
    EXPECT_EQ(first->filtros, 1) << "bringing to the front loads nothing again";
    EXPECT_NE(static_cast<QWidget *>(other), static_cast<QWidget *>(first));

    // The same class once per instance key.
    g_tipoPlano = QStringLiteral("PGBL");
    PlanForm *pgbl = ShowOrCreateForm<PlanForm>();
    g_tipoPlano = QStringLiteral("VGBL");
    PlanForm *vgbl = ShowOrCreateForm<PlanForm>();
    EXPECT_NE(pgbl, vgbl);
    EXPECT_EQ(vgbl->chaveRegistrada(), QStringLiteral("VGBL"));
    g_tipoPlano = QStringLiteral("PGBL");
    EXPECT_EQ(ShowOrCreateForm<PlanForm>(), pgbl);
    // The count of 4 is CountingForm, OtherForm, PlanForm "PGBL" and PlanForm "VGBL". The third
    // PlanForm request reused the "PGBL" window.
    EXPECT_EQ(QuantidadeFormsAbertos(), 4);
    // FindOpenForm looks a window up by its meta-object class name plus the key, not by its C++
    // type.
    EXPECT_EQ(FindOpenForm(QString::fromLatin1(PlanForm::staticMetaObject.className()),
                           QStringLiteral("VGBL")),
              vgbl);
}

TEST_F(FormQorTest, ClosedWindowLeavesTheRegistryAndReopensNew)
{
    CountingForm *f = ShowOrCreateForm<CountingForm>();
    QPointer<CountingForm> guard(f);
    EXPECT_TRUE(f->Close());
    // Close only schedules the deletion. Until the DeferredDelete events are sent, the QPointer
    // still holds the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "MDI children free themselves on close";
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
    CountingForm *g = ShowOrCreateForm<CountingForm>();
    // A fresh object after a close is loaded again, so its counter starts at 1.
    EXPECT_EQ(g->filtros, 1);
}

TEST_F(FormQorTest, AWindowClosedButNotYetDeletedIsNotHandedOutAgain)
{
    // Whoever asks for the window between its close and its deletion would
    // work on an object about to disappear at the next event.
    CountingForm *f = ShowOrCreateForm<CountingForm>();
    // The closed form still exists here, as the next assert shows. The registry must nevertheless
    // refuse to return it.
    QPointer<CountingForm> fechada(f);
    EXPECT_TRUE(f->Close());
    ASSERT_FALSE(fechada.isNull());
    CountingForm *nova = ShowOrCreateForm<CountingForm>();
    EXPECT_NE(static_cast<QWidget *>(nova), static_cast<QWidget *>(fechada.data()));
    // CountingForm declares no ChaveInstancia, so its key is the inherited TFormQOR one.
    EXPECT_EQ(FindOpenForm(QString::fromLatin1(CountingForm::staticMetaObject.className()), TFormQOR::ChaveInstancia()),
              nova);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    // After the deferred deletion only the new window remains registered.
    EXPECT_EQ(QuantidadeFormsAbertos(), 1);
}

// Changing company and month and then calling RefreshOpenForms runs DoChangeFilter once more on
// each open window, taking both counters from 1 to 2. hintsApplied rises by one per window, here
// 2.
TEST_F(FormQorTest, RefreshCallsDoChangeFilterOnEveryOpenWindow)
{
    CountingForm *a = ShowOrCreateForm<CountingForm>();
    OtherForm *b = ShowOrCreateForm<OtherForm>();
    const int hints = ctx.hintsApplied();
    ctx.setEmpresa(QStringLiteral("05678"));
    ctx.setMesReferencia(QDate(2024, 2, 1));
    RefreshOpenForms();
    EXPECT_EQ(a->filtros, 2);
    EXPECT_EQ(b->filtros, 2);
    EXPECT_EQ(ctx.hintsApplied(), hints + 2);
    EXPECT_EQ(msgs.count(), 0);

    // A window whose quadro left the list closes itself; the other refreshes.
    b->setQuadroBase(20);
    // With only "10" in force, b's quadro 20 is out. The refresh closes b with a warning, while a,
    // whose quadro was never set, refreshes again from 2 to 3.
    ctx.setQuadrosVigentes({QStringLiteral("10")});
    QPointer<OtherForm> guard(b);
    RefreshOpenForms();
    EXPECT_EQ(a->filtros, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // Exactly one message is recorded, so only b was refused.
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(kMsgForaVigencia)});
}

// Quadro 0 is accepted although it is not in the list, and 10 and 20 are in it. Quadro 2 is
// refused although "20" begins with "2", so the test expects the whole value to be compared.
TEST_F(FormQorTest, QuadroOutOfForceClosesOnShowing)
{
    struct Case {
        int quadro;
        bool refused;
    } cases[] = {{0, false}, {10, false}, {20, false}, {30, true}, {2, true}};
    for (const Case &c : cases) {
        msgs.clear();
        auto *f = new CountingForm;
        f->setQuadroBase(c.quadro);
        QPointer<CountingForm> guard(f);
        ShowAsMDIChild(f);
        // The refused window closes only after showing, so events must run and deferred deletions
        // be sent before the guard can turn null.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SCOPED_TRACE(c.quadro);
        if (c.refused) {
            EXPECT_TRUE(guard.isNull());
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.entries().at(0).kind, MsgKind::Warning);
            EXPECT_EQ(msgs.entries().at(0).text, QString::fromUtf8(kMsgForaVigencia));
        } else {
            ASSERT_FALSE(guard.isNull());
            EXPECT_EQ(f->filtros, 1);
            EXPECT_EQ(msgs.count(), 0);
            // Deleting the accepted window here means each case starts with no window left over
            // from the previous one.
            delete f;
        }
    }
}

// Quadro 99 is not in force. The test expects the refusal to happen before DoChangeFilter, so the
// counter stays 0.
TEST_F(FormQorTest, RefusedShowingLoadsNothing)
{
    auto *f = new CountingForm;
    f->setQuadroBase(99);
    ShowAsMDIChild(f);
    EXPECT_EQ(f->filtros, 0);
    // Processing events lets the refused window's pending close run inside this test.
    QCoreApplication::processEvents();
}

// Return acts as Tab only on line edits. On the button, the check box and the memo, focus stays
// where it is.
TEST_F(FormQorTest, EnterMovesToTheNextControlExceptOnButtonsAndMemos)
{
    EnterForm f;
    f.show();
    // Qt gives keyboard focus only inside the active window, so the window must be active before
    // setFocus and hasFocus can work.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    struct Case {
        QWidget *from;
        QWidget *expected;
    } cases[] = {{f.a, f.b}, {f.botao, f.botao}, {f.marca, f.marca}, {f.memo, f.memo}};
    for (const Case &c : cases) {
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.expected)
            << c.from->metaObject()->className();
    }
    // The memo received the Return as text, while a's text stays empty because its Return only
    // moved focus.
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("\n")) << "Enter stays a new line in a memo";
    EXPECT_TRUE(f.a->text().isEmpty());
    f.b->setFocus();
    // Keypad Enter counts like Return, so focus goes from b to botao, the next control in tab
    // order.
    QTest::keyClick(f.b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.botao);
}

// Each EQorError from FormClose makes Close return false and keeps the window, and each error is
// shown as a message. That gives three messages after three tries.
TEST_F(FormQorTest, CloseRaisingUserErrorKeepsWindowOpen)
{
    auto *f = new FailingCloseForm;
    ShowAsMDIChild(f);
    QPointer<FailingCloseForm> guard(f);

    f->falha = FailingCloseForm::Usuario;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->Close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(guard.isNull());
    }
    EXPECT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.entries().at(0).text, QStringLiteral("Preencha o campo."));
    // The test expects user errors to leave the close-error counter at 0, so they never count
    // toward releasing the window.
    EXPECT_EQ(f->ContadorErrosFechamento(), 0);
    // After the failed closes the wait state must not be left on.
    EXPECT_FALSE(EsperaAtiva());

    // Any other failure: kept open once, released the second time, and both
    // failures are shown.
    msgs.clear();
    f->falha = FailingCloseForm::Outra;
    EXPECT_FALSE(f->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    // A second failure of another kind lets the window go even though FormClose threw again.
    // Close's return value is not checked here.
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("falha interna"),
                                         QStringLiteral("falha interna")}));
}

// c is flagged with setIsTRELVIK(true). The test expects that flag to spare c from both
// CloseOtherForms and CloseAllForms, while b is spared only by being passed to CloseOtherForms.
TEST_F(FormQorTest, CloseAllSparesStatisticsWindowsAndTheKeptOne)
{
    CountingForm *a = ShowOrCreateForm<CountingForm>();
    OtherForm *b = ShowOrCreateForm<OtherForm>();
    PlanForm *c = ShowOrCreateForm<PlanForm>();
    c->setIsTRELVIK(true);
    QPointer<CountingForm> ga(a);
    QPointer<OtherForm> gb(b);
    CloseOtherForms(b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ga.isNull());
    EXPECT_FALSE(gb.isNull());
    // The two windows left open are b and c.
    EXPECT_EQ(QuantidadeFormsAbertos(), 2);
    CloseAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gb.isNull());
    EXPECT_EQ(FormsAbertos(), QList<TFormQOR *>{c});
}

TEST_F(FormQorTest, PlacementCentresOrRemembers)
{
    ctx.setFreeArea(QSize(800, 600));
    // First opening: centred in the free area.
    CountingForm *f = ShowOrCreateForm<CountingForm>();
    QWidget *fw = f->frameWidget();
    const QSize s = fw->size();
    // The frame is centred in the free area. For example, a 210x130 frame would be expected at
    // ((800-210)/2, (600-130)/2) = (295, 235).
    EXPECT_EQ(fw->pos(), QPoint((800 - s.width()) / 2, (600 - s.height()) / 2));

    // Moved and closed: the next opening comes back where it was.
    fw->move(37, 41);
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // On close the frame position is stored as "x,y" text under the form's object name.
    EXPECT_EQ(PosicaoJanela(QStringLiteral("frmContagem")), QStringLiteral("37,41"));
    f = ShowOrCreateForm<CountingForm>();
    EXPECT_EQ(f->frameWidget()->pos(), QPoint(37, 41));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A remembered place beyond the screen centres it again.
    SetPosicaoJanela(QStringLiteral("frmContagem"), QStringLiteral("-1,-1"));
    // A stored "-1,-1" lies outside the free area, so the window is centred again instead of
    // placed there.
    f = ShowOrCreateForm<CountingForm>();
    EXPECT_EQ(f->frameWidget()->pos(), QPoint((800 - s.width()) / 2, (600 - s.height()) / 2));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Larger than the free area: top left corner.
    ctx.setFreeArea(QSize(120, 60));
    // The 120x60 free area is smaller than the form, and centring would give negative coordinates.
    // The expected place is (0, 0) instead.
    f = ShowOrCreateForm<CountingForm>();
    EXPECT_EQ(f->frameWidget()->pos(), QPoint(0, 0));
}

TEST_F(FormQorTest, MdiChildKeepsItsDesignSizeUnlessResizable)
{
    CountingForm *f = ShowOrCreateForm<CountingForm>();
    EXPECT_EQ(f->LarguraProjeto(), 200);
    EXPECT_EQ(f->AlturaProjeto(), 100);
    // The design size from the constructor's resize becomes both the minimum and the maximum size.
    EXPECT_EQ(f->minimumSize(), QSize(200, 100));
    EXPECT_EQ(f->maximumSize(), QSize(200, 100));
    f->setAllowResize(true);
    // Allowing resize lifts only the maximum, to QWIDGETSIZE_MAX.
    EXPECT_EQ(f->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(FormQorTest, EditsOfFieldsOutOfForceBecomeReadOnly)
{
    // Editable fields are given as "field=table" pairs.
    ctx.setCamposEditaveis({QStringLiteral("cmpA=TabelaX"), QStringLiteral("cmpB=TabelaY")});
    auto *f = new CountingForm;
    auto mk = [f](const QString &name, const QString &field) {
        auto *e = new QLineEdit(f);
        e->setObjectName(name);
        e->setProperty(kPropDataEdit, true);
        e->setProperty(kPropDataField, field);
        return e;
    };
    QLineEdit *tabelaCerta = mk(QStringLiteral("txtA"), QStringLiteral("cmpA"));
    QLineEdit *tabelaErrada = mk(QStringLiteral("txtA2"), QStringLiteral("cmpA"));
    // "CMPB" is written in capitals yet is expected to stay editable, so the test expects field
    // names to match cmpB regardless of case. With no registered control info there is no table to
    // compare.
    QLineEdit *semTabela = mk(QStringLiteral("txtB"), QStringLiteral("CMPB"));
    QLineEdit *foraDaLista = mk(QStringLiteral("txtC"), QStringLiteral("cmpC"));
    QLineEdit *jaSomenteLeitura = mk(QStringLiteral("txtD"), QStringLiteral("cmpB"));
    jaSomenteLeitura->setReadOnly(true);
    auto *plain = new QLineEdit(f); // not a data edit: left alone
    f->RegisterControlInfo(QStringLiteral("txtA"), QStringLiteral("TabelaX"), QStringLiteral("cmpA"),
                           QStringLiteral("Campo A"), 0);
    // txtA2 has field cmpA but is registered with TabelaZ instead of TabelaX, so the test expects
    // it to become read-only.
    f->RegisterControlInfo(QStringLiteral("txtA2"), QStringLiteral("TabelaZ"), QStringLiteral("cmpA"),
                           QString(), 0);
    ShowAsMDIChild(f);

    struct Case {
        QLineEdit *e;
        bool readOnly;
    } cases[] = {{tabelaCerta, false}, {tabelaErrada, true}, {semTabela, false},
                 {foraDaLista, true}, {jaSomenteLeitura, true}, {plain, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.e->isReadOnly(), c.readOnly) << c.e->objectName().toStdString();
        if (c.e != plain) {
            // Each data edit's colour follows its read-only state. The plain edit's colour is not
            // checked.
            EXPECT_EQ(CorControle(c.e), c.readOnly ? corSomenteLeitura() : corEditavel());
        }
    }
    // GetControlInfo returns the registered table and title. For the unregistered txtB it still
    // gives the field as written in the property, and for a control without that property the
    // field is empty.
    const TInfo info = TFormQOR::GetControlInfo(f, tabelaCerta);
    EXPECT_EQ(info.tabela, QStringLiteral("TabelaX"));
    EXPECT_EQ(info.titulo, QStringLiteral("Campo A"));
    EXPECT_EQ(TFormQOR::GetControlInfo(f, semTabela).campo, QStringLiteral("CMPB"));
    EXPECT_TRUE(TFormQOR::GetControlInfo(f, plain).campo.isEmpty());
}

TEST_F(FormQorTest, ModalDialogReturnsItsResult)
{
    auto *d = new EnterForm;
    // The timer fires inside ShowModal's loop, and setModalResult ends the loop with that result
    // and hides the dialog. Passing d as the context ties the timer to d.
    QTimer::singleShot(0, d, [d] { d->setModalResult(mrOk); });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_FALSE(d->isVisible());
    auto *e = new EnterForm;
    QTimer::singleShot(0, e, [e] { e->Close(); });
    // Closing a modal dialog without setting a result gives mrCancel.
    EXPECT_EQ(e->ShowModal(), mrCancel);
    delete d;
    delete e;
}

TEST(GlobalUiTest, HabilitaControlesByKindOfControl)
{
    QWidget form;
    auto *panel = new QFrame(&form);
    auto *edit = new QLineEdit(panel);
    auto *check = new QCheckBox(panel);
    auto *button = new QPushButton(panel);
    auto *memo = new QTextEdit(panel);
    const QColor panelBefore = CorControle(panel);

    // Disabling a panel reaches its children. Line edits and memos become read-only, while buttons
    // and check boxes are disabled.
    HabilitaControles(panel, false);
    EXPECT_EQ(CorControle(panel), panelBefore) << "panels keep their colour";
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(CorControle(edit), corSomenteLeitura());
    // ClickFocus keeps a read-only edit reachable by mouse but out of Tab.
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus) << "out of the tab order";
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    // An invalid colour from CorControle means no colour was set on the control.
    EXPECT_FALSE(CorControle(check).isValid()) << "check boxes keep their colour";
    EXPECT_FALSE(CorControle(button).isValid());

    // Enabling from the form reaches the panel's children too and restores StrongFocus.
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(CorControle(&form), corEditavel()) << "a window is coloured itself";
    EXPECT_EQ(corSomenteLeitura(), QColor(212, 208, 200));
}

TEST(GlobalUiTest, WaitStateFreezesAndReleases)
{
    QWidget w;
    w.show();
    QApplication::setActiveWindow(&w);
    AtivaEspera(true);
    // Two activations followed by one release leave no cursor, so activations are not counted.
    AtivaEspera(true);
    EXPECT_TRUE(EsperaAtiva());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    AtivaEspera(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one release ends the wait";
    // Widget updates are on again after the release.
    EXPECT_TRUE(w.updatesEnabled());
}

TEST(GlobalUiTest, PopupMenuOnAnyWidget)
{
    QWidget w;
    QMenu menu;
    QObject notAWidget;
    // Any QWidget can carry a menu, a plain QObject cannot, and setting a menu on a non-widget has
    // no effect.
    EXPECT_TRUE(TemPopupMenu(&w));
    EXPECT_FALSE(TemPopupMenu(&notAWidget));
    EXPECT_EQ(RetornaPopupMenu(&w), nullptr);
    DefinePopupMenu(&w, &menu);
    DefinePopupMenu(&notAWidget, &menu);
    EXPECT_EQ(RetornaPopupMenu(&w), &menu);
    EXPECT_EQ(RetornaPopupMenu(&notAWidget), nullptr);
    // Setting a menu switches the widget to CustomContextMenu.
    EXPECT_EQ(w.contextMenuPolicy(), Qt::CustomContextMenu);
}

} // namespace

#include "FormQorTest.moc"
