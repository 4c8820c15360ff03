#pragma once
// Files of the build folder that the benchmarks start from.

#include "platform/SqliteProvider.h"
#include "platform/jet/JetSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <chrono>
#include <functional>
#include <QFileInfo>
#include <QString>

namespace qorbench {

// A file the build folder holds (benchmarks run in it or in bench/ below
// it): its absolute path, or empty when it is in neither.
inline QString ArquivoDaBuild(const QString &nome)
{
    for (const QString &c : {nome, QStringLiteral("../") + nome})
        if (QFile::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return QString();
}

// A writable copy of the installation template at `destino` (which must not
// exist); false when the template is not found or cannot be copied.
inline bool CopiaModelo(const QString &destino)
{
    const QString modelo = ArquivoDaBuild(QStringLiteral("QorInstalacao"));
    if (modelo.isEmpty() || !QFile::copy(modelo, destino))
        return false;
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    return true;
}

// A handle of its own on `banco`, set up as the program sets up its
// connections (page cache, Jet functions), so that the direct statements
// are timed on the same terms as the engine.
inline sqlite3 *AbreDireto(const QString &banco)
{
    sqlite3 *db = nullptr;
    sqlite3_open(banco.toUtf8().constData(), &db);
    sqlite3_exec(db, qor::db::kPragmaCacheSqlite, nullptr, nullptr, nullptr);
    qor::jet::registerSqliteFunctions(db);
    return db;
}

// Every statement prepared, stepped to its end and finalized, as the engine
// does with each rule; `aCada` hears each statement's index and milliseconds.
inline double RodaDiretas(sqlite3 *db, const QList<QByteArray> &instrucoes,
                          const std::function<void(int, double)> &aCada = {})
{
    using relogio = std::chrono::steady_clock;
    double soma = 0;
    for (int i = 0; i < instrucoes.size(); ++i) {
        const auto t0 = relogio::now();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, instrucoes.at(i).constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            soma += sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        if (aCada)
            aCada(i, std::chrono::duration<double, std::milli>(relogio::now() - t0).count());
    }
    return soma;
}

// The benchmarks named on the command line, run under an application object
// (the engine's readers need one); `registra` adds those known only at run time.
// Both sides in turn within each iteration, so that a busy machine slows
// them alike: "motor_ms" and "direto_ms" per iteration, and "razao", the
// engine's time over the direct time. `direto` returns a value kept from the
// optimiser.
inline void MedeRazao(benchmark::State &state, const std::function<void()> &motor, const std::function<double()> &direto)
{
    using relogio = std::chrono::steady_clock;
    double tempoMotor = 0, tempoDireto = 0, soma = 0;
    for (auto _ : state) {
        const auto t0 = relogio::now();
        motor();
        const auto t1 = relogio::now();
        soma += direto();
        const auto t2 = relogio::now();
        tempoMotor += std::chrono::duration<double, std::milli>(t1 - t0).count();
        tempoDireto += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(soma);
    const double n = double(state.iterations());
    state.counters["motor_ms"] = tempoMotor / n;
    state.counters["direto_ms"] = tempoDireto / n;
    state.counters["razao"] = tempoDireto > 0 ? tempoMotor / tempoDireto : 0;
}

inline int RodaBenchmarks(int argc, char **argv, const std::function<void()> &registra = {})
{
    QCoreApplication app(argc, argv);
    if (registra)
        registra();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qorbench
