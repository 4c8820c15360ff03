#pragma once
// The position dialogs of the asset registers, one class per asset class,
// each member (linked new or blocked plans, free, total, fund registers)
// given by a MembroDialogo descriptor:
//   TfrmBemTituloDet  public bonds (quadros 17, 17A, 17T);
//   TfrmBemAcaoDet    shares (18, 18A, 18T);
//   TfrmBemOutrasDet  other applications (20, 20A, 20T);
//   TfrmBemImovelDet  real estate (19, 19A and the total-assets pages);
//   TfrmAtivoTotalDet quadro 21 rows (table AtivosLivres).
// They edit the row of the page's dataset, which the list frame has put in
// insert or edit state; at post they complete the row (keys, register code,
// situation, number of a new row), run the class's checks and let the
// navigator post it. A failed check names its field, keeps the dialog open
// and writes nothing.

#include "framework/ui/NovoModelCad.h"
#include "quadros/assets/Imoveis.h"
#include "quadros/assets/Registros.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace qor {

class TZORPAFloatEdit;
class TZORPADBEdit;
class TZORPADBCPFCNPJ;
class TZORPADBDateEdit;

// How a register page opens its dialog: the member's class name, built on
// the dialog class of the page's kind.
FormClassInfo ClasseDialogo(ativos::TipoPagina tipo, const ativos::MembroDialogo &membro);

class TfrmBemDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmBemDet(const ativos::MembroDialogo &membro, ativos::Classe classe, QWidget *parent = nullptr);

    const ativos::MembroDialogo &membro() const { return m_membro; }
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    // Group and kind (not in the quadro 21 dialog).
    QComboBox *cmbGrupo = nullptr;
    QLineEdit *txtGrupo = nullptr;
    QComboBox *cmbBem = nullptr;
    QLineEdit *txtBem = nullptr;

    // The kind the kind list stands on.
    ativos::TipoBem tipoAtual() const;

protected:
    void FormShow() override;
    // The row's values into the controls (show and each move while viewing).
    virtual void mostraLinha();
    // Defaults of a new row, after the lists are loaded.
    virtual void defaultsNovo() {}
    // The kind the list stands on changed.
    virtual void tipoMudou() {}
    // What the user gave, for the class's checks.
    virtual ativos::EntradaBem entrada() const;
    // Last writes into the row before it posts (after the checks).
    virtual void completaLinha() {}

    bool editando() const;
    bool inserindo() const;
    db::Connection &conexao() const;
    QString empresa() const;
    QDate mes() const;
    QVariant valor(const char *campo) const;
    void grava(const char *campo, const QVariant &v);

    void linha(const QString &titulo, QWidget *w, QWidget *w2 = nullptr);
    QLineEdit *somenteLeitura(const char *nome);
    TZORPAFloatEdit *numero(const char *nome, int casas);
    TZORPADBEdit *texto(const char *nome, const char *campo, int tamanho);
    TZORPADBCPFCNPJ *cnpj(const char *nome, const char *campo);
    TZORPADBDateEdit *data(const char *nome, const char *campo);
    void criaGrupoETipo();
    void carregaGrupos();
    void carregaTipos();
    // Focus on the control of a column.
    void focaCampo(const QString &campo);
    static void cinza(QWidget *w, bool cinza);

    ativos::MembroDialogo m_membro;
    ativos::Classe m_classe;
    QWidget *corpo = nullptr;
    QGridLayout *grade = nullptr;
    QList<ativos::TipoBem> m_tipos;
    QMap<QString, QWidget *> m_controles;   // column -> control, for the focus
    bool m_guarda = false;
};

// ---------------------------------------------------------------------------
// Bonds, shares and other applications share the valuation and the
// negotiation choice.
class TfrmBemValorDet : public TfrmBemDet {
    Q_OBJECT
public:
    TfrmBemValorDet(const ativos::MembroDialogo &membro, ativos::Classe classe, QWidget *parent = nullptr);

    QComboBox *DlCbNegociacao = nullptr;
    QLineEdit *edtnegociacao = nullptr;
    QLabel *lblQtd = nullptr;
    TZORPAFloatEdit *txtQtd = nullptr;
    TZORPAFloatEdit *txtValorUnit = nullptr;
    TZORPAFloatEdit *txtAval = nullptr;
    TZORPAFloatEdit *TxtPerVar = nullptr;
    // Bonds and other applications: the yield and the dates.
    QRadioButton *rbPre = nullptr;
    QRadioButton *rbPos = nullptr;
    TZORPAFloatEdit *txtTaxa = nullptr;

    // Quantity times unit price into bmvValorAvaliacao (0 while the quantity
    // is empty); a text that is no number leaves it as it was.
    void recalcula();

protected:
    void criaNegociacao(const QString &titulo);
    void criaValores(const QString &rotuloUnit);
    void criaVaR();
    void criaRendimento(const char *painel, const char *hint, const char *taxa);
    void criaDatas(const QString &sufixo);
    void mostraLinha() override;
    void defaultsNovo() override;
    void tipoMudou() override;
    ativos::EntradaBem entrada() const override;
    void completaLinha() override;
    virtual void negociacaoMudou() {}

    QList<ativos::TipoCodigo> m_negociacao;
};

class TfrmBemTituloDet : public TfrmBemValorDet {
    Q_OBJECT
public:
    explicit TfrmBemTituloDet(const ativos::MembroDialogo &membro, QWidget *parent = nullptr);

    QComboBox *DlCbMarcacao = nullptr;
    QLineEdit *edtmarcacao = nullptr;
    TZORPAFloatEdit *txtValorCompra = nullptr;

protected:
    void mostraLinha() override;
    void defaultsNovo() override;
    void negociacaoMudou() override;
    ativos::EntradaBem entrada() const override;
    void completaLinha() override;

private:
    QList<ativos::TipoCodigo> m_marcacao;
};

class TfrmBemAcaoDet : public TfrmBemValorDet {
    Q_OBJECT
public:
    explicit TfrmBemAcaoDet(const ativos::MembroDialogo &membro, QWidget *parent = nullptr);

    QComboBox *cmbAcao = nullptr;
    QLineEdit *txtNomeAcao = nullptr;
    QLineEdit *txtPapel = nullptr;
    QGroupBox *pnlEmitente = nullptr;

protected:
    void mostraLinha() override;
    void defaultsNovo() override;
    void tipoMudou() override;
    ativos::EntradaBem entrada() const override;

private:
    void mostraAcao();
};

class TfrmBemOutrasDet : public TfrmBemValorDet {
    Q_OBJECT
public:
    explicit TfrmBemOutrasDet(const ativos::MembroDialogo &membro, QWidget *parent = nullptr);

    TZORPADBCPFCNPJ *txtCGCFundo = nullptr;
    QGroupBox *pnlEmitente = nullptr;

protected:
    void defaultsNovo() override;
    void tipoMudou() override;
    ativos::EntradaBem entrada() const override;
    void completaLinha() override;
};

// ---------------------------------------------------------------------------
class TfrmBemImovelDet : public TfrmBemDet {
    Q_OBJECT
public:
    explicit TfrmBemImovelDet(const ativos::MembroDialogo &membro, QWidget *parent = nullptr);

    QComboBox *cmbRGI = nullptr;
    QToolButton *btnIncluiImovel = nullptr;
    TZORPAFloatEdit *txtValor = nullptr;
    TZORPADBDateEdit *txtDataAvaliacao = nullptr;
    TZORPAFloatEdit *txtValorCobertura = nullptr;
    QGroupBox *gbxImovel = nullptr;

    // "Cadastrar novo imóvel": adds a property through the register and picks it.
    void btnIncluiImovelClick();

protected:
    void FormShow() override;
    void mostraLinha() override;
    void defaultsNovo() override;
    ativos::EntradaBem entrada() const override;
    void completaLinha() override;

private:
    void carregaImoveis(int selecionar);
    void mostraImovel();
    int m_imoAtual = -1;
    QList<QLineEdit *> m_dadosImovel;
};

class TfrmAtivoTotalDet : public TfrmBemDet {
    Q_OBJECT
public:
    explicit TfrmAtivoTotalDet(const ativos::MembroDialogo &membro, QWidget *parent = nullptr);

    QComboBox *cmbBemAtivos = nullptr;
    QLineEdit *txtBemAtivos = nullptr;
    QLineEdit *txtTipoNome = nullptr;
    TZORPAFloatEdit *txtAtivoCobertura = nullptr;
    TZORPAFloatEdit *txtAtivoLivreCobertura = nullptr;
    TZORPAFloatEdit *txtTotal = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void mostraLinha() override;
    void defaultsNovo() override;

private:
    void mostraNomes();
    QList<ativos::TipoQ21> m_tiposQ21;
};

} // namespace qor
