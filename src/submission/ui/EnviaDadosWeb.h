#pragma once
// The upload of the load file (or of the statistical files) to the
// regulator's web application, and the window that queries the result of a
// month. Both show the server's page inert and can print it.

#include "framework/ui/FormQOR.h"

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qor::envio {

class VisorResposta;

class TfrmEnviaDadosWeb : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmEnviaDadosWeb(QWidget *parent = nullptr);

    // Mode 1 sends the load file after the pre-submission validation; in
    // the statistical sending mode the picked files go at once. Returns the
    // window's success flag.
    static bool Abre(int modo);

    void setModo(int m) { m_modo = m; }
    // "Enviar dados a ZORPA": generates, uploads and shows the answer.
    void EnviaDados();
    bool sucesso() const { return m_sucesso; }
    QString ultimaResposta() const;

    QLabel *lblEntidade, *lblReferencia, *lblDataCarga, *lblUsuario, *lblComputador, *lblIP;
    QLabel *lblHost, *lblCompilacao, *lblEnviar, *lblArquivo, *lblJustificativa;
    QFrame *pnlJustificativa;
    QPushButton *btnEnviar, *btnImprimir, *btnSair;
    VisorResposta *webResultado;
    QPlainTextEdit *txtDebug;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool EnviaArquivos();
    bool PreparaEnvio(const QString &arquivo, const QDateTime &dataCarga, const QString &tipoArquivo);
    void mostraResposta(const QString &html);

    int m_modo = 1;
    bool m_estatistico = false;
    bool m_sucesso = false;
    bool m_trabalhando = false;
    QStringList m_cargas;   // datacarga of each statistical upload
};

class TfrmConsultaEnvioWebQor : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmConsultaEnvioWebQor(QWidget *parent = nullptr);
    static void Executa();
    // Queries the result of a month (yyyy-mm-01) and shows it.
    void ConsultaResultado(const QString &empresa, const QString &referencia);

    QComboBox *cboReferencia;
    QPushButton *btnConsultar, *btnCancelar, *btnImprimir, *btnSair;
    VisorResposta *webResultado;

protected:
    void FormShow() override;
};

} // namespace qor::envio
