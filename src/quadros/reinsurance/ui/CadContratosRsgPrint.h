#pragma once
// "Contratos de Resseguro": the month's contracts of one generation (by line,
// or by reinsurance group in TfrmCadContratosRsgRPrint) with check boxes;
// each ticked contract prints as a report of its own.

#include "framework/ui/ListaImpressao.h"
#include "quadros/reinsurance/Contratos.h"

namespace qor {

class TfrmCadContratosRsgPrint : public TFormListaImpressao {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgPrint(QWidget *parent = nullptr);
    // Shows the list; a month without contracts only says so.
    static void Executa();

    QList<QPair<int, QString>> Registros() const override;

    QListWidget *clbxContratos = nullptr;

protected:
    TfrmCadContratosRsgPrint(resseguro::Geracao g, QWidget *parent);
    void ImprimeRegistro(int crsID) override;

private:
    resseguro::Geracao m_geracao;
};

class TfrmCadContratosRsgRPrint : public TfrmCadContratosRsgPrint {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgRPrint(QWidget *parent = nullptr);
    static void Executa();
};

} // namespace qor
