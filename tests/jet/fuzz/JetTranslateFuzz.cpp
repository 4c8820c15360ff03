// Any text given to the translator ends in a translation or in a
// JetSqlError: never a crash, a hang, a sanitizer report or another
// exception.

#include "platform/jet/JetSql.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const qor::jet::Dialect d : {qor::jet::Dialect::Sqlite, qor::jet::Dialect::Postgres}) {
        try {
            qor::jet::translate(sql, d);
        } catch (const qor::jet::JetSqlError &) {
        }
    }
    return 0;
}
