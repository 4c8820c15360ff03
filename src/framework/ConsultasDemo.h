#pragma once
// The statements of the demonstration windows (a register of the month's
// companies and the field-row grid of quadro 16), kept out of the windows as
// every window's statements are. Each is a parameterised Jet statement that
// the windows' datasets and grid run; nothing here touches the database.

#include <QString>

namespace qor::demo {

// The companies of a month (:mrfMesAno), by code.
QString SqlEmpresasDoMes();
// The quadro's fields in force in the month with the company's values of new
// plans (:entCodigo, :mrfMesAno, :valSituPlano, :quaID), by field number.
QString SqlValoresProvTec();
// One value row of ValoresProvTec, written and deleted by the grid.
QString SqlInsereValorProvTec();
QString SqlApagaValorProvTec();

} // namespace qor::demo
