/*
 * Uploads data to the regulator's web application and shows the server's answer. EnviaDados drives
 * each send: EnviaArquivos builds either one load file or the statistical files, and PreparaEnvio
 * uploads each file through ClienteZorpaWeb and passes the answer to mostraResposta. In
 * statistical mode m_cargas collects the datacarga of each upload, and its first and last entries
 * bound the receipts query that runs when JulgaResposta asks for one. While m_trabalhando is set,
 * FormClose refuses to close the window. TfrmConsultaEnvioWebQor fills a list of months, turns the
 * chosen MM/yyyy into yyyy-MM-01 and shows the server's result for that month.
 */
#include "submission/ui/EnviaDadosWeb.h"

#include "framework/EnvioEstatistico.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Trace.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "submission/Configuracao.h"
#include "submission/EnvioWeb.h"
#include "submission/EstadoEnvio.h"
#include "submission/TransmissaoDireta.h"
#include "submission/ui/ContextoEnvio.h"
#include "submission/ui/VisorResposta.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor::envio {

TfrmEnviaDadosWeb::TfrmEnviaDadosWeb(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmEnviaDadosWeb"));
    setPosicionarCentro(true);
    resize(720, 560);
    auto *raiz = new QVBoxLayout(this);
    auto *dados = new QGridLayout;
    lblEntidade = NovoRotulo(this, QStringLiteral("lblEntidade"), QStringLiteral("Entidade: "));
    lblReferencia = NovoRotulo(this, QStringLiteral("lblReferencia"), QStringLiteral("Referência: "));
    lblDataCarga = NovoRotulo(this, QStringLiteral("lblDataCarga"), QStringLiteral("Data da Carga: "));
    lblUsuario = NovoRotulo(this, QStringLiteral("lblUsuario"), QStringLiteral("Usuário: "));
    lblComputador = NovoRotulo(this, QStringLiteral("lblComputador"), QStringLiteral("Computador: "));
    lblIP = NovoRotulo(this, QStringLiteral("lblIP"), QStringLiteral("IP da Máquina: "));
    // The host label is filled here and filled again by PreparaEnvio before each upload.
    // EnviaDados never trims it, so the host stays visible between sends.
    lblHost = NovoRotulo(this, QStringLiteral("lblHost"), QStringLiteral("Host: ") + HostZorpa());
    lblCompilacao = NovoRotulo(this, QStringLiteral("lblCompilacao"));
    dados->addWidget(lblEntidade, 0, 0, 1, 2);
    dados->addWidget(lblReferencia, 1, 0);
    dados->addWidget(lblDataCarga, 1, 1);
    dados->addWidget(lblUsuario, 2, 0);
    dados->addWidget(lblComputador, 2, 1);
    dados->addWidget(lblIP, 3, 0);
    dados->addWidget(lblHost, 3, 1);
    raiz->addLayout(dados);
    lblArquivo = NovoRotulo(this, QStringLiteral("lblArquivo"));
    raiz->addWidget(lblArquivo);
    pnlJustificativa = new QFrame(this);
    pnlJustificativa->setObjectName(QStringLiteral("pnlJustificativa"));
    auto *lj = new QHBoxLayout(pnlJustificativa);
    lj->setContentsMargins(0, 0, 0, 0);
    lj->addWidget(new QLabel(QStringLiteral(" Envio das Justificativas de Erros:"), pnlJustificativa));
    lblJustificativa = NovoRotulo(pnlJustificativa, QStringLiteral("lblJustificativa"));
    lj->addWidget(lblJustificativa, 1);
    // The justification row stays hidden until EnviaArquivos takes the statistical path. Only that
    // path calls show().
    pnlJustificativa->hide();
    raiz->addWidget(pnlJustificativa);
    lblEnviar = NovoRotulo(this, QStringLiteral("lblEnviar"));
    QFont negrito = lblEnviar->font();
    negrito.setBold(true);
    lblEnviar->setFont(negrito);
    raiz->addWidget(lblEnviar);
    webResultado = new VisorResposta(this);
    webResultado->setObjectName(QStringLiteral("webResultado"));
    raiz->addWidget(webResultado, 1);
    txtDebug = new QPlainTextEdit(this);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    // Hidden by default. keyPressEvent toggles it with Ctrl+Alt+Shift+D, and it holds the raw text
    // of each answer.
    txtDebug->hide();
    raiz->addWidget(txtDebug);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblCompilacao);
    rodape->addStretch();
    btnEnviar = NovoBotao(this, QStringLiteral("btnEnviar"), QStringLiteral("Enviar dados a ZORPA"));
    btnImprimir = NovoBotao(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnSair = NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"));
    rodape->addWidget(btnEnviar);
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    raiz->addWidget(new QLabel(QStringLiteral("Em caso de recargas, o quadro de controle de recargas deverá ser preenchido."), this));

    connect(btnEnviar, &QPushButton::clicked, this, [this] { EnviaDados(); });
    connect(btnImprimir, &QPushButton::clicked, webResultado, &VisorResposta::imprime);
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

// Returns the raw text of the answer shown last. After several uploads this is only the final
// file's answer, and that is what EnviaDados judges.
QString TfrmEnviaDadosWeb::ultimaResposta() const { return webResultado->respostaBruta(); }

bool TfrmEnviaDadosWeb::Abre(int modo)
{
    // The pre-submission validation runs only in mode 1 outside statistical mode. If it fails, no
    // window is created and the call returns false.
    if (modo == 1 && !EnvioEstatistico().ModoEnvioEst && !ValidaParaEnvio(true))
        return false;
    TfrmEnviaDadosWeb *f = ShowOrCreateForm<TfrmEnviaDadosWeb>();
    if (!f)
        return false;
    f->setModo(modo);
    // ShowModal blocks until the window hides. FormClose sets Hide, so the instance still exists
    // and its success flag can be read before Release.
    f->ShowModal();
    const bool ok = f->sucesso();
    f->Release();
    return ok;
}

void TfrmEnviaDadosWeb::FormShow()
{
    // The statistical mode is read again at each show. It decides the title and which branch
    // EnviaArquivos takes.
    m_estatistico = EnvioEstatistico().ModoEnvioEst;
    setWindowTitle(m_estatistico ? QStringLiteral("Envio de dados do ESTATÍSTICO para a ZORPA")
                                 : QStringLiteral("Envio de dados do QOR para a ZORPA"));
    m_cargas.clear();
    btnEnviar->setEnabled(true);
    btnEnviar->setFocus();
    btnImprimir->setEnabled(false);
    QString versao;
    // Without a main connection, or when the version lookup throws, the label shows an empty base
    // version and the window still opens.
    if (selecao().ConexaoPrincipal()) {
        try {
            versao = VersaoTabelasFixas(*selecao().ConexaoPrincipal());
        } catch (const std::exception &) {
        }
    }
    lblCompilacao->setText(QStringLiteral("Compilação: 422 - Base: ") + versao);
}

void TfrmEnviaDadosWeb::FormClose(CloseAction &action)
{
    // Throwing here refuses the close while an upload is running. Hide rather than Free keeps the
    // instance alive for Abre.
    if (m_trabalhando)
        throw EQorError(QStringLiteral("Aguarde o fim do envio."));
    action = CloseAction::Hide;
}

void TfrmEnviaDadosWeb::keyPressEvent(QKeyEvent *e)
{
    // The modifiers must match exactly, so Ctrl+Shift+D alone falls through to the base handler.
    if (e->key() == Qt::Key_D && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        txtDebug->setVisible(!txtDebug->isVisible());
        return;
    }
    TFormQOR::keyPressEvent(e);
}

void TfrmEnviaDadosWeb::mostraResposta(const QString &html)
{
    // The debug pane gets the raw HTML and the viewer gets the rendered page, so the two always
    // show the same answer.
    txtDebug->setPlainText(html);
    webResultado->mostra(html);
}

void TfrmEnviaDadosWeb::EnviaDados()
{
    // Each label is cut back to its caption by keeping two characters past the colon. For example,
    // "Entidade: 12345" has its colon at index 8, so left(10) leaves "Entidade: ".
    for (QLabel *l : {lblEntidade, lblReferencia, lblDataCarga, lblUsuario, lblComputador, lblIP})
        l->setText(l->text().left(l->text().indexOf(QLatin1Char(':')) + 2));
    lblEnviar->setText(QStringLiteral("Aguarde, envio de dados para o Servidor da ZORPA..... "));
    btnImprimir->setEnabled(false);
    m_cargas.clear();
    lblArquivo->clear();
    lblJustificativa->clear();
    m_trabalhando = true;
    btnEnviar->setEnabled(false);
    btnSair->setEnabled(false);
    AtivaEspera(true);
    // An exception from EnviaArquivos is shown and leaves enviado false, so it takes the same exit
    // as a failed send.
    bool enviado = false;
    try {
        enviado = EnviaArquivos();
    } catch (const std::exception &e) {
        AtivaEspera(false);
        showError(TextoErro(e));
    }
    // These flags are reset on both outcomes. Without this, the window could never close after an
    // error.
    m_trabalhando = false;
    btnSair->setEnabled(true);
    AtivaEspera(false);
    // A failed send re-enables the send button for a retry and leaves m_sucesso unchanged.
    if (!enviado) {
        lblEnviar->clear();
        btnEnviar->setEnabled(true);
        return;
    }
    const JulgamentoResposta j = JulgaResposta(ultimaResposta(), m_estatistico);
    lblEnviar->clear();
    // m_cargas is filled only in statistical mode, so the receipts query never runs for the load
    // file. A failed query is only reported and does not undo success.
    if (j.consultaRecibos && !m_cargas.isEmpty()) {
        try {
            ClienteHttp http;
            PreparaClienteHttp(http);
            ClienteZorpaWeb web(HostZorpa(), http);
            mostraResposta(web.ConsultaEnvios(selecao().EmpresaSelecionada().left(5), m_cargas.first(), m_cargas.last()));
            lblEnviar->setText(QStringLiteral("Envio de Dados do Estatístico."));
        } catch (const std::exception &e) {
            showError(QStringLiteral("Erro ao consultar os Dados : ") + TextoErro(e));
        }
    }
    // Success is set whenever EnviaArquivos returned true, whatever the answer's judgment or the
    // query's outcome.
    m_sucesso = true;
    btnImprimir->setEnabled(true);
}

bool TfrmEnviaDadosWeb::EnviaArquivos()
{
    if (!m_estatistico) {
        lblArquivo->setText(QStringLiteral("Qor.mdb"));
        pnlJustificativa->hide();
        const QDateTime dataCarga = QDateTime::currentDateTime();
        ParametrosGeracao p = ParametrosDaSelecao();
        p.paraTransmissao = true;
        // The load file is generated for transmission, with progress messages going to lblEnviar
        // and no bar or cancel flag.
        const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p, ProgressoPara(nullptr, lblEnviar, nullptr));
        // The file type is set to "0" before the error check, so it holds even when generation
        // fails.
        Envio().TipoArquivoEnvio = QStringLiteral("0");
        if (!r.erro.isEmpty()) {
            showError(r.erro);
            return false;
        }
        return PreparaEnvio(r.arquivo, dataCarga, QStringLiteral("0"));
    }

    // For each table, the data file, when named, goes first and then its error justification file,
    // and both share one datacarga. The first failed upload stops the loop, and algum still
    // reports the files already sent.
    db::Connection &c = *selecao().ConexaoPrincipal();
    bool algum = false;
    for (TQuadrosEst &q : EnvioEstatistico().QuadrosEst) {
        pnlJustificativa->show();
        QDateTime dataCarga = QDateTime::currentDateTime();
        if (!q.Arquivo.isEmpty()) {
            lblArquivo->setText(QLatin1Char(' ') + q.Arquivo);
            const QString arq = TdmGeraArquivo::GeraArquivoEstatistico(selecao().EmpresaSelecionada().left(5), q.Arquivo, RetornaPastaTemp(), true);
            if (!PreparaEnvio(arq, dataCarga, TipoArquivoQuadro(c, q.quaID)))
                return algum;
            algum = true;
        }
        if (!ArquivoErrosEstatistico(q).isEmpty()) {
            lblJustificativa->setText(QLatin1Char(' ') + q.ArquivoErro);
            // The check above uses ArquivoErrosEstatistico(q), while the file generated and
            // labelled is q.ArquivoErro.
            const QString arq = TdmGeraArquivo::GeraArquivoEstatistico(selecao().EmpresaSelecionada().left(5), q.ArquivoErro, RetornaPastaTemp(), true);
            if (!PreparaEnvio(arq, dataCarga, TipoArquivoErros(c)))
                return algum;
            algum = true;
        }
    }
    return algum;
}

bool TfrmEnviaDadosWeb::PreparaEnvio(const QString &arquivo, const QDateTime &dataCarga, const QString &tipoArquivo)
{
    const IdentificacaoMaquina m = LeIdentificacaoMaquina();
    // This version lookup sits outside any try block, so its exception reaches the catch in
    // EnviaDados.
    const QString versao = VersaoTabelasFixas(*selecao().ConexaoPrincipal());
    const CamposEnvio c = PreparaCampos(selecao().EmpresaSelecionada().left(5), selecao().MesReferenciaSelecionado(), dataCarga, tipoArquivo,
                                        versao, m.usuario, m.computador, m.ip);
    lblEntidade->setText(QStringLiteral("Entidade: ") + c.entcodigo);
    lblReferencia->setText(QStringLiteral("Referência: ") + c.mrfmesano);
    lblDataCarga->setText(QStringLiteral("Data da Carga: ") + c.datacarga);
    lblUsuario->setText(QStringLiteral("Usuário: ") + c.username);
    lblComputador->setText(QStringLiteral("Computador: ") + c.computername);
    lblIP->setText(QStringLiteral("IP da Máquina: ") + c.localIp);
    lblHost->setText(QStringLiteral("Host: ") + HostZorpa());
    // Lets the labels repaint before the upload blocks the event loop.
    QCoreApplication::processEvents();
    try {
        ClienteHttp http;
        PreparaClienteHttp(http);
        ClienteZorpaWeb web(HostZorpa(), http);
        mostraResposta(web.EnviaRequisicao(c, arquivo, m_estatistico));
    } catch (const EQorError &) {
        QFile::remove(arquivo);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(arquivo);
        lblArquivo->clear();
        showError(QStringLiteral("Erro ao enviar os dados a ZORPA: ") + TextoErro(e));
        return false;
    }
    lblArquivo->clear();
    // Only statistical uploads are recorded. These values later bound the receipts query.
    if (m_estatistico)
        m_cargas << c.datacarga;
    return true;
}

// ---------------------------------------------------------------------------

TfrmConsultaEnvioWebQor::TfrmConsultaEnvioWebQor(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmConsultaEnvioWebQor"));
    setWindowTitle(QStringLiteral("Consulta EnvioWeb"));
    setPosicionarCentro(true);
    resize(900, 560);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Referência:"), this));
    cboReferencia = new QComboBox(this);
    cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    cboReferencia->setMinimumWidth(120);
    topo->addWidget(cboReferencia);
    btnConsultar = NovoBotao(this, QStringLiteral("btnConsultar"), QStringLiteral("Consultar Envio"));
    btnCancelar = NovoBotao(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnImprimir = NovoBotao(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnSair = NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"));
    topo->addWidget(btnConsultar);
    topo->addWidget(btnCancelar);
    topo->addStretch();
    topo->addWidget(btnImprimir);
    topo->addWidget(btnSair);
    raiz->addLayout(topo);
    webResultado = new VisorResposta(this);
    webResultado->setObjectName(QStringLiteral("webResultado"));
    raiz->addWidget(webResultado, 1);
    btnImprimir->setEnabled(false);

    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        const QString t = cboReferencia->currentText();
        if (t.isEmpty()) {
            showInformation(QStringLiteral("Selecione a Referência para efetuar a consulta."));
            return;
        }
        // Turns the combo's MM/yyyy into yyyy-MM-01: characters 3 to 6 give the year and the first
        // two give the month. The company code is the first five characters of the selected
        // company.
        ConsultaResultado(selecao().EmpresaSelecionada().left(5), t.mid(3, 4) + QLatin1Char('-') + t.left(2) + QStringLiteral("-01"));
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // Index -1 clears the choice. Printing stays off until a new query succeeds.
        cboReferencia->setCurrentIndex(-1);
        webResultado->clear();
        btnImprimir->setEnabled(false);
        cboReferencia->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, webResultado, &VisorResposta::imprime);
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmConsultaEnvioWebQor::Executa()
{
    TfrmConsultaEnvioWebQor *f = ShowOrCreateForm<TfrmConsultaEnvioWebQor>();
    if (!f)
        return;
    f->ShowModal();
    f->Release();
}

void TfrmConsultaEnvioWebQor::FormShow()
{
    cboReferencia->clear();
    if (selecao().ConexaoPrincipal()) {
        try {
            // A failure to list the months is shown, and the window opens with an empty list.
            cboReferencia->addItems(MesesConsultaWeb(*selecao().ConexaoPrincipal()));
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    }
    // On this non-editable combo, setCurrentText only selects an item that matches. If the
    // selected month is not listed, the text stays empty and focus is not moved.
    cboReferencia->setCurrentText(selecao().MesReferenciaSelecionado().toString(QStringLiteral("MM/yyyy")));
    if (!cboReferencia->currentText().isEmpty())
        btnConsultar->setFocus();
}

void TfrmConsultaEnvioWebQor::ConsultaResultado(const QString &empresa, const QString &referencia)
{
    AtivaEspera(true);
    try {
        ClienteHttp http;
        PreparaClienteHttp(http);
        ClienteZorpaWeb web(HostZorpa(), http);
        webResultado->mostra(web.ConsultaResultado(empresa, referencia));
        // Printing is enabled only after a page has been shown.
        btnImprimir->setEnabled(true);
    } catch (const std::exception &e) {
        AtivaEspera(false);
        showError(QStringLiteral("Erro ao enviar requisição de consulta à ZORPA: ") + TextoErro(e));
    }
    AtivaEspera(false);
}

} // namespace qor::envio
