/*
 * Reads database contents back as text for tests to compare, and runs set-up SQL. dump and rodaSql
 * work through the Connection's underlying QSqlDatabase. linhasDoArquivo opens a separate named
 * SQLite connection on the file and removes it afterwards. leArquivo returns a whole file as
 * UTF-8, or an empty string when the file cannot be opened.
 */
#include "common/Tabelas.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace qortest {

QString dump(qor::db::Connection &c)
{
    QSqlDatabase db = c.qtDatabase();
    QString out;
    QStringList tabelas = db.tables(QSql::Tables);
    tabelas.sort();
    for (const QString &t : tabelas) {
        QSqlQuery q(db);
        const int n = db.record(t).count();
        QStringList ordem;
        // Ordering by every column position (1,2,…,n) fixes the row order whatever the insert
        // order, so two dumps of equal data give equal text.
        for (int i = 1; i <= n; ++i)
            ordem << QString::number(i);
        q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(t, ordem.join(QLatin1Char(','))));
        out += QStringLiteral("## ") + t + QLatin1Char('\n');
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < n; ++i)
                v << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

QStringList linhasDoArquivo(const QString &arquivo, const QString &sql)
{
    QStringList out;
    const QString name = QStringLiteral("qortest_leitura");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

void rodaSql(qor::db::Connection &c, const QString &texto)
{
    QSqlDatabase db = c.qtDatabase();
    QString atual;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        if (linha.trimmed().startsWith(QStringLiteral("--")))
            continue;
        atual += linha + QLatin1Char('\n');
        // A statement ends at a line whose trimmed text ends in ';'. Text after the last such line
        // is not executed.
        if (linha.trimmed().endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(atual))
                ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << atual.toStdString();
            atual.clear();
        }
    }
}

QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace qortest
