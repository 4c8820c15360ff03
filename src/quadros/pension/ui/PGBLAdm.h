#pragma once
// "Administradores de Fundos" (quadro 30): per fund of the company's PGBL-
// and VGBL-family plans, the month's administrators in order of their date
// of change; the last one is the current administrator. Three modes: the
// current administrator read only, a new one being typed, or the history
// being edited row by row. A fund without administrators in the month opens
// on a new one.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/Administradores.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qor {

class TZORPADBCPFCNPJ;
class TZORPADateEdit;

class TfrmPGBLAdm : public TFormQORMDI {
    Q_OBJECT
public:
    enum class Modo { Atual, Inclusao, Historico };

    explicit TfrmPGBLAdm(QWidget *parent = nullptr);
    // Refuses with "Não há planos cadastrados" when no fund of the company
    // stands behind a plan.
    static TfrmPGBLAdm *Abre();
    int ContaAdministradores() const { return int(m_lista.size()); }

    void DoChangeFilter() override;
    void cmbCGCFundoCloseUp();
    void btnNovoAdminClick();
    void btnEditaAdminClick();
    void btnAtualClick();
    // In the history: picks the administrator to show from the month's
    // administrators of the fund.
    void btnBuscaClick();
    void chkDelegacaoClick();
    // Post and Cancel of the insertion and of the history; Prior, Next and
    // Delete of the history. False when the post was refused.
    bool Grava();
    void Cancela();
    void Anterior();
    void Proximo();
    void Exclui();
    void btnValidarClick();

    Modo modo() const { return m_modo; }
    int indiceAtual() const { return m_indice; }

    QComboBox *cmbCGCFundo = nullptr;
    TZORPADateEdit *txtData = nullptr;
    TZORPADBCPFCNPJ *txtCGCAdmin = nullptr;
    QLineEdit *txtNomeAdmin = nullptr;
    QComboBox *cmbTiposPlanos = nullptr;
    QCheckBox *chkDelegacao = nullptr;
    QGroupBox *pnlDelegacao = nullptr;
    TZORPADBCPFCNPJ *txtCGCDeleg = nullptr;
    QLineEdit *txtNomeDeleg = nullptr;
    TZORPADBCPFCNPJ *txtCPFEstatu = nullptr;
    QLineEdit *txtNomeEstatu = nullptr;
    QStackedWidget *bokAdmin = nullptr;   // Atual, Historico, Inclusao
    QStackedWidget *bokEstado = nullptr;  // Inclusao, Atual, Nada
    QPushButton *btnEditaAdmin = nullptr;
    QPushButton *btnNovoAdmin = nullptr;
    QPushButton *btnAtual = nullptr;
    QPushButton *btnBusca = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void releLista();
    void mostra(int indice);
    void AjustaEdicao();
    void mostraAtual();
    void novoSeVazio();
    bool editando() const { return m_modo != Modo::Atual; }
    previdencia::Administrador digitado() const;
    bool gravaPendente();

    Modo m_modo = Modo::Atual;
    QList<previdencia::Administrador> m_lista;
    int m_indice = -1;          // -1: a new administrator
    QDate m_dataOriginal;       // date of the row being edited
    bool m_ajustandoDelegacao = false;
    // Keys the rows shown belong to.
    QString m_empresa;
    QDate m_mes;
    QString m_fundo;
};

} // namespace qor
