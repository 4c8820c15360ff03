/*
 * Keeps a global registry of menu openers keyed by name and builds the main menu bar from the
 * static menu tree. MenuPrinc, a child of the bar, creates one QAction per tree item and records
 * each by name in m_actions. BuildMarketMenu stores the month and the visibility and caption
 * result, and Reaplica applies them, then re-inserts the market copies into the Edit menu between
 * two marker actions. A command shows only when its rules allow it and an opener is registered for
 * its key. A click runs that opener through ExecutaItem.
 */
#include "app/ui/MenuPrinc.h"

#include "app/MenuModelComandos.h"
#include "app/MenuModelExcel.h"
#include "app/ui/Atualizacoes.h"
#include "app/ui/NomeEmpresa.h"
#include "app/ui/Referencia.h"
#include "app/ui/Sobre.h"
#include "framework/Global.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/Selecao.h"
#include "framework/ui/ConsultaQuadrosSetores.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "submission/Configuracao.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

namespace qor {

using menu::MenuCopy;
using menu::MenuItem;

namespace {

const char *kPropCopia = "qorCopiaMercado";
const char *kPropTag = "qorTag";

// A function-local static is built on first use, so registrations made by any start-up code find
// the table ready.
QHash<QString, MenuOpener> &abridores()
{
    static QHash<QString, MenuOpener> h;
    return h;
}

UrlOpener &urlOpener()
{
    static UrlOpener f;
    return f;
}

// Defaults only fill keys that are still empty. An opener registered earlier for the same key,
// such as one from the window groups, is kept.
void registraPadrao(const QString &key, MenuOpener fn)
{
    if (!TemAbridor(key))
        RegistraAbridor(key, std::move(fn));
}

// The quadro accounts to a workbook in the temporary folder, then opened
// with the program the desktop associates with it.
void exportaExcel(const QStringList &args)
{
    const int quaId = args.value(0).toInt();
    db::Connection *c = &selecao().conexao();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    QList<menu::LinhaExcel> linhas;
    {
        Espera espera;
        linhas = menu::DadosExportacaoExcel(*c, empresa, mes, quaId);
    }
    if (linhas.isEmpty()) {
        showInformation(QStringLiteral("Não existe dados para a exportação !"));
        return;
    }
    const menu::DadosEmpresaMes d = menu::LeEmpresaMes(*c, empresa, mes);
    // Example: the five-character code "12345" becomes "1234-5". A code of any other length is
    // used as it is.
    const QString codigo = empresa.size() == 5 ? empresa.left(4) + QLatin1Char('-') + empresa.mid(4) : empresa;
    // Example: quadro 7 for company "12345" gives a name of the form "Q7_12345_yyyyMM.xlsx", with
    // the selected month's year and month, in the temporary folder.
    const QString arquivo = QDir(RetornaPastaTemp())
                                .filePath(QStringLiteral("Q%1_%2_%3.xlsx")
                                              .arg(quaId)
                                              .arg(empresa, mes.toString(QStringLiteral("yyyyMM"))));
    if (!menu::GravaPlanilhaExcel(arquivo, codigo, d.nome, FormataMesAno(mes), quaId, linhas))
        throw EQorError(QStringLiteral("Não foi possível gravar a planilha \"%1\".").arg(arquivo));
    AbreUrl(QUrl::fromLocalFile(arquivo));
}

} // namespace

void RegistraAbridor(const QString &key, MenuOpener fn)
{
    // An empty function removes the key, so passing {} unregisters a command and TemAbridor then
    // reports false.
    if (fn)
        abridores().insert(key, std::move(fn));
    else
        abridores().remove(key);
}

bool TemAbridor(const QString &key) { return abridores().contains(key); }

// An unknown key yields an empty MenuOpener, which callers test before calling.
MenuOpener Abridor(const QString &key) { return abridores().value(key); }

void DefineAbridorUrl(UrlOpener fn) { urlOpener() = std::move(fn); }

bool AbreUrl(const QUrl &url)
{
    // When a replacement opener is installed, it takes every URL instead of the desktop service.
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

QString HostZorpa()
{
    return envio::HostZorpa();
}

// ---------------------------------------------------------------------------

MenuPrinc::MenuPrinc(QMenuBar *bar) : QObject(bar), m_bar(bar)
{
    setObjectName(QStringLiteral("MenuPrinc"));
    // A captureless lambda converted to a function pointer, so each handler below looks up the MDI
    // area when clicked rather than at construction.
    QMdiArea *(*mdi)() = [] { return qorContext().mdiArea(); };

    registraPadrao(QStringLiteral("frmPrinc.Cascata"), [mdi](const QStringList &) {
        if (QMdiArea *a = mdi())
            a->cascadeSubWindows();
    });
    registraPadrao(QStringLiteral("frmPrinc.OrganizarIcones"), [mdi](const QStringList &) {
        QMdiArea *a = mdi();
        if (!a)
            return;
        // Minimised children in a row along the bottom of the area.
        int x = 0;
        const int bottom = a->viewport()->height();
        for (QMdiSubWindow *w : a->subWindowList()) {
            if (!w->isMinimized())
                continue;
            const QSize s = w->size();
            if (x > 0 && x + s.width() > a->viewport()->width())
                x = 0;
            w->move(x, bottom - s.height());
            x += s.width();
        }
    });
    registraPadrao(QStringLiteral("frmPrinc.MinimizarTodas"), [mdi](const QStringList &) {
        if (QMdiArea *a = mdi()) {
            const QList<QMdiSubWindow *> l = a->subWindowList(QMdiArea::CreationOrder);
            // Windows are minimised from the newest to the oldest in creation order.
            for (int i = l.size() - 1; i >= 0; --i)
                l[i]->showMinimized();
        }
    });
    registraPadrao(QStringLiteral("AbreSobre"), [](const QStringList &) { AbreSobre(); });
    registraPadrao(QStringLiteral("TfrmSelAtualizacao.Abre"), [](const QStringList &) { TfrmSelAtualizacao::Abre(); });
    registraPadrao(QStringLiteral("MostraConsultaQuadrosSetores"),
                   [](const QStringList &) { MostraConsultaQuadrosSetores(); });
    registraPadrao(QStringLiteral("TfrmReferencia.Executa"), [](const QStringList &) { TfrmReferencia::Executa(false); });
    registraPadrao(QStringLiteral("TfrmMudaNome.Abre"), [](const QStringList &) { TfrmMudaNome::Abre(); });
    registraPadrao(QStringLiteral("frmPrinc.ExportQuadroToExcel"), exportaExcel);
    // The whole month: every quadro is offered, checked.
    registraPadrao(QStringLiteral("frmPrinc.Validacao"), [](const QStringList &) { TfrmConfigValidacao::Executa(QString()); });
    registraPadrao(QStringLiteral("frmPrinc.TestarConexao"), [](const QStringList &) {
        AbreUrl(QUrl(HostZorpa() + QStringLiteral("/kelm/menumercado/envioweb/teste_conexao.asp")));
    });
    registraPadrao(QStringLiteral("frmPrinc.Sair"), [bar](const QStringList &) {
        if (QWidget *w = bar->window())
            w->close();
    });

    for (const MenuItem &top : menu::MenuTree()) {
        QMenu *m = buildMenu(top, bar);
        bar->addMenu(m);
    }
    // The window list is rebuilt each time the menu is about to open, so it shows the subwindows
    // present at that moment.
    if (QMenu *janelas = m_bar->findChild<QMenu *>(QStringLiteral("mnuJanelas"))) {
        connect(janelas, &QMenu::aboutToShow, this, [this, janelas] { fillWindowList(janelas); });
    }
    // Until the first selection no quadro item is shown.
    menu::MenuInput vazio;
    vazio.mercado = -1;
    BuildMarketMenu(vazio);
}

MenuPrinc *MenuPrinc::of(QMenuBar *bar)
{
    // Finds only a direct child named "MenuPrinc", which lets ConstroiMenuPrinc reuse it instead
    // of building a second menu on the same bar.
    return bar ? bar->findChild<MenuPrinc *>(QStringLiteral("MenuPrinc"), Qt::FindDirectChildrenOnly) : nullptr;
}

QMenu *MenuPrinc::buildMenu(const MenuItem &item, QWidget *parent)
{
    auto *m = new QMenu(item.caption, parent);
    m->setObjectName(item.name);
    m->setSeparatorsCollapsible(true);
    m->menuAction()->setObjectName(item.name);
    m->menuAction()->setProperty(kPropTag, item.tag);
    // The submenu's own action is recorded under the item name, so apply can hide or retitle the
    // whole submenu through one lookup.
    m_actions.insert(item.name, m->menuAction());
    for (const MenuItem &c : item.children)
        addItem(m, c);
    return m;
}

void MenuPrinc::addItem(QMenu *menu, const MenuItem &item)
{
    if (item.isSubmenu()) {
        menu->addMenu(buildMenu(item, menu));
        return;
    }
    QAction *a = item.separator ? menu->addSeparator() : menu->addAction(item.caption);
    a->setObjectName(item.name);
    a->setProperty(kPropTag, item.tag);
    m_actions.insert(item.name, a);
    if (!item.separator)
        connect(a, &QAction::triggered, this, [this, p = &item] { ExecutaItem(*p); });
}

bool MenuPrinc::disponivel(const MenuItem &item) const
{
    // A separator counts as available so it never blocks a copy by itself. A submenu needs at
    // least one available non-separator child.
    if (item.separator)
        return true;
    if (item.isSubmenu()) {
        for (const MenuItem &c : item.children)
            if (!c.separator && disponivel(c))
                return true;
        return false;
    }
    // openerFor(m_mes) picks the opener key for the month last passed to BuildMarketMenu.
    return TemAbridor(item.openerFor(m_mes));
}

bool MenuPrinc::apply(const MenuItem &item)
{
    // A submenu shows exactly when one of its items shows; a command when its
    // rules allow it and its window exists.
    bool algumFilho = false;
    // Children are applied before their parent so their visibility is known. Every child is
    // visited even after a visible one is found, because each must get its own state.
    for (const MenuItem &c : item.children)
        if (apply(c) && !c.separator)
            algumFilho = true;
    // Items absent from the result keep their design-time visibility.
    bool visivel = m_result.visible.value(item.name, item.designVisible);
    if (item.isSubmenu())
        visivel = visivel && algumFilho;
    else if (!item.separator)
        visivel = visivel && TemAbridor(item.openerFor(m_mes));
    if (QAction *a = m_actions.value(item.name)) {
        a->setVisible(visivel);
        if (!item.separator) {
            const QString cap = m_result.caption.value(item.name, item.caption);
            if (item.isSubmenu() && a->menu())
                a->menu()->setTitle(cap);
            else
                a->setText(cap);
        }
    }
    return visivel;
}

void MenuPrinc::BuildMarketMenu(const menu::MenuInput &in)
{
    m_mes = in.mes;
    m_result = menu::BuildMarketMenu(in);
    Reaplica();
}

void MenuPrinc::Reaplica()
{
    // Copies from the previous build are removed first, so repeated builds do not stack duplicates
    // in the Edit menu.
    clearCopies();
    for (const MenuItem &top : menu::MenuTree())
        apply(top);
    QAction *fim = m_actions.value(QString::fromLatin1(menu::kMercadoFim));
    QAction *editar = m_actions.value(QString::fromLatin1(menu::kEditar));
    // Without both marker actions and an Edit submenu, no copies are inserted.
    if (!fim || !editar || !editar->menu())
        return;
    for (const MenuCopy &c : m_result.copias)
        applyCopy(editar->menu(), fim, c);
}

bool MenuPrinc::applyCopy(QMenu *into, QAction *before, const MenuCopy &c)
{
    // Only what is shown is inserted: a copy whose window does not exist yet
    // is left out like its template.
    const MenuItem &src = *c.source;
    if (!c.visible)
        return false;
    QAction *a = nullptr;
    if (src.isSubmenu()) {
        auto *sub = new QMenu(c.caption, into);
        bool any = false;
        for (const MenuCopy &child : c.children)
            any = applyCopy(sub, nullptr, child) || any;
        // A copied submenu with no inserted child is deleted together with its action rather than
        // left empty.
        if (!any) {
            delete sub;
            return false;
        }
        sub->setObjectName(src.name);
        sub->setSeparatorsCollapsible(true);
        a = sub->menuAction();
    } else if (src.separator) {
        a = new QAction(into);
        a->setSeparator(true);
    } else {
        if (!disponivel(src))
            return false;
        a = new QAction(c.caption, into);
        connect(a, &QAction::triggered, this, [this, p = &src] { ExecutaItem(*p); });
    }
    into->insertAction(before, a);
    a->setObjectName(src.name);
    a->setProperty(kPropTag, src.tag);
    a->setProperty(kPropCopia, true);
    // Returns true only for an inserted command or submenu, so a submenu that would hold only
    // separators counts as empty.
    return !src.separator;
}

void MenuPrinc::clearCopies()
{
    // A submenu copy owns its menu action: deleting the menu removes both.
    for (QAction *a : copias()) {
        if (QMenu *m = a->menu())
            delete m;
        else
            delete a;
    }
}

QList<QAction *> MenuPrinc::copias() const
{
    QList<QAction *> r;
    QAction *editar = m_actions.value(QString::fromLatin1(menu::kEditar));
    QAction *ini = m_actions.value(QString::fromLatin1(menu::kMercadoInicio));
    QAction *fim = m_actions.value(QString::fromLatin1(menu::kMercadoFim));
    if (!editar || !editar->menu() || !ini || !fim)
        return r;
    // Collects only the actions strictly between the start and end markers. The markers themselves
    // stay.
    bool dentro = false;
    for (QAction *a : editar->menu()->actions()) {
        if (a == ini) {
            dentro = true;
            continue;
        }
        if (a == fim)
            break;
        if (dentro)
            r << a;
    }
    return r;
}

void MenuPrinc::ExecutaItem(const MenuItem &item)
{
    const QDate mes = selecao().MesReferenciaSelecionado();
    const QString msg = menu::GateMessage(item, mes, selecao().mercado());
    // A non-empty gate message replaces running the item for this month and market.
    if (!msg.isEmpty()) {
        showInformation(msg);
        return;
    }
    // The opener key is computed from the month selected now, not from m_mes.
    const MenuOpener fn = Abridor(item.openerFor(mes));
    // With no opener registered for the key, the click does nothing.
    if (!fn)
        return;
    try {
        fn(item.args);
    } catch (const std::exception &e) {
        // The wait state is switched off before the error is shown.
        AtivaEspera(false);
        showError(qor::TextoErro(e));
    }
}

void MenuPrinc::fillWindowList(QMenu *janelas)
{
    // Deleting a QAction also removes it from the menu, so only the previous list's entries go and
    // the fixed items stay.
    qDeleteAll(m_windowActions);
    m_windowActions.clear();
    QMdiArea *a = qorContext().mdiArea();
    if (!a || a->subWindowList().isEmpty())
        return;
    m_windowActions << janelas->addSeparator();
    int n = 1;
    for (QMdiSubWindow *w : a->subWindowList()) {
        // Example: the second subwindow, titled "Mapas", gets "&2 Mapas", with 2 as its keyboard
        // accelerator.
        QAction *act = janelas->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        act->setCheckable(true);
        act->setChecked(w == a->activeSubWindow());
        // The area is the connection's context object, so the handler is dropped if the area is
        // destroyed.
        connect(act, &QAction::triggered, a, [a, w] { a->setActiveSubWindow(w); });
        m_windowActions << act;
    }
}

MenuPrinc *ConstroiMenuPrinc(QMenuBar *bar)
{
    // A second call on the same bar returns the existing MenuPrinc instead of creating another.
    if (MenuPrinc *m = MenuPrinc::of(bar))
        return m;
    return new MenuPrinc(bar);
}

void BuildMarketMenu(QMenuBar *bar, const menu::MenuInput &in)
{
    ConstroiMenuPrinc(bar)->BuildMarketMenu(in);
}

} // namespace qor
