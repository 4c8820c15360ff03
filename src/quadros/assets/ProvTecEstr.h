#pragma once
// Quadro 16A: the coverage need of the technical provisions in foreign
// currency, one amount per field of the quadro in force, stored in
// ValoresProvTec under the plan situation "N" (quadro 16 shares the table
// with its own fields).

#include "framework/QuadroCampos.h"

namespace qor::ativos {

inline constexpr int kQuadro16A = 150;

DescritorQuadro DescritorQ16A();
// Whether the month is one of the configured reference months.
bool HaMesProvTecEstr(db::Connection &c, const QDate &mes);
// Refusal of a month that is not configured.
QString MensagemSemMesProvTecEstr();

} // namespace qor::ativos
