#pragma once
// "Dados Cadastrais": Quadro 1 of a company's month from 05/2014 on. The
// frame, the row's controls, lines, groups and the DPVAT ombudsman are those
// the older window has too (JanelaCadastral); this window adds its outline of
// 23 items, the statute, OPIN, the regions inside "Cadastro", the brokerage
// lists of market 5, the statutory bodies and the newer registers. The
// Entidades row is edited in place and written when the user leaves a page,
// before a reload, on "Validar" and on closing; the check lists of lines and
// groups are written at the same points (groups at every click).

#include "registration/ui/JanelaCadastral.h"

class QTabWidget;

namespace qor {

class TZORPADBCPFCNPJ;
class TZORPADBDateEdit;
class TFrameFiltroCadastro;
class RegistroPagina;
class PaginaParticipacoes;
class PaginaColegiado;

class TfrmDadosCadastrais2 : public JanelaCadastral {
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

    bool VerificaPagina();

    // Save points.
    void SalvaPendencias() override;
    void btnSairClick();

    void CarregaEstatutoDeArquivo(const QString &caminho);
    // Writes the statute to the temporary folder and opens it with the
    // desktop's program; returns the file written (empty when none).
    QString VisualizaEstatuto();

    // The registers of the pages of the bodies, shareholdings and the other
    // registers (Cadastrais2Registros.cpp).
    PaginaParticipacoes *PaginaAcionistas = nullptr;
    PaginaColegiado *colegiado(int item) const { return m_colegiados.value(item); }

    // Controls (names as the windows of the program name them).
    QTabWidget *PageControl1 = nullptr;   // Cadastro
    QTabWidget *PageControl2 = nullptr;   // Dados Básicos
    TZORPADBCPFCNPJ *txtCNPJ = nullptr;
    TZORPADBEdit *txtNumPortaria = nullptr, *txtEmailRes = nullptr;
    TZORPADBDateEdit *dteFundacao = nullptr, *dtePublicacao = nullptr;
    QLineEdit *txtCapital = nullptr, *txtFundo = nullptr, *txtCapitalAprov = nullptr;
    QCheckBox *chkAutDPVAT = nullptr, *chkAutMicro = nullptr;
    QLineEdit *txtNomeEstatuto = nullptr;
    QPushButton *btEstatuto = nullptr, *btnVisualiza = nullptr;
    QLineEdit *txtNomeOpin = nullptr, *txtInicioOpin = nullptr, *txtFimOpin = nullptr;
    // Operações.
    QCheckBox *chkOperDPVAT = nullptr, *chkSSPE = nullptr, *CHKCoopSing = nullptr, *chkCoopCentral = nullptr, *chkConfSeg = nullptr;
    // Dados Básicos.
    QLineEdit *txtQtdFuncionarios = nullptr;
    QComboBox *cmbTipoContato = nullptr;
    TZORPADBCtrlGridQORTipo2 *grpTiposSelecionados = nullptr, *grpAreasSelecionadas = nullptr;
    QLineEdit *txtNumDirAdm = nullptr, *txtNumDirFisc = nullptr, *txtNumDirJul = nullptr;

protected:
    void FormShow() override;
    void outPaginasClick() override;
    int itemOuvidoria() const override { return 10; }
    bool desmarcarRecusado(QCheckBox *box) override;
    void carregaControlesProprios() override;
    void aplicaRegrasCadastro() override;
    bool mesDaJanela(const QDate &mes) const override;
    QList<int> quadrosObrigatorios() const override { return {410, 411}; }
    void habilitaFlagsPorMercado() override;
    void abreListasProprias() override;
    void carregaSelecaoPropria() override;
    void depoisDeCarregar() override;

private:
    void criaPaginaCadastro();
    void criaPaginaDadosBasicos();
    void criaPaginasRegistros();
    void carregaRegistros(int item);
    void gravaRegistros();
    void aplicaRegrasResponsaveis(bool recarga);

    QHash<int, PaginaColegiado *> m_colegiados;
    QList<std::function<void()>> m_gravacoes;
};

} // namespace qor
