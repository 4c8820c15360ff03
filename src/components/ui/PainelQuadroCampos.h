#pragma once
// The widgets of the field-row quadros, over the engine of
// framework/QuadroCampos.h.
//
// PainelQuadroCampos: one quadro's field-row grid (title and number per row,
// or two numbers) bound to a QuadroCampos. It loads through the engine, hands
// the engine only the edits the user changed, and saves through it: a save
// writes the changed rows in one transaction or nothing (the message says
// why, the typed values stay).
//
// TfrmQuadroCampos: the MDI window of a quadro that is one such grid, with
// "Apagar", "Desfazer", "&Imprimir", "Validar" and "Sai&r". A window of this
// kind is a subclass that gives its descriptor, caption, quadro ids and, when
// the quadro has extra keys, the values of those keys (extrasAtuais). It
// saves before a change of company or month, on "Validar" and on closing.

#include "framework/QuadroCampos.h"
#include "framework/ui/FormQOR.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace qor {

class TZORPADBCtrlGridQOR;
class TZORPAFloatEdit;

class PainelQuadroCampos : public QWidget {
    Q_OBJECT
public:
    // `janela` receives the control records of the rows (hints, rules popup).
    PainelQuadroCampos(DescritorQuadro descritor, TFormQOR *janela, QWidget *parent = nullptr);
    ~PainelQuadroCampos() override;

    QuadroCampos &motor() { return m_motor; }
    const QuadroCampos &motor() const { return m_motor; }
    TZORPADBCtrlGridQOR *grade() const { return m_grade; }

    // Another quadro for the next load (save what was typed first).
    void defineDescritor(const DescritorQuadro &descritor);

    // Loads the rows of the keys on the connection (what was typed is dropped).
    void carrega(db::Connection &c, const ChaveQuadro &chave);
    bool carregado() const { return m_conexao != nullptr && m_motor.carregado(); }
    // Saves what was typed since the load under the load's keys; nothing to
    // save writes nothing. EQorError when refused or failed.
    void grava();
    // Empties every editable row (written at the next save).
    void limpa();
    // Reloads the stored values.
    void desfaz();
    // Whether anything was typed since the load or the last save.
    bool alterado() const;
    // For a save that writes more than this grid in one transaction: hands
    // the engine what was typed (EQorError on a bad value), then, after the
    // caller's commit, marks the typed texts as saved.
    void coleta();
    void marcaGravado();
    // Saves several grids of one window in one transaction (all or nothing).
    static void gravaJuntos(const QList<PainelQuadroCampos *> &paineis);

    // Prints the rows as shown after the last load or save (save first) under
    // the title; the column headings default to the grid's. False when
    // nothing is loaded.
    bool imprime(const QString &titulo, bool preview, const QStringList &colunas = {});

    int linhas() const;
    // The number edit of a row (coluna 2: the second number of a Tipo3 grid).
    TZORPAFloatEdit *edit(int linha, int coluna = 1) const;

    // Every typed change.
    std::function<void()> aoAlterar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString texto(int linha, int coluna) const;

    QuadroCampos m_motor;
    TFormQOR *m_janela;
    TZORPADBCtrlGridQOR *m_grade = nullptr;
    db::Query *m_fonte = nullptr;
    db::Connection *m_conexao = nullptr;
    QList<QStringList> m_textosCarga; // per row: the texts shown after the load
};

class TfrmQuadroCampos : public TFormQORMDI {
    Q_OBJECT
public:
    // `titulo`: the caption and title bar text.
    TfrmQuadroCampos(const DescritorQuadro &descritor, const QString &titulo, QWidget *parent = nullptr);

    void DoChangeFilter() override;

    PainelQuadroCampos *painel() const { return m_painel; }

    // Save points and buttons.
    void Grava();
    virtual void btnApagaClick();
    void btnDesfazClick();
    void btnValidarClick();
    // Saves, then previews the quadro (the preview prints).
    void btnImprimirClick();

    QLabel *pnlNomePagina = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    // The values of the descriptor's extra keys for the current selection.
    virtual QVariantList extrasAtuais() const { return {}; }
    // Whether the quadro of the month is in force for the company's market.
    virtual bool quadroVigente(int quaID) const;
    // Reloads for the current selection and the window's extra keys.
    void recarrega();
    // Places a window's own controls (key choosers) between the title bar
    // and the grid.
    void insereAcimaDaGrade(QWidget *w);
    void FormClose(CloseAction &action) override;

private:
    PainelQuadroCampos *m_painel = nullptr;
};

} // namespace qor
