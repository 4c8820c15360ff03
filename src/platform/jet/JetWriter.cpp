// Writes the syntax tree of a Jet statement as SQLite (or PostgreSQL) SQL
// with Jet's meaning, and keeps the translation cache.

#include "platform/jet/JetParser.h"
#include "platform/jet/JetSql.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <QMutex>
#include <sqlite3.h>

namespace qor::jet {

using namespace ast;

namespace {

// The rough type the writer infers from the tree alone, with no schema. Null is the type of the
// NULL literal and gives way to any other in merge. Unknown covers columns, parameters, subqueries
// and mixed branches, where coercion is left to run-time functions such as jet_num and jet_plus.
enum class Ty { Unknown, Number, Text, Date, Bool, Null };

// Chooses how function() writes a call. Plain uses the table's target name, wrapping each argument
// except coalesce's in asText. Iif, Nz and IsNull are written inline as CASE, coalesce or IS NULL.
// Aggregate keeps DISTINCT and COUNT(*). CountStar shares the Aggregate branch.
enum class FnKind { Plain, Aggregate, Iif, Nz, IsNull, CountStar };

// One row of the function table. checkArity compares the call's argument count with minArgs and
// maxArgs before anything is written, so MID(x) or LEN(a, b) fails with the arity message.
struct FnInfo {
    const char *sql;  // name in the target SQL
    int minArgs, maxArgs;
    Ty ret;           // Ty::Unknown: depends on the arguments
    FnKind kind = FnKind::Plain;
};

// The keys are upper-case Jet names, and lookups use the call's text as it stands. The
// function-local static is built once on the first call, and C++ makes that first initialization
// thread-safe, which matters because translate may run on several threads at once.
const QHash<QString, FnInfo> &functions()
{
    // An empty target name marks the kinds that function() writes inline, so "" is never emitted
    // as a function name.
    static const QHash<QString, FnInfo> table = {
        {u"IIF"_qs, {"", 3, 3, Ty::Unknown, FnKind::Iif}},
        {u"NZ"_qs, {"", 1, 2, Ty::Unknown, FnKind::Nz}},
        {u"ISNULL"_qs, {"", 1, 1, Ty::Bool, FnKind::IsNull}},
        {u"COALESCE"_qs, {"coalesce", 1, 64, Ty::Unknown}},
        {u"MID"_qs, {"jet_mid", 2, 3, Ty::Text}},
        {u"LEFT"_qs, {"jet_left", 2, 2, Ty::Text}},
        {u"RIGHT"_qs, {"jet_right", 2, 2, Ty::Text}},
        {u"LEN"_qs, {"jet_len", 1, 1, Ty::Number}},
        {u"INSTR"_qs, {"jet_instr", 2, 4, Ty::Number}},
        {u"UCASE"_qs, {"jet_ucase", 1, 1, Ty::Text}},
        {u"LCASE"_qs, {"jet_lcase", 1, 1, Ty::Text}},
        {u"TRIM"_qs, {"jet_trim", 1, 1, Ty::Text}},
        {u"LTRIM"_qs, {"jet_ltrim", 1, 1, Ty::Text}},
        {u"RTRIM"_qs, {"jet_rtrim", 1, 1, Ty::Text}},
        {u"INT"_qs, {"jet_int", 1, 1, Ty::Number}},
        {u"FIX"_qs, {"jet_fix", 1, 1, Ty::Number}},
        {u"ROUND"_qs, {"jet_round", 1, 2, Ty::Number}},
        {u"ABS"_qs, {"jet_abs", 1, 1, Ty::Number}},
        {u"SGN"_qs, {"jet_sgn", 1, 1, Ty::Number}},
        {u"SQR"_qs, {"jet_sqr", 1, 1, Ty::Number}},
        {u"VAL"_qs, {"jet_val", 1, 1, Ty::Number}},
        {u"CINT"_qs, {"jet_cint", 1, 1, Ty::Number}},
        {u"CLNG"_qs, {"jet_clng", 1, 1, Ty::Number}},
        {u"CDBL"_qs, {"jet_cdbl", 1, 1, Ty::Number}},
        {u"CSNG"_qs, {"jet_csng", 1, 1, Ty::Number}},
        {u"CCUR"_qs, {"jet_ccur", 1, 1, Ty::Number}},
        {u"CSTR"_qs, {"jet_cstr", 1, 1, Ty::Text}},
        {u"CDATE"_qs, {"jet_cdate", 1, 1, Ty::Date}},
        {u"CBOOL"_qs, {"jet_cbool", 1, 1, Ty::Number}},
        {u"YEAR"_qs, {"jet_year", 1, 1, Ty::Number}},
        {u"MONTH"_qs, {"jet_month", 1, 1, Ty::Number}},
        {u"DAY"_qs, {"jet_day", 1, 1, Ty::Number}},
        {u"HOUR"_qs, {"jet_hour", 1, 1, Ty::Number}},
        {u"MINUTE"_qs, {"jet_minute", 1, 1, Ty::Number}},
        {u"SECOND"_qs, {"jet_second", 1, 1, Ty::Number}},
        {u"WEEKDAY"_qs, {"jet_weekday", 1, 2, Ty::Number}},
        {u"DATESERIAL"_qs, {"jet_dateserial", 3, 3, Ty::Date}},
        {u"DATEADD"_qs, {"jet_dateadd", 3, 3, Ty::Date}},
        {u"DATEDIFF"_qs, {"jet_datediff", 3, 5, Ty::Number}},
        {u"DATEPART"_qs, {"jet_datepart", 2, 4, Ty::Number}},
        {u"DATEVALUE"_qs, {"jet_datevalue", 1, 1, Ty::Date}},
        {u"NOW"_qs, {"jet_now", 0, 0, Ty::Date}},
        {u"DATE"_qs, {"jet_date", 0, 0, Ty::Date}},
        {u"FORMAT"_qs, {"jet_format", 1, 2, Ty::Text}},
        {u"STRING"_qs, {"jet_string", 2, 2, Ty::Text}},
        {u"SPACE"_qs, {"jet_space", 1, 1, Ty::Text}},
        {u"STR"_qs, {"jet_str", 1, 1, Ty::Text}},
        {u"ASC"_qs, {"jet_asc", 1, 1, Ty::Number}},
        {u"CHR"_qs, {"jet_chr", 1, 1, Ty::Text}},
        {u"SUM"_qs, {"sum", 1, 1, Ty::Number, FnKind::Aggregate}},
        {u"AVG"_qs, {"avg", 1, 1, Ty::Number, FnKind::Aggregate}},
        {u"COUNT"_qs, {"count", 1, 1, Ty::Number, FnKind::Aggregate}},
        {u"MIN"_qs, {"min", 1, 1, Ty::Unknown, FnKind::Aggregate}},
        {u"MAX"_qs, {"max", 1, 1, Ty::Unknown, FnKind::Aggregate}},
        {u"FIRST"_qs, {"jet_first", 1, 1, Ty::Unknown, FnKind::Aggregate}},
        {u"LAST"_qs, {"jet_last", 1, 1, Ty::Unknown, FnKind::Aggregate}},
    };
    return table;
}

// Comparisons are written by comparison(), which adds Jet's numeric coercion and case-blind text
// rules around the operator.
bool isComparisonOp(const QString &op)
{
    return op == u"="_qs || op == u"<>"_qs || op == u"<"_qs || op == u">"_qs || op == u"<="_qs || op == u">="_qs;
}

// typeOf counts all five as truth values, but condition() writes only AND, OR and XOR and refuses
// EQV and IMP.
bool isLogicOp(const QString &op)
{
    return op == u"AND"_qs || op == u"OR"_qs || op == u"XOR"_qs || op == u"EQV"_qs || op == u"IMP"_qs;
}

// Null yields to the other type, and Bool and Number are treated alike because Jet truth is stored
// as -1/0. Different types give Unknown. For example, merge(Null, Text) = Text, merge(Bool,
// Number) = Number and merge(Text, Date) = Unknown.
Ty merge(Ty a, Ty b)
{
    if (a == Ty::Null)
        return b;
    if (b == Ty::Null)
        return a;
    if (a == Ty::Bool)
        a = Ty::Number;
    if (b == Ty::Bool)
        b = Ty::Number;
    return a == b ? a : Ty::Unknown;
}

// Every coercion choice below rests on this inference. Because columns and parameters are Unknown,
// most decisions about them defer to run-time functions instead of being fixed in the SQL.
Ty typeOf(const Expr &e)
{
    switch (e.kind) {
    case EK::Number:
    case EK::Bool:
        return Ty::Number;
    case EK::String:
        return Ty::Text;
    case EK::Date:
        return Ty::Date;
    case EK::Null:
        return Ty::Null;
    case EK::Param:
    case EK::Column:
    case EK::Star:
    case EK::SubSelect:
        return Ty::Unknown;
    case EK::Unary:
        // Only NOT yields a truth value; any other unary operator, i.e. minus, is counted as a
        // number.
        return e.text == u"NOT"_qs ? Ty::Bool : Ty::Number;
    case EK::IsNull:
    case EK::Between:
    case EK::InList:
    case EK::InSelect:
    case EK::Exists:
        return Ty::Bool;
    case EK::Paren:
        return typeOf(*e.args[0]);
    // The arguments are [operand], WHEN, THEN, ..., [ELSE], and the loop starts at the first THEN
    // slot and steps by two, so it visits only THEN values. For CASE WHEN c THEN 1 ELSE NULL END,
    // Null merges with Number to give Number, and the ELSE Null leaves it Number.
    case EK::Case: {
        Ty t = Ty::Null;
        const size_t first = e.caseOperand ? 1 : 0;
        for (size_t i = first + 1; i < e.args.size(); i += 2)
            t = merge(t, typeOf(*e.args[i]));
        if (e.caseElse)
            t = merge(t, typeOf(*e.args.back()));
        return t;
    }
    case EK::Func: {
        // A name missing from the table is Unknown here; function() refuses it when the call is
        // written.
        auto it = functions().constFind(e.text);
        if (it == functions().constEnd())
            return Ty::Unknown;
        // IIF and NZ take the merged type of the values they can return, so IIF(c, 'a', Null) is
        // Text and NZ(x, 0) with an Unknown x is Unknown.
        if (it->kind == FnKind::Iif)
            return e.args.size() == 3 ? merge(typeOf(*e.args[1]), typeOf(*e.args[2])) : Ty::Unknown;
        if (it->kind == FnKind::Nz)
            return e.args.size() == 2 ? merge(typeOf(*e.args[0]), typeOf(*e.args[1])) : Ty::Unknown;
        // Functions whose result depends on their arguments (COALESCE, MIN, MAX, FIRST, LAST) take
        // the first argument's type, with Bool read as Number. A zero-argument call falls through
        // to the table's Unknown.
        if (it->ret == Ty::Unknown && !e.args.empty()) {
            Ty t = typeOf(*e.args[0]);
            return t == Ty::Bool ? Ty::Number : t;
        }
        return it->ret;
    }
    case EK::Binary: {
        const QString &op = e.text;
        // Comparisons, logic and LIKE are truth values. '&' is always text, however many terms the
        // chain holds.
        if (isComparisonOp(op) || isLogicOp(op) || op == u"LIKE"_qs)
            return Ty::Bool;
        if (op == u"&"_qs)
            return Ty::Text;
        const Ty a = merge(typeOf(*e.args[0]), Ty::Null), b = merge(typeOf(*e.args[1]), Ty::Null);
        // '+' of two numbers is a Number, of two texts a Text, and of a date and a number a Date;
        // any other mix is Unknown and is written through jet_plus.
        if (op == u"+"_qs) {
            if (a == Ty::Number && b == Ty::Number)
                return Ty::Number;
            if (a == Ty::Text && b == Ty::Text)
                return Ty::Text;
            if ((a == Ty::Date && b == Ty::Number) || (a == Ty::Number && b == Ty::Date))
                return Ty::Date;
            return Ty::Unknown;
        }
        // '-' of two numbers is a Number, a date less a number is a Date, and two dates give a
        // Number; other mixes are Unknown and go through jet_minus.
        if (op == u"-"_qs) {
            if (a == Ty::Number && b == Ty::Number)
                return Ty::Number;
            if (a == Ty::Date && b == Ty::Number)
                return Ty::Date;
            if (a == Ty::Date && b == Ty::Date)
                return Ty::Number;
            return Ty::Unknown;
        }
        // The remaining operators (*, /, \, MOD, ^) are counted as numbers.
        return Ty::Number;
    }
    }
    return Ty::Unknown;
}

bool isCondition(const Expr &e) { return typeOf(e) == Ty::Bool; }

// Strips any depth of parentheses, so ((x)) counts as a bare column or a literal in the checks
// that use it.
const Expr &unparen(const Expr &e)
{
    const Expr *p = &e;
    while (p->kind == EK::Paren)
        p = p->args[0].get();
    return *p;
}

bool isBareColumn(const Expr &e) { return unparen(e).kind == EK::Column; }

// A simple name is an ASCII letter or underscore followed by ASCII letters, digits or underscores.
// Anything else, including an empty name, spaces or accented letters, is quoted by ident and
// alias. For example, Cliente is simple, while "Data Venda" and "Descrição" are not.
bool isSimpleName(const QString &n)
{
    if (n.isEmpty() || !(n[0].isLetter() || n[0] == u'_') || n[0].unicode() > 127)
        return false;
    for (QChar c : n)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

// SQLite reads a chain of one operator without nesting, but its tree of
// expressions is as deep as the chain and may be at most 1000 deep; SQLite
// and PostgreSQL take at most 127 and 100 arguments in a function call.
// Longer chains are written as flat groups of at most this many terms.
constexpr int kFlatTerms = 64;

// One Writer per translation. It holds the input text for error messages, the attachments that
// schemaFor gathers, a counter for generated subquery names and the current nesting depth. Its
// methods recurse through statement, select, tableRef, condition, value and plain.
class Writer {
public:
    // m_sql is kept as a reference, so the string must outlive the Writer; translate keeps jetSql
    // alive for the whole call.
    Writer(const QString &sql, Dialect d) : m_sql(sql), m_dialect(d) {}

    // The attachments are copied only after statement() returns, since schemaFor adds to them
    // while the text is being written.
    Translation run(const Statement &st)
    {
        Translation t;
        t.sql = statement(st);
        t.attachments = m_attachments;
        return t;
    }

private:
    // Every refusal throws JetSqlError quoting the whole input statement, not just the fragment
    // being written.
    [[noreturn]] void fail(const QString &why) const { throw JetSqlError(why, m_sql); }
    bool pg() const { return m_dialect == Dialect::Postgres; }

    // The reader refuses trees deeper than kMaxNesting; this bound keeps the
    // writer's own stack safe should any deeper tree still reach it.
    class Nest {
    public:
        // A scope counter placed in value, condition, tableRef and select; the destructor
        // decrements it even when an exception unwinds. The limit is four times kMaxNesting
        // because one source level can pass through several of these calls, e.g. value then
        // condition.
        explicit Nest(Writer &w) : m_w(w)
        {
            if (++m_w.m_depth > 4 * kMaxNesting)
                m_w.fail(u"instrução aninhada demais para ser escrita"_qs);
        }
        ~Nest() { --m_w.m_depth; }
        Nest(const Nest &) = delete;
        Nest &operator=(const Nest &) = delete;

    private:
        Writer &m_w;
    };

    // Terms joined by `sep` ("AND", ", ", ...) into "(t1 sep t2 ...)",
    // grouped kFlatTerms at a time when longer: each group is opened by
    // `open` ("(" or "jet_concat(").
    static QString grouped(QStringList terms, const QString &open, const QString &sep)
    {
        // Each pass packs the terms into groups of kFlatTerms. For 200 terms the first pass yields
        // four groups (64, 64, 64, 8); four is at most 64, so the result is open + the four groups
        // joined by sep + ')'. Depth therefore grows only with the logarithm of the term count.
        while (terms.size() > kFlatTerms) {
            QStringList groups;
            for (qsizetype i = 0; i < terms.size(); i += kFlatTerms)
                groups << open + terms.mid(i, kFlatTerms).join(sep) + u')';
            terms = std::move(groups);
        }
        return open + terms.join(sep) + u')';
    }

    // ---- names
    QString ident(const QString &n) const
    {
        // On the server a simple name not on the reserved list goes bare, and the server folds it
        // to lower case. Any other name is quoted in lower case, so both forms reach the same
        // lower-case identifier: Order becomes "order", and Cliente stays bare and is read as
        // cliente.
        if (pg()) {
            static const QSet<QString> reserved = {
                u"USER"_qs, u"ORDER"_qs, u"GROUP"_qs, u"TABLE"_qs, u"SELECT"_qs, u"FROM"_qs, u"WHERE"_qs,
                u"DESC"_qs, u"ASC"_qs, u"CHECK"_qs, u"COLUMN"_qs, u"DEFAULT"_qs, u"END"_qs, u"LIMIT"_qs,
                u"OFFSET"_qs, u"ON"_qs, u"TO"_qs, u"ALL"_qs, u"ANALYSE"_qs, u"ANALYZE"_qs, u"CAST"_qs,
                u"CONSTRAINT"_qs, u"CREATE"_qs, u"DO"_qs, u"ELSE"_qs, u"FOR"_qs, u"FOREIGN"_qs, u"GRANT"_qs,
                u"HAVING"_qs, u"IN"_qs, u"INTO"_qs, u"KEY"_qs, u"NOT"_qs, u"NULL"_qs, u"ONLY"_qs, u"PRIMARY"_qs,
                u"REFERENCES"_qs, u"SOME"_qs, u"THEN"_qs, u"UNION"_qs, u"UNIQUE"_qs, u"USING"_qs, u"WHEN"_qs,
                u"WITH"_qs, u"WINDOW"_qs, u"CASE"_qs, u"AS"_qs, u"AND"_qs, u"OR"_qs, u"VALUES"_qs};
            if (isSimpleName(n) && !reserved.contains(n.toUpper()))
                return n;
            QString q = n.toLower();
            return u'"' + q.replace(u'"', u"\"\""_qs) + u'"';
        }
        // In SQLite a simple name goes bare unless sqlite3_keyword_check reports it as a keyword.
        // Keywords and every other name are bracketed, so Group becomes [Group] and "Data Venda"
        // becomes [Data Venda].
        if (isSimpleName(n)) {
            const QByteArray b = n.toUtf8();
            if (!sqlite3_keyword_check(b.constData(), int(b.size())))
                return n;
        }
        return u'[' + n + u']';
    }

    // Output names (aliases) keep their letters exactly.
    QString alias(const QString &n) const
    {
        // Unlike ident, no lower-casing: on the server an alias is always double-quoted so its
        // letters survive exactly. In SQLite, brackets are used unless the name contains ']', in
        // which case it falls back to double quotes with inner quotes doubled.
        QString q = n;
        if (pg())
            return u'"' + q.replace(u'"', u"\"\""_qs) + u'"';
        if (isSimpleName(n) && !sqlite3_keyword_check(n.toUtf8().constData(), int(n.toUtf8().size())))
            return n;
        if (!n.contains(u']'))
            return u'[' + n + u']';
        return u'"' + q.replace(u'"', u"\"\""_qs) + u'"';
    }

    QString stringLiteral(const QString &s) const
    {
        // Doubles every single quote, so O'Neil becomes 'O''Neil'. Used for string literals, date
        // literals and the rewritten LIKE patterns.
        QString q = s;
        return u'\'' + q.replace(u'\'', u"''"_qs) + u'\'';
    }

    QString schemaFor(const QString &file)
    {
        // Only SQLite can ATTACH another file; on the server any IN "file" source stops the
        // translation.
        if (pg())
            fail(u"origem em outro arquivo (IN \"%1\") só é aceita no SQLite"_qs.arg(file));
        // Each distinct file gets one alias in order of first appearance (jetin1, jetin2, ...). A
        // file named twice reuses its alias, so it is attached only once.
        for (const Attachment &a : std::as_const(m_attachments))
            if (a.file == file)
                return a.alias;
        const QString a = u"jetin%1"_qs.arg(m_attachments.size() + 1);
        m_attachments.push_back({a, file});
        return a;
    }

    QString tableName(const QString &name, const QString &file)
    {
        // Tables from another file are qualified with that file's attachment alias, e.g.
        // jetin1.Clientes.
        if (file.isEmpty())
            return ident(name);
        return schemaFor(file) + u'.' + ident(name);
    }

    // ---- expressions
    QString ci(const QString &s) const { return pg() ? u"CAST("_qs + s + u" AS citext)"_qs : s + u" COLLATE NOCASE"_qs; }
    // On the server, text columns are citext: a column against a literal or
    // a parameter compares without regard to case as it stands (and keeps
    // its index); any other text takes citext.
    static bool caseBlindAsIs(const Expr &e)
    {
        // Expressions of these kinds are left uncast when the server compares them: a column is
        // already citext, and a literal, parameter or NULL takes the other side's type.
        const EK k = unparen(e).kind;
        return k == EK::Column || k == EK::String || k == EK::Date || k == EK::Param || k == EK::Null;
    }
    // A value given to a server function that takes text, as Jet's take variants.
    // Numbers become text as Jet writes them (decimal comma), by jet_texto.
    QString asText(const QString &v) const { return pg() ? u"jet_texto("_qs + v + u')' : v; }

    // Bool counts as a number because a stored truth is -1 or 0.
    static bool numeric(Ty t) { return t == Ty::Number || t == Ty::Bool; }
    // Dates count as text because the translated SQL carries them as ISO text; Unknown counts too,
    // so columns and parameters can take case-blind comparison.
    static bool textual(Ty t) { return t == Ty::Text || t == Ty::Date || t == Ty::Unknown; }
    // A text (or unknown) operand compared with a number: Jet compares
    // numerically when the text reads as a number. Columns convert by
    // their own affinity, so they are left alone (and keep their indexes).
    static bool needsNumber(const Expr &e) { return !isBareColumn(e) && (typeOf(e) == Ty::Text || typeOf(e) == Ty::Unknown); }

    struct Operands {
        QString a, b;
    };

    // Writes a pair of compared operands with Jet's coercion and case rules.
    Operands compared(const Expr &a, const Expr &b) { return compared(a, b, value(a), value(b)); }
    // The same with the operands already written (each is written once, or
    // nested BETWEENs would be written an exponential number of times).
    Operands compared(const Expr &a, const Expr &b, const QString &va, const QString &vb)
    {
        // Both operands start as already written. At most one branch below wraps them.
        Operands o{va, vb};
        const Ty ta = typeOf(a), tb = typeOf(b);
        // For example, 5 = MID(x, 1, 1) becomes (5 = jet_num(...)), and 'abc' = UCASE(x) becomes
        // ('abc' = jet_ucase(x) COLLATE NOCASE) in SQLite. A bare column on either side gets no
        // collation in SQLite. The last branch (server only) makes a column compared with a
        // literal case-blind.
        if (numeric(ta) && needsNumber(b)) {
            o.b = u"jet_num("_qs + o.b + u')';
        } else if (numeric(tb) && needsNumber(a)) {
            o.a = u"jet_num("_qs + o.a + u')';
        } else if (!numeric(ta) && !numeric(tb) && ta != Ty::Null && tb != Ty::Null
                   && (textual(ta) || textual(tb)) && !(isBareColumn(a) || isBareColumn(b))) {
            if (pg())
                pgCaseBlind(a, b, o);
            else
                o.b = ci(o.b);
        } else if (pg() && (ta == Ty::Text || tb == Ty::Text) && !numeric(ta) && !numeric(tb)) {
            pgCaseBlind(a, b, o);
        }
        return o;
    }

    void pgCaseBlind(const Expr &a, const Expr &b, Operands &o) const
    {
        // For example, UCASE(x) = 'A' casts only the left side to citext. With 'a' = ?, neither
        // side is a column, so the left side is cast to give the comparison a citext operand.
        const bool aCol = isBareColumn(a), bCol = isBareColumn(b);
        if (!caseBlindAsIs(a))
            o.a = ci(o.a);
        if (!caseBlindAsIs(b))
            o.b = ci(o.b);
        // Two literals (or parameters): neither side says citext.
        if (!aCol && !bCol && caseBlindAsIs(a) && caseBlindAsIs(b))
            o.a = ci(o.a);
    }

    QString comparison(const QString &op, const Expr &a, const Expr &b)
    {
        // "IsNull(x) = True", "(a > b) = False": compare truth, not -1 with 1.
        if ((op == u"="_qs || op == u"<>"_qs) && (b.kind == EK::Bool || a.kind == EK::Bool)) {
            const Expr &lit = b.kind == EK::Bool ? b : a;
            const Expr &other = b.kind == EK::Bool ? a : b;
            // wantTrue is set for "= True" and "<> False". "x <> True" compares false, so a
            // condition x becomes (NOT ...). A non-condition value becomes (v = 0).
            const bool wantTrue = (lit.boolValue == (op == u"="_qs));
            if (isCondition(other))
                return wantTrue ? u'(' + condition(other) + u')' : u"(NOT "_qs + condition(other) + u')';
            // Stored truth is -1, but any non-zero value reads as true.
            return u'(' + value(other) + (wantTrue ? u" <> 0)"_qs : u" = 0)"_qs);
        }
        Operands o = compared(a, b);
        return u'(' + o.a + u' ' + op + u' ' + o.b + u')';
    }

    // A condition as a Jet value: True is -1.
    QString value(const Expr &e)
    {
        Nest nest(*this);
        // A Paren is left to plain, which writes "(" + value(inner) + ")" and so negates the inner
        // condition once, inside the parentheses. In SQLite, a > b gives (-(a > b)), which is -1
        // or 0 because SQLite comparisons yield 1 or 0; the server first casts its boolean to
        // integer.
        if (isCondition(e) && e.kind != EK::Paren)
            return pg() ? u"(-CAST("_qs + condition(e) + u" AS integer))"_qs : u"(-"_qs + condition(e) + u')';
        return plain(e);
    }

    // An expression where a truth value is expected (WHERE, ON, IIF).
    QString condition(const Expr &e)
    {
        Nest nest(*this);
        switch (e.kind) {
        case EK::Paren:
            return u'(' + condition(*e.args[0]) + u')';
        case EK::Unary:
            if (e.text == u"NOT"_qs)
                return u"(NOT "_qs + condition(*e.args[0]) + u')';
            break;
        case EK::Binary: {
            const QString &op = e.text;
            // The loop runs over every argument, so a node may carry a whole AND or OR chain.
            // grouped keeps long chains shallow, which is harmless since these operators are
            // associative.
            if (op == u"AND"_qs || op == u"OR"_qs) {
                QStringList terms;
                for (const ExprP &a : e.args)
                    terms << condition(*a);
                return grouped(std::move(terms), u"("_qs, u' ' + op + u' ');
            }
            // XOR is written as the inequality of two 0/1 CASEs. A Null operand makes its CASE
            // take ELSE 0, so it counts as false here.
            if (op == u"XOR"_qs)
                return u"((CASE WHEN "_qs + condition(*e.args[0]) + u" THEN 1 ELSE 0 END) <> (CASE WHEN "_qs
                       + condition(*e.args[1]) + u" THEN 1 ELSE 0 END))"_qs;
            // EQV and IMP are read, but no SQL form is written for them; the statement is refused.
            if (op == u"EQV"_qs || op == u"IMP"_qs)
                fail(u"operador %1 não é aceito"_qs.arg(op));
            if (isComparisonOp(op))
                return comparison(op, *e.args[0], *e.args[1]);
            if (op == u"LIKE"_qs)
                return like(e);
            break;
        }
        case EK::IsNull:
            // e.neg carries the NOT of "IS NOT NULL".
            return u'(' + value(*e.args[0]) + (e.neg ? u" IS NOT NULL)"_qs : u" IS NULL)"_qs);
        case EK::Func:
            // ISNULL(x) in a truth position becomes x IS NULL; the arity check runs first, so
            // ISNULL(a, b) is refused.
            if (e.text == u"ISNULL"_qs) {
                checkArity(e);
                return u'(' + value(*e.args[0]) + u" IS NULL)"_qs;
            }
            break;
        case EK::Between: {
            // Each operand is written once and the strings are reused for both bounds.
            const QString vx = value(*e.args[0]), vlo = value(*e.args[1]), vhi = value(*e.args[2]);
            Operands lo = compared(*e.args[0], *e.args[1], vx, vlo);
            Operands hi = compared(*e.args[0], *e.args[2], vx, vhi);
            // The value gets the coercion or collation either bound asked for.
            QString v = lo.a.size() >= hi.a.size() ? lo.a : hi.a;
            // In SQLite a NOCASE put on a bound moves to the tested value, where "x COLLATE NOCASE
            // BETWEEN lo AND hi" makes it govern both comparisons; the bounds go back to their
            // plain text.
            if (!pg() && (lo.b.endsWith(u" COLLATE NOCASE"_qs) || hi.b.endsWith(u" COLLATE NOCASE"_qs))) {
                v = vx + u" COLLATE NOCASE"_qs;
                lo.b = vlo;
                hi.b = vhi;
            }
            return u'(' + v + (e.neg ? u" NOT BETWEEN "_qs : u" BETWEEN "_qs) + lo.b + u" AND "_qs + hi.b + u')';
        }
        case EK::InList: {
            const Expr &x = *e.args[0];
            const Ty tx = typeOf(x);
            bool anyNumber = false, anyText = false;
            QStringList items;
            // Each item is written with value(), and the items' types decide how the tested value
            // is treated: any numeric item asks for jet_num, and text or date items with no number
            // ask for case-blindness.
            for (size_t i = 1; i < e.args.size(); ++i) {
                const Ty t = typeOf(*e.args[i]);
                anyNumber = anyNumber || numeric(t);
                anyText = anyText || t == Ty::Text || t == Ty::Date;
                items << value(*e.args[i]);
            }
            QString v = value(x);
            if (anyNumber && needsNumber(x))
                v = u"jet_num("_qs + v + u')';
            else if (!anyNumber && !numeric(tx) && (anyText || textual(tx)) && !isBareColumn(x))
                v = ci(v);
            // Reached only when the branch above left v as written. With text items and no number
            // items, that means the tested value itself is numeric, e.g. 1 IN ('1', '2'); the
            // server then compares it as citext.
            if (pg() && anyText && !anyNumber && !isBareColumn(x) && v == value(x))
                v = ci(v);
            return u'(' + v + (e.neg ? u" NOT IN ("_qs : u" IN ("_qs) + items.join(u", "_qs) + u"))"_qs;
        }
        case EK::InSelect:
            // The subquery is written by select(), so a SELECT ... INTO inside it is refused.
            return u'(' + value(*e.args[0]) + (e.neg ? u" NOT IN ("_qs : u" IN ("_qs) + select(*e.select) + u"))"_qs;
        case EK::Exists:
            return u"(EXISTS ("_qs + select(*e.select) + u"))"_qs;
        default:
            break;
        }
        // On the server a value is no truth value: any non-zero is true.
        if (pg() && !isCondition(e))
            return u'(' + plain(e) + u" <> 0)"_qs;
        return plain(e);
    }

    QString like(const Expr &e)
    {
        const Expr &v = *e.args[0];
        // Only a literal pattern, after parentheses are removed, can become a native LIKE; any
        // other pattern expression is matched at run time by jet_like.
        const Expr &p = unparen(*e.args[1]);
        const QString notWord = e.neg ? u"NOT "_qs : QString();
        if (p.kind == EK::String) {
            // A fixed pattern with only the four wildcards and plain ASCII
            // letters is the native LIKE (case-insensitive for ASCII, can use
            // an index); anything else goes to jet_like.
            bool native = true;
            QString out;
            // '*' becomes '%' and '?' becomes '_'; every other character is copied as it is. For
            // example, 'Ana*' becomes 'Ana%', while 'A[bc]*' or '#*' fall back to jet_like.
            for (QChar c : p.text) {
                if (c == u'[' || c == u'#' || (c.isLetter() && c.unicode() > 127)) {
                    native = false;
                    break;
                }
                if (c == u'*')
                    out += u'%';
                else if (c == u'?')
                    out += u'_';
                else
                    out += c;
            }
            if (native) {
                // The server uses ILIKE for case-blindness. When the pattern holds a backslash,
                // ESCAPE '' turns off PostgreSQL's default backslash escape, so the backslash
                // matches itself.
                if (pg())
                    return u'(' + value(v) + u' ' + notWord + u"ILIKE "_qs + stringLiteral(out)
                           + (out.contains(u'\\') ? u" ESCAPE '')"_qs : u")"_qs);
                return u'(' + value(v) + u' ' + notWord + u"LIKE "_qs + stringLiteral(out) + u')';
            }
        }
        // Both the value and the pattern go to jet_like; on the server asText wraps them in
        // jet_texto.
        return u'(' + notWord + u"jet_like("_qs + asText(value(v)) + u", "_qs + asText(value(*e.args[1])) + u"))"_qs;
    }

    void checkArity(const Expr &e) const
    {
        // Callers either look the name up first (function) or pass ISNULL, which is in the table,
        // so the lookup here finds an entry.
        auto it = functions().constFind(e.text);
        const int n = int(e.args.size());
        // COUNT(*) bypasses the count check; '*' in any other function is refused.
        if (e.countStar) {
            if (e.text != u"COUNT"_qs)
                fail(u"\"*\" só é aceito em COUNT(*)"_qs);
            return;
        }
        if (n < it->minArgs || n > it->maxArgs)
            fail(u"número errado de argumentos em %1"_qs.arg(e.text));
    }

    QString plain(const Expr &e)
    {
        // Writes an expression as it stands. Truth-valued kinds are sent back to condition(), and
        // value() is used for sub-expressions so that nested conditions become -1/0.
        switch (e.kind) {
        case EK::Number:
            return e.text;
        case EK::String:
            return stringLiteral(e.text);
        case EK::Date:
            return stringLiteral(e.text);
        case EK::Null:
            return u"NULL"_qs;
        case EK::Bool:
            // Jet's True is stored as -1, not 1.
            return e.boolValue ? u"-1"_qs : u"0"_qs;
        case EK::Param:
            return e.text;
        // Each part of a qualified name is quoted on its own, so a.[Data Venda] stays a.[Data
        // Venda] in SQLite and Tabela.Cliente stays bare.
        case EK::Column: {
            QStringList out;
            for (const QString &p : e.parts)
                out << ident(p);
            return out.join(u'.');
        }
        case EK::Star: {
            QStringList out;
            for (const QString &p : e.parts)
                out << ident(p);
            out << u"*"_qs;
            return out.join(u'.');
        }
        case EK::Paren:
            return u'(' + value(*e.args[0]) + u')';
        case EK::SubSelect:
            return u'(' + select(*e.select) + u')';
        case EK::Unary:
            // Unary minus negates the operand's value, so -(a > b) becomes 1 or 0. Any other unary
            // here is NOT, written as a truth value.
            if (e.text == u"-"_qs)
                return u"(-"_qs + value(*e.args[0]) + u')';
            return condition(e);
        // With an operand, each WHEN is a value compared with it; without one, each WHEN is a
        // condition. end excludes the ELSE slot. For CASE x WHEN 1 THEN 'a' ELSE 'b' END, the
        // arguments are x, 1, 'a', 'b': i runs 1 to 3, and end is 3.
        case EK::Case: {
            QString out = u"CASE"_qs;
            size_t i = 0;
            if (e.caseOperand)
                out += u' ' + value(*e.args[i++]);
            const size_t end = e.args.size() - (e.caseElse ? 1 : 0);
            for (; i + 1 < end; i += 2) {
                out += u" WHEN "_qs + (e.caseOperand ? value(*e.args[i]) : condition(*e.args[i]));
                out += u" THEN "_qs + value(*e.args[i + 1]);
            }
            if (e.caseElse)
                out += u" ELSE "_qs + value(*e.args.back());
            return u'(' + out + u" END)"_qs;
        }
        case EK::Func:
            return function(e);
        case EK::Binary:
            return binaryValue(e);
        case EK::IsNull:
        case EK::Between:
        case EK::InList:
        case EK::InSelect:
        case EK::Exists:
            return condition(e);
        }
        // Reached only for a kind the switch does not list.
        fail(u"expressão desconhecida"_qs);
    }

    QString binaryValue(const Expr &e)
    {
        const QString &op = e.text;
        // A truth-valued binary node is written as a bare condition, not converted to -1/0 here;
        // value() does that when it needs a value.
        if (isComparisonOp(op) || isLogicOp(op) || op == u"LIKE"_qs)
            return condition(e);
        // Every term is written as text (jet_texto on the server) and joined by jet_concat,
        // grouped kFlatTerms at a time.
        if (op == u"&"_qs) {
            // The reader keeps the whole chain in one node; Null counts as
            // empty, so grouping the terms does not change the result.
            QStringList args;
            for (const ExprP &p : e.args)
                args << asText(value(*p));
            return grouped(std::move(args), u"jet_concat("_qs, u", "_qs);
        }
        if (op == u"+"_qs || op == u"-"_qs || op == u"*"_qs)
            return arithmeticChain(e);
        const Expr &a = *e.args[0], &b = *e.args[1];
        const QString va = value(a), vb = value(b);
        // '/' always divides as floating point: 7 / 2 gives 3.5, where an integer division in
        // SQLite would give 3.
        if (op == u"/"_qs)
            return u"(CAST("_qs + va + (pg() ? u" AS double precision) / "_qs : u" AS REAL) / "_qs) + vb + u')';
        // Integer division, MOD and '^' go to Jet functions; on the server their operands pass
        // through jet_texto.
        if (op == u"\\"_qs)
            return u"jet_idiv("_qs + asText(va) + u", "_qs + asText(vb) + u')';
        if (op == u"MOD"_qs)
            return u"jet_mod("_qs + asText(va) + u", "_qs + asText(vb) + u')';
        if (op == u"^"_qs)
            return u"jet_pow("_qs + asText(va) + u", "_qs + asText(vb) + u')';
        fail(u"operador desconhecido: %1"_qs.arg(op));
    }

    // The form one step of a chain takes: an infix operator, or a Jet
    // function where the kinds of the operands are known only when it runs.
    struct Step {
        QString op;      // " + ", " - ", " * ", " || ", or the function name
        bool infix = true;
        // The node's right operand; the chain's leftmost operand is written separately as the
        // starting accumulator.
        const Expr *term = nullptr;
    };

    Step stepOf(const Expr &node) const
    {
        const QString &op = node.text;
        // For example, in a + b with both numbers the step is the infix " + ". With both texts it
        // is " || ". With a column on either side the types are Unknown, so the step is jet_plus.
        // '*' is always infix.
        const Ty ta = merge(typeOf(*node.args[0]), Ty::Null), tb = merge(typeOf(*node.args[1]), Ty::Null);
        const bool numbers = ta == Ty::Number && tb == Ty::Number;
        if (op == u"+"_qs) {
            if (numbers)
                return {u" + "_qs, true, node.args[1].get()};
            if (ta == Ty::Text && tb == Ty::Text)
                return {u" || "_qs, true, node.args[1].get()};
            return {u"jet_plus"_qs, false, node.args[1].get()};
        }
        if (op == u"-"_qs)
            return numbers ? Step{u" - "_qs, true, node.args[1].get()} : Step{u"jet_minus"_qs, false, node.args[1].get()};
        return {u" * "_qs, true, node.args[1].get()};
    }

    // "a + b + c", "a - b + c", "a * b * c": read as ((a + b) + c), written
    // as flat as their forms allow, "(a + b + c)" or "jet_plus(a, b, c)",
    // since SQLite cannot read more than about 30 nested calls.
    QString arithmeticChain(const Expr &top)
    {
        // An additive chain takes both '+' and '-', a multiplicative one only '*'. A node of the
        // other family ends the walk and is written as one term through value().
        const bool additive = top.text != u"*"_qs;
        auto inChain = [&](const Expr &n) {
            return n.kind == EK::Binary && n.args.size() == 2
                   && (additive ? (n.text == u"+"_qs || n.text == u"-"_qs) : n.text == u"*"_qs);
        };
        std::vector<const Expr *> nodes; // top first
        // The walk follows the left spine down from the top. For a - b + c, the top is +(-(a, b),
        // c), so nodes = [+, -]; reversed, the steps run '-', then '+'.
        for (const Expr *n = &top; inChain(*n); n = n->args[0].get())
            nodes.push_back(n);
        std::vector<Step> steps;
        steps.reserve(nodes.size());
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            steps.push_back(stepOf(**it));

        // The server picks jet_plus and jet_minus by their operands' types
        // and takes them two at a time: numbers go as double precision and
        // date literals as dates, so that a date and a number of days add up.
        auto operand = [&](const Expr &x, bool infix) {
            const QString v = value(x);
            if (!pg() || infix)
                return v;
            const Ty t = typeOf(x);
            if (numeric(t))
                return u"CAST("_qs + v + u" AS double precision)"_qs;
            // The choice of type follows the node's text: text with a space, as the ISO form of a
            // date with time has, becomes jet_datetime, and any other becomes jet_date.
            if (t == Ty::Date)
                return u"CAST("_qs + v + (unparen(x).text.contains(u' ') ? u" AS qor_jet.jet_datetime)"_qs
                                                                          : u" AS qor_jet.jet_date)"_qs);
            return v;
        };
        // The leftmost operand is the starting accumulator. It is cast for the server only when
        // the first step is a function call.
        QString acc = operand(*nodes.back()->args[0], steps.front().infix);
        // Infix number steps (+, -, *) may share one parenthesis, '||' joins only with '||', and a
        // function step joins only with the same function.
        auto sameGroup = [](const Step &a, const Step &b) {
            if (a.infix != b.infix)
                return false;
            if (!a.infix || a.op == u" || "_qs || b.op == u" || "_qs)
                return a.op == b.op;
            return true; // + - * of numbers: one precedence within a chain
        };
        size_t i = 0;
        // Each group wraps the accumulator. a + b + c with numbers gives "(a + b + c)". Unknown
        // operands in SQLite give "jet_plus(a, b, c)". On the server, where most is 1, they give
        // "jet_plus(jet_plus(a, b), c)".
        while (i < steps.size()) {
            const Step &first = steps[i];
            QString out = first.infix ? u"("_qs + acc : first.op + u'(' + acc;
            int n = 0;
            // On the server the Jet functions take two operands, so each function step is its own
            // call; otherwise a group holds up to kFlatTerms steps.
            const int most = pg() && !first.infix ? 1 : kFlatTerms;
            for (; i < steps.size() && n < most && sameGroup(first, steps[i]); ++i, ++n)
                out += (first.infix ? steps[i].op : u", "_qs) + operand(*steps[i].term, first.infix);
            acc = out + u')';
        }
        return acc;
    }

    QString function(const Expr &e)
    {
        auto it = functions().constFind(e.text);
        if (it == functions().constEnd())
            fail(u"função desconhecida: %1"_qs.arg(e.text));
        checkArity(e);
        const FnInfo &f = *it;
        switch (f.kind) {
        case FnKind::Iif:
            // IIF becomes a CASE, so only the chosen branch is evaluated; the test is written as a
            // condition.
            return u"(CASE WHEN "_qs + condition(*e.args[0]) + u" THEN "_qs + value(*e.args[1]) + u" ELSE "_qs
                   + value(*e.args[2]) + u" END)"_qs;
        case FnKind::Nz:
            // Without a default, Jet gives a zero-length text in a query.
            if (pg() && e.args.size() == 1)
                return numeric(typeOf(*e.args[0])) ? u"coalesce("_qs + value(*e.args[0]) + u", 0)"_qs
                                                   : u"coalesce("_qs + asText(value(*e.args[0])) + u", '')"_qs;
            return u"coalesce("_qs + value(*e.args[0]) + u", "_qs
                   + (e.args.size() > 1 ? value(*e.args[1]) : u"''"_qs) + u')';
        case FnKind::IsNull:
            // ISNULL used as a value goes through value(), which sees a truth-valued call and
            // writes (-(x IS NULL)), giving -1 or 0.
            return value(e);
        case FnKind::CountStar:
        case FnKind::Aggregate:
            // COUNT(*) is written as count(*); any other aggregate takes its one argument, with
            // DISTINCT kept.
            if (e.countStar)
                return u"count(*)"_qs;
            return QString::fromLatin1(f.sql) + u'(' + (e.distinct ? u"DISTINCT "_qs : QString())
                   + value(*e.args[0]) + u')';
        case FnKind::Plain:
            break;
        }
        // DISTINCT and '*' are accepted only in aggregates.
        if (e.distinct || e.countStar)
            fail(u"DISTINCT ou \"*\" fora de uma função de agregação"_qs);
        QStringList args;
        for (const ExprP &a : e.args)
            args << (f.sql == std::string_view("coalesce") ? value(*a) : asText(value(*a)));
        return QString::fromLatin1(f.sql) + u'(' + args.join(u", "_qs) + u')';
    }

    // ---- SELECT
    // `saida`: the select whose output names the items may sort by.
    QString orderList(const std::vector<OrderItem> &items, const SelectCore &saida)
    {
        QStringList out;
        for (const OrderItem &o : items) {
            QString v = value(*o.expr);
            // An output name keeps its letters on the server, which folds a
            // bare name to lower case: the sort names it as it was declared.
            const Expr &x = unparen(*o.expr);
            if (pg() && x.kind == EK::Column && x.parts.size() == 1)
                for (const SelectItem &it : saida.items)
                    if (!it.alias.isEmpty() && it.alias.compare(x.parts.first(), Qt::CaseInsensitive) == 0) {
                        // For example, with "SELECT Sum(v) AS Total ... ORDER BY total" on the
                        // server, the sort is written "Total", quoted, so it names the output
                        // column as declared rather than a folded total.
                        v = alias(it.alias);
                        break;
                    }
            // Jet sorts text without regard to case; columns carry NOCASE.
            const Ty t = typeOf(*o.expr);
            if (t == Ty::Text && !isBareColumn(*o.expr))
                v = pg() ? ci(v) : v + u" COLLATE NOCASE"_qs;
            // Jet puts Nulls before every value, as the file does; the
            // server's default is the other way round.
            if (pg())
                out << v + (o.desc ? u" DESC NULLS LAST"_qs : u" NULLS FIRST"_qs);
            else
                out << v + (o.desc ? u" DESC"_qs : QString());
        }
        return out.join(u", "_qs);
    }

    QString tableRef(const TableRef &r)
    {
        Nest nest(*this);
        switch (r.kind) {
        case TableRef::Table: {
            QString out = tableName(r.name, r.file);
            // A table from another file with no alias is given AS its own name, so columns
            // qualified with the table name still resolve behind the jetinN prefix.
            if (!r.alias.isEmpty())
                out += u" AS "_qs + ident(r.alias);
            else if (!r.file.isEmpty())
                out += u" AS "_qs + ident(r.name);
            return out;
        }
        case TableRef::SubQuery: {
            QString out = u'(' + select(*r.sub) + u')';
            // Each unnamed subquery in FROM gets a distinct generated name from the Writer's
            // counter: jetsub1, jetsub2, ...
            out += u" AS "_qs + (r.alias.isEmpty() ? u"jetsub%1"_qs.arg(++m_subCount) : ident(r.alias));
            return out;
        }
        case TableRef::Join: {
            // The join type is copied as the reader stored it, and the ON clause is written as a
            // condition; parentheses around a join are kept only where the source had them.
            QString out = tableRef(*r.left) + u' ' + r.joinType + u" JOIN "_qs + tableRef(*r.right) + u" ON "_qs
                          + condition(*r.on);
            return r.parens ? u'(' + out + u')' : out;
        }
        }
        return {};
    }

    QString fromList(const std::vector<TableRefP> &from)
    {
        QStringList out;
        for (const TableRefP &r : from)
            out << tableRef(*r);
        return out.join(u", "_qs);
    }

    // Collects the upper-cased alias, or else the name, of every leaf of a FROM item in order; a
    // join contributes both sides.
    static void collectQualifiers(const TableRef &r, QStringList &out)
    {
        if (r.kind == TableRef::Join) {
            collectQualifiers(*r.left, out);
            collectQualifiers(*r.right, out);
        } else {
            out << (r.alias.isEmpty() ? r.name : r.alias).toUpper();
        }
    }

    // DISTINCTROW drops rows that repeat a row of the output table when only
    // one table's fields are shown over a join; otherwise it changes nothing.
    bool distinctRowMeansDistinct(const SelectCore &c) const
    {
        // For example, "SELECT DISTINCTROW a.* FROM a INNER JOIN b ON ..." qualifies every item
        // with A over two tables, so it becomes DISTINCT. "SELECT DISTINCTROW a.x, b.y", an
        // unqualified column, an expression, or a single table each leave it out.
        QStringList tables;
        for (const TableRefP &r : c.from)
            collectQualifiers(*r, tables);
        if (tables.size() < 2)
            return false;
        QString owner;
        for (const SelectItem &it : c.items) {
            const Expr &x = unparen(*it.expr);
            if ((x.kind != EK::Column && x.kind != EK::Star) || x.parts.size() < (x.kind == EK::Star ? 1 : 2))
                return false;
            const QString q = x.parts.first().toUpper();
            if (!owner.isEmpty() && owner != q)
                return false;
            owner = q;
        }
        return true;
    }

    QString core(const SelectCore &c)
    {
        // The body is built once because TOP n PERCENT reuses it to count the rows.
        const QString body = coreBody(c);
        QString out = body;
        if (!c.orderBy.empty())
            out += u" ORDER BY "_qs + orderList(c.orderBy, c);
        if (c.top) {
            if (c.topPercent) {
                // TOP n PERCENT: the first n % of the rows, rounded up.
                const QString n = value(*c.top);
                // The row count is multiplied by n/100, and 0.9999999 is added before the cast. In
                // SQLite the integer cast truncates, so 25 percent of 10 rows gives 2.5 +
                // 0.9999999, truncated to 3, and 20 percent gives 2.9999999, truncated to 2. On
                // the server the counted subquery is named jettop.
                out += u" LIMIT (SELECT CAST(count(*) * "_qs + n + u" / 100.0 + 0.9999999 AS INTEGER) FROM ("_qs
                       + body + (pg() ? u") AS jettop)"_qs : u"))"_qs);
            } else {
                out += u" LIMIT "_qs + value(*c.top);
            }
        }
        return out;
    }

    // SELECT ... HAVING, without ORDER BY and TOP.
    QString coreBody(const SelectCore &c)
    {
        QString out = u"SELECT "_qs;
        // DISTINCTROW becomes DISTINCT only where distinctRowMeansDistinct says it would drop
        // rows; elsewhere it is left out.
        if (c.distinct || (c.distinctRow && distinctRowMeansDistinct(c)))
            out += u"DISTINCT "_qs;
        QStringList items;
        for (size_t i = 0; i < c.items.size(); ++i) {
            const SelectItem &it = c.items[i];
            const Expr &x = unparen(*it.expr);
            // Columns and stars are written directly. Other items go through value(), so a
            // condition item comes out as -1 or 0.
            QString v = (x.kind == EK::Column || x.kind == EK::Star) ? plain(x) : value(*it.expr);
            if (!it.alias.isEmpty())
                v += u" AS "_qs + alias(it.alias);
            else if (x.kind != EK::Column && x.kind != EK::Star)
                v += u" AS "_qs + alias(u"Expr%1"_qs.arg(1000 + int(i)));
            items << v;
        }
        out += items.join(u", "_qs);
        if (!c.from.empty())
            out += u" FROM "_qs + fromList(c.from);
        if (c.where)
            out += u" WHERE "_qs + condition(*c.where);
        if (!c.groupBy.empty()) {
            QStringList g;
            for (const ExprP &e : c.groupBy)
                g << value(*e);
            out += u" GROUP BY "_qs + g.join(u", "_qs);
        }
        if (c.having)
            out += u" HAVING "_qs + condition(*c.having);
        return out;
    }

    QString select(const Select &s)
    {
        Nest nest(*this);
        // A lone member with no outer ORDER BY is written directly, and the outer INTO case is
        // handled by statement() before this point.
        if (s.members.size() == 1 && s.orderBy.empty()) {
            if (s.members.front()->hasInto)
                fail(u"SELECT ... INTO dentro de outra instrução"_qs);
            return core(*s.members.front());
        }
        QString out;
        for (size_t i = 0; i < s.members.size(); ++i) {
            const SelectCore &m = *s.members[i];
            if (m.hasInto)
                fail(u"SELECT ... INTO em uma união"_qs);
            // s.ops[i - 1] is the operator between member i - 1 and member i.
            if (i > 0)
                out += u' ' + s.ops[i - 1] + u' ';
            // A member may not sort or limit itself in a compound.
            if ((!m.orderBy.empty() || m.top) && s.members.size() > 1)
                out += u"SELECT * FROM ("_qs + core(m) + u')';
            else
                out += core(m);
        }
        // The outer ORDER BY resolves output names against the first member, whose item names
        // label the compound's columns.
        if (!s.orderBy.empty())
            out += u" ORDER BY "_qs + orderList(s.orderBy, *s.members.front());
        return out;
    }

    // ---- statements
    QString statement(const Statement &st)
    {
        switch (st.kind) {
        case Statement::SelectStmt: {
            const Select &s = *st.select;
            // SELECT ... INTO becomes CREATE TABLE ... AS, with the target possibly in an attached
            // file.
            if (s.members.size() == 1 && s.orderBy.empty() && s.members.front()->hasInto) {
                const SelectCore &c = *s.members.front();
                return u"CREATE TABLE "_qs + tableName(c.intoTable, c.intoFile) + u" AS "_qs + core(c);
            }
            return select(s);
        }
        case Statement::Insert: {
            QString out = u"INSERT INTO "_qs + tableName(st.table, st.file);
            if (!st.columns.isEmpty()) {
                QStringList cols;
                for (const QString &c : st.columns)
                    cols << ident(c);
                out += u" ("_qs + cols.join(u", "_qs) + u')';
            }
            // INSERT takes either a SELECT or a VALUES list; each value is written with value(),
            // so a condition inserts -1 or 0.
            if (st.select) {
                out += u' ' + select(*st.select);
            } else {
                QStringList vals;
                for (const ExprP &v : st.values)
                    vals << value(*v);
                out += u" VALUES ("_qs + vals.join(u", "_qs) + u')';
            }
            return out;
        }
        case Statement::Update:
            return update(st);
        case Statement::Delete:
            return deleteStatement(st);
        case Statement::CreateTable:
            return createTable(st);
        case Statement::DropTable:
            return u"DROP TABLE "_qs + ident(st.table);
        case Statement::DropIndex:
            return u"DROP INDEX "_qs + ident(st.indexName);
        case Statement::CreateIndex: {
            QStringList cols;
            // columnDesc is indexed in step with columns, so it must hold at least as many
            // entries.
            for (int i = 0; i < st.columns.size(); ++i)
                cols << ident(st.columns[i]) + (st.columnDesc[size_t(i)] ? u" DESC"_qs : QString());
            return u"CREATE "_qs + (st.unique ? u"UNIQUE "_qs : QString()) + u"INDEX "_qs + ident(st.indexName)
                   + u" ON "_qs + ident(st.table) + u" ("_qs + cols.join(u", "_qs) + u')';
        }
        case Statement::AlterAdd:
            return u"ALTER TABLE "_qs + ident(st.table) + u" ADD COLUMN "_qs + columnDef(st.columnDefs.front(), false);
        case Statement::AlterDrop:
            return u"ALTER TABLE "_qs + ident(st.table) + u" DROP COLUMN "_qs + ident(st.columns.front());
        }
        fail(u"instrução desconhecida"_qs);
    }

    QString columnDef(const ColumnDef &d, bool inlinePk)
    {
        // Jet type names map to target types. For example, TEXT(50) becomes VARCHAR(50) COLLATE
        // NOCASE in SQLite and citext on the server, COUNTER becomes SERIAL or INTEGER, and an
        // unknown type name stops the translation.
        const QString t = d.type;
        QString type;
        auto sized = [&](const QString &base) {
            // A size of zero or less writes the base type with no length.
            return d.size > 0 ? u"%1(%2)"_qs.arg(base).arg(d.size) : base;
        };
        if (t == u"TEXT"_qs || t == u"VARCHAR"_qs || t == u"CHAR"_qs || t == u"CHARACTER"_qs || t == u"NVARCHAR"_qs
            || t == u"NCHAR"_qs || t == u"STRING"_qs || t == u"ALPHANUMERIC"_qs || t == u"VARYING"_qs)
            type = pg() ? u"citext"_qs
                        : (t == u"CHAR"_qs || t == u"NCHAR"_qs || t == u"CHARACTER"_qs ? sized(u"CHAR"_qs) : sized(u"VARCHAR"_qs))
                              + u" COLLATE NOCASE"_qs;
        else if (t == u"MEMO"_qs || t == u"LONGTEXT"_qs || t == u"LONGCHAR"_qs || t == u"NOTE"_qs || t == u"NTEXT"_qs
                 || t == u"LONG TEXT"_qs)
            type = pg() ? u"qor_jet.jet_memo"_qs : u"TEXT COLLATE NOCASE"_qs;
        else if (t == u"INTEGER"_qs || t == u"INT"_qs || t == u"LONG"_qs || t == u"INTEGER4"_qs)
            type = u"INTEGER"_qs;
        else if (t == u"SMALLINT"_qs || t == u"SHORT"_qs || t == u"INTEGER2"_qs)
            type = u"SMALLINT"_qs;
        else if (t == u"BYTE"_qs || t == u"TINYINT"_qs || t == u"INTEGER1"_qs)
            type = u"SMALLINT"_qs;
        else if (t == u"COUNTER"_qs || t == u"AUTOINCREMENT"_qs || t == u"IDENTITY"_qs)
            type = pg() ? u"SERIAL"_qs : u"INTEGER"_qs;
        else if (t == u"DOUBLE"_qs || t == u"FLOAT"_qs || t == u"REAL"_qs || t == u"SINGLE"_qs || t == u"FLOAT8"_qs
                 || t == u"FLOAT4"_qs || t == u"NUMBER"_qs || t == u"NUMERIC"_qs || t == u"DECIMAL"_qs
                 || t == u"CURRENCY"_qs || t == u"MONEY"_qs || t == u"DOUBLE PRECISION"_qs)
            type = pg() ? u"DOUBLE PRECISION"_qs : u"REAL"_qs;
        else if (t == u"DATETIME"_qs || t == u"DATE"_qs || t == u"TIME"_qs || t == u"TIMESTAMP"_qs)
            type = pg() ? (t == u"DATE"_qs ? u"qor_jet.jet_date"_qs : u"qor_jet.jet_datetime"_qs)
                        : t == u"DATE"_qs ? u"DATE"_qs : u"DATETIME"_qs;
        else if (t == u"BIT"_qs || t == u"YESNO"_qs || t == u"LOGICAL"_qs || t == u"LOGICAL1"_qs || t == u"BOOLEAN"_qs)
            type = pg() ? u"qor_jet.jet_boolean"_qs : u"BOOLEAN"_qs;
        else if (t == u"BINARY"_qs || t == u"VARBINARY"_qs || t == u"LONGBINARY"_qs || t == u"LONG BINARY"_qs
                 || t == u"IMAGE"_qs || t == u"OLEOBJECT"_qs || t == u"GENERAL"_qs)
            type = pg() ? u"BYTEA"_qs : u"BLOB"_qs;
        else
            fail(u"tipo de coluna desconhecido: %1"_qs.arg(d.type));
        QString out = ident(d.name) + u' ' + type;
        // The NOT NULL, DEFAULT and inline PRIMARY KEY clauses follow the type in that order;
        // DEFAULT uses value(), so DEFAULT True is written -1.
        if (d.notNull)
            out += u" NOT NULL"_qs;
        if (d.defaultValue)
            out += u" DEFAULT "_qs + value(*d.defaultValue);
        if (inlinePk && d.primaryKey)
            out += u" PRIMARY KEY"_qs;
        return out;
    }

    QString createTable(const Statement &st)
    {
        QStringList parts;
        // A table-level PRIMARY KEY list always wins. A single column marked PRIMARY KEY is
        // written inline. In SQLite, a COUNTER column marked this way becomes INTEGER PRIMARY KEY,
        // which SQLite treats as the rowid. Two or more marked columns are gathered into one
        // composite PRIMARY KEY (...) after the columns.
        QStringList pk = st.primaryKey;
        int inlinePks = 0;
        for (const ColumnDef &d : st.columnDefs)
            inlinePks += d.primaryKey ? 1 : 0;
        const bool useInline = pk.isEmpty() && inlinePks == 1;
        for (const ColumnDef &d : st.columnDefs) {
            parts << columnDef(d, useInline);
            if (d.primaryKey && !useInline)
                pk << d.name;
        }
        if (!pk.isEmpty()) {
            QStringList cols;
            for (const QString &c : pk)
                cols << ident(c);
            parts << u"PRIMARY KEY ("_qs + cols.join(u", "_qs) + u')';
        }
        return u"CREATE TABLE "_qs + ident(st.table) + u" ("_qs + parts.join(u", "_qs) + u')';
    }

    // The name by which a table of a FROM list is referred to.
    static QString refName(const TableRef &r) { return (r.alias.isEmpty() ? r.name : r.alias).toUpper(); }

    // Removes the target table from a join tree of an UPDATE/DELETE,
    // moving the ON conditions that tied it in to `conds`. Only inner joins
    // can lose a member without changing which rows take part.
    TableRefP detach(const TableRefP &r, const QString &target, std::vector<ExprP> &conds, bool &found,
                     TableRefP &targetRef)
    {
        // For example, "UPDATE A INNER JOIN B ON A.id = B.aid SET A.x = 1" with target A: the A
        // leaf is taken out and returned as null, the join is INNER, its ON goes to conds and B is
        // returned. The result is "UPDATE A SET x = 1 FROM B WHERE (A.id = B.aid)".
        if (r->kind != TableRef::Join) {
            if (r->kind == TableRef::Table && refName(*r) == target && !found) {
                found = true;
                targetRef = r;
                return nullptr;
            }
            return r;
        }
        bool leftFound = false, rightFound = false;
        TableRefP l = detach(r->left, target, conds, leftFound, targetRef);
        TableRefP rr = detach(r->right, target, conds, rightFound, targetRef);
        if (!leftFound && !rightFound)
            return r;
        found = true;
        // Every join between the target and the root of its tree must be INNER; a LEFT or RIGHT
        // join stops the translation.
        if (r->joinType != u"INNER"_qs)
            fail(u"atualização ou exclusão através de %1 JOIN não é aceita"_qs.arg(r->joinType));
        conds.push_back(r->on);
        if (!l)
            return rr;
        if (!rr)
            return l;
        // A join with both sides left is copied rather than changed, so the parsed tree stays as
        // it was.
        auto copy = std::make_shared<TableRef>(*r);
        copy->left = l;
        copy->right = rr;
        return copy;
    }

    // The detached target table, the remaining FROM items, and the ON conditions moved out of the
    // joins that held it.
    struct Target {
        TableRefP table;
        std::vector<TableRefP> rest;
        std::vector<ExprP> conds;
    };

    Target splitTarget(const std::vector<TableRefP> &from, const QString &targetName)
    {
        Target t;
        bool found = false;
        for (const TableRefP &r : from) {
            // Once the target is found, the remaining FROM items are kept unchanged.
            if (found) {
                t.rest.push_back(r);
                continue;
            }
            TableRefP left = detach(r, targetName, t.conds, found, t.table);
            if (left)
                t.rest.push_back(left);
        }
        if (!found)
            fail(u"a tabela %1 não está na lista de tabelas"_qs.arg(targetName));
        // The changed table must be in the main database; only the other FROM items may come from
        // attached files.
        if (!t.table->file.isEmpty())
            fail(u"a tabela alterada não pode estar em outro arquivo"_qs);
        return t;
    }

    QString targetName(const TableRef &t)
    {
        QString out = ident(t.name);
        if (!t.alias.isEmpty())
            out += u" AS "_qs + ident(t.alias);
        return out;
    }

    // The moved ON conditions and the statement's own WHERE are joined by AND; the result is empty
    // when neither exists.
    QString where(const std::vector<ExprP> &conds, const ExprP &w)
    {
        QStringList parts;
        for (const ExprP &c : conds)
            parts << condition(*c);
        if (w)
            parts << condition(*w);
        return parts.isEmpty() ? QString() : u" WHERE "_qs + parts.join(u" AND "_qs);
    }

    QString update(const Statement &st)
    {
        // The updated table: the one the SET columns name.
        QString target;
        // The target is the qualifier right before the column name, so SET a.x = 1, b.y = 2 names
        // two tables and is refused. A column with no qualifier names no table.
        for (const Assignment &a : st.sets) {
            if (a.column->parts.size() > 1) {
                const QString q = a.column->parts[a.column->parts.size() - 2].toUpper();
                if (!target.isEmpty() && target != q)
                    fail(u"SET altera colunas de mais de uma tabela"_qs);
                target = q;
            }
        }
        // With no qualified SET column, the target can only be inferred from a lone plain table.
        const bool single = st.from.size() == 1 && st.from.front()->kind == TableRef::Table;
        if (target.isEmpty()) {
            if (!single)
                fail(u"UPDATE de várias tabelas sem dizer a tabela das colunas alteradas"_qs);
            target = refName(*st.from.front());
        }
        Target t = splitTarget(st.from, target);
        QStringList sets;
        for (const Assignment &a : st.sets)
            sets << ident(a.column->parts.last()) + u" = "_qs + value(*a.value);
        QString out = u"UPDATE "_qs + targetName(*t.table) + u" SET "_qs + sets.join(u", "_qs);
        // The other tables of the join reach the update through UPDATE ... FROM, tied in by the
        // moved ON conditions.
        if (!t.rest.empty())
            out += u" FROM "_qs + fromList(t.rest);
        out += where(t.conds, st.where);
        return out;
    }

    QString deleteStatement(const Statement &st)
    {
        const bool single = st.from.size() == 1 && st.from.front()->kind == TableRef::Table;
        if (single) {
            const TableRef &r = *st.from.front();
            // A DELETE x.* over one table must name that table by alias or by name, in any letter
            // case.
            if (!st.deleteTarget.isEmpty() && st.deleteTarget.toUpper() != refName(r)
                && st.deleteTarget.toUpper() != r.name.toUpper())
                fail(u"DELETE %1.* de uma tabela que não está na lista"_qs.arg(st.deleteTarget));
            // A table in another file is deleted through its attachment alias without an AS.
            if (!r.file.isEmpty())
                return u"DELETE FROM "_qs + tableName(r.name, r.file) + where({}, st.where);
            return u"DELETE FROM "_qs + targetName(r) + where({}, st.where);
        }
        // Over a join: delete the target's rows that the join selects.
        QString target = st.deleteTarget.toUpper();
        if (target.isEmpty()) {
            QStringList q;
            for (const TableRefP &r : st.from)
                collectQualifiers(*r, q);
            target = q.first();
        }
        QStringList all;
        for (const TableRefP &r : st.from)
            collectQualifiers(*r, all);
        if (!all.contains(target))
            fail(u"a tabela %1 não está na lista de tabelas"_qs.arg(target));
        // Find the table itself (name, file) for the outer DELETE.
        std::vector<ExprP> ignored;
        bool found = false;
        TableRefP table;
        // Finds the first table leaf with the target's name. A subquery alias is never matched, so
        // it fails below.
        std::function<void(const TableRefP &)> find = [&](const TableRefP &r) {
            if (found)
                return;
            if (r->kind == TableRef::Join) {
                find(r->left);
                find(r->right);
            } else if (r->kind == TableRef::Table && refName(*r) == target) {
                found = true;
                table = r;
            }
        };
        for (const TableRefP &r : st.from)
            find(r);
        if (!table)
            fail(u"a tabela %1 não está na lista de tabelas"_qs.arg(target));
        // Rows are matched by rowid in SQLite and ctid on the server. For example, "DELETE A.*
        // FROM A INNER JOIN B ON ... WHERE B.z = 1" becomes "DELETE FROM A WHERE rowid IN (SELECT
        // A.rowid FROM A INNER JOIN B ON ... WHERE (B.z = 1))".
        const QString rowid = pg() ? u"ctid"_qs : u"rowid"_qs;
        const QString qual = ident(table->alias.isEmpty() ? table->name : table->alias);
        return u"DELETE FROM "_qs + tableName(table->name, table->file) + u" WHERE "_qs + rowid + u" IN (SELECT "_qs
               + qual + u'.' + rowid + u" FROM "_qs + fromList(st.from) + where({}, st.where) + u')';
    }

    // A reference to the input text, quoted by fail().
    const QString &m_sql;
    Dialect m_dialect;
    // The files attached by IN "file", in order of first use; run() copies them into the
    // Translation.
    QList<Attachment> m_attachments;
    // The counter behind the jetsubN names, so each unnamed subquery in one statement gets its own
    // name.
    int m_subCount = 0;
    // The current nesting depth, kept by Nest.
    int m_depth = 0;
};

// The key holds the text and the dialect, because the same Jet text translates differently for
// SQLite and the server.
struct CacheKey {
    QString sql;
    Dialect dialect;
    bool operator==(const CacheKey &o) const { return dialect == o.dialect && sql == o.sql; }
};
// The dialect is mixed into the text's hash by XOR; equality still compares both fields, so a
// clash costs only time.
size_t qHash(const CacheKey &k, size_t seed = 0) { return ::qHash(k.sql, seed) ^ size_t(k.dialect); }

} // namespace

// The lock is held only for the lookup and the insert, not while parsing and writing. Two threads
// may translate the same text at once, and the later insert replaces the earlier equal result. A
// JetSqlError leaves before the insert, so failures are not cached and are parsed again on every
// call.
Translation translate(const QString &jetSql, Dialect d)
{
    static QMutex mutex;
    static QHash<CacheKey, Translation> cache;
    const CacheKey key{jetSql, d};
    {
        QMutexLocker lock(&mutex);
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    Translation t = Writer(jetSql, d).run(parseStatement(jetSql));
    QMutexLocker lock(&mutex);
    // Statements with pasted values are many; keep the cache bounded.
    if (cache.size() > 50000)
        cache.clear();
    cache.insert(key, t);
    // The result is returned by value, so the caller's copy does not depend on the cache entry,
    // which a later clear may drop.
    return t;
}

} // namespace qor::jet
