#pragma once
// "Dados Cadastrais": Quadro 1 of a company's month before 05/2014. The
// frame, the row's controls, lines, groups and the DPVAT ombudsman are those
// the newer window has too; this window adds its own outline of 24 items,
// the DPVAT group of "Cadastro", the shares by origin, the contacts page, the
// reinsurers (before 09/2008) or companies operated with, the shareholdings
// list of the months before 08/2006, the organograms, the numbering of
// policies, the regions and the smaller registers of the months.
// Pending work is written when the user leaves a page, before a reload, on
// "Validar" and on closing; closing first checks the order of the DPVAT dates.

#include "registration/PaginasDadosCadastrais.h"
#include "registration/ui/JanelaCadastral.h"

class QStackedWidget;

namespace qor {

class TZORPADBCPFCNPJ;
class TZORPADBDateEdit;
class TFrameFiltroCadastro;
class RegistroPagina;
class PaginaAcionistasLista;
class PaginaParticipacoes;
class PaginaCompanhias;
class PaginaOrganograma;
class PaginaChaveApolice;
class PaginaColigadas;

class TfrmDadosCadastrais : public JanelaCadastral {
    Q_OBJECT
public:
    explicit TfrmDadosCadastrais(QWidget *parent = nullptr);
    ~TfrmDadosCadastrais() override;

    static TfrmDadosCadastrais *Abre();

    // Whether the selected item is available ("Validar" follows it).
    bool VerificaPaginaDisponivel();
    // Writes everything pending: lists, row, shares, policy numbering, regions.
    void SalvaPendencias() override;

    void CarregaResseguradoras();
    void GravaResseguradoras();

    // Cadastro.
    TZORPADBCPFCNPJ *txtCGC = nullptr;
    TZORPADBEdit *txtNumPortaria = nullptr;
    QCheckBox *CbDPVAT = nullptr, *cbTermo = nullptr;
    QLabel *LblNumProc = nullptr;
    TZORPADBEdit *txtNumProcesso = nullptr, *txtCarta = nullptr;
    TZORPADBDateEdit *dteEntradaDPVAT = nullptr, *dteInicioDPVAT = nullptr, *dteSaidaDPVAT = nullptr;
    // Dados Básicos.
    TZORPADBDateEdit *txtDataFundacao = nullptr, *txtDataAssembleia = nullptr;
    QLineEdit *txtQtdFuncionarios = nullptr, *txtCapitalSocial = nullptr, *txtFundoConst = nullptr,
              *txtCapitalSocialAprov = nullptr;
    QWidget *pnlAcoes = nullptr;
    QList<QLineEdit *> edtsAcoes;
    // Contatos.
    QComboBox *txtTipoContato = nullptr;
    // Pages built of shared pieces.
    QStackedWidget *pgcAcionistas = nullptr;
    PaginaAcionistasLista *PaginaAcionistas = nullptr;
    PaginaParticipacoes *PaginaOrgAcionistas = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpResseguradoras = nullptr;
    PaginaCompanhias *PaginaEmpresasOperadas = nullptr;
    PaginaOrganograma *PaginaEmpresa = nullptr;
    PaginaChaveApolice *PaginaApolice = nullptr;
    PaginaColigadas *PaginaEmpresasColigadas = nullptr;

protected:
    void FormShow() override;
    void outPaginasClick() override;
    int itemOuvidoria() const override { return 17; }
    void aplicaRegrasCadastro() override;
    void carregaControlesProprios() override;
    bool mesDaJanela(const QDate &mes) const override;
    QList<int> quadrosObrigatorios() const override { return {63, 65}; }
    void novaSelecao() override;
    void abreListasProprias() override;
    void carregaSelecaoPropria() override;
    void depoisDeCarregar() override;
    // The dates of the DPVAT group in their order.
    void verificaAntesDeFechar() override;

private:
    void criaPaginaCadastro();
    void criaPaginaDadosBasicos();
    void criaPaginaContatos();
    void criaPaginaResseguradoras();
    void criaPaginaRegioes();
    void criaPaginasRegistros();
    void aplicaRegrasResponsaveis();
    void CbDPVATClick();
    void cbTermoClick();
    void mostraDPVAT();
    void voltaParaItem(int item);
    bool selecionaNaArvore(int item);
    cadastro::EstadoPaginaAntiga estadoPagina() const;

    bool m_chaveCarregada = false;
};

} // namespace qor
