/*
 * Reads a company's month of positions summed per plan situation and kind, and prints them.
 * DadosAtivosTotais runs one grouped query, and MontaConsulta loads its rows into the in-memory
 * source Linhas. The constructor lays out a report grouped by situation: each group starts a new
 * page, lists one detail line per kind and ends with a footer sum. The header title is chosen from
 * the situation of the row the page starts with.
 */
#include "quadros/assets/RelBensAtivosTotais.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor {

using namespace report;

namespace ativos {

// Only kinds present in TiposBens count. Situation "N" takes operations T, L and S, while "B"
// takes only S. Sorting by situation then code lets the report group break on situation.
QList<LinhaAtivoTotal> DadosAtivosTotais(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The kind's name is read by code alone; a sub-query keeps a kind with
    // more than one validity row from counting its positions twice.
    const db::Rows r = c.select(
        QStringLiteral("SELECT B.bmvSituPlano, B.bemCodigo, (SELECT MAX(T.bemNome) FROM TiposBens T WHERE T.bemCodigo = B.bemCodigo), "
                       "SUM(B.bmvValorAvaliacao) FROM BensVinculados B WHERE B.entCodigo = :e AND B.mrfMesAno = :m "
                       "AND B.bemCodigo IN (SELECT bemCodigo FROM TiposBens) "
                       "AND ((B.bmvSituPlano = 'N' AND B.bmvOperacaoVinculada IN ('T', 'L', 'S')) "
                       "OR (B.bmvSituPlano = 'B' AND B.bmvOperacaoVinculada = 'S')) "
                       "GROUP BY B.bmvSituPlano, B.bemCodigo ORDER BY B.bmvSituPlano, B.bemCodigo"),
        {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)});
    QList<LinhaAtivoTotal> out;
    for (int i = 0; i < r.count(); ++i) {
        // Column 3 is the summed valuation. A null or invalid value is read as 0.0, so a kind with
        // no valuation still prints with a zero total.
        const QVariant t = r.value(i, 3);
        out.append({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                    t.isValid() && !t.isNull() ? t.toDouble() : 0.0});
    }
    return out;
}

} // namespace ativos

namespace {
const QString kMascara = QStringLiteral("###,###,###,##0.00");
// Only "B" gets the blocked-plans title; any other situation, including an empty one, gets the
// plain title.
QString tituloDe(const QString &situacao)
{
    return situacao == QLatin1String("B") ? QStringLiteral("Ativos Totais - Planos Bloqueados") : QStringLiteral("Ativos Totais");
}
} // namespace

TRptBensAtivosTotais::TRptBensAtivosTotais(db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Ativos Totais"));
    qrBasico.dataSource = &Linhas;
    // These field names are the ones the group, the detail fields and the SUM(Total) expression
    // bind to below, so renaming one means renaming it there too.
    Linhas.setFields({QStringLiteral("BMVSITUPLANO"), QStringLiteral("BEMCODIGO"), QStringLiteral("BEMNOME"), QStringLiteral("Total")},
                     {true, true, true, false});
    // The title follows the situation of the rows the page starts with.
    qrbHeader->beforePrint = [this](Band &, bool &) {
        lblTitulo->caption = tituloDe(Linhas.value(QStringLiteral("BMVSITUPLANO")).toString());
    };
    const QFont fonte = reportFont(QStringLiteral("Arial"), 10);
    // The group breaks on BMVSITUPLANO, with a 24-high header and a 24-high footer named
    // "banRodape". Each change of situation starts a new page.
    grpSituacao = qrBasico.addGroup(QStringLiteral("grpSituacao"), QStringLiteral("BMVSITUPLANO"), 24, QStringLiteral("banRodape"), 24);
    grpSituacao->forceNewPage = true;
    Label *h1 = grpSituacao->addLabel(QStringLiteral("lblBem"), 10, 4, QStringLiteral("Bem "));
    Label *h2 = grpSituacao->addLabel(QStringLiteral("lblTotalAtivo"), 400, 4, QStringLiteral("Total do Ativo"));
    h1->font = fonte;
    h2->font = fonte;
    h1->font.setBold(true);
    h2->font.setBold(true);
    banDados = qrBasico.addBand(BandType::Detail, QStringLiteral("banDados"), 18);
    DataText *cod = banDados->addDataText(QStringLiteral("qrBemCodigo"), 10, 1, 50, 15, nullptr, QStringLiteral("BEMCODIGO"));
    DataText *nome = banDados->addDataText(QStringLiteral("qrBemNome"), 65, 1, 300, 15, nullptr, QStringLiteral("BEMNOME"));
    // Totals use kMascara: thousands separators and two decimals, right aligned.
    DataText *tot = banDados->addDataText(QStringLiteral("qrTotalBem"), 370, 1, 150, 15, nullptr, QStringLiteral("Total"), kMascara);
    tot->alignment = Qt::AlignRight | Qt::AlignVCenter;
    for (DataText *d : {cod, nome, tot})
        d->font = fonte;
    Band *rodape = grpSituacao->footer;
    Label *lt = rodape->addLabel(QStringLiteral("lblTotal"), 10, 4, QStringLiteral("Total"));
    lt->font = fonte;
    lt->font.setBold(true);
    qrTotal = rodape->addExpression(QStringLiteral("qrTotal"), 370, 4, 150, 15, QStringLiteral("SUM(Total)"), kMascara);
    qrTotal->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrTotal->font = fonte;
    // Each situation's footer sums its own rows only.
    qrTotal->resetAfterPrint = true;
}

// AbreEntidade runs before the rows are read. Linhas is cleared so a repeated call does not add to
// the previous rows, and reopen makes the report see the new ones.
bool TRptBensAtivosTotais::MontaConsulta(const QString &empresa, const QDate &mes)
{
    AbreEntidade(empresa, mes);
    Linhas.clear();
    const QList<ativos::LinhaAtivoTotal> dados = ativos::DadosAtivosTotais(*conexao(), empresa, mes);
    for (const ativos::LinhaAtivoTotal &l : dados)
        Linhas.addRow({l.situacao, l.bemCodigo, l.bemNome, l.total});
    Linhas.reopen();
    return !dados.isEmpty();
}

} // namespace qor
