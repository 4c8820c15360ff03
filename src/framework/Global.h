#pragma once
// Shared data routines of the whole program: the exceptions meant for the user,
// query parameters typed by provider, reference-month literals, period and
// quarter arithmetic, comparison with tolerance, Brazilian number and date
// texts, CPF/CNPJ masks and check digits, and a few schema and file helpers.
//
// Everything here is free of widgets and holds no state: what depends on the
// selection (framework/Selecao.h) takes it as an argument. All routines run
// on the user-interface thread.

#include "platform/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

class QObject;

namespace qor {

namespace db {
class Connection;
class Query;
} // namespace db

// ---------------------------------------------------------------------------
// Exceptions

// The program's general exception: a Portuguese message for the user.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An error meant for the user: input refused or a precondition not met. The
// default handler shows its message; a window whose close raises it stays
// open.
class EQorError : public Exception {
public:
    using Exception::Exception;
};

// The text to show the user for any failure: the Portuguese message of the
// program's own exceptions and of database errors, else what the library said.
QString TextoErro(const std::exception &e);

// A text that is not a number, a date or a Boolean in the expected notation.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value outside the range a routine is defined for (a quarter code whose
// last digit is not 1 to 4).
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Fixes the number and date conventions of the whole process: decimal
// separator ",", thousands separator ".", dates "dd/mm/yyyy" (the default
// QLocale becomes Brazilian Portuguese). main() calls it before any window
// exists. The routines of this header do not depend on it: they always use
// those conventions.
void InicializaFormatos();

// ---------------------------------------------------------------------------
// Query parameters and SQL literals

// Sets every parameter named `nome` (without regard to case) of the query to
// `valor`, typed by the provider of the query's connection:
//  - a date (ftDate/ftDateTime) that is not Null: on the server side typed
//    ftDateTime with the date value; on the embedded side typed ftString with
//    the date's ISO storage text ("yyyy-MM-dd", or "yyyy-MM-dd hh:mm:ss" when
//    it has a time of day), never a day/month text;
//  - a Null date keeps the given type and stays Null;
//  - a Boolean: server side ftInteger 1 (true) or 0 (false or Null); embedded
//    side ftBoolean with the value;
//  - anything else: the given type and value.
// A name the statement does not hold changes nothing and raises nothing. The
// query is neither opened nor run; errors of the data-access layer pass.
void SetaParametroADO(db::Query &query, const QString &nome, const QVariant &valor,
                      db::FieldType tipo);

// The Jet date literal "#mm/dd/yyyy#" (non-empty flag, callers pass "S") or
// the text "dd/mm/yyyy" (empty flag) of the date moved back `mesesAtras`
// months (0, 1 or 2 in practice; any count works, the year carried over).
// The day is kept as given. An invalid date gives empty text.
QString FormataDataReferencia(int mesesAtras, const QString &flag, const QDate &data);

// The text with every "," replaced by "." (numbers pasted into SQL text).
QString TrocaVirgulaPorPonto(const QString &texto);

// The Boolean a stored value stands for: -1/0 (or any number), a Boolean, or
// text ("true" in any case, or a number); Null and anything else are false.
bool ValorLogico(const QVariant &v);

// `seVerdadeiro` when the condition converts to true, else `seFalso`. Raises
// EConvertError when it does not convert to a Boolean (Null, other text).
QVariant IfThenVariant(const QVariant &condicao, const QVariant &seVerdadeiro,
                       const QVariant &seFalso);

// The n-th piece (from 1) of the text cut at the separator; empty text when
// n < 1 or there are fewer pieces. An empty piece is a valid result.
QString ExtraiCampo(const QString &texto, QChar separador, int n);

// The first five characters (the whole text when shorter).
QString ExtraiCodigoEntidade(const QString &texto);

// The text without any occurrence of `c`.
QString RemoveCaractere(const QString &texto, QChar c);

// Appends "," + item to the list text, or just the item when it is empty.
void AdicionaItemVirgula(QString &lista, const QString &item);
// The same with the given separator.
void AdicionaItemSeparador(QString &lista, const QString &item, const QString &separador);

// The text upper-cased (accented letters included). The object is ignored.
QString Maiusculas(const QObject *ignorado, const QString &texto);
QString Maiusculas(const QString &texto);

// The text preceded by d + 1 blanks, where d = round(width / 2) -
// round(length / 2) with halves rounded to even; unchanged when d < 0.
QString CentralizaTexto(const QString &texto, int largura);

// Reads the text as an INI file. When it has a section named by the number
// with at least one line, that section's lines ("name=value"), each followed
// by one blank; otherwise the whole text unchanged.
QString RetornaTextoSecao(const QString &textoIni, int secao);

// The value of a key of the connection string (keys without regard to case),
// empty when absent.
QString LeParametroConexao(const db::Connection &conexao, const QString &chave);
// Replaces the key's value in place, appends a new key at the end, removes the
// key when the value is empty; the connection must be closed.
void GravaParametroConexao(db::Connection &conexao, const QString &chave, const QString &valor);

// The same two operations on a connection-string text.
QString LeParametroTexto(const QString &connectionString, const QString &chave);
QString GravaParametroTexto(const QString &connectionString, const QString &chave,
                            const QString &valor);

// ---------------------------------------------------------------------------
// Wording, files, schema, compaction, register lookups

// Replaces every "<#>entidade<#>" and "<#>judiciais<#>" by the wording of the
// market: 1 "entidade"/"benefícios", 2 "empresa"/"sinistros", 6 "empresa de
// capitalização"/"títulos sorteados e/ou resgatados", any other market
// removes both.
QString AjustaTextoTipoEmpresa(const QString &texto, int mercado);

// Folder and name joined with exactly one "/" (an empty folder gives "/" and
// the name).
QString JuntaCaminho(const QString &pasta, const QString &nome);

// The system's temporary folder, ending with "/".
QString RetornaPastaTemp();

// Schema lists. Each empties the list(s) and fills them when the connection
// is given and open; otherwise nothing happens. Errors of the layer pass.
void RetornaTabelas(db::Connection *conexao, QStringList &lista);
void RetornaCampos(db::Connection *conexao, const QString &tabela, QStringList &lista);
void RetornaChavePrimaria(db::Connection *conexao, const QString &tabela, QStringList &lista);
// Names and type texts: NomeTipoColuna of the column's code, followed by
// " (" + length + ")" for text and binary columns with a declared length.
void RetornaColunasTipos(db::Connection *conexao, const QString &tabela, QStringList &nomes,
                         QStringList &tipos);

// Schema type codes: 2 "SmallInt", 3 "Int", 5 "Float", 11 "Bit", 17
// "TinyInt", 128 "VarBinary", 129 "VarChar", 130 "SysName", 135 "DateTime";
// any other code gives empty text.
QString NomeTipoColuna(int codigo);
// The schema type code of a field type: SmallInt 2; Integer, LargeInt and
// AutoInc 3; Float 5; Currency 6; Boolean 11; Blob 128; text types 130; Date
// and DateTime 135; Unknown 0.
int CodigoTipoColuna(db::FieldType tipo);

// Writes a compacted copy of the database file `origem` into `destino`. False
// when it could not (missing or unreadable source, existing target, any
// failure); never raises.
bool CompactaBanco(const QString &origem, const QString &destino);

// True unless the company's register row of the month says "S" in
// entFinsLucrativos (no row and Null count as non-profit). EQorError without
// an open connection; database errors pass.
bool SemFinsLucrativos(db::Connection *conexao, const QString &empresa, const QDate &mes);

// ---------------------------------------------------------------------------
// Periods and tolerance

int MesDaData(const QDate &data);                 // 1-12
int TrimestreDaData(const QDate &data);           // (month + 2) div 3
int TrimestreReferencia(const QDate &mes);       // year * 10 + quarter of the month
QDate InicioTrimestre(int codigoTrimestre);       // first day of the quarter's first month
QDate UltimoMesTrimestre(int codigoTrimestre);    // first day of the quarter's last month
QDate UltimoDiaMes(const QDate &data);            // last day of the date's month

// Result := Null, then the first day of the month n months after the date's
// month (n may be negative). An invalid date leaves Null.
void DeslocaMes(int n, QVariant &resultado, const QDate &data);
QDate DeslocaMes(int n, const QDate &data);
// As DeslocaMes, except that n = -1 from a January date leaves Null.
void DeslocaMesNoAno(int n, QVariant &resultado, const QDate &data);

bool ReferenciaDesdeMarco2002(const QDate &mes);   // 01/03/2002 <= month <= 01/01/2100
bool ReferenciaDesde2002(const QDate &mes);        // 01/01/2002 <= month <= 01/01/2100

// x op y with y widened by a margin from the tolerance t: t below 1 is a
// fraction (rate t * 100 %), from 1 up a percentage; margin |y * rate / 100|,
// at least 1 for "=", "<=" and ">="; t = 0 compares exactly. Operators "=",
// "<", ">", "<=", ">=", "<>" (exact text); any other gives false. In the
// month 01/09/2000 with n > 0 the tolerance becomes n * 0.5.
bool ComparaComTolerancia(int n, const QString &operador, double x, double y, double tolerancia,
                          const QDate &mes);
// |x - y| <= |t|.
bool DentroDaTolerancia(double x, double y, double tolerancia);
// x < y, false when they are equal.
bool ValorMenor(double x, double y);
double MaiorValor(double a, double b);   // a when a > b, else b
double MenorValor(double a, double b);   // a when a < b, else b

// ---------------------------------------------------------------------------
// Brazilian number and date texts

// The amount a text in the Brazilian notation denotes ("1.234.567,891"):
// empty text is 0, every "." is dropped, "," is the decimal separator, the
// result keeps at most four decimals. Raises EConvertError for anything else
// (blank text included).
double TextoParaValor(const QString &texto);

// Formats a number with a picture mask, with "," as decimal and "." as
// thousands separator, as every display and report of the program shows them:
//   "0"  a digit always shown        "#"  a digit shown when significant
//   "."  the place of the decimal separator (first one only)
//   ","  anywhere left of it: thousands separators on
//   "pos;neg;zero" sections; '...' or "..." literal text; other characters
//   are literal.
// Rounding is half away from zero on the value's 15 significant digits (so
// 2.675 with two decimals gives "2,68"). A negative value without its own
// section gets a leading "-", but not when it rounds to zero.
// Examples: FormataValor(1234.5, "#,##0.00") == "1.234,50";
//           FormataValor(1234.5, ",#0.00")   == "1.234,50";
//           FormataValor(0.5, "###.00")      == ",50";
//           FormataValor(-3, "0.00")         == "-3,00";
//           FormataValor(0, "#,##0.00;(#,##0.00);-") == "-".
QString FormataValor(double valor, const QString &mascara);
// "#,##0" followed by the given number of decimals ("#,##0.00" for 2).
QString FormataValorCasas(double valor, int casasDecimais);
// A number as plain text: up to 15 significant digits, "," as decimal
// separator, no thousands separator ("1234,5", "0,1", "1E20").
QString ValorParaTexto(double valor);

QString FormataData(const QDate &data);              // "dd/mm/yyyy", empty when invalid
QString FormataDataHora(const QDateTime &dataHora);  // "dd/mm/yyyy hh:mm:ss"
QString FormataMesAno(const QDate &data);            // "mm/yyyy"
// The company code of the report headers: the first five characters with "-"
// before the last ("12345" -> "1234-5", "ABC" -> "AB-C", "" -> "-").
QString EntCodigoCalc(const QString &codigo);
// "dd/mm/yyyy" (day and month of one or two digits) to a date; EConvertError
// otherwise.
QDate TextoParaData(const QString &texto);
// "mm/yyyy" to the first day of that month; EConvertError otherwise.
QDate MesAnoParaData(const QString &texto);

// ---------------------------------------------------------------------------
// CPF and CNPJ

// 11 characters: "###.###.###-##"; 14 characters: "AA.AAA.AAA/AAAA-AA";
// any other length unchanged.
QString FormataCPFCNPJ(const QString &texto);
// The text without its 3rd, 7th, 11th and 16th characters.
QString RetiraMascaraCNPJ(const QString &texto);

// The alphanumeric CNPJ: a 12-character base of digits and capital letters
// (never I, O, U, Q, F) and two decimal check digits. The three failures of
// CnpjCharValue/CnpjCheckDigits are raised as qor::Exception.
class TCNPJ {
public:
    TCNPJ() = delete;
    // Without blanks, "-", "." and "/", ASCII letters made capital.
    static QString NormalizeCnpj(const QString &texto);
    // Code - 48 for "0"-"9" and "A"-"Z"; raises "Caractere inválido no CNPJ: c".
    static int CnpjCharValue(QChar c);
    // The two check digits of a 12-character base (masked or not).
    static QString CnpjCheckDigits(const QString &base);
    // True for a valid CNPJ, masked or not, any letter case; never raises.
    static bool IsValidCnpj(const QString &texto);
};

bool ValidaCNPJ(const QString &texto);            // TCNPJ::IsValidCnpj
// An 11-digit CPF (blanks around ignored) with correct check digits. A text
// with anything but digits is simply not valid.
bool ValidaCPF(const QString &texto);
// A 14-character CNPJ: all digits with correct check digits; a text with
// letters or punctuation must pass the alphanumeric test instead.
bool ValidaCNPJNumerico(const QString &texto);
// False for blank text; CPF test for 11 characters, CNPJ test for 14, false
// for any other length.
bool ValidaCPFCNPJ(const QString &texto);

} // namespace qor
