#pragma once
// Regional distribution of the fund-based plans: quadro 14D (PGBL family, one
// grid) and quadro 50A (VGBL family, premiums and claims side by side), per
// state and plan type, grids of the quadro window engine saved together in
// one transaction before another state or type is loaded, on "Validar",
// after a change of company or month and on closing.

#include "framework/ui/FormQOR.h"

class QComboBox;
class QPushButton;

namespace qor {

class PainelQuadroCampos;

class TfrmPGBLDistReg : public TFormQORMDI {
    Q_OBJECT
public:
    TfrmPGBLDistReg(int quaID, QWidget *parent = nullptr);
    // "A" quadro 50A, any other letter quadro 14D.
    static TfrmPGBLDistReg *Abre(const QString &Letra);
    static TfrmPGBLDistReg *AbreVGBL() { return Abre(QStringLiteral("A")); }
    static TfrmPGBLDistReg *AbrePGBL() { return Abre(QStringLiteral("B")); }

    void DoChangeFilter() override;
    void CarregaValores();
    void GravaValores();
    void cmbUFClick();
    void cmbTiposPlanosClick();
    void btnApagaClick();
    void btnValidarClick();

    QComboBox *cmbUF = nullptr;
    QComboBox *cmbTiposPlanos = nullptr;
    QList<PainelQuadroCampos *> grades; // 14D: dbControle3; 50A: dbControle1, dbControle2
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void preencheTipos();
    int m_quaID;
};

class TfrmPGBLDistReg50A : public TfrmPGBLDistReg {
    Q_OBJECT
public:
    explicit TfrmPGBLDistReg50A(QWidget *parent = nullptr);
};

class TfrmPGBLDistReg50B : public TfrmPGBLDistReg {
    Q_OBJECT
public:
    explicit TfrmPGBLDistReg50B(QWidget *parent = nullptr);
};

} // namespace qor
