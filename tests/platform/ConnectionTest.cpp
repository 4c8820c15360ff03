/*
 * Runs the database connection against real SQLite files in a scratch directory. The tests cover
 * opening and creating files, refusing bad files and providers, changing parameters, rollback and
 * scoped transactions, reading the schema, compacting into a new file, seeing another writer,
 * attached source files, selecting rows and native statements. Most tests use the fixture's open
 * connection `conn` on the file at `path`, which starts with four Empresas rows and one SemChave
 * row. Results are checked through the connection, through `fileRows`, or by hashing the file on
 * disk while no connection has it open.
 */
#include "DbFixture.h"

#include <QCryptographicHash>
#include <QFile>

using namespace qor;
using namespace qor::db;

namespace {

// Hashes the whole file with SHA-256, or returns an empty array when the file cannot be opened, so
// two unreadable paths compare equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Without CreateIfMissing, opening a file that does not exist must throw a Portuguese message and
// leave the connection closed; only the create mode makes the file.
TEST(ConnectionOpen, MissingFileFailsUnlessCreationIsAsked)
{
    qortest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("novo.db"));
    Connection c(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(file));
    try {
        c.open();
        FAIL() << "opened a missing file";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não foi encontrado"))) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
    // Checked before the second open to prove the failed attempt left no empty file behind.
    EXPECT_FALSE(QFile::exists(file));
    // databasePath then gives back the Data Source value exactly as it was written in the
    // connection string.
    c.open(Connection::OpenMode::CreateIfMissing);
    EXPECT_TRUE(c.isOpen());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(c.databasePath(), file);
}

// A file of 4096 'x' bytes is not a SQLite database, so open must throw rather than accept it. A
// QPSQL string counts as a server provider, yet opening it still throws here.
TEST(ConnectionOpen, RefusesFilesThatAreNoDatabaseAndUnbuiltProviders)
{
    qortest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("texto.db"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    Connection c(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(file));
    EXPECT_THROW(c.open(), DbError);
    EXPECT_FALSE(c.isOpen());

    Connection pg(QStringLiteral("Provider=QPSQL;Data Source=qor;Host=localhost"));
    EXPECT_TRUE(pg.isSqlServerProvider());
    EXPECT_THROW(pg.open(), DbError);
}

// setParameter throws while the connection is open. After close, the key is matched without regard
// to case, so "data source" rewrites the existing "Data Source" pair in place, and the next open
// uses the new file.
TEST(ConnectionOpen, ParametersChangeOnlyWhileClosed)
{
    qortest::ScratchDir dir;
    Connection c(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(dir.file(QStringLiteral("a.db"))));
    c.open(Connection::OpenMode::CreateIfMissing);
    EXPECT_THROW(c.setParameter(QStringLiteral("Data Source"), dir.file(QStringLiteral("b.db"))), DbError);
    c.close();
    c.setParameter(QStringLiteral("data source"), dir.file(QStringLiteral("b.db")));
    EXPECT_EQ(c.connectionString(), QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(dir.file(QStringLiteral("b.db"))));
    c.open(Connection::OpenMode::CreateIfMissing);
    EXPECT_EQ(c.databasePath(), dir.file(QStringLiteral("b.db")));
}

using ConnectionTest = qortest::DbTest;

// The hash is taken while the connection is closed, then the connection reopens and does work in a
// transaction that is rolled back. The same hash afterwards proves nothing reached the file.
TEST_F(ConnectionTest, RollbackLeavesTheFileAsItWas)
{
    conn->close();
    const QByteArray before = fileHash(path);
    conn->open();
    conn->beginTrans();
    EXPECT_TRUE(conn->inTransaction());
    // A second beginTrans during a transaction throws instead of nesting.
    EXPECT_THROW(conn->beginTrans(), DbError); // no nesting
    conn->execute(QStringLiteral("DELETE FROM Empresas"));
    conn->execute(QStringLiteral("INSERT INTO SemChave (a, b) VALUES (9, 'nove')"));
    // The delete is visible inside the transaction, so the equal hash later comes from the
    // rollback and not from a statement that did nothing.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
    conn->rollbackTrans();
    EXPECT_FALSE(conn->inTransaction());
    conn->close();
    EXPECT_EQ(fileHash(path), before);
}

// A Transaction that goes out of scope without commit rolls back, here while an exception unwinds,
// and all four Empresas rows are still there. After commit, the delete stays.
TEST_F(ConnectionTest, ScopedTransactionRollsBackUnlessCommitted)
{
    try {
        Transaction t(*conn);
        conn->execute(QStringLiteral("DELETE FROM Empresas"));
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM Empresas")), QStringList{QStringLiteral("4")});
    {
        Transaction t(*conn);
        conn->execute(QStringLiteral("DELETE FROM SemChave"));
        t.commit();
    }
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM SemChave")), QStringList{QStringLiteral("0")});
}

TEST_F(ConnectionTest, SchemaListsUserTablesColumnsAndCompositeKey)
{
    // The table is created through the raw Qt handle; the AUTOINCREMENT column makes the engine
    // keep its sqlite_sequence table, which tables() must leave out.
    QSqlQuery(conn->qtDatabase()).exec(QStringLiteral("CREATE TABLE Seq (id INTEGER PRIMARY KEY AUTOINCREMENT)"));
    conn->execute(QStringLiteral("INSERT INTO Seq (id) VALUES (NULL)"));
    // sqlite_sequence exists now and must not show.
    EXPECT_EQ(conn->tables(), (QStringList{"Empresas", "Notas", "SemChave", "Seq"}));
    // The table name is found without regard to case, and the composite key comes back in declared
    // order.
    EXPECT_EQ(conn->primaryKey(QStringLiteral("empresas")),
              (QStringList{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")}));
    EXPECT_TRUE(conn->primaryKey(QStringLiteral("SemChave")).isEmpty());
    // String columns report their declared length, here 5 and 60; the other types report size 0.
    const QList<ColumnInfo> cols = conn->columns(QStringLiteral("Empresas"));
    ASSERT_EQ(cols.size(), 5);
    struct {
        const char *name;
        FieldType type;
        int size;
        bool notNull;
        bool pk;
    } expected[] = {
        {"entCodigo", FieldType::String, 5, true, true},   {"mrfMesAno", FieldType::Date, 0, true, true},
        {"entNome", FieldType::String, 60, false, false},  {"entAtiva", FieldType::Boolean, 0, false, false},
        {"entValor", FieldType::Float, 0, false, false},
    };
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(cols[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(cols[i].size, expected[i].size) << expected[i].name;
        EXPECT_EQ(cols[i].notNull, expected[i].notNull) << expected[i].name;
        EXPECT_EQ(cols[i].primaryKey, expected[i].pk) << expected[i].name;
    }
    // A row-id key is numbered by the engine but is a counter only when declared so.
    EXPECT_EQ(conn->columns(QStringLiteral("Notas")).at(0).type, FieldType::Integer);
    EXPECT_TRUE(conn->columns(QStringLiteral("Notas")).at(0).autoNumber);
    EXPECT_EQ(conn->columns(QStringLiteral("Seq")).at(0).type, FieldType::AutoInc);
    EXPECT_FALSE(cols[0].autoNumber);
    // An unknown table gives an empty list rather than an error.
    EXPECT_TRUE(conn->columns(QStringLiteral("NaoExiste")).isEmpty());
}

TEST_F(ConnectionTest, CompactionCopiesContentAndNeverOverwrites)
{
    // One row is deleted first, so the copy must hold only the three remaining rows, in key order,
    // with dates read back as dd/MM/yyyy text.
    conn->execute(QStringLiteral("DELETE FROM Empresas WHERE entCodigo = '00003'"));
    conn->close();
    const QByteArray sourceBefore = fileHash(path);
    const QString target = scratch.file(QStringLiteral("compacto.db"));
    // The source hash taken before compact must be unchanged after it, so compact only reads the
    // source.
    ASSERT_TRUE(compact(path, target));
    EXPECT_EQ(fileHash(path), sourceBefore);

    Connection copy(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(target));
    copy.open();
    Query q(&copy);
    q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome FROM Empresas ORDER BY entCodigo, mrfMesAno"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.field(0).asString() + QLatin1Char('|') + q.field(1).asString() + QLatin1Char('|') + q.field(2).asString();
    EXPECT_EQ(rows, (QStringList{"00001|01/01/2024|Alfa Seguros", "00001|01/02/2024|Alfa Seguros",
                                 "00002|01/01/2024|beta previdência"}));
    EXPECT_EQ(copy.primaryKey(QStringLiteral("Empresas")).size(), 2);
    copy.close();

    // An existing target is never replaced; a missing or broken source fails.
    const QByteArray targetBefore = fileHash(target);
    // Each of these calls returns false: a target that already exists (its bytes are unchanged), a
    // source that does not exist (the target is not created), and a source that is its own target.
    EXPECT_FALSE(compact(path, target));
    EXPECT_EQ(fileHash(target), targetBefore);
    EXPECT_FALSE(compact(scratch.file(QStringLiteral("nao-existe.db")), scratch.file(QStringLiteral("x.db"))));
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("x.db"))));
    EXPECT_FALSE(compact(path, path));
}

TEST_F(ConnectionTest, ExclusiveUseCheckSeesAnotherHolder)
{
    // Checked first, so the later true comes from the other connection and not from `conn` itself.
    EXPECT_FALSE(conn->isUsedByOthers());
    Connection other(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(path));
    other.open();
    other.beginTrans();
    // The open transaction with an uncommitted insert keeps the other connection's write lock
    // until rollback, which is what isUsedByOthers detects.
    other.execute(QStringLiteral("INSERT INTO SemChave (a, b) VALUES (3, 'tres')")); // holds a write lock
    EXPECT_TRUE(conn->isUsedByOthers());
    other.rollbackTrans();
    EXPECT_FALSE(conn->isUsedByOthers());
}

TEST_F(ConnectionTest, AttachedSourceFileIsBound)
{
    // A second database that a statement reads through an engine attachment.
    const QString otherFile = scratch.file(QStringLiteral("outro banco's.db"));
    {
        Connection o(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(otherFile));
        o.open(Connection::OpenMode::CreateIfMissing);
        QSqlQuery(o.qtDatabase()).exec(QStringLiteral("CREATE TABLE Copia (x INTEGER)"));
        o.execute(QStringLiteral("INSERT INTO Copia (x) VALUES (42)"));
    }
    // The statement names the file as Jet does; the connection attaches it
    // (the name bound, quote and all) and detaches it afterwards.
    const QString sql = QStringLiteral("SELECT x FROM Copia IN \"%1\"").arg(otherFile);
    // Jet's IN "file" form reads Copia from the other file and returns 42. The next statement
    // still reads the four Empresas rows of the main file.
    EXPECT_EQ(conn->scalar(sql).toInt(), 42);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 4);
    QSqlQuery list(conn->qtDatabase());
    ASSERT_TRUE(list.exec(QStringLiteral("PRAGMA database_list")));
    int attached = 0;
    while (list.next())
        ++attached;
    EXPECT_EQ(attached, 1); // only "main" remains
    EXPECT_THROW(conn->scalar(QStringLiteral("SELECT x FROM Copia IN \"%1\"").arg(scratch.file(QStringLiteral("nada.db")))),
                 DbError);
}

// The parameter written as ":m" is bound by the name "M", so parameter names are matched without
// regard to case.
TEST_F(ConnectionTest, SelectReadsEveryRowWithColumnsByName)
{
    const Rows r = conn->select(QStringLiteral("SELECT entCodigo, entValor FROM Empresas WHERE mrfMesAno = :m "
                                               "ORDER BY entCodigo"),
                                {{QStringLiteral("M"), QDate(2024, 1, 1)}});
    // Rows keeps the column names as written. indexOf ignores case and returns -1 for an unknown
    // name; value returns an invalid QVariant for a Null, for a row past the end and for an
    // unknown column.
    EXPECT_EQ(r.columns, (QStringList{QStringLiteral("entCodigo"), QStringLiteral("entValor")}));
    ASSERT_EQ(r.count(), 3);
    EXPECT_EQ(r.indexOf(QStringLiteral("ENTVALOR")), 1);
    EXPECT_EQ(r.indexOf(QStringLiteral("nada")), -1);
    EXPECT_EQ(r.value(0, QStringLiteral("entcodigo")).toString(), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(r.value(1, 1).toDouble(), 20.0);
    EXPECT_FALSE(r.value(2, 1).isValid()); // Null
    EXPECT_FALSE(r.value(3, 0).isValid()); // past the end
    EXPECT_FALSE(r.value(0, QStringLiteral("nada")).isValid());
    // A statement with a result changes nothing, whatever ran before it.
    conn->execute(QStringLiteral("UPDATE Empresas SET entValor = 1"));
    // The UPDATE just before changes all four rows, yet execute on a SELECT returns 0, not that
    // earlier change count.
    EXPECT_EQ(conn->execute(QStringLiteral("SELECT * FROM Empresas")), 0);
}

// A dataset reads the same fields and values whichever path the statements
// take: the driver's general one or the engine's handle.
TEST_F(ConnectionTest, DatasetReadsTheSameOnBothPaths)
{
    // The statement mixes table columns, a cross join with the one SemChave row (giving four
    // rows), a constant expression and the Jet function UCase. This tests metadata and values
    // where the two paths could differ.
    const QString sql = QStringLiteral(
        "SELECT E.entCodigo, E.mrfMesAno, E.entNome, E.entAtiva, E.entValor, S.b, 1 + 1 AS dois, "
        "UCase(E.entNome) AS maior FROM Empresas AS E, SemChave AS S ORDER BY E.entCodigo, E.mrfMesAno");
    // Switches the access path, then records each field's name, type name, table, origin and size,
    // and every value with its QVariant type name. The two lists must match entry for entry.
    auto le = [&](bool direto) {
        conn->setDirectAccess(direto);
        Query q(conn.get());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const Field &f = q.field(i);
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(f.name(), fieldTypeName(f.type()), f.tableName(), f.originName())
                       .arg(f.size());
        }
        for (q.first(); !q.eof(); q.next())
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.field(i).value();
                out << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
            }
        return out;
    };
    const QStringList geral = le(false);
    const QStringList direto = le(true);
    EXPECT_EQ(direto, geral);
    // Guards against both lists being equal but wrong: entValor must report Float, table Empresas,
    // origin entValor and size 0.
    EXPECT_TRUE(geral.contains(QStringLiteral("entValor Float Empresas entValor 0"))) << geral.join(u'\n').toStdString();
}

TEST_F(ConnectionTest, NativeStatementsAreNotTranslatedAndBindByPosition)
{
    // Native statements bind a plain list to "?" by position; a multi-row insert returns 2, and
    // the null QVariant is stored as NULL, which the later count of 1 confirms.
    conn->executeNative(QStringLiteral("CREATE TABLE Nativa (id INTEGER PRIMARY KEY, nome TEXT)"));
    EXPECT_EQ(conn->executeNative(QStringLiteral("INSERT INTO Nativa (nome) VALUES (?), (?)"),
                                  {QStringLiteral("um"), QVariant()}),
              2);
    const Rows info = conn->selectNative(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                                         {QStringLiteral("Nativa")});
    ASSERT_EQ(info.count(), 2);
    EXPECT_EQ(info.value(1, 0).toString(), QStringLiteral("nome"));
    EXPECT_EQ(conn->selectNative(QStringLiteral("SELECT COUNT(*) FROM Nativa WHERE nome IS NULL")).value(0, 0).toInt(), 1);
    // Jet text is the engine's only after translation.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE mrfMesAno = #01/01/2024#")).toInt(), 3);
    EXPECT_THROW(conn->selectNative(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE mrfMesAno = #01/01/2024#")),
                 DbError);
    // A failure names the statement the caller wrote.
    try {
        conn->executeNative(QStringLiteral("INSERT INTO Nada VALUES (1)"));
        ADD_FAILURE();
    } catch (const DbError &e) {
        // The error carries the statement text exactly as the caller gave it, and the message
        // names the missing table.
        EXPECT_EQ(e.sql(), QStringLiteral("INSERT INTO Nada VALUES (1)"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nada"))) << e.message().toStdString();
    }
}

TEST_F(ConnectionTest, ImmediateTransactionHoldsTheDatabaseFromItsStart)
{
    Connection other(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(path));
    other.open();
    {
        // A default Transaction takes no write lock until something is written, so the other
        // connection sees the file as free.
        Transaction t(*conn);
        EXPECT_FALSE(other.isUsedByOthers()); // nothing written yet
    }
    {
        // An Immediate transaction locks the database as soon as it starts. When it ends without
        // commit, the delete is undone (SemChave still has 1 row) and the lock is released.
        Transaction t(*conn, TransactionMode::Immediate);
        EXPECT_TRUE(other.isUsedByOthers());
        conn->execute(QStringLiteral("DELETE FROM SemChave"));
    } // rolled back
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_FALSE(other.isUsedByOthers());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM SemChave")), QStringList{QStringLiteral("1")});
}

} // namespace

// Statements are kept prepared and run again by their text: a run after the
// table was rebuilt sees the table as it is now (columns and rows), and a
// connection closed and opened again starts afresh.
TEST_F(ConnectionTest, StatementRunAgainSeesTheTableAsItIsNow)
{
    const QString sql = QStringLiteral("SELECT * FROM Refeita WHERE 0 = 0");
    conn->executeNative(QStringLiteral("CREATE TABLE Refeita (a INTEGER, velha TEXT)"));
    conn->executeNative(QStringLiteral("INSERT INTO Refeita VALUES (1, 'x')"));
    // The first run prepares and keeps the statement for this text.
    EXPECT_EQ(conn->select(sql).columns, (QStringList{"a", "velha"}));
    conn->executeNative(QStringLiteral("DROP TABLE Refeita"));
    // The table is rebuilt with different columns between two runs of the same text; the kept
    // statement must not report the old columns.
    conn->executeNative(QStringLiteral("CREATE TABLE Refeita (a INTEGER, nova TEXT, outra INTEGER)"));
    Rows r = conn->select(sql);
    EXPECT_EQ(r.columns, (QStringList{"a", "nova", "outra"}));
    EXPECT_TRUE(r.rows.isEmpty());
    // The same insert text runs twice with :a bound to 2 and then 5; the sum of 7 shows each run
    // used its own value.
    conn->execute(QStringLiteral("INSERT INTO Refeita (a, nova, outra) VALUES (:a, 'y', 3)"), {{QStringLiteral("a"), 2}});
    conn->execute(QStringLiteral("INSERT INTO Refeita (a, nova, outra) VALUES (:a, 'y', 3)"), {{QStringLiteral("a"), 5}});
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SUM(a) FROM Refeita")).toInt(), 7);
    // After closing and reopening, the same select runs from scratch and sees both inserted rows.
    conn->close();
    conn->open();
    EXPECT_EQ(conn->select(sql).rows.size(), 2);
}
