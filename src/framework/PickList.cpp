/*
 * Builds the quadro pick list without any window. MontaSQLListaQuadros assembles the statement
 * from the selection, and LeQuadrosLista runs it into RegistroQuadro records. AgrupaQuadros folds
 * consecutive records into parents and children with their check state, and CalculaLayoutLista
 * turns those parents into check-box positions. Each stage takes only the previous stage's output,
 * so they run in that order, and the grouping depends on the statement's ordering by name.
 * SqlQuadrosSetores stands apart and feeds no other function here.
 */
#include "framework/PickList.h"

#include "framework/Global.h"
#include "platform/Database.h"

#include <algorithm>

namespace qor {

QString SqlQuadrosSetores()
{
    // The caption joins the number, " - " and the name, then " - " and the sub-name when there is
    // one; a quadro without a number shows the name alone, so number 12, name A and sub-name B
    // give "12 - A - B".
    return QStringLiteral(
        "SELECT (IIf(isnull(q.quanum)=True,'',q.quanum)) & (IIf(isnull(q.quanum)=True,q.QUANOME,' - ' & q.QUANOME)) & "
        "(IIf(isnull(q.quasubnome)=True,'',' - ' & q.QUASUBNOME)) AS QUANOME, l.lotacao, l.email "
        "FROM QUADROS AS q, QuadroSetores AS s, ses_lotacao AS l "
        "WHERE q.quaid = s.quaid and s.ses_lotacao_id = l.setoresid and s.Visivelsite = true order by QUAnum");
}

namespace {

// Markets whose quadro 369 and DPVAT quadros follow the rules below.
bool mercadoDePrevidenciaSegurosOuCapitalizacao(int m) { return m == 1 || m == 2 || m == 3 || m == 6; }

// Quadro 369 is offered only to markets 1, 2, 3 and 6, and only in some months. Before a first
// month it is never offered (that month comes one month earlier for market 3). After that it is
// offered quarterly, and from the cut-off month on twice a year; for markets 1, 2 and 6 that means
// March, June, September and December, then June and December.
bool ofereceQuadro369(const SelecaoListaQuadros &sel)
{
    const QDate d = sel.mesReferencia;
    const int mes = d.month();
    const QDate corte(2016, 11, 1);
    if (sel.mercado == 1 || sel.mercado == 2 || sel.mercado == 6) {
        if (d < QDate(2012, 6, 1))
            return false;
        if (d < corte)
            return mes == 3 || mes == 6 || mes == 9 || mes == 12;
        return mes == 6 || mes == 12;
    }
    // Market 3 keeps the same rhythm one month earlier: February, May, August and November until
    // the cut-off, then May and November.
    if (sel.mercado == 3) {
        if (d < QDate(2012, 5, 1))
            return false;
        if (d < corte)
            return mes == 2 || mes == 5 || mes == 8 || mes == 11;
        return mes == 5 || mes == 11;
    }
    return false;
}

// The ids of the quadros in force come from the database as numbers; anything
// else is left out so that the list can never change the statement.
QString listaNumerica(const QStringList &ids)
{
    QStringList limpos;
    for (const QString &s : ids) {
        bool ok = false;
        // Each id is printed again from its parsed value, so " 7 " or "007" becomes 7, and text
        // that is not an integer is dropped.
        const int v = s.trimmed().toInt(&ok);
        if (ok)
            limpos.append(QString::number(v));
    }
    // No quadro in force: an id that never exists keeps the statement valid.
    if (limpos.isEmpty())
        return QStringLiteral("-1");
    return limpos.join(QLatin1Char(','));
}

bool semSubNome(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

QString legenda(const QVariant &num, const QString &nome)
{
    if (num.isNull())
        return nome;
    return num.toString() + QStringLiteral(" - ") + nome;
}

} // namespace

QStringList MontaSQLListaQuadros(const SelecaoListaQuadros &sel)
{
    QStringList l;
    l << QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM, Q.QUANOME, Q.QUASUBNOME, Q.QUANUM FROM Quadros AS Q");
    // The lines up to the month exclusion form one AND chain: the quadros in force, minus the
    // fixed ids listed here, minus the quadros MesesExcecao marks invalid for the selected month
    // number (1 to 12).
    l << QStringLiteral("WHERE Q.quaID IN (") + listaNumerica(sel.quadrosVigentes) + QStringLiteral(")");
    l << QStringLiteral("AND Q.Quaid not in (234,235,123,269,270,271,272,273, 279, 301, 302,303,306,307,322,323,324,349,353,361,362,364,383,376,377,378,379,380,381,382,404,405,406,407,408,409,419,420,421,422,423,429,430, 433) ");
    l << QStringLiteral("AND Q.quaMultiSelecao = :quaMultiSelecao");
    if (sel.relatorio)
        l << QStringLiteral("AND Q.quaNaoParaRelatorio = :PARAMFALSE");
    l << QStringLiteral("AND Q.quaID NOT IN (SELECT QX.quaID FROM MesesExcecao QX WHERE QX.mexMesNaoValido = ")
             + QString::number(sel.mesReferencia.month()) + QStringLiteral(")");
    // These OR lines follow the AND chain, and since AND binds tighter than OR, each adds its
    // quadros whatever the filters above say. In markets 1, 2, 3 and 6, both 40 and 41 are added
    // up to a cut-off month; after it only 41 is added, and only when the DPVAT bit (0x100,
    // opDPVAT) is clear.
    if (mercadoDePrevidenciaSegurosOuCapitalizacao(sel.mercado)) {
        if (sel.mesReferencia <= QDate(2014, 2, 1))
            l << QStringLiteral("OR Q.quaID IN (40,41)");
        else if ((sel.operacoes & 0x100) == 0)
            l << QStringLiteral("OR Q.quaID IN (41)");
    }
    if (ofereceQuadro369(sel))
        l << QStringLiteral("OR Q.quaID IN (369)");
    // Ordering by name keeps the records of one group next to each other, which AgrupaQuadros
    // needs.
    l << QStringLiteral("ORDER BY Q.QUANOME, Q.QUAORDEM");
    return l;
}

QString MontaSQLListaQuadrosTexto(const SelecaoListaQuadros &sel)
{
    return MontaSQLListaQuadros(sel).join(QLatin1Char('\n'));
}

QList<RegistroQuadro> LeQuadrosLista(db::Connection &con, const SelecaoListaQuadros &sel)
{
    db::Query q(&con);
    q.setSql(MontaSQLListaQuadrosTexto(sel));
    SetaParametroADO(q, QStringLiteral("quaMultiSelecao"), false, db::FieldType::Boolean);
    SetaParametroADO(q, QStringLiteral("PARAMFALSE"), false, db::FieldType::Boolean);
    q.open();
    QList<RegistroQuadro> regs;
    for (q.first(); !q.eof(); q.next()) {
        RegistroQuadro r;
        r.quaId = q.field(QStringLiteral("QUAID")).asInteger();
        r.quaNum = q.field(QStringLiteral("QUANUM")).value();
        r.quaNome = q.field(QStringLiteral("QUANOME")).asString();
        r.quaSubNome = q.field(QStringLiteral("QUASUBNOME")).value();
        regs.append(r);
    }
    q.close();
    return regs;
}

// An empty list counts every id as in it, so with no saved selection every box starts checked.
bool IdNaLista(const QString &id, const QString &lista)
{
    if (lista.isEmpty())
        return true;
    const QStringList itens = lista.split(QLatin1Char(','));
    return itens.contains(id);
}

QList<TPai> AgrupaQuadros(const QList<RegistroQuadro> &registros, const QString &lista)
{
    QList<TPai> pais;
    int i = 0;
    const int n = int(registros.size());
    while (i < n) {
        const RegistroQuadro &r = registros[i];
        TPai pai;
        // A record without a sub-name becomes a parent with its own id; one with a sub-name opens
        // a group whose parent has no id (grupo()) and one child per record.
        if (semSubNome(r.quaSubNome)) {
            pai.caption = legenda(r.quaNum, r.quaNome);
            pai.id = QString::number(r.quaId);
            pai.checked = IdNaLista(pai.id, lista);
            ++i;
        } else {
            pai.caption = r.quaNome;
            // The loop always takes at least the record that opened it and stops at the first
            // record with another name or without a sub-name, so two runs of the same name that
            // are not adjacent become two parents.
            while (i < n && registros[i].quaNome == r.quaNome && !semSubNome(registros[i].quaSubNome)) {
                const RegistroQuadro &f = registros[i];
                TFilho filho;
                filho.caption = legenda(f.quaNum, f.quaSubNome.toString());
                filho.id = QString::number(f.quaId);
                filho.checked = IdNaLista(filho.id, lista);
                pai.filhos.append(filho);
                ++i;
            }
            pai.checked = std::all_of(pai.filhos.cbegin(), pai.filhos.cend(),
                                      [](const TFilho &f) { return f.checked; });
        }
        pai.altura = 16 * pai.linhas();
        pais.append(pai);
    }
    return pais;
}

QList<PosicaoCaixa> CalculaLayoutLista(const QList<TPai> &pais, int larguraCliente,
                                       const std::function<int(const QString &)> &larguraTexto)
{
    auto largura = [&](const QString &c) { return larguraTexto ? larguraTexto(c) : larguraCliente / 2; };

    int total = 0;
    for (const TPai &p : pais)
        total += p.linhas();
    // meio is the middle row; the second column starts after the parent whose block holds it.
    // Example: blocks of 1, 3 and 2 rows give 6 rows and meio 3; the second block covers rows 1 to
    // 3, so the third parent starts the second column at top 16.
    const int meio = total / 2;

    QList<PosicaoCaixa> caixas;
    int left = 20;
    int top = 16;
    int linha = 0;
    int maisLarga = 0;
    bool segundaColuna = false;
    for (int ip = 0; ip < pais.size(); ++ip) {
        const TPai &p = pais[ip];
        const int inicio = linha;
        PosicaoCaixa c;
        c.left = left;
        c.top = top;
        const int wp = largura(p.caption);
        c.width = wp + 20;
        c.pai = ip;
        maisLarga = std::max(maisLarga, wp + 30);
        caixas.append(c);
        top += 16;
        ++linha;
        for (const TFilho &f : p.filhos) {
            PosicaoCaixa cf;
            cf.left = left + 10;
            cf.top = top;
            const int wf = largura(f.caption);
            cf.width = wf + 20;
            cf.filho = true;
            cf.pai = ip;
            maisLarga = std::max(maisLarga, wf + 30);
            caixas.append(cf);
            top += 16;
            ++linha;
        }
        // The column break happens once and only after a whole block, so a parent never ends up in
        // a different column from its children; the second column starts at least halfway across
        // the client area, or past the widest box so far.
        if (!segundaColuna && meio >= inicio && meio < linha) {
            segundaColuna = true;
            left = 20 + std::max(maisLarga, (larguraCliente - 10) / 2);
            top = 16;
        }
    }
    return caixas;
}

} // namespace qor
