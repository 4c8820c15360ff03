#pragma once
// The page of a reinsurance-movement quadro in the maps windows: a contract,
// then one of its reinsurers; the grid then shows one row per modality of the
// contract (created when missing) and each amount typed is written when the
// cell is left. A footer sums each amount column.

#include "quadros/accounting/MovResseguro.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;

namespace qor {

class TFormQOR;
class TZORPADBGrid;

namespace db {
class Query;
}

class PainelContratos : public QWidget {
    Q_OBJECT
public:
    // `sufixo` names the page's controls ("C": dbCmbContratosC, dbGrdCessoes;
    // "A": dbGrdAceites; "A100": dbGrdAceites100, which shows three amounts
    // and the "Total" of all six).
    PainelContratos(contabil::TipoMovResseguro tipo, const QString &sufixo, const QString &rotuloResseguradoras,
                    const QString &nomeTitulo, QWidget *parent = nullptr);
    ~PainelContratos() override;

    contabil::TipoMovResseguro tipo() const { return m_tipo; }

    // Lists the contracts of the page for the keys; none chosen.
    void carregaContratos(db::Connection &c, const contabil::ChaveMovimento &k);
    // Writes the amount being typed.
    void posta();
    // Writes a pending edit and closes the lists and the grid.
    void fecha();
    // The user's choices (the combo boxes call them).
    void contratoEscolhido();
    void resseguradoraEscolhida();

    // The grid's dataset (open once a reinsurer is chosen).
    db::Query *valores() const { return m_valores; }
    // The footer's sums, one text per amount column shown.
    QStringList somas() const;

    // Called when the chosen contract has no modality.
    std::function<void()> aoContratoSemModalidades;

    QComboBox *cmbContratos = nullptr;
    QComboBox *cmbResseguradoras = nullptr;
    TZORPADBGrid *grade = nullptr;
    QTableWidget *rodape = nullptr;
    QLabel *titulo = nullptr;

private:
    void abreValores(int crsID, int rsgID);
    void atualizaRodape();
    void atualizaTitulo();

    contabil::TipoMovResseguro m_tipo;
    bool m_total100;
    db::Connection *m_conexao = nullptr;
    contabil::ChaveMovimento m_chave;
    db::Query *m_valores = nullptr;
    QStringList m_colunasSomadas;
};

} // namespace qor
