#pragma once
// The value dialogs of the area keep their row as a map of column values and
// show it in plain controls: these move one value between a control and the
// map, whatever the control's kind (Null for an empty control).

#include "quadros/reinsurance/CadContratosRsg.h"

#include <QVariant>

class QComboBox;
class QWidget;

namespace qor::resseguro {

void MostraValor(QWidget *controle, const QVariant &valor);
QVariant LeValor(const QWidget *controle);
// Fills a drop-down list with the choices' texts and keys, none chosen.
void PreencheOpcoes(QComboBox *cb, const QList<ItemMarcado> &itens);

} // namespace qor::resseguro
