// The jobs that replace or write database files: damaged and locked
// databases, file names with ";" and quotes, exports repeated or retried,
// exports whose rows do not arrive as they left, and files that are not what
// they claim to be.

#include "MesesTestUtil.h"
#include "app/months/Backup.h"
#include "app/months/ManutencaoMes.h"

#include <QDir>
#include <QFileInfo>

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;
using mesestest::conta;
using mesestest::dump;
using mesestest::rodaSql;

namespace {

using mesestest::kHoje;

using mesestest::temporarios;

// Overwrites the last pages of a database file, as a failing disk would:
// the catalogue still reads, the rows do not.
void danifica(const QString &arquivo)
{
    {
        // The damage falls on stored rows, never on the file's catalogue:
        // the last pages of the file are made the pages of one long value.
        db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + arquivo);
        c.open();
        // The 65536-byte value is added so that the last pages of the file belong to it, and the
        // raw writes below, which all fall within the final 12288 bytes, hit that value's pages
        // rather than the schema at the front.
        c.executeNative(QStringLiteral("CREATE TABLE Enchimento (x BLOB)"));
        c.executeNative(QStringLiteral("INSERT INTO Enchimento VALUES (zeroblob(65536))"));
    }
    // The file is reopened as plain bytes only after the connection's block has ended.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 n = f.size();
    // Starts three 4096-byte steps before the end. For a 20480-byte file the writes land at
    // offsets 8192, 12288 and 16384, and each replaces the first 300 bytes there with one fixed
    // byte.
    for (qint64 pos = n - 3 * 4096; pos < n; pos += 4096) {
        f.seek(pos);
        f.write(QByteArray(300, '\x5a'));
    }
    f.close();
}

// Replaces the whole file with the given bytes. A failed open fails the test through ASSERT_TRUE,
// which only returns from this helper and does not stop the caller.
void escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Runs f and returns the message of any Exception it throws, or the fixed text "<nenhum erro>"
// when it returns normally, so a missing error shows up as a failed contains or startsWith check.
// Exceptions of other types pass through uncaught.
QString mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("<nenhum erro>");
}

} // namespace

using ArquivosBaseTest = BaseTeste;

TEST_F(ArquivosBaseTest, InUseCheckTellsALockFromDamage)
{
    // Free, held by a writer, not a database, missing.
    EXPECT_EQ(db::inspectFile(caminho), db::FileState::Free);
    {
        // A second connection holding an open write transaction on the same file is what makes
        // inspectFile report Locked.
        db::Connection outro(db::ConnectionString::forFile(caminho));
        outro.open();
        outro.beginTrans();
        // The UPDATE inside beginTrans takes the write lock. The rollback at the end of the block
        // leaves the fixture's row as it was.
        outro.execute("UPDATE CONSTS SET cntFilaZORPA = 1");
        EXPECT_EQ(db::inspectFile(caminho), db::FileState::Locked);
        const QString m = mensagem([&] { ConfereUsoExclusivo(caminho); });
        EXPECT_TRUE(m.startsWith("Banco de dados em uso")) << m.toStdString();
        outro.rollbackTrans();
    }
    // 8192 copies of one character are not a database. So inspectFile must report Damaged with a
    // non-empty detail, and ConfereUsoExclusivo must speak of damage and not of use.
    const QString lixo = dir.file("lixo.mdb");
    escreve(lixo, QByteArray(8192, 'x'));
    QString detalhe;
    EXPECT_EQ(db::inspectFile(lixo, &detalhe), db::FileState::Damaged);
    EXPECT_FALSE(detalhe.isEmpty());
    const QString m = mensagem([&] { ConfereUsoExclusivo(lixo); });
    EXPECT_TRUE(m.contains("danificada")) << m.toStdString();
    EXPECT_FALSE(m.contains("em uso")) << m.toStdString();
    EXPECT_EQ(db::inspectFile(dir.file("nada.mdb")), db::FileState::Missing);
}

TEST_F(ArquivosBaseTest, BackupOfADamagedDatabaseSaysSoAndWritesNothing)
{
    // The fixture connection is closed so that it does not hold the file while its bytes are
    // overwritten, then reopened on the damaged file.
    con->close();
    danifica(caminho);
    con->open();
    const QString alvo = dir.file("copia.fbk");
    // The backup must fail with a damage message and leave neither the target file nor any
    // temporary file in the folder.
    const QString m = mensagem([&] { GeraBackup(*con, alvo); });
    EXPECT_TRUE(m.contains("danificada")) << m.toStdString();
    EXPECT_FALSE(QFileInfo::exists(alvo));
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
}

TEST_F(ArquivosBaseTest, RestoreReplacesADamagedDatabase)
{
    // The backup and the dump are taken while the database is still sound; the restored file is
    // compared against them.
    const QString backup = GeraBackup(*con, dir.file("bom.fbk"));
    const QString original = dump(*con);
    con->close();
    danifica(caminho);
    // A journal of the damaged file must not be played into the restored one.
    escreve(caminho + "-journal", QByteArray(4096, '\x01'));
    // Opening the damaged file may throw. The error is swallowed because the restore must work
    // from whatever state that open leaves the connection in.
    try {
        con->open();
    } catch (...) {
    }
    RecuperaBackup(*con, backup);
    ASSERT_TRUE(con->isOpen());
    EXPECT_EQ(original, dump(*con));
    // An empty text from integrityProblem means the restored file passes the integrity check.
    EXPECT_TRUE(db::integrityProblem(caminho).isEmpty());
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
}

TEST_F(ArquivosBaseTest, RestoreNeverDeletesAnOldSavedCopy)
{
    // A "qorOld.mdb" from elsewhere is not the restore's to delete.
    escreve(dir.file("qorOld.mdb"), "dados de antes");
    // qorOld.mdb already exists before the backup is made, so finding it afterwards shows that
    // RecuperaBackup left it alone.
    const QString backup = GeraBackup(*con, dir.file("bom.fbk"));
    RecuperaBackup(*con, backup);
    EXPECT_TRUE(QFileInfo::exists(dir.file("qorOld.mdb")));
}

TEST_F(ArquivosBaseTest, SemicolonsAndQuotesInTheFolderOpenExactlyThatFile)
{
    // A decoy where the cut-off name would point.
    const QString pasta = dir.file(QStringLiteral("a;Data Source=b\"c 'd"));
    // The folder name holds a semicolon, a second "Data Source=" and both kinds of quote, so any
    // job that splits the connection string or the path on them would reach another file.
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = QDir(pasta).filePath("QOR.MDB");
    con->close();
    ASSERT_TRUE(QFile::copy(caminho, arquivo));
    // forFile must encode the path so that read gives back the full path unchanged and the
    // provider key still reads QSQLITE.
    const QString cs = db::ConnectionString::forFile(arquivo);
    EXPECT_EQ(db::ConnectionString::read(cs, "Data Source"), arquivo);
    EXPECT_EQ(db::ConnectionString::read(cs, "Provider"), "QSQLITE");

    db::Connection c(cs);
    c.open();
    EXPECT_EQ(c.databasePath(), arquivo);
    const QString antes = dump(c);
    // Reorganisation, export and import all build file names from the connection's path, and each
    // must write inside the odd folder.
    EXPECT_TRUE(ReorganizeDatabase(c).startsWith(pasta));
    const ResultadoAnos exp = ExportaAnos(c, "01001", {2023}, mesestest::modeloPath(), kHoje);
    EXPECT_TRUE(exp.arquivo.startsWith(pasta));
    ImportaAnos(c, "01001", exp.arquivo, {2023}, [] { return true; }, kHoje);
    EXPECT_EQ(conta(c, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2023-12-01'"), 1);
    EXPECT_EQ(conta(c, "SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2023-12-01'"), 2);
    Q_UNUSED(antes);
    // The top level of the scratch folder must list exactly QOR.MDB, so no job wrote a file beside
    // the odd folder at a cut-off name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"QOR.MDB"});
}

TEST_F(ArquivosBaseTest, SecondExportOfTheDayAddsToTheSameFile)
{
    // A third year, so that two exports leave one.
    rodaSql(*con, "INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2022-12-01');\n"
                  "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01001', '2022-12-01', 'Seguradora Teste S.A.');\n"
                  "INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome) VALUES ('01001', '2022-12-01', 1, 'Filial Antiga');\n");
    // Both exports use the same company and day, so they resolve to one file name, and the second
    // adds 2023 to the file the first made.
    const ResultadoAnos a = ExportaAnos(*con, "01001", {2022}, mesestest::modeloPath(), kHoje);
    const ResultadoAnos b = ExportaAnos(*con, "01001", {2023}, mesestest::modeloPath(), kHoje);
    EXPECT_EQ(a.arquivo, b.arquivo);
    db::Connection f(db::ConnectionString::forFile(b.arquivo));
    f.open();
    // The file then holds both years, one Dependencias row for each, and schema version 7, while
    // the database keeps only 2024.
    EXPECT_EQ(AnosDaEmpresa(f, "01001"), (QList<int>{2022, 2023}));
    EXPECT_EQ(conta(f, "SELECT COUNT(*) FROM Dependencias"), 2);
    EXPECT_EQ(conta(f, "SELECT cntVersaoEsquema FROM CONSTS"), 7);
    EXPECT_EQ(AnosDaEmpresa(*con, "01001"), (QList<int>{2024}));
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
}

TEST_F(ArquivosBaseTest, ExportRetriedAfterACrashIgnoresWhatTheCrashLeft)
{
    // A killed export left its work file and a journal of it, and the
    // reorganisation a compacted copy: none of them may reach the new files.
    const QString exp = dir.file("01001@DadosExp_20240502.fbk");
    // The leftovers carry a ".~velho.tmp" suffix on both the export name and the database path.
    // The export must neither reuse them nor leave them behind, so temporarios finds nothing
    // afterwards.
    escreve(exp + ".~velho.tmp", QByteArray(4096, 'x'));
    escreve(exp + ".~velho.tmp-journal", QByteArray(4096, '\x01'));
    escreve(caminho + ".~velho.tmp", QByteArray(4096, 'y'));
    const ResultadoAnos r = ExportaAnos(*con, "01001", {2023}, mesestest::modeloPath(), kHoje);
    // The new file passes the integrity check and holds the 2 Pessoas rows of December 2023, so
    // none of the stale bytes were used.
    EXPECT_TRUE(db::integrityProblem(r.arquivo).isEmpty());
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
    db::Connection f(db::ConnectionString::forFile(r.arquivo));
    f.open();
    EXPECT_EQ(conta(f, "SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2023-12-01'"), 2);
}

TEST_F(ArquivosBaseTest, ExportWhoseRowsArriveChangedDeletesNothing)
{
    // Same number of rows, other content: a template that rewrites a name.
    const QString modelo = dir.file("Expt.dat");
    ASSERT_TRUE(QFile::copy(mesestest::modeloPath(), modelo));
    // The copied template may be read-only, so owner write permission is added before a trigger is
    // stored in it.
    QFile::setPermissions(modelo, QFile::permissions(modelo) | QFileDevice::WriteOwner);
    {
        db::Connection m(db::ConnectionString::forFile(modelo));
        m.open();
        // The trigger renames each Dependencias row right after it is inserted into the export
        // file. Row counts still match, but the content does not.
        rodaSql(m, "CREATE TRIGGER muda AFTER INSERT ON Dependencias BEGIN UPDATE Dependencias SET depNome = 'outro' WHERE rowid = NEW.rowid; END;");
    }
    const QString antes = dump(*con);
    // The export must name Dependencias in its error, keep the database open and unchanged, and
    // leave no export file behind.
    const QString m = mensagem([&] { ExportaAnos(*con, "01001", {2023}, modelo, kHoje); });
    EXPECT_TRUE(m.contains("Dependencias")) << m.toStdString();
    EXPECT_TRUE(con->isOpen());
    EXPECT_EQ(antes, dump(*con));
    EXPECT_FALSE(QFileInfo::exists(dir.file("01001@DadosExp_20240502.fbk")));
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
}

TEST_F(ArquivosBaseTest, EnginesRefuseWhatTheWindowsNeverPass)
{
    // A template that is not one, an export file of another schema version,
    // company codes that would name another file.
    const QString texto = dir.file("texto.dat");
    escreve(texto, "não sou um modelo");
    const QString outraVersao = dir.file("outra.fbk");
    {
        ASSERT_TRUE(QFile::copy(mesestest::modeloPath(), outraVersao));
        // Write permission is added to the copy before a CONSTS row with schema version 6 is
        // inserted, so the import must refuse the file for its version.
        QFile::setPermissions(outraVersao, QFile::permissions(outraVersao) | QFileDevice::WriteOwner);
        db::Connection f(db::ConnectionString::forFile(outraVersao));
        f.open();
        f.execute("INSERT INTO CONSTS (cntVersaoEsquema) VALUES (6)");
    }
    // Each case holds a name for the failure output, the job to run, and a text its message must
    // contain, compared ignoring case.
    struct Caso {
        const char *nome;
        std::function<void()> f;
        const char *texto;
    };
    const Caso casos[] = {
        {"modelo", [&] { ExportaAnos(*con, "01001", {2023}, texto, kHoje); }, "expt.dat"},
        {"versão", [&] { ImportaAnos(*con, "01001", outraVersao, {2023}, [] { return true; }, kHoje); }, "versão"},
        {"não é base", [&] { ImportaAnos(*con, "01001", texto, {2023}, [] { return true; }, kHoje); }, "não pode ser importado"},
        {"código", [&] { ExportaAnos(*con, "../x", {2023}, mesestest::modeloPath(), kHoje); }, "Código de empresa"},
        {"barra", [&] { ExportaAnos(*con, "01/01", {2023}, mesestest::modeloPath(), kHoje); }, "Código de empresa"},
    };
    const QString antes = dump(*con);
    // Each case must fail with EQorError rather than another Exception, carry the expected text,
    // and leave the database open and unchanged. Catching both types lets a wrong type be reported
    // with its message instead of ending the test.
    for (const Caso &c : casos) {
        bool entrada = false;
        QString m;
        try {
            c.f();
        } catch (const EQorError &e) {
            entrada = true;
            m = e.message();
        } catch (const Exception &e) {
            m = e.message();
        }
        EXPECT_TRUE(entrada) << c.nome << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.texto), Qt::CaseInsensitive)) << c.nome << ": " << m.toStdString();
        EXPECT_TRUE(con->isOpen()) << c.nome;
        EXPECT_EQ(antes, dump(*con)) << c.nome;
    }
    EXPECT_TRUE(temporarios(dir.path()).isEmpty()) << temporarios(dir.path()).join(' ').toStdString();
    // A refused import does not delete the file it refused.
    EXPECT_TRUE(QFileInfo::exists(outraVersao));
}

TEST_F(ArquivosBaseTest, ZeroFillRefusesACompanyMonthNotInTheDatabase)
{
    const QString antes = dump(*con);
    // Two months the database does not have: a company code that is absent, and a year of the
    // known company that is absent.
    for (const auto &[entidade, mes] : {std::pair{QStringLiteral("99999"), QDate(2024, 1, 1)},
                                        std::pair{QStringLiteral("01001"), QDate(2019, 1, 1)}}) {
        SelecaoMes s;
        s.entidade = entidade;
        s.mes = mes;
        s.mercado = 2;
        const QString m = mensagem([&] { ZeroFillMonth(*con, s); });
        EXPECT_TRUE(m.contains("não tem o mês")) << m.toStdString();
    }
    // Both refusals must happen before anything is written.
    EXPECT_EQ(antes, dump(*con));
}
