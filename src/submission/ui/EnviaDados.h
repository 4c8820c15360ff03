#pragma once
// The direct transmission to the regulator (socket protocol) and the
// forwarding to the federations (SOAP), in one window that shows the four
// phases, the dialogue, the list of past transmissions and the receipts.

#include "framework/ui/FormQOR.h"
#include "submission/TransmissaoDireta.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qor::envio {

class TfrmEnviaDados : public TFormQOR {
    Q_OBJECT
public:
    // 1 the regulator, 2 CNseg, 3 FENAPREVI.
    explicit TfrmEnviaDados(QWidget *parent = nullptr);
    static QString ChaveInstancia() { return QStringLiteral("(default)"); }

    static bool Abre(int destino);
    static void TestaConexao(int destino);
    static void MostraProtocolos(int destino);

    void setDestino(int destino);
    int destino() const { return m_destino; }
    QString nomeDestino() const { return m_nome; }
    bool sucesso() const { return m_sucesso; }

    // The work the window starts once shown: version check, generation,
    // the destination's flow.
    void Inicia();
    void WMProcessa();
    // Sends one generated file to the destination.
    void Processa(const QString &arquivo);
    void TestaZorpa();
    void TestaCNseg();
    void TestaFenaprevi();
    // The list of past transmissions (list mode).
    bool CarregaProtocolos();

    QStackedWidget *Notebook1;
    QWidget *ntbPrincipal, *ntbTransmissoes, *ntbProtocolo;
    QLabel *lblFase[4];
    QLabel *imgSeta[4], *imgOk[4], *imgFalha[4];
    QProgressBar *barFase[3];
    QPlainTextEdit *txtDebug;
    QPushButton *btnCancelar;
    QTableWidget *grdTransmissoes;
    QPushButton *btnErros, *btnSairTransmissoes;
    QLabel *lblMesgProto, *lblComplemento, *lblTempo;
    QPushButton *btnSairProtocolo;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void reiniciaFases();
    void iniciaFase(int fase, int maximo);
    void marcaFase(int fase, bool ok);
    void passo(int fase);
    void linha(const QString &t);
    void paginaProtocolo(int largura, int altura);
    void preencheGrade(const QList<LinhaTransmissao> &linhas);
    void transmiteZorpa(const QString &arquivo);
    void encerra();

    int m_destino = 1;
    QString m_nome;
    bool m_modoLista = false;
    bool m_sucesso = false;
    bool m_trabalhando = false;
    bool m_cancelado = false;
    int m_faseAtual = 0;
    ClienteTransmissao *m_cliente = nullptr;
    QList<LinhaTransmissao> m_linhas;
};

// The two receipts at the end of a direct transmission.
class TfrmDlgFinal : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmDlgFinal(QWidget *parent = nullptr);
    static void Mostra(const QString &transmissao, const QString &processamento);
    QLineEdit *txtTransmissao, *txtProcessamento;
};

} // namespace qor::envio
