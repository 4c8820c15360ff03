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
