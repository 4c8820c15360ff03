#pragma once
// The private PostgreSQL server of a test run (scripts/pg-cluster.sh, started
// by ctest before the tests that need it): fresh databases on it, and the
// reason to skip when there is none.

#include "platform/Database.h"

#include <QString>
#include <memory>

namespace qortest {

// The connection string of the test server's maintenance database (the
// environment's QOR_PG_TESTE, else the file the cluster script wrote), or
// empty with `motivo` telling why there is none.
QString servidorTeste(QString *motivo = nullptr);

// A new, empty database on the test server, dropped when this goes.
class BaseServidor {
public:
    BaseServidor();
    ~BaseServidor();
    BaseServidor(const BaseServidor &) = delete;
    BaseServidor &operator=(const BaseServidor &) = delete;

    bool ok() const { return !m_cs.isEmpty(); }
    QString motivo() const { return m_motivo; }
    // Connection string of the database (Provider=QPSQL).
    QString conexao() const { return m_cs; }
    QString nome() const { return m_nome; }

private:
    QString m_cs, m_motivo, m_nome, m_admin;
};

// Skips the running test, saying why, when there is no test server.
#define QOR_EXIGE_SERVIDOR(base)                                                                      \
    do {                                                                                              \
        if (!(base).ok())                                                                             \
            GTEST_SKIP() << "sem servidor PostgreSQL de teste: " << (base).motivo().toStdString();     \
    } while (0)

} // namespace qortest
