// Risk questionnaire: every value of a list in force answered in the first
// column of its table question, no value answered twice, and no committee of
// question 5 listed again in question 6 under the board.

#include "platform/Connection.h"
#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace listasrepetidas {

using namespace questionario;
using validation::detail::logico;
using validation::detail::texto;

// The values of a list in force for the company's market in the month, in
// code order. A validity without an end stays in force.
QList<std::pair<int, QString>> listaVigente(TForm1 &f, const QString &lista)
{
    // The market code is bound as text. A value may have several market rows in force for the
    // month, so the join can return the same id more than once.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT D.dominioquestionarioid, D.valor FROM dominioquestionario D INNER JOIN "
                                                  "DominioQuestionarioMercado M ON M.dominioquestionarioid = "
                                                  "D.dominioquestionarioid WHERE D.descricao = :LISTA AND M.mercodigo = :MERCADO "
                                                  "AND M.inicioVigencia <= :MES AND (M.fimVigencia IS NULL OR M.fimVigencia >= "
                                                  ":MES) ORDER BY D.dominioquestionarioid"),
                                {{QStringLiteral("LISTA"), lista}, {QStringLiteral("MERCADO"), QString::number(f.Mercado())}});
    QList<std::pair<int, QString>> l;
    // Keeps the first row of each id, so each value is reported at most once per rule even when
    // several validity rows match.
    QSet<int> vistos;
    for (const auto &linha : r.rows) {
        const int id = int(NumeroOuZero(linha.at(0)));
        if (!vistos.contains(id)) {
            vistos.insert(id);
            l.append({id, texto(linha.at(1))});
        }
    }
    return l;
}

// The values of column 1 of a grid item, every row, in line order.
QList<QVariant> primeiraColuna(TForm1 &f, int qstid, int tqtid)
{
    QList<QVariant> l;
    // Concatenates the column 1 values of every row. A row with several values contributes all of
    // them, and a row without column 1 contributes none.
    for (const auto &linha : LeGrade(f, qstid, tqtid).linhas)
        l += linha.value(1);
    return l;
}

// An insurer without pension business: market 2, no pension flag and no
// PGBL operation registered for the month.
bool seguradoraSemPrevidencia(TForm1 &f)
{
    // Leaves before the query when the market is not 2 or bit 0x0002 of Operacoes is set.
    if (f.Mercado() != 2 || (f.Operacoes() & 0x0002))
        return false;
    const db::Rows r = Consulta(f, QStringLiteral("SELECT pdeOperPGBL FROM Entidades WHERE entCodigo = :ENTCODIGO AND mrfMesAno = "
                                                  ":MES"));
    // A missing Entidades row for the month counts the same as a false flag.
    return r.isEmpty() || !logico(r.value(0, 0));
}

// The continuity tests of question 18 that question 19 must list, and
// activity 291 unless the company has neither board nor holding.
QSet<int> exclusoesQuestao19(TForm1 &f)
{
    QSet<int> fora;
    // Index i of this array maps to list id 193 + i: 417 -> 193, 418 -> 194, 419 -> 195, 420 ->
    // 196.
    const int testes[4] = {417, 418, 419, 420};
    int linhas = 0;
    bool outro = false;
    bool algumTeste = false;
    // Item 421 is counted into linhas and outro, never into algumTeste.
    for (int tqt : {417, 418, 419, 420, 421}) {
        const int n = TamanhoLista(f, 248, tqt);
        linhas += n;
        outro = outro || (tqt == 421 && n > 0);
        algumTeste = algumTeste || (tqt != 421 && n > 0);
    }
    // All four are excluded when item 422 exists or when the only row of 417-421 is in 421.
    // Example: 421 with one row gives linhas 1 and outro, so all are excluded. 421 with two rows
    // gives linhas 2 and no test rows, so none of 193-196 is excluded.
    if (TemItem(f, 248, 422) || (linhas == 1 && outro)) {
        fora.unite({193, 194, 195, 196});
    } else if (algumTeste) {
        for (int i = 0; i < 4; ++i)
            if (!TemItem(f, 248, testes[i]))
                fora.insert(193 + i);
    }
    // Requires the answer "N" to question 231; an unanswered 231 leaves 291 required.
    const std::optional<QString> q1 = SimNao(f, 231);
    if (q1 && *q1 == QLatin1String("N") && !Marcado(f, 232, 307) && !Marcado(f, 232, 308) && !Marcado(f, 232, 309))
        fora.insert(291);
    return fora;
}

// One rule demanding that every value of the named list in force be answered in column 1 of
// qstid/tqtid, except the ids exclusoes returns. achado is the finding prefix, followed by the
// missing value's text.
struct RegraLista {
    int regra;
    int qstid, tqtid;
    const char *lista;
    QSet<int> (*exclusoes)(TForm1 &);
    const char *titulo, *achado;
};

QSet<int> semExclusoes(TForm1 &)
{
    return {};
}
QSet<int> exclusoesQuestao8(TForm1 &f)
{
    return seguradoraSemPrevidencia(f) ? QSet<int>{150, 154, 158, 161} : QSet<int>{};
}
QSet<int> exclusoesQuestao16(TForm1 &f)
{
    return seguradoraSemPrevidencia(f) ? QSet<int>{4, 8, 12} : QSet<int>{};
}

const std::vector<RegraLista> &regrasLista()
{
    // Built once on first call and kept for the program.
    static const std::vector<RegraLista> t = {
        {8452, 250, 392, "Categoria", semExclusoes, "Questão 20 - Campo: Categoria", "Não foi informada a categoria "},
        {8454, 251, 397, "Categoria21", semExclusoes, "Questão 21 - Campo: Categoria", "Não foi informada a categoria "},
        {8465, 238, 414, "AtividadeQ8", exclusoesQuestao8, "Questão 8 - Campo: Atividade", "Não foi informada a Atividade "},
        {8485, 246, 390, "AtividadeQ16", exclusoesQuestao16, "Questão 16 - Campo: Atividade", "Não foi informada a Atividade "},
        {8475, 249, 426, "AtividadeQ19", exclusoesQuestao19, "Questão 19 - Campo: Atividade", "Não foi informada a Atividade "},
    };
    return t;
}

void executaLista(TForm1 &f, const RegraLista &r)
{
    // A question without the item raises nothing, so an absent grid is never reported value by
    // value.
    if (!TemItem(f, r.qstid, r.tqtid))
        return;
    const QSet<int> fora = r.exclusoes(f);
    QSet<QString> respondidos;
    // Answers are compared as text with the id written in decimal, so the answer "150" matches id
    // 150.
    for (const QVariant &v : primeiraColuna(f, r.qstid, r.tqtid))
        respondidos.insert(texto(v));
    for (const auto &[id, valor] : listaVigente(f, QString::fromUtf8(r.lista)))
        if (!fora.contains(id) && !respondidos.contains(QString::number(id)))
            ReportaQuestao(f, QString::fromUtf8(r.titulo), QString::fromUtf8(r.achado) + valor);
}

const QString kContextoNome = QStringLiteral("Em Questionário Risco:  ");

void regra8483(TForm1 &f)
{
    // A QMap keyed by the exact text, so findings come out in text order and differently written
    // texts count apart.
    QMap<QString, int> vezes;
    for (const QVariant &v : primeiraColuna(f, 249, 426))
        ++vezes[texto(v)];
    QHash<int, QString> lista;
    for (const auto &[id, valor] : listaVigente(f, QStringLiteral("AtividadeQ19")))
        lista.insert(id, valor);
    // One finding per repeated text, however many times it appears. A blank text gets only the
    // context prefix. Otherwise the text must read as a whole number or the rule fails in Inteiro,
    // and an id not in force gives an empty name.
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > 1)
            ReportaQuestao(f, QStringLiteral("Questão 19 - Atividade "),
                           QStringLiteral("Não é permitido cadastrar mais de uma vez a mesma atividade"),
                           kContextoNome
                               + (it.key().trimmed().isEmpty() ? QString() : lista.value(Inteiro(it.key(), 249, 426))));
}

void regra8658(TForm1 &f)
{
    QMap<QString, int> vezes;
    // Upper-cased so texts differing only in case count as the same committee; the finding shows
    // the upper-cased text.
    for (const QVariant &v : primeiraColuna(f, 236, 333))
        ++vezes[texto(v).toUpper()];
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > 1)
            ReportaQuestao(f, QStringLiteral("Questão 6 - Nome do Comitê/Comissão"),
                           QStringLiteral("Não é permitido o registro de mais de uma ocorrência do mesmo comitê ") + it.key()
                               + QStringLiteral(" na questão 6. "),
                           kContextoNome);
}

void regra8659(TForm1 &f)
{
    // Hands every column 1 value of question 20's grid (250/392), repeats included, to
    // CategoriasRepetidas.
    CategoriasRepetidas(f, primeiraColuna(f, 250, 392), 115, true, 250, 392);
}

// The committee of question 5 listed again in question 6 under the board.
void regra8484(TForm1 &f)
{
    // With no answer to question 5, the name compared is empty.
    const std::optional<QVariant> comite = PrimeiroValor(f, 235, 322);
    const QString nome = comite ? texto(*comite).toUpper() : QString();
    // Counts every column 1 value across all rows, so the register number is the value's position,
    // not the row's.
    int p = 0;
    for (const auto &linha : LeGrade(f, 236, 333).linhas)
        for (const QVariant &v : linha.value(1)) {
            ++p;
            const QList<QVariant> orgao = linha.value(2);
            // The row's column 2 is checked by its first value only; a row with no column 2 is
            // never reported.
            if (!orgao.isEmpty() && texto(v).toUpper() == nome && texto(orgao.first()) == QLatin1String("A"))
                ReportaQuestao(f, QStringLiteral("Questão 6 - Nome do Comitê/Comissão"),
                               QStringLiteral("Comitê já informado na Questão 5, não podendo constar da resposta à essa "
                                              "questão. (Registro: %1 ) ")
                                   .arg(p),
                               kContextoNome);
        }
}

} // namespace listasrepetidas

void RegistraListasRepetidas()
{
    // executaLista takes one RegraLista, so each of the five table rows is its own rule.
    RegistraTabela(listasrepetidas::regrasLista(), listasrepetidas::executaLista);
    RegistraRotina(8483, listasrepetidas::regra8483);
    RegistraRotina(8658, listasrepetidas::regra8658);
    RegistraRotina(8659, listasrepetidas::regra8659);
    RegistraRotina(8484, listasrepetidas::regra8484);
}

} // namespace qor::rules
