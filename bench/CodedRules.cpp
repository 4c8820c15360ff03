// Every coded rule over one company's month with 50,000 stored values, one
// benchmark per family of rules (the time of all its rules together).
//
//   bench_CodedRules [--benchmark_...]
//
// The database is a copy of the installation template (QorInstalacao, in the
// build folder) with generated catalogue fields, value rows and registers.

#include "BenchUtil.h"
#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/RegrasProgramadas.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace qor;

namespace {

// Reference month of every generated row: the SQL script below writes the same month as
// '2015-03-01', and each TForm1 gets this value, so the two must stay in step.
const QDate kMes(2015, 3, 1);

// Database shared by all the family benchmarks: a copy of the template in a temporary folder, with
// a connection opened on it. `ok` is true only when the whole seeding script ran.
struct Ambiente {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> con;
    bool ok = false;

    // Runs a script on a raw handle. On failure it prints SQLite's message followed by the full
    // script text, so the statement that failed can be found.
    static bool exec(sqlite3 *db, const char *sql)
    {
        char *erro = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &erro);
        if (rc != SQLITE_OK)
            fprintf(stderr, "%s\n%s\n", erro ? erro : "?", sql);
        sqlite3_free(erro);
        return rc == SQLITE_OK;
    }

    Ambiente()
    {
        // The database lives inside `dir`, so it is deleted together with the Ambiente.
        const QString banco = dir.filePath(QStringLiteral("QOR.MDB"));
        if (!qorbench::CopiaModelo(banco)) {
            fprintf(stderr, "QorInstalacao não encontrado\n");
            // Leaves `ok` false and `con` null; familia checks `ok` before it uses `con`.
            return;
        }
        sqlite3 *db = nullptr;
        // Seeding goes through its own raw handle, which is closed before the engine's connection
        // opens on the same file.
        sqlite3_open(banco.toUtf8().constData(), &db);
        // 50,000 value rows: 20,000 by line of business, 10,000 of the balance
        // sheet, 5,000 each of provisions, reinsurer credits, contributions
        // and quadro 90, with their fields in force; and 5,000 assets.
        const char *sql = R"(
BEGIN;
INSERT OR REPLACE INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('20001', '2015-03-01', 'Bench');
CREATE TEMP TABLE seq AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) SELECT i FROM n;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome, cmpObrigatorio)
  SELECT 12000 + i, 'Campo ' || i, CASE i % 4 WHEN 0 THEN 16 WHEN 1 THEN 17 WHEN 2 THEN 20 ELSE 372 END, 'ValoresMovRamos', 0
  FROM seq WHERE i < 200;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome) SELECT 13000 + i, 'Linha ' || i, CASE WHEN i < 600 THEN 41 ELSE 34 END, 'ValoresBalanDemon' FROM seq WHERE i < 10000 AND 13000 + i < 23000;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome) SELECT 3400 + i, 'Provisão ' || i, 33, 'ValoresProvTec' FROM seq WHERE i < 200;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome) SELECT 7360 + i, 'Crédito ' || i, 354, 'ValoresCAcred1Ress' FROM seq WHERE i < 40;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome) SELECT 7395 + i, 'Q90 ' || i, 363, 'ValoresCACred2' FROM seq WHERE i < 50;
INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome) SELECT 12840 + i, 'Contribuição ' || i, 386, 'ValoresContribuicoes' FROM seq WHERE i < 100;
INSERT OR REPLACE INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '2000-01-01', '2999-12-01', cmpID FROM bib_DefCampos WHERE cmpID >= 3400;
INSERT OR REPLACE INTO RamosSeguros (graCodigo, ramCodigo, ramNome) SELECT printf('%02d', i / 10), printf('%02d', i % 100), 'Ramo ' || i FROM seq WHERE i < 100;
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, graCodigo, ramCodigo) SELECT '20001', '2015-03-01', printf('%02d', i / 10), printf('%02d', i % 100) FROM seq WHERE i < 100;
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor)
  SELECT '20001', '2015-03-01', printf('%02d', (i % 100) / 10), printf('%02d', i % 100), 12000 + i / 100, (i % 37) - 3 FROM seq;
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor)
  SELECT '20001', '2015-03-01', printf('%02d', (i % 100) / 10), printf('%02d', i % 100), 12100 + i / 100, (i % 41) - 5 FROM seq;
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) SELECT '20001', '2015-03-01', 'N', 13000 + i, (i % 53) - 7 FROM seq;
INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) SELECT '20001', '2015-03-01', char(65 + i / 200), 3400 + i % 200, (i % 29) - 4 FROM seq WHERE i < 5000;
INSERT OR REPLACE INTO RessegZorpa (rssID, rssNome) SELECT i, 'Re ' || i FROM seq WHERE i < 125;
INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, merCodigoCap, rssid, cmpID, vdrValor) SELECT '20001', '2015-03-01', 3, i / 40, 7360 + i % 40, i % 19 FROM seq WHERE i < 5000;
INSERT INTO ValoresContribuicoes (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) SELECT '20001', '2015-03-01', i / 100, 12840 + i % 100, (i % 7) * 1.5 FROM seq WHERE i < 5000;
INSERT INTO ValoresCACred2 (entCodigo, mrfMesAno, cmpID, vdrValor) SELECT '20001', '2015-03-01', 7395 + i, i * 10 FROM seq WHERE i < 50;
INSERT OR REPLACE INTO TiposBens (bemCodigo, bemInicioVigencia, bemIndicador) VALUES ('5325', '2000-01-01', 'O'), ('1091', '2000-01-01', 'O'), ('5337', '2000-01-01', 'O');
INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvValorAvaliacao, bmvDataVencimento, bmvCGCEmitente)
  SELECT '20001', '2015-03-01', i, 'T', CASE i % 3 WHEN 0 THEN '5325' WHEN 1 THEN '1091' ELSE '5337' END, 1000 + i, date('2015-03-31', '+' || (i % 400) || ' days'), 'E' || (i % 50) FROM seq WHERE i < 5000;
COMMIT;
)";
        // `seq` holds 0 to 9999. In the first ValoresMovRamos insert, i = 2537 gives group '03',
        // line '37', field 12000 + 25 = 12025 and value 2537 % 37 - 3 = 18. In the second, the
        // same i gives field 12125. The validity insert's filter cmpID >= 3400 covers every
        // generated field. Because the script runs in one exec, it stops at the first failing
        // statement, `ok` stays false and every family is skipped.
        ok = exec(db, sql);
        sqlite3_close(db);
        // Opened once and reused by every family and every iteration.
        con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
        con->open();
    }
};

Ambiente &ambiente()
{
    // Function-local static: the first familia call builds it, before that benchmark's timed loop
    // starts, so seeding is never timed. Later calls reuse it.
    static Ambiente a;
    return a;
}

// `regras` holds the rule numbers the family registered. It is copied in when the benchmark is
// registered.
void familia(benchmark::State &state, QList<int> regras)
{
    Ambiente &a = ambiente();
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    int relatos = 0;
    // Each iteration builds fresh parameters, results and form, so reports from earlier iterations
    // do not add up.
    for (auto _ : state) {
        validation::TParametros params;
        validation::ResultadosValidacao res;
        // Company and month match the seeded rows; otherwise the rules would read an empty month.
        validation::TForm1 f(*a.con, params, res, QStringLiteral("20001"), kMes, 2, 0x0001);
        f.Metodo.TipoRegra = QStringLiteral("V");
        f.Metodo.Warning = QStringLiteral("N");
        for (int n : regras) {
            // Only RegId changes between rules; the type and warning flag set above stay the same
            // for the whole family.
            f.Metodo.RegId = n;
            try {
                // Each rule is found by name, so rule 37 runs as "Regra37".
                validation::ExecutaRegra(QStringLiteral("Regra%1").arg(n), f);
            } catch (const std::exception &) {
                // Rules that need what the month lacks (the process database) fail as in a run.
            }
        }
        // Only the last iteration's count of reports reaches the counter.
        relatos = res.Total();
    }
    state.counters["regras"] = double(regras.size());
    state.counters["relatos"] = relatos;
}

} // namespace

int main(int argc, char **argv)
{
    return qorbench::RodaBenchmarks(argc, argv, [] {
        // The shared registration list is cleared before each family registers itself. That way it
        // holds only that family's rules when it is copied into the benchmark.
        for (const rules::FamiliaRegras &fam : rules::FamiliasRegras()) {
            rules::RegrasRegistradas().clear();
            fam.registra();
            const QList<int> regras = rules::RegrasRegistradas();
            // Exactly three iterations, reported in milliseconds, because one iteration runs a
            // whole family.
            benchmark::RegisterBenchmark(fam.nome, familia, regras)->Unit(benchmark::kMillisecond)->Iterations(3);
        }
    });
}
