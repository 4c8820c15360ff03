// The menu bar over the model: names, openers, gates and the copies in
// Editar.

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace qor;

namespace {

struct Abridores {
    // Registers an opener that records its calls under every given key and
    // removes them afterwards.
    explicit Abridores(const QStringList &keys) : m_keys(keys)
    {
        for (const QString &k : keys)
            RegistraAbridor(k, [this, k](const QStringList &args) { calls << k + QLatin1Char('|') + args.join(QLatin1Char(',')); });
    }
    ~Abridores()
    {
        for (const QString &k : m_keys)
            RegistraAbridor(k, {});
    }
    QStringList calls;
    QStringList m_keys;
};

menu::MenuInput entrada(int mercado, const QDate &mes, const QStringList &quadros)
{
    menu::MenuInput in;
    in.mercado = mercado;
    in.mes = mes;
    in.quadrosVigentes = quadros;
    return in;
}

} // namespace

TEST(MenuPrinc, BuildsNamedItemsAndLeavesOutItemsWithoutWindow)
{
    Abridores a({QStringLiteral("TfrmBalanco.Abre")});
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    EXPECT_EQ(ConstroiMenuPrinc(&bar), m);
    m->BuildMarketMenu(entrada(2, QDate(2012, 1, 1), {QStringLiteral("140"), QStringLiteral("143"), QStringLiteral("34")}));

    QAction *balanco = m->acao(QStringLiteral("mnuBalanco"));
    ASSERT_NE(balanco, nullptr);
    EXPECT_EQ(balanco->objectName(), QStringLiteral("mnuBalanco"));
    EXPECT_EQ(balanco->text(), QStringLiteral("&Balanço/Demonstrações..."));
    EXPECT_TRUE(balanco->isVisible());
    // In force but no window yet: left out; so is its submenu.
    EXPECT_FALSE(m->acao(QStringLiteral("mnuDadosCadastrais"))->isVisible());
    EXPECT_FALSE(m->acao(QStringLiteral("mnuFIEs"))->isVisible());
    // The commands that exist are there.
    EXPECT_TRUE(m->acao(QStringLiteral("mnuSobre"))->isVisible());
    EXPECT_TRUE(m->acao(QStringLiteral("mnuCascata"))->isVisible());
    EXPECT_TRUE(m->acao(QStringLiteral("mnuExcelQ22A"))->isVisible());
    EXPECT_FALSE(m->acao(QStringLiteral("mnuMercados"))->isVisible());

    // A window registered later shows after the menu is applied again.
    Abridores b({QStringLiteral("TfrmMapas.Abre")});
    EXPECT_TRUE(m->copias().isEmpty());
    m->Reaplica();
    ASSERT_EQ(m->copias().size(), 1);
    EXPECT_EQ(m->copias()[0]->text(), QStringLiteral("&Mapas Demonstrativos..."));
}

TEST(MenuPrinc, ClickRunsTheOpenerOfTheMonthOrShowsTheGate)
{
    Abridores a({QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre"), QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre"),
                 QStringLiteral("TfrmPGBLRentab.Abre")});
    RecordingMessageService msgs;
    const EstadoGlobal antes = Global();
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);

    Global().MercadoEmpresa = 2;
    Global().MesReferenciaSelecionado = QDate(2016, 10, 1);
    m->ExecutaItem(*menu::FindItem(QStringLiteral("mnuMapaTaxadeFiscalizao1")));
    Global().MesReferenciaSelecionado = QDate(2016, 11, 1);
    m->acao(QStringLiteral("mnuMapaTaxadeFiscalizao1"))->trigger();
    EXPECT_EQ(a.calls, (QStringList{QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre|"),
                                    QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre|")}));

    // VRSA rentability before 03/2006: refused with the information box.
    const menu::MenuItem *vrsa = nullptr;
    for (const menu::MenuItem &c : menu::FindItem(QStringLiteral("MnuSegRentCobDif"))->children)
        if (c.caption == QStringLiteral("VRSA..."))
            vrsa = &c;
    ASSERT_NE(vrsa, nullptr);
    a.calls.clear();
    Global().MesReferenciaSelecionado = QDate(2006, 2, 1);
    m->ExecutaItem(*vrsa);
    EXPECT_TRUE(a.calls.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Quadro fora de vigência!")});
    Global().MesReferenciaSelecionado = QDate(2006, 3, 1);
    m->ExecutaItem(*vrsa);
    EXPECT_EQ(a.calls, QStringList{QStringLiteral("TfrmPGBLRentab.Abre|231,17")});
    Global() = antes;
}

TEST(MenuPrinc, OpenerErrorsAreShownNotPropagated)
{
    RegistraAbridor(QStringLiteral("TfrmBalanco.Abre"),
                    [](const QStringList &) { throw EQorError(QStringLiteral("Sem dados.")); });
    RecordingMessageService msgs;
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    m->ExecutaItem(*menu::FindItem(QStringLiteral("mnuBalanco")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Sem dados.")});
    RegistraAbridor(QStringLiteral("TfrmBalanco.Abre"), {});
}

TEST(MenuPrinc, NewSelectionReplacesThePreviousCopies)
{
    Abridores a({QStringLiteral("TfrmMapas.Abre"), QStringLiteral("TfrmQuestionario.Abre"),
                 QStringLiteral("TfrmProvTitulos.Abre"), QStringLiteral("TfrmMovTitulo.Abre"),
                 QStringLiteral("TfrmContribuicoes.Abre")});
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    const QStringList tudo{QStringLiteral("143"), QStringLiteral("123"), QStringLiteral("234"), QStringLiteral("204"),
                           QStringLiteral("205"), QStringLiteral("47"), QStringLiteral("144")};

    menu::MenuInput seg = entrada(2, QDate(2012, 1, 1), tudo);
    seg.flags.previdencia = true;
    m->BuildMarketMenu(seg);
    QList<QAction *> c = m->copias();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0]->menu()->title(), QStringLiteral("&Seguros"));
    EXPECT_EQ(c[1]->menu()->title(), QStringLiteral("&Previdência"));
    EXPECT_TRUE(c[0]->isVisible());

    m->BuildMarketMenu(entrada(6, QDate(2012, 1, 1), tudo));
    c = m->copias();
    QStringList textos;
    for (QAction *x : c)
        if (x->isVisible())
            textos << x->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Provisões dos Títulos de Capitalização..."),
                                   QStringLiteral("Movimento de Títulos...")}));
    // The templates themselves are never shown in the bar.
    EXPECT_FALSE(m->acao(QStringLiteral("mnuMercados"))->isVisible());

    m->BuildMarketMenu(entrada(5, QDate(2012, 1, 1), tudo));
    EXPECT_TRUE(m->copias().isEmpty());
}
