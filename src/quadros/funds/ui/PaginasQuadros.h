#pragma once
// The frame of the fund windows whose quadros are pages chosen from an
// outline: the outline with "Validar" and "Sai&r" under it, the title bar
// (navy, yellow) and the pages, with the page "Vigencia" for a quadro out of
// force for the company's market and month ("Validar" is then disabled).
// A window of this kind adds its outline lines and pages and shows the page
// of the line chosen.

#include "framework/ui/FormQOR.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace qor {

class TFrmPaginasQuadros : public TFormQORMDI {
    Q_OBJECT
public:
    // Selects an outline line as the user does.
    void SelecionaLinha(int linha);
    bool mostrandoVigencia() const;
    QString tituloPagina() const;

    QListWidget *outPaginas = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    // `titulo`: the object name of the title bar.
    TFrmPaginasQuadros(int larguraOutline, const QString &titulo, QWidget *parent);

    // An outline line as the reports write it; "\t" makes it a child of the
    // heading above it.
    void adicionaLinha(const QString &linha);
    // Shows the page, or "Vigencia" when the quadro is out of force; the
    // title joins the line (from its first "-") and its heading. True when
    // the quadro is in force.
    bool mostraQuadro(int quadro, QWidget *pagina, const QString &linha, const QString &cabecalho);
    static bool quadroVigente(int quadro);
    // The outline's handler.
    virtual void outPaginasClick() = 0;
    // "Validar": saves what the window holds, then the validation options.
    virtual void validar();
    // Adds the "Vigencia" page last; call once the window's pages are in.
    void fechaPaginas();

private:
    QWidget *m_vigencia = nullptr;
};

// Fills a choice of fund with the CNPJs given (shown formatted), keeping the
// chosen one while it is still listed, else the first.
void ListaFundosNoCombo(QComboBox *c, const QStringList &cnpjs);

} // namespace qor
