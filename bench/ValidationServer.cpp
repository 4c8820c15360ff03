// The validation run of bench_Validation on a PostgreSQL server database,
// against the same final statements, translated beforehand, run straight on
// the server through its client library.
//
//   bench_ValidationServer [--benchmark_...]
//
// The server is the one QOR_PG_BENCH names (a connection string of a
// database the user may create databases from), else the private test
// server that ctest starts (pg-teste.txt in the build folder, while it
// runs). Without one every benchmark is skipped, saying why. The database is
// made afresh and dropped at the end.

#include "BaseValidacao.h"
#include "BenchUtil.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/ServerDatabase.h"
#include "validation/ProcessaValidacao.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace qor;

namespace {

QString servidor()
{
    const QString env = qEnvironmentVariable("QOR_PG_BENCH");
    if (!env.isEmpty())
        return env;
    QFile f(qorbench::ArquivoDaBuild(QStringLiteral("pg-teste.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

struct AmbienteServidor {
    QTemporaryDir dir;
    QString admin, cs, nome;
    std::unique_ptr<db::Connection> con;
    validation::TdmProcessaValidacao dm;
    QStringList instrucoes;
    QString motivo;
    bool ok = false;

    AmbienteServidor()
    {
        admin = servidor();
        if (admin.isEmpty()) {
            motivo = QStringLiteral("sem servidor PostgreSQL (defina QOR_PG_BENCH)");
            return;
        }
        const QString banco = dir.filePath(QStringLiteral("QOR.MDB"));
        if (!qorbench::CopiaModelo(banco) || !qorbench::MontaBaseValidacao(banco)) {
            motivo = QStringLiteral("QorInstalacao não encontrado ou não preparado");
            return;
        }
        nome = QStringLiteral("qor_bench_%1").arg(QCoreApplication::applicationPid());
        cs = db::ConnectionString::write(admin, QStringLiteral("Data Source"), nome);
        try {
            derruba();
            db::Connection arquivo(QStringLiteral("Provider=QSQLITE;Data Source=") + banco);
            arquivo.open();
            con = std::make_unique<db::Connection>(cs);
            con->open(db::Connection::OpenMode::CreateIfMissing);
            db::copyToServer(arquivo, *con);
            dm.AtribuiConexao(con.get());
            ok = true;
        } catch (const db::DbError &e) {
            motivo = e.message();
        }
    }
    ~AmbienteServidor()
    {
        con.reset();
        if (!nome.isEmpty())
            derruba();
    }

    void derruba()
    {
        try {
            db::Connection a(admin);
            a.open();
            a.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nome));
        } catch (const db::DbError &) {
        }
    }

    int roda(bool guarda) { return qorbench::RodaValidacao(dm, guarda ? &instrucoes : nullptr); }
};

AmbienteServidor &ambiente()
{
    static AmbienteServidor a;
    return a;
}

// The final statements of one run in the server's dialect, on a client
// connection of their own set up as the program sets up its own.
struct DiretasServidor {
    QList<QByteArray> traduzidas;
    PGconn *pg = nullptr;

    explicit DiretasServidor(AmbienteServidor &a)
    {
        if (a.instrucoes.isEmpty())
            a.roda(true);
        db::PostgresProvider p;
        for (const QString &s : a.instrucoes)
            traduzidas << p.translate(s).sql.toUtf8();
        const auto t = db::PostgresProvider::targetOf(db::ConnectionString(a.cs));
        QByteArray info = "dbname='" + t.database.toUtf8() + "'";
        if (!t.host.isEmpty())
            info += " host='" + t.host.toUtf8() + "'";
        if (t.port > 0)
            info += " port=" + QByteArray::number(t.port);
        if (!t.user.isEmpty())
            info += " user='" + t.user.toUtf8() + "'";
        pg = PQconnectdb(info.constData());
        for (const char *s : {"SET client_min_messages = warning", "SET search_path TO public, qor_jet",
                              "SET extra_float_digits = 3"})
            PQclear(PQexec(pg, s));
    }
    ~DiretasServidor() { PQfinish(pg); }

    bool ok() const { return pg && PQstatus(pg) == CONNECTION_OK; }

    // In one transaction, as the engine runs them; every row is fetched.
    double roda()
    {
        double soma = 0;
        PQclear(PQexec(pg, "BEGIN"));
        for (const QByteArray &s : traduzidas) {
            PGresult *r = PQexec(pg, s.constData());
            if (PQresultStatus(r) == PGRES_TUPLES_OK)
                for (int i = 0; i < PQntuples(r); ++i)
                    soma += PQgetlength(r, i, 0);
            PQclear(r);
        }
        PQclear(PQexec(pg, "COMMIT"));
        return soma;
    }
};

bool pronto(benchmark::State &state, AmbienteServidor &a)
{
    if (a.ok)
        return true;
    state.SkipWithError(a.motivo.toStdString().c_str());
    return false;
}

// The direct side, or nothing (the benchmark skipped, saying why).
std::unique_ptr<DiretasServidor> diretas(benchmark::State &state, AmbienteServidor &a)
{
    if (!pronto(state, a))
        return nullptr;
    auto d = std::make_unique<DiretasServidor>(a);
    if (d->ok())
        return d;
    state.SkipWithError("a conexão direta ao servidor falhou");
    return nullptr;
}

void BM_ValidacaoServidor(benchmark::State &state)
{
    AmbienteServidor &a = ambiente();
    if (!pronto(state, a))
        return;
    int achados = 0;
    a.roda(false); // the rules' translation, once per process
    for (auto _ : state)
        achados = a.roda(false);
    state.counters["achados"] = achados;
    state.counters["regras"] = qorbench::kRegras;
}
BENCHMARK(BM_ValidacaoServidor)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_InstrucoesDiretasServidor(benchmark::State &state)
{
    const auto d = diretas(state, ambiente());
    if (!d)
        return;
    double soma = 0;
    for (auto _ : state)
        soma += d->roda();
    benchmark::DoNotOptimize(soma);
    state.counters["instrucoes"] = d->traduzidas.size();
}
BENCHMARK(BM_InstrucoesDiretasServidor)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Both sides in turn within each iteration: "razao" is the engine's time
// over the direct time (goal: at most 1.2).
void BM_RazaoMotorDiretoServidor(benchmark::State &state)
{
    AmbienteServidor &a = ambiente();
    const auto d = diretas(state, a);
    if (!d)
        return;
    qorbench::MedeRazao(state, [&] { a.roda(false); }, [&] { return d->roda(); });
}
BENCHMARK(BM_RazaoMotorDiretoServidor)->Unit(benchmark::kMillisecond)->MinTime(6.0);

} // namespace

int main(int argc, char **argv)
{
    return qorbench::RodaBenchmarks(argc, argv);
}
