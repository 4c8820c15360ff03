// A validation run on data shaped as a company's month really is: 50,000
// value rows in the schema's own value tables with their own keys, linked
// assets whose values the run rounds, and 2,000 rules of the catalogue's
// kinds (totals of a field, a field against another key by key, rows that
// must not exist), one in ten failing.
//
// Two layouts, as the benchmark's argument:
//   0  tables keyed by field right after company and month (ValoresCACred1,
//      ValoresCACred2, ValoresPrazosConsolidadosFIES);
//   1  tables with other key columns before the field (ValoresMovRamos,
//      ValoresProvMat, ValoresDistReg).
//
//   bench_ValidationRealistic [--benchmark_...]
//
// Counters: motor_ms / direto_ms / razao (the engine against the same final
// statements run straight on the engine's handle, in turn within each
// iteration); the split by stage (arredondamento, each rule kind, gravacao);
// leitura_ms, the time to read every value row of the month once.

#include "BenchUtil.h"
#include "platform/Database.h"
#include "platform/jet/JetSql.h"
#include "validation/ProcessaValidacao.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace qor;

namespace {

constexpr int kLinhasValores = 50000;
constexpr int kRegras = 2000;
constexpr int kBens = 50000;
const char *const kEmpresa = "20001";
const char *const kMes = "2024-03-01";

// The rule kinds the catalogue has.
enum Tipo { Total, PorChave, Linhas, NumTipos };
const char *const kNomesTipo[NumTipos] = {"total", "por_chave", "linhas"};

struct TabelaValores {
    const char *nome;
    QStringList chaves;  // key columns between month and field
    int combinacoes;     // key combinations
};

// The value of key combination k of column `coluna`.
QString valorChave(const QString &coluna, int k)
{
    if (coluna.compare(QLatin1String("plnCodigo"), Qt::CaseInsensitive) == 0)
        return QString::number(1000 + k);
    if (coluna.compare(QLatin1String("ufSigla"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("U%1").arg(QChar(QLatin1Char('A' + k)));
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

QList<TabelaValores> tabelasDo(int layout)
{
    if (layout == 0)
        return {{"ValoresCACred1", {}, 1}, {"ValoresCACred2", {}, 1}, {"ValoresPrazosConsolidadosFIES", {}, 1}};
    // ValoresMovRamos: 10 lines x 5 groups.
    return {{"ValoresMovRamos", {QStringLiteral("ramCodigo"), QStringLiteral("graCodigo")}, 50},
            {"ValoresProvMat", {QStringLiteral("plnCodigo")}, 30},
            {"ValoresDistReg", {QStringLiteral("ufSigla")}, 20}};
}

struct Ambiente {
    int layout = 0;
    QTemporaryDir dir;
    QString banco;
    std::unique_ptr<db::Connection> con;
    validation::TdmProcessaValidacao dm;
    QList<TabelaValores> tabelas;
    QHash<int, Tipo> tipoRegra;
    // The final statements of one run, with the kind of rule each one is.
    QStringList instrucoes;
    QList<Tipo> tiposInstrucoes;
    bool ok = false;

    bool exec(sqlite3 *db, const QByteArray &sql)
    {
        char *erro = nullptr;
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro);
        if (rc != SQLITE_OK)
            fprintf(stderr, "%s\n", erro ? erro : "?");
        sqlite3_free(erro);
        return rc == SQLITE_OK;
    }

    explicit Ambiente(int l) : layout(l), tabelas(tabelasDo(l))
    {
        banco = dir.filePath(QStringLiteral("QOR.MDB"));
        if (!qorbench::CopiaModelo(banco)) {
            fprintf(stderr, "QorInstalacao não encontrado (rode na pasta de build)\n");
            return;
        }
        sqlite3 *db = nullptr;
        sqlite3_open(banco.toUtf8().constData(), &db);
        ok = exec(db,
                  "BEGIN;"
                  "DELETE FROM MERCADOS; INSERT INTO MERCADOS (MERCODIGO, MERPREFIXO) VALUES (2, '2');"
                  "DELETE FROM REGRAS; DELETE FROM REGRASDETALHES;"
                  "INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entFinsLucrativos, pdeOperSeguros) "
                  "VALUES ('20001', '2024-03-01', 'S', -1);"
                  "DELETE FROM OPERADORES; INSERT INTO OPERADORES (opCodigo, OPTEXTO) VALUES ('=', 'deveria ser igual a');"
                  "INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, bemFimVigencia) "
                  "VALUES ('8000', 'Ações', 'A', 0, '2000-01-01', '2999-12-01'), "
                  "('8001', 'Títulos', 'T', 0, '2000-01-01', '2999-12-01'), "
                  "('8002', 'Outras', 'O', 0, '2000-01-01', '2999-12-01');");
        ok = ok && montaValores(db) && montaBens(db) && montaRegras(db) && exec(db, "COMMIT;");
        sqlite3_close(db);

        con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
        con->open();
        dm.AtribuiConexao(con.get());
    }

    // Every table holds a third of the rows: its fields times its key
    // combinations.
    int campos(int t) const { return kLinhasValores / int(tabelas.size()) / tabelas.at(t).combinacoes; }
    static int campoId(int t, int campo) { return 100000 * (t + 1) + campo; }

    // Fields come in pairs (2j, 2j+1) with the same values; in the pairs with
    // j a multiple of ten the second field differs on three keys and is
    // negative there, so that the rules over those pairs fail.
    double valor(int campo, int k) const
    {
        const int par = campo / 2;
        double v = 1000.0 + par * 3.25 + k * 1.01;
        if (campo % 2 == 1 && par % 10 == 0 && k < 3)
            v = -v;
        return v;
    }

    bool montaValores(sqlite3 *db)
    {
        for (int t = 0; t < tabelas.size(); ++t) {
            const TabelaValores &tv = tabelas.at(t);
            const int nCampos = campos(t);
            const int comb = tv.combinacoes;
            QStringList cols{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
            cols += tv.chaves;
            cols << QStringLiteral("cmpID") << QStringLiteral("vdrValor");
            QStringList marcas;
            for (int i = 0; i < cols.size(); ++i)
                marcas << QStringLiteral("?");
            const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(QString::fromLatin1(tv.nome), cols.join(QLatin1Char(',')),
                                            marcas.join(QLatin1Char(',')))
                                       .toUtf8();
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                return false;
            // Entered quadro by quadro: field by field, key by key.
            for (int c = 0; c < nCampos; ++c)
                for (int k = 0; k < comb; ++k) {
                    int i = 1;
                    sqlite3_bind_text(st, i++, kEmpresa, -1, SQLITE_STATIC);
                    sqlite3_bind_text(st, i++, kMes, -1, SQLITE_STATIC);
                    QList<QByteArray> chaves;
                    for (int j = 0; j < tv.chaves.size(); ++j) {
                        // ramCodigo runs over 10 lines, graCodigo over 5 groups.
                        const int parte = tv.chaves.size() == 2 ? (j == 0 ? k / 5 : k % 5) : k;
                        chaves << valorChave(tv.chaves.at(j), parte).toUtf8();
                        sqlite3_bind_text(st, i++, chaves.last().constData(), -1, SQLITE_TRANSIENT);
                    }
                    sqlite3_bind_int(st, i++, campoId(t, c));
                    sqlite3_bind_double(st, i++, valor(c, k));
                    if (sqlite3_step(st) != SQLITE_DONE)
                        return false;
                    sqlite3_reset(st);
                }
            sqlite3_finalize(st);
        }
        return true;
    }

    // Linked assets with their valuation, unit value and quantity catalogued
    // with decimals: the rounding the run begins with reads them all.
    bool montaBens(sqlite3 *db)
    {
        if (!exec(db, "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpCasasDecimais) VALUES "
                      "(90001, 'bmvValorAvaliacao', 'BensVinculados', 2), "
                      "(90002, 'bmvValorUnitario', 'BensVinculados', 6), "
                      "(90003, 'bmvQuantidade', 'BensVinculados', 2), "
                      "(90004, 'bmvTaxaJuros', 'BensVinculados', 4);"))
            return false;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, "
                           "bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvTaxaJuros) "
                           "VALUES ('20001', '2024-03-01', ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        const char *ops[] = {"S", "L", "T"};
        for (int i = 0; i < kBens; ++i) {
            sqlite3_bind_int(st, 1, i + 1);
            sqlite3_bind_text(st, 2, ops[i % 3], -1, SQLITE_STATIC);
            const QByteArray bem = QByteArray::number(8000 + (i / 3) % 3);
            sqlite3_bind_text(st, 3, bem.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 4, 100.25 + i);
            sqlite3_bind_double(st, 5, 10.125);
            sqlite3_bind_double(st, 6, 10 + i % 7);
            sqlite3_bind_double(st, 7, 0.0125);
            if (sqlite3_step(st) != SQLITE_DONE)
                return false;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return true;
    }

    QString restricao(const QString &alias) const
    {
        return alias + QStringLiteral(".ENTCODIGO = :ENTCODIGO AND ") + alias + QStringLiteral(".MRFMESANO = :MRFMESANO");
    }

    // The statement, key count and pivot label of rule k over fields a, b.
    struct Regra {
        QString sql;
        int chaves = 0;
        QString rotulos;
        char tipo = 'V';
    };
    Regra regra(Tipo tipo, int t, int a, int b) const
    {
        const TabelaValores &tv = tabelas.at(t);
        const QString T = QString::fromLatin1(tv.nome).toUpper();
        Regra r;
        switch (tipo) {
        case Total:
            r.sql = QStringLiteral("SELECT (SELECT SUM(V.VDRVALOR) FROM %1 V WHERE %2 AND V.CMPID = %3) AS C0, "
                                   "(SELECT SUM(V.VDRVALOR) FROM %1 V WHERE %2 AND V.CMPID = %4) AS C1 FROM CONSTS")
                        .arg(T, restricao(QStringLiteral("V")))
                        .arg(campoId(t, a))
                        .arg(campoId(t, b));
            break;
        case PorChave: {
            QStringList junta, proj;
            for (const QString &c : tv.chaves) {
                junta << QStringLiteral("V2.") + c.toUpper() + QStringLiteral(" = V1.") + c.toUpper();
                proj << QStringLiteral("V1.") + c.toUpper();
            }
            r.sql = QStringLiteral("SELECT V1.VDRVALOR AS C0, V2.VDRVALOR AS C1, %5, %5 FROM %1 V1 INNER JOIN %1 V2 ON "
                                   "(V2.ENTCODIGO = V1.ENTCODIGO AND V2.MRFMESANO = V1.MRFMESANO AND %6) "
                                   "WHERE %2 AND V1.CMPID = %3 AND V2.CMPID = %4")
                        .arg(T, restricao(QStringLiteral("V1")))
                        .arg(campoId(t, a))
                        .arg(campoId(t, b))
                        .arg(proj.join(QStringLiteral(", ")), junta.join(QStringLiteral(" AND ")));
            r.chaves = int(tv.chaves.size());
            r.rotulos = tv.chaves.join(QLatin1Char(';'));
            break;
        }
        case Linhas: {
            QStringList proj = tv.chaves;
            proj << QStringLiteral("CMPID");
            for (QString &c : proj)
                c = QStringLiteral("V.") + c.toUpper();
            r.sql = QStringLiteral("SELECT %4 FROM %1 V WHERE %2 AND V.CMPID = %3 AND V.VDRVALOR < 0")
                        .arg(T, restricao(QStringLiteral("V")))
                        .arg(campoId(t, b))
                        .arg(proj.join(QStringLiteral(", ")));
            r.chaves = int(proj.size());
            r.tipo = 'C';
            break;
        }
        default:
            break;
        }
        return r;
    }

    bool montaRegras(sqlite3 *db)
    {
        sqlite3_stmt *st = nullptr, *det = nullptr, *cmp = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, "
                           "REGNUMCHAVESPIVOT, REGNUMCAMPOSPIVOT, REGPIVOTLABEL, REGTOLERANCIA, REGTOLERANCIAESP, "
                           "REGPERIODICIDADE, REGWARNING, REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, "
                           "REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES (?, ?, '=', 'Campo A', ?, ?, ?, ?, ?, 0, 0, 1, "
                           "'N', 'S', 'N', 0, '2000-01-01', '2099-12-01')",
                           -1, &st, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO REGRASDETALHES (CMPID, REGID, RGCPOSEXP, RGCREF) VALUES (?, ?, ?, 0)", -1,
                           &det, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT OR IGNORE INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpCasasDecimais) "
                           "VALUES (?, 'vdrValor', ?, 2)",
                           -1, &cmp, nullptr);
        for (int k = 1; k <= kRegras; ++k) {
            // Kinds in the proportions of the catalogue; the layout without
            // other keys has no key-by-key rules.
            Tipo tipo = k % 5 == 4 ? Linhas : (layout == 1 && k % 5 >= 2 ? PorChave : Total);
            const int t = k % int(tabelas.size());
            // One rule in each ten fails, a different place in each ten so
            // that every kind has failing rules.
            const bool falha = k % 10 == (k / 10) % 10;
            const int pares = campos(t) / 2;
            int par = (k * 7) % pares;
            if (falha)
                par -= par % 10;
            else if (par % 10 == 0)
                par = par + 1 < pares ? par + 1 : 1;
            const int a = 2 * par, b = 2 * par + 1;
            const Regra r = regra(tipo, t, a, b);
            const QByteArray sql = r.sql.toUtf8();
            const QByteArray rot = r.rotulos.toUtf8();
            sqlite3_bind_int(st, 1, k);
            sqlite3_bind_text(st, 2, r.tipo == 'C' ? "C" : "V", -1, SQLITE_STATIC);
            if (r.tipo == 'C')
                sqlite3_bind_null(st, 3);
            else
                sqlite3_bind_text(st, 3, "Campo B", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, sql.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 5, r.chaves);
            sqlite3_bind_int(st, 6, r.chaves);
            sqlite3_bind_text(st, 7, rot.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                return false;
            sqlite3_reset(st);
            tipoRegra.insert(k, tipo);
            const QByteArray tabela = QByteArray(tabelas.at(t).nome);
            for (int pos = 0; pos < 2; ++pos) {
                const int campo = campoId(t, pos == 0 ? a : b);
                sqlite3_bind_int(det, 1, campo);
                sqlite3_bind_int(det, 2, k);
                sqlite3_bind_int(det, 3, pos + 1);
                sqlite3_step(det);
                sqlite3_reset(det);
                sqlite3_bind_int(cmp, 1, campo);
                sqlite3_bind_text(cmp, 2, tabela.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(cmp);
                sqlite3_reset(cmp);
            }
        }
        sqlite3_finalize(st);
        sqlite3_finalize(det);
        sqlite3_finalize(cmp);
        return true;
    }

    validation::ContextoValidacao contexto() const
    {
        validation::ContextoValidacao ctx;
        ctx.Empresa = QString::fromLatin1(kEmpresa);
        ctx.MesReferencia = QDate(2024, 3, 1);
        return ctx;
    }

    int roda(validation::ResultadosValidacao *saida = nullptr)
    {
        validation::ResultadosValidacao r;
        const int n = dm.ExecutaValidacao(contexto(), r);
        if (saida)
            *saida = std::move(r);
        return n;
    }

    // Runs once recording the statements; V rules run before C rules, each
    // set by rule number, one statement per rule.
    void gravaInstrucoes()
    {
        instrucoes.clear();
        tiposInstrucoes.clear();
        validation::ContextoValidacao ctx = contexto();
        QList<int> ordem;
        for (int k = 1; k <= kRegras; ++k)
            if (tipoRegra.value(k) != Linhas)
                ordem << k;
        for (int k = 1; k <= kRegras; ++k)
            if (tipoRegra.value(k) == Linhas)
                ordem << k;
        ctx.InstrucaoExecutada = [&](const QString &s) {
            const int i = int(instrucoes.size());
            instrucoes << s;
            tiposInstrucoes << (i < ordem.size() ? tipoRegra.value(ordem.at(i)) : Total);
        };
        validation::ResultadosValidacao r;
        dm.ExecutaValidacao(ctx, r);
    }
};

Ambiente &ambiente(int layout)
{
    static std::map<int, std::unique_ptr<Ambiente>> a;
    auto &p = a[layout];
    if (!p)
        p = std::make_unique<Ambiente>(layout);
    return *p;
}

// The final statements of one run, translated beforehand, on a connection of
// their own: every statement prepared, stepped to its end and finalized.
struct Diretas {
    QList<QByteArray> traduzidas;
    QList<Tipo> tipos;
    sqlite3 *db = nullptr;

    explicit Diretas(Ambiente &a)
    {
        if (a.instrucoes.isEmpty())
            a.gravaInstrucoes();
        for (const QString &s : a.instrucoes)
            traduzidas << jet::translate(s).sql.toUtf8();
        tipos = a.tiposInstrucoes;
        db = qorbench::AbreDireto(a.banco);
    }
    ~Diretas() { sqlite3_close(db); }

    double roda(double *porTipo = nullptr)
    {
        if (!porTipo)
            return qorbench::RodaDiretas(db, traduzidas);
        return qorbench::RodaDiretas(db, traduzidas, [&](int i, double ms) { porTipo[tipos.at(i)] += ms; });
    }

    // Every value row of the month, each table read once.
    double leTudo(const QList<TabelaValores> &tabelas)
    {
        double soma = 0;
        for (const TabelaValores &t : tabelas) {
            const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE entCodigo = ? AND mrfMesAno = ?")
                                       .arg(QString::fromLatin1(t.nome))
                                       .toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, kEmpresa, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, kMes, -1, SQLITE_STATIC);
            const int n = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                soma += sqlite3_column_double(st, n - 1);
            sqlite3_finalize(st);
        }
        return soma;
    }
};

// The engine and the direct statements in turn within each iteration, so
// that a busy machine slows both alike.
void BM_ValidacaoRealista(benchmark::State &state)
{
    Ambiente &a = ambiente(int(state.range(0)));
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    a.roda(); // the first run also translates every rule
    Diretas d(a);
    int achados = 0;
    qorbench::MedeRazao(state, [&] { achados = a.roda(); }, [&] { return d.roda(); });
    state.counters["achados"] = achados;
    state.counters["instrucoes"] = double(d.traduzidas.size());
}
BENCHMARK(BM_ValidacaoRealista)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Where a run's time goes: the rounding, each rule kind in the engine and
// straight on the engine's handle, and the writing of the results.
void BM_EtapasValidacao(benchmark::State &state)
{
    Ambiente &a = ambiente(int(state.range(0)));
    if (!a.ok) {
        state.SkipWithError("ambiente não montado");
        return;
    }
    Diretas d(a);
    using relogio = std::chrono::steady_clock;
    auto ms = [](relogio::time_point t0) {
        return std::chrono::duration<double, std::milli>(relogio::now() - t0).count();
    };
    double arred = 0, grava = 0, leitura = 0;
    double motorTipo[NumTipos] = {}, diretoTipo[NumTipos] = {};
    for (auto _ : state) {
        auto t0 = relogio::now();
        {
            db::Transaction tr(*a.con);
            a.dm.ArredondaValores(QString::fromLatin1(kEmpresa), 20241, QDate(2024, 3, 1), nullptr);
            tr.commit();
        }
        arred += ms(t0);

        // The engine's time per rule, from one progress step to the next.
        validation::ContextoValidacao ctx = a.contexto();
        relogio::time_point marca = relogio::now();
        int regraAtual = -1;
        auto fecha = [&] {
            if (regraAtual > 0)
                motorTipo[a.tipoRegra.value(regraAtual)] += ms(marca);
            marca = relogio::now();
        };
        ctx.Passo = [&](int tipo, const QString &passo) {
            fecha();
            regraAtual = tipo == 0 ? passo.mid(passo.lastIndexOf(QLatin1Char(' ')) + 1).toInt() : -1;
        };
        validation::ResultadosValidacao r;
        a.dm.ExecutaValidacao(ctx, r);
        fecha();

        t0 = relogio::now();
        {
            db::Transaction tr(*a.con);
            a.dm.GravaErros(QString::fromLatin1(kEmpresa), r, QDate(2024, 3, 1));
            tr.commit();
        }
        grava += ms(t0);

        d.roda(diretoTipo);
        t0 = relogio::now();
        benchmark::DoNotOptimize(d.leTudo(a.tabelas));
        leitura += ms(t0);
    }
    const double n = double(state.iterations());
    state.counters["arredondamento_ms"] = arred / n;
    state.counters["gravacao_ms"] = grava / n;
    state.counters["leitura_ms"] = leitura / n;
    for (int t = 0; t < NumTipos; ++t) {
        state.counters[std::string("motor_") + kNomesTipo[t] + "_ms"] = motorTipo[t] / n;
        state.counters[std::string("direto_") + kNomesTipo[t] + "_ms"] = diretoTipo[t] / n;
    }
}
BENCHMARK(BM_EtapasValidacao)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return qorbench::RodaBenchmarks(argc, argv);
}
