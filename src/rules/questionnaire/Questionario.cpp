/*
 * Reads one company's risk questionnaire answers for the month from the respostas and
 * RespostasSimNao tables, by question and item, and turns their text into flags, numbers and grids
 * for the rule files. The company and month placeholders are never among the parameters passed
 * here; each query hands them to Consulta unbound. Rows are ordered by resid, so "first" means
 * earliest entered. Stored values are compared only with fixed literals in SQL or converted in
 * C++. A conversion that fails throws ErroRegra, which names the question and item. Findings go
 * through ReportaQuestao to Relata.
 */
#include "rules/questionnaire/Questionario.h"

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Relato.h"
#include "validation/Consulta.h"

#include <cmath>

namespace qor::rules::questionario {

namespace {

// Binds the question and item placeholders of kDoItem.
db::ParamList item(int qstid, int tqtid)
{
    return {{QStringLiteral("QST"), qstid}, {QStringLiteral("TQT"), tqtid}};
}

// Shared FROM/WHERE tail. Callers prepend their SELECT list and may append extra conditions or an
// ORDER BY.
const QString kDoItem = QStringLiteral("FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND R.mrfmesano = :MES "
                                       "AND R.qstid = :QST AND R.tqtid = :TQT");

// The number a typed answer holds, with a decimal point or comma.
std::optional<double> numeroDigitado(const QVariant &valor)
{
    QString t = validation::detail::texto(valor).trimmed();
    if (!t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

bool TemItem(TForm1 &f, int qstid, int tqtid)
{
    // TOP 1 stops at the first matching row, because only existence matters.
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 ") + kDoItem, item(qstid, tqtid)).rows.isEmpty();
}

std::optional<QVariant> PrimeiroValor(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT TOP 1 R.resvalor ") + kDoItem + QStringLiteral(" ORDER BY R.resid"),
                                item(qstid, tqtid));
    if (r.rows.isEmpty())
        return std::nullopt;
    const QVariant v = r.rows.first().at(0);
    // Null becomes an invalid QVariant. A Null row thus gives an engaged optional holding an
    // invalid value, which is distinct from nullopt for a missing row.
    return v.isNull() ? QVariant() : v;
}

QList<QVariant> Valores(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT R.resvalor ") + kDoItem + QStringLiteral(" ORDER BY R.resid"),
                                item(qstid, tqtid));
    QList<QVariant> l;
    for (const auto &linha : r.rows)
        l << (linha.at(0).isNull() ? QVariant() : linha.at(0));
    return l;
}

int TamanhoLista(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT COUNT(*) ") + kDoItem, item(qstid, tqtid));
    // COUNT(*) returns a row even for no matches; the empty check still yields 0 if none comes
    // back.
    return r.rows.isEmpty() ? 0 : r.rows.first().at(0).toInt();
}

bool Marcado(TForm1 &f, int qstid, int tqtid)
{
    // The match against 'S' is done in SQL, so any one marked row of the item is enough.
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 ") + kDoItem + QStringLiteral(" AND R.resvalor = 'S'"), item(qstid, tqtid))
                .rows.isEmpty();
}

std::optional<QString> SimNao(TForm1 &f, int qstid)
{
    const db::Rows r = Consulta(f,
                                QStringLiteral("SELECT S.rsnsimnao FROM RespostasSimNao S WHERE S.entcodigo = :ENTCODIGO AND "
                                               "S.mrfmesano = :MES AND S.qstid = :QST"),
                                {{QStringLiteral("QST"), qstid}});
    if (r.rows.isEmpty())
        return std::nullopt;
    return validation::detail::texto(r.rows.first().at(0));
}

bool RespondeuSim(TForm1 &f, int qstid)
{
    const std::optional<QString> s = SimNao(f, qstid);
    // The comparison ignores case, so "s" counts as yes. No row gives false.
    return s && s->compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

bool PortaConselho(TForm1 &f)
{
    // The operands short-circuit: the item queries run only while the earlier checks are false.
    return RespondeuSim(f, 231) || Marcado(f, 232, 307) || Marcado(f, 232, 308) || Marcado(f, 232, 309);
}

bool PortaComite(TForm1 &f)
{
    return PortaConselho(f) && RespondeuSim(f, 235);
}

int Inteiro(const QVariant &valor, int qstid, int tqtid)
{
    const std::optional<double> d = numeroDigitado(valor);
    // The magnitude is bounded before the cast, so -2147483648 is rejected as well. A fractional
    // text such as "3,7" is not rejected; it goes to ArredondaPar.
    if (!d || std::fabs(*d) > 2147483647.0)
        throw ErroRegra(QStringLiteral("A resposta \"%1\" do item %2 da questão %3 do Questionário Risco não é um número inteiro.")
                            .arg(validation::detail::texto(valor))
                            .arg(tqtid)
                            .arg(qstid));
    return int(ArredondaPar(*d));
}

std::optional<double> NumeroResposta(const QVariant &valor, int qstid, int tqtid)
{
    // Null or invalid gives nothing without throwing. An empty text is not Null, so it fails
    // conversion and throws.
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    const std::optional<double> d = numeroDigitado(valor);
    if (!d)
        throw ErroRegra(QStringLiteral("A resposta \"%1\" do item %2 da questão %3 do Questionário Risco não é um número.")
                            .arg(validation::detail::texto(valor))
                            .arg(tqtid)
                            .arg(qstid));
    return d;
}

int InteiroOuZero(TForm1 &f, int qstid, int tqtid)
{
    const std::optional<QVariant> v = PrimeiroValor(f, qstid, tqtid);
    // No row and Null both give 0 without conversion. An empty but non-Null text still reaches
    // Inteiro and throws.
    if (!v || !v->isValid())
        return 0;
    return Inteiro(*v, qstid, tqtid);
}

bool MarcaNaoZero(TForm1 &f, int qstid, int tqtid)
{
    const std::optional<QVariant> v = PrimeiroValor(f, qstid, tqtid);
    return v && !(v->isValid() && validation::detail::texto(*v) == QLatin1String("0"));
}

Grade LeGrade(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = tqtid == 0
        ? Consulta(f, QStringLiteral("SELECT R.nlinha, R.ncoluna, R.resvalor FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND "
                                     "R.mrfmesano = :MES AND R.qstid = :QST ORDER BY R.resid"),
                   {{QStringLiteral("QST"), qstid}})
        : Consulta(f, QStringLiteral("SELECT R.nlinha, R.ncoluna, R.resvalor ") + kDoItem + QStringLiteral(" ORDER BY R.resid"),
                   item(qstid, tqtid));
    Grade g;
    // Line and column go through NumeroOuZero, so non-numeric ids collapse to 0. With item 0, rows
    // of different items sharing a line and column append to the same cell list.
    for (const auto &l : r.rows)
        g.linhas[int(NumeroOuZero(l.at(0)))][int(NumeroOuZero(l.at(1)))] << (l.at(2).isNull() ? QVariant() : l.at(2));
    return g;
}

QString Grade::primeiro(const QMap<int, QList<QVariant>> &linha, int coluna)
{
    const auto it = linha.constFind(coluna);
    // A missing column or an empty list gives an empty text.
    return it == linha.cend() || it->isEmpty() ? QString() : validation::detail::texto(it->first());
}

bool Grade::preenchida(const QMap<int, QList<QVariant>> &linha, int coluna)
{
    return !primeiro(linha, coluna).trimmed().isEmpty();
}

bool PortaLocalizacao(TForm1 &f)
{
    // The test is inverted in SQL: the gate opens on any row that is Null or holds a code outside
    // the three listed.
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 ") + kDoItem
                            + QStringLiteral(" AND (R.resvalor IS NULL OR R.resvalor NOT IN ('287', '288', '289'))"),
                     item(239, 429))
                .rows.isEmpty();
}

bool TemQuestao(TForm1 &f, int qstid)
{
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND R.mrfmesano = :MES "
                                       "AND R.qstid = :QST"),
                     {{QStringLiteral("QST"), qstid}})
                .rows.isEmpty();
}

void CategoriasRepetidas(TForm1 &f, const QList<QVariant> &codigos, int outros, bool exigeInteiro, int qstid, int tqtid)
{
    QHash<int, QString> categorias;
    // The whole domain table is loaded on every call, keyed by its id through NumeroOuZero.
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT dominioquestionarioid, valor FROM dominioquestionario")).rows)
        categorias.insert(int(NumeroOuZero(l.at(0))), validation::detail::texto(l.at(1)));
    QMap<QString, int> vezes;
    for (const QVariant &v : codigos) {
        if (!v.isValid())
            continue;
        bool ok = true;
        // When exigeInteiro is false, a non-numeric text sets ok to false and is skipped instead
        // of failing the rule.
        const int c = exigeInteiro ? Inteiro(v, qstid, tqtid) : validation::detail::texto(v).trimmed().toInt(&ok);
        if (!ok || c == outros || !categorias.contains(c))
            continue;
        // Names are upper-cased before counting. If codes 10 and 11 both map to "Crédito" in
        // different case, the list 10, 11, 10 counts 3 under "CRÉDITO".
        ++vezes[categorias.value(c).toUpper()];
    }
    // One finding per repeated name, however many repeats. QMap order emits them alphabetically by
    // upper-cased name.
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > 1)
            ReportaQuestao(f, QStringLiteral("Questão 20 - PARTE 3 - PROCESSO DE GESTÃO DE RISCOS"),
                           QStringLiteral("Categoria de risco ") + it.key()
                               + QStringLiteral(" Não pode haver mais de uma ocorrência cadastrada de metodologias de "
                                                "mensuração para uma mesma categoria de riscos, exceto para a categoria Outros "
                                                "(desde que disponham sobre categorias de riscos distintas)."),
                           QStringLiteral("Em Questionário Risco:  "));
}

void ReportaQuestao(TForm1 &f, const QString &titulo, const QString &achado, const QString &contexto)
{
    // The operator slot is always a single space; the title goes in as the message and the context
    // as the pivot.
    Relata(f, {.operador = QStringLiteral(" "), .texto2 = achado, .mensagem = titulo, .pivot = contexto});
}

} // namespace qor::rules::questionario
