#include "platform/jet/JetSql.h"

namespace qor::jet {

JetSqlError::JetSqlError(const QString &reason, const QString &statement)
    : std::runtime_error(QStringLiteral("Não foi possível traduzir a instrução: %1 (%2)")
                             .arg(statement, reason)
                             .toStdString()),
      m_reason(reason), m_statement(statement)
{
}

QString JetSqlError::message() const
{
    return QString::fromStdString(what());
}

} // namespace qor::jet

