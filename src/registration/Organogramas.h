#pragma once
// The organisational charts of the older registration window: the company's
// (kind 1) and its holding's (kind 2), each a tree of units
// (UnidadesOrganogramas: a code and a description) with one relation row per
// unit linking it to its parent (RelacionamentosOrganogramas; parent 0 for
// the root, which is unit 1). A unit is found again by its code, unique in
// its tree without regard to case and stored in upper case.
//
// Insert, change and delete each run in one transaction; a delete takes the
// unit and every unit below it, or nothing. Refusals raise EQorError with
// their message and write nothing.

#include "registration/Participacoes.h"

namespace qor::cadastro {

enum class TipoOrganogramaUnidades { Empresa = 1, Holding = 2 };

struct UnidadeOrganograma {
    int id = 0; // 0: none
    QString sigla, descricao;
};

// The tree: unit 1 and its descendants depth first (siblings by relation
// id), the code as each node's text. Empty when the kind has no relation. A
// unit reached a second time is not expanded again, so looping rows never
// hang the window.
QList<NoOrganograma> MontaOrganogramaUnidades(db::Connection &c, const QString &empresa, const QDate &mes,
                                              TipoOrganogramaUnidades tipo);
// Number of relation rows of the kind (the window's "has relations").
int ContaRelacoesUnidades(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo);
// The unit with that code (any case); id 0 when there is none.
UnidadeOrganograma LeUnidadePorSigla(db::Connection &c, const QString &empresa, const QDate &mes,
                                     TipoOrganogramaUnidades tipo, const QString &sigla);

// Adds a unit under the unit with the code `siglaPai` (empty or unknown: the
// new unit is the root, id 1 in an empty chart). Returns the new unit's id.
int InsereUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                             const QString &siglaPai, const QString &sigla, const QString &descricao);
// Gives the unit with code `siglaAtual` a new code and description; an empty
// new code keeps the current one.
void AlteraUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                              const QString &siglaAtual, const QString &sigla, const QString &descricao);
// Deletes the unit with that code and every unit below it, with their
// relation rows; returns how many units went.
int ExcluiUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                             const QString &sigla);

} // namespace qor::cadastro
