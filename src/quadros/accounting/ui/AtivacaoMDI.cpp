#include "quadros/accounting/ui/AtivacaoMDI.h"

#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace qor {

void AoAtivarJanela(TFormQOR *janela, std::function<void()> acao)
{
    QMdiArea *area = qorContext().mdiArea();
    if (!area || !janela)
        return;
    // The window last active: a modal dialog of our own that closes gives
    // the activation back to the same window, which is no new activation.
    auto ultima = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(area, &QMdiArea::subWindowActivated, janela, [janela, acao, ultima](QMdiSubWindow *sw) {
        if (!sw)
            return;
        const bool mesma = ultima->data() == sw;
        *ultima = sw;
        if (mesma || sw->widget() != janela || !janela->isVisible())
            return;
        ExecutaProtegido(acao);
    });
}

} // namespace qor
