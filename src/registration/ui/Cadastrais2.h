#pragma once
// "Dados Cadastrais": Quadro 1 of a company's month from 05/2014 on. An
// outline of topics on the left, one page at a time on the right, "Validar"
// and "Sair" below. The Entidades row is edited in place and written when
// the user leaves a page, before a reload, on "Validar" and on closing; the
// check lists of lines and groups are written at the same points (groups at
// every click).

#include "framework/ui/FormQOR.h"
#include "registration/Cadastro.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor {

class TZORPADBCtrlGridQORTipo2;
class TZORPADBEdit;
class TZORPADBCPFCNPJ;
class TZORPADBDateEdit;
class TZORPADBGrid;
class TFrameFiltroCadastro;
class RegistroPagina;
class PaginaParticipacoes;
class PaginaColegiado;
namespace cadastro { class TdmCadastrais2; }

class TfrmDadosCadastrais2 : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmDadosCadastrais2(QWidget *parent = nullptr);
    ~TfrmDadosCadastrais2() override;

    static TfrmDadosCadastrais2 *Abre();

    // Adds an administrator from another window (the risk questionnaire)
    // without showing this one: the administrators' insert runs with the
    // dialog of the month; true with the company, month and sequence of the
    // row saved. The window is closed afterwards, also on an error (which
    // reaches the caller). The third argument is not used.
    static bool IncluiAdministrador(QString &empresa, QDate &mes, const QString &naoUsado, int &seq);

    void DoChangeFilter() override;

    // The data model (dmCadastrais2).
    cadastro::TdmCadastrais2 *dm() const { return m_dm.get(); }
    // The selection the window works on.
    cadastro::SelecaoCadastro selecao() const { return m_sel; }

    // Selects an outline item (1..23) and shows its page, as a click does.
    void SelecionaItem(int item);
    int itemAtual() const { return m_itemAtual; }
    QString paginaAtual() const;
    bool VerificaPagina();

    // Save points.
    void SalvaPendencias();
    void btnValidarClick();
    void btnSairClick();

    // The routines of the pages.
    void CarregaRamos();
    void GravaRamos();
    void CarregaGrupos();
    void GravaGrupos();
    void CarregaRegioes();
    void GravaProcesso();
    void AjustaEnderecoPais(bool clique);
    void IncluiResponsavel(int qual);  // 0 accountant, 1 actuary, 2 auditor
    void CarregaEstatutoDeArquivo(const QString &caminho);
    // Writes the statute to the temporary folder and opens it with the
    // desktop's program; returns the file written (empty when none).
    QString VisualizaEstatuto();

    // The registers of the pages of the bodies, shareholdings and the other
    // registers (Cadastrais2Registros.cpp).
    void CarregaAdministradores();
    void CarregaContatos();
    RegistroPagina *registro(const QString &pagina) const { return m_registros.value(pagina); }
    PaginaParticipacoes *PaginaAcionistas = nullptr;
    PaginaColegiado *colegiado(int item) const { return m_colegiados.value(item); }

    // Controls (names as the windows of the program name them).
    QTreeWidget *outPaginas = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;   // Cadastro
    QTabWidget *PageControl2 = nullptr;   // Dados Básicos
    TZORPADBCPFCNPJ *txtCNPJ = nullptr;
    QComboBox *cmbAtivEcon = nullptr, *cmbGrupo = nullptr, *cmbVinculo = nullptr;
    QLineEdit *txtAtivEcon = nullptr, *txtGrupo = nullptr;
    TZORPADBEdit *txtNumPortaria = nullptr, *txtEmailRes = nullptr;
    QRadioButton *rbComFins = nullptr, *rbSemFins = nullptr;
    QGroupBox *pnlTipoSociedade = nullptr;
    QComboBox *cmbUF = nullptr, *dblkcbbentpais = nullptr;
    TZORPADBEdit *txtCEP = nullptr, *txtDDI = nullptr, *txtEstEstrangeiro = nullptr, *txtEmail = nullptr;
    TZORPADBDateEdit *dteFundacao = nullptr, *dtePublicacao = nullptr;
    QComboBox *cmbAtoAutorizacao = nullptr, *cmbTipoCapital = nullptr;
    QLineEdit *txtCapital = nullptr, *txtFundo = nullptr, *txtCapitalAprov = nullptr;
    QCheckBox *chkAutDPVAT = nullptr, *chkAutMicro = nullptr;
    QLineEdit *txtNomeEstatuto = nullptr;
    QPushButton *btEstatuto = nullptr, *btnVisualiza = nullptr;
    QGroupBox *grpRegioes = nullptr;
    QList<QCheckBox *> chkRegioes;
    QLineEdit *edtProcessoRegioes = nullptr;
    QLineEdit *txtNomeOpin = nullptr, *txtInicioOpin = nullptr, *txtFimOpin = nullptr;
    // Operações.
    QCheckBox *chkOperSeguros = nullptr, *chkOperPrevBloq = nullptr, *chkOperPrev = nullptr, *chkOperCorretor = nullptr,
              *chkOperVida = nullptr, *chkOperVGBL = nullptr, *chkOperPGBL = nullptr, *chkOperDPVAT = nullptr,
              *chkSSPE = nullptr, *CHKCoopSing = nullptr, *chkCoopCentral = nullptr, *chkConfSeg = nullptr;
    // Dados Básicos.
    QLineEdit *txtQtdFuncionarios = nullptr;
    QGroupBox *grpResponsaveis = nullptr;
    QComboBox *cmbContador = nullptr, *cmbAtuario = nullptr, *cmbAuditor = nullptr;
    TZORPADBEdit *txtRegContador = nullptr, *txtRegAtuario = nullptr, *txtRegAuditor = nullptr;
    QPushButton *btnIncluiContador = nullptr, *btnIncluiAtuario = nullptr, *btnIncluiAuditor = nullptr;
    QGroupBox *grpAbertura = nullptr;
    QComboBox *CbRamo = nullptr, *CbRegiao = nullptr;
    QComboBox *cmbTipoContato = nullptr;
    TFrameFiltroCadastro *FrameFiltroCadastro3 = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpTiposSelecionados = nullptr, *grpAreasSelecionadas = nullptr;
    QLineEdit *txtNumDirAdm = nullptr, *txtNumDirFisc = nullptr, *txtNumDirJul = nullptr;
    // Lines and groups.
    QComboBox *cmbGrupoRamo = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpRamosSelecionados = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpGruposSelecionados = nullptr;
    // DPVAT ombudsman.
    QCheckBox *CbOuvDPVAT = nullptr;
    QLineEdit *edtNumProcesso = nullptr, *edtCartaGab = nullptr, *dteDataRec = nullptr;
    QList<QLineEdit *> edtsOuvidor;

signals:
    // After the operation flags went to the main menu.
    void flagsAlteradas(const qor::cadastro::FlagsCadastro &flags);

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;

private:
    void criaPaginaCadastro();
    void criaPaginaOperacoes();
    void criaPaginaDadosBasicos();
    void criaPaginaRamos();
    void criaPaginaGrupos();
    void criaPaginaOuvidoria();
    void criaPaginasRegistros();
    void carregaRegistros(int item);
    void gravaRegistros();
    QWidget *pagina(const QString &nome);
    void mostraPagina(const QString &nome);
    void outPaginasClick();
    void carregaControles();
    void aplicaRegrasCadastro();
    void aplicaRegrasResponsaveis(bool recarga);
    void habilitaFlagsPorMercado();
    void flagClicada(QCheckBox *box);
    void tipoSociedadeEscolhido(const QString &tipo);
    void aberturaClicada(QComboBox *combo);
    void ramoClicado(QCheckBox *box);
    void grupoClicado(QCheckBox *box);
    void ouvidoriaClicada();
    void carregaContatos();
    void preencheListas();
    void posicionaCombo(QComboBox *c, const QVariant &v);
    void gravaCombo(QComboBox *c, const QString &campo);
    void gravaNumero(QLineEdit *e, const QString &campo, bool inteiro);
    void protegido(const std::function<void()> &fn);

    std::unique_ptr<cadastro::TdmCadastrais2> m_dm;
    cadastro::SelecaoCadastro m_sel;
    int m_itemAtual = -1;
    bool m_refresh = false;
    bool m_carregando = false;
    bool m_fechando = false;
    bool m_trocandoPagina = false;
    bool m_mostrando = false;
    QString m_grupoRamo;
    QHash<QString, QWidget *> m_paginas;
    QHash<QObject *, QString> m_camposCombo;
    QHash<QObject *, QString> m_camposNumero;
    QHash<QObject *, QString> m_camposCaixa;
    QHash<QString, RegistroPagina *> m_registros;
    QHash<int, PaginaColegiado *> m_colegiados;
    QHash<int, std::function<void()>> m_cargaItem;
    QList<std::function<void()>> m_gravacoes;
};

} // namespace qor
