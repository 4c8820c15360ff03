#pragma once
// "Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais": the
// month's entries by group (and line) and the entry dialog.

#include "framework/ui/NovoModelCad.h"

class QComboBox;
class QLabel;

namespace qor {

class TZORPAFloatEdit;

class TfrmCadPremSinRet : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPremSinRet(QWidget *parent = nullptr);
    // Nothing opens (a message) while the registration lacks the flags or
    // the groups of operation.
    static TfrmCadPremSinRet *Abre();

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
};

class TfrmCadPremSinRetDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPremSinRetDet(QWidget *parent = nullptr);

    QComboBox *cmbGrupoRamo = nullptr, *cmbRamos = nullptr;
    QLabel *lblRamos = nullptr;
    TZORPAFloatEdit *EdtReg1 = nullptr, *EdtReg2 = nullptr, *EdtReg3 = nullptr;
    TZORPAFloatEdit *EdtRegRvne1 = nullptr, *EdtRegRvne2 = nullptr, *EdtRegRvne3 = nullptr;
    TZORPAFloatEdit *EdtSinistro = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void FormShow() override;

private:
    void mostraLinha();
    void preencheRamos(const QVariant &ramo);
};

} // namespace qor
