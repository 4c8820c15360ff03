#pragma once
// "Derivativos": quadro 76 (futures and swaps) and quadro 77 (options) on two
// list pages chosen from an outline under the heading "Derivativos", each
// row entered in its dialog. A dialog posts before it closes; after it the
// page re-reads its rows and stands on the row just written.

#include "framework/ui/FormQOR.h"
#include "framework/ui/NovoModelCad.h"
#include "quadros/funds/ui/PaginasQuadros.h"

#include <functional>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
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

// Outline lines: 0 the heading, 1 quadro 76, 2 quadro 77.
class TfrmDerivativos : public TFrmPaginasQuadros {
    Q_OBJECT
public:
    explicit TfrmDerivativos(QWidget *parent = nullptr);
    static TfrmDerivativos *Abre() { return ShowOrCreateForm<TfrmDerivativos>(); }

    void DoChangeFilter() override;
    db::Query *dataset(int pagina) const { return pagina == 0 ? cdsFuturos : cdsOpcoes; }
    TFrameFiltroCadastro *frame(int pagina) const { return pagina == 0 ? FrameFiltroCadastro1 : FrameFiltroCadastro2; }

    TFrameFiltroCadastro *FrameFiltroCadastro1 = nullptr;
    TFrameFiltroCadastro *FrameFiltroCadastro2 = nullptr;
    db::Query *cdsFuturos = nullptr;
    db::Query *cdsOpcoes = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    void outPaginasClick() override;

private:
    void reabre(int pagina);
    void insere(int pagina);
    void edita(int pagina);
    void exclui(int pagina);
    QVariant m_ultimo;
};

// A member of the derivative dialogs: quadros 76 and 77 and their twins of
// the exclusive funds' composition, which write their own register code,
// asset code and the fund of the page that opened them.
struct MembroDerivativo {
    QString classe;   // class name
    QString titulo;   // caption
    int quadro = 0;
    QString operacao; // bmvOperacaoVinculada of a new row
    QString bem;      // bemCodigo
    // The fund a new row belongs to (none for quadros 76 and 77).
    std::function<QString()> fundo;
};
MembroDerivativo MembroFuturos();
MembroDerivativo MembroOpcoes();
// How a page opens the member's dialog.
FormClassInfo ClasseFuturos(const MembroDerivativo &m);
FormClassInfo ClasseOpcoes(const MembroDerivativo &m);

// What every derivative dialog does: the "Posição" pair, the row's keys, the
// checks at post with the focus on the failing control, and a new row
// numbered when it is stored. A post that passes closes the dialog; a
// refused one keeps it open with the entry.
class TFrmDerivativoDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TFrmDerivativoDet(const MembroDerivativo &membro, QWidget *parent);
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    const MembroDerivativo &membro() const { return m_membro; }

    QRadioButton *rbComprada = nullptr;
    QRadioButton *rbVendida = nullptr;

protected:
    void FormShow() override;
    bool editando() const;
    // The row into the controls (show and each move while viewing).
    virtual void mostraLinha() = 0;
    // The kind's defaults of a new row.
    virtual void defaultsNovo() {}
    // The kind's checks and last writes at post (EQorError when refused).
    virtual void verificaECompleta(db::Query *q) = 0;
    // The controls' catalogue fields.
    virtual QList<std::pair<QWidget *, const char *>> controles() const = 0;
    QGroupBox *criaPosicao(QWidget *pai);
    QWidget *corpo = nullptr;
    QGridLayout *grade = nullptr;

private:
    MembroDerivativo m_membro;
};

// Quadro 76 (and 78, 78A to 78D): a future (number of contracts) or a swap
// (principal, start date, index and rate).
class TFrmDerivativosOpDet : public TFrmDerivativoDet {
    Q_OBJECT
public:
    explicit TFrmDerivativosOpDet(QWidget *parent = nullptr);
    TFrmDerivativosOpDet(const MembroDerivativo &membro, QWidget *parent);
    // The user picked a type: a swap's values open, the others' close.
    void DlCbNegociacaoClick();

    QComboBox *DlCbNegociacao = nullptr;
    QLineEdit *edtDerivativo = nullptr;
    TZORPADBDateEdit *DbVencimento = nullptr;
    TZORPADBEdit *edtQuantidade = nullptr;
    TZORPAFloatEdit *EdtPrincipal = nullptr;
    TZORPADBDateEdit *DbDateAquisicao = nullptr;
    QComboBox *cmbIndice = nullptr;
    QLineEdit *EdtIndice = nullptr;
    TZORPADBEdit *EdtTaxa = nullptr;

protected:
    void FormShow() override;
    void mostraLinha() override;
    void defaultsNovo() override;
    void verificaECompleta(db::Query *q) override;
    QList<std::pair<QWidget *, const char *>> controles() const override;

private:
    bool swap() const;
};

// Quadro 77 (and 79, 79A to 79D): an option.
class TFrmDerivativosSwapDet : public TFrmDerivativoDet {
    Q_OBJECT
public:
    explicit TFrmDerivativosSwapDet(QWidget *parent = nullptr);
    TFrmDerivativosSwapDet(const MembroDerivativo &membro, QWidget *parent);

    QComboBox *DbBolsa = nullptr;
    TZORPADBEdit *EdtCodigo = nullptr;
    TZORPADBDateEdit *DbVenvimento = nullptr;
    TZORPADBEdit *DBEdit1 = nullptr;

protected:
    void mostraLinha() override;
    void defaultsNovo() override;
    void verificaECompleta(db::Query *q) override;
    QList<std::pair<QWidget *, const char *>> controles() const override;
};

} // namespace qor
