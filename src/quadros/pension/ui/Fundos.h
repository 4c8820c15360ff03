#pragma once
// The fund picker "Fundos de Investimento": a small modal dialog that adds a
// fund CNPJ to the company's funds (quadros/pension/Fundos.h does the write).

#include "framework/ui/FormQOR.h"

class QPushButton;

namespace qor {

class TZORPADBCPFCNPJ;

class TfrmFundos : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmFundos(QWidget *parent = nullptr);

    // Shows the dialog for the selected company. True when a fund was added;
    // the out values then name it (company, unmasked CNPJ), else they are
    // empty. An empty CNPJ adds nothing and answers false.
    static bool IncluiFundo(QString &EntCodigo, QString &FunCGC);

    TZORPADBCPFCNPJ *txtCGCFundo = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOkClick();
    void btnCancelClick();

protected:
    void FormShow() override;

private:
    QString m_empresa;
    QString m_fundo;
    bool m_incluiu = false;
};

} // namespace qor
