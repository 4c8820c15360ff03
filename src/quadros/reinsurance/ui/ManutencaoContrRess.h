#pragma once
// "Manutenção Contratos de Resseguro": replaces the by-line contracts of one
// month of the company by the open contracts of another.

#include "framework/ui/FormQOR.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qor {

class TFrmManutencaoContrRess : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TFrmManutencaoContrRess(QWidget *parent = nullptr);
    static TFrmManutencaoContrRess *Abre();

    QStackedWidget *NbPagina = nullptr;
    QWidget *PagPrinc = nullptr, *PagDelIns = nullptr;
    QComboBox *cmbRefOri = nullptr, *cmbRefDest = nullptr;
    QPushButton *btnProcessar = nullptr, *btnSair = nullptr;
    QLabel *LblInfo = nullptr;
    QProgressBar *AniProcess = nullptr;

    void DoChangeFilter() override;
    void btnProcessarClick();
};

} // namespace qor
