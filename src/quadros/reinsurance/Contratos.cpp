/*
 * Builds the table lists and SQL that locate a reinsurance contract's rows in either generation,
 * and uses them to pick new contract and participation ids and to delete a contract. Each table is
 * addressed through a TabelaContrato. Its column names feed condicaoContrato and chaveContrato
 * supplies the values, so one parameter list serves tables that name the contract under different
 * columns. ExcluiContrato runs LimpaCompanheiros and then removes the contract row, all in one
 * transaction.
 */
#include "quadros/reinsurance/Contratos.h"

#include <optional>

namespace qor::resseguro {

namespace {

// The parameter names match the placeholders condicaoContrato writes, whatever columns a table
// uses.
db::ParamList chaveContrato(const QString &empresa, const QDate &mes, int crsID)
{
    return {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
            db::Param(QStringLiteral("crsID"), crsID)};
}

TabelaContrato porContrato(const QString &tabela)
{
    return {tabela, QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID")};
}

// Transfer rows also name a contract as their origin, under separate columns; this entry lets the
// same key delete those rows too.
TabelaContrato porOrigem(const QString &tabela)
{
    return {tabela, QStringLiteral("entCodigoOrigem"), QStringLiteral("mrfMesAnoOrigem"), QStringLiteral("crsIDOrigem")};
}

// For porOrigem the clause reads "entCodigoOrigem = :entCodigo AND ...", so the bound names never
// change.
QString condicaoContrato(const TabelaContrato &t)
{
    return QStringLiteral("%1 = :entCodigo AND %2 = :mrfMesAno AND %3 = :crsID")
        .arg(t.colunaEmpresa, t.colunaMes, t.colunaContrato);
}

} // namespace

QString TabelaContratos(Geracao g)
{
    return g == Geracao::PorRamo ? QStringLiteral("ContratosResseguro") : QStringLiteral("ContratosResseguroR");
}

QString TabelaParticipacoes(Geracao g)
{
    return g == Geracao::PorRamo ? QStringLiteral("ContrRsgResseguradRamosSeguros")
                                 : QStringLiteral("ContrRsgResseguradGruposR");
}

QList<TabelaContrato> TabelasCascataContrato(Geracao g)
{
    if (g == Geracao::PorRamo)
        return {porContrato(QStringLiteral("ValoresTiposContrRsg")),
                porContrato(QStringLiteral("ContrRsgResseguradRamosSeguros")),
                porContrato(QStringLiteral("Cessoes")),
                porContrato(QStringLiteral("Aceites")),
                porContrato(QStringLiteral("ContratosResseguroResseguradoras")),
                porContrato(QStringLiteral("ContratosResseguroRamosSeguros")),
                porContrato(QStringLiteral("TransferenciasContratosResseguro")),
                porOrigem(QStringLiteral("TransferenciasContratosResseguro")),
                porContrato(QStringLiteral("ContratosResseguroPremios"))};
    return {porContrato(QStringLiteral("ValoresMovResAceite")),
            porContrato(QStringLiteral("ValoresMovResRepasse")),
            porContrato(QStringLiteral("ValoresTiposContrRsgR")),
            porContrato(QStringLiteral("ContratosResseguroGruposR")),
            porContrato(QStringLiteral("CessoesR")),
            porContrato(QStringLiteral("AceitesR")),
            porContrato(QStringLiteral("ContratosResseguroResseguradorasR")),
            porContrato(QStringLiteral("ContrRsgResseguradGruposR")),
            porContrato(QStringLiteral("TransferenciasContratosResseguroR")),
            porOrigem(QStringLiteral("TransferenciasContratosResseguroR"))};
}

int NovoCrsID(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes)
{
    const db::ParamList p = {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)};
    QList<TabelaContrato> tabelas = TabelasCascataContrato(g);
    // The contract table is searched along with every companion table, so the new id is also below
    // ids that survive only in leftover companion rows.
    tabelas.prepend(porContrato(TabelaContratos(g)));
    // Starting at 0 keeps the result at -1 or below. With no rows anywhere it is -1. With minimums
    // of -3 in the contract table and -5 in Cessoes it is -6. Positive ids never raise it.
    int menor = 0;
    for (const TabelaContrato &t : tabelas) {
        const QVariant v = c.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = :entCodigo AND %4 = :mrfMesAno")
                                        .arg(t.colunaContrato, t.tabela, t.colunaEmpresa, t.colunaMes),
                                    p);
        if (!v.isNull())
            menor = std::min(menor, v.toInt());
    }
    return menor - 1;
}

void LimpaCompanheiros(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes, int crsID)
{
    // Opens its own immediate transaction only when the caller has none. Otherwise the deletes
    // join the caller's transaction and committing is left to the caller.
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c, db::TransactionMode::Immediate);
    const db::ParamList p = chaveContrato(empresa, mes, crsID);
    for (const TabelaContrato &tab : TabelasCascataContrato(g))
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tab.tabela, condicaoContrato(tab)), p);
    if (t)
        t->commit();
}

void ExcluiContrato(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes, int crsID)
{
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c, db::TransactionMode::Immediate);
    // A transaction is open at this point, so LimpaCompanheiros joins it instead of committing on
    // its own, and the contract row is deleted after every companion row.
    LimpaCompanheiros(c, g, empresa, mes, crsID);
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(TabelaContratos(g), condicaoContrato(porContrato(TabelaContratos(g)))),
              chaveContrato(empresa, mes, crsID));
    if (t)
        t->commit();
}

int NovoRrsID(db::Connection &c, Geracao g)
{
    const QString tabela = TabelaParticipacoes(g);
    const QVariant menor = c.scalar(QStringLiteral("SELECT MIN(rrsID) FROM %1").arg(tabela));
    // An empty table counts as minimum 0. Examples: an empty table or minimum 0 gives -1; minimum
    // 5 gives 4; minimum -4 with maximum 10 gives 11.
    const int m = menor.isNull() ? 0 : menor.toInt();
    if (m >= 0)
        return m - 1;
    // Once negative ids exist, counting switches to above the largest: minimum -4 with maximum -1
    // gives 0.
    return c.scalar(QStringLiteral("SELECT MAX(rrsID) FROM %1").arg(tabela)).toInt() + 1;
}

} // namespace qor::resseguro
