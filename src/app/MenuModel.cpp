/*
 * Computes the menu state for one selection from the static tree. A name index is built on first
 * use and serves FindItem. BuildMarketMenu works in a fixed order: it seeds a MenuResult with each
 * item's design visibility and caption, then lets quadro tags decide tagged items and the submenus
 * above them, then overrides named items by market, reference month and company flags, and last
 * copies items of the market's template into the Editar list. Later steps overwrite earlier
 * entries in the same hashes, so moving a rule changes the outcome. GateMessage is separate and
 * runs per click.
 */
#include "app/MenuModel.h"

#include "framework/Global.h"

namespace qor::menu {

namespace {

// Month rules compare against the first day of a month, e.g. primeiroDia(2005, 3) is 2005-03-01,
// so "mes >= primeiroDia(2005, 3)" holds from March 2005 on.
QDate primeiroDia(int y, int m) { return QDate(y, m, 1); }

// Pre-order walk storing each item's address. QHash::insert replaces, so with a repeated name the
// item met later in tree order wins.
void index(const MenuItem &item, QHash<QString, const MenuItem *> &h)
{
    h.insert(item.name, &item);
    for (const MenuItem &c : item.children)
        index(c, h);
}

// Built once, on the first call, from the list MenuTree returns; the stored addresses point into
// that list, so it must stay alive and unchanged afterwards.
const QHash<QString, const MenuItem *> &itemIndex()
{
    static const QHash<QString, const MenuItem *> h = [] {
        QHash<QString, const MenuItem *> r;
        for (const MenuItem &m : MenuTree())
            index(m, r);
        return r;
    }();
    return h;
}

// The working state of one computation.
struct Estado {
    // The result being built; every rule below writes straight into it.
    MenuResult &r;
    // Quadro ids in force, as decimal text, compared with an item's tag turned into text.
    QSet<QString> vigentes;

    // A name with no entry reads as hidden.
    bool vis(const char *n) const { return r.visible.value(QString::fromLatin1(n), false); }
    void set(const char *n, bool v) { r.visible[QString::fromLatin1(n)] = v; }
    void caption(const char *n, const QString &c) { r.caption[QString::fromLatin1(n)] = c; }
};

// Gives every item of the tree a visibility and a caption before any rule runs, so later lookups
// find an entry even for items no rule touches.
void design(const MenuItem &item, MenuResult &r)
{
    r.visible.insert(item.name, item.designVisible);
    r.caption.insert(item.name, item.caption);
    for (const MenuItem &c : item.children)
        design(c, r);
}

// Children first; a Tag decides by the quadros in force; a submenu is shown
// exactly when one of its items is (a separator alone shows nothing).
void applyMenuTags(const MenuItem &item, Estado &e)
{
    for (const MenuItem &c : item.children)
        applyMenuTags(c, e);
    // A tagged item shows exactly when its tag is in force, e.g. tag 42 with "42" among
    // quadrosVigentes; its design visibility is ignored.
    if (item.tag != 0)
        e.r.visible[item.name] = e.vigentes.contains(QString::number(item.tag));
    // Runs after the children are final. A tagged submenu gets its own tag result replaced here,
    // and one holding only separators or hidden items ends hidden.
    if (item.isSubmenu()) {
        bool any = false;
        for (const MenuItem &c : item.children)
            if (!c.separator && e.r.visible.value(c.name))
                any = true;
        e.r.visible[item.name] = any;
    }
}

// Linear membership test over a short literal list.
bool in(int v, std::initializer_list<int> l)
{
    for (int x : l)
        if (x == v)
            return true;
    return false;
}

// Takes caption and visibility as computed so far, not the design values; children are added by
// the caller.
MenuCopy clone(const MenuItem &item, const MenuResult &r)
{
    MenuCopy c;
    c.source = &item;
    c.caption = r.caption.value(item.name);
    c.visible = r.visible.value(item.name);
    return c;
}

// A hidden or excluded child is skipped together with its whole subtree.
void copyMenuChildren(MenuCopy &copy, const MenuItem &tmpl, const MenuResult &r,
                      const QSet<QString> &excluidos)
{
    for (const MenuItem &child : tmpl.children) {
        if (!r.visible.value(child.name))
            continue;
        if (excluidos.contains(child.name))
            continue;
        MenuCopy c = clone(child, r);
        copyMenuChildren(c, child, r, excluidos);
        copy.children << c;
    }
}

} // namespace

// E.g. eraNova 2010-01-01 and mes 2010-01-01 give openerNovo; with no era, no new key or an
// invalid month, the plain opener runs.
QString MenuItem::openerFor(const QDate &mes) const
{
    if (eraNova.isValid() && !openerNovo.isEmpty() && mes.isValid() && mes >= eraNova)
        return openerNovo;
    return opener;
}

const MenuItem *FindItem(const QString &name)
{
    return itemIndex().value(name, nullptr);
}

// Pre-order: the item first, then each child's names in tree order.
QStringList ItemNames(const MenuItem &item)
{
    QStringList l{item.name};
    for (const MenuItem &c : item.children)
        l << ItemNames(c);
    return l;
}

quint16 OperacoesDasFlags(int mercado, const FlagsEmpresa &f)
{
    // Maps the market code, then narrows the computed value to 16 bits.
    return quint16(qor::OperacoesDasFlags(mercadoDoCodigo(mercado), f).toInt());
}

MenuResult BuildMarketMenu(const MenuInput &in_)
{
    MenuResult r;
    Estado e{r, QSet<QString>(in_.quadrosVigentes.begin(), in_.quadrosVigentes.end())};
    const int mercado = in_.mercado;
    const QDate mes = in_.mes;
    const FlagsEmpresa &f = in_.flags;
    // 0 when the month is invalid, so the month lists below never match.
    const int mm = mes.isValid() ? mes.month() : 0;

    for (const MenuItem &m : MenuTree())
        design(m, r);

    r.operacoes = OperacoesDasFlags(mercado, f);
    // DPVAT hides reinsurance items here and keeps them hidden in later rules.
    const bool dpvat = (r.operacoes & opDPVAT) != 0;

    // Must follow design and precede every named rule below, which overwrite what the tags
    // decided.
    for (const MenuItem &m : MenuTree())
        applyMenuTags(m, e);

    // Duplicates between the insurance and the pension template.
    if (e.vis("mnuQTSeg") && e.vis("mnuQTPrev"))
        e.set("mnuQTPrev", false);
    // Of each insurance/pension pair only the insurance one stays; market 1 from January 2011 then
    // shows the pension credit item again.
    if (e.vis("mnuRelQTrimSeg") && e.vis("mnuRelQTrimPrev"))
        e.set("mnuRelQTrimPrev", false);
    if (e.vis("mnuCRCredSeg") && e.vis("mnuCRCredPrev"))
        e.set("mnuCRCredPrev", false);
    if (mercado == 1 && mes >= primeiroDia(2011, 1))
        e.set("mnuCRCredPrev", true);

    if (dpvat) {
        e.set("mnuOperResseguros", false);
        e.set("mnuManutContrRess", false);
        e.set("mnuRelQuestionarios", false);
    }

    r.previdenciaBloqueada = f.previdenciaBloq;
    // At most one of the two benefit-plan items stays, chosen by previdenciaBloq, and only if the
    // tag step left it shown.
    e.set("mnuMovPlanoBeneficio2", e.vis("mnuMovPlanoBeneficio2") && f.previdenciaBloq);
    e.set("mnuMovPlanoBeneficio1", e.vis("mnuMovPlanoBeneficio1") && !f.previdenciaBloq);

    e.set("Bensvinculados2", e.vis("Bensvinculados2") && in_.empresaEspecial);
    e.set("Bensvinculados1", e.vis("Bensvinculados1") && !in_.empresaEspecial);

    // Captions switch from "Bens" to "Imóveis" from March 2005 on.
    if (mes < primeiroDia(2005, 3)) {
        e.caption("Bensvinculados1", QStringLiteral("Bens &Vinculados..."));
        e.caption("Bensvinculados2", QStringLiteral("Bens &Vinculados"));
        e.caption("mnuBensLivres", QStringLiteral("Bens Livres..."));
        e.caption("mnuRelBensTotais", QStringLiteral("Ativos Totais..."));
    } else {
        e.caption("Bensvinculados1", QStringLiteral("Imóveis &Vinculados..."));
        e.caption("Bensvinculados2", QStringLiteral("Imóveis &Vinculados"));
        e.caption("mnuBensLivres", QStringLiteral("Imóveis Livres..."));
        e.caption("mnuRelBensTotais", QStringLiteral("Imóveis Totais..."));
    }

    // Depends on Bensvinculados1 as set just above, so this line must stay after it.
    e.set("mnuRelBensTotais", mes >= primeiroDia(2003, 11) && e.vis("Bensvinculados1"));

    if (mes >= primeiroDia(2009, 9)) {
        e.set("Fundos1", false);
        e.set("Ativos1", false);
    }

    e.set("mnuQuadrosSetores", mes < primeiroDia(2019, 9));

    // With mes on the first of a month, this covers months up to and including August 2005.
    if (mes <= primeiroDia(2005, 8)) {
        e.set("mnuNecCobertura2", e.vis("mnuNecCobertura2") && in_.empresaEspecial);
        e.set("mnuNecCobertura1", e.vis("mnuNecCobertura1") && !in_.empresaEspecial);
    } else {
        e.set("mnuNecCobertura2", false);
    }

    // Markets 3, 4, 5, 7, 8 or DPVAT hide the market menu; the others show it and hide the
    // eventual-reinsurers register.
    if (in(mercado, {3, 4, 5, 7, 8}) || dpvat) {
        e.set("mnuMercado", false);
    } else {
        e.set("mnuMercado", true);
        e.set("mnuCadRessEventuais", false);
    }
    e.set("mnuCNseg", false);

    e.set("mnuRelQuadrosOperadores", mercado != 5);

    e.set("mnuFenaprevi", (r.operacoes & (opPrevidencia | opVidaIndividual)) != 0 && !in(mercado, {3, 7, 8}));

    e.set("mnuMercados", false);

    // March 2002 through January 2100.
    const bool desdeMarco2002 = mes >= primeiroDia(2002, 3) && mes <= primeiroDia(2100, 1);
    if (in(mercado, {3, 7, 8})) {
        e.set("mnuPortInternas", false);
        e.set("mnuCadPlanosVidaInd", false);
        e.set("mnuVidaIndividual", false);
        e.set("mnuSegPessoasInd", false);
        e.set("mnuVGBL", false);
    } else {
        e.set("mnuPortInternas", f.vida || f.previdencia || f.previdenciaBloq);
        e.set("mnuCadPlanosVidaInd", f.vida);
        // Through November 2013 the life item is mnuVidaIndividual; from December 2013
        // mnuSegPessoasInd.
        if (mes <= primeiroDia(2013, 11))
            e.set("mnuVidaIndividual", f.vida);
        else
            e.set("mnuSegPessoasInd", f.vida);
        if (desdeMarco2002)
            e.set("mnuVGBL", f.vida);
    }

    // Fee map by the month of the reference date.
    if (in(mercado, {1, 2, 6}) && mes >= primeiroDia(2012, 6)) {
        // E.g. market 2, mes 2014-09-01: before November 2016 and month 9 is listed, so shown; at
        // 2017-09-01 only June and December qualify, so hidden. Other markets and earlier months
        // keep the tag result.
        e.set("mnuMapaTaxadeFiscalizao1", mes < primeiroDia(2016, 11) ? in(mm, {12, 3, 6, 9}) : in(mm, {6, 12}));
    } else if (mercado == 3 && mes >= primeiroDia(2012, 5)) {
        e.set("mnuMapaTaxadeFiscalizao1", mes < primeiroDia(2016, 11) ? in(mm, {11, 2, 5, 8}) : in(mm, {6, 12}));
    }

    if (mercado == 5 && mes >= primeiroDia(2015, 1)) {
        // Shown in April and October. The execution item needs December and a callback finding a
        // plan for October of the year before, e.g. mes 2020-12-01 looks up 2019-10-01.
        e.set("mnuPlanoFiscalizacao", in(mm, {4, 10}));
        bool exec = false;
        if (mm == 12 && in_.temPlanoFiscalizacao)
            exec = in_.temPlanoFiscalizacao(in_.empresa, QDate(mes.year() - 1, 10, 1));
        e.set("mnuExecucaoPlanoFiscalizacao", exec);
    }

    e.set("mnuTransmitirZorpa", true);
    e.set("mnuCNsegTransmitir", true);
    e.set("mnuCNsegTestar", true);

    // With DPVAT the earlier false for mnuManutContrRess stays.
    if (!dpvat)
        e.set("mnuManutContrRess", !in(mercado, {3, 4, 5, 6, 8}));

    e.set("mnuZeraCampos", !in(mercado, {4, 5, 8}));
    e.set("mnuExcluiForaVigencia", !in(mercado, {4, 5, 8}));
    e.set("mnuManutBase", true);

    e.set("mnuCadVGBL", desdeMarco2002 && !in(mercado, {3, 7, 8}) && f.vida);

    e.set("mnuRelLimiteRet", mes <= primeiroDia(2018, 12));
    // The per-company and errors reports of every market: shown in the
    // Reports menu itself so that the errors reports can be reached.
    e.set("mnuRelGerLimiteRet", mes <= primeiroDia(2018, 12));

    // The statistical transmission item (part of every change of selection).
    e.set("mnuTransEst", false);
    // Reset first, then chosen by month band: from June 2015 markets 1, 2, 3, 6; from June 2014
    // markets 1, 2, 3; from October 2004 markets 1 and 2; earlier hidden.
    e.set("mnuValEst", false);
    if (!dpvat) {
        if (mes >= primeiroDia(2015, 6))
            e.set("mnuTransEst", in(mercado, {1, 2, 3, 6}));
        else if (mes >= primeiroDia(2014, 6))
            e.set("mnuTransEst", in(mercado, {1, 2, 3}));
        else if (mes >= primeiroDia(2004, 10))
            e.set("mnuTransEst", in(mercado, {1, 2}));
    }

    // The market's template into Editar.
    QSet<QString> excluidos;
    // From April 2009: only VGBL drops the pension set, only PGBL the insurance set, neither drops
    // both, both drops nothing.
    if (mes >= primeiroDia(2009, 4)) {
        const QSet<QString> prev{QStringLiteral("MnuPrevRentCobDif"), QStringLiteral("MnuPrevRentCobBen"),
                                 QStringLiteral("N14"), QStringLiteral("Ativos1")};
        const QSet<QString> seg{QStringLiteral("MnuSegRentCobDif"), QStringLiteral("MnuSegRentCobBen"),
                                QStringLiteral("N15"), QStringLiteral("Fundos1")};
        if (f.vgbl && !f.pgbl)
            excluidos = prev;
        else if (f.pgbl && !f.vgbl)
            excluidos = seg;
        else if (!f.pgbl && !f.vgbl)
            excluidos = prev + seg;
    }
    // The template's visible children become top-level copies; the template's own visibility is
    // not consulted.
    auto flatten = [&](const char *tmplName) {
        const MenuItem *t = FindItem(QString::fromLatin1(tmplName));
        for (const MenuItem &child : t->children) {
            if (!r.visible.value(child.name))
                continue;
            MenuCopy c = clone(child, r);
            copyMenuChildren(c, child, r, excluidos);
            r.copias << c;
        }
    };
    // The template itself becomes one copy, carrying whatever visibility it has, with its visible
    // children below.
    auto asSubmenu = [&](const char *tmplName) {
        const MenuItem *t = FindItem(QString::fromLatin1(tmplName));
        MenuCopy c = clone(*t, r);
        copyMenuChildren(c, *t, r, excluidos);
        r.copias << c;
    };
    // Market 2 with pension operations gets both templates as submenus; markets not listed get no
    // copies.
    if (mercado == 2 && (r.operacoes & opPrevidencia)) {
        asSubmenu("mnuSeguro");
        asSubmenu("mnuPrevidencia");
    } else if (mercado == 2) {
        flatten("mnuSeguro");
    } else if (mercado == 1) {
        flatten("mnuPrevidencia");
    } else if (mercado == 6) {
        flatten("mnuCapitalizacao");
    } else if (mercado == 3 || mercado == 4) {
        flatten("mnuResseguros");
    }
    return r;
}

QString GateMessage(const MenuItem &item, const QDate &mes, int mercado)
{
    const int mm = mes.isValid() ? mes.month() : 0;
    // Checked before any gate, so an item out of validity always gets this message.
    if (item.desde.isValid() && mes < item.desde)
        return QStringLiteral("Quadro fora de vigência!");
    const QString riscos =
        QStringLiteral("As informações de Questionário de Riscos não estão disponíveis neste mês de referência.");
    bool ok = true;
    QString msg;
    switch (item.gate) {
    case Gate::None:
        break;
    case Gate::TrimestralResseguro:
        ok = in(mm, {3, 6, 9, 12});
        msg = QStringLiteral("Este quadro só está disponível nos meses de março, junho, setembro e dezembro.");
        break;
    case Gate::QuestTrimestral:
        ok = mes < primeiroDia(2005, 1) || in(mm, {2, 4, 8, 10});
        msg = QStringLiteral("As informações de questionário trimestral não estão disponíveis neste mês de referência.");
        break;
    case Gate::QuestRiscosSeg:
        ok = mes < primeiroDia(2005, 8) ? in(mm, {1, 7, 8}) : mm == 1;
        msg = riscos;
        break;
    case Gate::QuestRiscosPrev:
        ok = mm == 4;
        msg = riscos;
        break;
    case Gate::QuestRiscosAnual:
        ok = mm == 3;
        msg = riscos;
        break;
    case Gate::QuestInformatica:
        ok = mes < primeiroDia(2005, 8) ? mm == 7 : mm == 12;
        msg = QStringLiteral("As informações de Questionário de Informática não estão disponíveis neste mês de referência.");
        break;
    case Gate::QuestPrudencial:
        ok = in(mm, {2, 8});
        msg = QStringLiteral("As informações de Questionário de Prudencial não estão disponíveis neste mês de referência.");
        break;
    case Gate::RelRiscosSeg:
        ok = in(mm, {1, 7, 8});
        msg = riscos;
        break;
    case Gate::RelRiscosPrev:
        ok = mm == 4;
        msg = QStringLiteral("As informações de Questionário de Riscos (Previdência) não estão disponíveis neste mês de referência.");
        break;
    case Gate::TransEstatistico:
        // Passes for every market but 3, and for market 3 from June 2015; otherwise only quarter
        // months, e.g. market 3 at 2014-05-01 is refused.
        ok = !(mercado == 3 && mes < primeiroDia(2015, 6)) || in(mm, {3, 6, 9, 12});
        msg = QStringLiteral("O envio das informações dos dados estatísticos não está disponível neste mês de referência.");
        break;
    }
    // Empty text means the command may run.
    return ok ? QString() : msg;
}

} // namespace qor::menu
