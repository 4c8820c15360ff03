#pragma once
// "Derivativos": quadro 76 (futures and swaps) and quadro 77 (options) on two
// list pages chosen from an outline under the heading "Derivativos", each
// row entered in its dialog. A dialog posts before it closes; after it the
// page re-reads its rows and stands on the row just written.

#include "framework/ui/FormQOR.h"
#include "framework/ui/NovoModelCad.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace qor {

class TFrameFiltroCadastro;
class TZORPADBDateEdit;
class TZORPADBEdit;
class TZORPAFloatEdit;

class TfrmDerivativos : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmDerivativos(QWidget *parent = nullptr);
    static TfrmDerivativos *Abre() { return ShowOrCreateForm<TfrmDerivativos>(); }

    void DoChangeFilter() override;
    // Selects an outline line (0 the heading, 1 quadro 76, 2 quadro 77).
    void SelecionaLinha(int linha);
    bool mostrandoVigencia() const;
    QString tituloPagina() const;
    db::Query *dataset(int pagina) const { return pagina == 0 ? cdsFuturos : cdsOpcoes; }
    TFrameFiltroCadastro *frame(int pagina) const { return pagina == 0 ? FrameFiltroCadastro1 : FrameFiltroCadastro2; }

    QListWidget *outPaginas = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *PnlNomePag = nullptr;
    TFrameFiltroCadastro *FrameFiltroCadastro1 = nullptr;
    TFrameFiltroCadastro *FrameFiltroCadastro2 = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;
    db::Query *cdsFuturos = nullptr;
    db::Query *cdsOpcoes = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void outPaginasClick();
    void reabre(int pagina);
    void insere(int pagina);
    void edita(int pagina);
    void exclui(int pagina);
    QWidget *m_vigencia = nullptr;
    QVariant m_ultimo;
};

// Quadro 76: a future (number of contracts) or a swap (principal, start
// date, index and rate).
class TFrmDerivativosOpDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TFrmDerivativosOpDet(QWidget *parent = nullptr);
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // The user picked a type: a swap's values open, the others' close.
    void DlCbNegociacaoClick();

    QComboBox *DlCbNegociacao = nullptr;
    QLineEdit *edtDerivativo = nullptr;
    QRadioButton *rbComprada = nullptr;
    QRadioButton *rbVendida = nullptr;
    TZORPADBDateEdit *DbVencimento = nullptr;
    TZORPADBEdit *edtQuantidade = nullptr;
    TZORPAFloatEdit *EdtPrincipal = nullptr;
    TZORPADBDateEdit *DbDateAquisicao = nullptr;
    QComboBox *cmbIndice = nullptr;
    QLineEdit *EdtIndice = nullptr;
    TZORPADBEdit *EdtTaxa = nullptr;

protected:
    void FormShow() override;

private:
    bool editando() const;
    bool swap() const;
    void mostraLinha();
};

// Quadro 77: an option.
class TFrmDerivativosSwapDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TFrmDerivativosSwapDet(QWidget *parent = nullptr);
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    QRadioButton *rbComprada = nullptr;
    QRadioButton *rbVendida = nullptr;
    QComboBox *DbBolsa = nullptr;
    TZORPADBEdit *EdtCodigo = nullptr;
    TZORPADBDateEdit *DbVenvimento = nullptr;
    TZORPADBEdit *DBEdit1 = nullptr;

protected:
    void FormShow() override;

private:
    bool editando() const;
};

} // namespace qor
