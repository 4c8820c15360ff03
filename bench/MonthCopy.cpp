// A month copy of a company with 100,000 asset value rows (linked, free and
// total assets, shares, bonds and other applications) and 40,000 value rows
// of risk notes (a value table with its field index to keep up), through the
// month creation engine, in one transaction; against the floor of the same
// copy as one INSERT ... SELECT per table straight on the engine's handle,
// in turn within each iteration ("razao" is the engine over the floor).
//
//   bench_MonthCopy [--benchmark_...]
//
// The database is a copy of the installation template (QorInstalacao, in the
// build folder).

#include "BenchUtil.h"
#include "app/months/CriaMes.h"
#include "platform/Database.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qor;

namespace {

// Asset value rows that the month copy must reproduce.
constexpr int kLinhas = 100000;
constexpr int kNotas = 400;
// 400 notes × 100 fields = 40,000 note value rows.
constexpr int kCamposNota = 100; // kNotas * kCamposNota risk-note value rows

// The floor: the rows of the month copied table by table, one statement each.
double piso(sqlite3 *h, const QString &novoMes)
{
    const auto t0 = std::chrono::steady_clock::now();
    const QByteArray mes = novoMes.toUtf8();
    // One transaction for the three statements, matching the engine's single-transaction copy.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // Each statement copies the January rows of company 01001 into the month bound as ?1. That
    // parameter is reused inside the SELECT.
    const char *const sqls[] = {
        "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvQuantidade, "
        "bmvDataVencimento) SELECT entCodigo, ?1, bmvID, bmvOperacaoVinculada, bemCodigo, bmvQuantidade, "
        "bmvDataVencimento FROM BensVinculados WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'",
        "INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS) SELECT Entcodigo, ?1, InfId, "
        "InfCodigoLRS FROM InformacoesLRS WHERE Entcodigo = '01001' AND Mrfmesano = '2024-01-01'",
        "INSERT INTO ValoresInformacoesLRS (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) SELECT Entcodigo, ?1, "
        "InfId, cmpid, vdrvalor FROM ValoresInformacoesLRS WHERE Entcodigo = '01001' AND Mrfmesano = '2024-01-01'",
    };
    for (const char *sql : sqls) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, mes.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // Returns its own milliseconds because MonthCopy calls it with timing paused.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void MonthCopy(benchmark::State &state)
{
    // Each run builds its own database, so months created in one run never collide with another
    // run's.
    QTemporaryDir dir;
    const QString banco = QDir(dir.path()).filePath(QStringLiteral("QOR.MDB"));
    if (!qorbench::CopiaModelo(banco)) {
        state.SkipWithError("QorInstalacao não encontrado (rode na pasta de build)");
        return;
    }
    db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
    c.open();
    {
        // All the seeding is done in one transaction.
        db::Transaction t(c);
        c.executeNative("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-01-01')");
        c.executeNative("INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01001', 'Seguradora')");
        c.executeNative("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) VALUES ('01001', '2024-01-01', 'Seguradora', '11222333000181')");
        c.executeNative("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza) VALUES ('01001', '2024-01-01', 0, 'Seguradora', 'J')");
        // Three asset types, 8000 'A', 8001 'T' and 8002 'O', one for each indicator.
        const char *tipos[] = {"A", "T", "O"};
        for (int i = 0; i < 3; ++i)
            c.executeNative(QStringLiteral("INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemInicioVigencia, bemFimVigencia) "
                                           "VALUES ('%1', 'Tipo', '%2', '2000-01-01', '2999-12-01')").arg(8000 + i).arg(tipos[i]));
        const QString bens = QStringLiteral(
            "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvValorAvaliacao, "
            "bmvValorUnitario, bmvQuantidade, bmvDataVencimento) VALUES ('01001', '2024-01-01', ?, ?, ?, ?, ?, 10, '2030-01-01')");
        const char *ops[] = {"S", "L", "T"};
        for (int i = 0; i < kLinhas; ++i)
            c.executeNative(bens, {i + 1, QString::fromLatin1(ops[i % 3]), QString::number(8000 + (i / 3) % 3), 100.0 + i, 10.0});
        for (int n = 1; n <= kNotas; ++n) {
            c.executeNative(QStringLiteral("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS) "
                                           "VALUES ('01001', '2024-01-01', ?, 'NOTA')"),
                            {n});
            // Fields 5001 to 5100 for each note; the value n * 1.5 + k gives note 2, field 5003
            // the value 6.
            for (int k = 1; k <= kCamposNota; ++k)
                c.executeNative(QStringLiteral("INSERT INTO ValoresInformacoesLRS (Entcodigo, Mrfmesano, InfId, cmpid, "
                                               "vdrvalor) VALUES ('01001', '2024-01-01', ?, ?, ?)"),
                                {n, 5000 + k, n * 1.5 + k});
        }
        t.commit();
    }
    // A raw handle of its own on the same file for the floor, set up like the engine's
    // connections.
    sqlite3 *h = qorbench::AbreDireto(banco);
    double motor = 0, chao = 0;
    // The engine creates February 2024 and later months. The floor writes the same month number in
    // 2025, so the floor's rows never collide with the engine's rows, and the counts below see
    // only the engine's copy.
    int mes = 2;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        meses::PedidoMes p;
        p.entidade = QStringLiteral("01001");
        p.nome = QStringLiteral("Seguradora");
        p.novoMes = QDate(2024, mes, 1);
        p.mesOrigem = QDate(2024, 1, 1);
        p.copiar = true;
        p.geracao = meses::Geracao::Segunda;
        p.caixas = {"chkBensAcoes", "chkBensTitulos", "chkBensOutras", "ChkAcoesLivres", "ChkTitulosLivres",
                    "ChkOutrasLivres", "ChkTotaisAcoes", "ChkTotaisTitulos", "ChkTotaisOutras", "CHKLRS"};
        // Copies January's rows of the ticked groups into the new month.
        meses::CriacaoMes(c).CriaMes(p);
        motor += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Timing is paused for the floor and the checks. The floor measures itself and adds to
        // `chao`, so it never enters the library's time.
        state.PauseTiming();
        chao += piso(h, QDate(2025, mes, 1).toString(Qt::ISODate));
        // Checks that the engine copied every asset row and every note value row; a short copy
        // skips the run.
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE mrfMesAno = :m"),
                               {db::Param(QStringLiteral("m"), db::FieldType::DateTime, p.novoMes)}).toInt();
        const int v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresInformacoesLRS WHERE mrfMesAno = :m"),
                               {db::Param(QStringLiteral("m"), db::FieldType::DateTime, p.novoMes)}).toInt();
        if (n != kLinhas || v != kNotas * kCamposNota)
            state.SkipWithError("cópia incompleta");
        ++mes;
        // Only months 2 to 12 are left, which allows 11 iterations; with the five set below the
        // loop uses months 2 to 6.
        if (mes > 12) {
            state.SkipWithError("meses esgotados");
            break;
        }
        state.ResumeTiming();
    }
    sqlite3_close(h);
    const double n = double(state.iterations());
    state.counters["linhas"] = kLinhas + kNotas * kCamposNota;
    state.counters["motor_ms"] = motor / n;
    state.counters["piso_ms"] = chao / n;
    // The engine's time over the floor's; 0 when the floor took no measurable time.
    state.counters["razao"] = chao > 0 ? motor / chao : 0;
}

} // namespace

// Five iterations: each one creates a new month, and the months are limited.
BENCHMARK(MonthCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
