#pragma once
// The wait window of a validation run: progress of the run and the button
// that asks the run to stop. One at a time; the results window opens,
// advances and closes it from the run's progress callbacks.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qor::validation {

class TfrmAgValidacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAgValidacao(QWidget *parent = nullptr);
    ~TfrmAgValidacao() override;

    // Opens the window when it is not open (the cancel request is cleared).
    static void Mostra();
    // Closes and frees the open window.
    static void Fecha();
    // The open window, or nullptr.
    static TfrmAgValidacao *Instancia();

    // Set by "Cancelar" until the next Mostra; the run asks it between rules.
    static bool CancelamentoPedido();
    static void LimpaCancelamento();

    // The run's reactions: start with the number of steps, one step (the
    // step text shows when tipo is above 0), end.
    static void Inicio(int total);
    static void Passo(int tipo, const QString &passo);
    static void Fim();

    void btnCancelarClick();

    QLabel *lblAguarde = nullptr;
    QProgressBar *pgbValidacao = nullptr;
    QLabel *lblMensagem = nullptr;
    QPushButton *btnCancelar = nullptr;
    bool Fechando = false;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;
};

} // namespace qor::validation
