#pragma once
// Quadro 45, "Quadro 45 -  Movimento de Planos/Fundos": per PGBL plan, three
// pages (provisions, redemptions, contributions), each a field-row grid of
// the quadro window engine. The grid being left is saved before another plan
// or page is loaded, on "Validar", after a change of company or month and on
// closing; a page whose quadro is out of force shows a notice instead.

#include "framework/ui/FormQOR.h"

class QComboBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace qor {

class PainelQuadroCampos;

class TfrmPGBLMovimento : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmPGBLMovimento(QWidget *parent = nullptr);
    // Warns "Não há planos cadastrados." and opens nothing for a company
    // without PGBL plans.
    static TfrmPGBLMovimento *Abre();

    void DoChangeFilter() override;
    void cmbNumProcClick();
    void pagPGBLChange();
    void GravaValores();
    void btnApagaClick();
    void btnValidarClick();

    // The quadro id of the page shown (52, 53, 54).
    int quadroAtual() const;
    PainelQuadroCampos *gradeAtual() const;

    QComboBox *cmbNumProc = nullptr;
    QTabWidget *pagPGBL = nullptr;
    QList<QStackedWidget *> livros;       // bokProvisoes, bokResgates, bokContrib
    QList<PainelQuadroCampos *> grades;   // dbControle1..3
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    bool verificaVigencia();
    void carrega();
    int m_pagina = 0;
};

} // namespace qor
