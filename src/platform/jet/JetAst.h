#pragma once
// Syntax tree of a Jet SQL statement, as read by JetParser and written out by
// JetWriter. Internal to the translator.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace qor::jet::ast {

struct Select;
struct Expr;
struct TableRef;
using ExprP = std::shared_ptr<Expr>;
using SelectP = std::shared_ptr<Select>;
using TableRefP = std::shared_ptr<TableRef>;

enum class EK {
    Number, String, Date, Null, Bool, Param, Column, Star,
    Unary,   // text: "-", "+", "NOT"
    Binary,  // text: operator, upper case ("+", "&", "MOD", "AND", "LIKE", "<>", ...);
             // AND, OR and "&" hold a whole chain: two or more args
    IsNull,  // neg: IS NOT NULL
    Between, // args: value, low, high
    InList,  // args: value, items...
    InSelect,
    Exists,
    SubSelect,
    Func,    // text: name upper case
    Paren,
    Case     // args: [operand] when, then, ..., [else]
};

struct Expr {
    EK kind = EK::Null;
    QString text;       // literal text, operator, function name, parameter marker
    QStringList parts;  // column: qualifiers and name; star: qualifiers
    std::vector<ExprP> args;
    SelectP select;
    bool neg = false;       // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT NULL
    bool distinct = false;  // aggregate with DISTINCT
    bool countStar = false; // COUNT(*)
    bool caseOperand = false, caseElse = false;
    bool boolValue = false; // EK::Bool
    int height = 1;         // levels of this node and its args (not counting subqueries)
};

struct TableRef {
    enum Kind { Table, SubQuery, Join } kind = Table;
    QString name;      // table name
    QString file;      // IN "file" source
    QString alias;
    SelectP sub;
    QString joinType;  // INNER, LEFT, RIGHT
    TableRefP left, right;
    ExprP on;
    bool parens = false;
};

struct OrderItem {
    ExprP expr;
    bool desc = false;
};

struct SelectItem {
    ExprP expr;
    QString alias;
};

struct SelectCore {
    bool distinct = false;
    bool distinctRow = false;
    ExprP top;
    bool topPercent = false;
    std::vector<SelectItem> items;
    QString intoTable, intoFile;
    bool hasInto = false;
    std::vector<TableRefP> from;
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
    std::vector<OrderItem> orderBy;
    bool parens = false; // written as "(SELECT ...)" member of a compound
};
using SelectCoreP = std::shared_ptr<SelectCore>;

struct Select {
    std::vector<SelectCoreP> members;
    std::vector<QString> ops; // "UNION" / "UNION ALL", between members
    std::vector<OrderItem> orderBy; // of the whole compound
};

struct Assignment {
    ExprP column;
    ExprP value;
};

struct ColumnDef {
    QString name;
    QString type;   // Jet type name, upper case
    int size = -1, scale = -1;
    bool notNull = false;
    bool primaryKey = false;
    ExprP defaultValue;
};

struct Statement {
    enum Kind { SelectStmt, Insert, Update, Delete, CreateTable, DropTable, CreateIndex, DropIndex, AlterAdd, AlterDrop } kind = SelectStmt;
    SelectP select;                 // SELECT, INSERT ... SELECT
    QString table, file;            // INSERT/DELETE/DDL target, IN "file"
    QStringList columns;            // INSERT column list, index columns
    std::vector<bool> columnDesc;   // index column order
    std::vector<ExprP> values;      // INSERT ... VALUES
    std::vector<TableRefP> from;    // UPDATE/DELETE sources
    std::vector<Assignment> sets;   // UPDATE
    QString deleteTarget;           // DELETE t.* FROM ...
    ExprP where;
    std::vector<ColumnDef> columnDefs;
    QStringList primaryKey;         // CREATE TABLE ..., CONSTRAINT x PRIMARY KEY (...)
    QString indexName;
    bool unique = false;
};

} // namespace qor::jet::ast
