/*
 * Builds and runs the SQL behind the reinsurance movement pages, switching between two parallel
 * table sets: the set for maps by line and the set for maps by reinsurance group (the "R" tables).
 * Table names come only from fixed structs and literals, and every value is bound as a parameter.
 * A page first checks its contracts (ContratosCompletos, ExistemContratos), then lists contracts
 * and their reinsurers, creates the missing movement rows (CriaLinhasMovimento) and gets from
 * ConsultaValoresMovimento the SELECT and UPDATE of the amount grid. Most queries share the
 * company/month parameters of empresaMes and the line/group filter of filtroAlcance with
 * parametrosAlcance.
 */
#include "quadros/accounting/MovResseguro.h"

#include "framework/QuadroCampos.h"

namespace qor::contabil {

namespace {

// Table names by kind of map; never from input.
struct TabelasContrato {
    // The contract register, keyed by entCodigo, mrfMesAno and crsID.
    const char *contratos;
    const char *alcance;        // the lines or groups of a contract
    // The reinsurers of each contract (crsID, rsgID).
    const char *resseguradoras;
    // The modalities of each contract (cmpID), one movement row each.
    const char *modalidades;
};

// Returns a reference to one of two function-local statics, so the pointers stay valid for the
// program's life. The group set differs only by its "R" suffixes.
const TabelasContrato &tabelasContrato(bool porRamo)
{
    static const TabelasContrato ramo{"ContratosResseguro", "ContratosResseguroRamosSeguros",
                                      "ContratosResseguroResseguradoras", "ValoresTiposContrRsg"};
    static const TabelasContrato grupo{"ContratosResseguroR", "ContratosResseguroGruposR",
                                       "ContratosResseguroResseguradorasR", "ValoresTiposContrRsgR"};
    return porRamo ? ramo : grupo;
}

// Any type other than Cessao goes to the acceptance tables.
QString tabelaMovimento(bool porRamo, TipoMovResseguro tipo)
{
    if (tipo == TipoMovResseguro::Cessao)
        return porRamo ? QStringLiteral("Cessoes") : QStringLiteral("CessoesR");
    return porRamo ? QStringLiteral("Aceites") : QStringLiteral("AceitesR");
}

// The two keys every query of this unit starts from. Queries append their own parameters to the
// returned list.
db::ParamList empresaMes(const ChaveMovimento &k)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, k.empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, k.mes)};
}

// The line/group columns of a movement row and their parameters.
QString filtroAlcance(const ChaveMovimento &k, const QString &alias)
{
    // The alias lets the same filter text be used on the outer row or inside a subquery. Each
    // placeholder here must have a parameter of the same name from parametrosAlcance, so the two
    // functions change together.
    if (k.porRamo)
        return QStringLiteral(" AND %1.ramCodigo = :ramCodigo AND %1.graCodigo = :graCodigo").arg(alias);
    return QStringLiteral(" AND %1.grrCodigo = :grrCodigo").arg(alias);
}

// By line, graCodigo takes k.grupo, and by group so does grrCodigo. The same field holds either
// code.
void parametrosAlcance(db::ParamList &p, const ChaveMovimento &k)
{
    if (k.porRamo) {
        p.append(db::Param(QStringLiteral("ramCodigo"), db::FieldType::String, k.ramo));
        p.append(db::Param(QStringLiteral("graCodigo"), db::FieldType::String, k.grupo));
    } else {
        p.append(db::Param(QStringLiteral("grrCodigo"), db::FieldType::String, k.grupo));
    }
}

// The value stored in crsCessaoAceite: 1 for an acceptance contract, 0 for a cession contract.
int tipoContrato(TipoMovResseguro t) { return t == TipoMovResseguro::Aceite ? 1 : 0; }

// Reads column 0 into the Item's first field and column 1 into its second, so each query feeding
// this must select the code first and the name second.
QList<Item> itensMov(const db::Rows &r)
{
    QList<Item> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(Item{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

} // namespace

// Runs two counts over every contract of the month, with no filter on cession or acceptance. A
// month with no contracts gives zero in both and so counts as complete. A contract of full cover
// needs no line or group rows. Only a 'P' contract must have them.
bool ContratosCompletos(db::Connection &c, const QString &empresa, const QDate &mes, bool porRamo)
{
    const TabelasContrato &t = tabelasContrato(porRamo);
    const db::ParamList p{db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                          db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)};
    const int semResseguradora =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno "
                                "AND NOT EXISTS (SELECT * FROM %2 R WHERE R.entCodigo = C.entCodigo "
                                "AND R.mrfMesAno = C.mrfMesAno AND R.crsID = C.crsID)")
                     .arg(QLatin1String(t.contratos), QLatin1String(t.resseguradoras)),
                 p)
            .toInt();
    // Stops at the first failing check, so the second count runs only when every contract has a
    // reinsurer.
    if (semResseguradora > 0)
        return false;
    const int semAlcance =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno "
                                "AND C.crsRamosCobertura = 'P' AND NOT EXISTS (SELECT * FROM %2 R "
                                "WHERE R.entCodigo = C.entCodigo AND R.mrfMesAno = C.mrfMesAno AND R.crsID = C.crsID)")
                     .arg(QLatin1String(t.contratos), QLatin1String(t.alcance)),
                 p)
            .toInt();
    return semAlcance == 0;
}

// Joins each contract to its line/group rows and filters on the full scope (line and group by
// line), so a contract only under another group of the line does not count here. That is stricter
// than ContratosDaPagina.
bool ExistemContratos(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo)
{
    const TabelasContrato &t = tabelasContrato(k.porRamo);
    db::ParamList p = empresaMes(k);
    parametrosAlcance(p, k);
    p.append(db::Param(QStringLiteral("tipo"), db::FieldType::Integer, tipoContrato(tipo)));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 C INNER JOIN %2 R ON R.crsID = C.crsID "
                                   "AND R.entCodigo = C.entCodigo AND R.mrfMesAno = C.mrfMesAno "
                                   "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno%3 "
                                   "AND C.crsCessaoAceite = :tipo")
                        .arg(QLatin1String(t.contratos), QLatin1String(t.alcance), filtroAlcance(k, QStringLiteral("R"))),
                    p)
               .toInt()
        > 0;
}

QList<Item> ContratosDaPagina(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo)
{
    const TabelasContrato &t = tabelasContrato(k.porRamo);
    db::ParamList p = empresaMes(k);
    p.append(db::Param(QStringLiteral("tipo"), db::FieldType::Integer, tipoContrato(tipo)));
    QString filtro;
    // EXISTS rather than a join keeps one row per contract even when it has several rows of the
    // line, for example one per group.
    if (k.porRamo) {
        // Only the line: a contract of the line under another group is offered too.
        filtro = QStringLiteral("R.ramCodigo = :ramCodigo");
        p.append(db::Param(QStringLiteral("ramCodigo"), db::FieldType::String, k.ramo));
    } else {
        filtro = QStringLiteral("R.grrCodigo = :grrCodigo");
        p.append(db::Param(QStringLiteral("grrCodigo"), db::FieldType::String, k.grupo));
    }
    // crsID breaks ties between contracts with the same number.
    return itensMov(c.select(QStringLiteral("SELECT C.crsID, C.crsNumero FROM %1 C WHERE C.entCodigo = :entCodigo "
                                            "AND C.mrfMesAno = :mrfMesAno AND C.crsCessaoAceite = :tipo "
                                            "AND EXISTS (SELECT * FROM %2 R WHERE R.entCodigo = C.entCodigo "
                                            "AND R.mrfMesAno = C.mrfMesAno AND R.crsID = C.crsID AND %3) "
                                            "ORDER BY C.crsNumero, C.crsID")
                                 .arg(QLatin1String(t.contratos), QLatin1String(t.alcance), filtro),
                             p));
}

// The inner join with V_OPERACAORESSEGURADORAS leaves out any reinsurer of the contract that has
// no row in that view for the company and month.
QList<Item> ResseguradorasDoContrato(db::Connection &c, const ChaveMovimento &k, int crsID)
{
    db::ParamList p = empresaMes(k);
    p.append(db::Param(QStringLiteral("crsID"), db::FieldType::Integer, crsID));
    return itensMov(c.select(QStringLiteral("SELECT V.rsgID, V.rsgNome FROM V_OPERACAORESSEGURADORAS V INNER JOIN %1 CR "
                                            "ON CR.entCodigo = V.entCodigo AND CR.mrfMesAno = V.mrfMesAno "
                                            "AND CR.rsgID = V.rsgID WHERE CR.entCodigo = :entCodigo "
                                            "AND CR.mrfMesAno = :mrfMesAno AND CR.crsID = :crsID ORDER BY V.rsgNome")
                                 .arg(QLatin1String(tabelasContrato(k.porRamo).resseguradoras)),
                             p));
}

// The modalities are read before the month check, so a contract without one returns false even for
// a closed month. Rerunning is harmless: each modality is tested first, and only rows still
// missing are inserted. For example, with modalities 10, 11 and 12 where the reinsurer already has
// 11, only 10 and 12 are written.
bool CriaLinhasMovimento(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo, int crsID, int rsgID)
{
    db::ParamList p = empresaMes(k);
    p.append(db::Param(QStringLiteral("crsID"), db::FieldType::Integer, crsID));
    const db::Rows modalidades =
        c.select(QStringLiteral("SELECT cmpID FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                "AND crsID = :crsID ORDER BY cmpID")
                     .arg(QLatin1String(tabelasContrato(k.porRamo).modalidades)),
                 p);
    if (modalidades.isEmpty())
        return false;
    // The month check runs before the transaction opens, so a closed month raises before anything
    // is written.
    ExigeMesAberto(c, k.empresa, k.mes);
    const QString tabela = tabelaMovimento(k.porRamo, tipo);
    // Columns and placeholders must stay in the same order. Their names match the ones
    // parametrosAlcance binds.
    const QString colunasAlcance = k.porRamo ? QStringLiteral("ramCodigo, graCodigo") : QStringLiteral("grrCodigo");
    const QString marcasAlcance = k.porRamo ? QStringLiteral(":ramCodigo, :graCodigo") : QStringLiteral(":grrCodigo");
    db::Transaction tr(c);
    for (int i = 0; i < modalidades.count(); ++i) {
        // A fresh copy per modality keeps the appended parameters from piling up across
        // iterations.
        db::ParamList q = p;
        parametrosAlcance(q, k);
        q.append(db::Param(QStringLiteral("rsgID"), db::FieldType::Integer, rsgID));
        q.append(db::Param(QStringLiteral("cmpID"), db::FieldType::Integer, modalidades.value(i, 0)));
        const int existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 M WHERE M.entCodigo = :entCodigo "
                                                   "AND M.mrfMesAno = :mrfMesAno%2 AND M.crsID = :crsID "
                                                   "AND M.rsgID = :rsgID AND M.CmpId = :cmpID")
                                        .arg(tabela, filtroAlcance(k, QStringLiteral("M"))),
                                    q)
                               .toInt();
        // The INSERT lists only the key columns, so the amount columns are left to the table's
        // defaults.
        if (existe == 0)
            c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, %2, crsID, rsgID, CmpId) "
                                     "VALUES (:entCodigo, :mrfMesAno, %3, :crsID, :rsgID, :cmpID)")
                          .arg(tabela, colunasAlcance, marcasAlcance),
                      q);
    }
    // Commits once, after every missing modality row is inserted.
    tr.commit();
    return true;
}

// Builds strings only and touches no database. valores and titulos are parallel lists of six,
// index for index.
ConsultaMovimento ConsultaValoresMovimento(const ChaveMovimento &k, TipoMovResseguro tipo, int crsID, int rsgID)
{
    ConsultaMovimento r;
    r.tabela = tabelaMovimento(k.porRamo, tipo);
    if (tipo == TipoMovResseguro::Cessao) {
        r.valores = {QStringLiteral("cesCessoes"),      QStringLiteral("cesRecuperacoes"), QStringLiteral("cesComissaoResseg"),
                     QStringLiteral("cesLucro"),        QStringLiteral("cesCorretagem"),   QStringLiteral("cesOutros")};
        r.titulos = {QStringLiteral("Cessões"), QStringLiteral("Recuperações"), QStringLiteral("Comissão"),
                     QStringLiteral("Lucro"),   QStringLiteral("Corretagem"),   QStringLiteral("Outros")};
    } else {
        r.valores = {QStringLiteral("ActAceites"), QStringLiteral("ActIndenizacao"), QStringLiteral("ActComissaoResseg"),
                     QStringLiteral("ActLucro"),   QStringLiteral("ActBroker"),      QStringLiteral("ActOutros")};
        r.titulos = {QStringLiteral("Aceites"), QStringLiteral("Indenização"), QStringLiteral("Comissão"),
                     QStringLiteral("Lucro"),   QStringLiteral("Broker"),      QStringLiteral("Outros")};
    }
    // By line, one list entry expands to two columns. The SELECT then has entCodigo, mrfMesAno,
    // ramCodigo, graCodigo, crsID, rsgID, CmpId and cmpTitulo, so the amounts sit at columns 8 to
    // 13. By group they sit at 7 to 12.
    const QString chaves = k.porRamo ? QStringLiteral("M.ramCodigo, M.graCodigo") : QStringLiteral("M.grrCodigo");
    QStringList colunas{QStringLiteral("M.entCodigo"), QStringLiteral("M.mrfMesAno"), chaves, QStringLiteral("M.crsID"),
                        QStringLiteral("M.rsgID"), QStringLiteral("M.CmpId"), QStringLiteral("B.cmpTitulo")};
    QStringList sets;
    for (const QString &v : r.valores) {
        colunas << QStringLiteral("M.") + v;
        // Each amount binds under its own column name, for example "cesLucro = :cesLucro".
        sets << QStringLiteral("%1 = :%1").arg(v);
    }
    // The join with bib_DefCampos supplies the modality caption. CmpId breaks ties between equal
    // titles.
    r.sql = QStringLiteral("SELECT %1 FROM %2 M INNER JOIN bib_DefCampos B ON B.cmpID = M.CmpId "
                           "WHERE M.entCodigo = :entCodigo AND M.mrfMesAno = :mrfMesAno%3 AND M.crsID = :crsID "
                           "AND M.rsgID = :rsgID ORDER BY B.cmpTitulo, M.CmpId")
                .arg(colunas.join(QStringLiteral(", ")), r.tabela, filtroAlcance(k, QStringLiteral("M")));
    r.parametros = empresaMes(k);
    parametrosAlcance(r.parametros, k);
    r.parametros.append(db::Param(QStringLiteral("crsID"), db::FieldType::Integer, crsID));
    r.parametros.append(db::Param(QStringLiteral("rsgID"), db::FieldType::Integer, rsgID));
    // The UPDATE is keyed by parameters named OLD_ plus each key column. Whoever runs it must bind
    // those with the row's original key values, next to the six amounts.
    const QString chaveUpdate = k.porRamo ? QStringLiteral(" AND ramCodigo = :OLD_ramCodigo AND graCodigo = :OLD_graCodigo")
                                          : QStringLiteral(" AND grrCodigo = :OLD_grrCodigo");
    r.sqlAtualiza = QStringLiteral("UPDATE %1 SET %2 WHERE entCodigo = :OLD_entCodigo AND mrfMesAno = :OLD_mrfMesAno%3 "
                                   "AND crsID = :OLD_crsID AND rsgID = :OLD_rsgID AND CmpId = :OLD_CmpId")
                        .arg(r.tabela, sets.join(QStringLiteral(", ")), chaveUpdate);
    return r;
}

// Adds every non-null entry and does not check that there are six. An empty list gives 0.
double TotalAceite(const QVariantList &seisValores)
{
    double t = 0;
    for (const QVariant &v : seisValores)
        if (!v.isNull())
            t += v.toDouble();
    return t;
}

} // namespace qor::contabil
