/*
 * Keeps the list of associated companies a company names for a month. CompanhiasColigadas returns
 * either the available or the chosen companies from the register table. InsereColigadas and
 * ExcluiColigadas move highlighted ids between the two lists. Both run through move, one statement
 * per id in a single transaction. Any std::exception in a move is rethrown as EQorError with the
 * database text appended.
 */
#include "registration/Coligadas.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"

namespace qor::cadastro {

namespace {

// An empty id list commits an empty transaction. The ids are bound as text because RSGID is stored
// as text; the listing query converts it with CLng.
void move(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &ids, const QString &sql)
{
    try {
        db::Transaction t(c);
        for (int id : ids) {
            db::ParamList p = chaveEmpresaMes(empresa, mes);
            p << db::Param(QStringLiteral("RSGID"), ftString, QString::number(id));
            c.execute(sql, p);
        }
        t.commit();
    } catch (const std::exception &e) {
        throw EQorError(QStringLiteral("Ocorreu um erro ao tentar manipular as informações na base.\nAs informações não foram gravadas.\n")
                        + TextoErro(e));
    }
}

} // namespace

// Any mode other than 0 behaves like 1 and lists the chosen companies.
QList<Companhia> CompanhiasColigadas(db::Connection &c, const QString &empresa, const QDate &mes, int modo)
{
    const QString sql = QStringLiteral("SELECT RS.RSSID, RS.RSSNOME, RS.RSSCODIGO, RS.TipoCompanhia, LEFT(RS.RSSCODIGO,1) AS CODMERC "
                                       "FROM RESSEGZORPA RS WHERE LEFT(RS.RSSCODIGO,1) IN ('0','1','2','3','4','5','7') AND RS.RSSID %1 "
                                       "(SELECT CLng(O.RSGID) FROM OPERACAOCOLIGADAS O WHERE (O.ENTCODIGO = :entCodigo) "
                                       "AND (O.MRFMESANO = :mrfMesAno)) ORDER BY LEFT(RS.RSSCODIGO,1), RS.TipoCompanhia, RS.rssNome")
                            .arg(modo == 0 ? QStringLiteral("NOT IN") : QStringLiteral("IN"));
    return LeCompanhias(c, sql, empresa, mes);
}

QList<Companhia> LeCompanhias(db::Connection &c, const QString &sql, const QString &empresa, const QDate &mes)
{
    QList<Companhia> l;
    for (const auto &r : c.select(sql, chaveEmpresaMes(empresa, mes)).rows) {
        Companhia co;
        co.rssID = r.value(0).toInt();
        co.nome = r.value(1).toString();
        co.codigo = r.value(2).toString();
        co.tipoCompanhia = r.value(3).toString();
        // A company with an empty code gets a null QChar as its market.
        co.mercado = co.codigo.isEmpty() ? QChar() : co.codigo.at(0);
        l.append(co);
    }
    return l;
}

void InsereColigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &rssIDs)
{
    move(c, empresa, mes, rssIDs,
         QStringLiteral("INSERT INTO OPERACAOCOLIGADAS(ENTCODIGO, MRFMESANO, RSGID) VALUES (:entCodigo, :mrfMesAno, :RSGID)"));
}

void ExcluiColigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &rssIDs)
{
    move(c, empresa, mes, rssIDs,
         QStringLiteral("DELETE FROM OperacaoColigadas WHERE (entCodigo = :entCodigo) AND (mrfMesAno = :mrfMesAno) AND (rsgID = :RSGID)"));
}

} // namespace qor::cadastro
