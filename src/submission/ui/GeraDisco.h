#pragma once
// The disk output: the pre-submission validation of the month, then the
// load file written to a removable drive (or a folder the user picks when
// no such drive is present), with progress and cancel.

#include "framework/ui/FormQOR.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qor::envio {

class TfrmGeraDisco : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmGeraDisco(QWidget *parent = nullptr);

    // Mode 1: the company's monthly file; 2: the fund administrators' file.
    static void AbreMensal();
    static void AbreAdministradores();

    void setModo(int m) { m_modo = m; }
    int modo() const { return m_modo; }
    // Fills the drive box; the folder button stays for when none is there.
    void CarregaUnidades(const QStringList &unidades);
    // Validates, generates and reports; false when nothing was written.
    bool Gera();
    QString ultimoArquivo() const { return m_arquivo; }

    QStackedWidget *ntbGeraDisco;
    QComboBox *cboUnidade;
    QPushButton *btnPasta;
    QPushButton *btnGera;
    QPushButton *btnSair;
    QLabel *lblInfo;
    QProgressBar *barGeracao;
    QPushButton *btnCancelar;

protected:
    void FormClose(CloseAction &action) override;

private:
    static void abre(int modo);
    int m_modo = 1;
    bool m_trabalhando = false;
    bool m_cancelado = false;
    QString m_arquivo;
};

} // namespace qor::envio
