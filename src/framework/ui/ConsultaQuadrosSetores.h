#pragma once
// "Quadros e Setores Responsáveis": which department of the regulator answers
// for each quadro. A read-only list window.

#include "framework/ui/NovoModelCad.h"

namespace qor {

class TFrmConsultaQuadrosSetores : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TFrmConsultaQuadrosSetores(QWidget *parent = nullptr);

    static QString SqlConsulta();

protected:
    void FormQORMDICreate() override;
    void FormClose(CloseAction &action) override;
};

// Opens the window, or brings it forward.
TFrmConsultaQuadrosSetores *MostraConsultaQuadrosSetores();

} // namespace qor
