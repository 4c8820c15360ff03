#pragma once
// What the pension windows share: the main connection of the selection (a
// clear message when no database is open) and filling a lookup box.

#include "platform/Database.h"
#include "quadros/pension/Planos.h"

class QComboBox;

namespace qor::previdencia {

db::Connection &conexaoPrincipal();
// Fills the box with the options (text shown, key as item data), keeping
// the current key when the new list has it, else nothing picked.
void preencheCombo(QComboBox *cb, const QList<Opcao> &itens);

} // namespace qor::previdencia
