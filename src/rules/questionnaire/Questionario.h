#pragma once
// What the rules of the risk questionnaire share: the answers of the company
// and month read by question and item, the yes/no answers, the board and
// committee gates and the questionnaire's failure report.
//
// Answers are stored as text whatever they mean; a rule that needs a number
// or a person reads the text here and converts it in C++, so no stored
// answer ever becomes part of a statement.

#include "rules/Convencoes.h"

#include <QMap>
#include <optional>

namespace qor::rules::questionario {

// The context of most findings.
inline QString ContextoRisco() { return QStringLiteral("Em Questionário Risco"); }

// True when the item has at least one answer row.
bool TemItem(TForm1 &f, int qstid, int tqtid);
// The value of the item's first answer row (in the order the answers were
// entered); nothing when the item has no row, an invalid QVariant for Null.
std::optional<QVariant> PrimeiroValor(TForm1 &f, int qstid, int tqtid);
// The values of every answer row of the item, in the order entered (an
// invalid QVariant for Null).
QList<QVariant> Valores(TForm1 &f, int qstid, int tqtid);
// The number of answer rows of a list item.
int TamanhoLista(TForm1 &f, int qstid, int tqtid);
// True when the item has a row marked "S".
bool Marcado(TForm1 &f, int qstid, int tqtid);

// The question's yes/no answer: nothing without a row, else its text (Null
// as an empty text).
std::optional<QString> SimNao(TForm1 &f, int qstid);
bool RespondeuSim(TForm1 &f, int qstid);

// The company has a board: question 1 answered yes or option 1, 2 or 3 of
// question 2 marked.
bool PortaConselho(TForm1 &f);
// The board gate and question 5 answered yes.
bool PortaComite(TForm1 &f);

// The whole number an answer holds (a count or a person's id). An answer
// that is not one is the rule's failure, naming the question and item.
int Inteiro(const QVariant &valor, int qstid, int tqtid);

// The number an answer holds: nothing for Null; a text that is no number is
// the rule's failure, naming the question and item.
std::optional<double> NumeroResposta(const QVariant &valor, int qstid, int tqtid);
// The whole number of the item's first answer, 0 without a row or for Null.
int InteiroOuZero(TForm1 &f, int qstid, int tqtid);
// The item has a row and its first answer is not the text "0" ("00" and
// Null count as nonzero): the count of members that asks for their names.
bool MarcaNaoZero(TForm1 &f, int qstid, int tqtid);

// The cells of a grid item: line -> column -> the values of its rows in the
// order entered (an invalid QVariant for Null). Lines walk in ascending
// order; a line's position is its place in that order, from 1.
struct Grade {
    QMap<int, QMap<int, QList<QVariant>>> linhas;
    bool isEmpty() const { return linhas.isEmpty(); }
    // The first value of the cell as text (empty without a row or for Null).
    static QString primeiro(const QMap<int, QList<QVariant>> &linha, int coluna);
    // The cell has a row and its first value, trimmed, is not empty.
    static bool preenchida(const QMap<int, QList<QVariant>> &linha, int coluna);
};
// Item 0 reads the cells of every item of the question.
Grade LeGrade(TForm1 &f, int qstid, int tqtid);

// Question 9 places the risk manager somewhere: its location item has a row
// other than 287, 288 and 289 (not applicable).
bool PortaLocalizacao(TForm1 &f);

// True when the question has any answer row (in any item).
bool TemQuestao(TForm1 &f, int qstid);

// Question 20's categories named on more than one line, by their text in
// any letter case, leaving out the category "Outros" (code `outros`). A code
// that is no whole number is the rule's failure when `exigeInteiro`, else it
// names no category.
void CategoriasRepetidas(TForm1 &f, const QList<QVariant> &codigos, int outros, bool exigeInteiro, int qstid, int tqtid);

// Files one finding: the title of what was checked, the finding and its
// context.
void ReportaQuestao(TForm1 &f, const QString &titulo, const QString &achado,
                    const QString &contexto = ContextoRisco());

} // namespace qor::rules::questionario
