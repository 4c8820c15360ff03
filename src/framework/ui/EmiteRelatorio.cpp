/*
 * Sends a prepared report to the preview or printer; with no data it shows the optional message
 * and returns false.
 */
#include "framework/ui/EmiteRelatorio.h"

#include "framework/RelatBase.h"
#include "framework/ui/QorContext.h"

namespace qor {

bool EmiteRelatorio(TfrmRelat &rel, bool temDados, bool preview, const QString &semDados)
{
    if (!temDados) {
        if (!semDados.isEmpty())
            showInformation(semDados);
        return false;
    }
    rel.Emite(preview);
    return true;
}

} // namespace qor
