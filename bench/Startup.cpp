// Start-up on a large database: opening, schema gate, the first showing's
// reading of CONSTS and rule fields, and the selection of a remembered
// company and month, up to a usable main window.
//
// The database (the installation plus one company and about 1 GB of stored
// values; QOR_BENCH_MB changes the size) is made once in the temporary
// folder and kept for later runs.

#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// This start-up UI never shows anything. Errors go to stderr, yes/no questions get "no" and folder
// choices come back empty, so start-up never waits for a person.
class UiSilenciosa : public qor::app::IInicioUi {
public:
    void fechaSplash() override {}
    void mostraErro(const QString &t) override { std::fprintf(stderr, "erro: %s\n", qPrintable(t)); }
    void mostraInformacao(const QString &) override {}
    bool perguntaSimNao(const QString &) override { return false; }
    QString escolhePasta() override { return QString(); }
    void ativaEspera(bool) override {}
};

// The path is the same on every run, so a database built once is found again and reused.
QString pastaBase()
{
    return QDir::tempPath() + QStringLiteral("/qor-bench-startup");
}

bool executa(qor::db::Connection &c, const QString &sql)
{
    try {
        c.executeNative(sql);
    } catch (const qor::db::DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(e.message()));
        return false;
    }
    return true;
}

// Builds the large database when it is not there yet.
bool preparaBase(qint64 megas)
{
    const QString arquivo = pastaBase() + QStringLiteral("/QOR.MDB");
    // The database is reused when it has at least 90% of the size asked for. For 1024 MB that is
    // 966,367,641 bytes. A smaller file is deleted and built again from the template.
    if (QFileInfo(arquivo).size() >= megas * 1024 * 1024 * 9 / 10)
        return true;
    QDir().mkpath(pastaBase());
    QFile::remove(arquivo);
    // The installation template of the build, beside the program.
    QString modelo = qEnvironmentVariable("QOR_INSTALACAO");
    if (modelo.isEmpty())
        modelo = QCoreApplication::applicationDirPath() + QStringLiteral("/../QorInstalacao");
    if (!QFile::copy(modelo, arquivo)) {
        std::fprintf(stderr, "modelo não encontrado: %s\n", qPrintable(modelo));
        return false;
    }
    // The copy may keep the template's read-only mode, so owner write permission is added before
    // the database is opened.
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    qor::db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + arquivo);
    c.open();
    executa(c, QStringLiteral("PRAGMA journal_mode = OFF"));
    executa(c, QStringLiteral("PRAGMA synchronous = OFF"));
    // These month and company rows match the company "01001" and month "01/2024" that main saves
    // in the settings.
    executa(c, QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-01-01')"));
    executa(c, QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos, "
                              "pdeOperSeguros, pdeOperVida) VALUES ('01001', '2024-01-01', "
                              "'Seguradora de Medida S.A.', 'C', -1, -1)"));
    // About 70 bytes a row with its key: rows for the size asked.
    const qint64 linhas = megas * 1024 * 1024 / 70;
    // For 1024 MB, 15,339,168 rows are needed. That makes 15 full batches of one million and a
    // last batch of 339,168, each committed in its own transaction.
    const qint64 lote = 1000000;
    for (qint64 inicio = 0; inicio < linhas; inicio += lote) {
        const qint64 fim = qMin(linhas, inicio + lote);
        qor::db::Transaction t(c);
        // The recursive query counts x from inicio to fim - 1. For example, x = 12345 gives
        // entCodigo '92345', month 2000-02-01, cmpID 100000 and value 123.45. Months cycle over
        // 300, and cmpID goes up by one every 3,000,000 rows.
        const bool ok = executa(c, QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT %1 UNION ALL SELECT x + 1 FROM n WHERE x < %2) "
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
            "SELECT printf('9%04d', x % 10000), date('2000-01-01', '+' || ((x / 10000) % 300) || ' months'), "
            "'N', 100000 + x / 3000000, x * 0.01 FROM n").arg(inicio).arg(fim - 1));
        // On failure the batch is not committed and the whole preparation reports failure.
        if (!ok)
            return false;
        t.commit();
    }
    c.close();
    std::fprintf(stderr, "base de medida: %s, %lld MB\n", qPrintable(arquivo),
                 QFileInfo(arquivo).size() / (1024 * 1024));
    return true;
}

void BM_InicioAteJanelaUtil(benchmark::State &state)
{
    UiSilenciosa ui;
    QTemporaryDir exe;
    for (auto _ : state) {
        qor::app::TfrmPrinc::Opcoes o;
        // The single argument is the base folder, so the window opens the prepared database. An
        // empty temporary folder serves as the executable folder.
        o.argumentos = {pastaBase()};
        o.pastaExecutavel = exe.path();
        o.ui = &ui;
        // Each iteration builds a new main window, so every iteration times opening and the schema
        // gate again.
        qor::app::TfrmPrinc princ(o);
        if (princ.FalhaInicializacao()) {
            state.SkipWithError("a abertura falhou");
            break;
        }
        princ.FormShow();
        // The first showing should select the remembered company. Any other result means the
        // timing did not reach a usable window.
        if (qor::selecao().EmpresaSelecionada() != QStringLiteral("01001")) {
            state.SkipWithError("a seleção não aconteceu");
            break;
        }
        benchmark::DoNotOptimize(qor::selecao().ListaQuadrosVigentes().size());
    }
}
BENCHMARK(BM_InicioAteJanelaUtil)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qor::InicializaFormatos();
    QTemporaryDir config;
    // User settings are sent to a temporary folder before the company and month are saved there.
    // This keeps real settings untouched.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    qor::settings::GravaEmpresa(QStringLiteral("01001"));
    qor::settings::GravaMesAno(QStringLiteral("01/2024"));

    bool ok = false;
    // If the variable is unset, not a number, zero or negative, the size falls back to 1024 MB.
    const qint64 megas = qEnvironmentVariableIntValue("QOR_BENCH_MB", &ok);
    // The database is prepared before the benchmarks start, so building it is never timed. Failure
    // ends the program with status 1.
    if (!preparaBase(ok && megas > 0 ? megas : 1024))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
