#pragma once
// "Q83 - Movimentação de Conta de Moeda Estrangeira Vinculada à ZORPA": the
// movements of one linked account on one day of the month with the day's
// balances, entered in a detail dialog; "Sem movimentação no Mês" marks the
// account's month as without movement and, cleared after a question,
// removes that marking only.

#include "framework/ui/NovoModelCad.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;

namespace qor {

class TZORPAFloatEdit;

class TfrmMovContaMoedaEstrang : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmMovContaMoedaEstrang(QWidget *parent = nullptr);

    // Refuses with a warning when the company has no linked account.
    static TfrmMovContaMoedaEstrang *Abre();

    void DoChangeFilter() override;
    void MostraSaldos();
    void PreencheComboDia();
    void dblkcbxInstBancClick();
    void cbxDiaChange();
    void chkMarcaMesClick();
    // Brought to the front from another window: the accounts of the
    // selection, its first account and day, and their movements.
    void FormQORMDIActivate();
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

    // The account, its text and the day shown.
    int conta() const;
    QString textoConta() const;
    QDate dia() const;

    QComboBox *dblkcbxInstBanc = nullptr;
    QComboBox *cbxDia = nullptr;
    QCheckBox *chkMarcaMes = nullptr;
    QLabel *lblSaldoAbertura = nullptr;
    QLabel *lblSaldoFechamDia = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void FormShow() override;

private:
    void recarregaContas();
    void mostraMarca();
    QWidget *m_topo = nullptr;
    bool m_atualizando = false;
};

class TfrmMovContaMoedaEstrangDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmMovContaMoedaEstrangDet(QWidget *parent = nullptr);

    QLabel *lblBancoAgCC = nullptr;
    QLabel *lblDiaMesAno = nullptr;
    QComboBox *dblkcbxDescMov = nullptr;
    TZORPAFloatEdit *edtValor = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void FormShow() override;
};

} // namespace qor
