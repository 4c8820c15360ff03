#pragma once
// The capitalisation plan register "Cadastro de Planos de Capitalização":
// the list (TfrmCadPlanosCapit) and the plan dialog (TfrmCadPlanosCapitDet)
// with the plan's own columns.

#include "framework/ui/NovoModelCad.h"

class QCheckBox;
class QComboBox;

namespace qor {

class TZORPADBEdit;
class TZORPAFloatEdit;

class TfrmCadPlanosCapit : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapit(QWidget *parent = nullptr);
    static TfrmCadPlanosCapit *Abre();

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
};

class TfrmCadPlanosCapitDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapitDet(QWidget *parent = nullptr);

    TZORPADBEdit *txtCodigo = nullptr;
    TZORPADBEdit *txtNumProc = nullptr;
    TZORPADBEdit *txtNome = nullptr;
    TZORPADBEdit *txtNomeFantasia = nullptr;
    TZORPADBEdit *txtPeriodo = nullptr;
    QComboBox *cmbFormaPagamento = nullptr;
    QComboBox *dbTiposPlanosModalidades = nullptr;
    QComboBox *dbTiposPrevisaoBonus = nullptr;
    QCheckBox *dbCkBoxContObrig = nullptr;
    QCheckBox *dbCkBoxPremInstant = nullptr;
    QCheckBox *dbCkBoxDiferReceitaTit = nullptr;
    QCheckBox *dbCkBoxCessResg = nullptr;
    TZORPAFloatEdit *dbPercentualCedido = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void dbCkBoxCessResgClick();

protected:
    void FormShow() override;

private:
    bool editando() const;
};

} // namespace qor
