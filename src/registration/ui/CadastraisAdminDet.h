#pragma once
// "Membros de Órgãos Estatutários e Contratuais": the detail dialog of an
// administrator of the registration window, in the generation of the month
// (3 before 03/2017, 4 from then on). The organ chosen narrows positions and
// functions to those in force; a person abroad in organ "A" needs an
// attorney living in the country.

#include "registration/ui/RegistroPagina.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QToolButton;

namespace qor {

class TfrmCadastraisAdminDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet(int geracao, QWidget *parent = nullptr);

    int geracao() const { return m_geracao; }
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;
    void completaLinha() override;

    // True after a post, false after cancel or "Sair" (newest generation only).
    static bool AdministradorConfirmado;

    QComboBox *cmbAdmNome = nullptr;
    QToolButton *btnIncluiPessoa = nullptr;
    QLineEdit *txtAdmCPF = nullptr;
    QComboBox *txtAdmOrgao = nullptr;
    QComboBox *txtAdmCargo = nullptr;
    QComboBox *txtFuncao = nullptr;
    QDateEdit *dteInicio = nullptr, *dteFim = nullptr, *dtePosse = nullptr;
    QLineEdit *edtNumProcesso = nullptr;
    QGroupBox *rghomo = nullptr, *RGComite = nullptr;
    QRadioButton *rbHomoSim = nullptr, *rbHomoNao = nullptr, *rbComiteSim = nullptr, *rbComiteNao = nullptr;
    QComboBox *cmbProcurador = nullptr;
    QToolButton *BtnIncluirProcurador = nullptr;
    QCheckBox *dbLider = nullptr;

    void txtAdmOrgaoClick(bool abrindo = false);
    void cmbAdmNomeClick();
    void rghomoClick();
    void btnIncluiPessoaClick();
    void BtnIncluirProcuradorClick();
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void btnSairClick() override;

protected:
    void FormShow() override;
    void atualiza() override;

private:
    void regraProcurador();
    void setValor(const QString &campo, const QVariant &v);
    int m_geracao;
    bool m_mostrando = false;
};

class TfrmCadastraisAdminDet3 : public TfrmCadastraisAdminDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet3(QWidget *parent = nullptr) : TfrmCadastraisAdminDet(3, parent) {}
};

class TfrmCadastraisAdminDet4 : public TfrmCadastraisAdminDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet4(QWidget *parent = nullptr) : TfrmCadastraisAdminDet(4, parent) {}
};

} // namespace qor
