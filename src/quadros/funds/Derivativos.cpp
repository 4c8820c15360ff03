/*
 * Lists a company's linked derivative positions of a month and opens them for editing, reads the
 * lookup tables the dialogs offer, and checks what the user typed. SqlFuturos and SqlOpcoes join
 * the asset table to the type table or the exchange table and share one filter. AbreFuturos and
 * AbreOpcoes choose the per-fund form of that filter when a fund is given, then hand the statement
 * to AbrePosicoesDe, which binds it and sets where edits are written back. VerificaFuturo and
 * VerificaOpcao return the first failing field, or an empty ErroCampo when every check passes.
 */
#include "quadros/funds/Derivativos.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::fundos {

using ativos::ErroCampo;
using ativos::TipoCodigo;

namespace {

// Builds the filter both statements share. Ordering by bmvID keeps rows in id order. For porFundo
// false the result is " WHERE B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND
// B.bmvOperacaoVinculada = :operacao ORDER BY B.bmvID"; for true the CNPJ condition goes in before
// the ORDER BY.
QString filtroPosicoes(bool porFundo)
{
    return QStringLiteral(" WHERE B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND B.bmvOperacaoVinculada = :operacao")
           + (porFundo ? QStringLiteral(" AND B.bmvCGCFundo = :CNPJ") : QString()) + QStringLiteral(" ORDER BY B.bmvID");
}

} // namespace

QString SqlFuturos(bool porFundo)
{
    // Carries the swap columns (principal, acquisition date, index, rate) next to the contract
    // columns, plus the type description taken from the join.
    return QStringLiteral(
        "SELECT B.entCodigo, B.bemCodigo, B.bmvOperacaoVinculada, B.bmvCGCFundo, B.TpdId, B.bmvPosicao, B.bmvQuantidade, "
        "B.bmvPrincipal, B.bmvDataAquisicao, B.mrfMesAno, B.bmvID, B.Tid, B.bmvTaxaJuros, B.bmvDataVencimento, B.entCodigoFundo, "
        "T.TpDDescricao FROM BensVinculados AS B INNER JOIN Tipo_Derivativos AS T ON B.TpdId = T.TpDID")
           + filtroPosicoes(porFundo);
}

QString SqlOpcoes(bool porFundo)
{
    return QStringLiteral(
        "SELECT B.entCodigo, B.bemCodigo, B.bmvOperacaoVinculada, B.bmvCGCFundo, B.bmvPosicao, B.bmvQuantidade, B.mrfMesAno, "
        "B.bmvID, B.bmvDataVencimento, B.TpbId, B.bmvCodSelicCetip, B.entCodigoFundo, TB.TpBDescricao "
        "FROM BensVinculados AS B INNER JOIN Tipo_Bolsa_Negociacao AS TB ON B.TpbId = TB.TpBId")
           + filtroPosicoes(porFundo);
}

void AbrePosicoesDe(db::Query &q, const QString &sql, const QString &empresa, const QDate &mes, const QString &operacao,
                    const QString &fundo)
{
    // The query is closed before its statement or parameters change. setSql is skipped when the
    // statement is the same, so reopening for another month or company only rebinds the
    // parameters.
    if (q.isActive())
        q.close();
    if (q.sql() != sql)
        q.setSql(sql);
    q.setParam(QStringLiteral("entCodigo"), empresa, ftString);
    q.setParam(QStringLiteral("mrfMesAno"), mes, ftDateTime);
    q.setParam(QStringLiteral("operacao"), operacao, ftString);
    // The fund is bound only when the statement has the :CNPJ placeholder, that is, when it was
    // built with porFundo true.
    if (sql.contains(QLatin1String(":CNPJ")))
        q.setParam(QStringLiteral("CNPJ"), fundo, ftString);
    // The update table and key are set on every open. They let edits to the joined rows be written
    // back to BensVinculados; the row is found by company, month and bmvID.
    q.setUpdateTable(QStringLiteral("BensVinculados"));
    q.setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("bmvID")});
    q.open();
}

namespace {

// Reads column 0 as the integer code and column 1 as the description, in the order the statement
// returns. An empty result gives an empty list.
QList<TipoCodigo> tabela(db::Connection &c, const QString &sql)
{
    QList<TipoCodigo> l;
    const db::Rows r = c.select(sql);
    for (int i = 0; i < r.count(); ++i)
        l.append({r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return l;
}

ErroCampo erro(const QString &m, const char *campo) { return {m, QLatin1String(campo)}; }

// Treats invalid, null and blank-only values as empty. QVariant(" ") is empty, but QVariant(0)
// reads as "0" and is not.
bool vazio(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

void AbreFuturos(db::Query &q, const QString &empresa, const QDate &mes, const QString &operacao, const QString &fundo)
{
    // The test is on null, not empty. The default QString() picks the company-wide statement,
    // while an empty but non-null fund still picks the per-fund one and binds an empty CNPJ.
    AbrePosicoesDe(q, SqlFuturos(!fundo.isNull()), empresa, mes, operacao, fundo);
}
void AbreOpcoes(db::Query &q, const QString &empresa, const QDate &mes, const QString &operacao, const QString &fundo)
{
    AbrePosicoesDe(q, SqlOpcoes(!fundo.isNull()), empresa, mes, operacao, fundo);
}

QList<TipoCodigo> TiposDerivativo(db::Connection &c)
{
    return tabela(c, QStringLiteral("SELECT TpDID, TpDDescricao FROM Tipo_Derivativos ORDER BY TpDID"));
}
QList<TipoCodigo> IndicesDerivativo(db::Connection &c)
{
    return tabela(c, QStringLiteral("SELECT Tid, TIdDescricao FROM Tipo_Indice_Derivativos ORDER BY Tid"));
}
QList<TipoCodigo> BolsasNegociacao(db::Connection &c)
{
    return tabela(c, QStringLiteral("SELECT TpBId, TpBDescricao FROM Tipo_Bolsa_Negociacao ORDER BY TpBId"));
}

// The type and position are checked for every type. The swap branch is chosen by a
// case-insensitive comparison of the trimmed description with kDescricaoSwap.
ErroCampo VerificaFuturo(const EntradaFuturo &e)
{
    if (e.tipoDescricao.trimmed().isEmpty())
        return erro(QStringLiteral("Tipo de Derivativos não pode ser nulo"), "TpdId");
    if (e.posicao.trimmed().isEmpty())
        return erro(QStringLiteral("Posição não pode ser nula"), "bmvPosicao");
    if (e.tipoDescricao.trimmed().compare(kDescricaoSwap, Qt::CaseInsensitive) == 0) {
        // A start date given without a maturity is reported on the start-date field, before the
        // missing-maturity check. For example, inicial valid and vencimento invalid gives the
        // "maior que" error.
        if (e.inicial.isValid() && (!e.vencimento.isValid() || e.inicial > e.vencimento))
            return erro(QStringLiteral("A data Inicial não pode ser maior que data do Vencimento"), "bmvDataAquisicao");
        if (!e.vencimento.isValid())
            return erro(QStringLiteral("A data de Vencimento não pode ser nula"), "bmvDataVencimento");
        double principal = 0;
        // A principal that is blank, cannot be parsed, or is read as 0 is rejected with the same
        // message.
        if (e.principal.trimmed().isEmpty() || !ativos::LeNumero(e.principal, &principal) || principal == 0)
            return erro(QStringLiteral("O Principal da Operação não pode ser nulo"), "bmvPrincipal");
        if (!e.inicial.isValid())
            return erro(QStringLiteral("A data Inicial não pode ser nula"), "bmvDataAquisicao");
        if (vazio(e.tid))
            return erro(QStringLiteral("O Índice não pode ser nulo"), "Tid");
        if (vazio(e.taxa))
            return erro(QStringLiteral("A Taxa de Juros não pode ser nula"), "bmvTaxaJuros");
        return {};
    }
    // Other types need a maturity and the contracts text. Here the text is only checked for being
    // non-empty; ContratosInteiros enforces the whole number.
    if (!e.vencimento.isValid())
        return erro(QStringLiteral("A data de Vencimento não pode ser nula"), "bmvDataVencimento");
    if (e.contratos.trimmed().isEmpty())
        return erro(QStringLiteral("A Quantidade não pode ser nula"), "bmvQuantidade");
    return {};
}

int ContratosInteiros(const QString &texto)
{
    bool ok = false;
    // Dots are removed as thousand separators before parsing: " 1.250 " becomes "1250", which
    // gives 1250. "1,5", or a value beyond int range, fails toInt and throws with the trimmed
    // text.
    const int n = texto.trimmed().remove(QLatin1Char('.')).toInt(&ok);
    if (!ok)
        throw EQorError(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(texto.trimmed()));
    return n;
}

// Checks position, exchange, code, maturity and quantity in that order and returns on the first
// failure.
ErroCampo VerificaOpcao(const EntradaOpcao &e)
{
    if (e.posicao.trimmed().isEmpty())
        return erro(QStringLiteral("Posição não pode ser nula"), "bmvPosicao");
    if (vazio(e.bolsa))
        return erro(QStringLiteral("Bolsa não pode ser nula"), "TpbId");
    if (e.codigo.trimmed().isEmpty())
        return erro(QStringLiteral("Código SELIC/CETIP não pode ser nulo"), "bmvCodSelicCetip");
    if (!e.vencimento.isValid())
        return erro(QStringLiteral("A data de Vencimento não pode ser nula"), "bmvDataVencimento");
    if (e.quantidade.trimmed().isEmpty())
        return erro(QStringLiteral("A Quantidade não pode ser nula"), "bmvQuantidade");
    return {};
}

} // namespace qor::fundos
