#include "registration/Operacoes.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

namespace {

db::ParamList chaveRamo(const QString &empresa, const QDate &mes, const QString &ramo, const QString &grupo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
            db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes),
            db::Param(QStringLiteral("ramCodigo"), ftString, ramo),
            db::Param(QStringLiteral("graCodigo"), ftString, grupo),
            db::Param(QStringLiteral("grrCodigo"), ftString, grupo)};
}

const QString kMesmaEmpresa = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno");
const QString kMesmoRamo = kMesmaEmpresa + QStringLiteral(" AND ramCodigo = :ramCodigo AND graCodigo = :graCodigo");
const QString kMesmoGrupo = kMesmaEmpresa + QStringLiteral(" AND grrCodigo = :grrCodigo");

bool existe(db::Connection &c, const QString &sql, const db::ParamList &p) { return c.scalar(sql, p).toInt() > 0; }

} // namespace

bool RamoTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &ramo,
                        const QString &grupoRamo)
{
    const db::ParamList p = chaveRamo(empresa, mes, ramo, grupoRamo);
    const QStringList tabelas = {QStringLiteral("ValoresSinPremProjetados"), QStringLiteral("ValoresDistRegRamo"),
                                 QStringLiteral("MapasVigencia"), QStringLiteral("ValoresMovRamos"),
                                 QStringLiteral("Cessoes"), QStringLiteral("Aceites"),
                                 QStringLiteral("PremiosSinistrosRetidos")};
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
    TransacaoPropria t(c);
    for (const char *tabela : {"ValoresSinPremProjetados", "SinPremProjetadosDataInicio", "ContrRsgResseguradRamosSeguros",
                               "ContratosResseguroRamosSeguros", "Cessoes", "Aceites", "MapasVigencia", "ValoresMovRamos",
                               "ValoresDistRegRamo", "PremiosSinistrosRetidos", "RamosOperacao"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + kMesmoRamo, p);
    if (dentro)
        dentro();
    t.commit();
}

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
    TransacaoPropria t(c);
    for (const char *tabela : {"AceitesR", "CessoesR", "ContrRsgResseguradGruposR", "ValoresResMovGrupos",
                               "ContratosResseguroGruposR", "GruposOperacao"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + kMesmoGrupo, p);
    c.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos") + kMesmaEmpresa + QStringLiteral(" AND graCodigo = :graCodigo"), p);
    if (dentro)
        dentro();
    t.commit();
}

bool TemPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return existe(c, QStringLiteral("SELECT COUNT(*) FROM PremiosSinistrosRetidos") + kMesmaEmpresa,
                  chaveRamo(empresa, mes, QString(), QString()));
}

void ExcluiPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes,
                                   const std::function<void()> &dentro)
{
    TransacaoPropria t(c);
    c.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos") + kMesmaEmpresa, chaveRamo(empresa, mes, QString(), QString()));
    if (dentro)
        dentro();
    t.commit();
}

bool ExistemAcionistasDiretos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return existe(c,
                  QStringLiteral("SELECT COUNT(*) AS Codigo FROM ParticipacoesAcionarias A WHERE A.entCodigo = :entCodigo "
                                 "AND A.mrfMesAno = :mrfMesAno AND A.pesIDParticipada = 0"),
                  chaveRamo(empresa, mes, QString(), QString()));
}

bool PgblGravado(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT pdeOperPGBL FROM Entidades") + kMesmaEmpresa,
                                chaveRamo(empresa, mes, QString(), QString()));
    return !v.isNull() && v.toInt() != 0;
}

bool Questao16UsaPgbl(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return existe(c,
                  QStringLiteral("SELECT COUNT(*) FROM Respostas") + kMesmaEmpresa
                      + QStringLiteral(" AND qstid = 246 AND tqtid = 390 AND ncoluna = 1 "
                                       "AND (resvalor = '8' OR resvalor = '12' OR resvalor = '4')"),
                  chaveRamo(empresa, mes, QString(), QString()));
}

ListaSelecao ListaRamos()
{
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
    return {QStringLiteral("SELECT G.GRRNOME, G.GRRCODIGO, 0 AS CMPFORMATACAO, O.GRRCODIGO AS CHKGRRCODIGO "
                           "FROM GRUPOSRESSEGUROS G LEFT JOIN (SELECT GRRCODIGO FROM GRUPOSOPERACAO "
                           "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) O ON G.GRRCODIGO = O.GRRCODIGO "
                           "ORDER BY G.GRRCODIGO"),
            QStringLiteral("INSERT INTO GRUPOSOPERACAO (ENTCODIGO, MRFMESANO, GRRCODIGO) VALUES (:ENTCODIGO, :MRFMESANO, :GRRCODIGO)"),
            QStringLiteral("DELETE FROM GRUPOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND GRRCODIGO = :GRRCODIGO")};
}

ListaSelecao ListaTiposCorretagem()
{
    return {QStringLiteral("SELECT T.TACDESCRICAO, T.TACID, 0 AS CMPFORMATACAO, V.TACID AS CHKTACID "
                           "FROM TIPOSATIVIDADECORRETAGEM T LEFT JOIN (SELECT TACID FROM VALORESATIVIDADECORRETAGEM "
                           "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) V ON T.TACID = V.TACID ORDER BY T.TACID"),
            QStringLiteral("INSERT INTO ValoresAtividadeCorretagem (ENTCODIGO, MRFMESANO, TACID) VALUES (:ENTCODIGO, :MRFMESANO, :TACID)"),
            QStringLiteral("DELETE FROM ValoresAtividadeCorretagem WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND TACID = :TACID")};
}

ListaSelecao ListaAreasGeograficas()
{
    return {QStringLiteral("SELECT U.UfSigla, 0 AS CMPFORMATACAO, V.UfSigla AS CHKUfSigla FROM Ufs U LEFT JOIN "
                           "(SELECT UfSigla FROM ValoresAreaGeografica WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) V "
                           "ON U.UfSigla = V.UfSigla WHERE U.ufInicioVigencia <= :MRFMESANO AND U.ufFimVigencia >= :MRFMESANO "
                           "ORDER BY U.UfSigla"),
            QStringLiteral("INSERT INTO ValoresAreaGeografica (ENTCODIGO, MRFMESANO, UfSigla) VALUES (:ENTCODIGO, :MRFMESANO, :UfSigla)"),
            QStringLiteral("DELETE FROM ValoresAreaGeografica WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                           "AND UfSigla = :UfSigla")};
}

} // namespace qor::cadastro
