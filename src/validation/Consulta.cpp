#include "validation/Consulta.h"

#include "platform/Connection.h"
#include "platform/Provider.h"
#include "platform/SqlText.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <sqlite3.h>

namespace qor::validation::detail {

int Linhas::indice(const QString &coluna) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Linhas::valor(int linha, const QString &coluna) const
{
    const int i = indice(coluna);
    if (i < 0 || linha < 0 || linha >= linhas.size())
        return QVariant();
    return linhas.at(linha).at(i);
}

namespace {

db::Connection::ParamLookup procura(db::Connection &c, const db::ParamList &params)
{
    const db::Provider &prov = c.providerImpl();
    return [&params, &prov](const QString &nome) -> QVariant {
        for (const db::Param &p : params)
            if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
                return prov.bindValue(p.value, p.type);
        return QVariant();
    };
}

// A validation sends thousands of small statements, each read once from
// start to end. On the embedded engine they go straight to its handle: the
// general query layer's cost per statement (named/positional rewriting, a
// second copy of every row) would outweigh the work of most rules. Values are
// bound and read exactly as that layer does it, so both paths give the same
// rows; statements that need other files attached take the general path.
sqlite3 *handleDireto(db::Connection &c)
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
bool rodaDireto(db::Connection &c, sqlite3 *h, const QString &jetSql, const db::ParamList &params, Linhas *r,
                int *afetadas)
{
    const db::Provider &prov = c.providerImpl();
    const db::Provider::Prepared p = prov.translate(jetSql);
    if (!p.attachments.isEmpty())
        return false;
    // Rule statements arrive with their values already written in: only
    // statements with markers need them turned into positions.
    QStringList nomes;
    const QString sql = p.sql.contains(QLatin1Char(':')) ? db::detail::positionalize(p.sql, &nomes) : p.sql;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(nullptr, sqlite3_finalize);
    auto falha = [&](const QString &msg) {
        throw db::DbError(prov.errorText(QSqlError(QString(), msg, QSqlError::StatementError)), jetSql);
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
        for (const db::Param &pa : params)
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

Linhas abre(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    Linhas r;
    if (sqlite3 *h = handleDireto(c)) {
        if (rodaDireto(c, h, sql, params, &r, nullptr))
            return r;
        r = Linhas();
    }
    abreGeral(c, sql, params, r);
    return r;
}

void abreGeral(db::Connection &c, const QString &sql, const db::ParamList &params, Linhas &r)
{
    c.run(sql, procura(c, params), [&r](QSqlQuery &q) {
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        r.colunas.reserve(n);
        for (int i = 0; i < n; ++i)
            r.colunas.append(rec.fieldName(i));
        while (q.next()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                if (v.isNull())
                    v = QVariant();
                linha[i] = std::move(v);
            }
            r.linhas.append(std::move(linha));
        }
    });
}

QVariant escalar(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    const Linhas r = abre(c, sql, params);
    if (r.linhas.isEmpty() || r.linhas.first().isEmpty())
        return QVariant();
    return r.linhas.first().first();
}

int executa(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    if (sqlite3 *h = handleDireto(c)) {
        int afetadas = 0;
        if (rodaDireto(c, h, sql, params, nullptr, &afetadas))
            return afetadas;
    }
    return c.run(sql, procura(c, params));
}

QString texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)) && qAbs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

int inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? int(d) : 0;
}

double real(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool logico(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0;
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

QDate data(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace qor::validation::detail
