#pragma once
// The copy of a company's by-line reinsurance contracts from one month to
// another: every contract row of the destination month, with its companions
// and the month's cessions and acceptances, is replaced by the contracts of
// the origin month that are still open. The group generation has no copy.
//
// A by-line contract is copied when at least one of its lines is operated by
// the company in the destination month and in force then; of its lines and
// participations only those pass (rows without a line always do). Global
// contracts are copied whole. Ids of contracts, participations and premiums
// are kept.
//
// Transactions: the whole replacement is one transaction. When no contract of
// the origin qualifies nothing is changed (the destination keeps its rows).

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace qor::resseguro {

// The months the company has, newest first, for both drop-down lists.
QList<QDate> MesesEmpresa(db::Connection &c, const QString &empresa);

// The message that stops the copy before anything is asked or touched
// (same month, a month without lines or reinsurers, an origin without
// contracts), empty when the copy may go on.
QString MensagemMesmoMes(const QDate &origem, const QDate &destino);
QString VerificaCopiaContratos(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino);

// The ids of the origin's contracts that the copy carries over.
QList<int> ContratosACopiar(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino);

// Replaces the destination's contracts by the origin's. `etapa` hears the
// progress texts. Returns the number of contracts copied; 0 when none
// qualified, in which case nothing was changed. A database failure rolls
// everything back and passes on.
int CopiaContratos(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino,
                   const std::function<void(const QString &)> &etapa = {});

// The destination tables cleared before the copy, in order.
QStringList TabelasApagadasNaCopia();

} // namespace qor::resseguro
