/*
 * Works out, for the traditional-plan register, which fields of a plan row a change of event type,
 * payment type or income type enables, and which values it fills or clears. It also supplies the
 * list, insert and update statements over one shared column list. AplicaRegrasTradicional copies
 * the row into a Trabalho, runs the rule chain for the trigger, and returns only the values it
 * changed and the enable flags it set. evento and pagamento both end in ajustaTabuas, which sets
 * up the mortality and benefit tables from the values as already changed.
 */
#include "quadros/pension/CadPlanos.h"
#include "quadros/pension/Planos.h"

#include <QStringList>

namespace qor::previdencia {

namespace {

// Rules read through i and s from the working copy `linha`, and define writes both to it and to
// the result, so a value set earlier in the chain is what later rules see; a missing column reads
// as 0 or empty.
struct Trabalho {
    QVariantMap linha;
    RegrasTradicional r;
    bool inserindo, editando;

    int i(const char *c) const { return linha.value(QLatin1String(c)).toInt(); }
    QString s(const char *c) const { return linha.value(QLatin1String(c)).toString(); }
    void define(const char *c, const QVariant &v)
    {
        linha[QLatin1String(c)] = v;
        r.valores[QLatin1String(c)] = v;
    }
    // Defaults apply only to a new row, while limpa clears in both insert and edit modes; with
    // neither flag set nothing is written and only enablement is reported.
    void naInsercao(const char *c, const QVariant &v)
    {
        if (inserindo)
            define(c, v);
    }
    void limpa(const char *c)
    {
        if (inserindo || editando)
            define(c, QVariant());
    }
    void habilita(std::initializer_list<const char *> cs, bool sim)
    {
        for (const char *c : cs)
            r.habilitado[QLatin1String(c)] = sim;
    }
};

void ajustaTabuas(Trabalho &t)
{
    const int e = t.i("Tpevid"), p = t.i("tppgid");
    const bool r01 = t.s("tprenid") == QLatin1String("01");
    // Events 1 and 3 switch the mortality tables on with default 1 and switch the invalidity
    // tables off, clearing them; benefit tables are only disabled here, not cleared. With payment
    // 2 the benefit tables come on, and the mortality tables stay on with default 1 only when
    // income is "01"; otherwise they are disabled and inserted as Null.
    if (e == 1 || e == 3) {
        t.habilita({"tboidMortFem", "tboidMortMasc"}, true);
        t.naInsercao("tboidMortFem", 1);
        t.naInsercao("tboidMortMasc", 1);
        t.habilita({"tboidBenFem", "tboidBenMasc"}, false);
        t.habilita({"tboidMortInv", "tboidEntrInv"}, false);
        t.limpa("tboidMortInv");
        t.limpa("tboidEntrInv");
        if (p == 2) {
            t.habilita({"tboidBenFem", "tboidBenMasc"}, true);
            t.habilita({"tboidMortFem", "tboidMortMasc"}, r01);
            t.naInsercao("tboidBenFem", 1);
            t.naInsercao("tboidBenMasc", 1);
            t.naInsercao("tboidMortFem", r01 ? QVariant(1) : QVariant());
            t.naInsercao("tboidMortMasc", r01 ? QVariant(1) : QVariant());
        }
    } else if (e == 2 && p == 2) {
        t.habilita({"tboidMortInv", "tboidEntrInv"}, true);
        t.naInsercao("tboidMortInv", 31);
        t.naInsercao("tboidEntrInv", 39);
        t.habilita({"tboidMortFem", "tboidMortMasc", "tboidBenFem", "tboidBenMasc"}, false);
        for (const char *c : {"tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"})
            t.limpa(c);
    } else if (e == 2 && p == 1) {
        t.habilita({"tboidEntrInv"}, true);
        t.naInsercao("tboidEntrInv", 39);
        t.habilita({"tboidMortInv", "tboidMortFem", "tboidMortMasc", "tboidBenFem", "tboidBenMasc"}, false);
        for (const char *c : {"tboidMortInv", "tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"})
            t.limpa(c);
    }
}

void pagamento(Trabalho &t)
{
    // Payment 2 enables the income type, inserted as "01". ajustaTabuas runs afterwards so r01
    // sees the new value: inserting with payment 2 yields income "01" and mortality tables 1.
    if (t.i("tppgid") == 2) {
        t.habilita({"tprenid"}, true);
        t.naInsercao("tprenid", QStringLiteral("01"));
    } else {
        t.habilita({"tprenid"}, false);
        t.limpa("tprenid");
    }
    ajustaTabuas(t);
}

void evento(Trabalho &t, bool limiteVisivel)
{
    const int e = t.i("Tpevid");
    if (e != 1 && e != 2) {
        t.habilita({"Tpcbid"}, false);
        t.limpa("Tpcbid");
        t.habilita({"tpdid"}, true);
        // When editing, tpdid is filled only if it reads 0 (missing or Null), so an existing value
        // is kept.
        if (t.inserindo || (t.editando && t.i("tpdid") == 0))
            t.define("tpdid", 1);
        if (limiteVisivel) {
            t.limpa("PlnLimRet");
            t.habilita({"PlnLimRet"}, false);
        }
    } else {
        t.habilita({"Tpcbid"}, true);
        // Events 1 and 2 default payment, Tpcbid and tpcid to 1 on insert before ajustaTabuas
        // reads tppgid, so a new row gets the payment-1 tables.
        t.naInsercao("tppgid", 1);
        t.naInsercao("Tpcbid", 1);
        t.naInsercao("tpcid", 1);
        t.habilita({"tpdid"}, false);
        t.limpa("tpdid");
        if (limiteVisivel)
            t.habilita({"PlnLimRet"}, true);
    }
    if (e == 3) {
        t.habilita({"tppsid"}, true);
        t.naInsercao("tppsid", 1);
    } else {
        t.habilita({"tppsid"}, false);
        t.limpa("tppsid");
    }
    ajustaTabuas(t);
}

// One list feeds the listing SELECT, the insert and the update, so adding a column here changes
// all three statements together.
const char *const kColunas[] = {"entCodigo", "plnCodigo", "tpCodigo", "plnNumProc", "tpbSeq", "Tpevid", "Tpcbid", "tppgid",
                                "tprenid", "tppsid", "tpcid", "tpdid", "trgCodigo", "plnTaxaJuros", "pnlCarregamento", "indID",
                                "PlnLimRet", "plnAtivo", "plnSituPlano", "PlnMicrosseguro", "tiposRevFinDifid",
                                "tiposRevFinConid", "tboidMortFem", "tboidMortMasc", "tboidBenFem", "tboidBenMasc",
                                "tboidMortInv", "tboidEntrInv", "pnltabsecessao"};

} // namespace

RegrasTradicional AplicaRegrasTradicional(GatilhoTradicional g, const QVariantMap &linha, bool inserindo, bool editando,
                                          bool limiteVisivel)
{
    // The caller's map is copied, never modified; the result holds only the changed values and the
    // flags set, not the whole row.
    Trabalho t{linha, {}, inserindo, editando};
    switch (g) {
    case GatilhoTradicional::Evento:
        evento(t, limiteVisivel);
        break;
    case GatilhoTradicional::Pagamento:
        pagamento(t);
        break;
    case GatilhoTradicional::Renda:
        // An income change only re-runs the table rules, which depend on tprenid through the "01"
        // test.
        ajustaTabuas(t);
        break;
    }
    return t.r;
}

QString SqlListaPlanosTradicionais()
{
    QStringList cols;
    for (const char *c : kColunas)
        cols << QStringLiteral("PB.") + QLatin1String(c);
    // The LEFT JOINs keep plans with no regime or kind row, whose descriptions then come back
    // Null; the parameters are entCodigo and tpCodigo.
    return QStringLiteral("SELECT %1, TR.trgDescricao, TP.tpbDescricao FROM (Planos PB LEFT JOIN TiposRegimes TR ON TR.trgCodigo = PB.trgCodigo) "
                          "LEFT JOIN TiposPlanosBeneficios TP ON TP.tpbSeq = PB.tpbSeq "
                          "WHERE PB.entCodigo = :entCodigo AND PB.tpCodigo = :tpCodigo ORDER BY PB.plnCodigo")
        .arg(cols.join(QStringLiteral(", ")));
}

QString SqlInserePlanoTradicional()
{
    return SqlInserePlano(kColunas);
}

QString SqlAlteraPlanoTradicional()
{
    return SqlAlteraPlano(kColunas, true);
}

} // namespace qor::previdencia
