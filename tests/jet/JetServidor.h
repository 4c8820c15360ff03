#pragma once
// The same runs as jettest::Db on the PostgreSQL test server: Jet SQL
// through the translator's server writer, values written as Db writes them.
// One database per test run, its tables dropped by the fixtures that make them.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace qor::db {
class Connection;
}

namespace jettest {

class Servidor {
public:
    // Null (with `motivo`) when there is no test server.
    static Servidor *instancia(QString *motivo);

    void native(const QString &sql);
    int exec(const QString &jet);
    QList<QStringList> rows(const QString &jet);
    QString scalar(const QString &jet);
    qor::db::Connection &conexao() { return *m_conexao; }

private:
    std::unique_ptr<qor::db::Connection> m_conexao;
};

} // namespace jettest
