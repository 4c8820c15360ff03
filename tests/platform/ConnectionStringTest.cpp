#include "platform/ConnectionString.h"
#include "platform/Provider.h"

#include <gtest/gtest.h>

using qor::db::ConnectionString;

namespace {

struct ReadCase {
    const char *text;
    const char *key;
    const char *expected;
};

TEST(ConnectionString, ReadsKeysWithoutRegardToCase)
{
    const ReadCase cases[] = {
        {"Provider=QSQLITE;Data Source=/x/qor.db", "data source", "/x/qor.db"},
        {"Provider=QSQLITE;Data Source=/x/qor.db", "PROVIDER", "QSQLITE"},
        {"Provider=QSQLITE;Data Source=/x/qor.db", "Password", ""},
        {"", "Provider", ""},
        // The value runs to the next ";" and may itself hold "=".
        {"Password=a=b;User ID=u", "Password", "a=b"},
        // Blanks around the key do not count; the value is kept as written.
        {"Provider=QSQLITE; Data Source =/x y/q.db", "Data Source", "/x y/q.db"},
        // The first pair of a key wins.
        {"Port=1;port=2", "PORT", "1"},
        {"Provider=QSQLITE;;Data Source=a.db;", "Data Source", "a.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectionString::read(QString::fromUtf8(c.text), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.key;
}

struct WriteCase {
    const char *text;
    const char *key;
    const char *value;
    const char *expected;
};

TEST(ConnectionString, WritesInPlaceAppendsAndRemoves)
{
    const WriteCase cases[] = {
        // An existing key keeps its place, whatever case the caller uses.
        {"Provider=QSQLITE;Data Source=a.db;Port=1", "data source", "b.db", "Provider=QSQLITE;Data Source=b.db;Port=1"},
        // A new key goes last, with no trailing ";".
        {"Provider=QSQLITE;Data Source=a.db", "Password", "x", "Provider=QSQLITE;Data Source=a.db;Password=x"},
        {"", "Provider", "QSQLITE", "Provider=QSQLITE"},
        // An empty value removes the pair.
        {"Provider=QSQLITE;Data Source=a.db;Port=1", "DATA SOURCE", "", "Provider=QSQLITE;Port=1"},
        {"Provider=QSQLITE", "Port", "", "Provider=QSQLITE"},
        // A trailing ";" and empty pairs of the input do not survive.
        {"Provider=QSQLITE;;Port=1;", "Port", "2", "Provider=QSQLITE;Port=2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectionString::write(QString::fromUtf8(c.text), QString::fromUtf8(c.key),
                                          QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.key << " = " << c.value;
}

TEST(ConnectionString, FileNamesWithSeparatorsAndQuotesReadBackAsWritten)
{
    const char *const names[] = {
        "/dados/a;b/QOR.MDB",          "/dados/x\"y/QOR.MDB",      "/dados/it's/QOR.MDB",
        "\"/começa com aspas",          "'simples'",                "/a;Data Source=/outro.db",
        " /espaço no início",           "/espaço no fim ",           "/sem nada de especial/QOR.MDB",
    };
    for (const char *n : names) {
        const QString file = QString::fromUtf8(n);
        const QString cs = ConnectionString::forFile(file);
        EXPECT_EQ(ConnectionString::read(cs, QStringLiteral("Data Source")), file) << cs.toStdString();
        EXPECT_EQ(ConnectionString::read(cs, QStringLiteral("Provider")), QStringLiteral("QSQLITE")) << cs.toStdString();
        // A key written after it is found as well.
        const QString more = ConnectionString::write(cs, QStringLiteral("Port"), QStringLiteral("1"));
        EXPECT_EQ(ConnectionString::read(more, QStringLiteral("Data Source")), file) << more.toStdString();
        EXPECT_EQ(ConnectionString::read(more, QStringLiteral("Port")), QStringLiteral("1")) << more.toStdString();
    }
    // Plain names are written as before.
    EXPECT_EQ(ConnectionString::forFile(QStringLiteral("/x/qor.db")), QStringLiteral("Provider=QSQLITE;Data Source=/x/qor.db"));
    // Quoted values as other programs write them.
    EXPECT_EQ(ConnectionString::read(QStringLiteral("Data Source=\"a;b\"\"c\";Port=2"), QStringLiteral("data source")),
              QStringLiteral("a;b\"c"));
    EXPECT_EQ(ConnectionString::read(QStringLiteral("Data Source= 'a;b';Port=2"), QStringLiteral("port")), QStringLiteral("2"));
}

TEST(ConnectionString, ServerProviderClassByFirstEightCharacters)
{
    struct {
        const char *provider;
        bool server;
    } cases[] = {
        {"SQLOLEDB.1", true}, {"MSOLEDBSQL", true}, {"sqloledb", false}, {"Microsoft.Jet.OLEDB.4.0", false},
        {"QSQLITE", false},   {"QPSQL", true},      {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qor::db::isServerProviderName(QString::fromUtf8(c.provider)), c.server) << c.provider;
}

} // namespace
