#pragma once
// Reads Jet SQL text into a syntax tree. Throws JetSqlError (quoting the
// statement) on anything it cannot read.

#include "platform/jet/JetAst.h"

namespace qor::jet {

// The deepest nesting read or written: parentheses, subqueries, joins,
// NOT and signs, and the height of chains of one operator. Statements the
// program builds stay far below; deeper ones are refused with a message
// instead of running the stack out.
inline constexpr int kMaxNesting = 256;

ast::Statement parseStatement(const QString &sql);

// The ISO text ("yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss") of the inside of a
// #...# literal: m/d/y, y/m/d, y-m-d, m/y (day 1), with an optional time;
// empty when it is not a date.
QString isoFromDateLiteral(const QString &inside);

} // namespace qor::jet
