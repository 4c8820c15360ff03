// The data-access layer on both engines: one list of cases, run on the file
// and on the PostgreSQL test server (skipped, saying why, where there is no
// server). The server's database is made from the file by the same copy a
// new server installation uses.

#include "DbFixture.h"
#include "common/Servidor.h"
#include "platform/PostgresProvider.h"
#include "platform/Savepoint.h"
#include "platform/ServerDatabase.h"

#include <QDate>
#include <QThread>

using namespace qor;
using namespace qor::db;

namespace {

// Selects which engine one instance of the Provedores suite runs on.
enum class Motor { Arquivo, Servidor };

// Gives each instance a readable suffix in test names instead of a bare index.
std::string nomeMotor(const ::testing::TestParamInfo<Motor> &i)
{
    return i.param == Motor::Arquivo ? "Arquivo" : "Servidor";
}

// Runs every TEST_P once per engine. c points either at the fixture file connection or at a server
// connection whose database is copied from that file, so both start with the same rows.
class Provedores : public qortest::DbTest, public ::testing::WithParamInterface<Motor> {
protected:
    // The base SetUp always builds the fixture file first, because the server case copies from it.
    void SetUp() override
    {
        qortest::DbTest::SetUp();
        if (GetParam() == Motor::Arquivo) {
            c = conn.get();
            return;
        }
        // QOR_EXIGE_SERVIDOR stops the test here when no server is reachable, so nothing after it
        // runs without a server.
        base = std::make_unique<qortest::BaseServidor>();
        QOR_EXIGE_SERVIDOR(*base);
        server = std::make_unique<Connection>(base->conexao());
        server->open();
        copyToServer(*conn, *server);
        c = server.get();
    }

    // Runs Jet SQL through the layer's select and renders each row as "a|b|c". Nulls become
    // "<null>" so they can be told apart from empty text.
    QStringList linhas(const QString &jet, const ParamList &p = {})
    {
        QStringList out;
        const Rows r = c->select(jet, p);
        for (const auto &row : r.rows) {
            QStringList v;
            for (const QVariant &x : row)
                v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }

    std::unique_ptr<qortest::BaseServidor> base;
    std::unique_ptr<Connection> server;
    // Borrowed pointer, owned either by the fixture's conn or by server.
    Connection *c = nullptr;
};

// The Transaction is destroyed by the exception without commit, so the DELETE is rolled back and
// all 4 rows come back. The second block commits explicitly, so its DELETE of the single SemChave
// row stays.
TEST_P(Provedores, TransactionsRollBackUnlessCommitted)
{
    try {
        Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM Empresas"));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 0);
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 4);
    {
        Transaction t(*c, TransactionMode::Immediate);
        EXPECT_EQ(c->execute(QStringLiteral("DELETE FROM SemChave")), 1);
        t.commit();
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM SemChave")).toInt(), 0);
}

// Names are lowercased before comparing because the server may fold identifiers; the expected
// order is alphabetical. "EMPRESAS" also shows that table names are looked up regardless of case.
TEST_P(Provedores, SchemaListsTablesTypesAndKeyInOrder)
{
    QStringList tabelas = c->tables();
    for (QString &t : tabelas)
        t = t.toLower();
    EXPECT_EQ(tabelas, QStringList({QStringLiteral("empresas"), QStringLiteral("notas"), QStringLiteral("semchave")}));
    QStringList chave = c->primaryKey(QStringLiteral("Empresas"));
    EXPECT_EQ(chave.join(u',').toLower(), QStringLiteral("entcodigo,mrfmesano"));
    const QList<ColumnInfo> cols = c->columns(QStringLiteral("EMPRESAS"));
    ASSERT_EQ(cols.size(), 5);
    // Declared types map as follows: VARCHAR to String, DATE to Date, BOOLEAN to Boolean, REAL to
    // Float. In Notas, MEMO maps to Memo and DATETIME to DateTime.
    const FieldType tipos[] = {FieldType::String, FieldType::Date, FieldType::String, FieldType::Boolean, FieldType::Float};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cols[i].type, tipos[i]) << cols[i].name.toStdString() << " " << cols[i].typeName.toStdString();
    EXPECT_TRUE(cols[0].notNull);
    EXPECT_TRUE(cols[1].primaryKey);
    EXPECT_FALSE(cols[2].primaryKey);
    const QList<ColumnInfo> notas = c->columns(QStringLiteral("Notas"));
    ASSERT_EQ(notas.size(), 3);
    EXPECT_EQ(notas[1].type, FieldType::Memo);
    EXPECT_EQ(notas[2].type, FieldType::DateTime);
}

// The hidden rules of Jet give the same rows on both engines.
TEST_P(Provedores, JetMeaningGivesTheSameRows)
{
    struct Caso {
        const char *jet;
        const char *linhas; // rows joined by ";"
    };
    // The cases cover Jet rules. + joins text, and & treats Null as empty text. / always divides
    // as real numbers. #mm/dd/yyyy# is month first, so #02/01/2024# is February and only 00001
    // matches. Text compares without case, True matches -1, and LIKE uses *. Null sorts first in
    // ascending order and last in descending order, as the entValor cases with 00003 show.
    const Caso casos[] = {
        {"SELECT 'a' + 'b'", "ab"},
        {"SELECT 1 + '2'", "3"},
        {"SELECT Null & 'x'", "x"},
        {"SELECT Null & Null", "<null>"},
        {"SELECT 5 / 2", "2.5"},
        {"SELECT entCodigo FROM Empresas WHERE mrfMesAno = #02/01/2024#", "00001"},
        {"SELECT entCodigo FROM Empresas WHERE entNome = 'ALFA SEGUROS' ORDER BY mrfMesAno DESC", "00001;00001"},
        {"SELECT entCodigo FROM Empresas WHERE entAtiva = True AND mrfMesAno = #1/1/2024# ORDER BY entCodigo", "00001;00003"},
        {"SELECT entCodigo FROM Empresas WHERE entAtiva = False", "00002"},
        {"SELECT TOP 2 entNome FROM Empresas WHERE mrfMesAno = #1/1/2024# ORDER BY entNome", "Alfa Seguros;beta previdência"},
        {"SELECT entCodigo FROM Empresas WHERE mrfMesAno = #1/1/2024# ORDER BY entValor", "00003;00001;00002"},
        {"SELECT entCodigo FROM Empresas WHERE mrfMesAno = #1/1/2024# ORDER BY entValor DESC", "00002;00001;00003"},
        {"SELECT 1 AS X, entCodigo FROM Empresas WHERE entCodigo = '00002' UNION SELECT 2 AS X, entCodigo FROM Empresas "
         "WHERE entCodigo = '00003' ORDER BY x DESC", "2|00003;1|00002"},
        {"SELECT IIF(entValor > 15, 'alto', 'baixo') & '/' & entCodigo FROM Empresas WHERE mrfMesAno = #1/1/2024# "
         "AND entValor IS NOT NULL ORDER BY entCodigo",
         "baixo/00001;alto/00002"},
        {"SELECT COUNT(*) FROM Empresas WHERE UCASE(entNome) LIKE 'ALFA*'", "2"},
        {"SELECT entCodigo & '-' & FORMAT(mrfMesAno, 'mm/yyyy') FROM Empresas WHERE entCodigo = '00001' ORDER BY mrfMesAno",
         "00001-01/2024;00001-02/2024"},
        {"SELECT SUM(entValor) FROM Empresas WHERE entCodigo = '00001'", "21.5"},
        {"SELECT entCodigo FROM Empresas WHERE entNome IN ('GAMA', 'delta')", "00003"},
    };
    for (const Caso &k : casos) {
        const QString jet = QString::fromUtf8(k.jet);
        try {
            EXPECT_EQ(linhas(jet).join(u';'), QString::fromUtf8(k.linhas)) << k.jet;
        } catch (const DbError &e) {
            ADD_FAILURE() << k.jet << ": " << e.message().toStdString();
        }
    }
}

// Uses Jet's UPDATE ... INNER JOIN ... SET form. Only the Gama row meets the join, and it gets 1 +
// 100.
TEST_P(Provedores, MultiTableUpdateAndDeleteThroughAJoin)
{
    c->execute(QStringLiteral("UPDATE Empresas INNER JOIN SemChave ON Empresas.entNome = 'Gama' AND SemChave.a = 1 "
                              "SET Empresas.entValor = SemChave.a + 100"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT entValor FROM Empresas WHERE entCodigo = '00003'")),
              QStringList{QStringLiteral("101")});
    // Jet's DELETE Table.* FROM join form removes only the row set to 101 above, leaving 3.
    c->execute(QStringLiteral("DELETE Empresas.* FROM Empresas INNER JOIN SemChave ON Empresas.entValor = SemChave.a + 100"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 3);
}

// ParamList entries are name, type and value. A DateTime at midnight matches rows stored as the
// date 2024-01-01.
TEST_P(Provedores, ParametersBindStoredFormsAndDatasetsReadFieldTypes)
{
    const ParamList p{{QStringLiteral("mes"), FieldType::DateTime, QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                      {QStringLiteral("ativa"), FieldType::Boolean, true}};
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo FROM Empresas WHERE mrfMesAno = :mes AND entAtiva = :ativa "
                                    "ORDER BY entCodigo"),
                     p),
              QStringList({QStringLiteral("00001"), QStringLiteral("00003")}));
    // The dataset must report the same typed values (QDate, Bool, double) with direct access on
    // and off.
    for (bool direto : {true, false}) {
        c->setDirectAccess(direto);
        Query q(c);
        q.setSql(QStringLiteral("SELECT * FROM Empresas WHERE entCodigo = :c ORDER BY mrfMesAno"));
        q.setParam(QStringLiteral("c"), QStringLiteral("00001"), FieldType::String);
        q.open();
        ASSERT_EQ(q.recordCount(), 2) << direto;
        EXPECT_EQ(q.value(QStringLiteral("mrfMesAno")).toDate(), QDate(2024, 1, 1)) << direto;
        EXPECT_EQ(q.value(QStringLiteral("entAtiva")).typeId(), QMetaType::Bool) << direto;
        EXPECT_TRUE(q.value(QStringLiteral("entAtiva")).toBool()) << direto;
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("entValor")).toDouble(), 10.5) << direto;
    }
    // Leaves direct access switched on for whatever runs after this loop.
    c->setDirectAccess(true);
}

// edit, setValue and post write the changed columns back to the one row read. The Boolean true
// lands as -1.
TEST_P(Provedores, DatasetWritesBackByKey)
{
    Query q(c);
    q.setSql(QStringLiteral("SELECT * FROM Empresas WHERE entCodigo = '00002'"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    q.edit();
    q.setValue(QStringLiteral("entNome"), QStringLiteral("Beta Nova"));
    q.setValue(QStringLiteral("entAtiva"), true);
    q.post();
    EXPECT_EQ(linhas(QStringLiteral("SELECT entNome, entAtiva FROM Empresas WHERE entCodigo = '00002'")),
              QStringList{QStringLiteral("Beta Nova|-1")});
}

// Both a duplicate key on (00001, 2024-01-01) and a missing table must raise a DbError in
// Portuguese. The final count of 4 shows the connection still works afterwards.
TEST_P(Provedores, FailuresSpeakPortugueseAndKeepTheConnectionUsable)
{
    try {
        c->execute(QStringLiteral("INSERT INTO Empresas (entCodigo, mrfMesAno) VALUES ('00001', #1/1/2024#)"));
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("já existe um registro com a mesma chave")))
            << e.message().toStdString();
    }
    try {
        c->select(QStringLiteral("SELECT * FROM NaoExiste"));
        FAIL() << "missing table accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não existe"))) << e.message().toStdString();
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 4);
}

// isUsedByOthers must see a second connection opened with the same connection string.
TEST_P(Provedores, ExclusiveUseSeesAnotherProgramConnection)
{
    EXPECT_FALSE(c->isUsedByOthers());
    Connection outra(c->connectionString());
    outra.open();
    if (GetParam() == Motor::Arquivo) {
        // On the file an idle reader holds nothing: only a writer is seen.
        outra.beginTrans(TransactionMode::Immediate);
    }
    EXPECT_TRUE(c->isUsedByOthers());
    if (outra.inTransaction())
        outra.rollbackTrans();
    outra.close();
    // The server lets go of a closed session's locks a moment after it goes.
    bool emUso = true;
    // Polls up to 100 times, 20 ms apart (about 2 s), before expecting the other connection to be
    // no longer seen.
    for (int i = 0; i < 100 && emUso; ++i) {
        emUso = c->isUsedByOthers();
        if (emUso)
            QThread::msleep(20);
    }
    EXPECT_FALSE(emUso);
}

// A job that goes on after an expected failure: the failed step alone is
// undone, and the transaction takes later statements and commits (the
// server would refuse everything after the failure without the savepoint).
TEST_P(Provedores, FailedStepIsUndoneAndTheTransactionGoesOn)
{
    // The row ('00001', 1/1/2024) already exists, so this insert always fails on the key.
    const QString duplicada = QStringLiteral("INSERT INTO Empresas (entCodigo, mrfMesAno) VALUES ('00001', #1/1/2024#)");
    const auto insere = [&](int a) { c->execute(QStringLiteral("INSERT INTO SemChave (a) VALUES (%1)").arg(a)); };
    {
        Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM SemChave"));
        // tryStep returns false on failure and undoes the whole step, including insere(7).
        EXPECT_FALSE(tryStep(*c, [&] {
            insere(7); // written, then undone with its step
            c->execute(duplicada);
        }));
        EXPECT_TRUE(tryStep(*c, [&] { insere(8); }));
        {
            // A failed step inside a savepoint undoes only itself. insere(9) survives, and release
            // keeps it.
            Savepoint fora(*c);
            insere(9);
            EXPECT_FALSE(tryStep(*c, [&] { c->execute(duplicada); }));
            fora.release();
        }
        {
            // A savepoint left without release is undone when it goes out of scope, so 10 is not
            // kept.
            Savepoint abandonado(*c);
            insere(10);
        }
        t.commit();
    }
    // Only 8 and 9 remain: 7 went with its failed step and 10 with the abandoned savepoint.
    EXPECT_EQ(linhas(QStringLiteral("SELECT a FROM SemChave ORDER BY a")), (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    // Outside a transaction a step is a plain statement.
    EXPECT_FALSE(tryStep(*c, [&] { c->execute(duplicada); }));
    EXPECT_TRUE(tryStep(*c, [&] { insere(11); }));
    // Three rows: 8, 9 and 11. The duplicate added nothing.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM SemChave")).toInt(), 3);
}

// Steps that only read share one savepoint instead of setting their own
// (two round trips each on the server): sharing must never let a failed step
// undo what was written outside any step or by an earlier step.
TEST_P(Provedores, StepsThatOnlyReadShareASavepointAndUndoNothingElse)
{
    // le only reads, and falha fails because column nada does not exist.
    const auto insere = [&](int a) { c->execute(QStringLiteral("INSERT INTO SemChave (a) VALUES (%1)").arg(a)); };
    const std::function<void()> le = [&] { c->select(QStringLiteral("SELECT a FROM SemChave")); };
    const std::function<void()> falha = [&] { c->select(QStringLiteral("SELECT nada FROM SemChave")); };
    {
        Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM SemChave"));
        EXPECT_TRUE(tryStep(*c, le));
        insere(1); // outside any step, after a savepoint left standing
        EXPECT_FALSE(tryStep(*c, falha));
        EXPECT_TRUE(tryStep(*c, le));
        EXPECT_TRUE(tryStep(*c, [&] { insere(2); }));
        EXPECT_FALSE(tryStep(*c, [&] {
            insere(3);
            falha();
        }));
        {
            Savepoint fora(*c);
            EXPECT_FALSE(tryStep(*c, falha));
            EXPECT_TRUE(tryStep(*c, le));
            insere(4);
            EXPECT_FALSE(tryStep(*c, [&] {
                insere(5);
                falha();
            }));
            fora.release();
        }
        {
            Savepoint abandonado(*c);
            EXPECT_TRUE(tryStep(*c, [&] { insere(6); }));
            EXPECT_FALSE(tryStep(*c, falha));
        }
        // One step in three fails (i % 3 == 0). At i = 50, 150 and 250 a row 100 + i is written
        // outside any step and must survive the failures that follow.
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(tryStep(*c, i % 3 ? le : falha), i % 3 != 0);
            if (i % 100 == 50)
                insere(100 + i);
        }
        insere(7);
        t.commit();
    }
    // 3 and 5 went with their failed steps, 6 with the abandoned savepoint, and 1, 2, 4 and 7
    // survive. The loop added 150, 250 and 350.
    EXPECT_EQ(linhas(QStringLiteral("SELECT a FROM SemChave ORDER BY a")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("7"),
                           QStringLiteral("150"), QStringLiteral("250"), QStringLiteral("350")}));
}

// Reads sent together: each answer goes to its own statement, in order; a
// failing one gets its error alone and the rest still run, and what the
// transaction wrote before stays. Lots longer than one sending, with failures
// at its edges, too.
TEST_P(Provedores, ReadsSentTogetherAnswerEachInOrder)
{
    const auto insere = [&](int a) { c->execute(QStringLiteral("INSERT INTO SemChave (a) VALUES (%1)").arg(a)); };
    Transaction t(*c);
    c->execute(QStringLiteral("DELETE FROM SemChave"));
    insere(1);
    QStringList sqls;
    // Failures at the first and last statements, at two neighbours and in between. The
    // 120-character padding makes the batch large.
    QList<int> falhas = {0, 7, 8, 299, 420, 499};
    for (int i = 0; i < 500; ++i)
        sqls << (falhas.contains(i) ? QStringLiteral("SELECT nada FROM SemChave")
                                    : QStringLiteral("SELECT a + %1 AS v, '%2' AS enchimento FROM SemChave WHERE a = 1")
                                          .arg(i)
                                          .arg(QString(120, QLatin1Char('x'))));
    // selectBatch returns one result per statement, in the same order, each with either rows or an
    // error.
    const auto r = c->selectBatch(sqls);
    ASSERT_EQ(int(r.size()), 500);
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        if (falhas.contains(i)) {
            // The error keeps the failing statement's own text.
            ASSERT_TRUE(r[size_t(i)].error.has_value());
            EXPECT_EQ(r[size_t(i)].error->sql(), sqls.at(i));
        } else {
            ASSERT_FALSE(r[size_t(i)].error.has_value()) << r[size_t(i)].error->message().toStdString();
            ASSERT_EQ(r[size_t(i)].rows.rows.size(), 1);
            // The one row has a = 1, so the column v reads 1 + i.
            EXPECT_EQ(r[size_t(i)].rows.rows.at(0).at(0).toInt(), 1 + i);
        }
    }
    insere(2);
    t.commit();
    EXPECT_EQ(linhas(QStringLiteral("SELECT a FROM SemChave ORDER BY a")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Outside a transaction as well.
    const auto fora = c->selectBatch({QStringLiteral("SELECT nada FROM SemChave"), QStringLiteral("SELECT COUNT(*) FROM SemChave")});
    EXPECT_TRUE(fora.at(0).error.has_value());
    ASSERT_FALSE(fora.at(1).error.has_value());
    EXPECT_EQ(fora.at(1).rows.rows.at(0).at(0).toInt(), 2);
}

// A key whose parts may be left Null: the same rows go in on both engines,
// and the key is read back as the table's key.
TEST_P(Provedores, KeyWithPartsThatMayBeNull)
{
    // Two of the three key columns allow Null.
    const QString ddl = QStringLiteral(
        "CREATE TABLE Participa (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, tpoID INTEGER, unoID INTEGER, "
        "valor REAL, PRIMARY KEY (entCodigo, tpoID, unoID))");
    const QString linha = QStringLiteral("INSERT INTO Participa VALUES ('00002', NULL, 5, 0)");
    // On the file the table is made directly. On the server it is built on a separate scratch file
    // and copied over.
    if (GetParam() == Motor::Arquivo) {
        conn->executeNative(ddl);
        conn->executeNative(linha);
    } else {
        // Made on a file and copied, as a new server installation is.
        Connection arquivo(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(scratch.file(QStringLiteral("chave.db"))));
        arquivo.open(Connection::OpenMode::CreateIfMissing);
        arquivo.executeNative(ddl);
        arquivo.executeNative(linha);
        copyToServer(arquivo, *c);
    }
    // The key columns come back in declared order, lowercased because the server may fold names.
    EXPECT_EQ(c->primaryKey(QStringLiteral("Participa")).join(u',').toLower(), QStringLiteral("entcodigo,tpoid,unoid"));
    int partes = 0;
    for (const ColumnInfo &ci : c->columns(QStringLiteral("Participa")))
        partes += ci.primaryKey ? 1 : 0;
    EXPECT_EQ(partes, 3);

    const QString nula = QStringLiteral("INSERT INTO Participa (entCodigo, tpoID, unoID, valor) VALUES ('00001', NULL, NULL, 1)");
    const QString cheia = QStringLiteral("INSERT INTO Participa (entCodigo, tpoID, unoID, valor) VALUES ('00001', 1, 2, 1)");
    EXPECT_NO_THROW(c->execute(nula));
    // The same all-Null key inserted twice must be accepted, because Nulls in key parts never
    // count as equal. A complete key inserted twice must fail.
    EXPECT_NO_THROW(c->execute(nula)) << "Nulls in a key never clash";
    EXPECT_NO_THROW(c->execute(cheia));
    EXPECT_THROW(c->execute(cheia), DbError);
    // The expected order puts Null tpoID before 1, following Jet's Nulls-first ascending sort on
    // both engines.
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, tpoID, unoID FROM Participa ORDER BY entCodigo, tpoID")),
              (QStringList{QStringLiteral("00001|<null>|<null>"), QStringLiteral("00001|<null>|<null>"),
                           QStringLiteral("00001|1|2"), QStringLiteral("00002|<null>|5")}));
}

INSTANTIATE_TEST_SUITE_P(DoisMotores, Provedores, ::testing::Values(Motor::Arquivo, Motor::Servidor), nomeMotor);

// Only on the server: what has no counterpart on the file.
class Servidor : public ::testing::Test {
protected:
    // Each test checks for a server with QOR_EXIGE_SERVIDOR before using base.
    qortest::BaseServidor base;
};

// Each case changes one key of the working connection string, so open fails in one known way. Each
// failure must give its own Portuguese message and leave the connection closed.
TEST_F(Servidor, RefusedLoginAndDownServerGiveClearMessages)
{
    QOR_EXIGE_SERVIDOR(base);
    struct Caso {
        const char *chave, *valor, *mensagem;
    };
    const Caso casos[] = {
        {"Data Source", "qor_nao_existe", "não existe no servidor"},
        {"User ID", "ninguem", "recusou o acesso"},
        {"Host", "/nao/existe", "não está acessível"},
    };
    for (const Caso &k : casos) {
        ConnectionString cs(base.conexao());
        cs.setValue(QString::fromUtf8(k.chave), QString::fromUtf8(k.valor));
        Connection c(cs.toString());
        try {
            c.open();
            ADD_FAILURE() << "opened with " << k.chave << "=" << k.valor;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(k.mensagem))) << e.message().toStdString();
        }
        EXPECT_FALSE(c.isOpen()) << k.chave;
    }
}

// Each iteration makes a fresh table t0 or t1 and points view t at it, so the fixed statements in
// passos reach that table.
TEST_F(Servidor, ConnectionDroppedMidJobRollsBackAndSaysSo)
{
    QOR_EXIGE_SERVIDOR(base);
    // What the job does once its connection is gone: a statement, or reads
    // sent together.
    const std::function<void(Connection &)> passos[] = {
        [](Connection &c) { c.execute(QStringLiteral("INSERT INTO t (a) VALUES (3)")); },
        [](Connection &c) { c.selectBatch(QStringList(40, QStringLiteral("SELECT a FROM t"))); },
    };
    int n = 0;
    for (const auto &passo : passos) {
        SCOPED_TRACE(n);
        const QString tabela = QStringLiteral("t%1").arg(n++);
        Connection c(base.conexao());
        c.open();
        c.executeNative(QStringLiteral("CREATE TABLE %1 (a integer)").arg(tabela));
        c.execute(QStringLiteral("INSERT INTO %1 (a) VALUES (1)").arg(tabela));
        c.executeNative(QStringLiteral("CREATE OR REPLACE VIEW t AS SELECT a FROM %1").arg(tabela));
        // Backend process id of c's session, used by admin to kill it mid-transaction.
        const QVariant pid = c.selectNative(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0);
        Connection admin(base.conexao());
        admin.open();
        try {
            Transaction tx(c);
            c.execute(QStringLiteral("INSERT INTO %1 (a) VALUES (2)").arg(tabela));
            // After this the session is gone. The next step must fail with a connection message
            // instead of continuing.
            admin.selectNative(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            passo(c);
            tx.commit();
            ADD_FAILURE() << "the job went on without its connection";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("conexão com o servidor"))) << e.message().toStdString();
        }
        // Only the row inserted before the transaction remains. The row from the killed
        // transaction was rolled back.
        EXPECT_EQ(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1);
    }
}

TEST_F(Servidor, StatementTimeOutCancelsALongStatement)
{
    QOR_EXIGE_SERVIDOR(base);
    Connection c(base.conexao());
    // The time-out is set before open. A 2-second pg_sleep must then be cancelled with the "tempo
    // limite" message.
    setStatementTimeout(c, 100);
    c.open();
    try {
        c.selectNative(QStringLiteral("SELECT pg_sleep(2)"));
        FAIL() << "no time-out";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tempo limite"))) << e.message().toStdString();
    }
    // The connection must still answer after the cancelled statement.
    setStatementTimeout(c, 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

} // namespace
