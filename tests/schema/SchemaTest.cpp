// Checks the templates made at build time: they open, carry the version
// row, hold every table and column the program's statements name, and keep
// the storage forms the data layer relies on.
#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>

namespace {

const QString kBin = QStringLiteral(QOR_BINARY_DIR);
// The test data folder of this executable (the shared helper is compiled
// once for every test and cannot know it).
const QString kData = QStringLiteral(QOR_TEST_DATA);

class Sqlite {
public:
    explicit Sqlite(const QString &path)
    {
        const QByteArray p = path.toUtf8();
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
        if (sqlite3_prepare_v2(m_db, s.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out.append({QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db))});
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *t = sqlite3_column_text(st, i);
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
    for (const char *name : {"QorInstalacao", "Expt.dat", "fixture.db"}) {
        SCOPED_TRACE(name);
        const QString path = kBin + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QFile::exists(path));
        Sqlite db(path);
        ASSERT_TRUE(db.ok());
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    EXPECT_TRUE(QFile::exists(kBin + QStringLiteral("/QOR.ISC")));
}

TEST(Templates, VersionRowOpensOnThisProgram)
{
    Sqlite db(kBin + QStringLiteral("/QorInstalacao"));
    ASSERT_TRUE(db.ok());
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

Missing missingNames(const QString &listFile)
{
    Sqlite db(kBin + QStringLiteral("/QorInstalacao"));
    const auto cat = db.catalogue();
    Missing m;
    const QStringList names = readLines(kData + QLatin1Char('/') + listFile);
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
    ASSERT_GT(m.total, 500);
    EXPECT_TRUE(m.tables.isEmpty()) << m.tables.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.columns.isEmpty()) << m.columns.size() << " columns missing:\n"
                                     << m.columns.join(QLatin1Char('\n')).toStdString();
}

// The accounting, pension, reinsurance, asset and value domains are written
// alongside; their tables must exist, their missing columns are listed.
TEST(Templates, OtherDomainTablesExist)
{
    const Missing m = missingNames(QStringLiteral("names-accounting-assets.txt"));
    ASSERT_GT(m.total, 100);
    EXPECT_TRUE(m.tables.isEmpty()) << m.tables.size() << " tables missing:\n"
                                    << m.tables.join(QLatin1Char('\n')).toStdString();
    if (!m.columns.isEmpty())
        std::cout << m.columns.size() << " columns not yet in the schema:\n"
                  << m.columns.join(QLatin1Char('\n')).toStdString() << std::endl;
}

} // namespace
