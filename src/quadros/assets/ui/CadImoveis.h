#pragma once
// The real-estate register: the list window of the company's properties
// (TfrmCadImoveis) and its detail dialog (TfrmCadImoveisDet), and the
// add-on-the-spot operation the real-estate position dialogs and the
// questionnaires use (IncluiImovel), which runs the detail dialog on its own
// list and leaves an open register window as the user had it.

#include "framework/ui/NovoModelCad.h"

class QComboBox;
class QLineEdit;

namespace qor {

class TZORPADBEdit;
class TZORPADBDateEdit;
class TZORPAFloatEdit;

class TfrmCadImoveis : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadImoveis(QWidget *parent = nullptr);

    static TfrmCadImoveis *Abre();
    // Lets the user add one property of the selected company; true with its
    // company and code when one was stored.
    static bool IncluiImovel(QString &entCodigo, int &imoCodigo);

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
};

class TfrmCadImoveisDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadImoveisDet(QWidget *parent = nullptr);

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    TZORPADBEdit *txtEndereco = nullptr;
    TZORPADBEdit *txtBairro = nullptr;
    QLineEdit *txtCEP = nullptr;
    TZORPADBEdit *txtCidade = nullptr;
    QComboBox *cmbUF = nullptr;
    TZORPADBEdit *txtRGI = nullptr;
    TZORPADBEdit *txtCartorio = nullptr;
    TZORPAFloatEdit *txtMetragem = nullptr;
    TZORPADBDateEdit *ZORPADBDateEdit1 = nullptr;
    TZORPADBDateEdit *ZORPADBDateEdit2 = nullptr;

protected:
    void FormShow() override;

private:
    void mostra();
};

} // namespace qor
