// The load file of a month with 100,000 value rows, against the floor of
// the same work: copying those rows into a copy of the template and
// deflating the file. Goal: at most 1.5 times the floor.
//
//   bench_LoadFile [--benchmark_...]   (run in the build folder)

#include "BenchUtil.h"
#include "platform/Database.h"
#include "submission/GeraArquivo.h"
#include "submission/ZORPACompac.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qor;

namespace {

// Half of these rows get situation 'B' and half 'N' (see Base).
constexpr int kLinhas = 100000;

// Builds, once, the month the load file reads. Row i = 4 is stored as ('B', field 2, 5.0) and i =
// 5 as ('N', field 2, 6.25), so each field appears once in each situation.
struct Base {
    QTemporaryDir dir;
    QString banco;
    bool ok = false;
    Base()
    {
        banco = QDir(dir.path()).filePath(QStringLiteral("QOR.MDB"));
        ok = qorbench::CopiaModelo(banco);
        if (!ok)
            return;
        db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
        c.open();
        // One transaction around the 100,002 inserts; it is committed only after the last row.
        db::Transaction t(c);
        c.executeNative("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-01-01')");
        c.executeNative("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01001', '2024-01-01', 'Seguradora')");
        const QString valores = QStringLiteral(
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', ?, ?, ?)");
        for (int i = 0; i < kLinhas; ++i)
            c.executeNative(valores, {i % 2 ? QStringLiteral("N") : QStringLiteral("B"), i / 2, i * 1.25});
        t.commit();
    }
};

Base &base()
{
    // Function-local static: it is seeded on first use, before either benchmark's timed loop, and
    // both benchmarks share it.
    static Base b;
    return b;
}

void LoadFile(benchmark::State &state)
{
    Base &b = base();
    if (!b.ok) {
        state.SkipWithError("QorInstalacao não encontrado (rode na pasta de build)");
        return;
    }
    // The connection is opened once, outside the timed loop, so opening it is not counted.
    db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + b.banco);
    c.open();
    QTemporaryDir saida;
    for (auto _ : state) {
        envio::ParametrosGeracao p;
        p.conexao = &c;
        p.empresa = QStringLiteral("01001");
        p.mes = QDate(2024, 1, 1);
        // The generator's template is looked up in the build folder, like the installation
        // template.
        p.modelo = qorbench::ArquivoDaBuild(QStringLiteral("Expt.dat"));
        p.pastaTrabalho = saida.path();
        p.pastaTemp = saida.path();
        p.hoje = QDate(2024, 2, 15);
        const envio::ResultadoGeracao r = envio::TdmGeraArquivo::GeraArquivo(p);
        // A failed generation marks the run as skipped with the generator's own message.
        if (!r.erro.isEmpty())
            state.SkipWithError(r.erro.toStdString().c_str());
    }
}
BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the rows copied with one statement into a copy of the template,
// then the file deflated.
void CopyAndDeflate(benchmark::State &state)
{
    Base &b = base();
    if (!b.ok) {
        state.SkipWithError("QorInstalacao não encontrado (rode na pasta de build)");
        return;
    }
    QTemporaryDir saida;
    const QString alvo = QDir(saida.path()).filePath(QStringLiteral("copia.mdb"));
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so the previous iteration's copy has to
        // go first.
        QFile::remove(alvo);
        QFile::copy(qorbench::ArquivoDaBuild(QStringLiteral("Expt.dat")), alvo);
        // The copied template may be read-only; owner write is added so the inserts can succeed.
        QFile::setPermissions(alvo, QFile::permissions(alvo) | QFileDevice::WriteOwner);
        {
            // The block ends the connection's lifetime before the file is deflated.
            db::Connection c(QStringLiteral("Provider=QSQLITE;Data Source=") + alvo);
            c.open();
            // The source path is bound as a parameter, not spliced into the text.
            c.executeNative(QStringLiteral("ATTACH DATABASE ? AS src"), {b.banco});
            // Only the two tables Base fills are copied: the month's values and its company row.
            c.executeNative("INSERT INTO ValoresProvTec SELECT * FROM src.ValoresProvTec WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'");
            c.executeNative("INSERT INTO Entidades SELECT * FROM src.Entidades WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'");
            c.executeNative("DETACH DATABASE src");
        }
        // Deflating is part of the floor because the load file ends in the same step.
        envio::CompactaArquivo(alvo, QDir(saida.path()).filePath(QStringLiteral("copia.QOR")));
    }
}
BENCHMARK(CopyAndDeflate)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
