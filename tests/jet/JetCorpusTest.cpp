// The whole statements the program runs, each translated and prepared
// against a schema holding the tables and columns they use.

#include "JetTestDb.h"
#include "common/TestUtil.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads a file from the test data folder as UTF-8. A file that cannot be opened gives an empty
// string. The schema's ASSERT catches that case, and for the corpus it shows up as zero
// statements, which fails the count check.
QString readData(const QString &name)
{
    QFile f(qortest::dataPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Splits on lines that hold only ";" once trimmed. A semicolon at the end of a line of text does
// not end a statement. Lines beginning with "--" at column 0 are dropped, while indented ones are
// kept. Statements that are blank once trimmed are skipped, and text left after the last ";" still
// counts. Example: "SELECT 1\n;\n-- x\nSELECT 2" gives "SELECT 1" and "SELECT 2".
QStringList statements(const QString &text)
{
    QStringList out;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(u"--"_qs))
            continue;
        if (line.trimmed() == u";"_qs) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

TEST(JetCorpus, EveryProgramStatementTranslatesAndPrepares)
{
    const QString schema = readData(u"schema.sql"_qs);
    const QStringList corpus = statements(readData(u"corpus.sql"_qs));
    ASSERT_FALSE(schema.isEmpty());
    ASSERT_GT(corpus.size(), 200);

    jettest::Db db;
    db.native(schema);
    // Finds the table name when a translation starts with "CREATE TABLE name AS ".
    static const QRegularExpression createAs(uR"(^CREATE TABLE (\S+) AS )"_qs);
    int prepared = 0;
    QStringList failures;
    for (const QString &jet : corpus) {
        try {
            const qor::jet::Translation t = qor::jet::translate(jet);
            // SELECT ... INTO makes its table: prepare it where the table is new.
            const auto m = createAs.match(t.sql);
            // The savepoint undoes the DROP of a schema table before the next statement runs, so
            // later statements still see that table.
            db.native(u"SAVEPOINT corpus"_qs);
            if (m.hasMatch())
                db.native(u"DROP TABLE IF EXISTS "_qs + m.captured(1));
            for (const auto &a : t.attachments)
                db.native(u"ATTACH DATABASE ':memory:' AS "_qs + a.alias);
            sqlite3_stmt *st = nullptr;
            const QByteArray sql = t.sql.toUtf8();
            // Statements are only prepared, never stepped, so nothing is read or written. A
            // failure keeps the Jet text, its translation and SQLite's message.
            if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK)
                ++prepared;
            else
                failures << jet + u"\n  -> "_qs + t.sql + u"\n  -> "_qs + QString::fromUtf8(sqlite3_errmsg(db.handle()));
            // sqlite3_finalize accepts the null handle left by a failed prepare.
            sqlite3_finalize(st);
            db.native(u"ROLLBACK TO corpus; RELEASE corpus"_qs);
            for (const auto &a : t.attachments)
                db.native(u"DETACH DATABASE "_qs + a.alias);
        } catch (const std::exception &e) {
            failures << jet + u"\n  -> "_qs + QString::fromUtf8(e.what());
        }
    }
    std::printf("[ corpus   ] %lld statements tried, %d prepared\n", static_cast<long long>(corpus.size()), prepared);
    EXPECT_EQ(prepared, corpus.size()) << failures.join(u"\n"_qs).toStdString();
}

TEST(JetCorpus, FragmentsAreListedWithTheirReason)
{
    // Each line that does not start with "#" must be a fragment, a tab, then a non-empty reason.
    const QStringList lines = readData(u"fragments.txt"_qs).split(u'\n', Qt::SkipEmptyParts);
    int listed = 0;
    for (const QString &line : lines) {
        if (line.startsWith(u'#'))
            continue;
        // indexOf gives -1 when there is no tab and 0 when the fragment is empty. Both fail the
        // ASSERT, which stops the test at that line.
        const int tab = int(line.indexOf(u'\t'));
        ASSERT_GT(tab, 0) << "no reason: " << line.toStdString();
        EXPECT_FALSE(line.mid(tab + 1).trimmed().isEmpty()) << line.toStdString();
        ++listed;
    }
    std::printf("[ corpus   ] %d statement fragments listed with their reason\n", listed);
    EXPECT_GT(listed, 0);
}

} // namespace
