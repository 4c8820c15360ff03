#pragma once
// A small database in a scratch folder for the data-access tests.

#include "common/Tabelas.h"
#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace qortest {

inline const char *kFixtureSchema[] = {
    "CREATE TABLE Empresas (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, "
    "entNome VARCHAR(60) COLLATE NOCASE, entAtiva BOOLEAN DEFAULT 0, entValor REAL, "
    "PRIMARY KEY (entCodigo, mrfMesAno))",
    "CREATE TABLE Notas (notID INTEGER PRIMARY KEY, notTexto MEMO COLLATE NOCASE, notData DATETIME)",
    "CREATE TABLE SemChave (a INTEGER, b VARCHAR(10) COLLATE NOCASE)",
    "INSERT INTO Empresas VALUES ('00001', '2024-01-01', 'Alfa Seguros', -1, 10.5)",
    "INSERT INTO Empresas VALUES ('00002', '2024-01-01', 'beta previdência', 0, 20)",
    "INSERT INTO Empresas VALUES ('00003', '2024-01-01', 'Gama', -1, NULL)",
    "INSERT INTO Empresas VALUES ('00001', '2024-02-01', 'Alfa Seguros', -1, 11)",
    "INSERT INTO SemChave VALUES (1, 'um')",
};

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = scratch.file(QStringLiteral("qor.db"));
        conn = std::make_unique<qor::db::Connection>(
            QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(path));
        conn->open(qor::db::Connection::OpenMode::CreateIfMissing);
        // The schema is engine DDL, written as the template builder does.
        QSqlQuery q(conn->qtDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        for (const char *sql : kFixtureSchema)
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
    }

    // Rows of a plain SQLite statement as "a|b|c" lines, read by a separate
    // engine connection, so that only what reached the file counts and no
    // translation is involved.
    QStringList fileRows(const QString &sql) const { return linhasDoArquivo(path, sql); }

    ScratchDir scratch;
    QString path;
    std::unique_ptr<qor::db::Connection> conn;
};

} // namespace qortest
