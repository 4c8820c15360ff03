#pragma once
// The failing-row statement shared by the sign rules of several quadros:
// the value rows of one quadro, in force in the month, that meet the failing
// condition, in the order of the field's position (then the plan and the
// title's start of validity). Every row is one report with operands.

#include "rules/Convencoes.h"

#include <functional>

namespace qor::rules {

using PortaRegra = std::function<bool(const TForm1 &)>;

enum class Condicao { Negativo, Positivo, NaoZero, ZeroOuMenos, NaoInteiro };
// Campo: the field is the key; Plano: the plan; PlanoInicio: the plan and
// the title's start of validity; PlanoNoTexto: the field is the key and the
// plan is named in both operand texts.
enum class ChaveSinal { Campo, Plano, PlanoInicio, PlanoNoTexto };

struct RegraSinal {
    int regra;
    PortaRegra porta;       // empty: always runs
    const char *tabela;
    int quaId;
    QList<int> campos;      // empty: every field of the quadro (see exceto)
    Condicao condicao;
    ChaveSinal chave;
    QString rotulo;         // put before the field's title
    QString operador;
    bool exceto = false;    // the fields listed are the ones left out
    bool zeroLiteral = false;   // a stored zero shows "0,00" (else ",00")
};

void ExecutaSinal(TForm1 &f, const RegraSinal &r);

} // namespace qor::rules
