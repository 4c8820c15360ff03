/*
 * Runs one statement through the Qt driver and hands back its columns, rows and changed-row count
 * in a Result. The direct and pipelined paths report false, so callers fall back to
 * executeGeneral, and a transaction opens through QSqlDatabase::transaction.
 */
#include "platform/Provider.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qor::db {

void Provider::executeGeneral(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags,
                              Result &out, const QString &callerSql) const
{
    QSqlQuery q(db);
    // Rows are read once, in order, so the driver need not keep those already passed.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), callerSql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), callerSql);
    if (flags & Describe) {
        out.columns = describe(q);
    } else {
        // Without Describe only the names are filled; the declared type and source members stay
        // empty.
        const QSqlRecord rec = q.record();
        out.columns.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            out.columns.append({rec.fieldName(i), QString(), QString(), QString()});
    }
    const int n = int(out.columns.size());
    if (flags & (KeepRows | FirstRowOnly)) {
        while (q.next()) {
            // Each row starts as n invalid QVariants, and a null value is never copied over it, so
            // Null reaches the caller as an invalid QVariant.
            QList<QVariant> row(n);
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                if (!v.isNull())
                    row[i] = std::move(v);
            }
            out.rows.append(std::move(row));
            if (flags & FirstRowOnly)
                break;
        }
    }
    // A statement with a result changed nothing; the driver would report the
    // changes of the last statement that did.
    out.affected = n == 0 ? q.numRowsAffected() : 0;
    q.finish();
}

bool Provider::executeDirect(QSqlDatabase &, const QString &, const QVariantList &, int, Result &,
                             const QString &) const
{
    return false;
}

bool Provider::executePipelined(QSqlDatabase &, const QStringList &, int, std::vector<Result> &,
                                const QStringList &) const
{
    return false;
}

void Provider::release(QSqlDatabase &) {}

void Provider::beginTransaction(QSqlDatabase &db, TransactionMode)
{
    if (!db.transaction())
        throw DbError(errorText(db.lastError()), QStringLiteral("BEGIN"));
}

} // namespace qor::db
