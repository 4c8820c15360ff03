#pragma once
// The small progress dialog in which the long database jobs run.
#include "app/months/ConversaoBens.h"
#include "app/months/ManutencaoMes.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qor::db {
class Connection;
}

namespace qor::meses {

// What the job of a mode works on (the fields the main window keeps for it).
struct ParametrosJob {
    db::Connection *conexao = nullptr; // modes 2 and 4: the main connection
    SelecaoMes selecao;                // modes 2 and 4: company and month
    QStringList tabelas;               // mode 4: the value tables to examine
    OpcoesConversao conversao;         // mode 6
};

class TfrmDlgGauge : public QDialog {
    Q_OBJECT
public:
    // Mode 1: the closing animation; 2: zero values; 4: purge of values out
    // of validity; 6: the linked-assets conversion. The result is the
    // conversion's for mode 6 and 1 for every other mode. The dialog is freed
    // before an error of the job reaches the caller.
    static int RunGaugeJob(const QString &mensagem, int modo, const QString &caption,
                           const ParametrosJob &parametros = {});
    // The dialog while a job runs, else null.
    static TfrmDlgGauge *atual();

    explicit TfrmDlgGauge(QWidget *parent = nullptr);
    QLabel *lblTitulo = nullptr;
    QProgressBar *gagPorcentagem = nullptr;
    QWidget *pgTipo1 = nullptr;
    // Shown for the jobs that can stop and roll back (zero values, purge).
    QPushButton *btnCancelar = nullptr;

    // Step pause of the closing animation, in milliseconds.
    static constexpr int kPassoFechamentoMs = 51;
    static constexpr int kPassosFechamento = 12;

    // The progress hooks a job reports through: the gauge follows the
    // position and the dialog repaints.
    Progresso progresso();
    // What the conversion shows: title, gauge and message boxes.
    TelaConversao telaConversao();

    // The wider two-line layout of the conversion.
    void layoutConversao();
    // The cancel button under the gauge; the dialog then takes the user's
    // input alone while the job runs.
    void layoutCancelavel();
    bool cancelado() const { return m_cancelado; }

private:
    void repinta();
    bool m_cancelado = false;
};

} // namespace qor::meses
