#pragma once
// Quadro 22PN, the non-operational liabilities of the balance sheet: one row
// per field in force, a value written as soon as it is left, two values
// computed from other balance-sheet fields, and a free-text justification
// for the fields that take one. Every value and text is bound, numbers are
// stored as numbers.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::contabil {

inline constexpr int kQuadroPassivoNaoOp = 317;
inline constexpr const char *kMsgGravaJustificativa = "Deseja Gravar a Justificativa?";

struct LinhaPassivo {
    int cmpID = 0;
    QString cmpNome;
    QString tituloCampo; // the catalogue title
    QString titulo;     // the title followed by its leader dots
    QString helpText;
    bool justifica = false; // CmpComum: takes a justification
    bool calculado = false; // 6524, 6525: computed, read-only
    QVariant valor;         // as stored (the computed value for the computed fields)
};

// The title followed by dots up to 122 characters (at most 120 dots).
QString TituloComPontos(const QString &titulo);

// The rows of the month: the fields of quadro 317 in force for the
// market's version of the quadro, with their stored value (situation "N").
// The computed fields get their value, which is written at once.
QList<LinhaPassivo> LinhasPassivoNaoOperacional(db::Connection &c, const QString &empresa, const QDate &mes);

// 6524 = v(3333) + v(6151); 6525 = v(1600) - v(3333) - v(6151); else 0.
double CalculaCampoPassivo(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID);

// Writes one value: the field's rows of every situation are updated, or a
// row of situation "N" is inserted. Refused when the month is not open.
void GravaValorBalanco(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID, double valor);

// The justification of a field; a field without one gets an empty row at
// once (the dialog is then showing it).
QString AbreJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID);
void GravaJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID, const QString &texto);

} // namespace qor::contabil
