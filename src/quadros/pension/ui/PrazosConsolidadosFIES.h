#pragma once
// Quadro 75E, "Quadro 75E - Prazos Consolidados dos FIE's": one field-row
// grid of the quadro window engine for the company and month.

#include "components/ui/PainelQuadroCampos.h"

namespace qor {

class TfrmPrazosConsolidadosFIES : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmPrazosConsolidadosFIES(QWidget *parent = nullptr);
    // EQorError when the company has no fund (other than a fund of quotas)
    // in force in the month.
    static TfrmPrazosConsolidadosFIES *Abre();
};

} // namespace qor
