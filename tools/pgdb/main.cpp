// qor_pgdb: makes a company's database on a PostgreSQL server from the
// installation template, as the program makes "QOR.MDB" from it on a first
// installation: the database is created when missing, then every table of
// the template arrives with its reference data, in one transaction.
//
//   qor_pgdb "Provider=QPSQL;Host=HOST;Port=PORT;Data Source=BANCO;User ID=USUARIO" [MODELO]
//
// MODELO defaults to "QorInstalacao" beside this program. The password comes
// from PGPASSWORD or ~/.pgpass. The users then start the program with the
// same connection string (as its argument or stored as PathBase).

#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/ServerDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "Uso: qor_pgdb \"Provider=QPSQL;Host=...;Port=...;Data Source=BANCO;User ID=...\" [MODELO]\n"
               "A senha vem de PGPASSWORD ou do arquivo .pgpass.\n";
        return 2;
    }
    const QString cs = args.at(1);
    if (!qor::db::isPostgresProviderName(qor::db::ConnectionString::read(cs, QStringLiteral("Provider")))) {
        err << "A conexão precisa nomear o provedor PostgreSQL (Provider=QPSQL).\n";
        return 2;
    }
    if (!qor::db::ConnectionString::read(cs, QStringLiteral("Password")).isEmpty()) {
        err << "A senha não vai na conexão: use PGPASSWORD ou o arquivo .pgpass.\n";
        return 2;
    }
    const QString modelo = args.size() > 2 ? args.at(2)
                                           : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QorInstalacao"));
    try {
        int ultimo = -1;
        qor::db::createServerDatabase(cs, modelo, [&](int feitas, int total) {
            const int pct = total > 0 ? feitas * 100 / total : 100;
            if (pct / 10 != ultimo / 10) {
                out << QStringLiteral("%1% (%2 de %3 tabelas)\n").arg(pct).arg(feitas).arg(total);
                out.flush();
                ultimo = pct;
            }
            return true;
        });
    } catch (const qor::db::DbError &e) {
        err << e.message() << '\n';
        return 1;
    }
    out << "Banco criado no servidor com as tabelas de referência.\n";
    return 0;
}
