#pragma once
// What every coded rule shares: the company and month it reads, the three
// query shapes, the Variant comparison with Null, the number texts, the
// half-to-even rounding, the semester close and the field sum.
//
// Rules reach the database only through Consulta(), which binds the company
// (:ENTCODIGO) and the month (:MES, first day) and any further values the
// rule gives: nothing read from the data or typed by the user is pasted into
// rule SQL. A rule never writes, shows nothing and catches nothing: a failure
// leaves the rule and the engine records it against the rule's number.

#include "framework/Global.h"
#include "validation/RegrasProgramadas.h"

#include "platform/DbTypes.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace qor::rules {

using validation::TForm1;

// A rule that cannot go on (a missing configuration, a value that is not what
// the rule must read): the engine records it as the rule's failure.
class ErroRegra : public qor::Exception {
public:
    using qor::Exception::Exception;
};

// ---- Selection -----------------------------------------------------------

// The company code being validated (five characters) and its first
// character, the market prefix ('\0' for an empty code).
QString Empresa(const TForm1 &f);
QChar PrefixoEmpresa(const TForm1 &f);
// The reference month (its first day) and the month n months away.
QDate Mes(const TForm1 &f);
QDate MesDeslocado(const TForm1 &f, int n);
// The last semester close on or before the month: January to May give the
// previous December, June and December themselves, July to November June.
QDate FechamentoSemestre(const QDate &mes);

// The one operation flag a rule reads, by precedence over the company's
// flag word: pension 2, else insurance 1, else life 8, else DPVAT 0x100,
// else 0.
quint16 OperacaoPrincipal(quint16 operacoes);

// Runs a rule statement with :ENTCODIGO and :MES bound to the company and
// month, and the given values besides.
db::Rows Consulta(TForm1 &f, const QString &sql, const db::ParamList &extra = {});

// ---- Values --------------------------------------------------------------

// The number a stored value holds: nothing for Null; a text that is not a
// number is an ErroRegra naming the value.
std::optional<double> Numero(const QVariant &v);
// The number, Null counting as 0.
double NumeroOuZero(const QVariant &v);

enum class Comparacao { Menor, MenorIgual, Igual, Diferente, MaiorIgual, Maior };
// A stored value against a number under the rules' Variant semantics: Null
// ranks below every number, so "< 0" and "<> 0" hold for it and "= 0",
// "> 0" and ">= 0" do not.
bool ComparaValor(const QVariant &v, Comparacao op, double referencia);

// Whole-number rounding with halves to the even neighbour (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
double ArredondaPar(double v);
// Half away from zero to the given decimals, as the database's ROUND.
double Arredonda(double v, int casas);

// Number texts with decimal comma and thousands point.
// "###.00": 1234.5 -> "1234,50", 0.5 -> ",50", -2 -> "-2,00".
QString TextoSemMilhar(double v);
// "###,###,###,##0.00": 1234.5 -> "1.234,50", 0 -> "0,00".
QString TextoComMilhar(double v);
// The fixed text of a zero value in the value slots.
inline QString TextoZero() { return QStringLiteral("0,00"); }
// A number read back from one of the texts above (two decimals).
double ValorDoTexto(const QString &texto);
// "0,00" for zero, else "###.00".
QString TextoNumero(double v);
// The rule's "=" within its tolerance, on the numbers the two value texts
// show (so on values rounded to two decimals).
bool IgualNaTolerancia(const TForm1 &f, const QString &texto1, const QString &texto2);

// ---- Field catalogue -----------------------------------------------------

// One field of a quadro in the month: its title and the sum of its stored
// values for the company and month in the value table (Null counting 0, no
// row 0). A field not in force has an empty title, value 0 and Vigente false.
struct TInfoContaPreenchida {
    int CmpID = 0;
    QString Titulo;
    double Valor = 0;
    bool Vigente = false;
};
// `tabela` is one of the program's value table names, never data.
TInfoContaPreenchida SomaCampos(TForm1 &f, int quaId, int cmpId, const QString &tabela);
// The same at another month (the field in force at that month).
TInfoContaPreenchida SomaCampos(TForm1 &f, int quaId, int cmpId, const QString &tabela, const QDate &mes);

// The field query: one field of a quadro in force at month `mes`, with the
// first stored value of the company in that month. Not in force: CmpID 0,
// empty title, no value; in force without a row or with a Null value: its
// id and title, no value.
struct CampoMes {
    int CmpID = 0;
    QString Titulo;
    std::optional<double> Stored;
    double valor() const { return Stored.value_or(0.0); }
};
CampoMes ConsultaCampo(TForm1 &f, int quaId, int cmpId, const QString &tabela, const QDate &mes);

// The catalogue title of a register column (cmpTitulo of the table's field
// named so), empty when the catalogue has none; `cache` keeps the titles
// read within one rule.
QString TituloColuna(TForm1 &f, QHash<QString, QString> &cache, const QString &tabela, const QString &coluna);

// Comma list of ids for an IN (...) of rule SQL (numbers only).
QString ListaIds(const QList<int> &ids);

// ---- The regulator's process database -----------------------------------

// The database file that holds the regulator's table processo(numero_zorpa);
// empty when none is configured.
void DefineBaseProcessos(const QString &arquivo);
QString BaseProcessos();
// True when the process number is registered there. Without a configured
// database the rule cannot judge and raises ErroRegra.
bool ProcessoExiste(TForm1 &f, const QString &numero);

// ---- Reporting -----------------------------------------------------------

// Files the failure report as it stands.
void Reporta(TForm1 &f);
// The report with operands of one failure with a blank key and location:
// the left text and value, the comparison, the right value and text.
void PreencheOperandos(TForm1 &f, const QString &texto1, const QVariant &valor1, const QString &operador,
                       const QVariant &valor2, const QString &texto2);

// ---- Registration --------------------------------------------------------

// Every rule number registered through the two calls below, in order.
QList<int> &RegrasRegistradas();
// One routine under its rule number.
void RegistraRotina(int regra, void (*rotina)(TForm1 &));
// Every row of a family's table (rows with a member `regra`) under its rule
// number, run by the family's helper. The table must outlive the registry.
template <typename T, typename F>
void RegistraTabela(const std::vector<T> &tabela, F executa)
{
    for (const T &r : tabela) {
        RegrasRegistradas().append(r.regra);
        validation::RegistraRegra(r.regra, [&r, executa](TForm1 &f) {
            executa(f, r);
            return true;
        });
    }
}

} // namespace qor::rules
