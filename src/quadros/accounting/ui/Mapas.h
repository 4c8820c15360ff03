#pragma once
// "Mapas Demonstrativos": the maps by line of business. A group and a line of
// the company, an outline of the map quadros in force, and the chosen
// quadro's field-row grid for that line. The grid is saved, under the keys it
// was loaded with, before another quadro, line or group is loaded, on
// "&Totais", "Validar", a change of company or month, and on closing.
//
// TfrmMapasGrupos: the same window for the maps by reinsurance group (one
// group list, no line, no totals).
//
// TfrmTotaisMapas: the read-only totals of every line by every field.

#include "framework/ui/FormQOR.h"
#include "quadros/accounting/Mapas.h"

#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace qor {

class PainelContratos;
class PainelQuadroCampos;

// What tells the two maps windows apart.
struct VarianteMapas {
    const char *objeto;
    QString titulo;
    int quadroBase;
    QString validaQuadros;
    QString rotuloGrupo;
    bool porRamo; // keyed by line and group (else by group alone)
    const QList<contabil::QuadroMapa> &(*quadros)();
    DescritorQuadro (*descritor)(int quaID);
};

class TfrmMapas : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmMapas(QWidget *parent = nullptr);
    ~TfrmMapas() override;

    // Refuses with a warning when the company operates no line in force.
    static TfrmMapas *Abre();

    void DoChangeFilter() override;

    void GravaQuadro();
    void outPaginasClick();
    void cmbGrupoRamoClick();
    void cmbRamosClick();
    void btnApagaClick();
    void btnDesfazClick();
    void btnTotaisClick();
    void btnValidarClick();

    // The quadro ids of the outline joined by "," (the totals read it).
    QString listaQuadros() const { return m_lista.ids; }
    // The quadro of the selected outline line (0 when none).
    int quadroAtual() const;
    // The grid of the page shown (nullptr on a message page).
    PainelQuadroCampos *painelAtual() const;
    // The contract page shown (nullptr elsewhere).
    PainelContratos *contratosAtual() const;
    // Writes a pending amount of the contract pages and closes their lists.
    void FechaContratos();

    QComboBox *cmbGrupoRamo = nullptr;
    QComboBox *cmbRamos = nullptr;
    QTreeWidget *outPaginas = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QStackedWidget *bokDados = nullptr;
    QLabel *lblMensagem = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnTotais = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    TfrmMapas(const VarianteMapas &variante, QWidget *parent);
    void FormClose(CloseAction &action) override;
    // The groups listed for the selection.
    virtual QList<contabil::Item> grupos(db::Connection &c) const;
    // Nothing to show after a change of company or month.
    virtual void semGrupoOuRamo();
    // A notice in place of the grid.
    void mostraMensagem(const QString &texto);

private:
    bool VerificaVigencia();
    void CarregaQuadro();
    void preencheRamos();
    PainelQuadroCampos *painelDe(int quaID);
    PainelContratos *contratosDe(int quaID);
    // The contract bookkeeping of a reinsurance-movement page.
    void entraContratos(int quaID);
    bool ehQuadroContratos(int quaID) const;
    void postaContratos();

    VarianteMapas m_var;
    contabil::ListaQuadrosMapas m_lista;
    QHash<int, PainelQuadroCampos *> m_paineis;
    QHash<int, PainelContratos *> m_contratos;
    PainelQuadroCampos *m_carregado = nullptr; // the grid last loaded
    QWidget *m_pagMensagem = nullptr;
    int m_linhaAnterior = -1;
    bool m_trocando = false;
    bool m_atualizando = false;

protected:
    // The company and month the lists were built for.
    QString m_empresaCarregada;
    QDate m_mesCarregado;
};

class TfrmMapasGrupos : public TfrmMapas {
    Q_OBJECT
public:
    explicit TfrmMapasGrupos(QWidget *parent = nullptr);
    // Refuses with a warning after December 2008 when the company operates
    // no reinsurance group in the month.
    static TfrmMapasGrupos *Abre();
    // Brought to the front from another window: what was typed is saved and
    // the page is read again, for the selection of now.
    void FormQORMDIActivate();

protected:
    QList<contabil::Item> grupos(db::Connection &c) const override;
    void semGrupoOuRamo() override;
};

class TfrmTotaisMapas : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmTotaisMapas(QWidget *parent = nullptr);
    // Builds the grid for the selection and the maps window's quadro list.
    void Monta(const QString &ids);
    static void Abre(const QString &ids);

    QTableWidget *ZorpaStringGridEx1 = nullptr;
    QPushButton *btnSair = nullptr;
};

} // namespace qor
