#pragma once
// "Quadro 66 - Provisão de Sinistros a Liquidar com Resseguradoras Locais":
// one row per local reinsurer of the month's operations, its six buckets
// typed in the grid and saved as each cell is left.

#include "framework/ui/FormQOR.h"

class QLabel;
class QPushButton;

namespace qor {

class TZORPADBGrid;
namespace db { class Query; }

class TfrmProvRessegLocais : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmProvRessegLocais(QWidget *parent = nullptr);
    // Nothing opens (a message) without a local reinsurer in the month.
    static TfrmProvRessegLocais *Abre();

    TZORPADBGrid *grdProvisoes = nullptr;
    db::Query *sqlProvisoes = nullptr;
    QLabel *lblTotais = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;

    void DoChangeFilter() override;

protected:
    void FormClose(CloseAction &action) override;

private:
    void atualizaTotais();
};

} // namespace qor
