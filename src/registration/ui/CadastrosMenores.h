#pragma once
// The small registers of the Cadastros menu, each a list window of the
// register framework over its engine descriptor with its detail dialog:
// microinsurance correspondent contracts, insurance representative
// contracts, reload control and corporate-act processes.

#include "framework/ui/NovoModelCad.h"
#include "registration/CadastrosMenores.h"
#include "registration/ui/RegistroPagina.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace qor {

// A list of the company's month (or of the company) over a register
// descriptor: reloaded after every insert and edit, its delete one
// statement in its own transaction.
class TfrmCadRegistroMenor : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmCadRegistroMenor(const cadastro::DescritorRegistro &d, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

protected:
    cadastro::DescritorRegistro m_d;
    // Opens the list (the default: the descriptor's list of company and month).
    std::function<void()> abreLista;
    // Deletes the current row (the default: the one row by its number).
    std::function<void(db::Connection &, const QVariantMap &)> exclui;
};

class TfrmCadContratosMicrosseguro : public TfrmCadRegistroMenor {
    Q_OBJECT
public:
    explicit TfrmCadContratosMicrosseguro(QWidget *parent = nullptr);
    static TfrmCadContratosMicrosseguro *Abre();
};

class TfrmCadContratosRepSeguros : public TfrmCadRegistroMenor {
    Q_OBJECT
public:
    explicit TfrmCadContratosRepSeguros(QWidget *parent = nullptr);
    static TfrmCadContratosRepSeguros *Abre();
};

class TFrmCadControleRecarga : public TfrmCadRegistroMenor {
    Q_OBJECT
public:
    explicit TFrmCadControleRecarga(QWidget *parent = nullptr);
    static TFrmCadControleRecarga *Abre();
};

class TfrmCadAtoSocietario : public TfrmCadRegistroMenor {
    Q_OBJECT
public:
    explicit TfrmCadAtoSocietario(QWidget *parent = nullptr);
    static TfrmCadAtoSocietario *Abre();
};

// The contract dialogs: a legal person of the month, its CNPJ, the contract
// number and (microinsurance) the services rendered.
class TfrmCadContratoDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    TfrmCadContratoDet(cadastro::TipoContrato tipo, QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;

    QComboBox *cmbRazaoSocial = nullptr;
    QToolButton *btnIncluiPessoa = nullptr;
    QLineEdit *txtCNPJ = nullptr;
    QLineEdit *txtNumeroContrato = nullptr;
    QList<QCheckBox *> servicos;

    void btnIncluiPessoaClick();

protected:
    void FormShow() override;
    void atualiza() override;

private:
    cadastro::TipoContrato m_tipo;
    QString m_numeroAnterior;
};

class TfrmCadContratosMicrosseguroDet : public TfrmCadContratoDet {
    Q_OBJECT
public:
    explicit TfrmCadContratosMicrosseguroDet(QWidget *parent = nullptr)
        : TfrmCadContratoDet(cadastro::TipoContrato::Microsseguro, parent)
    {
    }
};
class TfrmCadContratosRepSegurosDet : public TfrmCadContratoDet {
    Q_OBJECT
public:
    explicit TfrmCadContratosRepSegurosDet(QWidget *parent = nullptr)
        : TfrmCadContratoDet(cadastro::TipoContrato::RepresentanteSeguros, parent)
    {
    }
};

class TFrmCadControleRecargaDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TFrmCadControleRecargaDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override { return cadastro::RegistroControleRecarga(); }
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    QLineEdit *edtIdentificacao = nullptr;
    QLineEdit *edtMes = nullptr;

protected:
    void atualiza() override;
};

class TfrmCadAtoSocietarioDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadAtoSocietarioDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    QComboBox *cmbAto = nullptr;
    QLineEdit *edtNumero = nullptr;
    QDateEdit *dteData = nullptr;

protected:
    void FormShow() override;
};

} // namespace qor
