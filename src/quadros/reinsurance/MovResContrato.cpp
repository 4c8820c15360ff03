/*
 * Supplies the settings, texts and choice lists of the two movement quadros and chooses between
 * them by MovResTipo: Aceite selects one table, quadro id and set of texts, and every other value
 * selects the Repasse ones. The contract list, and then the reinsurer list of the chosen contract,
 * provide the two keys, crsid and rsgid, that the descriptor adds to each row's key.
 */
#include "quadros/reinsurance/MovResContrato.h"

namespace qor::resseguro {

int QuadroMovRes(MovResTipo tipo) { return tipo == MovResTipo::Aceite ? 339 : 337; }

DescritorQuadro DescritorMovRes(MovResTipo tipo, bool comChave)
{
    DescritorQuadro d;
    // With comChave false the descriptor carries -1 in place of the quadro id.
    d.quaID = comChave ? QuadroMovRes(tipo) : -1;
    d.tabela = tipo == MovResTipo::Aceite ? QStringLiteral("ValoresMovResAceite") : QStringLiteral("ValoresMovResRepasse");
    // crsid and rsgid extend the row key, so each stored value belongs to one contract and one of
    // its reinsurers.
    d.chavesExtras = {QStringLiteral("crsid"), QStringLiteral("rsgid")};
    d.grade = TipoGradeCampos::Tipo1;
    return d;
}

QString TituloMovRes(MovResTipo tipo)
{
    return tipo == MovResTipo::Aceite ? QStringLiteral("Quadro 51AR - Movimentação de Resseguro - Aceite")
                                      : QStringLiteral("Quadro 51R - Movimentação de Resseguro - Repasse");
}

QString MensagemSemContratosMovRes(MovResTipo tipo)
{
    return tipo == MovResTipo::Aceite
        ? QStringLiteral("Não existe(m) contrato(s) de resseguro (Aceite) cadastrado(s) neste mês de referência.")
        : QStringLiteral("Não existe(m) contrato(s) de resseguro (Repasse) cadastrado(s) neste mês de referência.");
}

QList<ItemMarcado> ContratosMovRes(db::Connection &c, const QString &empresa, const QDate &mes, MovResTipo tipo)
{
    // crsCessaoAceite is 1 for Aceite and 0 for Repasse. Contracts come sorted by number and start
    // unticked.
    const db::Rows r = c.select(QStringLiteral("SELECT cr.crsID, cr.crsNumero FROM ContratosResseguroR cr WHERE cr.entCodigo = :entCodigo "
                                               "AND cr.mrfMesAno = :mrfMesAno AND cr.crsCessaoAceite = :tipo ORDER BY cr.crsNumero"),
                                {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                                 db::Param(QStringLiteral("tipo"), tipo == MovResTipo::Aceite ? 1 : 0)});
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<ItemMarcado> ResseguradorasContratoR(db::Connection &c, const QString &empresa, const QDate &mes, int crsID)
{
    // The join to V_OPERACAORESSEGURADORAS on company, month and rsgID lists only reinsurers
    // present there in the same month, sorted by name and unticked.
    const db::Rows r = c.select(QStringLiteral("SELECT R.rsgID, R.rsgNome FROM ContratosResseguroResseguradorasR C, V_OPERACAORESSEGURADORAS R "
                                               "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND C.crsID = :crsID AND "
                                               "C.entCodigo = R.entCodigo AND C.mrfMesAno = R.mrfMesAno AND C.rsgID = R.rsgID "
                                               "ORDER BY R.rsgNome"),
                                {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                                 db::Param(QStringLiteral("crsID"), crsID)});
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

} // namespace qor::resseguro
