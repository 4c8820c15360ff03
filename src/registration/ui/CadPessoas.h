#pragma once
// The person register "Cadastro de Pessoas": the list of the company's
// persons of the month with its type filter, the detail dialog with its
// checks, the guards that keep a person in use from being changed or
// deleted, and the pick-or-create service other windows call.

#include "framework/ui/NovoModelCad.h"

#include <QDate>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qor {

class TZORPADBCPFCNPJ;
class TZORPADBEdit;

class TfrmCadPessoas : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPessoas(QWidget *parent = nullptr);

    // Shows the register (an open one comes to the front).
    static TfrmCadPessoas *Abre();
    // Runs the detail dialog for a new person of the company and month (the
    // current ones when the company is empty). True when a person was saved;
    // the arguments then hold its key. `tipo` is not used.
    static bool IncluiPessoa(QString &empresa, QDate &mes, const QString &tipo, int &pesID);

    // Set by the detail dialog: true after a post, false after cancel or exit.
    static bool PessoaGravada;

    QComboBox *cmbBusca = nullptr;

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

    // The company and month the list shows.
    QString empresa() const { return m_empresa; }
    QDate mes() const { return m_mes; }
    void setEmpresaMes(const QString &empresa, const QDate &mes);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void cmbBuscaChange(int indice);
    QString m_filtro;
    QString m_empresa;
    QDate m_mes;
    bool m_fixo = false;   // company and month given by the caller
};

class TfrmCadPessoasDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPessoasDet(QWidget *parent = nullptr);

    QComboBox *cmbTipo = nullptr;
    TZORPADBEdit *txtNome = nullptr;
    QLabel *lblCPFCNPJ = nullptr;
    TZORPADBCPFCNPJ *txtCPFCNPJ = nullptr;
    TZORPADBEdit *txtNomeMae = nullptr;
    QComboBox *cmbAtivEcon = nullptr;
    QLineEdit *txtNomeAtivEcon = nullptr;
    QComboBox *cmbPais = nullptr;
    TZORPADBEdit *txtDDI = nullptr;
    QComboBox *cmbUF = nullptr;
    TZORPADBEdit *txtEstEstrangeiro = nullptr;
    TZORPADBEdit *txtCEP = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void btnSairClick() override;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;

private:
    void aplicaTipo(const QString &natureza, bool limpaDocumento);
    void aplicaPais(bool escolhido);
    void atualiza();
    bool editando() const;
    bool m_ajustando = false;
};

} // namespace qor
