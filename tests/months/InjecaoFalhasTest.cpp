// Each job that writes, moves or replaces database files runs in a child
// process that is killed at one of its file operations (before it, or right
// after it), for every operation in turn. After each kill "QOR.MDB" must
// exist, open, pass the engine's integrity check and hold either the data
// from before the job or the data after it; a retry of the job must then
// succeed and leave no temporary file.
//
// The child is this executable, run with a filter on the test below and the
// job described in its environment.

#include "MesesTestUtil.h"
#include "app/months/Backup.h"
#include "app/months/ManutencaoMes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <unistd.h>

using namespace qor;
using namespace qor::meses;

namespace {

using mesestest::kHoje;
const char *const kEnvTrabalho = "QOR_FALHA_TRABALHO";
const char *const kEnvPasta = "QOR_FALHA_PASTA";
const char *const kEnvPonto = "QOR_FALHA_PONTO";

// Dies at the chosen point: point 2k-1 is just before the k-th operation,
// point 2k just after it.
class FalhaNoPonto : public db::FileOps {
public:
    explicit FalhaNoPonto(int ponto) : m_ponto(ponto) {}
    bool copy(const QString &a, const QString &b) override { return passa([&] { return FileOps::copy(a, b); }); }
    bool replace(const QString &a, const QString &b) override { return passa([&] { return FileOps::replace(a, b); }); }
    bool keepAs(const QString &a, const QString &b) override { return passa([&] { return FileOps::keepAs(a, b); }); }
    bool remove(const QString &a) override { return passa([&] { return FileOps::remove(a); }); }
    bool compact(const QString &a, const QString &b) override { return passa([&] { return FileOps::compact(a, b); }); }

private:
    template <class F>
    bool passa(F f)
    {
        morreSeFor();
        const bool r = f();
        morreSeFor();
        return r;
    }
    void morreSeFor()
    {
        if (++m_visto == m_ponto)
            ::kill(::getpid(), SIGKILL);
    }
    int m_ponto;
    int m_visto = 0;
};

QString base(const QString &pasta) { return QDir(pasta).filePath(QStringLiteral("QOR.MDB")); }
QString arquivoExportacao(const QString &pasta) { return QDir(pasta).filePath(QStringLiteral("01001@DadosExp_20240502.fbk")); }
QString arquivoBackup(const QString &pasta) { return QDir(pasta).filePath(QStringLiteral("guardado.fbk")); }

// The jobs, as the child and the retry run them.
void rodaTrabalho(const QString &trabalho, const QString &pasta, db::FileOps &fs)
{
    db::Connection c(db::ConnectionString::forFile(base(pasta)));
    c.open();
    if (trabalho == QLatin1String("reorganiza"))
        ReorganizeDatabase(c, fs);
    else if (trabalho == QLatin1String("backup"))
        GeraBackup(c, QDir(pasta).filePath(QStringLiteral("novo.fbk")), fs);
    else if (trabalho == QLatin1String("recupera"))
        RecuperaBackup(c, arquivoBackup(pasta), fs);
    else if (trabalho == QLatin1String("exporta"))
        ExportaAnos(c, QStringLiteral("01001"), {2023}, mesestest::modeloPath(), kHoje, {}, fs);
    else if (trabalho == QLatin1String("importa"))
        ImportaAnos(c, QStringLiteral("01001"), arquivoExportacao(pasta), {2023}, [] { return true; }, kHoje, {}, fs);
    else
        FAIL() << "trabalho desconhecido";
}

// The company data of a database: every table but CONSTS, whose version
// stamp the export changes.
QString dados(const QString &arquivo)
{
    db::Connection c(db::ConnectionString::forFile(arquivo));
    c.open();
    QString d = mesestest::dump(c);
    const int i = d.indexOf(QStringLiteral("## CONSTS\n"));
    const int j = d.indexOf(QStringLiteral("## "), i + 3);
    if (i >= 0)
        d.remove(i, (j < 0 ? d.size() : j) - i);
    return d;
}

using mesestest::temporarios;

// A folder with the fixture and the company, and what each job needs.
void prepara(const QString &pasta, const QString &trabalho)
{
    QDir().mkpath(pasta);
    const QString arquivo = base(pasta);
    ASSERT_TRUE(QFile::copy(mesestest::fixturePath(), arquivo));
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    db::Connection c(db::ConnectionString::forFile(arquivo));
    c.open();
    mesestest::rodaSql(c, mesestest::leArquivo(qortest::dataPath(QStringLiteral("empresa.sql"))));
    if (trabalho == QLatin1String("recupera")) {
        // The backup differs from the database by one dependency.
        GeraBackup(c, arquivoBackup(pasta));
        mesestest::rodaSql(c, QStringLiteral("DELETE FROM Dependencias WHERE depSeq = 2;"));
    } else if (trabalho == QLatin1String("importa")) {
        ExportaAnos(c, QStringLiteral("01001"), {2023}, mesestest::modeloPath(), kHoje);
        // Only the exported file and the database take part.
        for (const QString &f : QDir(pasta).entryList({QStringLiteral("QOR2024*.fbk")}, QDir::Files))
            QFile::remove(QDir(pasta).filePath(f));
    }
}

struct Resultado {
    bool morreu = false;
    bool terminou = false;
    QString saida;
};

Resultado rodaFilho(const QString &trabalho, const QString &pasta, int ponto)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kEnvTrabalho), trabalho);
    env.insert(QString::fromLatin1(kEnvPasta), pasta);
    env.insert(QString::fromLatin1(kEnvPonto), QString::number(ponto));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InjecaoFalhasFilho.Trabalho")});
    p.waitForFinished(120000);
    Resultado r;
    r.saida = QString::fromUtf8(p.readAll());
    r.morreu = p.exitStatus() == QProcess::CrashExit;
    r.terminou = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

} // namespace

// The child: runs one job with a kill at the chosen point.
TEST(InjecaoFalhasFilho, Trabalho)
{
    const QString trabalho = qEnvironmentVariable(kEnvTrabalho);
    if (trabalho.isEmpty())
        GTEST_SKIP() << "runs only as the child of the fault-injection test";
    FalhaNoPonto fs(qEnvironmentVariableIntValue(kEnvPonto));
    rodaTrabalho(trabalho, qEnvironmentVariable(kEnvPasta), fs);
}

class InjecaoFalhas : public ::testing::TestWithParam<const char *> {};

TEST_P(InjecaoFalhas, EveryKillLeavesTheOldOrTheNewDatabaseAndARetrySucceeds)
{
    const QString trabalho = QString::fromLatin1(GetParam());
    qortest::ScratchDir dir;

    // The data before and after an uninterrupted run.
    const QString referencia = dir.file(QStringLiteral("referencia"));
    prepara(referencia, trabalho);
    const QString antes = dados(base(referencia));
    rodaTrabalho(trabalho, referencia, db::realFileOps());
    const QString depois = dados(base(referencia));
    if (trabalho != QLatin1String("reorganiza") && trabalho != QLatin1String("backup")) {
        ASSERT_NE(antes, depois) << "the job must change something to tell old from new";
    }

    // Each run starts from a copy of one prepared folder.
    const QString origem = dir.file(QStringLiteral("origem"));
    prepara(origem, trabalho);
    const QStringList arquivos = QDir(origem).entryList(QDir::Files);

    int ponto = 1;
    for (;; ++ponto) {
        SCOPED_TRACE(QStringLiteral("%1, ponto %2").arg(trabalho).arg(ponto).toStdString());
        const QString pasta = dir.file(QStringLiteral("p%1").arg(ponto));
        QDir().mkpath(pasta);
        for (const QString &f : arquivos)
            ASSERT_TRUE(QFile::copy(QDir(origem).filePath(f), QDir(pasta).filePath(f)));
        const Resultado r = rodaFilho(trabalho, pasta, ponto);
        if (r.terminou)
            break; // the job has fewer points than this
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();

        const QString arquivo = base(pasta);
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        EXPECT_EQ(db::integrityProblem(arquivo), QString());
        const QString agora = dados(arquivo);
        EXPECT_TRUE(agora == antes || agora == depois);
        // Files the job writes beside the database are whole when present.
        for (const QString &f : {arquivoExportacao(pasta), QDir(pasta).filePath(QStringLiteral("novo.fbk"))}) {
            if (QFileInfo::exists(f)) {
                EXPECT_EQ(db::integrityProblem(f), QString()) << f.toStdString();
            }
        }
        if (trabalho == QLatin1String("exporta") && agora == depois) {
            EXPECT_TRUE(QFileInfo::exists(arquivoExportacao(pasta)));
        }

        // The retry, as the user would run it. When the job had done its
        // work there is nothing to retry: the next file job clears what the
        // kill left.
        if (trabalho == QLatin1String("importa") && !QFileInfo::exists(arquivoExportacao(pasta))) {
            EXPECT_EQ(agora, depois); // the file goes only after the import
            rodaTrabalho(QStringLiteral("reorganiza"), pasta, db::realFileOps());
        } else if (trabalho == QLatin1String("exporta") && agora == depois) {
            rodaTrabalho(QStringLiteral("reorganiza"), pasta, db::realFileOps());
        } else {
            rodaTrabalho(trabalho, pasta, db::realFileOps());
            EXPECT_EQ(dados(arquivo), depois);
        }
        EXPECT_EQ(temporarios(pasta), QStringList());
        QDir(pasta).removeRecursively();
    }
    EXPECT_GT(ponto, 4) << "the job went through too few file operations";
}

INSTANTIATE_TEST_SUITE_P(Trabalhos, InjecaoFalhas,
                         ::testing::Values("reorganiza", "backup", "recupera", "exporta", "importa"));
