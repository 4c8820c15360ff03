#pragma once
// The detail dialog of an administrator in the generation of the month: the
// older window's "Administradores" (1 before 10/2007, with the homologation
// type, approval letter and protocol date; 2 with "Homologado?" and the
// attorney) and the registration window's "Membros de Órgãos Estatutários e
// Contratuais" (3 before 03/2017, 4 from then on, with function, audit
// committee and leader flag). The organ chosen narrows positions and
// functions to those in force; a person abroad in organ "A" needs an
// attorney living in the country. Controls a generation lacks are null.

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
    QComboBox *CmbTipoHomo = nullptr;
    QLineEdit *edtCartaGab = nullptr;
    QDateEdit *dteProtocolo = nullptr;

    void txtAdmOrgaoClick(bool abrindo = false);
    void cmbAdmNomeClick();
    void rghomoClick();
    void CmbTipoHomoChange();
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

class TfrmCadastraisAdminDet1 : public TfrmCadastraisAdminDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet1(QWidget *parent = nullptr) : TfrmCadastraisAdminDet(1, parent) {}
};

class TfrmCadastraisAdminDet2 : public TfrmCadastraisAdminDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet2(QWidget *parent = nullptr) : TfrmCadastraisAdminDet(2, parent) {}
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
