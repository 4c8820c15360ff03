#pragma once
// The page of a body of Quadro 1 (auditors, risk and compliance managers,
// internal auditor): "Aba 1" with the firm or company and its address,
// "Aba 2" with the technician or manager, the list of responsible members
// and "&Desfazer". The body row is edited in place and written at the
// window's save points (and before the first member is added); undo reads it
// again. The member dialogs are the register's detail dialogs.

#include "registration/Colegiados.h"
#include "registration/ui/RegistroPagina.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qor {

class PaginaColegiado : public QWidget {
    Q_OBJECT
public:
    PaginaColegiado(const cadastro::DescritorColegiado &d, const FormClassInfo &dialogoMembros, QWidget *parent = nullptr);

    const cadastro::DescritorColegiado &descritor() const { return m_d; }

    // Page-open routine: writes what is pending, reads the row and the members.
    void Abre(const QString &empresa, const QDate &mes);
    // Writes the row when something changed (or it was never written).
    void Grava();
    bool pendente() const { return m_pendente; }
    void Desfaz();
    void IncluiPessoa(bool responsavel);

    QTabWidget *PageControl = nullptr;
    QComboBox *cmbPessoa = nullptr, *cmbResp = nullptr;
    QPushButton *btnIncluiPessoa = nullptr, *btnIncluiResp = nullptr, *btnDesfazer = nullptr;
    QLineEdit *txtDocumento = nullptr, *txtDocumentoResp = nullptr;
    QList<QLineEdit *> textos;
    // "Endereço" of Aba 1: street, district, CEP, city, state, DDD, phone,
    // country, DDI and e-mail of the picked person.
    QList<QLineEdit *> endereco;
    QLineEdit *txtTelefoneResp = nullptr, *txtEmailResp = nullptr;
    RegistroPagina *membros = nullptr;

private:
    void preencheListas();
    void mostraDocumentos();
    void respEscolhido();
    cadastro::DescritorColegiado m_d;
    QString m_empresa;
    QDate m_mes;
    bool m_pendente = false;
    bool m_novo = false;
    bool m_carregando = false;
    QString m_gestorAnterior;
    QVariant m_respGravado;
};

// The member dialog of a body.
class TfrmMembrosColegiadoDet : public TfrmRegistroDet {
    Q_OBJECT
public:
    TfrmMembrosColegiadoDet(int item, QWidget *parent = nullptr);
    cadastro::DescritorRegistro descritor() const override;
    cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo) override;

    QComboBox *cmbMembroNome = nullptr;
    QLineEdit *txtMembroCPFCNPJ = nullptr, *txtTelefone = nullptr, *txtEmail = nullptr;
    QToolButton *btnIncluiPessoa = nullptr;

protected:
    void FormShow() override;
    void atualiza() override;

private:
    const cadastro::DescritorColegiado &m_d;
};

class TfrmCadastraisMembrosAuditorAtuarialDet : public TfrmMembrosColegiadoDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisMembrosAuditorAtuarialDet(QWidget *parent = nullptr) : TfrmMembrosColegiadoDet(19, parent) {}
};
class TfrmCadastraisMembrosAuditorContabilDet : public TfrmMembrosColegiadoDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisMembrosAuditorContabilDet(QWidget *parent = nullptr) : TfrmMembrosColegiadoDet(20, parent) {}
};
class TFrmCadastraisMembrosGestorRiscosDet : public TfrmMembrosColegiadoDet {
    Q_OBJECT
public:
    explicit TFrmCadastraisMembrosGestorRiscosDet(QWidget *parent = nullptr) : TfrmMembrosColegiadoDet(21, parent) {}
};
class TFrmCadastraisMembrosGestorconformidadeDet : public TfrmMembrosColegiadoDet {
    Q_OBJECT
public:
    explicit TFrmCadastraisMembrosGestorconformidadeDet(QWidget *parent = nullptr) : TfrmMembrosColegiadoDet(22, parent) {}
};
class TFrmCadastraisMembrosAuditorInternoDet : public TfrmMembrosColegiadoDet {
    Q_OBJECT
public:
    explicit TFrmCadastraisMembrosAuditorInternoDet(QWidget *parent = nullptr) : TfrmMembrosColegiadoDet(23, parent) {}
};

} // namespace qor
