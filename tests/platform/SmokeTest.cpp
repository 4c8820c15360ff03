/*
 * Checks that the Qt SQLite driver can be loaded in the test build.
 */
#include <gtest/gtest.h>
#include <QSqlDatabase>

TEST(Smoke, SqliteDriverPresent)
{
    EXPECT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
}
