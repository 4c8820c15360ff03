#include "platform/jet/JetSql.h"

namespace qor::jet {

namespace {

// Statements built from data (lists of thousands of ids) can be megabytes
// long; the message quotes their start, enough to know them by.
QString quoted(const QString &statement)
{
    constexpr qsizetype kQuoted = 2000;
    if (statement.size() <= kQuoted)
        return statement;
    return statement.left(kQuoted) + QStringLiteral("… (%1 caracteres)").arg(statement.size());
}

} // namespace

JetSqlError::JetSqlError(const QString &reason, const QString &statement)
    : std::runtime_error(QStringLiteral("Não foi possível traduzir a instrução: %1 (%2)")
                             .arg(quoted(statement), reason)
                             .toStdString()),
      m_reason(reason), m_statement(statement)
{
}

QString JetSqlError::message() const
{
    return QString::fromStdString(what());
}

} // namespace qor::jet

