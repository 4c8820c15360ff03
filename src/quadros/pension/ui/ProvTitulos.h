#pragma once
// Quadro 55, "Q55 - Provisões dos Títulos de Capitalização": the values of one
// capitalisation plan, chosen by process number and plan name, in a
// field-row grid of the quadro window engine.

#include "components/ui/PainelQuadroCampos.h"

class QComboBox;
class QLineEdit;

namespace qor {

class TfrmProvTitulos : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmProvTitulos(QWidget *parent = nullptr);
    // EQorError when the company has no capitalisation plan.
    static TfrmProvTitulos *Abre();

    void DoChangeFilter() override;
    void cmbNumProcClick();
    void cmbNomePlanoClick();

    QComboBox *cmbNumProc = nullptr;
    QComboBox *cmbNomePlano = nullptr;
    QLineEdit *txtPlano = nullptr;
    QLineEdit *txtNomeFantasia = nullptr;
    QLineEdit *txtPeriodo = nullptr;

protected:
    QVariantList extrasAtuais() const override;
    void FormActivate();
    bool event(QEvent *e) override;

private:
    void preenchePlanos();
    bool m_trocando = false;
};

} // namespace qor
