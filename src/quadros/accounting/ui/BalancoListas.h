#pragma once
// The detail dialogs of the balance sheet window's two lists: a share held
// (quadro 29) and a linked company (quadro 26). Both check the row before it
// is written: a share or a linked company is listed once per month, the key
// must be chosen, and a share takes the month's next sequence on every post.

#include "framework/ui/NovoModelCad.h"

#include <QDate>
#include <QList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace qor {

class TZORPADateEdit;
class TZORPAFloatEdit;

class TfrmBalancoAcoesDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmBalancoAcoesDet(QWidget *parent = nullptr);

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // Shows the exchange and company of the chosen share.
    void cmbAcoesChange();

    QComboBox *cmbAcoes = nullptr;
    QLineEdit *txtBolsa = nullptr;
    QLineEdit *txtEmpresaAcao = nullptr;
    QGroupBox *grpEstDireito = nullptr;
    QList<QRadioButton *> estados; // "D", "B", "S"
    TZORPAFloatEdit *txtQtdAcoes = nullptr;
    TZORPAFloatEdit *txtCustoContab = nullptr;
    TZORPAFloatEdit *txtCustoMedio = nullptr;
    TZORPADateEdit *txtCotacaoData = nullptr;
    TZORPAFloatEdit *txtCotacaoValor = nullptr;
    TZORPAFloatEdit *txtValorAcao = nullptr;
    TZORPAFloatEdit *txtLucroAcao = nullptr;

protected:
    void FormShow() override;

private:
    QString m_codigoCarregado; // the share code the row had when shown
};

class TfrmBalancoEmpLigDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmBalancoEmpLigDet(QWidget *parent = nullptr);

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void cmbEntLigadaChange();
    // Registers a legal person and chooses it.
    void btnIncluiPessoaClick();

    QWidget *pnlEntLig = nullptr;
    QWidget *pnlValEntLig = nullptr;
    QComboBox *cmbEntLigada = nullptr;
    QLineEdit *txtNomeEntLigada = nullptr;
    QToolButton *btnIncluiPessoa = nullptr;
    QComboBox *cmbRelacionamento = nullptr;
    TZORPAFloatEdit *txtDireitos = nullptr;
    TZORPAFloatEdit *txtObrigacoes = nullptr;
    TZORPAFloatEdit *txtReceitas = nullptr;
    TZORPAFloatEdit *txtDespesas = nullptr;
    TZORPAFloatEdit *txtTotal = nullptr;

    // Registers a legal person of the company's month (the person register's
    // dialog); false when none was saved. A seam for tests.
    static std::function<bool(QString &empresa, QDate &mes, int &pesID)> incluiPessoa;

protected:
    void FormShow() override;

private:
    void carregaPessoas();
    int m_pesCarregado = 0; // the person the row had when shown
};

} // namespace qor
