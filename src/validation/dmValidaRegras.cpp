/*
 * Compiles catalogue rules (REGRAS rows) into SQL and writes it back to the catalogue. For kinds
 * V, A and C, CompilaRegra reads the rule and opens its pivot query to learn the column names. It
 * then turns each operand through Operando::texto, which expands "#TABELA.CAMPO[ref]" variables
 * into sub-selects and "@NOME{...}" calls through FuncaoSQL, and checks the statement with the Jet
 * translator. GeraSQLRegra stores that statement and its RegrasDetalhes rows. Kind O rules get a
 * placeholder template from MontaTemplateCampos instead. MontaRegras compiles many rules, each
 * under its own savepoint. Pivot queries are opened with m_parametros substituted, so the set
 * DefineEmpresaMes fills is what they see.
 */
#include "validation/dmValidaRegras.h"

#include "platform/Connection.h"
#include "platform/Savepoint.h"
#include "platform/jet/JetSql.h"
#include "validation/Consulta.h"
#include "validation/ProcessaValidacao.h"

#include <QHash>
#include <QSet>

namespace qor::validation {

using detail::inteiro;
using detail::logico;
using detail::texto;

namespace {

// CRLF placed between the pieces of generated statements.
const QString kLinha = QStringLiteral("\r\n");

bool ehCaractereVariavel(QChar c)
{
    // The characters that may follow "#" in a variable: letters, digits and "_" for names, "."
    // between table and field, "[", "]" and "%" for the reference, and "-".
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '%'
        || u == '-' || u == '[' || u == ']' || u == '.';
}

// Index of the quote that closes the text opened at `i`, -1 when none.
int fimDeTexto(const QString &s, int i)
{
    // A doubled quote is a quote inside the text. For s = 'a''b' and i = 0, the quotes at 2 and 3
    // are skipped as a pair and 5 is returned.
    const QChar q = s.at(i);
    for (int j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != q)
            continue;
        if (j + 1 < s.size() && s.at(j + 1) == q) {
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

// Each "%s"/"%S" takes the next value, "%d" the next number.
QString formata(const QString &modelo, const QStringList &valores)
{
    // Example: "IIF(%s > %s, %s, %s)" with {A, B, A, B} gives "IIF(A > B, A, B)". A placeholder
    // beyond the values gets an empty string, and "%" before any other character is copied as it
    // is.
    QString out;
    int k = 0;
    for (int i = 0; i < modelo.size(); ++i) {
        if (modelo.at(i) == QLatin1Char('%') && i + 1 < modelo.size()) {
            const QChar f = modelo.at(i + 1);
            if (f == QLatin1Char('s') || f == QLatin1Char('S') || f == QLatin1Char('d')) {
                out += valores.value(k++);
                ++i;
                continue;
            }
        }
        out += modelo.at(i);
    }
    return out;
}

// The columns of a table, by upper-cased name; empty when the table does not exist.
struct InfoTabela {
    // The name as the caller wrote it; only the column keys are upper-cased.
    QString nome;
    QHash<QString, db::ColumnInfo> colunas;
    // A table that is missing and a table with no columns both read as absent.
    bool existe() const { return !colunas.isEmpty(); }
    bool tem(const QString &c) const { return colunas.contains(c.toUpper()); }
};

bool numerico(db::FieldType t)
{
    // Decides SUM over MAX for a variable's column. Boolean and Unknown types count as numeric
    // here, so they are summed.
    switch (t) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::LargeInt:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::Boolean:
    case db::FieldType::Unknown:
        return true;
    default:
        return false;
    }
}

void gravaSql(db::Connection &c, int regId, const QString &sql, int numCamposPivot)
{
    // Stores the compiled statement as a memo together with the pivot's column count.
    c.execute(QStringLiteral("UPDATE REGRAS SET REGSQLEXP = :REGSQLEXP, REGNUMCAMPOSPIVOT = :REGNUMCAMPOSPIVOT WHERE REGID = :REGID"),
              {{QStringLiteral("REGSQLEXP"), ftMemo, sql},
               {QStringLiteral("REGNUMCAMPOSPIVOT"), numCamposPivot},
               {QStringLiteral("REGID"), regId}});
}

} // namespace

// ---------------------------------------------------------------------------

ErroCompilacao::ErroCompilacao(int regId, const QString &motivo, int operando, int posicao)
    : Exception(QStringLiteral("Regra %1").arg(regId)
                + (operando > 0 ? QStringLiteral(", expressão #%1").arg(operando) : QString())
                + (posicao > 0 ? QStringLiteral(", posição %1").arg(posicao) : QString()) + QStringLiteral(": ")
                + motivo),
      m_regId(regId), m_motivo(motivo), m_operando(operando), m_posicao(posicao)
{
}

// ---------------------------------------------------------------------------

// One operand being compiled: its variables and the tables they read.
struct TdmValidaRegras::Operando {
    // Lives for one compilaOperando call. `variaveis` refers to the caller's list, so each
    // variable compiled here lands there directly.
    TdmValidaRegras &dm;
    int regId = 0;
    int numero = 0;            // 1 or 2, for messages
    QStringList chavesPivot;   // upper-cased
    QList<TVariavel> &variaveis;
    // Lets a second use of the same table, field and reference reuse the first statement without
    // adding a second entry.
    QHash<QString, int> indice; // table + "." + field part -> variables index
    QHash<QString, InfoTabela> tabelas;

    [[noreturn]] void erro(const QString &motivo, int posicao) const
    {
        // The operand number and position go into the message, e.g. "Regra 12, expressão #1,
        // posição 5: ...".
        throw ErroCompilacao(regId, motivo, numero, posicao);
    }

    const InfoTabela &tabela(const QString &nome)
    {
        // Each table's columns are fetched once per operand. A missing table is cached with no
        // columns, so it is not looked up again and keeps reading as absent.
        const QString k = nome.toUpper();
        auto it = tabelas.find(k);
        if (it == tabelas.end()) {
            InfoTabela t;
            t.nome = nome;
            // Only tables of the database, never views or other objects.
            bool existe = false;
            // The name is compared case-insensitively against the connection's table list.
            for (const QString &x : dm.conexao().tables())
                if (x.compare(nome, Qt::CaseInsensitive) == 0)
                    existe = true;
            if (existe)
                for (const db::ColumnInfo &c : dm.conexao().columns(nome))
                    t.colunas.insert(c.name.toUpper(), c);
            it = tabelas.insert(k, t);
        }
        return it.value();
    }

    QString variavel(const QString &nome, int posicao);
    QString texto(const QString &s, int base);
};

// "#" + name: the variable's statement, registered once per operand.
QString TdmValidaRegras::Operando::variavel(const QString &escrito, int posicao)
{
    // The reference stays in the key, so "#T.VALOR" and "#T.VALOR[1]" are two variables with two
    // statements.
    const int ponto = escrito.indexOf(QLatin1Char('.'));
    // The dot may be neither first nor last: "#.X" and "#T." are rejected.
    if (ponto <= 0 || ponto == escrito.size() - 1)
        erro(QStringLiteral("variável \"#%1\" inválida: escreva #TABELA.CAMPO").arg(escrito), posicao);
    TVariavel v;
    v.Tabela = escrito.left(ponto);
    v.TabelaMaiuscula = v.Tabela.toUpper();
    v.CampoEscrito = escrito.mid(ponto + 1);
    const QString chave = v.TabelaMaiuscula + QLatin1Char('.') + v.CampoEscrito.toUpper();
    if (const auto it = indice.constFind(chave); it != indice.cend())
        return variaveis.at(it.value()).SQL;

    // The reference: one "[n]" or "[%n]" at the end of the field part.
    QString campo = v.CampoEscrito;
    const int abre = campo.indexOf(QLatin1Char('['));
    if (abre >= 0) {
        const int fecha = campo.indexOf(QLatin1Char(']'), abre);
        // The "]" must close the field part. "X[1]Y" and an unclosed "X[1" both fail here.
        if (fecha != campo.size() - 1)
            erro(QStringLiteral("referência de \"#%1\" inválida: escreva [n] ou [%n] no fim").arg(escrito), posicao);
        QString ref = campo.mid(abre + 1, fecha - abre - 1);
        // "[%2]" marks the variable as a percentage with reference 2.
        if (ref.startsWith(QLatin1Char('%'))) {
            v.Percentual = true;
            ref.remove(0, 1);
        }
        bool ok = false;
        const int n = ref.toInt(&ok);
        // toInt would take a sign, so "+" and "-" are refused explicitly; an empty "[]" fails to
        // convert.
        if (!ok || n < 0 || ref.contains(QLatin1Char('-')) || ref.contains(QLatin1Char('+')))
            erro(QStringLiteral("referência de \"#%1\" inválida: escreva [n] ou [%n] no fim").arg(escrito), posicao);
        v.Referencia = n;
        campo = campo.left(abre);
    }
    // After the reference is cut off the field name must remain, with no stray "]" or "%":
    // "#T.[1]" fails here.
    if (campo.isEmpty() || campo.contains(QLatin1Char(']')) || campo.contains(QLatin1Char('%')))
        erro(QStringLiteral("variável \"#%1\" inválida: escreva #TABELA.CAMPO").arg(escrito), posicao);
    v.Campo = campo;

    const InfoTabela &t = tabela(v.Tabela);
    if (!t.existe())
        erro(QStringLiteral("tabela desconhecida \"%1\" em \"#%2\"").arg(v.Tabela, escrito), posicao);
    // When the table has several fields of that name, the one with the lowest CMPID is taken.
    const db::Rows def = dm.conexao().select(
        QStringLiteral("SELECT CMPID, QUAID FROM BIB_DEFCAMPOS WHERE TABNOME = :TABNOME AND CMPNOME = :CMPNOME ORDER BY CMPID"),
        {{QStringLiteral("TABNOME"), v.Tabela}, {QStringLiteral("CMPNOME"), v.Campo}});
    if (def.isEmpty())
        erro(QStringLiteral("campo desconhecido \"%1\" da tabela %2 em \"#%3\"").arg(v.Campo, v.Tabela, escrito), posicao);
    v.CmpId = inteiro(def.value(0, 0));
    v.QuaId = def.value(0, 1);

    // A field with a column of its own is that column; in a table of one row
    // per field it is the row of its id.
    QString coluna;
    QString condicaoCampo;
    bool soma = true;
    // A field with its own column uses that column, summed if it is numeric and taken with MAX
    // otherwise. A table with one row per field uses VDRVALOR for the field's id and always sums
    // it.
    if (t.tem(v.Campo)) {
        coluna = QStringLiteral("T.") + v.Campo.toUpper();
        soma = numerico(t.colunas.value(v.Campo.toUpper()).type);
    } else if (t.tem(QStringLiteral("CMPID")) && t.tem(QStringLiteral("VDRVALOR"))) {
        coluna = QStringLiteral("T.VDRVALOR");
        condicaoCampo = QStringLiteral("T.CMPID = ") + QString::number(v.CmpId);
    } else {
        erro(QStringLiteral("a tabela %1 não tem a coluna %2 (\"#%3\")").arg(v.Tabela, v.Campo, escrito), posicao);
    }

    const int ref = v.Referencia.isNull() ? 0 : v.Referencia.toInt();
    // Reference 0 reads the month parameter itself; reference 2 reads the parameter
    // ":MRFMESANO_Y2".
    const QString mes = ref == 0 ? QStringLiteral(":MRFMESANO") : QStringLiteral(":MRFMESANO_Y%1").arg(ref);
    QStringList condicoes;
    if (!condicaoCampo.isEmpty())
        condicoes << condicaoCampo;
    if (t.tem(QStringLiteral("ENTCODIGO")))
        condicoes << QStringLiteral("T.ENTCODIGO = :ENTCODIGO");
    if (t.tem(QStringLiteral("MRFMESANO")))
        condicoes << QStringLiteral("T.MRFMESANO = ") + mes;
    else if (t.tem(QStringLiteral("DTRTRIMESTRE")))
        condicoes << QStringLiteral("T.DTRTRIMESTRE = YEAR(%1) * 10 + (MONTH(%1) + 2) \\ 3").arg(mes);
    // These keys are already matched by the company, month or field conditions above. Any other
    // pivot key the table also has ties T to the pivot row, e.g. "T.X = V.X".
    static const QSet<QString> fixas = {QStringLiteral("ENTCODIGO"), QStringLiteral("MRFMESANO"),
                                        QStringLiteral("DTRTRIMESTRE"), QStringLiteral("CMPID")};
    for (const QString &k : chavesPivot)
        if (!fixas.contains(k) && t.tem(k))
            condicoes << QStringLiteral("T.%1 = V.%1").arg(k);

    // Example: "SELECT SUM(T.VALOR) FROM RECEITAS T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO
    // = :MRFMESANO".
    v.SQL = QStringLiteral("SELECT ") + (soma ? QStringLiteral("SUM(") : QStringLiteral("MAX(")) + coluna
        + QStringLiteral(") FROM ") + v.TabelaMaiuscula + QStringLiteral(" T")
        + (condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")));
    // The index is taken before the append, so it is the new entry's position.
    indice.insert(chave, int(variaveis.size()));
    variaveis.append(v);
    return v.SQL;
}

// Compiles a piece of an operand; `base` is its offset in the expression,
// for messages.
QString TdmValidaRegras::Operando::texto(const QString &s, int base)
{
    // Scans left to right. Text in quotes is copied untouched, so a "#" or "@" inside quotes is
    // never expanded.
    QString out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int f = fimDeTexto(s, i);
            if (f < 0)
                erro(QStringLiteral("texto entre aspas sem fim"), base + i + 1);
            out += QStringView(s).mid(i, f - i + 1);
            i = f + 1;
            continue;
        }
        if (c == QLatin1Char('#')) {
            // A date literal starts with a digit; a variable with a name.
            if (i + 1 < n && s.at(i + 1).isDigit()) {
                const int f = s.indexOf(QLatin1Char('#'), i + 1);
                if (f < 0)
                    erro(QStringLiteral("data sem o \"#\" que a fecha"), base + i + 1);
                out += QStringView(s).mid(i, f - i + 1);
                i = f + 1;
                continue;
            }
            int j = i + 1;
            while (j < n && ehCaractereVariavel(s.at(j)))
                ++j;
            // A "-" (or ".") that ends the name is the operator that follows it.
            while (j > i + 1 && (s.at(j - 1) == QLatin1Char('-') || s.at(j - 1) == QLatin1Char('.')))
                --j;
            const QString nome = s.mid(i + 1, j - i - 1);
            if (nome.isEmpty())
                erro(QStringLiteral("\"#\" sem nome de variável"), base + i + 1);
            // The parentheses make the variable's statement a scalar subquery inside the
            // expression.
            out += QLatin1Char('(') + variavel(nome, base + i + 1) + QLatin1Char(')') + kLinha;
            i = j;
            continue;
        }
        if (c == QLatin1Char('@')) {
            // The name is whatever lies between "@" and the next "{", trimmed. Without a "{" the
            // error quotes the name characters that follow the "@".
            const int abre = s.indexOf(QLatin1Char('{'), i);
            const QString nome = abre < 0 ? QString() : s.mid(i + 1, abre - i - 1).trimmed();
            if (abre < 0 || nome.isEmpty()) {
                int j = i + 1;
                while (j < n && detail::ehCaractereNome(s.at(j)))
                    ++j;
                erro(QStringLiteral("Função desconhecida: \"@%1\" sem \"{\"").arg(s.mid(i + 1, j - i - 1)), base + i + 1);
            }
            // The arguments, split at the commas of this call's own level.
            QStringList argumentos;
            QList<int> inicios;
            // nivel counts nested braces and parenteses counts parentheses. A comma splits
            // arguments only at this call's own level, so "@MAX{#A.X, @MIN{#B.Y, 0}}" has the two
            // arguments "#A.X" and "@MIN{#B.Y, 0}".
            int nivel = 0, parenteses = 0, inicio = abre + 1, fim = -1;
            for (int j = abre + 1; j < n && fim < 0; ++j) {
                const QChar d = s.at(j);
                if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                    const int f = fimDeTexto(s, j);
                    if (f < 0)
                        erro(QStringLiteral("texto entre aspas sem fim"), base + j + 1);
                    // A quoted argument is skipped whole, so commas and braces inside it split
                    // nothing.
                    j = f;
                } else if (d == QLatin1Char('{')) {
                    ++nivel;
                } else if (d == QLatin1Char('(')) {
                    ++parenteses;
                } else if (d == QLatin1Char(')')) {
                    --parenteses;
                } else if (d == QLatin1Char('}')) {
                    // Only the "}" at this call's own level closes it and ends the last argument.
                    if (nivel == 0) {
                        argumentos << s.mid(inicio, j - inicio);
                        inicios << inicio;
                        fim = j;
                    } else {
                        --nivel;
                    }
                } else if (d == QLatin1Char(',') && nivel == 0 && parenteses == 0) {
                    argumentos << s.mid(inicio, j - inicio);
                    inicios << inicio;
                    inicio = j + 1;
                }
            }
            if (fim < 0)
                erro(QStringLiteral("chaves desbalanceadas: o \"{\" de @%1 não se fecha").arg(nome), base + abre + 1);
            QStringList compilados;
            // Blank arguments are dropped: "@F{a,,b}" passes two. Each argument is compiled
            // recursively, so variables and calls may nest.
            for (int k = 0; k < argumentos.size(); ++k) {
                const QString a = argumentos.at(k);
                const QString t = a.trimmed();
                if (t.isEmpty())
                    continue;
                // desloc is the argument's first non-blank character, so error positions point
                // into the written expression.
                const int desloc = inicios.at(k) + int(a.indexOf(t.at(0)));
                // @ID takes its argument as a field name, not as an expression to compile.
                compilados << (nome.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ? t : texto(t, base + desloc));
            }
            // A compile error from a nested argument passes through as it is. Other errors from
            // FuncaoSQL are reported at the "@", and an unknown function gets its name appended.
            try {
                out += dm.FuncaoSQL(nome, compilados);
            } catch (const ErroCompilacao &) {
                throw;
            } catch (const Exception &e) {
                const bool desconhecida = e.message() == QStringLiteral("Função desconhecida");
                erro(desconhecida ? e.message() + QStringLiteral(": @") + nome : e.message(), base + i + 1);
            }
            i = fim + 1;
            continue;
        }
        // A "}" outside any call is an error; a "{" outside a call is copied.
        if (c == QLatin1Char('}'))
            erro(QStringLiteral("chaves desbalanceadas: \"}\" sem \"{\""), base + i + 1);
        out += c;
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------------------

TdmValidaRegras::TdmValidaRegras(db::Connection *conexao)
    : m_conexao(conexao), m_parametros(std::make_unique<TParametros>())
{
}

TdmValidaRegras::~TdmValidaRegras() = default;

void TdmValidaRegras::AtribuiConexao(db::Connection *conexao)
{
    m_conexao = conexao;
}

db::Connection &TdmValidaRegras::conexao() const
{
    if (!m_conexao)
        throw EQorError(QStringLiteral("Não há conexão com o banco de dados."));
    return *m_conexao;
}

void TdmValidaRegras::DefineEmpresaMes(const QString &empresa, const QDate &mes)
{
    // A temporary processing module on this connection fills only the standard parameters of the
    // company and month, after the set is cleared.
    TdmProcessaValidacao dm;
    dm.AtribuiConexao(&conexao());
    m_parametros->Limpa();
    dm.PreparaParametros(empresa, *m_parametros, mes);
}

QString TdmValidaRegras::FuncaoSQL(const QString &nomeDado, const QStringList &a)
{
    // The name is matched without regard to case. Each function needs its exact argument count,
    // and a wrong count ends in "Função desconhecida".
    const QString nome = nomeDado.trimmed().toUpper();
    const int n = int(a.size());
    auto v = [&](std::initializer_list<int> idx) {
        QStringList l;
        for (int i : idx)
            l << a.at(i);
        return l;
    };
    if (nome == QLatin1String("MAX") && n == 2)
        return formata(QStringLiteral("IIF(%s > %s, %s, %s)"), v({0, 1, 0, 1}));
    if (nome == QLatin1String("MIN") && n == 2)
        return formata(QStringLiteral("IIF(%s < %s, %s, %s)"), v({0, 1, 0, 1}));
    // The pattern gives IIF(a > IIF(b < c, b, c), a, IIF(b < c, b, c)), the larger of a and the
    // smaller of b and c.
    if (nome == QLatin1String("MAXMIN") && n == 3)
        return formata(QStringLiteral("IIF(%S > IIF(%S < %S, %S, %S), %S, IIF(%S < %S, %S, %S))"),
                       v({0, 1, 2, 1, 2, 0, 1, 2, 1, 2}));
    if (nome == QLatin1String("MINLRT") && n == 2)
        return formata(QStringLiteral("IIF(%S < 0.3*%S/100 and %S/(3*%S/100) < 0.075, 0.075*%S/100,\r"
                                      "IIF(%S < 0.3*%S/100 and %S/(3*%S/100) > 0.075, 0.3*%S/100,0.3*%S/100))"),
                       v({0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1}));
    if (nome == QLatin1String("IF") && n == 3)
        return formata(QStringLiteral("IIF(%s, %s, %s)"), v({0, 1, 2}));
    // The argument is required but ignored; the column name itself is written.
    if (nome == QLatin1String("ENTCODIGO") && n == 1)
        return QStringLiteral("ENTCODIGO");
    // The result starts with "/" and so follows a dividend: @DIV{A} gives "/ IIF(A > 0, A, 1)",
    // dividing by 1 when A is not positive.
    if (nome == QLatin1String("DIV") && n == 1)
        return formata(QStringLiteral("/ IIF(%s > 0, %s, %d)"), {a.at(0), a.at(0), QStringLiteral("1")});
    // The arguments are rejoined by commas inside parentheses, which gives an embedded subquery.
    if (nome == QLatin1String("SQL") && n > 0)
        return QLatin1Char('(') + a.join(QLatin1Char(',')) + QLatin1Char(')');
    if (nome == QLatin1String("ID") && n == 1) {
        const QVariant id = conexao().scalar(QStringLiteral("SELECT CMPID FROM BIB_DEFCAMPOS WHERE CMPNOME = :CMPNOME"),
                                             {{QStringLiteral("CMPNOME"), a.at(0)}});
        // An unknown name would leave a hole in the statement.
        if (id.isNull())
            throw Exception(QStringLiteral("campo desconhecido \"%1\" em @ID").arg(a.at(0)));
        // The field's CMPID is written into the statement as a number.
        return texto(id);
    }
    throw Exception(QStringLiteral("Função desconhecida"));
}

QString TdmValidaRegras::compilaOperando(int regId, int operando, const QString &expressao,
                                         const QStringList &chavesPivot, QList<TVariavel> &variaveis)
{
    Operando op{*this, regId, operando, chavesPivot, variaveis, {}, {}};
    // The whole expression is upper-cased before compiling, quoted literals included.
    QString out = op.texto(expressao.toUpper(), 0);
    // Stray references left outside variables go, as the catalogue expects.
    QString limpo;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int f = fimDeTexto(out, i);
            const int ate = f < 0 ? int(out.size()) - 1 : f;
            limpo += QStringView(out).mid(i, ate - i + 1);
            i = ate;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int f = out.indexOf(QLatin1Char(']'), i);
            if (f >= 0) {
                i = f;
                continue;
            }
        }
        limpo += c;
    }
    return limpo;
}

RegraCompilada TdmValidaRegras::CompilaRegra(int regId)
{
    db::Connection &c = conexao();
    const db::Rows r = c.select(
        QStringLiteral("SELECT REGID, REGTIPO, REGNUMCHAVESPIVOT, OPCODIGO, REGEXPOP1, REGTEXTOOP1, REGEXPOP2, REGTEXTOOP2, "
                       "REGTEMPIVOT, REGSQLPIVOT, REGSQLEXP, REGTRATADOPELOPROG,REGVALIDAPROG FROM REGRAS WHERE REGID = :REGID"),
        {{QStringLiteral("REGID"), regId}});
    // Error messages carry the rule id even when the row is missing.
    if (r.isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("a regra não existe"));
    RegraCompilada out;
    out.RegId = regId;
    const QString tipo = texto(r.value(0, QStringLiteral("REGTIPO"))).trimmed().toUpper();
    if (tipo != QLatin1String("V") && tipo != QLatin1String("A") && tipo != QLatin1String("C"))
        throw ErroCompilacao(regId, QStringLiteral("só regras dos tipos V, A e C são montadas de expressões (tipo %1)").arg(tipo));
    // A rule handled by the program comes back marked unchanged, so GeraSQLRegra writes nothing
    // for it.
    if (logico(r.value(0, QStringLiteral("REGTRATADOPELOPROG")))) {
        out.Inalterada = true;
        return out;
    }
    // Any REGVALIDAPROG other than "N", blank included, counts as coded. Such a rule returns with
    // no statement and no details, which GeraSQLRegra then stores.
    const bool programada = texto(r.value(0, QStringLiteral("REGVALIDAPROG"))).trimmed().toUpper() != QLatin1String("N");
    if (programada)
        return out;

    const QString operador = texto(r.value(0, QStringLiteral("OPCODIGO"))).trimmed().toUpper();
    const bool condicional = tipo == QLatin1String("C");
    const int numChaves = inteiro(r.value(0, QStringLiteral("REGNUMCHAVESPIVOT")));
    QString pivot;
    QStringList chaves;
    if (logico(r.value(0, QStringLiteral("REGTEMPIVOT")))) {
        const QString sqlPivot = texto(r.value(0, QStringLiteral("REGSQLPIVOT"))).trimmed();
        // The pivot becomes the derived table V, upper-cased like the operands.
        pivot = QStringLiteral("SELECT * FROM (") + sqlPivot.toUpper() + QStringLiteral(") AS V");
        db::Rows abertos;
        // The pivot is opened with the parameter set only to learn its columns. A blank pivot and
        // any failure to open it give the same message.
        try {
            if (sqlPivot.isEmpty())
                throw Exception(QStringLiteral("vazia"));
            abertos = c.select(m_parametros->SubstituiParametros(c, pivot));
        } catch (const std::exception &) {
            throw ErroCompilacao(regId, QStringLiteral("Consulta pivot inválida para regra %1").arg(regId));
        }
        if (condicional && abertos.columns.size() < 2)
            throw ErroCompilacao(regId, QStringLiteral("Consulta pivot deve possuir pelo menos dois campos em regras condicionais."));
        out.NumCamposPivot = int(abertos.columns.size());
        // The first REGNUMCHAVESPIVOT columns are the pivot keys, capped at the number of columns
        // opened.
        for (int k = 0; k < qMin(numChaves, int(abertos.columns.size())); ++k)
            chaves << abertos.columns.at(k).toUpper();
    }

    const QString exp1 = texto(r.value(0, QStringLiteral("REGEXPOP1")));
    const QString exp2 = texto(r.value(0, QStringLiteral("REGEXPOP2")));
    if (exp1.trimmed().isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("a expressão está vazia"), 1);
    // Conditional rules have no right operand, so only the left one is required for them.
    if (!condicional && exp2.trimmed().isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("a expressão está vazia"), 2);

    QList<TVariavel> vars1, vars2;
    QString esquerdo = compilaOperando(regId, 1, exp1, chaves, vars1);
    QString direito;
    if (!condicional)
        direito = compilaOperando(regId, 2, exp2, chaves, vars2);

    if (condicional) {
        // With @SQL the operand becomes "WHERE EXISTS (...)", or "WHERE NOT EXISTS (...)" when the
        // operator is "NN". Without @SQL exactly one variable is allowed.
        const bool temSql = exp1.toUpper().contains(QLatin1String("@SQL"));
        if (vars1.size() != 1 && !temSql)
            throw ErroCompilacao(regId, QStringLiteral("Regras condicionais devem possuir apenas uma variável"), 1);
        if (temSql)
            esquerdo = QStringLiteral("\r\n\tWHERE ") + (operador == QLatin1String("NN") ? QStringLiteral("NOT") : QString())
                + QStringLiteral(" EXISTS ") + esquerdo;
        // Without a pivot the one row of CONSTS stands for it: the condition
        // gives one finding or none. A condition written from its first word
        // on is set on a line of its own, or it would run into "AS V".
        if (!esquerdo.isEmpty() && !esquerdo.at(0).isSpace())
            esquerdo.prepend(kLinha);
        out.Sql = (pivot.isEmpty() ? QStringLiteral("SELECT * FROM CONSTS") : pivot) + esquerdo;
    } else if (pivot.isEmpty()) {
        // With no pivot, the single row of CONSTS carries the two operands as C0 and C1.
        out.Sql = QStringLiteral("SELECT ") + esquerdo + QStringLiteral(" AS C0, ") + direito
            + QStringLiteral(" AS C1  FROM CONSTS");
    } else {
        // mid(6) drops "SELECT", so the result is "SELECT", then the operands as C0 and C1, then
        // "* FROM (pivot) AS V": the operands come before the pivot's own columns.
        out.Sql = QStringLiteral("SELECT ") + kLinha + esquerdo + QStringLiteral(" AS C0,") + kLinha + direito
            + QStringLiteral(" AS C1, ") + kLinha + pivot.mid(6);
    }

    // Position 0 holds the left operand's variables and 1 the right one's. Only one detail is kept
    // per position, field and reference.
    for (int pos = 0; pos < 2; ++pos) {
        for (const TVariavel &v : pos == 0 ? vars1 : vars2) {
            if (v.SQL.isEmpty())
                throw ErroCompilacao(regId, QStringLiteral("a variável #%1.%2 ficou sem instrução").arg(v.Tabela, v.CampoEscrito),
                                     pos + 1);
            RegraCompilada::Detalhe d;
            d.Posicao = pos;
            d.CmpId = v.CmpId;
            d.SqlOperando = v.SQL;
            d.QuaId = v.QuaId;
            d.Referencia = v.Referencia.isNull() ? 0 : v.Referencia.toInt();
            bool repetido = false;
            for (const auto &x : out.Detalhes)
                repetido |= x.Posicao == d.Posicao && x.CmpId == d.CmpId && x.Referencia == d.Referencia;
            if (!repetido)
                out.Detalhes.append(d);
        }
    }

    // What reaches the catalogue must read as a statement.
    try {
        // The translation serves only as a check and its result is discarded; the translator's
        // reason goes into the error.
        jet::translate(out.Sql);
    } catch (const jet::JetSqlError &e) {
        throw ErroCompilacao(regId, QStringLiteral("a instrução montada não é válida (%1)").arg(e.reason()));
    }
    return out;
}

void TdmValidaRegras::GeraSQLRegra(int regId)
{
    const RegraCompilada r = CompilaRegra(regId);
    if (r.Inalterada)
        return;
    db::Connection &c = conexao();
    // Opens a transaction only when none is active and commits only that one. Inside MontaRegras'
    // savepoint or a caller's transaction, the writes join the outer one.
    std::unique_ptr<db::Transaction> tr;
    if (!c.inTransaction())
        tr = std::make_unique<db::Transaction>(c);
    // The rule's details are replaced whole: all old rows go before the new ones are written.
    c.execute(QStringLiteral("delete from RegrasDetalhes where regId = :regId"), {{QStringLiteral("regId"), regId}});
    for (const auto &d : r.Detalhes)
        c.execute(QStringLiteral("insert into RegrasDetalhes (regId, rgcPosExp, cmpID, rgcsqlOp, quaId, rgcRef) values "
                                 "(:regId, :rgcPosExp, :cmpID, :rgcsqlOp, :quaID, :rgcRef)"),
                  {{QStringLiteral("regId"), regId},
                   {QStringLiteral("rgcPosExp"), d.Posicao},
                   {QStringLiteral("cmpID"), d.CmpId},
                   {QStringLiteral("rgcsqlOp"), ftMemo, d.SqlOperando},
                   {QStringLiteral("quaID"), ftInteger, d.QuaId},
                   {QStringLiteral("rgcRef"), d.Referencia}});
    gravaSql(c, regId, r.Sql, r.NumCamposPivot);
    if (tr)
        tr->commit();
}

QString TdmValidaRegras::MontaTemplateCampos(int regId, int numChavesPivot, const QString &tabela, bool superNormal,
                                             const QString &sqlPivot, int &numCamposPivot)
{
    db::Connection &c = conexao();
    numCamposPivot = 0;
    // The key is the primary key, or every column when the table has none. No columns at all means
    // the table is unknown.
    QStringList chaves = c.primaryKey(tabela);
    if (chaves.isEmpty())
        for (const db::ColumnInfo &col : c.columns(tabela))
            chaves << col.name;
    if (chaves.isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("tabela desconhecida \"%1\"").arg(tabela));
    for (QString &k : chaves)
        k = k.toUpper();

    QString cabeca = QStringLiteral("SELECT ^PROJECAO^") + kLinha + QStringLiteral("FROM ");
    QString juncao;
    if (!sqlPivot.trimmed().isEmpty()) {
        const QString pivot = sqlPivot.trimmed().toUpper();
        db::Rows abertos;
        try {
            abertos = c.select(m_parametros->SubstituiParametros(c, pivot));
        } catch (const std::exception &) {
            throw ErroCompilacao(regId, QStringLiteral("Consulta pivot inválida para regra %1 ").arg(regId));
        }
        numCamposPivot = int(abertos.columns.size());
        QStringList chavesPivot;
        for (int k = 0; k < qMin(numChavesPivot, int(abertos.columns.size())); ++k)
            chavesPivot << abertos.columns.at(k).toUpper();
        // With a pivot, V is left-joined to T on the key columns that are also among the pivot's
        // first REGNUMCHAVESPIVOT columns.
        cabeca = QStringLiteral("SELECT V.*, ^PROJECAO^") + kLinha + QStringLiteral("FROM (") + pivot
            + QStringLiteral(") AS V") + kLinha + QStringLiteral("LEFT JOIN") + kLinha;
        QStringList ligacoes;
        for (const QString &k : chaves)
            if (chavesPivot.contains(k))
                ligacoes << QStringLiteral("V.") + k + QStringLiteral("=T.") + k;
        juncao = QStringLiteral("ON (") + ligacoes.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    // A key column named like a parameter becomes a condition on that parameter, e.g. TAB.X=:X.
    // The others, CMPID excepted, become the grouping columns.
    const QStringList nomes = m_parametros->Nomes();
    QStringList condicoes, grupos;
    for (const QString &k : chaves) {
        if (nomes.contains(k))
            condicoes << tabela + QLatin1Char('.') + k + QStringLiteral("=:") + k;
        else if (k != QLatin1String("CMPID"))
            grupos << tabela + QLatin1Char('.') + k;
    }
    QString projecao = QStringLiteral("*");
    QString agrupamento;
    // For a super-normal table the inner select projects the grouping columns, then the
    // ^PROJECAOSUPER^ placeholder, grouped by those columns. Otherwise it takes "*".
    if (superNormal) {
        projecao = (grupos.isEmpty() ? QString() : grupos.join(QStringLiteral(", ")) + QStringLiteral(", "))
            + QStringLiteral("^PROJECAOSUPER^");
        if (!grupos.isEmpty())
            agrupamento = QStringLiteral("GROUP BY ") + grupos.join(QStringLiteral(", "));
    }
    // The shape is "SELECT ^PROJECAO^ FROM [pivot LEFT JOIN] (inner select) AS T [ON ...] WHERE
    // ^RESTRICOES^". The run fills the placeholders when it builds its queries
    // (MontaConsultasCampos).
    return cabeca + QStringLiteral("(SELECT ") + projecao + kLinha + QStringLiteral("FROM ") + tabela + QLatin1Char(' ')
        + (condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "))) + kLinha
        + agrupamento + QStringLiteral(") AS T") + kLinha + juncao + kLinha + QStringLiteral("WHERE ^RESTRICOES^");
}

void TdmValidaRegras::GeraSQLRegraCampos(int regId)
{
    db::Connection &c = conexao();
    const db::Rows r = c.select(
        QStringLiteral("SELECT REGID, REGTIPO, REGTEMPIVOT, REGSQLPIVOT, REGTRATADOPELOPROG, REGPIVOTLABEL, REGSQLEXP, TABNOME, "
                       "REGNUMCAMPOSPIVOT, REGNUMCHAVESPIVOT FROM REGRAS WHERE REGID = :REGID AND REGTIPO = 'O'"),
        {{QStringLiteral("REGID"), regId}});
    if (r.isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("a regra não existe ou não é do tipo O"));
    const QString tabela = texto(r.value(0, QStringLiteral("TABNOME"))).trimmed();
    if (tabela.isEmpty())
        throw ErroCompilacao(regId, QStringLiteral("a regra não diz a tabela"));
    // Whether the table is super-normal comes from BIB_TABELAS and decides whether the template
    // groups.
    const bool superNormal = logico(c.scalar(QStringLiteral("SELECT TABSUPERNORMAL FROM BIB_TABELAS WHERE TABNOME = :TABNOME"),
                                             {{QStringLiteral("TABNOME"), tabela}}));
    // The pivot is used only when REGTEMPIVOT is set; otherwise the template has no join.
    const QString pivot = logico(r.value(0, QStringLiteral("REGTEMPIVOT"))) ? texto(r.value(0, QStringLiteral("REGSQLPIVOT")))
                                                                            : QString();
    int numCampos = 0;
    const QString modelo = MontaTemplateCampos(regId, inteiro(r.value(0, QStringLiteral("REGNUMCHAVESPIVOT"))), tabela,
                                               superNormal, pivot, numCampos);
    if (modelo.isEmpty())
        return;
    gravaSql(c, regId, modelo, numCampos);
}

bool TdmValidaRegras::MontaRegra(int regId)
{
    // Dispatches on the rule kind. Any other kind, or a missing rule, returns false and writes
    // nothing.
    const QString tipo = texto(conexao().scalar(QStringLiteral("select REGTIPO from regras where regid = :REGID"),
                                                {{QStringLiteral("REGID"), regId}}))
                             .trimmed()
                             .toUpper();
    if (tipo == QLatin1String("O")) {
        GeraSQLRegraCampos(regId);
        return true;
    }
    if (tipo == QLatin1String("V") || tipo == QLatin1String("A") || tipo == QLatin1String("C")) {
        GeraSQLRegra(regId);
        return true;
    }
    return false;
}

int TdmValidaRegras::MontaRegras(const QList<int> &regras, const Continua &continua, QList<Falha> *falhas,
                                 const std::function<void(int)> &progresso)
{
    int feitas = 0;
    for (int regId : regras) {
        // A rule that does not compile is reported and the others go on; the
        // transaction of a caller stays usable on the server too.
        db::Savepoint passo(conexao());
        try {
            MontaRegra(regId);
            passo.release();
        } catch (const std::exception &e) {
            // The failure is recorded and the callback decides: false stops the loop and returns
            // that rule's id. Without a callback the loop goes on. A failed rule still counts
            // toward the progress.
            const QString msg = TextoErro(e);
            if (falhas)
                falhas->append({regId, msg});
            if (continua && !continua(regId, msg))
                return regId;
        }
        ++feitas;
        if (progresso)
            progresso(feitas);
    }
    // 0 means every rule was attempted, even if some failed.
    return 0;
}

namespace {

QList<int> regrasDe(db::Connection &c, const QString &sql)
{
    QList<int> l;
    // Each row's first column read as an integer.
    for (const auto &linha : c.select(sql).rows)
        l << inteiro(linha.value(0));
    return l;
}

} // namespace

int TdmValidaRegras::CompilaRegrasValor(const Continua &continua, QList<Falha> *falhas)
{
    // V and A rules compile together, in REGID order.
    return MontaRegras(regrasDe(conexao(), QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO IN ('V', 'A') ORDER BY REGID")),
                       continua, falhas);
}

int TdmValidaRegras::CompilaRegrasCampos(const Continua &continua, QList<Falha> *falhas)
{
    return MontaRegras(regrasDe(conexao(), QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO = 'O' ORDER BY REGID")),
                       continua, falhas);
}

int TdmValidaRegras::CompilaRegrasCondicionais(const Continua &continua, QList<Falha> *falhas)
{
    return MontaRegras(regrasDe(conexao(), QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO = 'C' ORDER BY REGID")),
                       continua, falhas);
}

// ---------------------------------------------------------------------------

bool LeListaMontagem(const QString &textoDado, ListaMontagem &lista, QString *erro)
{
    // The list is cleared first. On failure it keeps whatever was read before the bad piece.
    lista = {};
    auto falha = [&](const QString &m) {
        if (erro)
            *erro = m;
        return false;
    };
    const QString vazio = QStringLiteral("Nenhum valor foi informado para esta operação.");
    QString t = textoDado.trimmed();
    if (t.isEmpty())
        return falha(vazio);
    // One trailing ",", "-" or ";" is forgiven. Example: "1, 5-9, 12," gives the numbers 1 and 12
    // and the range 5 to 9.
    if (t.endsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char(';')))
        t.chop(1);
    const QStringList pecas = t.split(QLatin1Char(','));
    // Text that still ends in a blank piece, such as "3,,", counts as empty. Blank pieces in the
    // middle, as in "1,,2", are skipped.
    if (pecas.last().trimmed().isEmpty())
        return falha(vazio);
    auto numero = [](const QString &s, int &n) {
        const QString x = s.trimmed();
        if (x.isEmpty())
            return false;
        // Digits only, so signs and spaces inside a number are refused. A number too large for an
        // int fails toInt and is refused too.
        for (QChar c : x)
            if (!c.isDigit())
                return false;
        bool ok = false;
        n = x.toInt(&ok);
        return ok;
    };
    for (const QString &bruta : pecas) {
        const QString p = bruta.trimmed();
        if (p.isEmpty())
            continue;
        // A piece is split at its first "-". Both sides must be numbers, and the range is kept as
        // written, even when its start is above its end.
        const int traco = p.indexOf(QLatin1Char('-'));
        if (traco >= 0) {
            int a = 0, b = 0;
            if (!numero(p.left(traco), a) || !numero(p.mid(traco + 1), b))
                return falha(QStringLiteral("\"%1\" não é um número nem um intervalo de regras.").arg(p));
            lista.Intervalos.append({a, b});
        } else {
            int a = 0;
            if (!numero(p, a))
                return falha(QStringLiteral("\"%1\" não é um número nem um intervalo de regras.").arg(p));
            lista.Numeros.append(a);
        }
    }
    if (lista.Numeros.isEmpty() && lista.Intervalos.isEmpty())
        return falha(vazio);
    return true;
}

} // namespace qor::validation
