// A validation run of 2,000 value rules over 50,000 stored values, against
// running the same final statements straight on the database engine.
//
//   bench_Validation [--benchmark_...]
//
// The database is a copy of the installation template (QorInstalacao, in the
// build folder) with a value table and a generated rule catalogue.

#include "BaseValidacao.h"
#include "BenchUtil.h"
#include "platform/Database.h"
#include "platform/jet/JetSql.h"
#include "validation/ProcessaValidacao.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <sqlite3.h>

#ifndef QOR_TEMPLATE_PATH
#define QOR_TEMPLATE_PATH "QorInstalacao"
#endif

using namespace qor;

namespace {

struct Ambiente {
    QTemporaryDir dir;
    QString banco;
    std::unique_ptr<db::Connection> con;
    validation::TdmProcessaValidacao dm;
    QStringList instrucoes; // the final statements of one run
    bool ok = false;

    static QString modelo()
    {
        const QString env = qEnvironmentVariable("QOR_TEMPLATE");
        if (!env.isEmpty())
            return env;
        if (QFile::exists(QStringLiteral(QOR_TEMPLATE_PATH)))
            return QStringLiteral(QOR_TEMPLATE_PATH);
        return qorbench::ArquivoDaBuild(QStringLiteral("QorInstalacao"));
    }

    Ambiente()
    {
        const QString m = modelo();
        if (m.isEmpty()) {
            fprintf(stderr, "QorInstalacao não encontrado (defina QOR_TEMPLATE)\n");
            return;
        }
        banco = dir.filePath(QStringLiteral("QOR.MDB"));
        QFile::copy(m, banco);
        QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
        ok = qorbench::MontaBaseValidacao(banco);

        con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
        con->open();
        dm.AtribuiConexao(con.get());
    }

    int roda(bool guarda) { return qorbench::RodaValidacao(dm, guarda ? &instrucoes : nullptr); }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

void BM_ValidacaoCompleta(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    // The first run of the process also translates every rule into the
    // engine's dialect; it is timed apart, so that the loop measures the
    // steady state the direct side is compared with.
    static double primeira = -1;
    if (primeira < 0) {
        const auto t0 = std::chrono::steady_clock::now();
        a.roda(false);
        primeira = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    int achados = 0;
    for (auto _ : state)
        achados = a.roda(false);
    state.counters["primeira_ms"] = primeira;
    state.counters["achados"] = achados;
    state.counters["regras"] = qorbench::kRegras;
}
BENCHMARK(BM_ValidacaoCompleta)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The final statements of one run, translated beforehand, on a connection of
// their own.
struct Diretas {
    QList<QByteArray> traduzidas;
    sqlite3 *db = nullptr;

    explicit Diretas(Ambiente &a)
    {
        if (a.instrucoes.isEmpty())
            a.roda(true);
        for (const QString &s : a.instrucoes)
            traduzidas << jet::translate(s).sql.toUtf8();
        db = qorbench::AbreDireto(a.banco);
    }
    ~Diretas() { sqlite3_close(db); }

    double roda() { return qorbench::RodaDiretas(db, traduzidas); }
};

// The same final statements, translated, run straight on the engine.
void BM_InstrucoesDiretas(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    Diretas d(a);
    double soma = 0;
    for (auto _ : state)
        soma += d.roda();
    benchmark::DoNotOptimize(soma);
    state.counters["instrucoes"] = d.traduzidas.size();
}
BENCHMARK(BM_InstrucoesDiretas)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Both sides in turn within each iteration, so that a busy machine slows
// them alike: "razao" is the engine's time over the direct time.
void BM_RazaoMotorDireto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    Diretas d(a);
    qorbench::MedeRazao(state, [&] { a.roda(false); }, [&] { return d.roda(); });
}
BENCHMARK(BM_RazaoMotorDireto)->Unit(benchmark::kMillisecond)->MinTime(6.0);

} // namespace

int main(int argc, char **argv)
{
    return qorbench::RodaBenchmarks(argc, argv);
}
