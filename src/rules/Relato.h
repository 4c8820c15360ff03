#pragma once
// One failure of a coded rule, described whole: every report of a rule says
// all it files, so nothing of an earlier report of the same rule (a key, a
// value, a right text) carries over into the next.

#include "rules/Convencoes.h"

namespace qor::rules {

struct Relato {
    QString texto1{};    // left text
    QVariant valor1{};
    QString operador{};
    QString texto2{};    // right text (kind C: the entry's description)
    QVariant valor2{};
    QString mensagem{};
    QString pivot{};     // where the failure is
    QVariant chave{};
};

// Files the failure. Designated initializers name what a report sets:
// Relata(f, {.operador = " ", .texto2 = ..., .mensagem = ..., .pivot = ...}).
void Relata(TForm1 &f, const Relato &r);

} // namespace qor::rules
