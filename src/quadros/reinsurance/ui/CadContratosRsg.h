#pragma once
// The reinsurance contract registers "Cadastro de contratos de resseguro" of
// both generations: the list of the month's contracts (TfrmCadContratosRsg by
// line, TfrmCadContratosRsgR by reinsurance group), the contract dialog with
// its pages (TfrmCadContratosRsgDet, TfrmCadContratosRsgRDet) and the premium
// dialog of a by-line contract (TfrmCadContratosRsgPremios). One list and one
// dialog serve both generations; the group ones only differ where their
// tables, captions and rules do. The dialog edits a ContratoRsg value and
// saves it through the engine when it is posted; nothing it does reaches the
// database before that.

#include "framework/ui/NovoModelCad.h"
#include "quadros/reinsurance/CadContratosRsg.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace qor {

class TZORPAFloatEdit;
class TZORPADateEdit;

namespace resseguro {
class ListaMarcavel;
}

class TfrmCadContratosRsg : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsg(QWidget *parent = nullptr);
    // Opens the list; nothing when the month has no line of operation.
    static TfrmCadContratosRsg *Abre();

    QLineEdit *edtLocaliza = nullptr;

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
    void edtLocalizaChange();
    // The dialog saved the contract: the list re-reads and shows it.
    void contratoGravado(int crsID);

protected:
    TfrmCadContratosRsg(resseguro::Geracao g, QWidget *parent);
    void resizeEvent(QResizeEvent *e) override;
    void releLista(int crsID);

private:
    resseguro::Geracao m_geracao;
    QHash<int, QString> m_ramoRetMax;
    int m_gravado = 0;
};

// The register by reinsurance group (quadro 334).
class TfrmCadContratosRsgR : public TfrmCadContratosRsg {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgR(QWidget *parent = nullptr);
    // From January 2009 nothing opens unless the company operates a group in
    // the month.
    static TfrmCadContratosRsgR *Abre();

    void DoChangeFilter() override;
};

class TfrmCadContratosRsgDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgDet(QWidget *parent = nullptr);

    // Header
    QLineEdit *txtNumero = nullptr;
    QComboBox *cmbTipContrato = nullptr;
    QCheckBox *DBLRS = nullptr;
    QTabWidget *bokResseguros = nullptr;
    QWidget *pagCobertura = nullptr, *pagInformacoes = nullptr, *pagPremios = nullptr, *pagRamosGlobais = nullptr,
            *pagRamos = nullptr, *pagResseguradoras = nullptr, *pagParticipacao = nullptr, *pagTransferencias = nullptr;
    // Cobertura
    QComboBox *cmbMoeda = nullptr;
    QGroupBox *grpOperacao = nullptr;
    QRadioButton *rbContrato = nullptr, *rbFacultativo = nullptr;
    QCheckBox *chkPais = nullptr, *chkExterior = nullptr, *chkPartFixa = nullptr;
    resseguro::ListaMarcavel *grpTipoResseguro = nullptr;
    TZORPAFloatEdit *txtValorRessegurado = nullptr, *txtLimiteIndenizacao = nullptr, *txtPremioEstimado = nullptr;
    QGroupBox *grpRamosCobertos = nullptr;
    QRadioButton *rbPorRamos = nullptr, *rbGlobal = nullptr;
    TZORPAFloatEdit *txtRetencaoMinima = nullptr, *txtRetencaoMaxima = nullptr, *txtCessaoProp = nullptr, *txtStopLoss = nullptr;
    QComboBox *cmbBaseIndenitaria = nullptr;
    // Informações adicionais
    TZORPADateEdit *txtFormalizacao = nullptr, *txtNotaCobertura = nullptr, *txtModificacao = nullptr,
                   *txtInicioVigencia = nullptr, *txtFimVigencia = nullptr, *txtCancelamento = nullptr;
    TZORPAFloatEdit *txtVigenciaMedia = nullptr;
    QCheckBox *chkFinalizado = nullptr, *chkAdiantamento = nullptr, *chkArbitragem = nullptr, *chkParticipacaoLucros = nullptr,
              *chkIntermediacao = nullptr;
    QComboBox *cmbPrestacaoContas = nullptr, *cmbReintegracao = nullptr, *cmbCorretora = nullptr;
    QToolButton *btnLimparCorretora = nullptr; // by group only
    TZORPAFloatEdit *txtNumReintegracoes = nullptr, *txtComissaoCorretagemMin = nullptr, *txtComissaoCorretagemMax = nullptr,
                    *txtComissaoRessegMin = nullptr, *txtComissaoRessegMax = nullptr, *txtComissProv = nullptr;
    // Prêmios (by line only; the group dialog has none of these)
    TZORPAFloatEdit *txtPremioMinimo = nullptr;
    TZORPADateEdit *txtDataPremMin = nullptr;
    QTableWidget *grdPremios = nullptr;
    QToolButton *btnInserePremio = nullptr, *btnDeletaPremio = nullptr;
    // Ramos, Resseguradoras, Participação, Transferências
    resseguro::ListaMarcavel *grpRamosSelecionadosGlobais = nullptr, *grpRamosSelecionados = nullptr,
                             *grpResseguradoras = nullptr, *grpTransferencias = nullptr;
    QLabel *lblResseguradoras = nullptr, *lbltipResseg1 = nullptr, *lbltipResseg2 = nullptr, *lblSemCancelados = nullptr;
    QTableWidget *grdParticipacao = nullptr;
    QGroupBox *grpDetalheParticipacao = nullptr;
    QLineEdit *txtRamo = nullptr, *txtResseguradora = nullptr;
    TZORPAFloatEdit *txtParticipacao = nullptr;
    QPlainTextEdit *txtJustificativa = nullptr;
    QCheckBox *chkTransferencia = nullptr;
    QStackedWidget *pnlTransferencias = nullptr;

    const resseguro::ContratoRsg &contrato() const { return m_k; }

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // Reloads the pages for the list's current row.
    void CarregaDados();

protected:
    TfrmCadContratosRsgDet(resseguro::Geracao g, QWidget *parent);
    void FormShow() override;

private:
    bool editando() const;
    void ajustaModalidades();
    void ajustaRetencoesGlobais();
    void montaPaginas();
    void mostraCampos();
    void leCampos();
    void aplicaRegras();
    void ajustaCobertura();
    void atualizaAbaParticipacao();
    void exibeParticipacao();
    void exibePremios();
    void ajustaTransferencias();
    void travaEdit(QWidget *w, bool editavel, const QString &limpaColuna = {});
    // The user's actions that may need a question.
    void participanteMarcado(int linha, bool marcado);
    void ramoMarcado(int linha, bool marcado, bool global);
    void modalidadeMarcada(int linha, bool marcado);
    void tipoContratoEscolhido(int indice);
    void coberturaEscolhida(bool global);
    void celulaParticipacaoAlterada(int linha, int coluna);
    void inserePremio();
    void excluiPremio();
    bool confirmaExclusao(const resseguro::ExclusaoPendente &e, const QString &pergunta, bool okCancel = false);
    QWidget *controle(const QString &nome) const;

    struct Vinculo {
        QWidget *controle;
        QString coluna;
    };
    QList<Vinculo> m_campos;
    resseguro::Geracao m_geracao;
    resseguro::ContratoRsg m_k;
    bool m_guarda = false;
    bool m_criando = true;
};

class TfrmCadContratosRsgRDet : public TfrmCadContratosRsgDet {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgRDet(QWidget *parent = nullptr);
};

// The premium dialog: returns the type, value and date typed, or nothing.
class TfrmCadContratosRsgPremios : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgPremios(QWidget *parent = nullptr);
    static std::optional<resseguro::PremioContrato> Executa();

    QComboBox *cmbTipoPremio = nullptr;
    TZORPAFloatEdit *txtValorPremio = nullptr;
    TZORPADateEdit *txtDataPremio = nullptr;
    QToolButton *btnSalvar = nullptr, *btnAbortar = nullptr;

    void btnSalvarClick();
};

} // namespace qor
