#include "platform/ServerDatabase.h"

#include "platform/Connection.h"
#include "platform/PostgresProvider.h"

#include <QFileInfo>

namespace qor::db {

namespace {

// Names on the server are written in lower case, as the server folds the
// unquoted names of every statement.
QString serverName(const QString &name)
{
    // The name is lower-cased, embedded quotes are doubled and the result is wrapped in quotes, so
    // My"Tab becomes "my""tab".
    QString n = name.toLower();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// declared is the file's declared type and storage the server type it maps to; numeric marks
// columns whose text values must be turned into numbers before inserting.
struct SourceColumn {
    QString name;
    QString declared;
    QString storage;
    bool notNull = false;
    QString defaultValue;
    bool numeric = false;
};

// Server storage types that accept only numbers, the jet_boolean domain included; text read from
// the file for these columns is converted while the rows are copied.
bool isNumericStorage(const QString &t)
{
    return t == u"integer" || t == u"smallint" || t == u"bigint" || t == u"serial" || t == u"double precision"
           || t == u"qor_jet.jet_boolean";
}

} // namespace

void copyToServer(Connection &source, Connection &target, const std::function<bool(int, int)> &progress)
{
    if (!isPostgres(target))
        throw DbError(QStringLiteral("o destino da cópia precisa ser um banco do servidor PostgreSQL."));
    // Names are compared without regard to case, since serverName lower-cases them; any clash
    // throws before the transaction starts, so nothing is created.
    const QStringList tables = source.tables();
    const QStringList existing = target.tables();
    for (const QString &t : tables)
        for (const QString &e : existing)
            if (t.compare(e, Qt::CaseInsensitive) == 0)
                throw DbError(QStringLiteral("o banco do servidor já tem a tabela %1.").arg(t));

    // Every statement below runs in this one transaction, and it is committed only by the last
    // line; an exception thrown earlier leaves it uncommitted.
    Transaction tx(target);
    int done = 0;
    for (const QString &table : tables) {
        // progress is asked before each table with the tables done so far and called once more
        // after the last; a false answer throws.
        if (progress && !progress(done, int(tables.size())))
            throw DbError(QStringLiteral("a criação do banco no servidor foi cancelada; nada foi gravado."));
        const QList<ColumnInfo> infos = source.columns(table);
        const Rows pragma = source.selectNative(
            QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid"), {table});
        QList<SourceColumn> cols;
        QStringList defs;
        QString serialColumn;
        for (int i = 0; i < pragma.count(); ++i) {
            SourceColumn c;
            c.name = pragma.value(i, 0).toString();
            c.declared = pragma.value(i, 1).toString();
            const bool autoInc = i < infos.size() && infos[i].type == FieldType::AutoInc;
            c.storage = autoInc ? QStringLiteral("serial") : PostgresProvider::storageType(c.declared);
            c.numeric = isNumericStorage(c.storage);
            c.notNull = pragma.value(i, 2).toInt() != 0;
            c.defaultValue = pragma.value(i, 3).toString();
            if (autoInc)
                serialColumn = c.name;
            QString def = serverName(c.name) + QLatin1Char(' ') + c.storage;
            if (c.notNull)
                def += QStringLiteral(" NOT NULL");
            // A serial column gets no DEFAULT, since the serial type supplies its own default from
            // a sequence.
            if (!c.defaultValue.isEmpty() && !autoInc)
                def += QStringLiteral(" DEFAULT ") + c.defaultValue;
            defs << def;
            cols << c;
        }
        const QStringList key = source.primaryKey(table);
        if (!key.isEmpty()) {
            QStringList k;
            bool nullPart = false;
            for (const QString &c : key) {
                k << serverName(c);
                for (const SourceColumn &sc : cols)
                    if (sc.name.compare(c, Qt::CaseInsensitive) == 0 && !sc.notNull && sc.name != serialColumn)
                        nullPart = true;
            }
            // The file's key takes rows with a part left Null; the server's
            // primary key would make its columns NOT NULL. A unique key keeps
            // the file's meaning (Nulls never clash), and the layer reads it
            // back as the table's key.
            defs << (nullPart ? QStringLiteral("CONSTRAINT %1 UNIQUE (%2)")
                                    .arg(serverName(table + QStringLiteral("_chave")), k.join(QStringLiteral(", ")))
                              : QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", "))));
        }
        // The table is created before its indexes and rows, and tables are created in source order
        // with no foreign keys added.
        target.executeNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(serverName(table), defs.join(QStringLiteral(", "))));

        // The indexes the file's statements made (not those of the key).
        const Rows indexes = source.selectNative(
            QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'"), {table});
        for (int i = 0; i < indexes.count(); ++i) {
            const QString name = indexes.value(i, 0).toString();
            const Rows parts = source.selectNative(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name});
            QStringList ic;
            for (int j = 0; j < parts.count(); ++j)
                ic << serverName(parts.value(j, 0).toString());
            // An index with no listed column is skipped rather than sent as an empty column list.
            if (ic.isEmpty())
                continue;
            target.executeNative(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                     .arg(indexes.value(i, 1).toInt() ? QStringLiteral("UNIQUE ") : QString(),
                                          serverName(name), serverName(table), ic.join(QStringLiteral(", "))));
        }

        // The rows, many to a statement.
        QStringList names;
        QStringList selectCols;
        for (const SourceColumn &c : cols) {
            names << serverName(c.name);
            // The file side keeps each name's stored case and only doubles its quotes, unlike
            // serverName, which also lower-cases it.
            QString q = c.name;
            selectCols << QLatin1Char('"') + q.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        }
        QString quotedTable = table;
        quotedTable.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const Rows rows = source.selectNative(
            QStringLiteral("SELECT %1 FROM \"%2\"").arg(selectCols.join(QStringLiteral(", ")), quotedTable));
        // Rows per INSERT are 20000 divided by the column count, kept between 1 and 500; 8 columns
        // give 500 rows (4000 values), 60 columns give 333 rows (19980 values).
        const int perStatement = qBound(1, 20000 / qMax(1, int(cols.size())), 500);
        // One placeholder tuple per row, "(?, ?, ?)" for three columns, repeated for each row of
        // the batch.
        const QString one = QLatin1Char('(') + QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                            + QLatin1Char(')');
        for (int start = 0; start < rows.count(); start += perStatement) {
            const int end = qMin(rows.count(), start + perStatement);
            QVariantList values;
            values.reserve((end - start) * int(cols.size()));
            QStringList tuples;
            for (int r = start; r < end; ++r) {
                tuples << one;
                for (int i = 0; i < cols.size(); ++i) {
                    QVariant v = rows.rows[r].value(i);
                    // Text in a numeric column is trimmed and read as a double: " 12 " becomes
                    // 12.0, a blank value becomes Null, and "abc" throws naming the value, column
                    // and table.
                    if (cols[i].numeric && v.typeId() == QMetaType::QString) {
                        // The file takes any value in any column; the server
                        // takes numbers only where numbers belong.
                        const QString s = v.toString().trimmed();
                        bool ok = false;
                        const double d = s.toDouble(&ok);
                        if (!ok && !s.isEmpty())
                            throw DbError(QStringLiteral("o valor \"%1\" da coluna %2 da tabela %3 não é um número.")
                                              .arg(v.toString(), cols[i].name, table));
                        v = ok ? QVariant(d) : QVariant();
                    }
                    values.append(v);
                }
            }
            target.executeNative(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                     .arg(serverName(table), names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", "))),
                                 values);
        }
        // The sequence is moved to the column's largest copied value so that later inserts do not
        // reuse it; tables with no rows skip this. pg_get_serial_sequence is given the lower-cased
        // names as plain text.
        if (!serialColumn.isEmpty() && rows.count() > 0)
            target.executeNative(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT max(%3) FROM %4))")
                                     .arg(table.toLower(), serialColumn.toLower(), serverName(serialColumn), serverName(table)));
        ++done;
    }
    if (progress && !progress(done, int(tables.size())))
        throw DbError(QStringLiteral("a criação do banco no servidor foi cancelada; nada foi gravado."));
    // ANALYZE runs once after all tables are filled and before the commit.
    target.executeNative(QStringLiteral("ANALYZE"));
    tx.commit();
}

void createServerDatabase(const QString &serverConnectionString, const QString &templateFile,
                          const std::function<bool(int, int)> &progress)
{
    // The template file is checked before any connection is made.
    if (!QFileInfo(templateFile).isFile())
        throw DbError(QStringLiteral("o modelo da instalação não foi encontrado: %1").arg(templateFile));
    Connection target(serverConnectionString);
    if (!isPostgres(target))
        throw DbError(QStringLiteral("a conexão informada não é de um servidor PostgreSQL (Provider=QPSQL)."));
    // The database is created when missing; if it already holds any template table, copyToServer
    // throws before writing.
    target.open(Connection::OpenMode::CreateIfMissing);
    Connection source(ConnectionString::forFile(templateFile));
    source.open();
    copyToServer(source, target, progress);
}

ServerDatabaseState serverDatabaseState(const QString &serverConnectionString)
{
    ConnectionString cs(serverConnectionString);
    const QString name = PostgresProvider::targetOf(cs).database;
    {
        // The server's own maintenance database tells whether it exists,
        // so that a missing database is told from a refused login.
        ConnectionString maintenance(serverConnectionString);
        // Data Source is pointed at "postgres", so that the login succeeds even when the named
        // database does not exist.
        maintenance.setValue(QStringLiteral("Data Source"), QStringLiteral("postgres"));
        Connection admin(maintenance.toString());
        admin.open();
        // No row in pg_database means Missing, and the target is never opened; admin goes out of
        // scope before the target connection is made.
        if (admin.selectNative(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isEmpty())
            return ServerDatabaseState::Missing;
    }
    Connection target(serverConnectionString);
    target.open();
    // Finding CONSTS returns Installed at once; otherwise any table at all also gives Installed,
    // and only a database with no tables gives Empty.
    for (const QString &t : target.tables())
        if (t.compare(QStringLiteral("CONSTS"), Qt::CaseInsensitive) == 0)
            return ServerDatabaseState::Installed;
    return target.tables().isEmpty() ? ServerDatabaseState::Empty : ServerDatabaseState::Installed;
}

int copyRows(Connection &from, const QString &jetSelect, const ParamList &params, Connection &to, const QString &table,
             const QStringList &columns, bool keepExisting)
{
    // An empty column list returns 0 before the SELECT runs.
    if (columns.isEmpty())
        return 0;
    const bool server = isPostgres(to);
    // Quoting follows the target engine: lower-cased for the server, stored case with doubled
    // quotes for the file.
    const auto quoted = [server](const QString &name) {
        if (server)
            return serverName(name);
        QString n = name;
        n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    };
    QStringList names;
    for (const QString &c : columns)
        names << quoted(c);
    const Rows rows = from.select(jetSelect, params);
    const int width = int(columns.size());
    // The same batching as copyToServer; width is at least 1 here because of the check at the top.
    const int perStatement = qBound(1, 20000 / width, 500);
    const QString one = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    for (int start = 0; start < rows.count(); start += perStatement) {
        const int end = qMin(rows.count(), start + perStatement);
        QVariantList values;
        values.reserve((end - start) * width);
        QStringList tuples;
        for (int r = start; r < end; ++r) {
            tuples << one;
            for (int i = 0; i < width; ++i)
                values.append(rows.rows[r].value(i));
        }
        // Both engines take this form of keeping what is there.
        to.executeNative(QStringLiteral("INSERT INTO %1 (%2) VALUES %3%4")
                             .arg(quoted(table), names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")),
                                  keepExisting ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString()),
                         values);
    }
    // The count is of rows read, not inserted: with keepExisting, rows skipped by ON CONFLICT are
    // still counted.
    return rows.count();
}

} // namespace qor::db
