#pragma once
// What the two registration windows of Quadro 1 share (the older one for the
// months before 05/2014, the newer one from then on): the frame of an outline
// of topics at the left and one page at a time at the right with "Validar"
// and "Sair" below, the notice pages, the plain controls bound to the
// company's Entidades row of the month, the look-up lists, the lines and
// groups operated with and what unchecking them deletes, the DPVAT ombudsman
// page with its process, the responsible persons, the kind of company and
// the breakdown of quadro 91. Each window adds its outline, its own pages
// and its save points.

#include "framework/ui/FormQOR.h"
#include "registration/Cadastro.h"
#include "registration/DMCad2.h"
#include "registration/ui/RegistroPagina.h"

#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;

namespace qor {

class TZORPADBCtrlGridQORTipo2;
class TZORPADBCPFCNPJ;
class TZORPADBDateEdit;
class TZORPADBEdit;
class TFrameFiltroCadastro;
class PaginaColigadas;
namespace cadastro { struct ItemCadastro; }

class JanelaCadastral : public TFormQORMDI {
    Q_OBJECT
public:
    JanelaCadastral(cadastro::TdmCadastrais2::Geracao geracao, QWidget *parent);
    ~JanelaCadastral() override;

    // The data model (dmCadastrais or dmCadastrais2).
    cadastro::TdmCadastrais2 *dm() const { return m_dm.get(); }
    // The selection the window works on.
    cadastro::SelecaoCadastro selecao() const { return m_sel; }

    // Selects an outline item and shows its page, as a click does.
    void SelecionaItem(int item);
    int itemAtual() const { return m_itemAtual; }
    QString paginaAtual() const;

    void CarregaRamos();
    void GravaRamos();
    void CarregaGrupos();
    void GravaGrupos();
    // Checks and saves the DPVAT ombudsman process (or gives it up); a
    // refused entry shows the ombudsman page and passes the error on.
    void GravaProcesso();
    void AjustaEnderecoPais(bool clique);
    void IncluiResponsavel(int qual);  // 0 accountant, 1 actuary, 2 auditor
    // Opens (or starts) the regions row of the month and shows it.
    void CarregaRegioes();

    // Reads the row, the lists and the pages of the selection of now, after
    // writing what was pending for the one before; a month the window does
    // not serve closes it.
    void DoChangeFilter() override;
    // Writes everything pending (the save points: leaving a page, a reload,
    // "Validar", closing).
    virtual void SalvaPendencias() = 0;
    void btnValidarClick();
    // The contacts of the chosen type; edit, delete and view only with rows.
    void CarregaContatos();
    RegistroPagina *registro(const QString &pagina) const { return m_registros.value(pagina); }

    // Controls of the frame.
    QTreeWidget *outPaginas = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;
    // Controls bound to the row that the shared rules reach.
    QComboBox *cmbAtivEcon = nullptr, *cmbGrupo = nullptr, *cmbVinculo = nullptr;
    QLineEdit *txtAtivEcon = nullptr, *txtGrupo = nullptr;
    QRadioButton *rbComFins = nullptr, *rbSemFins = nullptr;
    QGroupBox *pnlTipoSociedade = nullptr;
    QComboBox *cmbUF = nullptr, *dblkcbbentpais = nullptr;
    TZORPADBEdit *txtCEP = nullptr, *txtDDI = nullptr, *txtEstEstrangeiro = nullptr, *txtEmail = nullptr;
    QComboBox *cmbAtoAutorizacao = nullptr, *cmbTipoCapital = nullptr;
    QGroupBox *grpResponsaveis = nullptr;
    QComboBox *cmbContador = nullptr, *cmbAtuario = nullptr, *cmbAuditor = nullptr;
    TZORPADBEdit *txtRegContador = nullptr, *txtRegAtuario = nullptr, *txtRegAuditor = nullptr;
    QPushButton *btnIncluiContador = nullptr, *btnIncluiAtuario = nullptr, *btnIncluiAuditor = nullptr;
    QGroupBox *grpAbertura = nullptr;
    QComboBox *CbRamo = nullptr, *CbRegiao = nullptr;
    // Lines and groups.
    QComboBox *cmbGrupoRamo = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpRamosSelecionados = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpGruposSelecionados = nullptr;
    // DPVAT ombudsman.
    QCheckBox *CbOuvDPVAT = nullptr;
    QLineEdit *edtNumProcesso = nullptr, *edtCartaGab = nullptr, *dteDataRec = nullptr;
    QList<QLineEdit *> edtsOuvidor;
    // The operation flags both windows have.
    QCheckBox *chkOperSeguros = nullptr, *chkOperPrevBloq = nullptr, *chkOperPrev = nullptr, *chkOperCorretor = nullptr,
              *chkOperVida = nullptr, *chkOperVGBL = nullptr, *chkOperPGBL = nullptr;
    // The contacts' list.
    TFrameFiltroCadastro *FrameFiltroCadastro3 = nullptr;
    // Regions in which the company operates.
    QGroupBox *grpRegioes = nullptr;
    QList<QCheckBox *> chkRegioes;
    QLineEdit *edtProcessoRegioes = nullptr;

signals:
    // After the operation flags went to the main menu.
    void flagsAlteradas(const qor::cadastro::FlagsCadastro &flags);

protected:
    // The outline of the window's items.
    void criaOutline(const QList<cadastro::ItemCadastro> &itens);
    // Called once the pages exist: Tab from the outline goes into the page
    // shown, "Validar" and "Sair" come last.
    void botoesNoFimDaTabulacao();
    QWidget *pagina(const QString &nome);
    // The page of that name filled by one column of widgets, edge to edge.
    QVBoxLayout *colunaPagina(const QString &nome);
    // The linked companies' page of outline item `item`.
    PaginaColigadas *criaPaginaColigadas(int item);
    void mostraPagina(const QString &nome);
    // Runs a handler, showing a failure instead of passing it on.
    void protegido(const std::function<void()> &fn);
    void FormClose(CloseAction &action) override;
    virtual void outPaginasClick() = 0;
    // The outline item of the DPVAT ombudsman page.
    virtual int itemOuvidoria() const = 0;
    // Whether unchecking an operation flag is refused (the box is checked again).
    virtual bool desmarcarRecusado(QCheckBox *) { return false; }
    // The window's own controls shown from the row.
    virtual void carregaControlesProprios() {}

    // The steps of the load (DoChangeFilter) that differ between the windows.
    // Whether the window serves the month.
    virtual bool mesDaJanela(const QDate &mes) const = 0;
    // The quadros whose required fields the row's checks name.
    virtual QList<int> quadrosObrigatorios() const = 0;
    // A new selection, before anything is read.
    virtual void novaSelecao() {}
    // Which operation flags the market (and month) allows.
    virtual void habilitaFlagsPorMercado();
    // The window's own lists, after the shared ones.
    virtual void abreListasProprias() {}
    // The window's own controls of the row, while it loads.
    virtual void carregaSelecaoPropria() {}
    // After the load, before the page is shown again.
    virtual void depoisDeCarregar() {}
    // A refusal (thrown) keeps the window open before anything is written.
    virtual void verificaAntesDeFechar() {}

    // Sets a flag for the life of a scope.
    struct Ligado {
        explicit Ligado(bool &b) : flag(b) { flag = true; }
        ~Ligado() { flag = false; }
        Ligado(const Ligado &) = delete;
        Ligado &operator=(const Ligado &) = delete;
        bool &flag;
    };

    // Controls bound to a column of the row.
    TZORPADBEdit *editCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w, int max);
    QComboBox *comboCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w);
    QLineEdit *numeroCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w, bool inteiro);
    QCheckBox *caixaOperacao(QWidget *pai, const char *nome, const QString &texto, const char *campo, int x, int y, int w);
    TZORPADBDateEdit *dataCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w);
    TZORPADBCPFCNPJ *cnpjCampo(QWidget *pai, const char *nome, int x, int y);
    // The economic activity and the group: a combo of codes with the name
    // beside it, a row each, `passo` apart.
    void criaAtividadeGrupo(QWidget *pai, int y, int passo, int xCombo, int wCombo, int wTexto, int wRotulo);
    // The Operações page: a box per flag, a row each, and "Desfazer".
    struct CaixaOperacaoDef {
        QCheckBox **box;
        const char *nome, *texto, *campo;
    };
    void criaPaginaOperacoes(std::initializer_list<CaixaOperacaoDef> caixas, const char *nomeDesfazer);
    // The administrators' register of item `item`: the dialog class follows
    // the month at every insert and load; the fields that quadro
    // `quadroObrigatorios` requires cannot be posted empty.
    RegistroPagina *criaRegistroAdministradores(int item, const cadastro::DescritorRegistro &d,
                                                const QList<RegistroPagina::Coluna> &colunas,
                                                const std::function<FormClassInfo()> &classe, int quadroObrigatorios);
    void criaTipoSociedade(QWidget *pai, int x, int y);
    void criaTipoCapital(QWidget *pai, int x, int y);
    void criaResponsaveis(QWidget *pai, int x, int y, int w);
    void criaAbertura(QWidget *pai, int x, int y, int w);
    // The lines, groups and DPVAT ombudsman pages.
    void criaPaginasComuns();
    void criaPaginaRamos();
    void criaPaginaGrupos();
    void criaPaginaOuvidoria(QWidget *p);
    // The contacts' frame: its dialog writes through the contacts engine and
    // `recarga` reads the list again after every action.
    void ligaContatos(TFrameFiltroCadastro *fc, const std::function<void()> &recarga);
    // Opens the contacts of the type chosen in `m_tipoContato`.
    void abreContatos();
    void criaRegioes(QWidget *pai, int x, int y);
    // The address of the row (street caption as the window names it).
    void criaEndereco(QWidget *pai, const QString &rotuloRua, int x, int y);
    // A register both windows list alike, by its page: "Dependências",
    // "RatingRessegAdmitidas", "ContasMoedaEstrangeira", "Representação" or
    // "ApoliceResponsabilidadeCivil"; its frame takes the name given.
    RegistroPagina *criaRegistroComum(const QString &nomePagina, const QString &frame);

    void posicionaCombo(QComboBox *c, const QVariant &v);
    void gravaCombo(QComboBox *c, const QString &campo);
    void gravaNumero(QLineEdit *e, const QString &campo, bool inteiro);
    void carregaControles();
    void preencheListas();
    void flagClicada(QCheckBox *box);
    void tipoSociedadeEscolhido(const QString &tipo);
    void aberturaClicada(QComboBox *combo);
    void ramoClicado(QCheckBox *box);
    void grupoClicado(QCheckBox *box);
    void ouvidoriaClicada();
    void mostraProcessoDPVAT();
    // The capital of the row goes to the foundation fund's edit for a
    // non-profit company and to the capital's edit otherwise; the other one
    // is read-only and empty.
    void mostraCapitalOuFundo(QLineEdit *capital, QLineEdit *fundo);
    // The rules of the kind of company that follow the row ("Validar" of
    // the shares and the capital edit); the newer window adds its own.
    virtual void aplicaRegrasCadastro() {}

    std::unique_ptr<cadastro::TdmCadastrais2> m_dm;
    cadastro::SelecaoCadastro m_sel;
    int m_itemAtual = -1;
    bool m_refresh = false;
    bool m_carregando = false;
    bool m_fechando = false;
    bool m_trocandoPagina = false;
    bool m_mostrando = false;
    bool m_excluiProcessoDPVAT = false;  // the user gave up the process shared by other months
    QString m_grupoRamo;
    QHash<QString, QWidget *> m_paginas;
    QHash<QObject *, QString> m_camposCombo;
    QHash<QObject *, QString> m_camposNumero;
    QHash<QObject *, QString> m_camposCaixa;
    QHash<QString, RegistroPagina *> m_registros;
    // What entering an outline item loads.
    QHash<int, std::function<void()>> m_cargaItem;
    QComboBox *m_tipoContato = nullptr;
};

// The selection of the main window as the registration routines take it.
cadastro::SelecaoCadastro SelecaoCadastroAtual();
// Makes a control editable (white) or read-only (grey).
void HabilitaControleCadastro(QWidget *w, bool editavel);
// A box that only shows a value: readable, never typed into.
void SomenteLeituraCadastro(QLineEdit *e);
QLabel *RotuloCadastro(QWidget *pai, const QString &t, int x, int y, int w = 120);
// Registers the share boxes with the window's field metadata (the three
// totals under "Pessoas", the three quantities under
// "ParticipacoesAcionarias", each in the order ON, PN without vote, PN with
// vote; `modo` 0 for shareholders, 1 for holdings) and gives the window's
// controls their hints.
void RegistraCamposAcoes(TFormQOR *janela, QLineEdit *const (&totais)[3], QLineEdit *const (&quantidades)[3], int modo);
// Makes the item of that number the outline's current one without a page
// switch; false when the outline has no such item.
bool MarcaItemOutline(QTreeWidget *outline, int item);

} // namespace qor
