#pragma once
// Quadro 66: the claims to be settled without guarantee that the company
// holds with each local reinsurer it operates with in the month, in six
// buckets of days, kept on the month's operation rows.

#include "platform/Database.h"

#include <QDate>
#include <QStringList>

namespace qor::resseguro {

// The six bucket columns, from "até 30" to "acima de 180".
const QStringList &ColunasSemGarantia();
// The month's operations with local reinsurers, with the reinsurer's name.
QString SqlProvisoesLocais();
// The update of one operation row's buckets (parameters: the bucket columns
// and ENTCODIGO, MRFMESANO, RSGID).
QString SqlAtualizaProvisoes();
// The sums of the columns over every row of the dataset (the grids' footers);
// the current row stays current.
QList<double> SomaColunas(db::Query &q, const QStringList &colunas);
// Operations of the month with reinsurers of these types ("L"; "E", "A").
int ContaResseguradorasDoTipo(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &tipos);

} // namespace qor::resseguro
