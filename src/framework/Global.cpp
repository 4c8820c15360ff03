/*
 * Shared helpers: SQL-literal and text pieces, connection-string key editing, month and quarter
 * arithmetic, tolerance comparisons, Brazilian number and date conversion, and CPF/CNPJ check
 * digits. Numbers are read with ',' as the decimal mark and '.' as the thousands mark, and written
 * the same way. FormataValor writes them by splitting a mask with secoesMascara, parsing one
 * section with analisaSecao, rounding the digits with digitosArredondados and laying them out with
 * aplicaSecao. Conversions that cannot succeed throw EConvertError, ERangeError or Exception with
 * a Portuguese message, while the Valida* checks return false instead.
 */
#include "framework/Global.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace qor {

// Stores the message twice: as the std::runtime_error text, converted with toStdString, and as the
// QString m_message.
Exception::Exception(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

void InicializaFormatos()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

namespace {

// Nearest integer, halves to the even neighbour.
long long arredondaPar(double v)
{
    // Works on the distance from the floor, so negatives round the same way: 2.5 gives 2 and 3.5
    // gives 4, while -2.5 has floor -3, distance 0.5 and odd -3, so it gives -2.
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return static_cast<long long>(f) + 1;
    if (diff < 0.5)
        return static_cast<long long>(f);
    const auto fi = static_cast<long long>(f);
    return (fi % 2 == 0) ? fi : fi + 1;
}

} // namespace

// ---------------------------------------------------------------------------
// SQL literals and text pieces

QString FormataDataReferencia(int mesesAtras, const QString &flag, const QDate &data)
{
    if (!data.isValid())
        return QString();
    int ano = data.year();
    // The month moves back mesesAtras months and the year wraps, while the day is copied
    // unchanged: month 2 with mesesAtras 3 gives month 11 of the year before, and a negative count
    // moves forward.
    int mes = data.month() - mesesAtras;
    while (mes < 1) {
        mes += 12;
        --ano;
    }
    while (mes > 12) {
        mes -= 12;
        ++ano;
    }
    const QString dd = QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    const QString aaaa = QString::number(ano);
    // Any non-empty flag gives the #mm/dd/aaaa# literal, e.g. day 5 of month 3 as #03/05/aaaa#;
    // otherwise the text is dd/mm/aaaa.
    if (!flag.isEmpty())
        return QLatin1Char('#') + mm + QLatin1Char('/') + dd + QLatin1Char('/') + aaaa + QLatin1Char('#');
    return dd + QLatin1Char('/') + mm + QLatin1Char('/') + aaaa;
}

QString TrocaVirgulaPorPonto(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

bool ValorLogico(const QVariant &v)
{
    // Null or invalid is false. Booleans and numbers are true when non-zero. Every other type goes
    // through its text, which is true only for "true" in any case or for a dot-decimal number
    // other than zero, so "1,5" and "sim" are false.
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0;
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

QVariant IfThenVariant(const QVariant &condicao, const QVariant &seVerdadeiro,
                       const QVariant &seFalso)
{
    auto falha = [&]() {
        return EConvertError(QStringLiteral("Não foi possível converter o valor \"%1\" em Verdadeiro/Falso.")
                                 .arg(condicao.isNull() ? QStringLiteral("Nulo") : condicao.toString()));
    };
    // Unlike ValorLogico, a null or unreadable condition throws instead of counting as false; a
    // null one is shown as "Nulo" in the message.
    if (condicao.isNull())
        throw falha();
    bool cond = false;
    switch (condicao.typeId()) {
    case QMetaType::Bool:
        cond = condicao.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        cond = condicao.toLongLong() != 0;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        cond = condicao.toDouble() != 0.0;
        break;
    case QMetaType::QString: {
        const QString s = condicao.toString().trimmed();
        // Text accepts true/verdadeiro and false/falso in any case, and otherwise a number with
        // ',' or '.' as the decimal mark: "0,0" is false, "2" is true and "sim" throws.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("verdadeiro"), Qt::CaseInsensitive) == 0) {
            cond = true;
        } else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                   || s.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0) {
            cond = false;
        } else {
            bool ok = false;
            const double d = TrocaVirgulaPorPonto(s).toDouble(&ok);
            if (!ok)
                throw falha();
            cond = d != 0.0;
        }
        break;
    }
    // Any other type, such as a date, throws.
    default:
        throw falha();
    }
    // Returns one of the two given values as it was passed, without converting it.
    return cond ? seVerdadeiro : seFalso;
}

QString ExtraiCampo(const QString &texto, QChar separador, int n)
{
    // Fields count from 1: for "a;b;c" with ';', n 2 gives "b", and n 3 gives "c", taken from the
    // tail after the loop. n 4, or n below 1, gives empty text, and two adjacent separators give
    // an empty field.
    if (n < 1)
        return QString();
    int peca = 1;
    QString atual;
    for (const QChar c : texto) {
        if (c == separador) {
            if (peca == n)
                return atual;
            atual.clear();
            ++peca;
        } else {
            atual += c;
        }
    }
    return peca == n ? atual : QString();
}

QString ExtraiCodigoEntidade(const QString &texto)
{
    // The first five characters, or the whole text when it is shorter.
    return texto.left(5);
}

QString RemoveCaractere(const QString &texto, QChar c)
{
    QString r = texto;
    r.remove(c);
    return r;
}

void AdicionaItemVirgula(QString &lista, const QString &item)
{
    AdicionaItemSeparador(lista, item, QStringLiteral(","));
}

void AdicionaItemSeparador(QString &lista, const QString &item, const QString &separador)
{
    // An empty list takes the item alone, so the separator never leads; an empty item still adds a
    // separator to a non-empty list.
    if (lista.isEmpty())
        lista = item;
    else
        lista += separador + item;
}

QString Maiusculas(const QObject *, const QString &texto)
{
    // The object is ignored, so the result matches the one-argument form.
    return Maiusculas(texto);
}

QString Maiusculas(const QString &texto)
{
    return texto.toUpper();
}

QString CentralizaTexto(const QString &texto, int largura)
{
    // Both halves are rounded to even before subtracting: width 10 and a 4-letter text give 5 - 2
    // = 3, and d + 1 = 4 spaces go before the text. Only the left side is padded, and when d is
    // below 0 (e.g. width 4 and 6 letters) the text comes back as it is.
    const long long d = arredondaPar(largura / 2.0) - arredondaPar(texto.size() / 2.0);
    if (d < 0)
        return texto;
    return QString(static_cast<qsizetype>(d + 1), QLatin1Char(' ')) + texto;
}

QString RetornaTextoSecao(const QString &textoIni, int secao)
{
    const QString procurada = QString::number(secao);
    // Lines split on CR LF, CR or LF and are trimmed; blank lines and those starting with ';' are
    // skipped.
    const QStringList linhas = textoIni.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool dentro = false;
    bool achou = false;
    QStringList itens;
    for (const QString &bruta : linhas) {
        const QString s = bruta.trimmed();
        if (s.isEmpty() || s.startsWith(QLatin1Char(';')))
            continue;
        if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
            const QString nome = s.mid(1, s.size() - 2).trimmed();
            // Only the first section of that name counts, as a reader of
            // such files finds it.
            dentro = !achou && nome.compare(procurada, Qt::CaseInsensitive) == 0;
            if (dentro)
                achou = true;
            continue;
        }
        if (!dentro)
            continue;
        const qsizetype igual = s.indexOf(QLatin1Char('='));
        // A key=value line is kept with the spaces around its first '=' removed; a line without
        // '=', or one starting with it, is kept as it stands.
        if (igual > 0)
            itens << s.left(igual).trimmed() + QLatin1Char('=') + s.mid(igual + 1).trimmed();
        else
            itens << s;
    }
    // When the section is missing or has no entries, the whole input comes back; otherwise each
    // entry is followed by one space, so the result ends with a space.
    if (itens.isEmpty())
        return textoIni;
    QString r;
    for (const QString &l : itens)
        r += l + QLatin1Char(' ');
    return r;
}

// ---------------------------------------------------------------------------
// Connection-string keys

namespace {

QString chaveDoItem(const QString &item, bool *temIgual)
{
    // The key is the trimmed text before the first '='; temIgual says whether there was one, since
    // an item without '=' has no key at all.
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    *temIgual = igual >= 0;
    return igual >= 0 ? item.left(igual).trimmed() : QString();
}

QStringList itensConexao(const QString &cs)
{
    // Items that are empty or only spaces are dropped, so "a=1;;b=2;" has two items; the items
    // kept retain their spaces.
    QStringList itens;
    for (const QString &item : cs.split(QLatin1Char(';'))) {
        if (!item.trimmed().isEmpty())
            itens << item;
    }
    return itens;
}

} // namespace

QString LeParametroTexto(const QString &connectionString, const QString &chave)
{
    const QString alvo = chave.trimmed();
    // The first item whose key matches, ignoring case and the spaces around it, gives everything
    // after its first '=', untrimmed; no match gives empty text, the same as an empty value.
    for (const QString &item : itensConexao(connectionString)) {
        bool temIgual = false;
        const QString k = chaveDoItem(item, &temIgual);
        if (temIgual && k.compare(alvo, Qt::CaseInsensitive) == 0)
            return item.mid(item.indexOf(QLatin1Char('=')) + 1);
    }
    return QString();
}

QString GravaParametroTexto(const QString &connectionString, const QString &chave,
                            const QString &valor)
{
    const QString alvo = chave.trimmed();
    // Only the first matching item changes. An empty value removes it, or leaves the string as it
    // was when nothing matches, apart from the empty items dropped by itensConexao.
    QStringList itens = itensConexao(connectionString);
    bool achou = false;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        bool temIgual = false;
        const QString k = chaveDoItem(itens[i], &temIgual);
        if (!temIgual || k.compare(alvo, Qt::CaseInsensitive) != 0)
            continue;
        achou = true;
        if (valor.isEmpty()) {
            itens.removeAt(i);
        } else {
            // The pair keeps its place and its key as written.
            itens[i] = itens[i].left(itens[i].indexOf(QLatin1Char('=')) + 1) + valor;
        }
        break;
    }
    // A new pair goes at the end with the trimmed key: "A=1" with key " b " and value "2" gives
    // "A=1;b=2".
    if (!achou && !valor.isEmpty())
        itens << alvo + QLatin1Char('=') + valor;
    return itens.join(QLatin1Char(';'));
}

// ---------------------------------------------------------------------------
// Wording and files

QString AjustaTextoTipoEmpresa(const QString &texto, int mercado)
{
    QString entidade;
    QString judiciais;
    switch (mercado) {
    case 1:
        entidade = QStringLiteral("entidade");
        judiciais = QStringLiteral("benefícios");
        break;
    case 2:
        entidade = QStringLiteral("empresa");
        judiciais = QStringLiteral("sinistros");
        break;
    case 6:
        entidade = QStringLiteral("empresa de capitalização");
        judiciais = QStringLiteral("títulos sorteados e/ou resgatados");
        break;
    default:
        break;
    }
    // Both markers take the wording of mercado 1, 2 or 6; for any other value they are replaced
    // with empty text.
    QString r = texto;
    r.replace(QStringLiteral("<#>entidade<#>"), entidade);
    r.replace(QStringLiteral("<#>judiciais<#>"), judiciais);
    return r;
}

QString JuntaCaminho(const QString &pasta, const QString &nome)
{
    QString n = nome;
    // Every leading '/' of the name is removed, so exactly one separator joins the parts: "dir/"
    // with "/a.txt" and "dir" with "a.txt" both give "dir/a.txt".
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    if (pasta.endsWith(QLatin1Char('/')))
        return pasta + n;
    return pasta + QLatin1Char('/') + n;
}

QString RetornaPastaTemp()
{
    QString p = QDir::tempPath();
    // A trailing '/' is added so that a file name can be appended directly.
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString NomeTipoColuna(int codigo)
{
    switch (codigo) {
    case 2: return QStringLiteral("SmallInt");
    case 3: return QStringLiteral("Int");
    case 5: return QStringLiteral("Float");
    case 11: return QStringLiteral("Bit");
    case 17: return QStringLiteral("TinyInt");
    case 128: return QStringLiteral("VarBinary");
    case 129: return QStringLiteral("VarChar");
    case 130: return QStringLiteral("SysName");
    case 135: return QStringLiteral("DateTime");
    // Unlisted codes give empty text.
    default: return QString();
    }
}

int CodigoTipoColuna(db::FieldType tipo)
{
    using db::FieldType;
    // Several field types share a code: Integer, LargeInt and AutoInc all give 3, String,
    // FixedChar and Memo give 130, and Unknown gives 0.
    switch (tipo) {
    case FieldType::SmallInt: return 2;
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc: return 3;
    case FieldType::Float: return 5;
    case FieldType::Currency: return 6;
    case FieldType::Boolean: return 11;
    case FieldType::Blob: return 128;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: return 130;
    case FieldType::Date:
    case FieldType::DateTime: return 135;
    case FieldType::Unknown: return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Periods and tolerance

int MesDaData(const QDate &data)
{
    return data.month();
}

int TrimestreDaData(const QDate &data)
{
    // Months 1-3 give 1, 4-6 give 2, 7-9 give 3 and 10-12 give 4; month 5 gives (5 + 2) / 3 = 2.
    return (data.month() + 2) / 3;
}

int TrimestreReferencia(const QDate &m)
{
    if (!m.isValid())
        return 0;
    // The code is the year times ten plus the quarter, so month 5 of year Y gives Y*10 + 2; an
    // invalid date gives 0.
    return m.year() * 10 + TrimestreDaData(m);
}

namespace {

QDate mesDoTrimestre(int codigo, int mes)
{
    // The last digit of the code is the quarter and the rest is the year. A quarter outside 1-4, a
    // negative code, or a year that QDate refuses, such as 0, throws ERangeError.
    const int q = codigo % 10;
    const QDate d(codigo / 10, mes, 1);
    if (q < 1 || q > 4 || !d.isValid())
        throw ERangeError(QStringLiteral("Código de trimestre inválido: %1.").arg(codigo));
    return d;
}

} // namespace

QDate InicioTrimestre(int codigoTrimestre)
{
    // First month of the quarter, on day 1: quarter 3 gives (3 - 1) * 3 + 1 = 7.
    return mesDoTrimestre(codigoTrimestre, (codigoTrimestre % 10 - 1) * 3 + 1);
}

QDate UltimoMesTrimestre(int codigoTrimestre)
{
    // Last month of the quarter, on day 1 rather than its last day: quarter 3 gives month 9.
    return mesDoTrimestre(codigoTrimestre, (codigoTrimestre % 10) * 3);
}

QDate UltimoDiaMes(const QDate &data)
{
    if (!data.isValid())
        return QDate();
    return QDate(data.year(), data.month(), data.daysInMonth());
}

QDate DeslocaMes(int n, const QDate &data)
{
    if (!data.isValid())
        return QDate();
    int ano = data.year();
    int mes = data.month() + n;
    // The year moves by whole twelve-month steps rounded toward minus infinity, and the month
    // wraps into 1-12. Month 1 with n -1 gives mes 0, the year minus 1 and month 12; month 12 with
    // n 13 gives mes 25, the year plus 2 and month 1. The day is always 1.
    ano += (mes - 1 >= 0) ? (mes - 1) / 12 : -((12 - mes) / 12);
    mes = ((mes - 1) % 12 + 12) % 12 + 1;
    return QDate(ano, mes, 1);
}

void DeslocaMes(int n, QVariant &resultado, const QDate &data)
{
    // The result is reset first, so an invalid date leaves a null QVariant instead of an earlier
    // value.
    resultado = QVariant();
    const QDate d = DeslocaMes(n, data);
    if (d.isValid())
        resultado = d;
}

void DeslocaMesNoAno(int n, QVariant &resultado, const QDate &data)
{
    resultado = QVariant();
    // Only a step of exactly -1 from January is refused, leaving the result null; every other step
    // goes to DeslocaMes.
    if (n == -1 && data.isValid() && data.month() == 1)
        return;
    DeslocaMes(n, resultado, data);
}

namespace {

bool referenciaEntre(const QDate &m, const QDate &inicio)
{
    // Both bounds are inclusive and the upper one is fixed; an invalid month is never in range.
    return m.isValid() && inicio <= m && m <= QDate(2100, 1, 1);
}

} // namespace

bool ReferenciaDesdeMarco2002(const QDate &mes)
{
    return referenciaEntre(mes, QDate(2002, 3, 1));
}

bool ReferenciaDesde2002(const QDate &mes)
{
    return referenciaEntre(mes, QDate(2002, 1, 1));
}

bool ComparaComTolerancia(int n, const QString &operador, double x, double y, double tolerancia,
                          const QDate &mes)
{
    double t = tolerancia;
    // For that one reference month, with n positive, the given tolerance is replaced by n * 0.5,
    // which is then read by the same rule below.
    if (n > 0 && mes == QDate(2000, 9, 1))
        t = n * 0.5;

    double inferior = y;
    double superior = y;
    if (t != 0.0) {
        // A tolerance below 1 is a fraction and 1 or more is a percentage, so 0.05 and 5 both mean
        // 5%. With y 1000 the margin is 50, and "=" accepts x from 950 to 1050; with y 10 the 0.5
        // margin is raised to 1 for "=", "<=" and ">=", but not for "<", ">" or "<>".
        const double taxa = t < 1 ? t * 100.0 : t;
        double margem = std::fabs(y * taxa / 100.0);
        if (margem < 1.0
            && (operador == QLatin1String("=") || operador == QLatin1String("<=")
                || operador == QLatin1String(">=")))
            margem = 1.0;
        inferior = y - margem;
        superior = y + margem;
    }

    // Each operator tests against the widened band: "<" needs x below y minus the margin and "<>"
    // needs x outside the band. A zero tolerance gives plain comparisons with y, and an unknown
    // operator gives false.
    if (operador == QLatin1String("="))
        return inferior <= x && x <= superior;
    if (operador == QLatin1String("<"))
        return x < inferior;
    if (operador == QLatin1String(">"))
        return x > superior;
    if (operador == QLatin1String("<="))
        return x <= superior;
    if (operador == QLatin1String(">="))
        return x >= inferior;
    if (operador == QLatin1String("<>"))
        return x < inferior || x > superior;
    return false;
}

bool DentroDaTolerancia(double x, double y, double tolerancia)
{
    // The tolerance's sign is ignored, and zero means exact equality.
    return std::fabs(x - y) <= std::fabs(tolerancia);
}

bool ValorMenor(double x, double y)
{
    if (DentroDaTolerancia(x, y, 0))
        return false;
    return x < y;
}

double MaiorValor(double a, double b)
{
    return a > b ? a : b;
}

double MenorValor(double a, double b)
{
    return a < b ? a : b;
}

// ---------------------------------------------------------------------------
// Brazilian number texts

double TextoParaValor(const QString &texto)
{
    // Empty text is 0, but text of only spaces fails the format below and throws.
    if (texto.isEmpty())
        return 0.0;
    // Every '.' is dropped as a thousands mark wherever it stands. The rest must be digits with at
    // most one ',' and an optional exponent, so "1.234,5" reads as 1234.5, "1.5" as 15, and
    // "1,2,3" throws.
    const QString semMilhar = RemoveCaractere(texto, QLatin1Char('.'));
    static const QRegularExpression formato(
        QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    auto falha = [&]() {
        return EConvertError(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
    };
    if (!formato.match(semMilhar).hasMatch())
        throw falha();
    bool ok = false;
    const double v = TrocaVirgulaPorPonto(semMilhar.trimmed()).toDouble(&ok);
    // The amount is held with four decimals, within the range of a 64-bit
    // count of ten-thousandths.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 922337203685477.5807)
        throw falha();
    // v * 10000 is rounded half to even, so a product ending in exactly .5 goes to the even
    // neighbour before dividing back.
    return static_cast<double>(arredondaPar(v * 10000.0)) / 10000.0;
}

namespace {

// The decimal digits of |v| rounded half away from zero to `casas` decimals,
// taken from its 15 significant digits.
struct Digitos {
    QString inteiros;   // without leading zeros; empty when the integer part is 0
    QString decimais;   // exactly `casas` digits
};

Digitos digitosArredondados(double v, int casas)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf = "d.dddddddddddddde[+-]xx"
    QString mant;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mant += QLatin1Char(*p);
    }
    const int exp = (*p == 'e') ? std::atoi(p + 1) : 0;

    QString inteiros;
    QString decimais;
    if (exp >= 0) {
        // An exponent e means e + 1 integer digits, padded with zeros past the 15 available, so
        // 1e20 has 21 integer digits and no decimals. A negative exponent puts -e - 1 zeros before
        // the digits: 0.00125 (exponent -3) gives decimals "00" then the digits.
        const int nInt = exp + 1;
        if (nInt >= mant.size()) {
            inteiros = mant + QString(nInt - mant.size(), QLatin1Char('0'));
        } else {
            inteiros = mant.left(nInt);
            decimais = mant.mid(nInt);
        }
    } else {
        inteiros = QStringLiteral("0");
        decimais = QString(-exp - 1, QLatin1Char('0')) + mant;
    }

    // Only the first dropped decimal of the printed digits decides the rounding: 0.125 to 2 places
    // gives "13", and 9.995 carries through every 9 to 10,00.
    bool sobe = decimais.size() > casas && decimais.at(casas) >= QLatin1Char('5');
    if (decimais.size() > casas)
        decimais.truncate(casas);
    else
        decimais += QString(casas - decimais.size(), QLatin1Char('0'));

    QString todos = inteiros + decimais;
    if (sobe) {
        qsizetype i = todos.size() - 1;
        for (; i >= 0; --i) {
            if (todos[i] == QLatin1Char('9')) {
                todos[i] = QLatin1Char('0');
            } else {
                todos[i] = QChar(todos[i].unicode() + 1);
                break;
            }
        }
        // When every digit was 9, the carry adds a new leading 1.
        if (i < 0)
            todos.prepend(QLatin1Char('1'));
    }
    Digitos d;
    // The last casas digits are the decimals. Leading zeros are stripped, so a zero integer part
    // is empty text, which aplicaSecao pads by minInteiros.
    d.inteiros = todos.left(todos.size() - casas);
    d.decimais = todos.right(casas);
    while (d.inteiros.startsWith(QLatin1Char('0')))
        d.inteiros.remove(0, 1);
    return d;
}

struct Secao {
    QString prefixo;
    QString sufixo;
    int minInteiros = 0;
    int casas = 0;        // digit places after the decimal point
    int minCasas = 0;     // of which always shown
    bool milhar = false;
    bool temDigitos = false;
};

Secao analisaSecao(const QString &s)
{
    // '0' and '#' are digit places and the first '.' starts the decimals. A ',' before it asks for
    // thousands grouping, quoted text is literal, and any other character goes to the prefix
    // before the first digit place or the suffix after it. "#,##0.00" gives minInteiros 1, casas 2
    // and minCasas 2; in "0.0#", minCasas is 1, the place of the last '0'.
    Secao sec;
    bool depoisPonto = false;
    int intPlaces = 0;
    int primeiroZeroInt = -1;
    int casa = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = s.indexOf(c, i + 1);
            const QString lit = s.mid(i + 1, (fim < 0 ? s.size() : fim) - i - 1);
            (sec.temDigitos ? sec.sufixo : sec.prefixo) += lit;
            // An unclosed quote takes the rest of the section as literal.
            i = fim < 0 ? s.size() : fim;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            sec.temDigitos = true;
            if (depoisPonto) {
                ++casa;
                if (c == QLatin1Char('0'))
                    sec.minCasas = casa;
            } else {
                if (c == QLatin1Char('0') && primeiroZeroInt < 0)
                    primeiroZeroInt = intPlaces;
                ++intPlaces;
            }
            continue;
        }
        if (c == QLatin1Char('.') && !depoisPonto) {
            depoisPonto = true;
            sec.temDigitos = true;
            continue;
        }
        if (c == QLatin1Char(',') && !depoisPonto) {
            sec.milhar = true;
            continue;
        }
        (sec.temDigitos ? sec.sufixo : sec.prefixo) += c;
    }
    sec.casas = casa;
    sec.minInteiros = primeiroZeroInt < 0 ? 0 : intPlaces - primeiroZeroInt;
    return sec;
}

QStringList secoesMascara(const QString &mascara)
{
    // Splits on ';' outside quotes; the quote characters stay in the section text for
    // analisaSecao, and a mask without ';' is one section.
    QStringList secoes;
    QString atual;
    QChar aspas;
    for (const QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            secoes << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    secoes << atual;
    return secoes;
}

QString aplicaSecao(const Secao &sec, const Digitos &d)
{
    QString inteiros = d.inteiros;
    if (inteiros.size() < sec.minInteiros)
        inteiros.prepend(QString(sec.minInteiros - inteiros.size(), QLatin1Char('0')));
    // Groups of three from the right get a '.', so "1234567" becomes "1.234.567".
    if (sec.milhar && inteiros.size() > 3) {
        for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
            inteiros.insert(i, QLatin1Char('.'));
    }
    QString decimais = d.decimais;
    // Trailing zero decimals beyond minCasas are dropped, and with none left the ',' goes too:
    // with "0.##", 2.5 gives "2,5" and 2 gives "2".
    while (decimais.size() > sec.minCasas && decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    QString r = sec.prefixo + inteiros;
    if (!decimais.isEmpty())
        r += QLatin1Char(',') + decimais;
    return r + sec.sufixo;
}

bool digitosZero(const Digitos &d)
{
    for (const QChar c : d.inteiros + d.decimais) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

} // namespace

QString FormataValor(double valor, const QString &mascara)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QStringList secoes = secoesMascara(mascara);
    const bool negativo = valor < 0;
    // The second section serves negatives only when present and non-empty. The digits are of the
    // absolute value, so that section must show any sign itself.
    const bool secaoNegativa = negativo && secoes.size() >= 2 && !secoes[1].isEmpty();
    Secao sec = analisaSecao(secaoNegativa ? secoes[1] : secoes[0]);
    Digitos d = digitosArredondados(valor, sec.casas);
    const bool zero = digitosZero(d);
    // Zero is judged on the digits rounded to the chosen section's places, so -0.004 with "0.00"
    // counts as zero, and a non-empty third section then formats it.
    if (zero && secoes.size() >= 3 && !secoes[2].isEmpty()) {
        sec = analisaSecao(secoes[2]);
        d = digitosArredondados(0.0, sec.casas);
        return aplicaSecao(sec, d);
    }
    if (zero && secaoNegativa) {
        // Rounds to zero: shown by the positive section, without a sign.
        sec = analisaSecao(secoes[0]);
        d = digitosArredondados(0.0, sec.casas);
        return aplicaSecao(sec, d);
    }
    const QString texto = aplicaSecao(sec, d);
    // With one section a '-' goes before the text, but not for a value that rounds to zero: -0.004
    // with "0.00" gives "0,00".
    if (negativo && !secaoNegativa && !zero)
        return QLatin1Char('-') + texto;
    return texto;
}

QString FormataValorCasas(double valor, int casasDecimais)
{
    // Two places give "#,##0.00", so 1234.5 becomes "1.234,50"; zero or negative places give whole
    // numbers.
    QString mascara = QStringLiteral("#,##0");
    if (casasDecimais > 0)
        mascara += QLatin1Char('.') + QString(casasDecimais, QLatin1Char('0'));
    return FormataValor(valor, mascara);
}

QString ValorParaTexto(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // 15 significant digits. An exponent is rewritten with 'E' and without '+' or leading zeros,
    // so 1.5e+20 gives "1,5E20" and 1e-05 gives "1E-5"; the point always becomes ','.
    QString s = QString::number(valor, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        const bool neg = exp.startsWith(QLatin1Char('-'));
        if (exp.startsWith(QLatin1Char('+')) || neg)
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString FormataData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormataDataHora(const QDateTime &dataHora)
{
    return dataHora.isValid() ? dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString EntCodigoCalc(const QString &codigo)
{
    const QString s = codigo.left(5);
    return s.left(qMax(0, s.size() - 1)) + QLatin1Char('-') + s.right(s.isEmpty() ? 0 : 1);
}

QString FormataMesAno(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("MM/yyyy")) : QString();
}

QDate TextoParaData(const QString &texto)
{
    // Day and month may have one or two digits and the year four; a match that is no real day,
    // such as 31/02/aaaa, throws like a non-match.
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = formato.match(texto);
    QDate d;
    if (m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    return d;
}

QDate MesAnoParaData(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = formato.match(texto);
    QDate d;
    // The date is the first of that month; month 0 or 13 throws.
    if (m.hasMatch())
        d = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' não é um mês válido (mm/aaaa).").arg(texto));
    return d;
}

// ---------------------------------------------------------------------------
// CPF and CNPJ

QString FormataCPFCNPJ(const QString &texto)
{
    // Only the length is checked. 11 characters get ddd.ddd.ddd-dd, 14 get dd.ddd.ddd/dddd-dd, and
    // any other length comes back unchanged.
    if (texto.size() == 11) {
        return texto.mid(0, 3) + QLatin1Char('.') + texto.mid(3, 3) + QLatin1Char('.')
             + texto.mid(6, 3) + QLatin1Char('-') + texto.mid(9, 2);
    }
    if (texto.size() == 14) {
        return texto.mid(0, 2) + QLatin1Char('.') + texto.mid(2, 3) + QLatin1Char('.')
             + texto.mid(5, 3) + QLatin1Char('/') + texto.mid(8, 4) + QLatin1Char('-')
             + texto.mid(12, 2);
    }
    return texto;
}

QString RetiraMascaraCNPJ(const QString &texto)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype pos = i + 1;
        // Drops positions 3, 7, 11 and 16 (counting from 1), where FormataCPFCNPJ's CNPJ mask puts
        // '.', '.', '/' and '-', whatever characters stand there.
        if (pos == 3 || pos == 7 || pos == 11 || pos == 16)
            continue;
        r += texto[i];
    }
    return r;
}

QString TCNPJ::NormalizeCnpj(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // Drops spaces and - . / anywhere and upper-cases only ASCII a-z; other characters stay
        // for CnpjCharValue to refuse.
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')
            || c == QLatin1Char('/'))
            continue;
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            r += QChar(c.unicode() - 'a' + 'A');
        else
            r += c;
    }
    return r;
}

int TCNPJ::CnpjCharValue(QChar c)
{
    // A character's value is its code minus that of '0': digits give 0-9 and A-Z give 17-42 ('A'
    // is 65 - 48 = 17); anything else throws Exception.
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
        return c.unicode() - 48;
    throw Exception(QStringLiteral("Caractere inválido no CNPJ: %1").arg(c));
}

QString TCNPJ::CnpjCheckDigits(const QString &base)
{
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    const QString b = NormalizeCnpj(base);
    for (const QChar c : b) {
        // I, O, U, Q and F are refused before the length check, so such a base throws even when
        // its length is wrong.
        if (QStringLiteral("IOUQF").contains(c))
            throw Exception(QStringLiteral("O CNPJ não pode conter os caracteres: %1").arg(QStringLiteral("IOUQF")));
    }
    // After normalizing, the base must be 12 characters and not all zeros.
    if (b.size() != 12 || b == QLatin1String("000000000000"))
        throw Exception(QStringLiteral("CNPJ inválido para cálculo de DV"));
    int s1 = 0;
    int s2 = 0;
    for (int i = 0; i < 12; ++i) {
        const int v = CnpjCharValue(b[i]);
        s1 += v * pesos1[i];
        s2 += v * pesos2[i];
    }
    int r = s1 % 11;
    // Each check digit is 11 minus the weighted sum modulo 11, or 0 for remainder 0 or 1; the
    // second sum also takes the first digit with weight 2.
    const int d1 = r < 2 ? 0 : 11 - r;
    s2 += d1 * 2;
    r = s2 % 11;
    const int d2 = r < 2 ? 0 : 11 - r;
    return QString::number(d1) + QString::number(d2);
}

bool TCNPJ::IsValidCnpj(const QString &texto)
{
    try {
        const QString n = NormalizeCnpj(texto);
        if (n.size() != 14)
            return false;
        // The last two normalized characters must equal the computed digits, so letters there
        // never match; any exception, such as from a refused letter, gives false.
        return CnpjCheckDigits(n.left(12)) == n.mid(12, 2);
    } catch (const std::exception &) {
        return false;
    }
}

bool ValidaCNPJ(const QString &texto)
{
    // Masked and alphanumeric CNPJs pass, since IsValidCnpj normalizes first.
    return TCNPJ::IsValidCnpj(texto);
}

namespace {

bool soDigitos(const QString &s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool ValidaCPF(const QString &texto)
{
    const QString s = texto.trimmed();
    // The trimmed text must be exactly eleven digits, so a masked CPF is refused.
    if (s.size() != 11 || !soDigitos(s))
        return false;
    int s1 = 0;
    int s2 = 0;
    // The nine base digits get weights 10 down to 2 for the first check digit and 11 down to 3 for
    // the second, which also adds the first check digit with weight 2; a remainder below 2 gives
    // 0.
    for (int i = 1; i <= 9; ++i) {
        const int dig = s[i - 1].unicode() - '0';
        s1 += dig * (11 - i);
        s2 += dig * (12 - i);
    }
    int r = s1 % 11;
    const int d1 = r < 2 ? 0 : 11 - r;
    s2 += d1 * 2;
    r = s2 % 11;
    const int d2 = r < 2 ? 0 : 11 - r;
    return s.mid(9, 2) == QString::number(d1) + QString::number(d2);
}

bool ValidaCNPJNumerico(const QString &texto)
{
    if (texto.size() != 14)
        return false;
    // The untrimmed text must be 14 characters. Any non-digit sends it to the alphanumeric check,
    // where mask characters are removed and the shorter result fails.
    if (!soDigitos(texto))
        return TCNPJ::IsValidCnpj(texto);
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto digito = [&](int i) { return texto[i].unicode() - '0'; };
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += digito(i) * pesos1[i];
    // Remainders 0 and 1 give 11 and 10, turned into 0, the same rule as CnpjCheckDigits.
    int d1 = 11 - s % 11;
    if (d1 >= 10)
        d1 = 0;
    s = 0;
    for (int i = 0; i < 12; ++i)
        s += digito(i) * pesos2[i];
    s += d1 * pesos2[12];
    int d2 = 11 - s % 11;
    if (d2 >= 10)
        d2 = 0;
    return texto == texto.left(12) + QString::number(d1) + QString::number(d2);
}

bool ValidaCPFCNPJ(const QString &texto)
{
    // Blank text is refused. The untrimmed length picks the check: 11 characters go to ValidaCPF,
    // 14 to ValidaCNPJNumerico, and any other length gives false.
    if (texto.trimmed().isEmpty())
        return false;
    if (texto.size() == 11)
        return ValidaCPF(texto);
    if (texto.size() == 14)
        return ValidaCNPJNumerico(texto);
    return false;
}

} // namespace qor
