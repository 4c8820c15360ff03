// Cost of translating a typical rule statement (cold and from the cache)
// against the cost of running it over 10,000 value rows.

#include "platform/jet/JetSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The statement uses IIF and a #…# date literal, which are Jet syntax that translate has to
// rewrite. The literal also serves as the anchor BM_TranslateCold replaces to make each text
// unique.
const QString kRule = QStringLiteral(
    "SELECT V.cmpID, SUM(IIF(V.vdrValor IS NULL, 0, V.vdrValor)) - SUM(IIF(M.vdrValor > 0, M.vdrValor, 0)) AS Dif "
    "FROM ValoresBalanDemon AS V INNER JOIN ValoresMovRamos AS M ON V.entCodigo = M.entCodigo "
    "AND V.mrfMesAno = M.mrfMesAno AND V.cmpID = M.cmpID "
    "WHERE V.entCodigo = '20001' AND V.mrfMesAno = #03/01/2014# AND V.valSituPlano = 'N' "
    "GROUP BY V.cmpID HAVING ABS(SUM(V.vdrValor)) > 0.01");

// Each call builds a new in-memory database and registers the Jet functions on it, as the engine's
// connections do. The caller owns the handle and must close it.
sqlite3 *makeDb()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    qor::jet::registerSqliteFunctions(db);
    sqlite3_exec(db,
                 "CREATE TABLE ValoresBalanDemon (entCodigo TEXT COLLATE NOCASE, mrfMesAno DATE, valSituPlano TEXT "
                 "COLLATE NOCASE, cmpID INTEGER, vdrValor REAL, PRIMARY KEY (entCodigo, mrfMesAno, valSituPlano, cmpID));"
                 "CREATE TABLE ValoresMovRamos (entCodigo TEXT COLLATE NOCASE, mrfMesAno DATE, ramCodigo TEXT COLLATE "
                 "NOCASE, cmpID INTEGER, vdrValor REAL, PRIMARY KEY (entCodigo, mrfMesAno, cmpID, ramCodigo));",
                 nullptr, nullptr, nullptr);
    // One transaction around the 20,000 inserts, so that each row does not commit on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *a = nullptr, *b = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ValoresBalanDemon VALUES (?, ?, 'N', ?, ?)", -1, &a, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ValoresMovRamos VALUES (?, ?, ?, ?, ?)", -1, &b, nullptr);
    // 10,000 rows in each table: 4 companies x 5 months x 500 fields.
    const char *companies[] = {"20001", "20002", "10001", "30001"};
    const char *months[] = {"2014-01-01", "2014-02-01", "2014-03-01", "2014-04-01", "2014-05-01"};
    // 4 companies × 5 months × 500 fields = 10,000 rows in each table.
    for (const char *c : companies)
        for (const char *m : months)
            for (int f = 1; f <= 500; ++f) {
                // SQLITE_STATIC is enough here because every bound text is a string literal that
                // lives for the whole program.
                sqlite3_bind_text(a, 1, c, -1, SQLITE_STATIC);
                sqlite3_bind_text(a, 2, m, -1, SQLITE_STATIC);
                sqlite3_bind_int(a, 3, f);
                sqlite3_bind_double(a, 4, f * 1.5);
                sqlite3_step(a);
                sqlite3_reset(a);
                sqlite3_bind_text(b, 1, c, -1, SQLITE_STATIC);
                sqlite3_bind_text(b, 2, m, -1, SQLITE_STATIC);
                // Every ValoresMovRamos row has the same line code, so the join pairs each balance
                // row with exactly one movement row of the same field.
                sqlite3_bind_text(b, 3, "0118", -1, SQLITE_STATIC);
                sqlite3_bind_int(b, 4, f);
                // Multiples of 3 are stored negative (f = 3 gives -3, f = 4 gives 4), so the IIF
                // that keeps only positive values drops a third of them.
                sqlite3_bind_double(b, 5, f % 3 ? f : -f);
                sqlite3_step(b);
                sqlite3_reset(b);
            }
    sqlite3_finalize(a);
    sqlite3_finalize(b);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

// Each iteration appends "AND V.cmpID <> n" with n increasing, so no two calls see the same text.
// Building the string happens while timing is paused.
void BM_TranslateCold(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // A new text each time, so nothing comes from the cache.
        state.PauseTiming();
        const QString sql = QString(kRule).replace(QStringLiteral("#03/01/2014#"),
                                                   QStringLiteral("#03/01/2014# AND V.cmpID <> %1").arg(++n));
        state.ResumeTiming();
        benchmark::DoNotOptimize(qor::jet::translate(sql));
    }
}
BENCHMARK(BM_TranslateCold);

void BM_TranslateCached(benchmark::State &state)
{
    // One call before the loop, so every timed call finds the text already translated.
    qor::jet::translate(kRule);
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::jet::translate(kRule));
}
BENCHMARK(BM_TranslateCached);

// Translation happens once, outside the loop. Each iteration prepares, steps and finalizes the
// statement, as is done for each rule, so preparing is part of the time measured.
void BM_Execute(benchmark::State &state)
{
    sqlite3 *db = makeDb();
    const QByteArray sql = qor::jet::translate(kRule).sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_double(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMicrosecond);

// Statements whose reading used to grow faster than their length: derived
// tables nested `range` deep (each level was read twice), and the
// shareholding condition with `range` links.
QString nestedDerived(int levels, int salt)
{
    // The salt makes the innermost query, and so the whole text, different on every call.
    QString q = QStringLiteral("SELECT k FROM A WHERE k <> %1").arg(salt);
    for (int d = 1; d <= levels; ++d)
        q = QStringLiteral("SELECT D%1.k FROM ((%2) D%1 LEFT JOIN B ON D%1.k = B.k)").arg(d).arg(q);
    return q;
}

void BM_TranslateNestedDerived(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString sql = nestedDerived(int(state.range(0)), ++n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(qor::jet::translate(sql));
    }
    // Depths 4, 8, 16, 32 and 64 are recorded as N, so the library can fit how translation time
    // grows with depth.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TranslateNestedDerived)->RangeMultiplier(2)->Range(4, 64)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_TranslateShareholdingLinks(benchmark::State &state)
{
    QStringList pairs;
    // The condition is built once, outside the loop. For i = 0 the pair is "(pesIDAcionista = 1
    // AND pesIDParticipada = 0)".
    for (int i = 0; i < state.range(0); ++i)
        pairs << QStringLiteral("(pesIDAcionista = %1 AND pesIDParticipada = %2)").arg(i + 1).arg(i);
    const QString condition = pairs.join(QStringLiteral(" OR "));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Only the entCodigo value changes between iterations, which is enough to keep the cache
        // from answering.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = '%1' AND (")
                                .arg(++n)
                            + condition + QLatin1Char(')');
        state.ResumeTiming();
        benchmark::DoNotOptimize(qor::jet::translate(sql));
    }
    state.SetComplexityN(state.range(0));
}
// Multiplier 8 from 64 to 32768 gives 64, 512, 4096 and 32768 links.
BENCHMARK(BM_TranslateShareholdingLinks)->RangeMultiplier(8)->Range(64, 32768)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
