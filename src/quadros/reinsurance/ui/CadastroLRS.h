#pragma once
// "Cadastro de LRS": the month's risk notes of a special-purpose company
// (TfrmCadastroLRS), the note's dialog with its pages (TfrmCadastroLRSDet)
// and the counterparty dialog (TFrmCadastroLRSContraparte). The note's
// dialog edits a NotaLRS value and saves it through the engine when it is
// posted; the counterparties typed stay in the value until then, so a
// cancelled dialog leaves the database as it was.

#include "framework/ui/NovoModelCad.h"
#include "quadros/reinsurance/CadastroLRS.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace qor {

class TZORPADBCPFCNPJ;
class TZORPADBCtrlGridQORTipo1;
class TZORPADateEdit;
class TZORPAFloatEdit;

namespace resseguro {
class ListaMarcavel;
}

class TfrmCadastroLRS : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadastroLRS(QWidget *parent = nullptr);
    static TfrmCadastroLRS *Abre();

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
    // The dialog saved the note: the list re-reads and shows it.
    void notaGravada(int infId) { m_gravado = infId; }

private:
    void releLista(int infId);
    int m_gravado = 0;
};

class TfrmCadastroLRSDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadastroLRSDet(QWidget *parent = nullptr);
    ~TfrmCadastroLRSDet() override;

    QLineEdit *txtCodigoLRS = nullptr;
    QTabWidget *pgcLRS = nullptr, *pgcInformacoes = nullptr;
    QWidget *tabInformacoes = nullptr, *tabContraparte = nullptr, *tabDocumentos = nullptr, *tabAtualizacoes = nullptr;
    // Aba 1
    QComboBox *cmbMoeda = nullptr;
    TZORPADBCPFCNPJ *edtCNPJLRS = nullptr;
    TZORPADBCtrlGridQORTipo1 *grpInformacoes = nullptr;
    // Aba 2
    TZORPADateEdit *dtEmissao = nullptr, *dtInicioVigencia = nullptr, *dtFimVigencia = nullptr, *dtLimite = nullptr;
    QComboBox *cmbUF = nullptr;
    TZORPADBCPFCNPJ *edtCNPJAgenteFid = nullptr;
    QLineEdit *edtNomeAgenteFid = nullptr;
    // Aba 3
    QComboBox *cmbGrupo = nullptr, *cmbRamo = nullptr, *cmbTipoContrato = nullptr;
    QPlainTextEdit *memRiscosCedidos = nullptr, *memRentabilidade = nullptr, *memAlteracoes = nullptr, *memPartesRelacionadas = nullptr;
    resseguro::ListaMarcavel *lstOutrosRamos = nullptr;
    // Informações Contraparte
    QTableWidget *grdContraparte = nullptr;
    QToolButton *btnInsereContraparte = nullptr, *btnExcluiContraparte = nullptr;
    // Documentos
    QLineEdit *edtDocContrato = nullptr, *edtDocEscritura = nullptr, *edtDocPlano = nullptr, *edtDocInvestidores = nullptr;
    // Atualizações Movimentos
    TZORPADBCtrlGridQORTipo1 *grpAtualizacoesMov = nullptr;
    QPlainTextEdit *memOutrasAlteracoes = nullptr;
    TZORPADateEdit *dtEncerramento = nullptr;

    // The yes/no groups by column: InfOperagenFid, IndRenGar,
    // IndAltPacEmisOri, IndOperParRel, IndEncLiq.
    QRadioButton *botaoSimNao(const QString &coluna, bool sim) const;
    const resseguro::NotaLRS &nota() const { return m_n; }

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // Reloads the pages for the list's current row.
    void CarregaDetalhes();
    void insereContraparte();
    void excluiContraparte();

protected:
    void FormShow() override;

private:
    struct SimNao {
        QString coluna;
        QGroupBox *grupo;
        QRadioButton *sim, *nao;
        QList<QWidget *> dependentes;
    };
    bool editando() const;
    QWidget *criaAba1();
    QWidget *criaAba2();
    QWidget *criaAba3();
    QWidget *criaContraparte();
    QWidget *criaDocumentos();
    QWidget *criaAtualizacoes();
    QGroupBox *criaSimNao(const QString &coluna, const QString &titulo, QWidget *pai, const QList<QWidget *> &dependentes);
    void vincula(QWidget *w, const QString &coluna);
    void mostraCampos();
    void leCampos();
    void aplicaSimNao(const SimNao &s);
    void grupoEscolhido();
    void exibeContrapartes();
    void carregaGrade(TZORPADBCtrlGridQORTipo1 *g, db::Query *fonte);
    QHash<int, QVariant> valoresDaGrade(const TZORPADBCtrlGridQORTipo1 *g) const;
    QWidget *controle(const QString &coluna) const;

    struct Vinculo {
        QWidget *controle;
        QString coluna;
    };
    QList<Vinculo> m_campos;
    QList<SimNao> m_simNao;
    QStringList m_chavesRamos; // "graCodigo;ramCodigo" of the check list's rows
    resseguro::NotaLRS m_n;
    db::Query *m_fonteInformacoes = nullptr, *m_fonteAtualizacoes = nullptr;
    bool m_guarda = false;
    bool m_criando = true;
};

// One counterparty of a note: its kind, who it is (a company of the
// regulator's list for the kinds bound to a market, else typed in), its
// CNPJ and the initial total premium. Writes nothing.
class TFrmCadastroLRSContraparte : public TFormQOR {
    Q_OBJECT
public:
    explicit TFrmCadastroLRSContraparte(QWidget *parent = nullptr);
    // The counterparty when the dialog closed with "Grava prêmio".
    static std::optional<resseguro::ContraparteLRS> Executa();

    QComboBox *cmbTipo = nullptr, *cmbEmpresa = nullptr;
    QLineEdit *edtNome = nullptr, *edtCodigo = nullptr, *edtCNPJ = nullptr;
    TZORPAFloatEdit *edtPremio = nullptr;
    QToolButton *btnGravar = nullptr, *btnAbortar = nullptr;
    // "Salvar" or "Cancelar", as the buttons leave it.
    QString acao;

    void tipoEscolhido();
    void empresaEscolhida();
    void btnGravarClick();
    resseguro::ContraparteLRS contraparte() const;

protected:
    void FormShow() override;

private:
    bool listaRegulador() const;
    QList<resseguro::TipoContraparte> m_tipos;
    QList<resseguro::EmpresaSupervisionada> m_empresas;
};

} // namespace qor
