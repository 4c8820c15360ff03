/*
 * Checks and deletes, per company and month, the rows that other quadros keep for an operated line
 * of business, reinsurance group or reinsurer, and builds the statements of the operation pages'
 * check lists. Each check counts rows through existe and stops at the first table that has any.
 * Each delete runs its statements inside EmTransacao and calls the caller's dentro last, so the
 * caller's own writes share that transaction. Statements are a table name followed by the shared
 * WHERE fragments, and the checks and deletes bind parameters built by chaveRamo or
 * chaveResseguradora.
 */
#include "registration/Operacoes.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

namespace {

// Binds the group value twice, as graCodigo and as grrCodigo, so one list serves the line filter
// (kMesmoRamo) and the group filter (kMesmoGrupo). Month-only callers pass empty line and group
// strings, which their statements never reference.
db::ParamList chaveRamo(const QString &empresa, const QDate &mes, const QString &ramo, const QString &grupo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
            db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes),
            db::Param(QStringLiteral("ramCodigo"), ftString, ramo),
            db::Param(QStringLiteral("graCodigo"), ftString, grupo),
            db::Param(QStringLiteral("grrCodigo"), ftString, grupo)};
}

// Each fragment starts with a space and is appended directly after "FROM <table>". kMesmoRamo and
// kMesmoGrupo extend the company-month filter and name the same placeholders that chaveRamo binds.
const QString kMesmaEmpresa = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno");
const QString kMesmoRamo = kMesmaEmpresa + QStringLiteral(" AND ramCodigo = :ramCodigo AND graCodigo = :graCodigo");
const QString kMesmoGrupo = kMesmaEmpresa + QStringLiteral(" AND grrCodigo = :grrCodigo");

// A null scalar converts to 0, so an empty or failed count reads as "no rows".
bool existe(db::Connection &c, const QString &sql, const db::ParamList &p) { return c.scalar(sql, p).toInt() > 0; }

} // namespace

// The contract-link tables are checked first, then the seven direct tables. The first table with a
// matching row ends the search.
bool RamoTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &ramo,
                        const QString &grupoRamo)
{
    const db::ParamList p = chaveRamo(empresa, mes, ramo, grupoRamo);
    const QStringList tabelas = {QStringLiteral("ValoresSinPremProjetados"), QStringLiteral("ValoresDistRegRamo"),
                                 QStringLiteral("MapasVigencia"), QStringLiteral("ValoresMovRamos"),
                                 QStringLiteral("Cessoes"), QStringLiteral("Aceites"),
                                 QStringLiteral("PremiosSinistrosRetidos")};
    // A link row counts only when its contract (same company, month and crsID) exists in
    // ContratosResseguro. An orphan link alone does not make the line dependent.
    for (const QString &contrato : {QStringLiteral("ContrRsgResseguradRamosSeguros"), QStringLiteral("ContratosResseguroRamosSeguros")}) {
        if (existe(c,
                   QStringLiteral("SELECT COUNT(*) FROM %1 AS CR, ContratosResseguro AS C "
                                  "WHERE CR.entCodigo = :entCodigo AND CR.mrfMesAno = :mrfMesAno "
                                  "AND CR.entCodigo = C.entCodigo AND CR.mrfMesAno = C.mrfMesAno AND CR.crsID = C.crsID "
                                  "AND CR.ramCodigo = :ramCodigo AND CR.graCodigo = :graCodigo")
                       .arg(contrato),
                   p))
            return true;
    }
    for (const QString &t : tabelas)
        if (existe(c, QStringLiteral("SELECT COUNT(*) FROM ") + t + kMesmoRamo, p))
            return true;
    return false;
}

void ExcluiDependentesRamo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &ramo,
                           const QString &grupoRamo, const std::function<void()> &dentro)
{
    const db::ParamList p = chaveRamo(empresa, mes, ramo, grupoRamo);
    EmTransacao(c, [&] {
        // Runs in list order. The line's own RamosOperacao row is deleted last, after everything
        // keyed on it. The list also covers SinPremProjetadosDataInicio, which the check does not
        // look at.
        for (const char *tabela : {"ValoresSinPremProjetados", "SinPremProjetadosDataInicio", "ContrRsgResseguradRamosSeguros",
                                   "ContratosResseguroRamosSeguros", "Cessoes", "Aceites", "MapasVigencia", "ValoresMovRamos",
                                   "ValoresDistRegRamo", "PremiosSinistrosRetidos", "RamosOperacao"})
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + kMesmoRamo, p);
        // dentro runs after the deletes but inside the same transaction, so the caller's save
        // already sees the line gone.
        if (dentro)
            dentro();
    });
}

// The line slot of the key stays empty. The group tables match on grrCodigo, and
// PremiosSinistrosRetidos matches the same value through its graCodigo column.
bool GrupoTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo)
{
    const db::ParamList p = chaveRamo(empresa, mes, QString(), grupo);
    for (const char *tabela : {"AceitesR", "CessoesR", "ContrRsgResseguradGruposR", "ValoresResMovGrupos", "ContratosResseguroGruposR"})
        if (existe(c, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela) + kMesmoGrupo, p))
            return true;
    return existe(c, QStringLiteral("SELECT COUNT(*) FROM PremiosSinistrosRetidos") + kMesmaEmpresa
                         + QStringLiteral(" AND graCodigo = :graCodigo"),
                  p);
}

void ExcluiDependentesGrupo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo,
                            const std::function<void()> &dentro)
{
    const db::ParamList p = chaveRamo(empresa, mes, QString(), grupo);
    EmTransacao(c, [&] {
        // GruposOperacao comes last in the list, so the group row goes only after its dependents.
        for (const char *tabela : {"AceitesR", "CessoesR", "ContrRsgResseguradGruposR", "ValoresResMovGrupos",
                                   "ContratosResseguroGruposR", "GruposOperacao"})
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + kMesmoGrupo, p);
        // Retained premiums and claims are keyed by graCodigo and not grrCodigo, so they need a
        // filter of their own instead of kMesmoGrupo.
        c.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos") + kMesmaEmpresa + QStringLiteral(" AND graCodigo = :graCodigo"), p);
        if (dentro)
            dentro();
    });
}

namespace {

// Where the month keeps data of a reinsurer, and the column naming it.
struct DependenteResseguradora {
    // Table holding month rows of a reinsurer.
    const char *tabela;
    // Column in that table that holds the reinsurer's id. It is bound to the same rsgID value even
    // where the column has another name, as with rssID in MovRessegCedente.
    const char *coluna;
};
// In the order they are deleted.
const DependenteResseguradora kDependentesResseguradora[] = {
    {"ContratosResseguroResseguradoras", "rsgID"}, {"ContrRsgResseguradRamosSeguros", "rsgID"}, {"Cessoes", "rsgID"},
    {"Aceites", "rsgID"}, {"MovRessegCedente", "rssID"}, {"ProvisoesGarantidas", "rsgID"},
    {"ResseguradorasAgenciasRating", "rsgID"},
};

// Adds the reinsurer id to the company-month key, as rsgID, which every dependent table and
// OperacaoResseguradoras filter on.
db::ParamList chaveResseguradora(const QString &empresa, const QDate &mes, int rsgID)
{
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("rsgID"), db::FieldType::Integer, rsgID);
    return p;
}

} // namespace

bool ResseguradoraTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID)
{
    const db::ParamList p = chaveResseguradora(empresa, mes, rsgID);
    // Builds one count per entry of kDependentesResseguradora, using that entry's column against
    // :rsgID, and returns at the first hit.
    for (const DependenteResseguradora &d : kDependentesResseguradora)
        if (existe(c, QStringLiteral("SELECT COUNT(*) AS Codigo FROM %1").arg(QLatin1String(d.tabela)) + kMesmaEmpresa
                          + QStringLiteral(" AND %1 = :rsgID").arg(QLatin1String(d.coluna)),
                   p))
            return true;
    return false;
}

void ExcluiDependentesResseguradora(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID,
                                    const std::function<void()> &dentro)
{
    const db::ParamList p = chaveResseguradora(empresa, mes, rsgID);
    EmTransacao(c, [&] {
        for (const DependenteResseguradora &d : kDependentesResseguradora)
            c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.tabela)) + kMesmaEmpresa
                          + QStringLiteral(" AND %1 = :rsgID").arg(QLatin1String(d.coluna)),
                      p);
        // The operation row goes after all its dependents, and dentro runs last, still inside the
        // transaction.
        c.execute(QStringLiteral("DELETE FROM OperacaoResseguradoras") + kMesmaEmpresa + QStringLiteral(" AND rsgID = :rsgID"), p);
        if (dentro)
            dentro();
    });
}

// Reads the reinsurer only if it is visible to the company, meaning its ENTCODIGO is the company's
// own or null. When no row matches, all three values stay null.
InsercaoResseguradora ValoresInsercaoResseguradora(db::Connection &c, const QString &empresa, int rsgID)
{
    InsercaoResseguradora v;
    const db::Rows r = c.select(QStringLiteral("SELECT rsgID, rsgCodigo, ENTCODIGO FROM V_RESSEGURADORAS "
                                               "WHERE (ENTCODIGO = :entCodigo OR ENTCODIGO IS NULL) AND rsgID = :rsgID"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                                 db::Param(QStringLiteral("rsgID"), db::FieldType::Integer, rsgID)});
    if (r.isEmpty())
        return v;
    // A null rsgCodigo marks a reinsurer that the company registered itself. Its id goes into
    // rseID with its ENTCODIGO, and rssID stays null. Otherwise only rssID gets the id. For
    // example, rsgID 7 with a null rsgCodigo yields rseID 7 and a null rssID.
    if (r.value(0, QStringLiteral("rsgCodigo")).isNull()) {
        v.entCodigoEventual = r.value(0, QStringLiteral("ENTCODIGO"));
        v.rseID = r.value(0, QStringLiteral("rsgID"));
    } else {
        v.rssID = r.value(0, QStringLiteral("rsgID"));
    }
    return v;
}

bool TemPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Counts every line and group of the month, since only the company-month filter is applied.
    return existe(c, QStringLiteral("SELECT COUNT(*) FROM PremiosSinistrosRetidos") + kMesmaEmpresa,
                  chaveRamo(empresa, mes, QString(), QString()));
}

void ExcluiPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes,
                                   const std::function<void()> &dentro)
{
    EmTransacao(c, [&] {
        c.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos") + kMesmaEmpresa, chaveRamo(empresa, mes, QString(), QString()));
        if (dentro)
            dentro();
    });
}

bool ExistemAcionistasDiretos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // pesIDParticipada = 0 picks the shareholdings held directly in the root.
    return existe(c,
                  QStringLiteral("SELECT COUNT(*) AS Codigo FROM ParticipacoesAcionarias A WHERE A.entCodigo = :entCodigo "
                                 "AND A.mrfMesAno = :mrfMesAno AND A.pesIDParticipada = 0"),
                  chaveRamo(empresa, mes, QString(), QString()));
}

bool PgblGravado(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Reads the flag from the company's Entidades row for the month.
    const QVariant v = c.scalar(QStringLiteral("SELECT pdeOperPGBL FROM Entidades") + kMesmaEmpresa,
                                chaveRamo(empresa, mes, QString(), QString()));
    // A missing row or a null column reads as false. Any nonzero value reads as true.
    return !v.isNull() && v.toInt() != 0;
}

bool Questao16UsaPgbl(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // A row counts only in column 1 of that question. The answer is compared as text against the
    // three listed values.
    return existe(c,
                  QStringLiteral("SELECT COUNT(*) FROM Respostas") + kMesmaEmpresa
                      + QStringLiteral(" AND qstid = 246 AND tqtid = 390 AND ncoluna = 1 "
                                       "AND (resvalor = '8' OR resvalor = '12' OR resvalor = '4')"),
                  chaveRamo(empresa, mes, QString(), QString()));
}

// Each ListaSelecao holds, in order, the list's select, the insert for a checked entry and the
// delete for an unchecked one. In each select, the LEFT JOIN leaves the chk column null for
// entries the company has not chosen in the month, and sets it for entries already chosen.
ListaSelecao ListaRamos()
{
    // Offers only the lines in force in the month and belonging to the group bound as :graCodigo.
    return {QStringLiteral("SELECT R.ramCodigo, R.ramNome, R.graCodigo, 0 AS cmpFormatacao, O.ramCodigo AS chkramCodigo "
                           "FROM RamosSeguros R LEFT JOIN (SELECT ramCodigo, graCodigo FROM RamosOperacao "
                           "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno) O "
                           "ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
                           "WHERE R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno "
                           "AND R.graCodigo = :graCodigo ORDER BY R.ramCodigo"),
            QStringLiteral("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) "
                           "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :graCodigo)"),
            QStringLiteral("DELETE FROM RamosOperacao WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                           "AND ramCodigo = :ramCodigo AND graCodigo = :graCodigo")};
}

ListaSelecao ListaGrupos()
{
    // Every group is offered, with no validity window. The parameter names are upper case, as
    // these statements write them.
    return {QStringLiteral("SELECT G.GRRNOME, G.GRRCODIGO, 0 AS CMPFORMATACAO, O.GRRCODIGO AS CHKGRRCODIGO "
                           "FROM GRUPOSRESSEGUROS G LEFT JOIN (SELECT GRRCODIGO FROM GRUPOSOPERACAO "
                           "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) O ON G.GRRCODIGO = O.GRRCODIGO "
                           "ORDER BY G.GRRCODIGO"),
            QStringLiteral("INSERT INTO GRUPOSOPERACAO (ENTCODIGO, MRFMESANO, GRRCODIGO) VALUES (:ENTCODIGO, :MRFMESANO, :GRRCODIGO)"),
            QStringLiteral("DELETE FROM GRUPOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND GRRCODIGO = :GRRCODIGO")};
}

ListaSelecao ListaResseguradoras()
{
    // Candidates must be visible to the company. Those with trsCodigo 'C' are left out, and so is
    // any reinsurer whose rsgCodigo is the company's own code. Chosen entries are read through the
    // V_OPERACAORESSEGURADORAS view but deleted from the OperacaoResseguradoras table. The insert
    // takes the three values that ValoresInsercaoResseguradora produces.
    return {QStringLiteral("SELECT R.rsgID, R.rsgNome, 0 AS cmpFormatacao, O.rsgID AS chkRSGID FROM V_RESSEGURADORAS R "
                           "LEFT JOIN (SELECT rsgID FROM V_OPERACAORESSEGURADORAS WHERE entCodigo = :ENTCODIGO "
                           "AND mrfMesAno = :MRFMESANO) O ON R.rsgID = O.rsgID "
                           "WHERE (R.ENTCODIGO IS NULL OR R.ENTCODIGO = :ENTCODIGO) AND (R.trsCodigo IS NULL OR R.trsCodigo <> 'C') "
                           "AND (R.rsgCodigo IS NULL OR R.rsgCodigo <> :ENTCODIGO) ORDER BY R.rsgNome"),
            QStringLiteral("INSERT INTO OPERACAORESSEGURADORAS (ENTCODIGO, MRFMESANO, RSGID, RSSID, ENTCODIGORSGEVENT, RSEID) "
                           "VALUES (:ENTCODIGO, :MRFMESANO, :RSGID, :RSSID, :ENTCODIGORSGEVENT, :RSEID)"),
            QStringLiteral("DELETE FROM OperacaoResseguradoras WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MRFMESANO "
                           "AND rsgID = :RSGID")};
}

ListaSelecao ListaTiposCorretagem()
{
    // Offers every brokerage activity type, ordered by id.
    return {QStringLiteral("SELECT T.TACDESCRICAO, T.TACID, 0 AS CMPFORMATACAO, V.TACID AS CHKTACID "
                           "FROM TIPOSATIVIDADECORRETAGEM T LEFT JOIN (SELECT TACID FROM VALORESATIVIDADECORRETAGEM "
                           "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) V ON T.TACID = V.TACID ORDER BY T.TACID"),
            QStringLiteral("INSERT INTO ValoresAtividadeCorretagem (ENTCODIGO, MRFMESANO, TACID) VALUES (:ENTCODIGO, :MRFMESANO, :TACID)"),
            QStringLiteral("DELETE FROM ValoresAtividadeCorretagem WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND TACID = :TACID")};
}

ListaSelecao ListaAreasGeograficas()
{
    // Offers the states in force in the month, by abbreviation.
    return {QStringLiteral("SELECT U.UfSigla, 0 AS CMPFORMATACAO, V.UfSigla AS CHKUfSigla FROM Ufs U LEFT JOIN "
                           "(SELECT UfSigla FROM ValoresAreaGeografica WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) V "
                           "ON U.UfSigla = V.UfSigla WHERE U.ufInicioVigencia <= :MRFMESANO AND U.ufFimVigencia >= :MRFMESANO "
                           "ORDER BY U.UfSigla"),
            QStringLiteral("INSERT INTO ValoresAreaGeografica (ENTCODIGO, MRFMESANO, UfSigla) VALUES (:ENTCODIGO, :MRFMESANO, :UfSigla)"),
            QStringLiteral("DELETE FROM ValoresAreaGeografica WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND UfSigla = :UfSigla")};
}

} // namespace qor::cadastro
