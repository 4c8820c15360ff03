/*
 * Turns one Jet SQL statement into an ast::Statement tree. A lexer splits the text into tokens and
 * ends every list with an End token. A recursive-descent parser then walks that list through the
 * SELECT, DML, DDL and expression rules. Before parsing, the parser records where each "(" closes
 * and where each run of "(" ends, so deciding whether a parenthesised group is a query takes one
 * look and each group is classified once. Nested constructs and tall expression trees are counted
 * against kMaxNesting, and every lexical or syntax error is thrown as a JetSqlError that carries
 * the whole statement text.
 */
#include "platform/jet/JetParser.h"
#include "platform/jet/JetSql.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <QRegularExpression>
#include <QTime>

namespace qor::jet {

using namespace ast;

namespace {

// Positional is a bare "?" and Param is a ":name" placeholder whose text keeps the colon. End
// closes every token list, so peeking past the last real token always finds it.
enum class Tok { End, Ident, Bracketed, Number, String, Date, Param, Positional, Op };

struct Token {
    Tok kind = Tok::End;
    QString text;  // identifier / literal content / operator
    QString upper; // upper-cased text of identifiers and operators
    // Offset of the token's first character in the statement; for End it is the statement's
    // length. failAt reports it one-based.
    int pos = 0;
};

// A name starts with a letter or underscore; later characters may also be digits or "$".
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Words that end an expression or a name; a bracketed name is never one.
bool isReserved(const QString &u)
{
    // Only bare identifiers are checked against this set. Words such as TRUE, FALSE, YES, NO,
    // PERCENT and CREATE are absent, so they can still be read as names where the grammar allows.
    static const QSet<QString> words = {
        u"SELECT"_qs, u"FROM"_qs, u"WHERE"_qs, u"GROUP"_qs, u"BY"_qs, u"HAVING"_qs, u"ORDER"_qs,
        u"UNION"_qs, u"ALL"_qs, u"INTO"_qs, u"IN"_qs, u"ON"_qs, u"AS"_qs, u"AND"_qs, u"OR"_qs,
        u"NOT"_qs, u"XOR"_qs, u"EQV"_qs, u"IMP"_qs, u"IS"_qs, u"LIKE"_qs, u"BETWEEN"_qs, u"JOIN"_qs,
        u"INNER"_qs, u"LEFT"_qs, u"RIGHT"_qs, u"OUTER"_qs, u"SET"_qs, u"VALUES"_qs, u"INSERT"_qs,
        u"UPDATE"_qs, u"DELETE"_qs, u"DISTINCT"_qs, u"DISTINCTROW"_qs, u"TOP"_qs, u"NULL"_qs,
        u"MOD"_qs, u"EXISTS"_qs, u"ASC"_qs, u"DESC"_qs, u"CASE"_qs, u"WHEN"_qs, u"THEN"_qs,
        u"ELSE"_qs, u"END"_qs, u"TRANSFORM"_qs, u"PIVOT"_qs};
    return words.contains(u);
}

// Makes a single pass that produces tokens in order and throws on the first text it cannot
// classify. It holds a reference to the caller's string, so it must not outlive that string.
class Lexer {
public:
    Lexer(const QString &sql) : m_sql(sql) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        const int n = m_sql.size();
        int i = 0;
        while (true) {
            // Whitespace only separates tokens; it is kept only inside brackets, quotes or #
            // delimiters.
            while (i < n && m_sql[i].isSpace())
                ++i;
            Token t;
            t.pos = i;
            // At the end, the End token is appended with pos equal to the length and the list is
            // returned; the only other way out of the loop is a throw.
            if (i >= n) {
                out.push_back(t);
                return out;
            }
            const QChar c = m_sql[i];
            // A bracketed name runs to the first "]", so it cannot contain "]". Its text may hold
            // spaces and reserved words, as in [Order Date].
            if (c == u'[') {
                const int close = m_sql.indexOf(u']', i + 1);
                if (close < 0)
                    fail(u"nome entre colchetes sem o \"]\" final"_qs);
                t.kind = Tok::Bracketed;
                t.text = m_sql.mid(i + 1, close - i - 1);
                // A name made only of spaces is refused, but a non-blank name keeps its leading
                // and trailing spaces as written.
                if (t.text.trimmed().isEmpty())
                    fail(u"nome vazio entre colchetes"_qs);
                t.upper = t.text.toUpper();
                i = close + 1;
            } else if (c == u'\'' || c == u'"') {
                QString s;
                int j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (m_sql[j] == c) {
                        if (j + 1 < n && m_sql[j + 1] == c) {
                            s += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    s += m_sql[j++];
                }
                if (!closed)
                    fail(u"texto entre aspas sem fim"_qs);
                t.kind = Tok::String;
                t.text = s;
                i = j;
            } else if (c == u'#') {
                const int close = m_sql.indexOf(u'#', i + 1);
                if (close < 0)
                    fail(u"data entre \"#\" sem o \"#\" final"_qs);
                const QString inside = m_sql.mid(i + 1, close - i - 1);
                const QString iso = isoFromDateLiteral(inside);
                if (iso.isEmpty())
                    fail(u"data inválida: #%1#"_qs.arg(inside));
                t.kind = Tok::Date;
                t.text = iso;
                i = close + 1;
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && m_sql[i + 1].isDigit())) {
                int j = i;
                while (j < n && m_sql[j].isDigit())
                    ++j;
                if (j < n && m_sql[j] == u'.') {
                    ++j;
                    while (j < n && m_sql[j].isDigit())
                        ++j;
                }
                // An exponent is taken only when digits follow the optional sign. Otherwise j
                // stays on the e, and the check below then refuses the number, as with 1e or 1ex.
                if (j < n && (m_sql[j] == u'e' || m_sql[j] == u'E')) {
                    int k = j + 1;
                    if (k < n && (m_sql[k] == u'+' || m_sql[k] == u'-'))
                        ++k;
                    if (k < n && m_sql[k].isDigit()) {
                        while (k < n && m_sql[k].isDigit())
                            ++k;
                        j = k;
                    }
                }
                // A letter right after the digits, as in 12abc, is an error rather than a number
                // followed by a name.
                if (j < n && isIdentStart(m_sql[j]))
                    fail(u"número mal formado"_qs);
                t.kind = Tok::Number;
                t.text = m_sql.mid(i, j - i);
                if (t.text.startsWith(u'.'))
                    t.text.prepend(u'0');
                if (t.text.endsWith(u'.'))
                    t.text.chop(1);
                i = j;
            } else if (isIdentStart(c)) {
                int j = i;
                while (j < n && isIdentChar(m_sql[j]))
                    ++j;
                t.kind = Tok::Ident;
                t.text = m_sql.mid(i, j - i);
                t.upper = t.text.toUpper();
                i = j;
            } else if (c == u':' && i + 1 < n && isIdentStart(m_sql[i + 1])) {
                int j = i + 1;
                while (j < n && isIdentChar(m_sql[j]))
                    ++j;
                t.kind = Tok::Param;
                t.text = m_sql.mid(i, j - i);
                i = j;
            } else if (c == u'?') {
                t.kind = Tok::Positional;
                t.text = u"?"_qs;
                ++i;
            } else {
                // Two-character operators are tried first so "<=" is not split. "!=" is stored as
                // "<>", and a lone "!" is stored as "." so that t!c is read like t.c.
                static const QStringList two = {u"<="_qs, u">="_qs, u"<>"_qs, u"!="_qs};
                const QString pair = m_sql.mid(i, 2);
                t.kind = Tok::Op;
                if (two.contains(pair)) {
                    t.text = pair == u"!="_qs ? u"<>"_qs : pair;
                    i += 2;
                } else if (QStringLiteral("=<>+-*/\\^&(),.;!").contains(c)) {
                    t.text = c == u'!' ? u"."_qs : QString(c);
                    ++i;
                } else {
                    fail(u"caractere inesperado \"%1\""_qs.arg(c));
                }
                // Operators get upper equal to their text. String, Number, Date and parameter
                // tokens leave upper empty.
                t.upper = t.text;
            }
            out.push_back(t);
        }
    }

private:
    // Every lexical error carries the whole statement rather than a position.
    [[noreturn]] void fail(const QString &why) { throw JetSqlError(why, m_sql); }
    const QString &m_sql;
};

// Reads the token list by recursive descent. m_pos only moves forward through take(), and the
// tables built here let it tell a query from an expression or a join at any "(" without
// backtracking. One instance parses one statement.
class Parser {
public:
    explicit Parser(const QString &sql) : m_sql(sql), m_toks(Lexer(sql).run())
    {
        // Where each "(" closes and where each run of "(" ends, so that every
        // look ahead below is one step and no clause is ever read twice.
        const size_t n = m_toks.size();
        // A "(" with no matching ")" keeps -1. A ")" with nothing open is skipped here and left
        // for the parser to reject.
        m_close.assign(n, -1);
        m_afterParens.assign(n, int(n) - 1);
        m_selectGroup.assign(n, -1);
        std::vector<int> open;
        for (size_t i = 0; i < n; ++i) {
            const Token &t = m_toks[i];
            if (t.kind != Tok::Op)
                continue;
            if (t.text == u"("_qs) {
                open.push_back(int(i));
            } else if (t.text == u")"_qs && !open.empty()) {
                m_close[size_t(open.back())] = int(i);
                open.pop_back();
            }
        }
        // Filled from the end: for "( ( SELECT", entries 0 and 1 both point at 2, while any token
        // that is not "(" points at itself. The last token is End and never "(", so every entry
        // lands on a real token.
        for (size_t i = n; i-- > 0;) {
            const bool paren = m_toks[i].kind == Tok::Op && m_toks[i].text == u"("_qs;
            m_afterParens[i] = paren && i + 1 < n ? m_afterParens[i + 1] : int(i);
        }
    }

    Statement statement()
    {
        Statement st;
        // A statement that opens with "(" is read as a parenthesised query. TRANSFORM is
        // recognised only so it can be refused.
        if (isWord(u"SELECT"_qs) || isOp(u"("_qs) || isWord(u"TRANSFORM"_qs)) {
            if (isWord(u"TRANSFORM"_qs))
                fail(u"consultas de tabela de referência cruzada (TRANSFORM) não são aceitas"_qs);
            st.kind = Statement::SelectStmt;
            st.select = selectStatement();
        } else if (acceptWord(u"INSERT"_qs)) {
            insertStatement(st);
        } else if (acceptWord(u"UPDATE"_qs)) {
            updateStatement(st);
        } else if (acceptWord(u"DELETE"_qs)) {
            deleteStatement(st);
        } else if (acceptWord(u"CREATE"_qs)) {
            createStatement(st);
        } else if (acceptWord(u"DROP"_qs)) {
            dropStatement(st);
        } else if (acceptWord(u"ALTER"_qs)) {
            alterStatement(st);
        } else if (peek().kind == Tok::End) {
            fail(u"instrução vazia"_qs);
        } else {
            fail(u"instrução desconhecida"_qs);
        }
        // One optional ";" may end the statement; any token after it, including a second
        // statement, is an error.
        acceptOp(u";"_qs);
        if (peek().kind != Tok::End)
            failAt(u"texto inesperado"_qs);
        return st;
    }

private:
    // ---- token helpers
    const Token &peek(int ahead = 0) const
    {
        // Reads past the end return the End token instead of running past the vector.
        const size_t i = std::min(m_pos + size_t(ahead), m_toks.size() - 1);
        return m_toks[i];
    }
    // take() stops at End, so repeated takes at the end keep returning End.
    Token take() { Token t = peek(); if (m_pos < m_toks.size() - 1) ++m_pos; return t; }
    bool isWord(const QString &u, int ahead = 0) const { return peek(ahead).kind == Tok::Ident && peek(ahead).upper == u; }
    bool isOp(const QString &o, int ahead = 0) const { return peek(ahead).kind == Tok::Op && peek(ahead).text == o; }
    bool acceptWord(const QString &u) { if (isWord(u)) { take(); return true; } return false; }
    bool acceptOp(const QString &o) { if (isOp(o)) { take(); return true; } return false; }
    // Failures name the expected word or operator and point at the current token.
    void expectWord(const QString &u) { if (!acceptWord(u)) failAt(u"esperava %1"_qs.arg(u)); }
    void expectOp(const QString &o) { if (!acceptOp(o)) failAt(u"esperava \"%1\""_qs.arg(o)); }

    [[noreturn]] void fail(const QString &why) const { throw JetSqlError(why, m_sql); }
    [[noreturn]] void failAt(const QString &why) const
    {
        // Positions are reported one-based, with up to 20 characters of text from that point. At
        // End, the message says the statement ended instead.
        const Token &t = peek();
        if (t.kind == Tok::End)
            fail(why + u" no fim da instrução"_qs);
        fail(u"%1 na posição %2 (\"%3\")"_qs.arg(why).arg(t.pos + 1).arg(m_sql.mid(t.pos, 20).simplified()));
    }

    // Every nested construct (parentheses, subqueries, NOT, signs) goes one
    // level deeper; past kMaxNesting the statement is refused before the
    // stack of the reader (or of the writer, or of SQLite) can run out.
    class Nest {
    public:
        // The depth rises before the check, so the level that would pass kMaxNesting is the one
        // refused. The destructor lowers the depth again when the construct is done.
        explicit Nest(Parser &p) : m_p(p)
        {
            if (++m_p.m_depth > kMaxNesting)
                m_p.fail(tooDeep());
        }
        ~Nest() { --m_p.m_depth; }
        Nest(const Nest &) = delete;
        Nest &operator=(const Nest &) = delete;

    private:
        Parser &m_p;
    };

    // A node built from parts: its height is checked along with the nesting
    // around it, since long chains of one operator (a - b - c ...) are read
    // without nesting but are written and evaluated as deep trees.
    ExprP seal(ExprP e)
    {
        // Height is one more than the tallest argument, and height plus the current Nest depth
        // must stay within kMaxNesting. In a - b - c, the inner a - b node sits one level above
        // its operands and the outer node one above that, so each extra operator adds a level.
        // Literals and column references from primary() are returned without sealing.
        int h = 0;
        for (const ExprP &a : e->args)
            h = std::max(h, a->height);
        e->height = h + 1;
        if (m_depth + e->height > kMaxNesting)
            fail(tooDeep());
        return e;
    }

    bool isNameToken(int ahead = 0) const
    {
        const Token &t = peek(ahead);
        // A bracketed name counts even when it spells a reserved word, so [Order] is a name and
        // ORDER is not.
        return t.kind == Tok::Bracketed || (t.kind == Tok::Ident && !isReserved(t.upper));
    }
    QString name()
    {
        if (!isNameToken())
            failAt(u"esperava um nome"_qs);
        return take().text;
    }
    // A string literal or a name: aliases, IN sources.
    QString label()
    {
        // A string token's text arrives without its quotes, so AS 'Total' and AS Total give the
        // same alias.
        if (peek().kind == Tok::String)
            return take().text;
        return name();
    }

    // ---- SELECT
    SelectP selectStatement()
    {
        Nest nest(*this);
        auto sel = std::make_shared<Select>();
        // ops[i] is the operator between members[i] and members[i + 1], so ops always has one
        // entry fewer than members.
        sel->members.push_back(selectMember());
        while (isWord(u"UNION"_qs)) {
            take();
            sel->ops.push_back(acceptWord(u"ALL"_qs) ? u"UNION ALL"_qs : u"UNION"_qs);
            sel->members.push_back(selectMember());
        }
        // selectCore consumes its own ORDER BY. An ORDER here can therefore only follow a
        // parenthesised last member, as in (SELECT a FROM t) ORDER BY a, and it sorts the whole
        // statement.
        if (isWord(u"ORDER"_qs)) {
            sel->orderBy = orderBy();
        } else if (sel->members.size() > 1 && !sel->members.back()->parens) {
            // The ORDER BY after the last plain member sorts the whole union.
            sel->orderBy = std::move(sel->members.back()->orderBy);
            // The moved-from vector is cleared so the last member keeps no ORDER BY of its own.
            sel->members.back()->orderBy.clear();
        }
        return sel;
    }

    SelectCoreP selectMember()
    {
        // A parenthesised member that holds one plain SELECT is unwrapped to that core. One with a
        // union or an outer ORDER BY is kept whole as a subquery.
        if (acceptOp(u"("_qs)) {
            SelectP inner = selectStatement();
            expectOp(u")"_qs);
            SelectCoreP core;
            if (inner->members.size() == 1 && inner->orderBy.empty()) {
                core = inner->members.front();
            } else {
                // A compound inside parentheses becomes SELECT * FROM (...).
                core = std::make_shared<SelectCore>();
                auto star = std::make_shared<Expr>();
                star->kind = EK::Star;
                core->items.push_back({star, {}});
                auto ref = std::make_shared<TableRef>();
                ref->kind = TableRef::SubQuery;
                ref->sub = inner;
                core->from.push_back(ref);
            }
            // Marking the member keeps selectStatement from moving its ORDER BY to the union.
            core->parens = true;
            return core;
        }
        return selectCore();
    }

    SelectCoreP selectCore()
    {
        expectWord(u"SELECT"_qs);
        auto c = std::make_shared<SelectCore>();
        // At most one of DISTINCT, DISTINCTROW or ALL is taken; ALL sets nothing.
        if (acceptWord(u"DISTINCT"_qs))
            c->distinct = true;
        else if (acceptWord(u"DISTINCTROW"_qs))
            c->distinctRow = true;
        else
            acceptWord(u"ALL"_qs);
        if (acceptWord(u"TOP"_qs)) {
            // TOP takes only a number or a :name parameter token, read by primary() as that single
            // value, so TOP (5) and TOP ? are refused.
            if (peek().kind != Tok::Number && peek().kind != Tok::Param)
                failAt(u"TOP exige um número"_qs);
            c->top = primary();
            // PERCENT only sets a flag; the value is not range-checked here.
            c->topPercent = acceptWord(u"PERCENT"_qs);
        }
        do {
            SelectItem item;
            if (isOp(u"*"_qs)) {
                take();
                item.expr = std::make_shared<Expr>();
                item.expr->kind = EK::Star;
            } else {
                // Without AS, a following unreserved name or string is still an alias, so SELECT a
                // b FROM t names the column b. A reserved word such as FROM ends the item instead.
                item.expr = expression();
                if (acceptWord(u"AS"_qs))
                    item.alias = label();
                else if (isNameToken() || peek().kind == Tok::String)
                    item.alias = label();
            }
            c->items.push_back(item);
        } while (acceptOp(u","_qs));
        // SELECT ... INTO names a target table, optionally in another file given by IN.
        if (acceptWord(u"INTO"_qs)) {
            c->hasInto = true;
            c->intoTable = name();
            if (acceptWord(u"IN"_qs))
                c->intoFile = label();
        }
        // Clauses are accepted only in this fixed order. FROM is optional, so SELECT 1 parses.
        if (acceptWord(u"FROM"_qs))
            c->from = fromList();
        if (acceptWord(u"WHERE"_qs))
            c->where = expression();
        if (acceptWord(u"GROUP"_qs)) {
            expectWord(u"BY"_qs);
            do
                c->groupBy.push_back(expression());
            while (acceptOp(u","_qs));
        }
        if (acceptWord(u"HAVING"_qs))
            c->having = expression();
        if (isWord(u"ORDER"_qs))
            c->orderBy = orderBy();
        return c;
    }

    // Each key is ascending unless DESC follows it.
    std::vector<OrderItem> orderBy()
    {
        expectWord(u"ORDER"_qs);
        expectWord(u"BY"_qs);
        std::vector<OrderItem> out;
        do {
            OrderItem o;
            o.expr = expression();
            if (acceptWord(u"DESC"_qs))
                o.desc = true;
            else
                acceptWord(u"ASC"_qs);
            out.push_back(o);
        } while (acceptOp(u","_qs));
        return out;
    }

    // ---- FROM
    std::vector<TableRefP> fromList()
    {
        std::vector<TableRefP> out;
        do
            out.push_back(joinedTable());
        while (acceptOp(u","_qs));
        return out;
    }

    // Joins chain to the left, so a JOIN b ON x JOIN c ON y becomes Join(Join(a, b), c). The chain
    // is built in a loop rather than by nesting, so joins counts its length against kMaxNesting
    // directly.
    TableRefP joinedTable()
    {
        TableRefP left = tablePrimary();
        for (int joins = 1;; ++joins) {
            if (m_depth + joins > kMaxNesting)
                fail(tooDeep());
            QString type;
            // LEFT and RIGHT are join words only when JOIN follows, with an optional OUTER
            // between. A bare JOIN is an inner join, and its JOIN word is left for expectWord
            // below.
            if (isWord(u"INNER"_qs) && isWord(u"JOIN"_qs, 1)) {
                type = u"INNER"_qs;
                take();
            } else if ((isWord(u"LEFT"_qs) || isWord(u"RIGHT"_qs))
                       && (isWord(u"JOIN"_qs, 1) || (isWord(u"OUTER"_qs, 1) && isWord(u"JOIN"_qs, 2)))) {
                type = take().upper;
                acceptWord(u"OUTER"_qs);
            } else if (isWord(u"JOIN"_qs)) {
                type = u"INNER"_qs;
            } else {
                break;
            }
            expectWord(u"JOIN"_qs);
            auto j = std::make_shared<TableRef>();
            j->kind = TableRef::Join;
            j->joinType = type;
            j->left = left;
            j->right = tablePrimary();
            // Every join needs an ON condition here.
            expectWord(u"ON"_qs);
            j->on = expression();
            left = j;
        }
        return left;
    }

    TableRefP tablePrimary()
    {
        Nest nest(*this);
        if (acceptOp(u"("_qs)) {
            TableRefP ref;
            // "((SELECT ...) UNION (SELECT ...))" and "((SELECT ...) ds LEFT JOIN ...)" start
            // alike: what follows the leading group tells them apart.
            if (isSelectGroup(m_pos - 1)) {
                // m_pos - 1 is the "(" just accepted, and the query, unions included, fills the
                // group.
                ref = std::make_shared<TableRef>();
                ref->kind = TableRef::SubQuery;
                ref->sub = selectStatement();
                expectOp(u")"_qs);
            } else {
                // Otherwise the group holds a join, possibly inside more parentheses. It keeps
                // parens so its grouping survives.
                ref = joinedTable();
                if (isOp(u","_qs))
                    failAt(u"lista de tabelas entre parênteses não é aceita"_qs);
                expectOp(u")"_qs);
                ref->parens = true;
                if (ref->kind != TableRef::Join) {
                    // "(table)" is just the table.
                    ref->parens = false;
                }
            }
            // A subquery or join group may take an alias with or without AS.
            if (acceptWord(u"AS"_qs))
                ref->alias = name();
            else if (isNameToken())
                ref->alias = name();
            if (ref->kind == TableRef::SubQuery && ref->alias.isEmpty())
                ref->alias = QString(); // Jet names it itself; nobody refers to it
            return ref;
        }
        auto ref = std::make_shared<TableRef>();
        ref->kind = TableRef::Table;
        ref->name = name();
        if (isOp(u"."_qs)) {
            // owner.table (SQL Server style) or db..table: not a Jet source.
            failAt(u"nome de tabela qualificado não é aceito"_qs);
        }
        // Jet takes the source file before or after the alias.
        if (acceptWord(u"IN"_qs))
            ref->file = label();
        if (acceptWord(u"AS"_qs))
            ref->alias = name();
        else if (isNameToken())
            ref->alias = name();
        // IN is looked for again after the alias only if none came before it. So t IN 'f' AS a and
        // t AS a IN 'f' both work, but two IN clauses do not.
        if (ref->file.isEmpty() && acceptWord(u"IN"_qs))
            ref->file = label();
        return ref;
    }

    bool isSelectAhead() const
    {
        // Skips any run of "(" at the current token with one lookup and reports whether SELECT
        // comes next. At a token that is not "(", it just tests that token.
        const Token &t = m_toks[size_t(m_afterParens[m_pos])];
        return t.kind == Tok::Ident && t.upper == u"SELECT"_qs;
    }

    // Whether the group opened by the "(" at `open` holds a query (a
    // subquery or a union) rather than an expression or a join: it starts
    // with SELECT, or with such a group that the union, its ORDER BY or the
    // end of the group follows.
    bool isSelectGroup(size_t open)
    {
        // The leading groups are looked at innermost first, each once.
        std::vector<size_t> chain;
        // Walks inward while each group starts with another "(", stopping early at a group already
        // classified. For ((SELECT a FROM t) UNION (SELECT b FROM u)), the walk records the outer
        // "(" and marks the inner one a query because SELECT follows it.
        size_t p = open;
        while (true) {
            if (m_selectGroup[p] >= 0)
                break;
            const Token &next = m_toks[std::min(p + 1, m_toks.size() - 1)];
            if (next.kind == Tok::Op && next.text == u"("_qs) {
                chain.push_back(p);
                p = p + 1;
                continue;
            }
            m_selectGroup[p] = next.kind == Tok::Ident && next.upper == u"SELECT"_qs ? 1 : 0;
            break;
        }
        bool inner = m_selectGroup[p] == 1;
        // Working outward, a group is a query only when its leading group is one and the token
        // after that group's ")" is UNION, ORDER or the group's own ")". In ((SELECT a FROM t) x
        // LEFT JOIN u ON ...) the name x follows, so the outer group is a join. In ((SELECT n FROM
        // t) + 1) the "+" makes it an expression.
        while (!chain.empty()) {
            const size_t g = chain.back();
            chain.pop_back();
            bool is = false;
            // g + 1 is the leading "(" of group g; g was pushed because that "(" followed it
            // directly.
            const int close = m_close[g + 1];
            if (inner && close >= 0) {
                const Token &after = m_toks[std::min(size_t(close) + 1, m_toks.size() - 1)];
                is = (after.kind == Tok::Ident && (after.upper == u"UNION"_qs || after.upper == u"ORDER"_qs))
                     || (after.kind == Tok::Op && after.text == u")"_qs);
            } else if (inner) {
                is = true; // unbalanced: read it as the query it starts as, and fail there
            }
            // Results are stored for every group on the chain, so a later call on any of them
            // returns at once.
            m_selectGroup[g] = is ? 1 : 0;
            inner = is;
        }
        return m_selectGroup[open] == 1;
    }

    // ---- INSERT / UPDATE / DELETE
    void insertStatement(Statement &st)
    {
        st.kind = Statement::Insert;
        expectWord(u"INTO"_qs);
        st.table = name();
        if (acceptWord(u"IN"_qs))
            st.file = label();
        // A "(" right after the table starts a column list, unless the parentheses lead to SELECT
        // as in INSERT INTO t (SELECT ...).
        if (isOp(u"("_qs) && !isSelectAhead()) {
            take();
            do
                st.columns << columnName();
            while (acceptOp(u","_qs));
            expectOp(u")"_qs);
        }
        if (acceptWord(u"VALUES"_qs)) {
            expectOp(u"("_qs);
            do
                st.values.push_back(expression());
            while (acceptOp(u","_qs));
            expectOp(u")"_qs);
            // The count check runs only when there is a column list; without one, the values are
            // taken as given.
            if (!st.columns.isEmpty() && st.columns.size() != int(st.values.size()))
                fail(u"o número de colunas difere do número de valores"_qs);
        } else if (isWord(u"SELECT"_qs) || isOp(u"("_qs)) {
            // The query source is read whole, unions included.
            st.select = selectStatement();
        } else {
            failAt(u"esperava VALUES ou SELECT"_qs);
        }
    }

    // A column named in INSERT (...) or SET: the last part counts, a
    // qualifier is kept for checking.
    QString columnName()
    {
        // Only the last part is returned, so t.c and [t].[c] both give c.
        QString n = name();
        while (acceptOp(u"."_qs))
            n = name();
        return n;
    }

    void updateStatement(Statement &st)
    {
        st.kind = Statement::Update;
        // The target is a full FROM list, joins allowed, before SET. Each assigned column keeps
        // every dotted part, so t.c gives parts t and c.
        st.from = fromList();
        expectWord(u"SET"_qs);
        do {
            Assignment a;
            a.column = std::make_shared<Expr>();
            a.column->kind = EK::Column;
            a.column->parts << name();
            while (acceptOp(u"."_qs))
                a.column->parts << name();
            expectOp(u"="_qs);
            a.value = expression();
            st.sets.push_back(a);
        } while (acceptOp(u","_qs));
        if (acceptWord(u"WHERE"_qs))
            st.where = expression();
    }

    void deleteStatement(Statement &st)
    {
        st.kind = Statement::Delete;
        // DELETE takes an optional *, a bare target name, or name.* before FROM, and only the name
        // is kept. FROM right after DELETE is reserved, so it is never taken as a target.
        if (acceptOp(u"*"_qs)) {
        } else if (isNameToken()) {
            st.deleteTarget = name();
            if (acceptOp(u"."_qs))
                expectOp(u"*"_qs);
        }
        expectWord(u"FROM"_qs);
        st.from = fromList();
        if (acceptWord(u"WHERE"_qs))
            st.where = expression();
    }

    // ---- DDL
    void createStatement(Statement &st)
    {
        if (acceptWord(u"TABLE"_qs)) {
            st.kind = Statement::CreateTable;
            st.table = name();
            expectOp(u"("_qs);
            do {
                // Items inside CREATE TABLE are column definitions or a table PRIMARY KEY (cols),
                // optionally named by CONSTRAINT name. The constraint name is read and dropped,
                // and a second key clause adds to the same list.
                if (acceptWord(u"CONSTRAINT"_qs) || isWord(u"PRIMARY"_qs)) {
                    if (!isWord(u"PRIMARY"_qs))
                        name();
                    expectWord(u"PRIMARY"_qs);
                    expectWord(u"KEY"_qs);
                    expectOp(u"("_qs);
                    do
                        st.primaryKey << name();
                    while (acceptOp(u","_qs));
                    expectOp(u")"_qs);
                } else {
                    st.columnDefs.push_back(columnDef());
                }
            } while (acceptOp(u","_qs));
            expectOp(u")"_qs);
            return;
        }
        // Anything after CREATE other than TABLE must be [UNIQUE] INDEX, so other CREATE forms
        // fail at the INDEX check.
        st.kind = Statement::CreateIndex;
        st.unique = acceptWord(u"UNIQUE"_qs);
        expectWord(u"INDEX"_qs);
        st.indexName = name();
        expectWord(u"ON"_qs);
        st.table = name();
        expectOp(u"("_qs);
        do {
            st.columns << name();
            bool desc = acceptWord(u"DESC"_qs);
            if (!desc)
                acceptWord(u"ASC"_qs);
            // columnDesc runs parallel to columns, with one flag per indexed column.
            st.columnDesc.push_back(desc);
        } while (acceptOp(u","_qs));
        expectOp(u")"_qs);
        // The WITH option is checked for form only and not recorded. NULL after it is optional, so
        // WITH DISALLOW alone is accepted.
        if (acceptWord(u"WITH"_qs)) {
            if (acceptWord(u"PRIMARY"_qs) || acceptWord(u"DISALLOW"_qs) || acceptWord(u"IGNORE"_qs))
                acceptWord(u"NULL"_qs);
            else
                failAt(u"opção de índice desconhecida"_qs);
        }
    }

    ColumnDef columnDef()
    {
        ColumnDef d;
        d.name = name();
        if (peek().kind != Tok::Ident)
            failAt(u"esperava o tipo da coluna"_qs);
        // The type is any identifier, upper-cased and not checked against a list. LONG or DOUBLE
        // followed by BINARY, PRECISION or TEXT becomes a two-word type such as DOUBLE PRECISION.
        d.type = take().upper;
        if ((d.type == u"LONG"_qs || d.type == u"DOUBLE"_qs) && (isWord(u"BINARY"_qs) || isWord(u"PRECISION"_qs) || isWord(u"TEXT"_qs)))
            d.type += u' ' + take().upper;
        // An optional (size) or (size, scale) must be number tokens, as in TEXT(50) or DECIMAL(10,
        // 2).
        if (acceptOp(u"("_qs)) {
            if (peek().kind != Tok::Number)
                failAt(u"esperava o tamanho da coluna"_qs);
            d.size = take().text.toInt();
            if (acceptOp(u","_qs)) {
                if (peek().kind != Tok::Number)
                    failAt(u"esperava a escala da coluna"_qs);
                d.scale = take().text.toInt();
            }
            expectOp(u")"_qs);
        }
        // Column options may come in any order and may repeat, and a bare NULL changes nothing.
        // DEFAULT reads one primary() value, such as 0, 'x' or a #date#.
        while (true) {
            if (acceptWord(u"NOT"_qs)) {
                expectWord(u"NULL"_qs);
                d.notNull = true;
            } else if (acceptWord(u"NULL"_qs)) {
            } else if (acceptWord(u"DEFAULT"_qs)) {
                d.defaultValue = primary();
            } else if (acceptWord(u"CONSTRAINT"_qs)) {
                name();
                expectWord(u"PRIMARY"_qs);
                expectWord(u"KEY"_qs);
                d.primaryKey = true;
            } else if (acceptWord(u"PRIMARY"_qs)) {
                expectWord(u"KEY"_qs);
                d.primaryKey = true;
            } else {
                break;
            }
        }
        return d;
    }

    void dropStatement(Statement &st)
    {
        // DROP TABLE takes the name alone, while DROP INDEX may also name its table with ON.
        if (acceptWord(u"TABLE"_qs)) {
            st.kind = Statement::DropTable;
            st.table = name();
        } else if (acceptWord(u"INDEX"_qs)) {
            st.kind = Statement::DropIndex;
            st.indexName = name();
            if (acceptWord(u"ON"_qs))
                st.table = name();
        } else {
            failAt(u"esperava TABLE ou INDEX"_qs);
        }
    }

    void alterStatement(Statement &st)
    {
        expectWord(u"TABLE"_qs);
        st.table = name();
        // Only ADD [COLUMN] definition and DROP [COLUMN] name are built. Constraint changes and
        // ALTER COLUMN are refused with a message that names the form.
        if (acceptWord(u"ADD"_qs)) {
            if (isWord(u"CONSTRAINT"_qs) || isWord(u"PRIMARY"_qs))
                fail(u"ALTER TABLE ... ADD CONSTRAINT não tem equivalente; recrie a tabela"_qs);
            acceptWord(u"COLUMN"_qs);
            st.kind = Statement::AlterAdd;
            st.columnDefs.push_back(columnDef());
        } else if (acceptWord(u"DROP"_qs)) {
            if (isWord(u"CONSTRAINT"_qs))
                fail(u"ALTER TABLE ... DROP CONSTRAINT não tem equivalente; recrie a tabela"_qs);
            acceptWord(u"COLUMN"_qs);
            st.kind = Statement::AlterDrop;
            st.columns << name();
        } else if (isWord(u"ALTER"_qs)) {
            fail(u"ALTER TABLE ... ALTER COLUMN não tem equivalente; recrie a tabela"_qs);
        } else {
            failAt(u"esperava ADD ou DROP"_qs);
        }
    }

    // ---- expressions (lowest precedence first)
    ExprP binary(const QString &op, ExprP a, ExprP b)
    {
        // Every binary node has exactly two arguments and is sealed at once, so depth is checked
        // as the tree grows.
        auto e = std::make_shared<Expr>();
        e->kind = EK::Binary;
        e->text = op;
        e->args = {std::move(a), std::move(b)};
        return seal(e);
    }

    // "a AND b AND c": one node with every term, so that a chain of any
    // length is as deep as its deepest term.
    ExprP chain(const QString &op, ExprP e, ExprP next)
    {
        // The left side is the chain itself or a term of a tighter level
        // (a nested chain of the same operator comes in parentheses).
        if (e->kind == EK::Binary && e->text == op) {
            // The height is kept one above the tallest term, so a long chain of short terms stays
            // shallow.
            e->height = std::max(e->height, next->height + 1);
            if (m_depth + e->height > kMaxNesting)
                fail(tooDeep());
            e->args.push_back(std::move(next));
            return e;
        }
        return binary(op, std::move(e), std::move(next));
    }

    ExprP expression()
    {
        // Each full expression adds one nesting level, including each one inside a function call,
        // IN list or CASE.
        Nest nest(*this);
        return impExpr();
    }

    ExprP impExpr()
    {
        // IMP binds loosest, then EQV, XOR, OR, AND, NOT, comparisons, &, + and -, MOD, \, * and
        // /, signs, and finally ^. Binary levels group to the left, so a IMP b IMP c is (a IMP b)
        // IMP c.
        ExprP e = eqvExpr();
        while (acceptWord(u"IMP"_qs))
            e = binary(u"IMP"_qs, e, eqvExpr());
        return e;
    }
    ExprP eqvExpr()
    {
        ExprP e = xorExpr();
        while (acceptWord(u"EQV"_qs))
            e = binary(u"EQV"_qs, e, xorExpr());
        return e;
    }
    ExprP xorExpr()
    {
        ExprP e = orExpr();
        while (acceptWord(u"XOR"_qs))
            e = binary(u"XOR"_qs, e, orExpr());
        return e;
    }
    ExprP orExpr()
    {
        // OR and AND build flat chains, while IMP, EQV and XOR nest one node per operator.
        ExprP e = andExpr();
        while (acceptWord(u"OR"_qs))
            e = chain(u"OR"_qs, e, andExpr());
        return e;
    }
    ExprP andExpr()
    {
        ExprP e = notExpr();
        while (acceptWord(u"AND"_qs))
            e = chain(u"AND"_qs, e, notExpr());
        return e;
    }
    ExprP notExpr()
    {
        // NOT applies to another NOT or to a whole comparison, so NOT a = b negates a = b. Each
        // NOT adds a nesting level.
        if (acceptWord(u"NOT"_qs)) {
            Nest nest(*this);
            auto e = std::make_shared<Expr>();
            e->kind = EK::Unary;
            e->text = u"NOT"_qs;
            e->args = {notExpr()};
            return seal(e);
        }
        return comparison();
    }

    ExprP comparison()
    {
        // Comparisons repeat left to right, so a = b = c compares the result of a = b with c.
        ExprP e = concat();
        while (true) {
            const Token &t = peek();
            if (t.kind == Tok::Op && (t.text == u"="_qs || t.text == u"<>"_qs || t.text == u"<"_qs
                                      || t.text == u">"_qs || t.text == u"<="_qs || t.text == u">="_qs)) {
                const QString op = take().text;
                e = binary(op, e, concat());
                continue;
            }
            // IS NULL and IS NOT NULL wrap the left side in one IsNull node, with neg set for NOT.
            if (acceptWord(u"IS"_qs)) {
                auto n = std::make_shared<Expr>();
                n->kind = EK::IsNull;
                n->neg = acceptWord(u"NOT"_qs);
                expectWord(u"NULL"_qs);
                n->args = {e};
                e = seal(n);
                continue;
            }
            bool neg = false;
            // NOT is taken here only when LIKE, BETWEEN or IN comes right after it.
            if (isWord(u"NOT"_qs) && (isWord(u"LIKE"_qs, 1) || isWord(u"BETWEEN"_qs, 1) || isWord(u"IN"_qs, 1))) {
                take();
                neg = true;
            }
            if (acceptWord(u"LIKE"_qs)) {
                // The pattern is the right operand, and NOT LIKE is the same node with neg set.
                e = binary(u"LIKE"_qs, e, concat());
                e->neg = neg;
            } else if (acceptWord(u"BETWEEN"_qs)) {
                auto b = std::make_shared<Expr>();
                b->kind = EK::Between;
                b->neg = neg;
                // The bounds are read at the & level, so the AND between them belongs to BETWEEN
                // and is not a logical AND. args hold the value, the low bound and the high bound
                // in that order.
                ExprP lo = concat();
                expectWord(u"AND"_qs);
                b->args = {e, lo, concat()};
                e = seal(b);
            } else if (acceptWord(u"IN"_qs)) {
                expectOp(u"("_qs);
                auto in = std::make_shared<Expr>();
                in->neg = neg;
                // m_pos - 1 is the "(" just accepted. A query there gives InSelect with the tested
                // value as its only argument; a list gives InList with the value first and then
                // each item.
                if (isSelectGroup(m_pos - 1)) {
                    in->kind = EK::InSelect;
                    in->args = {e};
                    in->select = selectStatement();
                } else {
                    in->kind = EK::InList;
                    in->args = {e};
                    do
                        in->args.push_back(expression());
                    while (acceptOp(u","_qs));
                }
                expectOp(u")"_qs);
                e = seal(in);
            } else {
                if (neg)
                    failAt(u"esperava LIKE, BETWEEN ou IN"_qs);
                break;
            }
        }
        return e;
    }

    ExprP concat()
    {
        ExprP e = additive();
        // & joins operands as a flat chain, like AND and OR.
        while (acceptOp(u"&"_qs))
            e = chain(u"&"_qs, e, additive());
        return e;
    }
    ExprP additive()
    {
        ExprP e = modExpr();
        // + and - share one level and group to the left. MOD binds looser than \, which binds
        // looser than * and /.
        while (isOp(u"+"_qs) || isOp(u"-"_qs)) {
            const QString op = take().text;
            e = binary(op, e, modExpr());
        }
        return e;
    }
    ExprP modExpr()
    {
        ExprP e = idivExpr();
        while (acceptWord(u"MOD"_qs))
            e = binary(u"MOD"_qs, e, idivExpr());
        return e;
    }
    ExprP idivExpr()
    {
        ExprP e = multiplicative();
        while (acceptOp(u"\\"_qs))
            e = binary(u"\\"_qs, e, multiplicative());
        return e;
    }
    ExprP multiplicative()
    {
        ExprP e = unary();
        while (isOp(u"*"_qs) || isOp(u"/"_qs)) {
            const QString op = take().text;
            e = binary(op, e, unary());
        }
        return e;
    }
    ExprP unary()
    {
        // A sign applies to everything at the ^ level after it, so -2^2 is -(2^2). "+" is dropped,
        // and "-" before a plain number is folded into the literal, so -5 becomes the Number -5
        // rather than a Unary node.
        if (isOp(u"-"_qs) || isOp(u"+"_qs)) {
            Nest nest(*this);
            const QString op = take().text;
            ExprP inner = unary();
            if (op == u"+"_qs)
                return inner;
            if (inner->kind == EK::Number) {
                inner->text.prepend(u'-');
                return inner;
            }
            auto e = std::make_shared<Expr>();
            e->kind = EK::Unary;
            e->text = op;
            e->args = {inner};
            return seal(e);
        }
        return power();
    }
    ExprP power()
    {
        ExprP e = primary();
        // ^ groups to the left here, so 2^3^2 is (2^3)^2. A sign is allowed right after ^, as in
        // 2^-1.
        while (acceptOp(u"^"_qs)) {
            ExprP rhs;
            if (isOp(u"-"_qs) || isOp(u"+"_qs))
                rhs = unary();
            else
                rhs = primary();
            e = binary(u"^"_qs, e, rhs);
        }
        return e;
    }

    ExprP primary()
    {
        // Literal and parameter tokens become nodes that hold their token text; dates are already
        // ISO text from the lexer.
        auto e = std::make_shared<Expr>();
        const Token &t = peek();
        switch (t.kind) {
        case Tok::Number:
            e->kind = EK::Number;
            e->text = take().text;
            return e;
        case Tok::String:
            e->kind = EK::String;
            e->text = take().text;
            return e;
        case Tok::Date:
            e->kind = EK::Date;
            e->text = take().text;
            return e;
        case Tok::Param:
        case Tok::Positional:
            e->kind = EK::Param;
            e->text = take().text;
            return e;
        case Tok::Op:
            if (t.text == u"("_qs) {
                // The group is classified before its "(" is taken, because isSelectGroup needs
                // that token's index.
                const bool query = isSelectGroup(m_pos);
                take();
                if (query) {
                    e->kind = EK::SubSelect;
                    e->select = selectStatement();
                } else {
                    e->kind = EK::Paren;
                    e->args = {expression()};
                }
                expectOp(u")"_qs);
                return seal(e);
            }
            failAt(u"esperava uma expressão"_qs);
        case Tok::End:
            failAt(u"esperava uma expressão"_qs);
        case Tok::Bracketed:
            return columnRef();
        case Tok::Ident:
            break;
        }
        const QString u = t.upper;
        if (u == u"NULL"_qs) {
            take();
            e->kind = EK::Null;
            return e;
        }
        // TRUE, FALSE, YES, NO and OFF are Booleans unless "." or "(" follows, in which case they
        // are read as a name or a function call. ON is never read as a Boolean here.
        if ((u == u"TRUE"_qs || u == u"FALSE"_qs || u == u"YES"_qs || u == u"NO"_qs || u == u"ON"_qs || u == u"OFF"_qs)
            && !isOp(u"."_qs, 1) && !isOp(u"("_qs, 1) && (u != u"ON"_qs)) {
            take();
            e->kind = EK::Bool;
            e->boolValue = (u == u"TRUE"_qs || u == u"YES"_qs);
            return e;
        }
        if (u == u"EXISTS"_qs) {
            // EXISTS requires a parenthesised query right after it.
            take();
            expectOp(u"("_qs);
            e->kind = EK::Exists;
            e->select = selectStatement();
            expectOp(u")"_qs);
            return e;
        }
        if (u == u"CASE"_qs) {
            take();
            // args holds the optional operand first (caseOperand), then a condition and a result
            // for each WHEN, then the ELSE result when caseElse is set. CASE x WHEN 1 THEN 'a'
            // ELSE 'b' END gives four arguments.
            e->kind = EK::Case;
            if (!isWord(u"WHEN"_qs)) {
                e->caseOperand = true;
                e->args.push_back(expression());
            }
            while (acceptWord(u"WHEN"_qs)) {
                e->args.push_back(expression());
                expectWord(u"THEN"_qs);
                e->args.push_back(expression());
            }
            if (acceptWord(u"ELSE"_qs)) {
                e->caseElse = true;
                e->args.push_back(expression());
            }
            expectWord(u"END"_qs);
            return seal(e);
        }
        // A name followed by "(" is a function call. LEFT, RIGHT and ASC are let through even
        // though they are reserved, and the name is stored upper-cased.
        if (isOp(u"("_qs, 1) && (u == u"LEFT"_qs || u == u"RIGHT"_qs || u == u"ASC"_qs || !isReserved(u))) {
            take();
            take();
            e->kind = EK::Func;
            e->text = u;
            // An empty call and F(*) return without sealing, and F(*) sets countStar for any
            // function name. Any other call takes an optional DISTINCT and one or more
            // comma-separated arguments.
            if (acceptOp(u")"_qs))
                return e;
            if (isOp(u"*"_qs)) {
                take();
                e->countStar = true;
                expectOp(u")"_qs);
                return e;
            }
            if (acceptWord(u"DISTINCT"_qs))
                e->distinct = true;
            do
                e->args.push_back(expression());
            while (acceptOp(u","_qs));
            expectOp(u")"_qs);
            return seal(e);
        }
        if (isReserved(u))
            failAt(u"esperava uma expressão"_qs);
        return columnRef();
    }

    ExprP columnRef()
    {
        auto e = std::make_shared<Expr>();
        e->kind = EK::Column;
        // Up to three dotted parts are kept, as in db.t.c. A trailing .* turns the reference into
        // a Star node with the qualifier in parts, as in t.*.
        e->parts << name();
        while (isOp(u"."_qs)) {
            take();
            if (acceptOp(u"*"_qs)) {
                e->kind = EK::Star;
                return e;
            }
            e->parts << name();
        }
        if (e->parts.size() > 3)
            fail(u"nome de coluna com partes demais: %1"_qs.arg(e->parts.join(u'.')));
        return e;
    }

    // One message serves both the Nest and the height checks, and it names kMaxNesting.
    static QString tooDeep()
    {
        return u"instrução aninhada demais (mais de %1 níveis de parênteses, subconsultas ou operadores)"_qs.arg(
            kMaxNesting);
    }

    // Refers to the caller's text, which must outlive the parser; it is used only in error
    // messages.
    const QString &m_sql;
    // Always ends with End, so peek() has a last token to clamp to.
    std::vector<Token> m_toks;
    std::vector<int> m_close;         // index of the ")" closing the "(" at i, or -1
    std::vector<int> m_afterParens;   // first index from i on that is not "("
    std::vector<signed char> m_selectGroup; // isSelectGroup(i), -1 while not known
    // Index of the current token; it never passes the End token.
    size_t m_pos = 0;
    // Number of Nest guards currently open.
    int m_depth = 0;
};

} // namespace

// Returns "yyyy-MM-dd", plus " hh:mm:ss" only when a time was given. It returns an empty string
// when the text is not an accepted form or names an impossible date or time.
QString isoFromDateLiteral(const QString &insideRaw)
{
    const QString inside = insideRaw.trimmed();
    // The date part is two or three groups of one to four digits separated by /, - or .,
    // optionally followed by h:mm[:ss] and AM or PM. A time on its own takes no AM or PM.
    static const QRegularExpression re(
        uR"(^(\d{1,4})[/\-.](\d{1,4})(?:[/\-.](\d{1,4}))?(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"_qs);
    static const QRegularExpression timeOnly(uR"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"_qs);
    auto m = re.match(inside);
    int y = 0, mo = 0, d = 0;
    QTime time(0, 0);
    bool hasTime = false;
    if (!m.hasMatch()) {
        auto t = timeOnly.match(inside);
        if (!t.hasMatch())
            return {};
        // A time alone is a time on Jet's day zero.
        time = QTime(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt());
        if (!time.isValid())
            return {};
        // For example, #14:30# gives 1899-12-30 14:30:00; missing seconds count as 0.
        return u"1899-12-30 "_qs + time.toString(u"hh:mm:ss"_qs);
    }
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    // With three groups, the middle one is a month or a day, so more than two digits there is
    // refused.
    if (!c.isEmpty() && b.size() > 2)
        return {};
    QString yearText;
    if (c.isEmpty()) {
        // m/yyyy (or yyyy/m): the first day of the month.
        if (a.size() > 2) { yearText = a; mo = b.toInt(); } else { mo = a.toInt(); yearText = b; }
        d = 1;
    } else if (a.size() > 2) {
        // Three groups with a long first group are read as year-month-day, as in 2024.5.13.
        yearText = a;
        mo = b.toInt();
        d = c.toInt();
    } else {
        // Otherwise the order is month/day/year. 13/5/24 is swapped to May 13 and gives
        // 2024-05-13, and 5/13/24 gives the same without a swap.
        mo = a.toInt();
        d = b.toInt();
        yearText = c;
        // Like Jet: a day/month order is accepted when month/day cannot be.
        if (mo > 12 && d <= 12)
            std::swap(mo, d);
    }
    y = yearText.toInt();
    // Years of one or two digits are windowed: 0 to 29 become 2000 to 2029, and 30 to 99 become
    // 1930 to 1999. Longer years are used as written.
    if (yearText.size() <= 2)
        y += y < 30 ? 2000 : 1900;
    // QDate rejects impossible dates such as 2/30/2024, which then yield an empty result.
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (!m.captured(4).isEmpty()) {
        int h = m.captured(4).toInt();
        const QString ampm = m.captured(7).toUpper();
        // With PM, hours below 12 gain 12 and 12 stays 12; with AM, 12 becomes 0. Without AM or
        // PM, the hour is taken as written, and QTime rejects hours above 23.
        if (ampm == u"PM"_qs && h < 12)
            h += 12;
        if (ampm == u"AM"_qs && h == 12)
            h = 0;
        time = QTime(h, m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return {};
        hasTime = true;
    }
    QString iso = date.toString(u"yyyy-MM-dd"_qs);
    if (hasTime)
        iso += u' ' + time.toString(u"hh:mm:ss"_qs);
    return iso;
}

ast::Statement parseStatement(const QString &sql)
{
    // Lexing happens in the Parser constructor, so a lexical error is thrown before any parsing
    // starts. A successful call returns exactly one statement.
    return Parser(sql).statement();
}

} // namespace qor::jet
