#include "platform/LeituraDireta.h"

#include "platform/Connection.h"
#include "platform/Provider.h"
#include "platform/SqlText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <sqlite3.h>

namespace qor::db {

namespace {

// A validation sends thousands of small statements, each read once from
// start to end. On the embedded engine they go straight to its handle: the
// general query layer's cost per statement (named/positional rewriting, a
// second copy of every row) would outweigh the work of most rules. Values are
// bound and read exactly as that layer does it, so both paths give the same
// rows; statements that need other files attached take the general path.
sqlite3 *handleDireto(Connection &c)
{
    if (c.providerImpl().isServer())
        return nullptr;
    const QSqlDatabase db = c.qtDatabase();
    const QSqlDriver *drv = db.driver();
    if (!drv)
        return nullptr;
    const QVariant h = drv->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// Bound as the query layer binds them (the provider has already turned
// dates and Booleans into their stored forms).
int vincula(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size()) * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size()) * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

QVariant coluna(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB: {
        const int n = sqlite3_column_bytes(st, i);
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), n));
    }
    default: {
        // Stored text is UTF-8: decoding it here spares the engine a
        // conversion buffer per value.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return QVariant(QString::fromUtf8(p, n));
    }
    }
}

// Runs the statement on the engine's handle; false when it must take the
// general path (the statement needs files attached).
bool rodaDireto(Connection &c, sqlite3 *h, const QString &jetSql, const ParamList &params, LinhasLidas *r,
                int *afetadas)
{
    const Provider &prov = c.providerImpl();
    const Provider::Prepared p = prov.translate(jetSql);
    if (!p.attachments.isEmpty())
        return false;
    // Rule statements arrive with their values already written in: only
    // statements with markers need them turned into positions.
    QStringList nomes;
    const QString sql = p.sql.contains(QLatin1Char(':')) ? detail::positionalize(p.sql, &nomes) : p.sql;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(nullptr, sqlite3_finalize);
    auto falha = [&](const QString &msg) {
        throw DbError(prov.errorText(QSqlError(QString(), msg, QSqlError::StatementError)), jetSql);
    };
    auto falhaMotor = [&] { falha(QString::fromUtf8(sqlite3_errmsg(h))); };

    sqlite3_stmt *bruto = nullptr;
    const void *resto = nullptr;
    const int rcPrep = sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size()) * int(sizeof(QChar)), &bruto, &resto);
    st.reset(bruto);
    if (rcPrep != SQLITE_OK)
        falhaMotor();
    // One statement at a time, as everywhere else in the program.
    if (resto) {
        const qsizetype usados =
            static_cast<const char16_t *>(resto) - reinterpret_cast<const char16_t *>(sql.utf16());
        if (!QStringView(sql).mid(usados).trimmed().isEmpty())
            falha(QStringLiteral("Unable to execute multiple statements at a time"));
    }
    if (!st) { // nothing but blanks or comments
        if (afetadas)
            *afetadas = 0;
        return true;
    }
    for (int i = 0; i < nomes.size(); ++i) {
        QVariant v;
        for (const Param &pa : params)
            if (pa.name.compare(nomes.at(i), Qt::CaseInsensitive) == 0) {
                v = prov.bindValue(pa.value, pa.type);
                break;
            }
        if (vincula(st.get(), i + 1, v) != SQLITE_OK)
            falhaMotor();
    }
    const int n = sqlite3_column_count(st.get());
    if (r) {
        r->colunas.reserve(n);
        for (int i = 0; i < n; ++i) {
            const char *nome = sqlite3_column_name(st.get(), i);
            r->colunas.append(nome ? QString::fromUtf8(nome) : QString());
        }
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (!r)
            continue;
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = coluna(st.get(), i);
        r->linhas.append(std::move(linha));
    }
    if (rc != SQLITE_DONE)
        falhaMotor();
    if (afetadas)
        *afetadas = n == 0 ? sqlite3_changes(h) : 0;
    return true;
}

} // namespace

bool LeDireto(Connection &c, const QString &jetSql, const ParamList &params, LinhasLidas *r, int *afetadas)
{
    sqlite3 *h = handleDireto(c);
    if (!h)
        return false;
    return rodaDireto(c, h, jetSql, params, r, afetadas);
}

} // namespace qor::db
