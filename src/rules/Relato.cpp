/*
 * Copies every field of a Relato, empty ones too, into the form's report variables, then files the
 * report.
 */
#include "rules/Relato.h"

namespace qor::rules {

void Relata(TForm1 &f, const Relato &r)
{
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = r.texto1;
    v.ValorOp1 = r.valor1;
    v.TextoOperador = r.operador;
    v.TextoOp2 = r.texto2;
    v.ValorOp2 = r.valor2;
    v.Mensagem = r.mensagem;
    v.TextoPivot = r.pivot;
    v.Pivot = r.chave;
    Reporta(f);
}

} // namespace qor::rules
