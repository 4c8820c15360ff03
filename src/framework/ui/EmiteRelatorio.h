#pragma once
// The last step of every report opener: the prepared report goes to the
// preview or straight to the printer; a report with nothing to print tells
// the user so instead of showing an empty page.

#include <QString>

namespace qor {

class TfrmRelat;

// `temDados`: what the report's preparation answered; `semDados`: the
// message for an empty report (nothing is shown when it is empty). True
// when the report went out.
bool EmiteRelatorio(TfrmRelat &rel, bool temDados, bool preview, const QString &semDados = QString());

} // namespace qor
