#pragma once
// The detail dialogs of the smaller registers of the registration window:
// dependencies, accounts in foreign currency, ratings, representation,
// civil-liability policies, appeal body and associates. Each lays out its
// fields, applies its page's rules while the user types and runs its
// register's checks before the post.

#include "registration/ui/RegistroPagina.h"

#include <optional>

class QGroupBox;
class QLabel;

namespace qor {

class TfrmCadastraisDepenDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisDepenDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;
    void chkDepExteriorClick(bool mostrando);

    QCheckBox *chkDepExterior = nullptr, *chkInstalacao = nullptr, *chkEncerramento = nullptr;
    QLineEdit *txtPais = nullptr, *txtCEP = nullptr;
    QComboBox *cmbUF = nullptr, *cmbTipo = nullptr;
    QGroupBox *grpOcorrencia = nullptr;

protected:
    void FormShow() override;
    void atualiza() override;

private:
    bool m_ajustando = false;
};

class TfrmCadastraisContasMoedaEstrangeiraDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisContasMoedaEstrangeiraDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;

    QComboBox *cmbBanco = nullptr, *cmbSaldo = nullptr;
    QLineEdit *txtAgencia = nullptr, *txtConta = nullptr, *txtSaldo = nullptr;
    QCheckBox *chkVinculado = nullptr;

protected:
    void FormShow() override;
};

class TfrmCadastraisRessegAdmitidasDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisRessegAdmitidasDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void agenciaEscolhida();

    QComboBox *cmbAgencia = nullptr, *cmbRating = nullptr;

protected:
    void FormShow() override;
    void atualiza() override;
};

class TfrmCadastraisRepresentacaoDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisRepresentacaoDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;
};

class TfrmCadastraisApoliceRespCivilDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisApoliceRespCivilDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;

    QLineEdit *txtValor = nullptr, *txtFranquia = nullptr;
};

class TfrmCadastraisInstanciaDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisInstanciaDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;

    QComboBox *cmbNome = nullptr;
    QLineEdit *txtCPFCNPJ = nullptr;

protected:
    void FormShow() override;
    void atualiza() override;
};

class TfrmCadastraisAssociadosDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAssociadosDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;
    void tipoEscolhido(bool mostrando);
    void nomeEscolhido();

    QComboBox *cmbTipo = nullptr, *cmbPessoa = nullptr, *cmbCompanhia = nullptr, *cmbCategoria = nullptr;
    QLineEdit *txtCPFCNPJ = nullptr, *txtCodigo = nullptr;

protected:
    void FormShow() override;
    void atualiza() override;
};

// "Cadastro de Contatos": a contact of the company (a natural person of the
// month by contact type, with a state when the type needs one). The list is
// a read-only join, so the dialog writes through the contacts engine and the
// page reloads the list.
class TfrmContatosDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmContatosDet(QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void txtTipoContatoClick();

    QComboBox *txtPessoa = nullptr, *txtTipoContato = nullptr, *cmbUF = nullptr;
    QLineEdit *txtCPF = nullptr;

protected:
    void FormShow() override;

private:
    std::optional<QVariantList> m_chaveAntiga;
};

} // namespace qor
