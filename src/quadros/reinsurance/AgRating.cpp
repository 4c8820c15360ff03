/*
 * Reads and writes reinsurers' agency ratings for a company and month. The month's reinsurers
 * whose trsCodigo is 'E' are listed unmarked. Every rating agency is listed with one reinsurer's
 * stored rating, if any. GravaRatings checks each marked rating against its agency's codes. Only
 * then does it replace all of that reinsurer's rows with the marked ones, in one transaction.
 */
#include "quadros/reinsurance/AgRating.h"

#include "framework/Global.h"

namespace qor::resseguro {

QList<ItemMarcado> ResseguradorasEventuaisDoMes(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const db::Rows r = c.select(QStringLiteral("SELECT R.rsgID, R.rsgNome FROM V_OPERACAORESSEGURADORAS R WHERE R.entCodigo = :entCodigo "
                                               "AND R.mrfMesAno = :mrfMesAno AND R.trsCodigo = 'E' ORDER BY R.rsgNome"),
                                {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)});
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<RatingAgencia> RatingsDaResseguradora(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID)
{
    // The left join keeps every agency. S.agrID is null when the reinsurer has no row for that
    // agency, and that null becomes the marked flag.
    const db::Rows r = c.select(
        QStringLiteral("SELECT A.agrID, A.agrNome, S.agrID, S.rarExpedicaoRelatorio, S.rarRating, S.rarModificadores FROM AgenciasRating A "
                       "LEFT JOIN ResseguradorasAgenciasRating S ON (S.agrID = A.agrID AND S.entCodigo = :entCodigo AND "
                       "S.mrfMesAno = :mrfMesAno AND S.rsgID = :rsgID) ORDER BY A.agrNome"),
        {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
         db::Param(QStringLiteral("rsgID"), rsgID)});
    QList<RatingAgencia> l;
    for (int i = 0; i < r.count(); ++i)
        l << RatingAgencia{r.value(i, 0).toInt(), r.value(i, 1).toString(), !r.value(i, 2).isNull(), r.value(i, 3).toDate(),
                           r.value(i, 4).toString(), r.value(i, 5).toString()};
    return l;
}

QHash<int, QStringList> CodigosDasAgencias(db::Connection &c)
{
    // Codes are grouped per agency in ratFaixa, then ratID order; an agency with no code gets no
    // entry.
    const db::Rows r = c.select(QStringLiteral("SELECT agrID, ratDescricao FROM TiposRating ORDER BY agrID, ratFaixa, ratID"));
    QHash<int, QStringList> h;
    for (int i = 0; i < r.count(); ++i)
        h[r.value(i, 0).toInt()] << r.value(i, 1).toString();
    return h;
}

QString VerificaRating(const QHash<int, QStringList> &codigos, int agrID, const QString &rating)
{
    // An empty rating always passes. Otherwise the match is exact and case sensitive, and an
    // agency without codes refuses every non-empty rating. Example: "aa" against a list holding
    // "AA" is refused.
    if (rating.isEmpty() || codigos.value(agrID).contains(rating, Qt::CaseSensitive))
        return {};
    return QStringLiteral("O rating %1 não é válido para essa Agência de Rating.").arg(rating);
}

void GravaRatings(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, const QList<RatingAgencia> &ratings)
{
    // Every check runs before the transaction, so one refused rating leaves the stored rows
    // untouched.
    const QHash<int, QStringList> codigos = CodigosDasAgencias(c);
    for (const RatingAgencia &r : ratings)
        if (r.marcado)
            if (const QString m = VerificaRating(codigos, r.agrID, r.rating); !m.isEmpty())
                throw EQorError(m);
    db::Transaction t(c, db::TransactionMode::Immediate);
    const db::ParamList chave = {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                                 db::Param(QStringLiteral("rsgID"), rsgID)};
    // Delete, then insert: agencies left unmarked lose their row, and marked ones are written
    // afresh.
    c.execute(QStringLiteral("DELETE FROM ResseguradorasAgenciasRating WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND "
                             "rsgID = :rsgID"),
              chave);
    for (const RatingAgencia &r : ratings) {
        if (!r.marcado)
            continue;
        db::ParamList p = chave;
        // Invalid dates and empty texts are stored as NULL.
        p << db::Param(QStringLiteral("agrID"), r.agrID)
          << db::Param(QStringLiteral("expedicao"), r.expedicao.isValid() ? QVariant(r.expedicao) : QVariant())
          << db::Param(QStringLiteral("rating"), r.rating.isEmpty() ? QVariant() : QVariant(r.rating))
          << db::Param(QStringLiteral("modificadores"), r.modificadores.isEmpty() ? QVariant() : QVariant(r.modificadores));
        c.execute(QStringLiteral("INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, agrID, rsgID, rarExpedicaoRelatorio, "
                                 "rarRating, rarModificadores) VALUES (:entCodigo, :mrfMesAno, :agrID, :rsgID, :expedicao, :rating, "
                                 ":modificadores)"),
                  p);
    }
    // Nothing is committed until every insert has run.
    t.commit();
}

} // namespace qor::resseguro
