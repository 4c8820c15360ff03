// The menu bar over the model: names, openers, gates and the copies in
// Editar.

#include "app/ui/GanchosPrinc.h"
#include "app/ui/LigaJanelas.h"
#include "app/ui/MenuPrinc.h"
#include "framework/Selecao.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace qor;

namespace {

// Tests MenuPrinc, which builds QActions on a QMenuBar from the menu model and applies a
// MenuResult to them: an action shows only when the model allows it and its opener is registered,
// and Editar holds the copies. Openers are looked up in a process-wide registry through
// RegistraAbridor/TemAbridor, and the selected market and month live in the global selecao();
// tests register openers through Abridores, which clears them in its destructor, and restore the
// selection and ganchosPrinc() they change. Clicks run through ExecutaItem, which shows the gate
// message instead of opening when GateMessage refuses, and shows opener errors through the message
// service. The last test checks that LigaJanelasPrograma registers exactly the windows in
// kJanelasExistentes.
struct Abridores {
    // Registers an opener that records its calls under every given key and
    // removes them afterwards.
    explicit Abridores(const QStringList &keys) : m_keys(keys)
    {
        // The lambda captures this, so the destructor must replace these entries before the object
        // goes away; each call is recorded as "key|args", with arguments joined by commas, for
        // example "TfrmPGBLRentab.Abre|231,17".
        for (const QString &k : keys)
            RegistraAbridor(k, [this, k](const QStringList &args) { calls << k + QLatin1Char('|') + args.join(QLatin1Char(',')); });
    }
    ~Abridores()
    {
        // Gives each key an empty function so that no later call reaches this destroyed object's
        // lambda.
        for (const QString &k : m_keys)
            RegistraAbridor(k, {});
    }
    // Calls in the order they happened, compared as a whole list by the tests.
    QStringList calls;
    QStringList m_keys;
};

// Builds a MenuInput holding only market, month and quadros; flags stay at their defaults and
// temPlanoFiscalizacao is left unset.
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
    // A second call on the same bar returns the same MenuPrinc, so tests can call it freely
    // without building a second menu.
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    EXPECT_EQ(ConstroiMenuPrinc(&bar), m);
    // Only three tags in force, so items tied to other tags stay hidden whatever windows exist.
    m->BuildMarketMenu(entrada(2, QDate(2012, 1, 1), {QStringLiteral("140"), QStringLiteral("143"), QStringLiteral("34")}));

    QAction *balanco = m->acao(QStringLiteral("mnuBalanco"));
    ASSERT_NE(balanco, nullptr);
    EXPECT_EQ(balanco->objectName(), QStringLiteral("mnuBalanco"));
    EXPECT_EQ(balanco->text(), QStringLiteral("&Balanço/Demonstrações..."));
    // Visible because its tag is in force and TfrmBalanco.Abre was registered by a above.
    EXPECT_TRUE(balanco->isVisible());
    // In force but no window yet: left out; so is its submenu.
    EXPECT_FALSE(m->acao(QStringLiteral("mnuDadosCadastrais"))->isVisible());
    EXPECT_FALSE(m->acao(QStringLiteral("mnuFIEs"))->isVisible());
    // The commands that exist are there.
    EXPECT_TRUE(m->acao(QStringLiteral("mnuSobre"))->isVisible());
    EXPECT_TRUE(m->acao(QStringLiteral("mnuCascata"))->isVisible());
    EXPECT_TRUE(m->acao(QStringLiteral("mnuExcelQ22A"))->isVisible());
    // mnuMercados is the templates' holder, never shown in the bar.
    EXPECT_FALSE(m->acao(QStringLiteral("mnuMercados"))->isVisible());

    // A window registered later shows after the menu is applied again.
    Abridores b({QStringLiteral("TfrmMapas.Abre")});
    // No copies yet: the Mapas item had no opener when the menu was built.
    EXPECT_TRUE(m->copias().isEmpty());
    // Reapplies the last input, now seeing the newly registered TfrmMapas.Abre, so the copy
    // appears without a new BuildMarketMenu.
    m->Reaplica();
    ASSERT_EQ(m->copias().size(), 1);
    EXPECT_EQ(m->copias()[0]->text(), QStringLiteral("&Mapas Demonstrativos..."));
}

TEST(MenuPrinc, ClickRunsTheOpenerOfTheMonthOrShowsTheGate)
{
    Abridores a({QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre"), QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre"),
                 QStringLiteral("TfrmPGBLRentab.Abre")});
    RecordingMessageService msgs;
    // Saved so the global selection can be restored at the end for the tests that follow.
    const qor::EstadoSelecao antes = qor::selecao().estado();
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);

    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(2); });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2016, 10, 1); });
    // ExecutaItem and triggering the action must behave the same: each runs the opener of the
    // currently selected month, the first for 10/2016 and the second for 11/2016, both with no
    // arguments, hence the trailing "|".
    m->ExecutaItem(*menu::FindItem(QStringLiteral("mnuMapaTaxadeFiscalizao1")));
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2016, 11, 1); });
    m->acao(QStringLiteral("mnuMapaTaxadeFiscalizao1"))->trigger();
    EXPECT_EQ(a.calls, (QStringList{QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre|"),
                                    QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre|")}));

    // VRSA rentability before 03/2006: refused with the information box.
    const menu::MenuItem *vrsa = nullptr;
    // VRSA is found by caption under its parent, as in the model tests.
    for (const menu::MenuItem &c : menu::FindItem(QStringLiteral("MnuSegRentCobDif"))->children)
        if (c.caption == QStringLiteral("VRSA..."))
            vrsa = &c;
    ASSERT_NE(vrsa, nullptr);
    a.calls.clear();
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2006, 2, 1); });
    m->ExecutaItem(*vrsa);
    EXPECT_TRUE(a.calls.isEmpty());
    // The refusal reaches the user through the recording message service and no opener is called.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Quadro fora de vigência!")});
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2006, 3, 1); });
    m->ExecutaItem(*vrsa);
    // Once the gate allows it, the item's own arguments are passed to its opener.
    EXPECT_EQ(a.calls, QStringList{QStringLiteral("TfrmPGBLRentab.Abre|231,17")});
    qor::selecao().define(antes);
}

TEST(MenuPrinc, OpenerErrorsAreShownNotPropagated)
{
    // An opener that throws EQorError: ExecutaItem must catch it and show its text instead of
    // letting it escape the click.
    RegistraAbridor(QStringLiteral("TfrmBalanco.Abre"),
                    [](const QStringList &) { throw EQorError(QStringLiteral("Sem dados.")); });
    RecordingMessageService msgs;
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    m->ExecutaItem(*menu::FindItem(QStringLiteral("mnuBalanco")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Sem dados.")});
    // Registered without Abridores, so the opener is cleared by hand; the EXPECTs above do not
    // abort, so this line is reached even on failure.
    RegistraAbridor(QStringLiteral("TfrmBalanco.Abre"), {});
}

TEST(MenuPrinc, NewSelectionReplacesThePreviousCopies)
{
    Abridores a({QStringLiteral("TfrmMapas.Abre"), QStringLiteral("TfrmQuestionario.Abre"),
                 QStringLiteral("TfrmProvTitulos.Abre"), QStringLiteral("TfrmMovTitulo.Abre"),
                 QStringLiteral("TfrmContribuicoes.Abre")});
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    // The tags in force for every selection below, so only market and flags change between the
    // three builds.
    const QStringList tudo{QStringLiteral("143"), QStringLiteral("123"), QStringLiteral("234"), QStringLiteral("204"),
                           QStringLiteral("205"), QStringLiteral("47"), QStringLiteral("144")};

    menu::MenuInput seg = entrada(2, QDate(2012, 1, 1), tudo);
    seg.flags.previdencia = true;
    // Market 2 with previdencia: two submenu copies, titled after the two templates.
    m->BuildMarketMenu(seg);
    QList<QAction *> c = m->copias();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0]->menu()->title(), QStringLiteral("&Seguros"));
    EXPECT_EQ(c[1]->menu()->title(), QStringLiteral("&Previdência"));
    EXPECT_TRUE(c[0]->isVisible());

    // A new build must replace the earlier copies; only visible actions are compared, since copies
    // of hidden items may still be present as actions.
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

    // Market 5 has no template, so the copies from the previous selection must all be gone.
    m->BuildMarketMenu(entrada(5, QDate(2012, 1, 1), tudo));
    EXPECT_TRUE(m->copias().isEmpty());
}

namespace {

// The commands whose window the program holds today: each must be registered
// by the program's start-up, every other command stays hidden.
const QSet<QString> kJanelasExistentes = {
    QStringLiteral("frmPrinc.Cascata"), QStringLiteral("frmPrinc.OrganizarIcones"),
    QStringLiteral("frmPrinc.MinimizarTodas"), QStringLiteral("AbreSobre"), QStringLiteral("TfrmSelAtualizacao.Abre"),
    QStringLiteral("MostraConsultaQuadrosSetores"), QStringLiteral("TfrmReferencia.Executa"),
    QStringLiteral("TfrmMudaNome.Abre"), QStringLiteral("frmPrinc.ExportQuadroToExcel"),
    QStringLiteral("frmPrinc.TestarConexao"), QStringLiteral("frmPrinc.Sair"), QStringLiteral("frmPrinc.Validacao"),
    QStringLiteral("frmPrinc.ApagarMes"), QStringLiteral("frmPrinc.ReorganizarBase"),
    QStringLiteral("frmPrinc.ExcluiForaVigencia"), QStringLiteral("frmPrinc.PreencheZeros"),
    QStringLiteral("frmPrinc.SelecionaDiretorio"), QStringLiteral("TfrmBackup.Gerar"),
    QStringLiteral("TfrmBackup.Recuperar"), QStringLiteral("TFrmManutencaoBase.Executa"),
    QStringLiteral("TfrmGeraDisco.AbreMensal"), QStringLiteral("TfrmEnviaDadosWeb.Abre"),
    QStringLiteral("TfrmConsultaEnvioWebQor.Executa"), QStringLiteral("TfrmEnviaDados.Abre"),
    QStringLiteral("TfrmDadosCadastrais2.Abre"), QStringLiteral("TfrmDadosCadastrais.Abre"), QStringLiteral("TfrmCadPessoas.Abre"), QStringLiteral("TfrmModulos.Abre"),
    QStringLiteral("TfrmEnviaDados.TestaConexao"), QStringLiteral("TfrmEnviaDados.BuscaProtocolos"),
    QStringLiteral("frmPrinc.TransmitirFenaprevi"), QStringLiteral("TfrmMostraRegras.Abre"),
    QStringLiteral("TFrmCapAdiRiscCredcred1R.Abre"), QStringLiteral("TfrmCapAdRiscCred1.Abre"),
    QStringLiteral("TfrmCapAdRiscCredCred2.Abre"), QStringLiteral("TfrmMapas.Abre"),
    QStringLiteral("TfrmSinistroPremioProjetado.Abre"), QStringLiteral("TfrmDistribRegional.Abre"),
    QStringLiteral("TfrmMapasVigencia.Abre"), QStringLiteral("TFrmMapasVigencia2003.Abre"),
    QStringLiteral("TfrmMovContaMoedaEstrang.Abre"), QStringLiteral("TfrmMapasGrupos.Abre"),
    QStringLiteral("TFrmBensVinculadosPn.Abre"), QStringLiteral("TFrmBensVinculadosPb.Abre"),
    QStringLiteral("TFrmBensLivres.Abre"), QStringLiteral("TFrmAtivosTotais.Abre"), QStringLiteral("TfrmCadImoveis.Abre"),
    QStringLiteral("TfrmProvTecEstr.Abre"), QStringLiteral("TRptBensAtivosTotais.Imprime"),
    QStringLiteral("TfrmMapaCobDataAtivos.Executa"),
    QStringLiteral("TFrmAtivosFundosVRSA.Abre"), QStringLiteral("TFrmAtivosFundosPRSA.Abre"),
    QStringLiteral("TFrmAtivosFundosPRIPREV.Abre"), QStringLiteral("TFrmAtivosFundosPRIVI.Abre"),
    QStringLiteral("TFrmAtivosFundos.Abre"), QStringLiteral("TFrmAtivosFundosFIE.Abre"),
    QStringLiteral("TfrmRentabDif.Abre"), QStringLiteral("TfrmRentabBen.Abre"), QStringLiteral("TfrmDerivativos.Abre"),
    QStringLiteral("TfrmFundosExclusivos.Abre"), QStringLiteral("TFrmComposicaoFundos.Abre"),
    QStringLiteral("TFrmResOutrosValores.Abre"), QStringLiteral("TFrmResOutrosValoresFIFE.Abre"),
    QStringLiteral("TFrmResOutrosValoresFIE.Abre"), QStringLiteral("TFrmResOutrosValoresFIF.Abre"),
    QStringLiteral("TFrmAtivosFundosPGBL.Abre"), QStringLiteral("TFrmAtivosFundosPAGP.Abre"),
    QStringLiteral("TFrmAtivosFundosPRGP.Abre"), QStringLiteral("TFrmAtivosFundosVGBL.Abre"),
    QStringLiteral("TFrmAtivosFundosVAGP.Abre"), QStringLiteral("TFrmAtivosFundosVRGP.Abre"),
    QStringLiteral("TfrmBalanco.Abre"),
    QStringLiteral("TfrmPGBL.Abre"), QStringLiteral("TfrmVGBL.Abre"), QStringLiteral("TfrmCadPlanos.Abre"),
    QStringLiteral("TfrmCadPlanos.AbreVidaIndividual"), QStringLiteral("TfrmCadPlanosCapit.Abre"), QStringLiteral("TfrmProvTec.Abre"),
    QStringLiteral("TfrmProvTec.AbreBloqueados"), QStringLiteral("TfrmProvTitulos.Abre"),
    QStringLiteral("TfrmPrazosConsolidadosFIES.Abre"), QStringLiteral("TformMovimentoSorteioTitulos.Executa"),
    QStringLiteral("TfrmPGBLDistReg.AbrePGBL"), QStringLiteral("TfrmPGBLDistReg.AbreVGBL"),
    QStringLiteral("TfrmPGBLMovimento.Abre"), QStringLiteral("TfrmContribuicoesSuper.Abre"),
    QStringLiteral("TfrmPGBLRentab.Abre"), QStringLiteral("TfrmPGBLAdm.Abre"),
    QStringLiteral("TfrmMovTitulo.Abre"), QStringLiteral("TfrmMovTitulosQ101.Abre"),
    QStringLiteral("TfrmBeneficiosPagosSuper.Abre"), QStringLiteral("TFrmResgatesPagosSuper.Abre"), QStringLiteral("TFrmProvisoesMat.Abre"),
    QStringLiteral("TfrmContribuicoes.Abre"), QStringLiteral("TfrmContribuicoes.AbreBloqueados"), QStringLiteral("TfrmContribuicoes.AbrePorTipo"),
    QStringLiteral("TfrmBeneficiosPagos.Abre"), QStringLiteral("TfrmBeneficiosPagos.AbreBloqueados"), QStringLiteral("TfrmBeneficiosPagos.AbrePorTipo"),
    QStringLiteral("TfrmResgatesPagos.Abre"), QStringLiteral("TfrmResgatesPagos.AbreBloqueados"), QStringLiteral("TfrmResgatesPagos.AbrePorTipo"),
    QStringLiteral("TfrmProvMat.Abre"), QStringLiteral("TfrmProvMat.AbreBloqueados"), QStringLiteral("TfrmProvMat.AbrePorTipo"),
    QStringLiteral("TfrmProvMatFundo.Abre"),
    QStringLiteral("TfrmTransferencias.Abre"), QStringLiteral("TfrmPortaExternas.Abre"),
    QStringLiteral("TRptCadPlanosBeneficios.Imprime"),
    QStringLiteral("TfrmCadOuvidoria.Abre"), QStringLiteral("TfrmCadAtoSocietario.Abre"),
    QStringLiteral("TfrmCadContratosRepSeguros.Abre"), QStringLiteral("TfrmCadContratosMicrosseguro.Abre"),
    QStringLiteral("TFrmCadControleRecarga.Abre"), QStringLiteral("TFrmOperacaoCompanhias.Abre"),
    QStringLiteral("TfrmOperacaoFundos.Abre"), QStringLiteral("TFrmCadastroLRSPrint.Executa"),
    QStringLiteral("TfrmCadContratosRsg.Abre"), QStringLiteral("TfrmCadResseguradora.Abre"),
    QStringLiteral("TfrmCadMovResseg.Abre"), QStringLiteral("TfrmCadMovRessegM.Abre"), QStringLiteral("TFrmManutencaoContrRess.Abre"),
    QStringLiteral("TfrmAgRating.Abre"), QStringLiteral("TfrmCadContratosRsgPrint.Executa"),
    QStringLiteral("TfrmMovResAceite.Abre"), QStringLiteral("TfrmMovResRepasse.Abre"), QStringLiteral("TfrmProvRessegLocais.Abre"),
    QStringLiteral("TrptValidaLimiteRet.Imprime"), QStringLiteral("TfrmCadPremSinRet.Abre"),
    QStringLiteral("TfrmCadContratosRsgR.Abre"), QStringLiteral("TfrmCadContratosRsgRPrint.Executa"),
    QStringLiteral("TfrmProvisoesResseguradoras.Abre"),
    QStringLiteral("frmPrinc.VLR1Click"), QStringLiteral("frmPrinc.VLRComErros1Click"), QStringLiteral("TfrmCadastroLRS.Abre"),
};

// Collects both the opener and the openerNovo of an item and of all its descendants into the set.
void openers(const menu::MenuItem &item, QSet<QString> &out)
{
    if (!item.opener.isEmpty())
        out << item.opener;
    if (!item.openerNovo.isEmpty())
        out << item.openerNovo;
    for (const menu::MenuItem &c : item.children)
        openers(c, out);
}

// Shown exactly when the rules allow it and its window exists; a submenu
// exactly when one of its items is shown.
bool esperado(const menu::MenuItem &item, const menu::MenuResult &r, const QDate &mes)
{
    // The rules' verdict for the item, falling back to its design-time visibility when the result
    // says nothing about it.
    bool visivel = r.visible.value(item.name, item.designVisible);
    // A submenu counts as shown only if it is allowed and at least one non-separator child is
    // expected to show, checked recursively.
    if (item.isSubmenu()) {
        bool algum = false;
        for (const menu::MenuItem &c : item.children)
            if (!c.separator && esperado(c, r, mes))
                algum = true;
        return visivel && algum;
    }
    // A separator needs only the rules' permission; a command also needs the opener chosen for
    // this month to be one the program registers.
    return visivel && (item.separator || kJanelasExistentes.contains(item.openerFor(mes)));
}

// Walks the tree checking that every non-separator item has an action whose visibility matches
// esperado, and counts the visible ones so the caller can tell the menu is not simply empty.
void confere(const menu::MenuItem &item, const MenuPrinc &m, const QDate &mes, int &vistos)
{
    if (!item.separator) {
        QAction *a = m.acao(item.name);
        EXPECT_NE(a, nullptr) << item.name.toStdString();
        if (a) {
            EXPECT_EQ(a->isVisible(), esperado(item, m.resultado(), mes)) << item.name.toStdString();
            vistos += a->isVisible() ? 1 : 0;
        }
    }
    for (const menu::MenuItem &c : item.children)
        confere(c, m, mes, vistos);
}

} // namespace

TEST(MenuComandos, EveryCommandShowsExactlyWhenItsWindowExistsAndItsRulesAllowIt)
{
    // Every opener named anywhere in the tree, counting both opener fields.
    QSet<QString> todos;
    for (const menu::MenuItem &top : menu::MenuTree())
        openers(top, todos);
    // Openers already registered before this test, so the cleanup at the end removes only what
    // LigaJanelasPrograma added.
    QSet<QString> antes;
    for (const QString &k : todos)
        if (TemAbridor(k))
            antes << k;
    // Copy of the program hooks, put back at the end because the registration step may change
    // them.
    const app::GanchosPrinc ganchos = app::ganchosPrinc();

    app::LigaJanelasPrograma();
    QMenuBar bar;
    MenuPrinc *m = ConstroiMenuPrinc(&bar);
    // The registry must match kJanelasExistentes exactly, in both directions, over every opener
    // the tree names.
    for (const QString &k : todos)
        EXPECT_EQ(TemAbridor(k), kJanelasExistentes.contains(k)) << k.toStdString();

    // Spreads markets and months over several years, the last case with a DPVAT company, so many
    // month and market rules are exercised.
    struct Caso { int mercado; QDate mes; bool dpvat; } casos[] = {
        {2, QDate(2012, 1, 1), false}, {1, QDate(2016, 6, 1), false}, {3, QDate(2014, 6, 1), false},
        {6, QDate(2020, 3, 1), false}, {5, QDate(2019, 10, 1), false}, {2, QDate(2024, 1, 1), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mercado).arg(c.mes.toString(Qt::ISODate)).toStdString());
        menu::MenuInput in = entrada(c.mercado, c.mes, {QStringLiteral("140"), QStringLiteral("34"), QStringLiteral("363")});
        in.flags.dpvat = c.dpvat;
        m->BuildMarketMenu(in);
        int vistos = 0;
        for (const menu::MenuItem &top : menu::MenuTree())
            confere(top, *m, c.mes, vistos);
        // More than ten visible actions, so the matches above cannot all come from hidden actions.
        EXPECT_GT(vistos, 10);
        // The month's validation is always at hand; the statistical transmission
        // has no window yet.
        EXPECT_TRUE(m->acao(QStringLiteral("mnuValidacao"))->isVisible());
        EXPECT_TRUE(m->acao(QStringLiteral("mnuConclusao"))->isVisible());
        EXPECT_FALSE(m->acao(QStringLiteral("mnuTransEst"))->isVisible());
    }

    // Clears only the openers registered during this test, leaving earlier registrations intact.
    for (const QString &k : todos)
        if (!antes.contains(k))
            RegistraAbridor(k, {});
    app::ganchosPrinc() = ganchos;
}
