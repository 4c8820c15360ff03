#pragma once
// "Balanços / Demonstrações": the outline of the balance sheet and the
// statements on the left, the chosen quadro's field-row grid (or the notice
// that says why it is not offered in the month) on the right. The grid is
// saved, under the keys it was loaded with, before another node is loaded,
// on "Validar", before a change of company or month and on closing.

#include "framework/ui/FormQOR.h"
#include "quadros/accounting/Balanco.h"

#include <QHash>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor {

class PainelQuadroCampos;
class TFrameFiltroCadastro;
class TZORPAFloatEdit;

namespace db {
class Query;
}

// The justification of a field of quadro 22PN: one free text.
class TfrmJustificativaPassivo : public TFormQOR {
    Q_OBJECT
public:
    TfrmJustificativaPassivo(int cmpID, const QString &texto, QWidget *parent = nullptr);
    QPlainTextEdit *memo = nullptr;
};

class TfrmBalanco : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmBalanco(QWidget *parent = nullptr);

    // EQorError when the month has no balance items configured.
    static TfrmBalanco *Abre();

    void DoChangeFilter() override;
    void outPaginasClick();
    void GravaPagina();
    void CarregaPagina();
    void btnDesfazerClick();
    void btnValidarClick();
    void cmbLRSClick();
    void cmbItemMutClick();
    void BtnApagar2Click();
    void btnApagaClick();
    // The lists of quadros 26 and 29, re-read for the selection.
    void AbreEmpresasLigadas();
    void AbreCarteiraAcoes();
    // Quadro 22PN: its rows, built each time the page is shown.
    bool MontaPassivoNaoOperacional();
    void LiberaPassivoNaoOperacional();
    void ValorPassivoExit(TZORPAFloatEdit *edit);
    void btnIncluiContadorClick(int cmpID);

    // The node selected (its outline number) and the grid shown (nullptr on
    // a notice).
    int noAtual() const;
    PainelQuadroCampos *painelAtual() const;
    // Selects the node of that outline number.
    void selecionaNo(int no);

    QTreeWidget *outPaginas = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *lblAviso = nullptr;
    QGroupBox *grpLRS = nullptr;   // "Código LRS", above the grid of quadros 141 and 142
    QComboBox *cmbLRS = nullptr;
    QPushButton *BtnApagar2 = nullptr;
    QGroupBox *grpItemMut = nullptr; // "Item:  ", above the grid of quadros 24 and 24A
    QComboBox *cmbItemMut = nullptr;
    QPushButton *btnApaga = nullptr;
    TFrameFiltroCadastro *FrameFiltroCadastro1 = nullptr; // linked companies
    TFrameFiltroCadastro *FrameFiltroCadastro2 = nullptr; // shares
    db::Query *cdsLigadas = nullptr;
    db::Query *cdsCartAcoes = nullptr;
    QWidget *pnlPassivo = nullptr; // the 22PN page
    QPushButton *btnDesfazer = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void montaArvore();
    PainelQuadroCampos *painelDe(int quaID);
    TFrameFiltroCadastro *novaLista(const QString &nome, db::Query *q, const std::function<void()> &reabre);
    void recarregaItensMut();
    contabil::NoBalanco noDoItem(const QTreeWidgetItem *it) const;

    QList<contabil::NoBalanco> m_nos;
    QHash<int, PainelQuadroCampos *> m_paineis;
    PainelQuadroCampos *m_carregado = nullptr; // the grid last loaded
    QWidget *m_pagAviso = nullptr;
    QWidget *m_linhasPassivo = nullptr;
    int m_noAnterior = 0;
    bool m_semFins = true;
    bool m_trocando = false;
};

} // namespace qor
