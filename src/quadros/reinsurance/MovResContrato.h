#pragma once
// Quadros 51AR and 51R: the values of one group contract and one of its
// reinsurers, a field-row quadro (accepted business, contracts of type
// "Aceite", in ValoresMovResAceite; retroceded business, "Repasse", in
// ValoresMovResRepasse), keyed on contract and reinsurer.

#include "framework/QuadroCampos.h"
#include "quadros/reinsurance/CadContratosRsg.h"

namespace qor::resseguro {

enum class MovResTipo { Aceite, Repasse };

// The quadro of the kind; without a contract and reinsurer chosen it has no
// field (`comChave` false).
DescritorQuadro DescritorMovRes(MovResTipo tipo, bool comChave = true);
int QuadroMovRes(MovResTipo tipo);
QString TituloMovRes(MovResTipo tipo);
QString MensagemSemContratosMovRes(MovResTipo tipo);
// The group contracts of the kind in the month (key crsID, text crsNumero).
QList<ItemMarcado> ContratosMovRes(db::Connection &c, const QString &empresa, const QDate &mes, MovResTipo tipo);
// The reinsurers of a group contract (key rsgID), by name.
QList<ItemMarcado> ResseguradorasContratoR(db::Connection &c, const QString &empresa, const QDate &mes, int crsID);

} // namespace qor::resseguro
