#pragma once
// Progress and cancel hooks of the long jobs of companies and months. The
// jobs run on the caller's thread; a window shows the steps and answers the
// cancel question between statements.

#include "framework/Global.h"

#include <QString>
#include <functional>

namespace qor::meses {

// The user stopped a job; everything the job wrote was rolled back.
class ECancelado : public Exception {
public:
    ECancelado() : Exception(QStringLiteral("Operação cancelada pelo usuário. Nada foi gravado.")) {}
};

struct Progresso {
    // Text of the step, position and maximum (maximum 0: no gauge).
    std::function<void(const QString &texto, int posicao, int maximo)> aviso;
    // Asked between statements; true stops the job.
    std::function<bool()> cancelar;

    // Reports the step, then raises ECancelado when the user asked to stop.
    void passo(const QString &texto, int posicao = 0, int maximo = 0) const
    {
        if (aviso)
            aviso(texto, posicao, maximo);
        if (cancelar && cancelar())
            throw ECancelado();
    }
};

} // namespace qor::meses
