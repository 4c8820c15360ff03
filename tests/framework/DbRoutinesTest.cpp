/*
 * Tests the database helper routines against a SQLite file rebuilt for each test. The routines
 * covered are parameter setting whose typing depends on the provider, reading and rewriting
 * connection-string keys, table, column, key and type lists, type-code names, the non-profit
 * register lookup, and file compaction. BaseDeTeste creates the file in a scratch directory, opens
 * it and runs kEsquema before each test, and it restores the global selection afterwards through
 * SelecaoGuardada. Tests that only need the provider string build their own unopened connection
 * instead.
 */
#include "GlobalFixture.h"
#include "framework/Selecao.h"

#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace qor;

namespace {

// The key lists entCodigo before mrfMesAno while the columns are declared the other way round,
// which lets the schema test tell key order from column order. Booleans are stored as -1 and 0,
// and one company code contains a quote. Company 00001 has a second month carrying a timestamp.
// The five rows are the count the compaction and null-date tests expect.
const char *kEsquema[] = {
    // Key columns declared in another order than the key itself.
    "CREATE TABLE Entidades (mrfMesAno DATE NOT NULL, entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, "
    "entNome VARCHAR(120) COLLATE NOCASE, entFinsLucrativos CHAR(1) COLLATE NOCASE, entAtiva BOOLEAN, "
    "entValor REAL, entQtd SMALLINT, entNum INTEGER, entLogo BLOB, entNotas MEMO, entAlterado DATETIME, "
    "PRIMARY KEY (entCodigo, mrfMesAno))",
    "CREATE TABLE Avulsa (a INTEGER, b VARCHAR(10) COLLATE NOCASE)",
    "INSERT INTO Entidades (mrfMesAno, entCodigo, entNome, entFinsLucrativos, entAtiva) "
    "VALUES ('2024-01-01', '00001', 'Alfa', 'S', -1)",
    "INSERT INTO Entidades (mrfMesAno, entCodigo, entNome, entFinsLucrativos, entAtiva) "
    "VALUES ('2024-01-01', '00002', 'Beta', 'N', 0)",
    "INSERT INTO Entidades (mrfMesAno, entCodigo, entNome, entFinsLucrativos, entAtiva) "
    "VALUES ('2024-01-01', '00003', 'Gama', NULL, -1)",
    "INSERT INTO Entidades (mrfMesAno, entCodigo, entNome, entFinsLucrativos, entAtiva) "
    "VALUES ('2024-01-01', 'AB''CD', 'Delta', 'S', 0)",
    "INSERT INTO Entidades (mrfMesAno, entCodigo, entNome, entFinsLucrativos, entAtiva, entAlterado) "
    "VALUES ('2024-02-01', '00001', 'Alfa', 'N', -1, '2024-02-10 10:30:00')",
};

class BaseDeTeste : public qortest::SelecaoGuardada {
protected:
    void SetUp() override
    {
        qortest::SelecaoGuardada::SetUp();
        caminho = scratch.file(QStringLiteral("qor.db"));
        conexao = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(caminho));
        conexao->open(db::Connection::OpenMode::CreateIfMissing);
        QSqlQuery q(conexao->qtDatabase());
        for (const char *sql : kEsquema)
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }
    void TearDown() override
    {
        conexao.reset();
        qortest::SelecaoGuardada::TearDown();
    }

    // Walks from first() to eof() and sorts the result, so comparisons do not depend on the order
    // the database returns rows, for example from a UNION.
    QStringList nomes(db::Query &q, const QString &campo)
    {
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.value(campo).toString();
        r.sort();
        return r;
    }

    qortest::ScratchDir scratch;
    QString caminho;
    // Members are destroyed in reverse declaration order, so even without TearDown the connection
    // would go before the scratch directory that holds its file.
    std::unique_ptr<db::Connection> conexao;
};

// ---------------------------------------------------------------------------
// Parameters typed by provider

TEST_F(BaseDeTeste, DateSetsEveryOccurrenceAsIsoTextWhateverTheCase)
{
    db::Query q(conexao.get());
    q.setSql(QStringLiteral("SELECT entNome FROM Entidades WHERE mrfMesAno = :mrfMesAno AND entCodigo = '00001' "
                            "UNION SELECT entNome FROM Entidades WHERE mrfMesAno = :MRFMESANO AND entCodigo = '00002'"));
    // The two placeholders differ only in case and are both set by one call under a third
    // spelling, so names match without regard to case. On SQLite the date becomes ISO text typed
    // ftString, even though ftDateTime was requested.
    SetaParametroADO(q, QStringLiteral("MrfMesAno"), QDate(2024, 1, 1), ftDateTime);
    const db::Param *p = q.param(QStringLiteral("mrfmesano"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, ftString);
    EXPECT_EQ(p->value, QVariant(QStringLiteral("2024-01-01")));
    q.open();
    EXPECT_EQ(nomes(q, QStringLiteral("entNome")), QStringList({QStringLiteral("Alfa"), QStringLiteral("Beta")}));
}

TEST_F(BaseDeTeste, DateFormsOnTheEmbeddedSide)
{
    struct Caso {
        QVariant valor;
        db::FieldType tipo;
        QVariant esperado;
    };
    // A midnight time is written as the date alone and any other time as the date plus hh:mm:ss,
    // the form entAlterado is stored in. 2024-03-04 would become 3 April if day and month were
    // swapped.
    const Caso casos[] = {
        {QDate(2024, 5, 1), ftDate, QStringLiteral("2024-05-01")},
        {QDate(2024, 5, 1), ftDateTime, QStringLiteral("2024-05-01")},
        {QDateTime(QDate(2024, 5, 1), QTime(0, 0)), ftDateTime, QStringLiteral("2024-05-01")},
        {QDateTime(QDate(2024, 2, 10), QTime(10, 30)), ftDateTime, QStringLiteral("2024-02-10 10:30:00")},
        // a day that a day/month text would turn into another date
        {QDate(2024, 3, 4), ftDateTime, QStringLiteral("2024-03-04")},
    };
    db::Query q(conexao.get());
    q.setSql(QStringLiteral("SELECT entNome FROM Entidades WHERE entAlterado = :d"));
    for (const Caso &c : casos) {
        SetaParametroADO(q, QStringLiteral("d"), c.valor, c.tipo);
        EXPECT_EQ(q.param(QStringLiteral("d"))->type, ftString);
        EXPECT_EQ(q.param(QStringLiteral("d"))->value, c.esperado) << c.valor.toString().toStdString();
    }
    // The stored datetime is found by the value of the same instant.
    SetaParametroADO(q, QStringLiteral("d"), QDateTime(QDate(2024, 2, 10), QTime(10, 30)), ftDateTime);
    // The bound text equals the value stored for 00001 in February, so exactly one row matches.
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(BaseDeTeste, NullDateKeepsItsTypeAndUnknownNameIsIgnored)
{
    db::Query q(conexao.get());
    q.setSql(QStringLiteral("SELECT entNome FROM Entidades WHERE entAlterado = :d OR :d IS NULL"));
    for (db::FieldType t : {ftDate, ftDateTime}) {
        // A null value keeps whichever date type was given instead of becoming ftString.
        SetaParametroADO(q, QStringLiteral("D"), QVariant(), t);
        EXPECT_EQ(q.param(QStringLiteral("d"))->type, t);
        EXPECT_TRUE(q.param(QStringLiteral("d"))->value.isNull());
    }
    const QStringList antes = q.paramNames();
    // A name the SQL does not contain neither throws nor adds a parameter.
    EXPECT_NO_THROW(SetaParametroADO(q, QStringLiteral("naoExiste"), 5, ftInteger));
    EXPECT_EQ(q.paramNames(), antes);
    EXPECT_EQ(q.param(QStringLiteral("naoExiste")), nullptr);
    q.open();
    // The OR :d IS NULL branch lets the null parameter match every row, all five.
    EXPECT_EQ(q.recordCount(), 5);
}

TEST_F(BaseDeTeste, BooleanPassesThroughOnTheEmbeddedSide)
{
    db::Query q(conexao.get());
    q.setSql(QStringLiteral("SELECT entNome FROM Entidades WHERE entAtiva = :ativa AND mrfMesAno = :mes"));
    // SQLite receives the boolean unchanged. True brings back the January rows stored as -1 (Alfa,
    // Gama), and false brings back those stored as 0 (Beta, Delta).
    SetaParametroADO(q, QStringLiteral("ativa"), true, ftBoolean);
    SetaParametroADO(q, QStringLiteral("mes"), QDate(2024, 1, 1), ftDate);
    EXPECT_EQ(q.param(QStringLiteral("ativa"))->type, ftBoolean);
    EXPECT_EQ(q.param(QStringLiteral("ativa"))->value, QVariant(true));
    q.open();
    EXPECT_EQ(nomes(q, QStringLiteral("entNome")), QStringList({QStringLiteral("Alfa"), QStringLiteral("Gama")}));
    q.close();
    SetaParametroADO(q, QStringLiteral("ativa"), false, ftBoolean);
    q.open();
    EXPECT_EQ(nomes(q, QStringLiteral("entNome")), QStringList({QStringLiteral("Beta"), QStringLiteral("Delta")}));
}

// The connections are never opened: the provider name in the string alone decides the typing. Only
// the exact spellings SQLOLEDB.1, MSOLEDBSQL and QPSQL count as servers, so lowercase sqloledb is
// treated like the embedded providers.
TEST(ParametroServidor, DatesAndBooleansByProviderName)
{
    struct Caso {
        const char *provider;
        bool servidor;
        bool logicoComoInteiro; // PostgreSQL keeps the file's -1/0
    };
    const Caso casos[] = {
        {"SQLOLEDB.1", true, true}, {"MSOLEDBSQL", true, true}, {"QPSQL", true, false},
        {"QSQLITE", false, false},  {"sqloledb", false, false}, {"Microsoft.Jet.OLEDB.4.0", false, false},
    };
    for (const Caso &c : casos) {
        db::Connection conexao(QStringLiteral("Provider=%1;Data Source=x").arg(QLatin1String(c.provider)));
        db::Query q(&conexao);
        q.setSql(QStringLiteral("SELECT 1 FROM T WHERE d = :d AND b = :b AND d2 = :D"));
        const std::string nome = c.provider;

        SetaParametroADO(q, QStringLiteral("d"), QDate(2024, 3, 4), ftDate);
        // Servers get the QDate itself typed ftDateTime, while the others get ISO text.
        EXPECT_EQ(q.param(QStringLiteral("d"))->type, c.servidor ? ftDateTime : ftString) << nome;
        EXPECT_EQ(q.param(QStringLiteral("d"))->value,
                  c.servidor ? QVariant(QDate(2024, 3, 4)) : QVariant(QStringLiteral("2024-03-04")))
            << nome;

        // A null date stays ftDateTime and null for every provider.
        SetaParametroADO(q, QStringLiteral("d"), QVariant(), ftDateTime);
        EXPECT_EQ(q.param(QStringLiteral("d"))->type, ftDateTime) << nome;
        EXPECT_TRUE(q.param(QStringLiteral("d"))->value.isNull()) << nome;

        struct Logico {
            QVariant valor;
            int inteiro;
        };
        const Logico logicos[] = {{true, 1}, {false, 0}, {QVariant(), 0}};
        for (const Logico &l : logicos) {
            SetaParametroADO(q, QStringLiteral("B"), l.valor, ftBoolean);
            const db::Param *p = q.param(QStringLiteral("b"));
            // SQLOLEDB.1 and MSOLEDBSQL send booleans as the integers 1 and 0, with a null boolean
            // also sent as 0. QPSQL and the embedded providers keep ftBoolean and its nullness.
            if (c.logicoComoInteiro) {
                EXPECT_EQ(p->type, ftInteger) << nome;
                EXPECT_EQ(p->value, QVariant(l.inteiro)) << nome;
            } else {
                EXPECT_EQ(p->type, ftBoolean) << nome;
                EXPECT_EQ(p->value.isNull(), l.valor.isNull()) << nome;
                if (!l.valor.isNull()) {
                    EXPECT_EQ(p->value.toBool(), l.valor.toBool()) << nome;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Connection-string keys on a connection

TEST_F(BaseDeTeste, ConnectionKeysAreReadAndRewrittenWhileClosed)
{
    // Key names match without regard to case, and a key absent from the string reads as empty.
    EXPECT_EQ(LeParametroConexao(*conexao, QStringLiteral("data source")), caminho);
    EXPECT_EQ(LeParametroConexao(*conexao, QStringLiteral("Password")), QString());
    // Rewriting an open connection is refused by the layer.
    EXPECT_THROW(GravaParametroConexao(*conexao, QStringLiteral("Data Source"), QStringLiteral("/x")), db::DbError);

    conexao->close();
    const QString outro = scratch.file(QStringLiteral("outra.db"));
    // Once the connection is closed the key is rewritten in place under its existing spelling,
    // although the name passed is in upper case.
    GravaParametroConexao(*conexao, QStringLiteral("DATA SOURCE"), outro);
    EXPECT_EQ(conexao->connectionString(), QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(outro));
    GravaParametroConexao(*conexao, QStringLiteral("User ID"), QStringLiteral("ana"));
    // Writing an empty value removes the key, so setting User ID and then clearing it leaves the
    // string as it was.
    GravaParametroConexao(*conexao, QStringLiteral("user id"), QString());
    EXPECT_EQ(conexao->connectionString(), QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(outro));
    // Reopening uses the rewritten Data Source and creates the new file.
    conexao->open(db::Connection::OpenMode::CreateIfMissing);
    EXPECT_EQ(conexao->databasePath(), outro);
}

// ---------------------------------------------------------------------------
// Schema lists

TEST_F(BaseDeTeste, SchemaListsWithCompositeKey)
{
    // Each output list starts with a stray entry to show that the routine replaces the list rather
    // than appending to it.
    QStringList tabelas{QStringLiteral("lixo")};
    RetornaTabelas(conexao.get(), tabelas);
    EXPECT_EQ(tabelas, QStringList({QStringLiteral("Avulsa"), QStringLiteral("Entidades")}));

    QStringList campos{QStringLiteral("lixo")};
    RetornaCampos(conexao.get(), QStringLiteral("Entidades"), campos);
    // Columns come back in declaration order, all eleven of them.
    EXPECT_EQ(campos.size(), 11);
    EXPECT_EQ(campos.value(0), QStringLiteral("mrfMesAno"));
    EXPECT_EQ(campos.value(1), QStringLiteral("entCodigo"));

    QStringList chave{QStringLiteral("lixo")};
    RetornaChavePrimaria(conexao.get(), QStringLiteral("Entidades"), chave);
    // The key comes back in key order, not column order. A table without a primary key gives an
    // empty list.
    EXPECT_EQ(chave, QStringList({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")}));
    RetornaChavePrimaria(conexao.get(), QStringLiteral("Avulsa"), chave);
    EXPECT_TRUE(chave.isEmpty());

    QStringList nomesCol{QStringLiteral("lixo")};
    QStringList tipos{QStringLiteral("lixo")};
    RetornaColunasTipos(conexao.get(), QStringLiteral("Entidades"), nomesCol, tipos);
    EXPECT_EQ(nomesCol, campos);
    // The names follow the declared SQL type. VARCHAR and CHAR give SysName with their length and
    // MEMO gives SysName without one. BOOLEAN gives Bit, REAL gives Float and BLOB gives
    // VarBinary. Both DATE and DATETIME give DateTime.
    EXPECT_EQ(tipos, QStringList({QStringLiteral("DateTime"), QStringLiteral("SysName (5)"),
                                  QStringLiteral("SysName (120)"), QStringLiteral("SysName (1)"),
                                  QStringLiteral("Bit"), QStringLiteral("Float"), QStringLiteral("SmallInt"),
                                  QStringLiteral("Int"), QStringLiteral("VarBinary"), QStringLiteral("SysName"),
                                  QStringLiteral("DateTime")}));
}

TEST_F(BaseDeTeste, SchemaListsLeaveListsAloneWithoutAnOpenConnection)
{
    QStringList lista{QStringLiteral("antes")};
    QStringList tipos{QStringLiteral("antes")};
    RetornaTabelas(nullptr, lista);
    RetornaChavePrimaria(nullptr, QStringLiteral("Entidades"), lista);
    conexao->close();
    RetornaTabelas(conexao.get(), lista);
    RetornaCampos(conexao.get(), QStringLiteral("Entidades"), lista);
    RetornaColunasTipos(conexao.get(), QStringLiteral("Entidades"), lista, tipos);
    // A null or closed connection leaves the output lists untouched rather than clearing them.
    EXPECT_EQ(lista, QStringList{QStringLiteral("antes")});
    EXPECT_EQ(tipos, QStringList{QStringLiteral("antes")});
}

TEST(NomeTipoColuna, CodesAndFieldTypes)
{
    struct Caso {
        int codigo;
        const char *nome;
    };
    const Caso casos[] = {
        {2, "SmallInt"},    {3, "Int"},       {5, "Float"},     {11, "Bit"},  {17, "TinyInt"},
        {128, "VarBinary"}, {129, "VarChar"}, {130, "SysName"}, {135, "DateTime"},
        {7, ""},            {6, ""},          {0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NomeTipoColuna(c.codigo), QString::fromLatin1(c.nome)) << c.codigo;
    EXPECT_EQ(CodigoTipoColuna(ftDate), 135);
    EXPECT_EQ(CodigoTipoColuna(ftFixedChar), 130);
    EXPECT_EQ(CodigoTipoColuna(db::FieldType::AutoInc), 3);
    // Currency maps to 6, a code NomeTipoColuna leaves unnamed, so the two functions are not
    // inverses for every type. Codes without a name give the empty text.
    EXPECT_EQ(CodigoTipoColuna(db::FieldType::Currency), 6);
    EXPECT_EQ(CodigoTipoColuna(ftUnknown), 0);
}

// ---------------------------------------------------------------------------
// Non-profit register lookup

TEST_F(BaseDeTeste, SemFinsLucrativosReadsTheSelectedCompanyAndMonth)
{
    struct Caso {
        const char *empresa;
        QDate mes;
        bool esperado;
    };
    // Only an 'S' for that exact company and month gives false. An 'N', a null flag, a company
    // with no row or a month with no row all give true. The code with a quote finds its own row,
    // and the injection-shaped text matches none.
    const Caso casos[] = {
        {"00001", QDate(2024, 1, 1), false},  // "S"
        {"00001", QDate(2024, 2, 1), true},   // "N"
        {"00002", QDate(2024, 1, 1), true},
        {"00003", QDate(2024, 1, 1), true},   // Null
        {"00009", QDate(2024, 1, 1), true},   // no register row
        {"00001", QDate(2023, 12, 1), true},
        {"AB'CD", QDate(2024, 1, 1), false},  // a quote in the code is bound, not pasted
        {"x' OR '1'='1", QDate(2024, 1, 1), true},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(SemFinsLucrativos(conexao.get(), QString::fromLatin1(c.empresa), c.mes), c.esperado) << c.empresa << " " << c.mes.toString().toStdString();
    }
}

TEST_F(BaseDeTeste, SemFinsLucrativosWithoutConnectionIsAnError)
{
    // Without a connection the lookup raises EQorError instead of answering.
    EXPECT_THROW(SemFinsLucrativos(nullptr, QStringLiteral("00001"), QDate(2024, 1, 1)), EQorError);
}

// ---------------------------------------------------------------------------
// Compaction

TEST_F(BaseDeTeste, CompactaBancoWritesACopyOrAnswersFalse)
{
    const QString destino = scratch.file(QStringLiteral("compacta.db"));
    // A fresh target receives a copy holding all five rows.
    ASSERT_TRUE(CompactaBanco(caminho, destino));
    {
        db::Connection copia(QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(destino));
        copia.open();
        EXPECT_EQ(copia.scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades")).toInt(), 5);
    }
    // An existing target, a missing source and a file that is no database.
    EXPECT_FALSE(CompactaBanco(caminho, destino));
    const QString ausente = scratch.file(QStringLiteral("nao-existe.db"));
    // A missing source gives false and creates neither the source nor the target file.
    EXPECT_FALSE(CompactaBanco(ausente, scratch.file(QStringLiteral("c2.db"))));
    EXPECT_FALSE(QFile::exists(ausente));
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("c2.db"))));
    const QString texto = scratch.file(QStringLiteral("texto.db"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma base de dados, apenas texto comum para o teste");
    }
    // A text file and an empty source path also give false.
    EXPECT_FALSE(CompactaBanco(texto, scratch.file(QStringLiteral("c3.db"))));
    EXPECT_FALSE(CompactaBanco(QString(), scratch.file(QStringLiteral("c4.db"))));
}

} // namespace
