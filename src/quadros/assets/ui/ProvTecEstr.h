#pragma once
// The quadro 16A window: one field-row grid of the quadro window engine,
// situation "N".

#include "components/ui/PainelQuadroCampos.h"

namespace qor {

class TfrmProvTecEstr : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmProvTecEstr(QWidget *parent = nullptr);
    // Refuses (EQorError) a month that is not configured.
    static TfrmProvTecEstr *Abre();

protected:
    QVariantList extrasAtuais() const override { return {QStringLiteral("N")}; }
};

} // namespace qor
