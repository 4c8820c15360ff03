/*
 * Finds the PostgreSQL test server and makes a throwaway database on it. servidorTeste prefers
 * QOR_PG_TESTE, then the first line of pg-teste.txt. BaseServidor drops any leftover database of
 * its name, creates the database, and only then sets m_cs. ok() reads m_cs, and the destructor
 * drops the database only when m_cs is set.
 */
#include "common/Servidor.h"

#include "platform/PostgresProvider.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>

namespace qortest {

QString servidorTeste(QString *motivo)
{
    const QString env = qEnvironmentVariable("QOR_PG_TESTE");
    if (!env.isEmpty())
        return env;
    QFile f(QStringLiteral(QOR_BINARY_DIR "/pg-teste.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = QStringLiteral("o servidor de teste não foi iniciado (ctest o inicia com "
                                     "scripts/pg-cluster.sh; veja a saída do teste pg_servidor_inicia)");
        return QString();
    }
    return QString::fromUtf8(f.readLine()).trimmed();
}

BaseServidor::BaseServidor()
{
    m_admin = servidorTeste(&m_motivo);
    if (m_admin.isEmpty())
        return;
    static QAtomicInt contador;
    // For example, the third object in process 4321 gets qor_teste_4321_3. The counter keeps names
    // apart within one process, and the pid keeps them apart between concurrent test processes.
    m_nome = QStringLiteral("qor_teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(contador.fetchAndAddRelaxed(1) + 1);
    const QString cs = qor::db::ConnectionString::write(m_admin, QStringLiteral("Data Source"), m_nome);
    try {
        // A database left by an earlier run that died goes first.
        qor::db::Connection admin(m_admin);
        admin.open();
        admin.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_nome));
        admin.close();
        qor::db::PostgresProvider::createDatabase(qor::db::ConnectionString(cs));
        m_cs = cs;
    } catch (const qor::db::DbError &e) {
        m_motivo = e.message();
    }
}

BaseServidor::~BaseServidor()
{
    if (m_cs.isEmpty())
        return;
    // Errors are swallowed because a destructor must not throw.
    try {
        qor::db::Connection admin(m_admin);
        admin.open();
        admin.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_nome));
    } catch (...) {
    }
}

} // namespace qortest
