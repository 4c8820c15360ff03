// Checks the templates made at build time: they open, carry the version
#include "Pastas.h"
// row, hold every table and column the program's statements name, and keep
// the storage forms the data layer relies on.
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>

using schematest::kBin;
using schematest::kData;

namespace {


// Read-only SQLite connection that owns its handle and closes it on destruction. A failed open
// leaves the handle null, so each test must check ok() before querying.
class Sqlite {
public:
    explicit Sqlite(const QString &path)
    {
        const QByteArray p = path.toUtf8();
        // A failed open can still allocate a handle, so it is closed and nulled here; ok() then
        // reports false.
        if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Sqlite() { sqlite3_close(m_db); }
    bool ok() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

    // Rows of a statement as text; an error gives one row "ERROR: …".
    QList<QStringList> rows(const QString &sql) const
    {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        const QByteArray s = sql.toUtf8();
        // A statement that fails to prepare gives one row holding the error message rather than an
        // empty list. Callers comparing rows against expected values then fail with that message
        // visible.
        if (sqlite3_prepare_v2(m_db, s.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out.append({QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db))});
            return out;
        }
        // Stepping stops at the first result other than a row, so a runtime error ends the list
        // early without an error row.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *t = sqlite3_column_text(st, i);
                // SQL NULL becomes a null QString, which compares equal to an empty one.
                r.append(t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString());
            }
            out.append(r);
        }
        sqlite3_finalize(st);
        return out;
    }
    QString scalar(const QString &sql) const
    {
        const auto r = rows(sql);
        // Yields an empty string when there are no rows or the first row has no columns. A prepare
        // error yields its "ERROR: …" text, so it never matches an expected value.
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }

    // Upper-cased table name -> upper-cased column names.
    QHash<QString, QSet<QString>> catalogue() const
    {
        QHash<QString, QSet<QString>> cat;
        for (const QStringList &r : rows(QStringLiteral(
                 "SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                 "WHERE m.type IN ('table', 'view')")))
            cat[r.value(0).toUpper()].insert(r.value(1).toUpper());
        return cat;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Returns trimmed lines, skipping blank lines and lines that start with '#'. An unreadable file
// gives an empty list, which the callers' count thresholds then reject.
QStringList readLines(const QString &path)
{
    QStringList out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.append(line);
    }
    return out;
}

TEST(Templates, ExistAndOpen)
{
    // Each named database must exist, open read-only and pass SQLite's integrity check. That check
    // returns the single row "ok" when nothing is wrong.
    for (const char *name : {"QorInstalacao", "Expt.dat", "fixture.db"}) {
        SCOPED_TRACE(name);
        const QString path = kBin + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QFile::exists(path));
        Sqlite db(path);
        ASSERT_TRUE(db.ok());
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    // This file is only checked for presence; it is never opened as a database.
    EXPECT_TRUE(QFile::exists(kBin + QStringLiteral("/QOR.ISC")));
}

TEST(Templates, VersionRowOpensOnThisProgram)
{
    Sqlite db(kBin + QStringLiteral("/QorInstalacao"));
    ASSERT_TRUE(db.ok());
    // The version table must hold exactly one row. Its first and third columns must equal fixed
    // text, and the second must be at least 83.
    const auto r = db.rows(QStringLiteral("SELECT cntVersaoEsquema, cntVersaoTabelasFixas, cntFilaZORPA FROM CONSTS"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0], QStringLiteral("7"));
    EXPECT_GE(r[0][1].toInt(), 83);
    EXPECT_EQ(r[0][2], QStringLiteral("-1"));
}

// Names missing from the installation template: whole tables, and columns
// of tables that exist.
struct Missing {
    QStringList tables;
    QStringList columns;
    int total = 0;
};

// Splits each listed name at its first dot into table and column, then checks both against the
// installation template's catalogue. "Entidades.entCodigo" becomes table ENTIDADES and column
// ENTCODIGO. An undotted name whose table is absent goes to tables. A dotted name whose table
// exists but lacks the column goes to columns. A dotted name whose table is absent is counted in
// total but reported in neither list.
Missing missingNames(const QString &listFile)
{
    Sqlite db(kBin + QStringLiteral("/QorInstalacao"));
    const auto cat = db.catalogue();
    Missing m;
    const QStringList names = readLines(kData + QLatin1Char('/') + listFile);
    // total counts every listed name, so a missing or near-empty list file trips the callers'
    // lower bounds.
    m.total = int(names.size());
    for (const QString &n : names) {
        const int dot = n.indexOf(QLatin1Char('.'));
        const QString table = (dot < 0 ? n : n.left(dot)).toUpper();
        const auto it = cat.constFind(table);
        if (it == cat.constEnd()) {
            if (dot < 0)
                m.tables.append(n);
        } else if (dot >= 0 && !it->contains(n.mid(dot + 1).toUpper())) {
            m.columns.append(n);
        }
    }
    return m;
}

TEST(Templates, EveryNamedTableAndColumnExists)
{
    const Missing m = missingNames(QStringLiteral("names.txt"));
    // The lower bound guards against a list file that failed to load and would make the checks
    // below pass vacuously.
    ASSERT_GT(m.total, 500);
    EXPECT_TRUE(m.tables.isEmpty()) << m.tables.join(QLatin1Char('\n')).toStdString();
    // Missing columns are reported with their count and then one per line.
    EXPECT_TRUE(m.columns.isEmpty()) << m.columns.size() << " columns missing:\n"
                                     << m.columns.join(QLatin1Char('\n')).toStdString();
}

// The accounting, pension, reinsurance, asset and value domains are written
// alongside; their tables must exist, their missing columns are listed.
TEST(Templates, OtherDomainTablesExist)
{
    const Missing m = missingNames(QStringLiteral("names-accounting-assets.txt"));
    // Missing tables fail the test, while missing columns are only printed and never fail it.
    ASSERT_GT(m.total, 100);
    EXPECT_TRUE(m.tables.isEmpty()) << m.tables.size() << " tables missing:\n"
                                    << m.tables.join(QLatin1Char('\n')).toStdString();
    if (!m.columns.isEmpty())
        std::cout << m.columns.size() << " columns not yet in the schema:\n"
                  << m.columns.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// The export template holds the monthly and quarterly tables, empty, and
// none of the fixed reference tables.
TEST(Templates, ExportTemplateHoldsTheCompanyTables)
{
    Sqlite db(kBin + QStringLiteral("/Expt.dat"));
    ASSERT_TRUE(db.ok());
    const auto cat = db.catalogue();
    struct Case { const char *table; bool present; };
    // Each entry says whether the table must be present in the export template or absent from it.
    const Case cases[] = {
        {"CONSTS", true}, {"ENTIDADES", true}, {"PESSOAS", true}, {"ERROS", true},
        {"DADOSTRIMESTRAIS", true}, {"BIB_DEFCAMPOS", false}, {"REGRAS", false},
        {"QUADROS", false}, {"ORGANOGRAMAS", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cat.contains(QLatin1String(c.table)), c.present) << c.table;
    // CONSTS exists in the export template but must hold no rows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONSTS")), QStringLiteral("0"));
}

// Storage forms: text compares without regard to case, Booleans default to
// False (0), and the catalogue marks company tables as monthly.
TEST(Templates, StorageForms)
{
    Sqlite db(kBin + QStringLiteral("/QorInstalacao"));
    ASSERT_TRUE(db.ok());
    // Counts text-like columns whose declaration in the stored CREATE TABLE text lacks "name type
    // COLLATE NOCASE". Because it matches the declaration literally, a column declared with
    // different spacing would be counted too. value(0) takes the first row, or an empty list if
    // there is none.
    const QStringList textNoCase = db.rows(QStringLiteral(
        "SELECT COUNT(*) FROM sqlite_master m, pragma_table_info(m.name) c "
        "WHERE m.type = 'table' AND (c.type LIKE 'TEXT%' OR c.type LIKE 'VARCHAR%' OR c.type LIKE 'MEMO%') "
        "AND m.sql NOT LIKE '%' || c.name || ' ' || c.type || ' COLLATE NOCASE%'")).value(0);
    // An empty list from a failed query gives an empty string here, which fails the comparison.
    EXPECT_EQ(textNoCase.value(0), QStringLiteral("0")) << "text columns without NOCASE";
    // Counts BOOLEAN columns whose default is anything other than 0, including no default at all.
    // Primary-key columns are left out of the count.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM sqlite_master m, pragma_table_info(m.name) c "
                  "WHERE m.type = 'table' AND c.type = 'BOOLEAN' AND IFNULL(c.dflt_value, '') <> '0' "
                  "AND c.pk = 0")),
              QStringLiteral("0"));
    // Expected text of the three flag columns in bib_Tabelas for each table, as stored.
    struct Case { const char *table; const char *fixa; const char *mensal; const char *superNormal; };
    const Case cases[] = {
        {"Entidades", "0", "-1", "0"},
        {"bib_DefCampos", "-1", "0", "0"},
        {"CONSTS", "0", "-1", "0"},
        {"ValoresProvTec", "0", "-1", "-1"},
    };
    for (const Case &c : cases) {
        // Table names come from the fixed cases above, so splicing them into the SQL with arg()
        // cannot produce a stray quote.
        const auto r = db.rows(QStringLiteral("SELECT tabFixa, tabMensal, TABSUPERNORMAL FROM bib_Tabelas WHERE tabNome = '%1'")
                                   .arg(QLatin1String(c.table)));
        // Exactly one catalogue row per table is required, so a duplicate or absent entry fails
        // before the flags are compared.
        ASSERT_EQ(r.size(), 1) << c.table;
        EXPECT_EQ(r[0], (QStringList{QLatin1String(c.fixa), QLatin1String(c.mensal), QLatin1String(c.superNormal)})) << c.table;
    }
}

// The test fixture: each market's company is found from its code's first
// character, and quadro 16 shows its fields in force in January 2024.
TEST(Fixture, MarketsCompaniesAndFieldsInForce)
{
    Sqlite db(kBin + QStringLiteral("/fixture.db"));
    ASSERT_TRUE(db.ok());
    // Counts companies for the given month whose code's first character matches no market prefix;
    // the expected count is zero.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM Entidades e WHERE mrfMesAno = '2024-01-01' AND NOT EXISTS "
                  "(SELECT 1 FROM MERCADOS m WHERE m.MERPREFIXO = substr(e.entCodigo, 1, 1))")),
              QStringLiteral("0"));
    // The number of distinct first characters across all companies must equal the number of
    // markets that have a prefix.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(DISTINCT substr(entCodigo, 1, 1)) FROM Entidades")),
              db.scalar(QStringLiteral("SELECT COUNT(*) FROM MERCADOS WHERE MERPREFIXO IS NOT NULL")));
    // Joins field definitions to their validity periods and keeps those whose period covers
    // 2024-01-01. The expected comma-joined IDs fix both the set of fields and their order.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT group_concat(b.cmpID) FROM bib_DefCampos b JOIN VigenciaCampos v ON v.cmpID = b.cmpID "
                  "WHERE b.quaID = 33 AND b.tabNome = 'VALORESPROVTEC' "
                  "AND v.vgcInicioVigencia <= '2024-01-01' AND v.vgcFimVigencia >= '2024-01-01' ORDER BY v.cmpNumero")),
              QStringLiteral("9001,9002,9003,9004"));
}

// The template builder stops on the first bad statement, names its file and
// line, and leaves no output behind.
TEST(TemplateBuilder, ReportsTheBadStatementAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { const char *sql; const char *expected; };
    const Case cases[] = {
        {"CREATE TABLE a (x INTEGER);\n\n-- note\nCREATE TABLE b (y);\nCREATE TABLE A (z);\n", ":5: table A already exists"},
        {"CREATE TABLE a (x INTEGER);\nCREATE TABLE b (y INTEGER\n", ":2: "},
        {"CREATE TABLE a (x INTEGER PRIMARY KEY);\nINSERT INTO a VALUES (1);\n\nINSERT INTO a VALUES (1);\n", ":4: UNIQUE constraint failed"},
    };
    for (const Case &c : cases) {
        // The same two paths are reused for every case. Each case first rewrites the SQL file,
        // truncating it, and then expects no output database to remain.
        const QString sqlPath = dir.filePath(QStringLiteral("bad.sql"));
        const QString out = dir.filePath(QStringLiteral("out.db"));
        QFile f(sqlPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.sql);
        f.close();
        QProcess p;
        p.start(kBin + QStringLiteral("/tools/mkdb/qor_mkdb"), {out, sqlPath});
        // The builder gets up to 30 seconds; a hang fails the test instead of blocking it.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_NE(p.exitCode(), 0) << c.sql;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The error must be prefixed by the SQL file's path, so the expected text is that path
        // followed by ":line: message".
        EXPECT_TRUE(err.contains(sqlPath + QLatin1String(c.expected))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        // Neither the output database nor a ".tmp" file beside it may remain after a failure.
        EXPECT_FALSE(QFile::exists(out + QStringLiteral(".tmp")));
    }
}

} // namespace
