#pragma once
// Quadros 49C and 49D: the list of the FIE funds' patrimony rows of the month
// and the dialog of one row. The dialog checks the fund and the numbers at
// post and closes only once the row is stored, so a refused entry stays on
// screen.

#include "framework/ui/NovoModelCad.h"

class QComboBox;
class QLabel;

namespace qor {

class TZORPAFloatEdit;

class TfrmRentabFundos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmRentabFundos(int quadro, const QString &titulo, const FormClassInfo &dialogo, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    // Refuses when every fund already has its row of the quadro.
    void fraFiltroCadastrobtnInsereClick() override;

    int quadro() const { return m_quadro; }

private:
    int m_quadro;
};

class TfrmRentabDif : public TfrmRentabFundos {
    Q_OBJECT
public:
    explicit TfrmRentabDif(QWidget *parent = nullptr);
    static TfrmRentabDif *Abre() { return ShowOrCreateForm<TfrmRentabDif>(); }
};

class TfrmRentabBen : public TfrmRentabFundos {
    Q_OBJECT
public:
    explicit TfrmRentabBen(QWidget *parent = nullptr);
    static TfrmRentabBen *Abre() { return ShowOrCreateForm<TfrmRentabBen>(); }
};

class TfrmRentabFundosDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmRentabFundosDet(int quadro, const QString &titulo, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // The user picked a fund: its labels and, while editing, the row's keys.
    void cmbCGCClick();

    QComboBox *cmbCGC = nullptr;
    QLabel *lblFIC = nullptr;
    QLabel *lblMnemonico = nullptr;
    TZORPAFloatEdit *edtValorPatrLiq = nullptr;
    TZORPAFloatEdit *edtQtdCotas = nullptr;
    TZORPAFloatEdit *edtValorCota = nullptr;
    TZORPAFloatEdit *edtQtdCotasResg = nullptr;
    TZORPAFloatEdit *edtRentabMes = nullptr;
    TZORPAFloatEdit *edtRentabAno = nullptr;
    TZORPAFloatEdit *edtTaxaAdm = nullptr;

protected:
    void FormShow() override;

private:
    bool editando() const;
    void mostraValores();
    int m_quadro;
};

class TfrmRentabDifDet : public TfrmRentabFundosDet {
    Q_OBJECT
public:
    explicit TfrmRentabDifDet(QWidget *parent = nullptr);
};

class TfrmRentabBenDet : public TfrmRentabFundosDet {
    Q_OBJECT
public:
    explicit TfrmRentabBenDet(QWidget *parent = nullptr);
};

} // namespace qor
