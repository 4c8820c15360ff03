// A month copy of a company with 100,000 asset value rows (linked, free and
// total assets, shares, bonds and other applications), through the month
// creation engine, in one transaction.
//
//   bench_MonthCopy [--benchmark_...]
//
// The database is a copy of the installation template (QorInstalacao, in the
// build folder).

#include "BenchUtil.h"
#include "app/months/CriaMes.h"
#include "platform/Database.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qor;

namespace {

constexpr int kLinhas = 100000;

void MonthCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString banco = QDir(dir.path()).filePath(QStringLiteral("QOR.MDB"));
    if (!qorbench::CopiaModelo(banco)) {
        state.SkipWithError("QorInstalacao não encontrado (rode na pasta de build)");
        return;
    }
    db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
    c.open();
    {
        db::Transaction t(c);
        c.executeNative("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-01-01')");
        c.executeNative("INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01001', 'Seguradora')");
        c.executeNative("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC) VALUES ('01001', '2024-01-01', 'Seguradora', '11222333000181')");
        c.executeNative("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza) VALUES ('01001', '2024-01-01', 0, 'Seguradora', 'J')");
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
        t.commit();
    }
    int mes = 2;
    for (auto _ : state) {
        meses::PedidoMes p;
        p.entidade = QStringLiteral("01001");
        p.nome = QStringLiteral("Seguradora");
        p.novoMes = QDate(2024, mes, 1);
        p.mesOrigem = QDate(2024, 1, 1);
        p.copiar = true;
        p.geracao = meses::Geracao::Segunda;
        p.caixas = {"chkBensAcoes", "chkBensTitulos", "chkBensOutras", "ChkAcoesLivres", "ChkTitulosLivres",
                    "ChkOutrasLivres", "ChkTotaisAcoes", "ChkTotaisTitulos", "ChkTotaisOutras"};
        meses::CriacaoMes(c).CriaMes(p);
        state.PauseTiming();
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE mrfMesAno = :m"),
                               {db::Param(QStringLiteral("m"), db::FieldType::DateTime, p.novoMes)}).toInt();
        if (n != kLinhas)
            state.SkipWithError("cópia incompleta");
        ++mes;
        if (mes > 12) {
            state.SkipWithError("meses esgotados");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["linhas"] = kLinhas;
}

} // namespace

BENCHMARK(MonthCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
