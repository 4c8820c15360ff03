#pragma once
// What the pension windows share: the main connection of the selection (a
// clear message when no database is open) and filling a lookup box.

#include "platform/Database.h"
#include "quadros/pension/Planos.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace qor::previdencia {

db::Connection &conexaoPrincipal();
// Fills the box with the options (text shown, key as item data), keeping
// the current key when the new list has it, else nothing picked.
void preencheCombo(QComboBox *cb, const QList<Opcao> &itens);

// The process and plan boxes and the read-only plan, name and period that
// head the capitalisation title windows, laid on rows 0 to 2 of `g`.
struct CaixasPlanoCapit {
    QComboBox *cmbNumProc, *cmbNomePlano;
    QLineEdit *txtPlano, *txtNomeFantasia, *txtPeriodo;
};
CaixasPlanoCapit criaCaixasPlanoCapit(QWidget *pai, QGridLayout *g);

} // namespace qor::previdencia
