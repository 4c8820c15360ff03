// A validation run of 2,000 value rules over 50,000 stored values, against
// running the same final statements straight on the database engine.
//
//   bench_Validation [--benchmark_...]
//
// The database is a copy of the installation template (QorInstalacao, in the
// build folder) with a value table and a generated rule catalogue.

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

constexpr int kRegras = 2000;
constexpr int kCampos = 500;
constexpr int kRamos = 100; // kCampos * kRamos = 50,000 value rows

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

    bool exec(sqlite3 *db, const QString &sql)
    {
        char *erro = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
        if (rc != SQLITE_OK)
            fprintf(stderr, "%s\n", erro ? erro : "?");
        sqlite3_free(erro);
        return rc == SQLITE_OK;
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
        sqlite3 *db = nullptr;
        sqlite3_open(banco.toUtf8().constData(), &db);
        QString sql = QStringLiteral(
            "BEGIN;"
            "DELETE FROM MERCADOS; INSERT INTO MERCADOS (MERCODIGO, MERPREFIXO) VALUES (2, '2');"
            "DELETE FROM ENTIDADES; DELETE FROM REGRAS; INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entFinsLucrativos, pdeOperSeguros) VALUES ('20001', '2024-03-01', 'S', -1);"
            "DELETE FROM OPERADORES; INSERT INTO OPERADORES (opCodigo, OPTEXTO) VALUES ('=', 'deveria ser igual a');"
            "CREATE TABLE VALBENCH (ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL, MRFMESANO DATE NOT NULL, "
            "CMPID INTEGER NOT NULL, RAMCODIGO TEXT(4) COLLATE NOCASE NOT NULL, VDRVALOR DOUBLE, "
            "PRIMARY KEY (ENTCODIGO, MRFMESANO, CMPID, RAMCODIGO));");
        ok = exec(db, sql);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO VALBENCH VALUES ('20001', '2024-03-01', ?, ?, ?)", -1, &st, nullptr);
        for (int c = 1; c <= kCampos; ++c)
            for (int r = 1; r <= kRamos; ++r) {
                sqlite3_bind_int(st, 1, c);
                const QByteArray ramo = QByteArray::number(r);
                sqlite3_bind_text(st, 2, ramo.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 3, c * 10.0 + r);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        // Rule k compares the total of one field with the total of the next;
        // one rule in ten compares a field with itself plus one and fails.
        sqlite3_prepare_v2(db,
                           "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, "
                           "REGNUMCHAVESPIVOT, REGNUMCAMPOSPIVOT, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, "
                           "REGWARNING, REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, "
                           "REGFIMVIGENCIA) VALUES (?, 'V', '=', 'Campo A', 'Campo B', ?, 0, 0, ?, 0, 1, 'N', 'S', "
                           "'N', 0, '2000-01-01', '2099-12-01')",
                           -1, &st, nullptr);
        for (int k = 1; k <= kRegras; ++k) {
            const int a = (k % kCampos) + 1;
            const int b = k % 10 == 0 ? a : (a % kCampos) + 1;
            const QByteArray regra =
                QStringLiteral("SELECT (SELECT SUM(VDRVALOR) FROM VALBENCH WHERE ENTCODIGO = :ENTCODIGO AND "
                               "MRFMESANO = :MRFMESANO AND CMPID = %1) AS C0, (SELECT SUM(VDRVALOR) %3 FROM VALBENCH "
                               "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND CMPID = %2) AS C1 FROM CONSTS")
                    .arg(a)
                    .arg(b)
                    .arg(k % 10 == 0 ? QStringLiteral("+ 1") : QString())
                    .toUtf8();
            sqlite3_bind_int(st, 1, k);
            sqlite3_bind_text(st, 2, regra.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, 0.5);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        ok = ok && exec(db, QStringLiteral("COMMIT;"));
        sqlite3_close(db);

        con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
        con->open();
        dm.AtribuiConexao(con.get());
    }

    int roda(bool guarda)
    {
        validation::ContextoValidacao ctx;
        ctx.Empresa = QStringLiteral("20001");
        ctx.MesReferencia = QDate(2024, 3, 1);
        if (guarda) {
            instrucoes.clear();
            ctx.InstrucaoExecutada = [this](const QString &s) { instrucoes << s; };
        }
        validation::ResultadosValidacao r;
        return dm.ExecutaValidacao(ctx, r);
    }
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
    state.counters["regras"] = kRegras;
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
    using relogio = std::chrono::steady_clock;
    double motor = 0, direto = 0, soma = 0;
    for (auto _ : state) {
        const auto t0 = relogio::now();
        a.roda(false);
        const auto t1 = relogio::now();
        soma += d.roda();
        const auto t2 = relogio::now();
        motor += std::chrono::duration<double, std::milli>(t1 - t0).count();
        direto += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(soma);
    const double n = double(state.iterations());
    state.counters["motor_ms"] = motor / n;
    state.counters["direto_ms"] = direto / n;
    state.counters["razao"] = direto > 0 ? motor / direto : 0;
}
BENCHMARK(BM_RazaoMotorDireto)->Unit(benchmark::kMillisecond)->MinTime(6.0);

} // namespace

int main(int argc, char **argv)
{
    return qorbench::RodaBenchmarks(argc, argv);
}
