#pragma once
// Set-up of test databases from scripts of SQLite statements.

#include "platform/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>

namespace qortest {

// Runs SQLite statements separated by ";" at line ends; lines starting with
// "--" are comments. A statement that fails is a test failure.
inline void rodaSql(qor::db::Connection &c, const QString &texto)
{
    QSqlDatabase db = c.qtDatabase();
    QString atual;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        if (linha.trimmed().startsWith(QStringLiteral("--")))
            continue;
        atual += linha + QLatin1Char('\n');
        if (linha.trimmed().endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(atual))
                ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << atual.toStdString();
            atual.clear();
        }
    }
}

} // namespace qortest
