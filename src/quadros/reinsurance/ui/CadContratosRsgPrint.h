#pragma once
// "Contratos de Resseguro": the month's by-line contracts with check boxes;
// each ticked contract prints as a report of its own.

#include "framework/ui/FormQOR.h"

#include <QList>
#include <QPair>

class QListWidget;
class QPushButton;

namespace qor {

class TfrmCadContratosRsgPrint : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgPrint(QWidget *parent = nullptr);
    // Shows the list; a month without contracts only says so.
    static void Executa();

    QListWidget *clbxContratos = nullptr;
    QPushButton *btnImprimir = nullptr, *btnMarca = nullptr, *btnSai = nullptr;

    void clbxContratosClickCheck();
    void btnMarcaClick();
    void btnImprimirClick();

protected:
    void FormShow() override;

private:
    QList<QPair<int, QString>> m_contratos;
    bool m_marcados = false;
};

} // namespace qor
