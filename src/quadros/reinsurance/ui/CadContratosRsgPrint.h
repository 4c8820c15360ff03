#pragma once
// "Contratos de Resseguro": the month's contracts of one generation (by line,
// or by reinsurance group in TfrmCadContratosRsgRPrint) with check boxes;
// each ticked contract prints as a report of its own.

#include "framework/ui/FormQOR.h"
#include "quadros/reinsurance/Contratos.h"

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
    TfrmCadContratosRsgPrint(resseguro::Geracao g, QWidget *parent);
    void FormShow() override;
    template <class T>
    static void executa(resseguro::Geracao g);

private:
    resseguro::Geracao m_geracao;
    QList<QPair<int, QString>> m_contratos;
    bool m_marcados = false;
};

class TfrmCadContratosRsgRPrint : public TfrmCadContratosRsgPrint {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgRPrint(QWidget *parent = nullptr);
    static void Executa();
};

} // namespace qor
