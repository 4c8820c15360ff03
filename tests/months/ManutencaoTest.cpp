// Zero values, purge, month deletion, backup and restore, export and import
// of years.

#include "MesesTestUtil.h"
#include "app/months/Backup.h"
#include "app/months/ManutencaoMes.h"

#include <QFileInfo>

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;
using mesestest::conta;
using mesestest::dump;
using mesestest::rodaSql;

namespace {


// Flattens the ValoresProvTec rows of 01001 for 01/2024 into one string, each row as cmpID, then
// valSituPlano, "=" and the value, e.g. "9001B=75.5". They are ordered so that two calls compare
// equal when the rows do.
QString linhasProvTec(db::Connection &c)
{
    db::Query q(&c);
    q.setSql("SELECT cmpID, valSituPlano, vdrValor FROM ValoresProvTec WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' ORDER BY cmpID, valSituPlano");
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next())
        r << q.field(0).asString() + q.field(1).asString() + "=" + q.field(2).value().toString();
    return r.join(',');
}

} // namespace

using ManutencaoTest = BaseTeste;

TEST_F(ManutencaoTest, ZeroFillKeepsValuesAndIsIdempotent)
{
    ZeroFillMonth(*con, mesestest::selecaoTeste());
    // Fields in force without a value get 0, 9005 is out of force, stored values stay.
    const QString primeira = linhasProvTec(*con);
    EXPECT_EQ(primeira, "9001B=75.5,9001N=1500.25,9002N=300,9003N=0,9004N=0,9101N=0,9102N=0");
    const QString tudo = dump(*con);
    // A second fill over the already filled month must change nothing anywhere in the dump.
    ZeroFillMonth(*con, mesestest::selecaoTeste());
    EXPECT_EQ(tudo, dump(*con));
}

TEST_F(ManutencaoTest, ZeroFillWriteErrorStopsAndRollsBack)
{
    // The trigger aborts only the insert of field 9004, one of the rows the fill adds as 0. The
    // fill therefore meets a write error part way, and the equal dump below shows that none of its
    // writes stayed.
    rodaSql(*con, "CREATE TRIGGER falha BEFORE INSERT ON ValoresProvTec WHEN NEW.cmpID = 9004 BEGIN SELECT RAISE(ABORT, 'bloqueio'); END;");
    const QString antes = dump(*con);
    try {
        ZeroFillMonth(*con, mesestest::selecaoTeste());
        FAIL() << "the write error must be reported";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível preencher os campos com zero.")) << e.message().toStdString();
    }
    EXPECT_EQ(antes, dump(*con));
}

TEST_F(ManutencaoTest, PurgeByValidityPeriods)
{
    // Field 9501 has two validity periods: neither covers 03/2016, and the second covers 03/2018.
    // Field 9502 has none, and 11001 is another company. BensVinculados gets rows 90 in 01/2024
    // and 91 in 12/2023.
    rodaSql(*con,
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, quaID, tabNome) VALUES (9501, 'PTIntermitente', 33, 'ValoresProvTec'), (9502, 'PTSemVigencia', 33, 'ValoresProvTec');\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES (9501, '2010-01-01', '2015-12-01'), (9501, '2018-01-01', '2999-12-01');\n"
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES\n"
            " ('01001', '2016-03-01', 'N', 9501, 1), ('01001', '2018-03-01', 'N', 9501, 2), ('01001', '2016-03-01', 'N', 9502, 3),\n"
            " ('11001', '2016-03-01', 'N', 9501, 4), ('01001', '2016-03-01', 'N', 9005, 5);\n"
            "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo) VALUES\n"
            " ('01001', '2024-01-01', 90, 'S', '9004'), ('01001', '2023-12-01', 91, 'S', '9004');\n");
    // TabelasPurga picks the tables the purge walks; the checks pin ValoresProvTec in,
    // ValoresAreaGeografica out under any case, and MapasVigencia last.
    const QStringList tabelas = TabelasPurga(*con);
    EXPECT_TRUE(tabelas.contains("ValoresProvTec"));
    EXPECT_FALSE(tabelas.contains("ValoresAreaGeografica", Qt::CaseInsensitive));
    EXPECT_EQ(tabelas.last(), "MapasVigencia");
    // The purge covers only company 01001 and month 03/2016, so the 11001 row and the 03/2018 row
    // lie outside it.
    PurgeOutOfValidityValues(*con, "01001", QDate(2016, 3, 1), tabelas);
    db::Query q(con.get());
    q.setSql("SELECT entCodigo, mrfMesAno, cmpID FROM ValoresProvTec WHERE cmpID IN (9501, 9502, 9005) ORDER BY vdrValor");
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next())
        r << q.field(0).asString() + "/" + q.field(1).asDate().toString("yyyy-MM") + "/" + q.field(2).asString();
    // Only 9501 of 03/2016 goes: a period that misses the month and none that covers it.
    EXPECT_EQ(r, (QStringList{"01001/2018-03/9501", "01001/2016-03/9502", "11001/2016-03/9501", "01001/2016-03/9005"}));

    // An asset kind whose validity ended before the month: its positions of that month go.
    PurgeOutOfValidityValues(*con, "01001", QDate(2024, 1, 1), tabelas);
    // The purge of 01/2024 removes row 90 and leaves row 91 of 12/2023; this count also needs that
    // no row 6 remains.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM BensVinculados WHERE bmvID IN (6, 90)"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM BensVinculados WHERE bmvID = 91"), 1);
}

TEST_F(ManutencaoTest, MonthDeletionIsOneTransaction)
{
    const QString antes = dump(*con);
    // The trigger makes any delete from Dependencias abort, so DeleteMonth fails inside its
    // transaction.
    rodaSql(*con, "CREATE TRIGGER falha BEFORE DELETE ON Dependencias BEGIN SELECT RAISE(ABORT, 'bloqueio'); END;");
    const QString comGatilho = dump(*con);
    try {
        DeleteMonth(*con, "01001", QDate(2024, 1, 1));
        FAIL() << "the failing table must be reported";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Não foi possível apagar a tabela Dependencias. Processo interrompido.");
    }
    // The dump is compared with the one taken after the trigger was created, since the trigger
    // itself appears in the dump; after it is dropped, the database equals the start.
    EXPECT_EQ(comGatilho, dump(*con));
    rodaSql(*con, "DROP TRIGGER falha;");
    EXPECT_EQ(antes, dump(*con));

    EXPECT_EQ(DeleteMonth(*con, "01001", QDate(2023, 12, 1)), "Mês 12/2023 apagado com sucesso.");
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2023-12-01'"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2023-12-01'"), 0);
    // No company keeps 12/2023: its month row goes too; 01/2024 stays whole.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = '2023-12-01'"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2024-01-01'"), 2);
    EXPECT_EQ(MesMaisRecente(*con, "01001"), QDate(2024, 1, 1));
    // With 12/2023 gone, 01/2024 is the only month 01001 has, and deleting it is refused with
    // EQorError.
    EXPECT_THROW(DeleteMonth(*con, "01001", QDate(2024, 1, 1)), EQorError);
}

TEST_F(ManutencaoTest, QuarterCodes)
{
    struct Caso { QDate mes; int exclusao, copia; };
    // April 2014 gives 20142 to delete and 20141 to copy, and October gives 20144 and 20143.
    // January 2005 copies 20044, of the year before, and May or December give 0 for both.
    const Caso casos[] = {{QDate(2014, 4, 1), 20142, 20141}, {QDate(2014, 10, 1), 20144, 20143},
                          {QDate(2005, 1, 1), 20051, 20044}, {QDate(2014, 5, 1), 0, 0}, {QDate(2014, 12, 1), 0, 0}};
    for (const Caso &c : casos) {
        EXPECT_EQ(TrimestreExclusao(c.mes), c.exclusao) << c.mes.toString().toStdString();
        EXPECT_EQ(TrimestreCopia(c.mes), c.copia) << c.mes.toString().toStdString();
    }
}

TEST_F(ManutencaoTest, BackupRestoreAndBrokenBackup)
{
    // GeraBackup appends ".fbk" to the name given and leaves the connection open.
    const QString backup = GeraBackup(*con, dir.file("copia"));
    EXPECT_TRUE(backup.endsWith("copia.fbk"));
    EXPECT_TRUE(con->isOpen());
    const QString original = dump(*con);

    rodaSql(*con, "DELETE FROM Dependencias;");
    const QString mudado = dump(*con);

    // Not a database, and a database of another program: the current one stays.
    QFile lixo(dir.file("lixo.fbk"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um banco de dados");
    lixo.close();
    {
        // A valid SQLite file holding only an unrelated table, which the restore must still
        // refuse.
        db::Connection outro("Provider=QSQLITE;Data Source=" + dir.file("outro.fbk"));
        outro.open(db::Connection::OpenMode::CreateIfMissing);
        outro.execute("CREATE TABLE Qualquer (x INTEGER)");
        outro.close();
    }
    // Each bad source, including a missing one, must throw EQorError, keep the connection open
    // with the changed data, and leave no qorOld.mdb behind.
    for (const char *f : {"lixo.fbk", "outro.fbk", "naoexiste.fbk"}) {
        EXPECT_THROW(RecuperaBackup(*con, dir.file(f)), EQorError) << f;
        EXPECT_TRUE(con->isOpen());
        EXPECT_EQ(mudado, dump(*con)) << f;
        EXPECT_FALSE(QFileInfo::exists(dir.file("qorOld.mdb")));
    }

    // The good backup brings back the rows deleted above and again leaves no qorOld.mdb.
    RecuperaBackup(*con, backup);
    EXPECT_EQ(original, dump(*con));
    EXPECT_FALSE(QFileInfo::exists(dir.file("qorOld.mdb")));
    // The default backup name is the folder, "Qor", the date as yyyyMMdd and ".fbk".
    EXPECT_EQ(NomeBackupPadrao("/x", QDate(2008, 1, 31)), "/x/Qor20080131.fbk");
}

TEST_F(ManutencaoTest, ReorganizeKeepsNumberedCopies)
{
    const QString antes = dump(*con);
    // Each reorganisation keeps a copy numbered one above the last, _1 then _2, and the data stays
    // the same.
    EXPECT_TRUE(ReorganizeDatabase(*con).endsWith("QORBackup_1.mdb"));
    EXPECT_TRUE(ReorganizeDatabase(*con).endsWith("QORBackup_2.mdb"));
    EXPECT_EQ(antes, dump(*con));
}

TEST_F(ManutencaoTest, ExclusiveJobsRefuseWhileAnotherConnectionHoldsTheDatabase)
{
    // The second connection holds an open write transaction on the same file, so each job that
    // needs the database alone must refuse with EQorError. After the rollback the main connection
    // is still open.
    db::Connection outro("Provider=QSQLITE;Data Source=" + caminho);
    outro.open();
    outro.beginTrans();
    outro.execute("UPDATE CONSTS SET cntFilaZORPA = 1");
    EXPECT_THROW(ReorganizeDatabase(*con), EQorError);
    EXPECT_THROW(RecuperaBackup(*con, caminho), EQorError);
    EXPECT_THROW(ExportaAnos(*con, "01001", {2023}, mesestest::modeloPath(), QDate(2024, 5, 2)), EQorError);
    outro.rollbackTrans();
    outro.close();
    EXPECT_TRUE(con->isOpen());
}

TEST_F(ManutencaoTest, ExportThenImportGivesTheSameRows)
{
    const QString antes = dump(*con);
    // Exporting every year the company has is refused before anything changes.
    EXPECT_THROW(ExportaAnos(*con, "01001", {2023, 2024}, mesestest::modeloPath(), QDate(2024, 5, 2)), EQorError);

    const ResultadoAnos exp = ExportaAnos(*con, "01001", {2023}, mesestest::modeloPath(), QDate(2024, 5, 2));
    EXPECT_TRUE(exp.arquivo.endsWith("01001@DadosExp_20240502.fbk"));
    EXPECT_TRUE(QFileInfo::exists(exp.arquivo));
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = '2023-12-01'"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2023-12-01'"), 0);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2024-01-01'"), 2);
    EXPECT_EQ(AnosDaEmpresa(*con, "01001"), (QList<int>{2024}));
    {
        db::Connection f("Provider=QSQLITE;Data Source=" + exp.arquivo);
        f.open();
        // The export file holds the 2023 rows removed from the database, here two Pessoas rows of
        // 12/2023.
        EXPECT_EQ(conta(f, "SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2023-12-01'"), 2);
    }

    bool perguntou = false;
    // The overwrite question is not asked because 2023 left the database with the export; the
    // callback records whether it was called.
    ImportaAnos(*con, "01001", exp.arquivo, {2023}, [&] { perguntou = true; return true; }, QDate(2024, 5, 2));
    EXPECT_FALSE(perguntou);
    EXPECT_FALSE(QFileInfo::exists(exp.arquivo));   // every year of the file came back
    QString depois = dump(*con);
    // The version stamp of the export is the one change outside the company data.
    db::Connection c0("Provider=QSQLITE;Data Source=" + mesestest::fixturePath());
    auto semConsts = [](QString d) {
        const int i = d.indexOf("## CONSTS\n");
        const int j = d.indexOf("## ", i + 3);
        return d.remove(i, j - i);
    };
    EXPECT_EQ(semConsts(antes), semConsts(depois));
}

TEST_F(ManutencaoTest, FailedExportDeletesNothing)
{
    // A template whose copy of the dependencies refuses rows.
    const QString modelo = dir.file("Expt.dat");
    ASSERT_TRUE(QFile::copy(mesestest::modeloPath(), modelo));
    // The copy gets owner write permission so the trigger can be added even if the template file
    // is read-only.
    QFile::setPermissions(modelo, QFile::permissions(modelo) | QFileDevice::WriteOwner);
    {
        db::Connection m("Provider=QSQLITE;Data Source=" + modelo);
        m.open();
        rodaSql(m, "CREATE TRIGGER falha BEFORE INSERT ON Dependencias BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;");
        m.close();
    }
    const QString antes = dump(*con);
    try {
        ExportaAnos(*con, "01001", {2023}, modelo, QDate(2024, 5, 2));
        FAIL() << "a failed export must be reported";
    } catch (const EQorError &) {
        FAIL() << "not an input error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains("Dependencias")) << e.message().toStdString();
    }
    // A failed export must keep the connection open, delete no row and leave no export file.
    EXPECT_TRUE(con->isOpen());
    EXPECT_EQ(antes, dump(*con));
    EXPECT_FALSE(QFileInfo::exists(dir.file("01001@DadosExp_20240502.fbk")));
}
