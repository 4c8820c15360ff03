#pragma once
// The composition windows of the exclusive public-bond funds: "Composição de
// Fundos" (quadros 78 to 81) and "Composição de Fundos Exclusivos de Títulos
// Públicos" (the same four quadros per investment class A to D). One window
// class over the window's descriptor: an outline with a heading per class
// and its four quadro lines; each page has its own choice of fund ("CNPJ do
// Fundo:", with "+" to register a fund). The position pages list the fund's
// rows of the page's register code, entered in the derivative dialogs and
// the asset dialog; the values page is the fund's field-row grid of the
// class, saved before another fund, page, company or month is shown and on
// closing. "Apagar" asks, then deletes the fund's values of the quadro.

#include "quadros/funds/ui/PaginasQuadros.h"
#include "quadros/assets/ui/BemDet.h"
#include "quadros/funds/ComposicaoFundos.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qor {

class PainelQuadroCampos;
class TFrameFiltroCadastro;

// Quadro 80 (and 80A to 80D): a public bond or fund quota held by the
// fund; the bond dialog with the fund named above it, the fund's CNPJ
// written into a new row, the first negotiation type proposed, and a new
// row numbered from 0 in an empty month.
class TFrmDerivativosDet : public TfrmBemTituloDet {
    Q_OBJECT
public:
    TFrmDerivativosDet(const ativos::MembroDialogo &membro, std::function<QString()> fundo, QWidget *parent = nullptr);

    QLabel *grpCNPJ = nullptr;

protected:
    void FormShow() override;
    void defaultsNovo() override;
    ativos::EntradaBem entrada() const override;
    void completaLinha() override;

private:
    std::function<QString()> m_fundo;
};

class TFrmComposicaoFundosBase : public TFrmPaginasQuadros {
    Q_OBJECT
public:
    TFrmComposicaoFundosBase(const fundos::JanelaComposicao &janela, QWidget *parent = nullptr);

    void DoChangeFilter() override;

    // One page of a class.
    struct Pagina {
        int classe = 0;
        fundos::PaginaComposicao tipo = fundos::PaginaComposicao::Futuros;
        int linha = 0;                 // outline row
        QWidget *widget = nullptr;
        QComboBox *cmbFundo = nullptr;
        QToolButton *btnIncluiFundo = nullptr;
        // Position pages.
        TFrameFiltroCadastro *frame = nullptr;
        db::Query *cds = nullptr;
        // Values page.
        PainelQuadroCampos *painel = nullptr;
        QPushButton *btnDesfazer = nullptr;
        QPushButton *btnApaga = nullptr;
    };
    Pagina &pagina(int classe, fundos::PaginaComposicao tipo);
    const fundos::JanelaComposicao &janela() const { return m_janela; }

    // The outline row of a class's page (a heading stands for its first quadro).
    int linhaDe(int classe, fundos::PaginaComposicao tipo) const;
    // The fund the page works on (empty: none).
    QString FundoSelecionado(int classe, fundos::PaginaComposicao tipo) const;
    // Picks a fund on a page, as the user does.
    void escolheFundo(int classe, fundos::PaginaComposicao tipo, const QString &cnpj);

    // The page's buttons.
    void insere(Pagina &p);
    void edita(Pagina &p);
    void exclui(Pagina &p);
    void incluiFundo(Pagina &p);
    void desfaz(Pagina &p);
    void apaga(Pagina &p);
    // Saves the values typed on every values page.
    void gravaValores();

protected:
    void FormClose(CloseAction &action) override;
    void outPaginasClick() override;
    void validar() override;

private:
    void criaPagina(int classe, fundos::PaginaComposicao tipo);
    void carregaFundos();
    void reabre(Pagina &p);
    void atualizaValores(Pagina &p);
    void fundoEscolhido(Pagina &p);

    fundos::JanelaComposicao m_janela;
    QList<Pagina> m_paginas;
    int m_linhaAnterior = -1;
    bool m_inserindo = false;
    QVariant m_ultimo;
};

class TfrmFundosExclusivos : public TFrmComposicaoFundosBase {
    Q_OBJECT
public:
    explicit TfrmFundosExclusivos(QWidget *parent = nullptr);
    // Opens nothing up to June 2004 while the asset quadros are out of
    // force; EQorError when no position names a fund then.
    static TfrmFundosExclusivos *Abre();
    void DoChangeFilter() override;
};

class TFrmComposicaoFundos : public TFrmComposicaoFundosBase {
    Q_OBJECT
public:
    explicit TFrmComposicaoFundos(QWidget *parent = nullptr);
    static TFrmComposicaoFundos *Abre() { return ShowOrCreateForm<TFrmComposicaoFundos>(); }
};

} // namespace qor
