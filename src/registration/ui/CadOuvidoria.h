#pragma once
// "Cadastro de Ouvidorias": the list of the company's ombudsman offices of
// the month with the homologation process (market 5), the detail dialog of
// an office and the homologation dialog. The dialog stores through the
// register's engine (office, process, change log and current flags in one
// transaction); the list reads only.

#include "framework/ui/NovoModelCad.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace qor {

namespace cadastro { struct Ouvidoria; }

class TfrmCadOuvidoria : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoria(QWidget *parent = nullptr);
    static TfrmCadOuvidoria *Abre();

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnVisualizaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
    void btnHomologClick();

    QLabel *Panel1 = nullptr;
    QPushButton *btnHomolog = nullptr;

    // The office the last store wrote (0 when none).
    static int OuvidoriaGravada;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajustaMercado();
    QDate m_mesAtual;
    int m_linha = 0;
};

class TfrmCadOuvidoriaDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoriaDet(QWidget *parent = nullptr);

    QGroupBox *dbrTipo = nullptr;
    QRadioButton *rbPropria = nullptr, *rbColetiva = nullptr, *rbTerceirizada = nullptr;
    QGroupBox *grbOuvidor = nullptr;
    QComboBox *dbcPessoas = nullptr;
    QToolButton *btnPessoa = nullptr;
    QLabel *lblCpfCnpj = nullptr;
    QLineEdit *edtCpfCnpj = nullptr;
    QCheckBox *cbxAtual = nullptr;
    QGroupBox *grpCargo = nullptr;
    QComboBox *CmbCargosOuvidoria = nullptr;
    QCheckBox *CbxAcumulaCargo = nullptr;
    QGroupBox *grpResponsavel = nullptr;
    QComboBox *dbcPessoasResponsavel = nullptr;
    QToolButton *btnPessoaResponsavel = nullptr;
    QLineEdit *edtCPF = nullptr;
    QTabWidget *pgcCanais = nullptr;
    QLineEdit *edtCxPostal = nullptr, *edtCepCxPostal = nullptr, *edtCidadeCxPostal = nullptr;
    QComboBox *cmbUFCxPostal = nullptr;
    QLineEdit *edtEndereco = nullptr, *edtCepEndereco = nullptr, *edtBairro = nullptr, *edtCidade = nullptr,
              *edtEmail = nullptr, *edtfax = nullptr;
    QComboBox *cmbUF = nullptr;
    QLineEdit *edtsite = nullptr;
    QLineEdit *edtDDD1 = nullptr, *edtTel1 = nullptr, *edtDDD2 = nullptr, *edtTel2 = nullptr, *edtDDD3 = nullptr,
              *edtTel3 = nullptr;
    QGroupBox *Panel3 = nullptr;

    QString tipo() const;
    void setTipo(const QString &tipo);
    void CarregaPessoas(const QString &natureza);
    void dbrTipoChange();
    void btnIncluiPessoaClick();
    void btnPessoaResponsavelClick();
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    // The office as the controls hold it.
    cadastro::Ouvidoria ouvidoria() const;

protected:
    void FormShow() override;

private:
    void mostraLinha();
    void travaPorEstado();
    void mostraDocumentos();
    bool editando() const;
    bool inserindo() const;
    int m_ouvID = 0;
    bool m_carregando = false;
};

// "Cadastro de Ouvidorias - Homolagação Zorpa": the company's homologation process.
class TfrmCadOuvidoriaProc : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoriaProc(QWidget *parent = nullptr);

    QLineEdit *edtProcesso = nullptr, *edtCarta = nullptr;
    QDateEdit *dteHomologacao = nullptr;
    QPushButton *btnOk = nullptr, *btnCancela = nullptr;

    void btnOkClick();
};

} // namespace qor
