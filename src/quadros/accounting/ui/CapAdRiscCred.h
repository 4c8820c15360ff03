#pragma once
// The credit-risk capital windows (quadros 84 to 90), each one field-row grid
// of the quadro window engine:
//   TFrmCapAdiRiscCredcred1R  quadros 84 / 89, per counterparty type and reinsurer;
//   TfrmCapAdRiscCred1        quadros 85 to 88 (one window, the quadro of its last opening);
//   TfrmNovoValoresCACred2    quadro 90 (field 7437 read-only).

#include "components/ui/PainelQuadroCampos.h"
#include "quadros/accounting/CapitalRisco.h"

class QComboBox;

namespace qor {

class TFrmCapAdiRiscCredcred1R : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TFrmCapAdiRiscCredcred1R(QWidget *parent = nullptr);
    // Tipo 2 opens quadro 84, tipo 3 quadro 89.
    static TFrmCapAdiRiscCredcred1R *Abre(int tipo);

    void DoChangeFilter() override;
    void cmbTipoRessClick();
    void cmbRessClick();

    QComboBox *cmbTipoRess = nullptr;
    QComboBox *cmbRess = nullptr;

protected:
    QVariantList extrasAtuais() const override;
    void FormShow() override;

private:
    void preencheResseguradores();
    int m_tipo = 2;
    bool m_trocando = false;
};

class TfrmCapAdRiscCred1 : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmCapAdRiscCred1(QWidget *parent = nullptr);
    // Quadro 355, 357, 358 or 359. Refuses (EQorError) a month without items.
    static TfrmCapAdRiscCred1 *Abre(int quaID);
};

class TfrmCapAdRiscCredCred2 : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmCapAdRiscCredCred2(QWidget *parent = nullptr);
    static TfrmCapAdRiscCredCred2 *Abre();
};

class TfrmNovoValoresCACred2 : public TfrmCapAdRiscCredCred2 {
    Q_OBJECT
public:
    explicit TfrmNovoValoresCACred2(QWidget *parent = nullptr) : TfrmCapAdRiscCredCred2(parent) {}
};

} // namespace qor
