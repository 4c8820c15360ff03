/*
 * Helpers shared by the validation rules. They bind the selected company (its first five
 * characters) and the first day of the reference month into queries. They turn query values into
 * optional numbers, so that null stays apart from zero, and they round and format values. They
 * read a field's title and its stored value or sum while the field is in force, and they check a
 * process number against an external database whose file is set once. They also register rule
 * routines behind wrappers that always return true.
 */
#include "rules/Convencoes.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "validation/Consulta.h"

#include <cmath>

namespace qor::rules {

QString Empresa(const TForm1 &f)
{
    // Only the first five characters of the company code are used as ENTCODIGO; a shorter code
    // passes whole.
    return f.Empresa().left(5);
}

QChar PrefixoEmpresa(const TForm1 &f)
{
    const QString e = Empresa(f);
    // An empty code gives a null QChar rather than reading past the end.
    return e.isEmpty() ? QChar() : e.at(0);
}

QDate Mes(const TForm1 &f)
{
    const QDate m = f.MesReferencia();
    // Any day of the reference month maps to the first day of that month, so month comparisons
    // ignore the day.
    return QDate(m.year(), m.month(), 1);
}

QDate MesDeslocado(const TForm1 &f, int n)
{
    // n may be negative; because the day is 1, addMonths never has to clip it.
    return Mes(f).addMonths(n);
}

QDate FechamentoSemestre(const QDate &mes)
{
    const int m = mes.month();
    // Month 6 or 12 returns itself; month 3 gives December of the previous year; month 9 gives
    // June of the same year.
    if (m == 6 || m == 12)
        return QDate(mes.year(), m, 1);
    if (m < 6)
        return QDate(mes.year() - 1, 12, 1);
    return QDate(mes.year(), 6, 1);
}

quint16 OperacaoPrincipal(quint16 operacoes)
{
    // The bits are tried in this fixed order, not by value. So 0x0003 returns 0x0002 and 0x0108
    // returns 0x0008, and the result is 0 when none of the four bits is set.
    for (quint16 bit : {quint16(0x0002), quint16(0x0001), quint16(0x0008), quint16(0x0100)})
        if (operacoes & bit)
            return bit;
    return 0;
}

db::Rows Consulta(TForm1 &f, const QString &sql, const db::ParamList &extra)
{
    // The caller's extra parameters are appended after ENTCODIGO and MES.
    db::ParamList p{{QStringLiteral("ENTCODIGO"), Empresa(f)}, {QStringLiteral("MES"), Mes(f)}};
    p += extra;
    return f.Conexao().select(sql, p);
}

std::optional<double> Numero(const QVariant &v)
{
    // An invalid or null value means no value, which is kept apart from zero. A value that fails
    // conversion raises ErroRegra instead of becoming 0.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw ErroRegra(QStringLiteral("O valor \"%1\" não é um número.").arg(v.toString()));
    return d;
}

double NumeroOuZero(const QVariant &v)
{
    return Numero(v).value_or(0.0);
}

bool ComparaValor(const QVariant &v, Comparacao op, double referencia)
{
    // For example, a null compared against 0 is true with Menor and false with Igual or Maior.
    const std::optional<double> n = Numero(v);
    if (!n) {
        // Null is below every number.
        return op == Comparacao::Menor || op == Comparacao::MenorIgual || op == Comparacao::Diferente;
    }
    switch (op) {
    case Comparacao::Menor: return *n < referencia;
    case Comparacao::MenorIgual: return *n <= referencia;
    case Comparacao::Igual: return *n == referencia;
    case Comparacao::Diferente: return *n != referencia;
    case Comparacao::MaiorIgual: return *n >= referencia;
    case Comparacao::Maior: return *n > referencia;
    }
    return false;
}

double ArredondaPar(double v)
{
    const double piso = std::floor(v);
    const double resto = v - piso;
    if (resto > 0.5)
        return piso + 1;
    if (resto < 0.5)
        return piso;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, and fmod(-3, 2) is -1, not 0, so the result is -2.
    return std::fmod(piso, 2.0) == 0 ? piso : piso + 1;
}

double Arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    // Unlike ArredondaPar, halves round away from zero, so 2.5 with 0 places gives 3.
    return std::round(v * f) / f;
}

QString TextoSemMilhar(double v)
{
    return FormataValor(v, QStringLiteral("###.00"));
}

QString TextoComMilhar(double v)
{
    return FormataValor(v, QStringLiteral("###,###,###,##0.00"));
}

double ValorDoTexto(const QString &texto)
{
    return TextoParaValor(texto);
}

QString TextoNumero(double v)
{
    // Zero takes the TextoZero form instead of the numeric pattern.
    return v == 0 ? TextoZero() : TextoSemMilhar(v);
}

bool IgualNaTolerancia(const TForm1 &f, const QString &texto1, const QString &texto2)
{
    // Both texts are parsed and compared for equality within the method's tolerance for the
    // reference month.
    return ComparaComTolerancia(0, QStringLiteral("="), ValorDoTexto(texto1), ValorDoTexto(texto2), f.Metodo.Tolerancia,
                                Mes(f));
}

CampoMes ConsultaCampo(TForm1 &f, int quaId, int cmpId, const QString &tabela, const QDate &mes)
{
    // Only the table name is pasted into the statement; every other value is bound. A row exists
    // only while the field is in force in that month.
    const db::Rows r = f.Conexao().select(
        QStringLiteral("SELECT B.cmpID, B.cmpTitulo, S.vdrValor "
                       "FROM (VigenciaCampos VC INNER JOIN bib_DefCampos B ON VC.cmpID = B.cmpID) "
                       "LEFT JOIN (SELECT cmpID, vdrValor FROM %1 WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MESCAMPO) S "
                       "ON S.cmpID = B.cmpID "
                       "WHERE B.quaID = :QUAID AND B.cmpID = :CMPID AND VC.vgcInicioVigencia <= :MESCAMPO "
                       "AND VC.vgcFimVigencia >= :MESCAMPO")
            .arg(tabela),
        {{QStringLiteral("ENTCODIGO"), Empresa(f)},
         {QStringLiteral("MESCAMPO"), mes},
         {QStringLiteral("QUAID"), quaId},
         {QStringLiteral("CMPID"), cmpId}});
    CampoMes c;
    // When the field is not in force for that quadro and month, the default CampoMes is returned.
    if (r.isEmpty())
        return c;
    c.CmpID = int(NumeroOuZero(r.value(0, 0)));
    c.Titulo = validation::detail::texto(r.value(0, 1));
    // Stored stays empty when the LEFT JOIN found no value for that company and month.
    c.Stored = Numero(r.value(0, 2));
    return c;
}

TInfoContaPreenchida SomaCampos(TForm1 &f, int quaId, int cmpId, const QString &tabela)
{
    return SomaCampos(f, quaId, cmpId, tabela, Mes(f));
}

TInfoContaPreenchida SomaCampos(TForm1 &f, int quaId, int cmpId, const QString &tabela, const QDate &mes)
{
    // Null values count as 0 inside SUM, and grouping by field yields at most one row for the
    // field.
    const db::Rows r = f.Conexao().select(
        QStringLiteral("SELECT B.cmpTitulo, SUM(IIF(V.vdrValor IS NULL, 0, V.vdrValor)) AS vdrvalor "
                       "FROM (bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID) "
                       "LEFT JOIN (SELECT cmpID, vdrValor FROM %1 WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES) V "
                       "ON V.cmpID = B.cmpID "
                       "WHERE B.quaID = :QUAID AND B.cmpID = :CMPID AND VC.vgcInicioVigencia <= :MES "
                       "AND VC.vgcFimVigencia >= :MES GROUP BY B.cmpID, B.cmpTitulo")
            .arg(tabela),
        {{QStringLiteral("ENTCODIGO"), Empresa(f)},
         {QStringLiteral("MES"), mes},
         {QStringLiteral("QUAID"), quaId},
         {QStringLiteral("CMPID"), cmpId}});
    TInfoContaPreenchida info;
    info.CmpID = cmpId;
    // CmpID is set in either case; Vigente, Titulo and Valor are filled only when the field is in
    // force.
    if (r.isEmpty())
        return info;
    info.Vigente = true;
    info.Titulo = validation::detail::texto(r.value(0, 0));
    info.Valor = NumeroOuZero(r.value(0, 1));
    return info;
}

QString TituloColuna(TForm1 &f, QHash<QString, QString> &cache, const QString &tabela, const QString &coluna)
{
    // The key is upper-cased, so spellings that differ only in case share one entry, while the
    // query uses the given spelling. The result is stored even when no row matches.
    const QString chave = coluna.toUpper();
    if (!cache.contains(chave))
        cache.insert(chave, validation::detail::texto(
                                f.Conexao()
                                    .select(QStringLiteral("SELECT cmpTitulo FROM bib_DefCampos WHERE tabNome = :TABELA AND "
                                                           "cmpNome = :NOME"),
                                            {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("NOME"), coluna}})
                                    .value(0, 0)));
    return cache.value(chave);
}

QString ListaIds(const QList<int> &ids)
{
    QStringList l;
    for (int i : ids)
        l << QString::number(i);
    // For example, {3, 7, 12} gives "3,7,12", and an empty list gives an empty string.
    return l.join(QLatin1Char(','));
}

namespace {
QString &baseProcessos()
{
    // A function-local static holds the file set by DefineBaseProcessos; it stays empty until
    // then.
    static QString b;
    return b;
}
} // namespace

void DefineBaseProcessos(const QString &arquivo)
{
    baseProcessos() = arquivo;
}

QString BaseProcessos()
{
    return baseProcessos();
}

bool ProcessoExiste(TForm1 &f, const QString &numero)
{
    const QString arquivo = baseProcessos();
    // The file name is pasted inside double quotes, so an empty name or one containing a quote
    // raises ErroRegra before any query runs.
    if (arquivo.isEmpty())
        throw ErroRegra(QStringLiteral("A base de processos da ZORPA não está configurada."));
    if (arquivo.contains(QLatin1Char('"')))
        throw ErroRegra(QStringLiteral("O nome da base de processos da ZORPA não é válido: %1").arg(arquivo));
    // The number is bound, never pasted into the statement.
    const db::Rows r = f.Conexao().select(
        QStringLiteral("SELECT numero_zorpa FROM processo IN \"%1\" WHERE numero_zorpa = :NUMERO").arg(arquivo),
        {{QStringLiteral("NUMERO"), numero}});
    return !r.isEmpty();
}

void Reporta(TForm1 &f)
{
    f.IncluiErro();
}

void PreencheOperandos(TForm1 &f, const QString &texto1, const QVariant &valor1, const QString &operador,
                       const QVariant &valor2, const QString &texto2)
{
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = texto1;
    v.ValorOp1 = valor1;
    v.TextoOperador = operador;
    v.ValorOp2 = valor2;
    v.TextoOp2 = texto2;
    // Pivot and TextoPivot are reset to a single space on every call.
    v.Pivot = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral(" ");
}

QList<int> &RegrasRegistradas()
{
    static QList<int> l;
    return l;
}

void RegistraRotina(int regra, void (*rotina)(TForm1 &))
{
    // Ids are appended in call order, and a repeated id is appended again. The wrapper returns
    // true no matter what the routine does.
    RegrasRegistradas().append(regra);
    validation::RegistraRegra(regra, [rotina](TForm1 &f) {
        rotina(f);
        return true;
    });
}

} // namespace qor::rules
