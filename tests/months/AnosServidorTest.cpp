// Export and import of years when the company database is on the server:
// the export file is still a file (in the user's documents folder), the
// rows travel through the program, the exclusive use is asked of the server
// and a failed import leaves the server's database as it was.

#include "MesesTestUtil.h"
#include "app/months/Backup.h"
#include "common/Servidor.h"
#include "platform/ServerDatabase.h"

#include <QFileInfo>

using namespace qor;
using namespace qor::meses;

namespace {

const QDate kDiaAnosServidor(2024, 5, 2);

class AnosServidor : public mesestest::BaseTeste {
protected:
    void SetUp() override
    {
        mesestest::BaseTeste::SetUp();
        QOR_EXIGE_SERVIDOR(servidor);
        // The documents folder of a user of this test's own.
        m_home = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        s = std::make_unique<db::Connection>(servidor.conexao());
        s->open();
        db::copyToServer(*con, *s);
    }
    void TearDown() override
    {
        if (!m_home.isNull())
            qputenv("HOME", m_home);
    }

    // The server's rows apart from the version stamp the jobs write.
    QString semConsts()
    {
        QString d = mesestest::dump(*s);
        const int i = d.indexOf(QStringLiteral("## consts\n"));
        const int j = d.indexOf(QStringLiteral("## "), i + 3);
        return i < 0 ? d : d.remove(i, j - i);
    }

    int conta(const char *sql) { return mesestest::conta(*s, QString::fromLatin1(sql)); }

    qortest::BaseServidor servidor;
    std::unique_ptr<db::Connection> s;
    QByteArray m_home;
};

TEST_F(AnosServidor, ExportThenImportGivesTheSameRows)
{
    const QString antes = semConsts();
    const ResultadoAnos exp = ExportaAnos(*s, "01001", {2023}, mesestest::modeloPath(), kDiaAnosServidor);
    EXPECT_EQ(QFileInfo(exp.arquivo).absolutePath(), QFileInfo(PastaExportacaoServidor()).absoluteFilePath());
    EXPECT_TRUE(exp.arquivo.startsWith(dir.path())) << exp.arquivo.toStdString();
    EXPECT_TRUE(exp.arquivo.endsWith("01001@DadosExp_20240502.fbk"));
    EXPECT_TRUE(exp.avisos.isEmpty()) << exp.avisos.join('\n').toStdString();
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = #12/01/2023#"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = #12/01/2023#"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = #01/01/2024#"), 2);
    {
        db::Connection f("Provider=QSQLITE;Data Source=" + exp.arquivo);
        f.open();
        EXPECT_EQ(mesestest::conta(f, "SELECT COUNT(*) FROM Pessoas WHERE mrfMesAno = '2023-12-01'"), 2);
        EXPECT_EQ(mesestest::conta(f, "SELECT COUNT(*) FROM Entidades WHERE mrfMesAno = '2023-12-01'"), 1);
    }

    ImportaAnos(*s, "01001", exp.arquivo, {2023}, [] { return true; }, kDiaAnosServidor);
    EXPECT_FALSE(QFileInfo::exists(exp.arquivo)); // every year of the file came back
    EXPECT_EQ(semConsts(), antes);
}

TEST_F(AnosServidor, ExclusiveUseIsAskedOfTheServer)
{
    const QString antes = mesestest::dump(*s);
    {
        // Another program instance on the same database.
        db::Connection outro(servidor.conexao());
        outro.open();
        try {
            ExportaAnos(*s, "01001", {2023}, mesestest::modeloPath(), kDiaAnosServidor);
            FAIL() << "exported while another instance was connected";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(kMsgBancoEmUso));
        }
    }
    EXPECT_EQ(mesestest::dump(*s), antes);
    EXPECT_TRUE(QDir(PastaExportacaoServidor()).entryList(QDir::Files).isEmpty());
}

TEST_F(AnosServidor, FailedImportLeavesTheServerAsItWas)
{
    const ResultadoAnos exp = ExportaAnos(*s, "01001", {2023}, mesestest::modeloPath(), kDiaAnosServidor);
    // A second file with the same year, carrying a column the server's
    // table does not have.
    const QString estranho = dir.file("estranho.fbk");
    ASSERT_TRUE(QFile::copy(exp.arquivo, estranho));
    {
        db::Connection f("Provider=QSQLITE;Data Source=" + estranho);
        f.open();
        f.executeNative("ALTER TABLE Dependencias ADD COLUMN depEstranha INTEGER");
    }
    ImportaAnos(*s, "01001", exp.arquivo, {2023}, [] { return true; }, kDiaAnosServidor);

    // The import deletes December first, then fails halfway: the rollback
    // brings December back.
    const QString antes = mesestest::dump(*s);
    try {
        ImportaAnos(*s, "01001", estranho, {2023}, [] { return true; }, kDiaAnosServidor);
        FAIL() << "an import that cannot be written must be reported";
    } catch (const EQorError &) {
        FAIL() << "not an input error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível importar os dados. A base não foi alterada.")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Dependencias")) << e.message().toStdString();
    }
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(mesestest::dump(*s), antes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = #12/01/2023#"), 1);
    EXPECT_TRUE(QFileInfo::exists(estranho));
}

} // namespace
