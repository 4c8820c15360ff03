#pragma once
// The maintenance window of the rule catalogue: one page per rule kind to
// see and edit rules, build their SQL with the compiler, run one rule for
// the selected company and month, and the automatic sum rules of a field.
// Edits are written as soon as a field is left or an action needs them.
// Reached only through the hidden menu items.

#include "framework/ui/FormQOR.h"
#include "validation/dmValidaRegras.h"
#include "validation/validaregras.h"

#include <QHash>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qor::db {
class Connection;
struct Rows;
}

namespace qor::validation {

class TfrmMostraRegras : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmMostraRegras(QWidget *parent = nullptr);
    ~TfrmMostraRegras() override;

    static TfrmMostraRegras *Abre();

    // One page of rules of some kinds: its list, search box, the editors of
    // its columns, the SQL it shows and the rows of its last run.
    struct Pagina;

    QTabWidget *bokRegras = nullptr;
    QListWidget *cmbRegrasV = nullptr;
    QListWidget *cmbRegrasO = nullptr;
    QListWidget *cmbRegrasC = nullptr;
    QListWidget *cmbRegrasD = nullptr;
    QListWidget *cmbRegrasS = nullptr;

    // Automatic rules page.
    QListWidget *lstQuadrosA = nullptr;
    QListWidget *lstCamposA = nullptr;
    QTableWidget *grdRegrasA = nullptr;
    QTableWidget *grdParcelasA = nullptr;
    QTableWidget *grdOperA = nullptr;
    QPushButton *btnConstroi = nullptr;

    // Expression editor of the value rules: quadro, its fields in force,
    // operators; a field or operator dropped on an expression is written in.
    QComboBox *cmbQuadroExp = nullptr;
    QListWidget *lstCamposExp = nullptr;
    QListWidget *lstOperadoresExp = nullptr;
    QCheckBox *chkSuperNormal = nullptr;
    // Writes the item to drop into the expression at its caret.
    void InsereNaExpressao(QPlainTextEdit *memo);

    // The current rule of a page (0 when none) and choosing one.
    int RegraAtual(QListWidget *lista) const;
    void SelecionaRegra(QListWidget *lista, int regId);
    // The page's editor of a column, for the tests.
    QWidget *Editor(QListWidget *lista, const QString &coluna) const;
    QTableWidget *Consulta(QListWidget *lista) const;
    QPlainTextEdit *Sql(QListWidget *lista) const;

    // Writes the pending edits of every page.
    void PostaTudo();

    // Actions of the buttons.
    void MontaRegra(QListWidget *lista);
    void MontaTodas(QListWidget *lista);
    void Executa(QListWidget *lista);
    void PreProcessa();
    void Montagem();
    void Constroi();
    void Imprime();
    void AbreMontagem();
    void AbreClonagem();

    // Re-reads every list (after the tools changed the catalogue).
    void AbreTudo();

protected:
    void DoChangeFilter() override;
    void FormClose(CloseAction &acao) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    db::Connection &conexao() const;
    Pagina *pagina(QListWidget *lista) const;
    void criaPaginaA(QWidget *p);
    QWidget *criaEditorExpressao(QWidget *pai, Pagina *pg);
    void mostraRegra(Pagina &pg);
    void reexibe(Pagina &pg);
    void carregaLista(Pagina &pg);
    void selecionaQuadroA();
    void selecionaCampoA();
    void selecionaRegraA();
    void preparaParametros();

    std::vector<std::unique_ptr<Pagina>> m_paginas;
    TParametros m_parametros;
    TdmValidaRegras m_compilador;
    QString m_itemExpressao;
};

// Fills a grid with the rows as they come (headers from the columns).
void MostraLinhas(QTableWidget *grade, const db::Rows &linhas);

} // namespace qor::validation
