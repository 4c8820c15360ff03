#pragma once
// The capitalisation title draws of a company's month (table
// MovimentoSorteiosTitulos): a fixed table of twelve lines (four plan
// modalities by three payment types) and six figures per line.
//
// Saving replaces the month's rows: every typed text is converted first, then
// the month's rows are deleted and the filled lines inserted in one
// transaction, so a bad value or a failed write leaves the month as it was.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::previdencia {

inline constexpr int kLinhasSorteio = 12;   // stored as mstID 2 to 13
inline constexpr int kColunasSorteio = 6;   // three counts, three amounts

// The payment type and the stored modality of line k (1 to 12).
QString TipoPlanoSorteio(int k);
QString ModalidadeSorteio(int k);

// Per line the six cell texts ("" for an empty cell), in line order.
using TabelaSorteios = QList<QStringList>;

// The month's table as texts (counts as integers, amounts in the user's
// number format).
TabelaSorteios CarregaSorteios(db::Connection &c, const QString &empresa, const QDate &mes);

// The check of one typed cell (column 0 to 5): empty passes; otherwise a
// number ("," or "." as the decimal sign), and a whole number in the first
// three columns. EQorError "Valor inválido" otherwise.
void ValidaCelulaSorteio(int coluna, const QString &texto);

// Converts every cell (EQorError naming the line and column of the first bad
// one, nothing written), then replaces the month's rows in one transaction.
void GravaSorteios(db::Connection &c, const QString &empresa, const QDate &mes, const TabelaSorteios &tabela);

} // namespace qor::previdencia
