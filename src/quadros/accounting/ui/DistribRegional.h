#pragma once
// "Quadro 14 - Distribuição Regional": one window per market (insurers 14A
// by state, group and line; pension 14B and capitalisation 14C by state),
// each with the two field-row grids of its quadro. Both grids are saved in
// one transaction, under the keys they were loaded with, before another
// state, group or line is loaded, on "Validar", after a change of company or
// month and on closing.

#include "framework/ui/FormQOR.h"
#include "quadros/accounting/DistribRegional.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace qor {

class PainelQuadroCampos;

class TfrmDistribRegional : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmDistribRegional(QWidget *parent = nullptr);
    // Market 2, 1 or 6 (any other opens nothing).
    static TfrmDistribRegional *Abre(int mercado);

    void DoChangeFilter() override;
    void CarregaValores();
    void GravaValores();
    void cmbUFClick();
    void cmbGRupoRAmoClick();
    void cmbRamosSuperClick();
    void btnApagaClick();
    void btnDesfazClick();
    void btnValidarClick();

    int mercado() const { return m_mercado; }
    // 28, 29 or 221; 0 on the page without lines.
    int quadroAtual() const { return m_quadro; }

    QComboBox *cmbUF = nullptr;
    QComboBox *cmbGRupoRAmo = nullptr;
    QComboBox *cmbRamosSuper = nullptr;
    QStackedWidget *bokNatureza = nullptr;
    QLabel *lblSemRamos = nullptr;
    PainelQuadroCampos *grade0 = nullptr; // cmpGrupamento 0
    PainelQuadroCampos *grade1 = nullptr; // cmpGrupamento 1
    QPushButton *btnApaga = nullptr;
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void preencheRamos();
    const contabil::DistribMercado &dados() const { return *m_dados; }
    int m_mercado = 2;
    const contabil::DistribMercado *m_dados = nullptr;
    int m_quadro = 0;
};

class TfrmDistribRegionalSeg : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalSeg(QWidget *parent = nullptr) : TfrmDistribRegional(parent) {}
};
class TfrmDistribRegionalPrev : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalPrev(QWidget *parent = nullptr) : TfrmDistribRegional(parent) {}
};
class TfrmDistribRegionalCapit : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalCapit(QWidget *parent = nullptr) : TfrmDistribRegional(parent) {}
};

} // namespace qor
