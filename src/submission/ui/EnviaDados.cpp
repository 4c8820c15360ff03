/*
 * Runs the window that sends the month's data to destination 1 (ZORPA), 2 (CNseg) or 3
 * (FENAPREVI), and lists or tests those services. A stacked widget holds three pages: four
 * progress phases with arrow, check and cross marks, a grid of earlier transmissions, and a
 * receipt page. Abre shows the window modally. FormShow then queues Inicia, which checks the table
 * version and calls WMProcessa. WMProcessa generates the file or files and hands each to Processa.
 * Processa either transmits to ZORPA through ClienteTransmissao or runs a federation flow. The
 * buttons and FormClose share m_trabalhando, m_cancelado and m_cliente with the running work.
 * TfrmDlgFinal shows the two ZORPA protocols at the end.
 */
#include "submission/ui/EnviaDados.h"

#include "framework/EnvioEstatistico.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Trace.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "submission/Configuracao.h"
#include "submission/EnvioWeb.h"
#include "submission/EstadoEnvio.h"
#include "submission/Federacoes.h"
#include "submission/ui/ContextoEnvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qor::envio {

namespace {

// Once a ZORPA connection test succeeds, later tests in the same process only report that one was
// already done.
bool g_testeZorpaOk = false;

// A pause that keeps the window alive.
void pausa(int ms)
{
    // Scaled by the environment, so a test that returns 0 removes every pause; with the default
    // scale of 1, 3000 stays 3000 ms.
    ms = ms * Ambiente().escalaPausas();
    if (ms <= 0)
        return;
    // A local event loop rather than a sleep: clicks and repaints keep being handled until the
    // timer quits the loop.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// %1 takes the transmission protocol. The sentence is finished by lblComplemento, which shows
// under it on the receipt page.
const QString &textoProtocolo()
{
    static const QString t = QStringLiteral(
        "Os dados transmitidos pelo QORZORPA foram recebidos e protocolados sob o código %1. No entanto, a verificação sobre a "
        "correção e adequação será feita posteriormente quando será enviado novo protocolo,");
    return t;
}

} // namespace

// Builds the three pages in stack order: phases, transmissions grid, receipt. Nothing runs until
// FormShow.
TfrmEnviaDados::TfrmEnviaDados(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmEnviaDados"));
    setPosicionarCentro(true);
    resize(525, 200);
    auto *raiz = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    raiz->addWidget(Notebook1);

    ntbPrincipal = new QWidget(Notebook1);
    ntbPrincipal->setObjectName(QStringLiteral("ntbPrincipal"));
    auto *g = new QGridLayout(ntbPrincipal);
    const QString fases[4] = {QStringLiteral("Preparação dos dados"), QStringLiteral("Conectando com o servidor"),
                              QStringLiteral("Transmissão de dados"), QStringLiteral("Aguardando confirmação de recebimento...")};
    // Four phase rows. Only the first three get a progress bar, which is why every bar access
    // checks fase <= 3.
    for (int i = 0; i < 4; ++i) {
        imgSeta[i] = NovoRotulo(ntbPrincipal, QStringLiteral("imgSeta%1").arg(i + 1), QStringLiteral("➜"));
        imgOk[i] = NovoRotulo(ntbPrincipal, QStringLiteral("imgOk%1").arg(i + 1), QStringLiteral("✔"));
        imgOk[i]->setStyleSheet(QStringLiteral("color: #107010; font-weight: bold;"));
        imgFalha[i] = NovoRotulo(ntbPrincipal, QStringLiteral("imgFalha%1").arg(i + 1), QStringLiteral("✖"));
        imgFalha[i]->setStyleSheet(QStringLiteral("color: #b01010; font-weight: bold;"));
        lblFase[i] = NovoRotulo(ntbPrincipal, QStringLiteral("lblFase%1").arg(i + 1), fases[i]);
        for (QLabel *l : {imgSeta[i], imgOk[i], imgFalha[i]})
            l->setFixedWidth(18);
        g->addWidget(imgSeta[i], i, 0);
        g->addWidget(imgOk[i], i, 1);
        // The check and the cross share one cell. marcaFase makes just one of them visible.
        g->addWidget(imgFalha[i], i, 1);
        g->addWidget(lblFase[i], i, 2);
        if (i < 3) {
            barFase[i] = new QProgressBar(ntbPrincipal);
            barFase[i]->setObjectName(QStringLiteral("barFase%1").arg(i + 1));
            barFase[i]->setTextVisible(false);
            barFase[i]->setFixedWidth(160);
            g->addWidget(barFase[i], i, 3);
        }
    }
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), ntbPrincipal);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Cancel sits in row 3, column 3, where a fourth bar would have been.
    g->addWidget(btnCancelar, 3, 3, Qt::AlignRight);
    txtDebug = new QPlainTextEdit(ntbPrincipal);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    // Hidden until Ctrl+Alt+Shift+D; ZORPA transmission lines are appended here through linha.
    txtDebug->hide();
    g->addWidget(txtDebug, 4, 0, 1, 4);
    Notebook1->addWidget(ntbPrincipal);

    ntbTransmissoes = new QWidget(Notebook1);
    ntbTransmissoes->setObjectName(QStringLiteral("ntbTransmissoes"));
    auto *lt = new QVBoxLayout(ntbTransmissoes);
    lt->addWidget(new QLabel(QStringLiteral("Transmissões:"), ntbTransmissoes));
    grdTransmissoes = new QTableWidget(0, 5, ntbTransmissoes);
    grdTransmissoes->setObjectName(QStringLiteral("grdTransmissoes"));
    grdTransmissoes->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), QStringLiteral("Protocolo transmissão"),
                                                QStringLiteral("Protocolo processamento"), QStringLiteral("Nº Erros"),
                                                QStringLiteral("Estado")});
    grdTransmissoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTransmissoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTransmissoes->horizontalHeader()->setStretchLastSection(true);
    lt->addWidget(grdTransmissoes, 1);
    auto *bt = new QHBoxLayout;
    btnErros = new QPushButton(QStringLiteral("Ver &erros..."), ntbTransmissoes);
    btnErros->setObjectName(QStringLiteral("btnErros"));
    btnErros->setEnabled(false);
    btnSairTransmissoes = new QPushButton(QStringLiteral("Sai&r"), ntbTransmissoes);
    btnSairTransmissoes->setObjectName(QStringLiteral("btnSairTransmissoes"));
    bt->addWidget(btnErros);
    bt->addStretch();
    bt->addWidget(btnSairTransmissoes);
    lt->addLayout(bt);
    Notebook1->addWidget(ntbTransmissoes);

    ntbProtocolo = new QWidget(Notebook1);
    ntbProtocolo->setObjectName(QStringLiteral("ntbProtocolo"));
    auto *lp = new QVBoxLayout(ntbProtocolo);
    lblMesgProto = NovoRotulo(ntbProtocolo, QStringLiteral("lblMesgProto"));
    lblMesgProto->setWordWrap(true);
    lblComplemento = NovoRotulo(ntbProtocolo, QStringLiteral("lblComplemento"),
                            QStringLiteral("que será encaminhado por e-mail ou poderá ser consultado on-line através da opção "
                                           "\"Verificar protocolos\" no menu \"Conclusão\"."));
    lblComplemento->setWordWrap(true);
    lblTempo = NovoRotulo(ntbProtocolo, QStringLiteral("lblTempo"));
    btnSairProtocolo = new QPushButton(QStringLiteral("Sair"), ntbProtocolo);
    btnSairProtocolo->setObjectName(QStringLiteral("btnSairProtocolo"));
    lp->addWidget(lblMesgProto);
    lp->addWidget(lblComplemento);
    lp->addWidget(lblTempo);
    lp->addStretch();
    auto *bp = new QHBoxLayout;
    bp->addStretch();
    bp->addWidget(btnSairProtocolo);
    lp->addLayout(bp);
    Notebook1->addWidget(ntbProtocolo);

    // Sets the flag that the generation callbacks poll. It also cancels the ZORPA client, which
    // exists only while transmiteZorpa runs.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        if (m_cliente)
            m_cliente->cancela();
    });
    // With ZORPA and a live client (still waiting for the processing receipt), leaving the receipt
    // page cancels the wait and returns to the phases page without closing. Every other case
    // closes the window.
    connect(btnSairProtocolo, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        if (m_cliente) {
            m_cliente->cancela();
            if (m_destino == 1) {
                Notebook1->setCurrentWidget(ntbPrincipal);
                return;
            }
        }
        Close();
    });
    connect(btnSairTransmissoes, &QPushButton::clicked, this, [this] { Close(); });
    // The lambda's row is the new current row. Errors are enabled only when that row's count
    // parses as a nonzero integer: "3" enables, "0" or "" disables.
    connect(grdTransmissoes, &QTableWidget::currentCellChanged, this, [this](int row) {
        bool ok = false;
        const int n = row >= 0 && row < m_linhas.size() ? m_linhas[row].erros.toInt(&ok) : 0;
        btnErros->setEnabled(ok && n != 0);
    });
    // Asks the server for the errors of the selected transmission's id through a new client with
    // no observer, and shows them one per line.
    connect(btnErros, &QPushButton::clicked, this, [this] {
        const int row = grdTransmissoes->currentRow();
        if (row < 0 || row >= m_linhas.size() || !selecao().ConexaoPrincipal())
            return;
        try {
            const ConfiguracaoTransmissao cfg = LeConfiguracaoTransmissao(*selecao().ConexaoPrincipal());
            ClienteTransmissao cli(cfg.servidor, cfg.porta, m_nome, {}, Ambiente().tempos());
            showInformation(cli.Erros(selecao().EmpresaSelecionada().left(5), m_linhas[row].id).join(QLatin1Char('\n')));
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    });
}

// Only 1, 2 and 3 have a name; any other value leaves m_nome empty.
void TfrmEnviaDados::setDestino(int destino)
{
    m_destino = destino;
    m_nome = destino == 2 ? QStringLiteral("CNseg") : destino == 3 ? QStringLiteral("FENAPREVI") : destino == 1 ? QStringLiteral("ZORPA") : QString();
    setWindowTitle(QStringLiteral("Envio de dados para a ") + m_nome);
    TraceLine(QStringLiteral("ED; FormCreate;F"));
}

bool TfrmEnviaDados::Abre(int destino)
{
    // Pre-submission validation runs only for ZORPA and CNseg, and only outside statistical mode.
    // A refusal returns false without creating the window.
    if ((destino == 1 || destino == 2) && !EnvioEstatistico().ModoEnvioEst && !ValidaParaEnvio(true))
        return false;
    auto *f = new TfrmEnviaDados;
    f->ensureLoaded();
    f->setDestino(destino);
    // Blocks until the window closes. sucesso() is read before the window is deleted.
    f->ShowModal();
    const bool ok = f->sucesso();
    delete f;
    return ok;
}

// The window is never shown; it exists only so setDestino can fill m_nome. Any destination other
// than 2 or 3 tests ZORPA.
void TfrmEnviaDados::TestaConexao(int destino)
{
    TfrmEnviaDados f;
    f.setDestino(destino);
    if (destino == 3)
        f.TestaFenaprevi();
    else if (destino == 2)
        f.TestaCNseg();
    else
        f.TestaZorpa();
}

void TfrmEnviaDados::MostraProtocolos(int destino)
{
    auto *f = new TfrmEnviaDados;
    f->ensureLoaded();
    f->setDestino(destino);
    // Makes FormShow open the grid page instead of starting a transmission.
    f->m_modoLista = true;
    // The window is shown only when the user agrees and the list loads; CarregaProtocolos has
    // already reported any error.
    if (askYesNo(QStringLiteral("Deseja conectar com a ") + f->m_nome + QStringLiteral(" e receber a lista de protocolos?"))
        && f->CarregaProtocolos())
        f->ShowModal();
    delete f;
}

void TfrmEnviaDados::FormShow()
{
    TraceLine(QStringLiteral("ED; FormShow;F"));
    if (m_modoLista) {
        Notebook1->setCurrentWidget(ntbTransmissoes);
        resize(640, 360);
        return;
    }
    Notebook1->setCurrentWidget(ntbPrincipal);
    // The long work starts once the window is on screen.
    QTimer::singleShot(0, this, [this] { Inicia(); });
}

void TfrmEnviaDados::FormClose(CloseAction &action)
{
    // While work is running, closing is refused by raising EQorError, after cancellation has been
    // requested. Once the work ends, a later close goes through.
    if (m_trabalhando) {
        m_cancelado = true;
        if (m_cliente)
            m_cliente->cancela();
        throw EQorError(QStringLiteral("Aguarde o fim da operação em andamento."));
    }
    // The window is only hidden; the static openers delete it themselves.
    action = CloseAction::Hide;
}

void TfrmEnviaDados::keyPressEvent(QKeyEvent *e)
{
    // The modifiers must match exactly, so an extra modifier key lets the event through to the
    // base class.
    if (e->key() == Qt::Key_D && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        txtDebug->setVisible(!txtDebug->isVisible());
        resize(width(), txtDebug->isVisible() ? 320 : 200);
        return;
    }
    TFormQOR::keyPressEvent(e);
}

void TfrmEnviaDados::paginaProtocolo(int largura, int altura)
{
    Notebook1->setCurrentWidget(ntbProtocolo);
    resize(largura, altura);
}

// The version check runs for every destination through the ZORPA web service. A refused version
// leaves the window on the receipt page with the message, and nothing is generated; any exception
// closes the window.
void TfrmEnviaDados::Inicia()
{
    QString versao;
    try {
        versao = VersaoTabelasFixas(*selecao().ConexaoPrincipal());
        ClienteHttp http;
        PreparaClienteHttp(http);
        ClienteZorpaWeb web(HostZorpa(), http);
        if (!web.ValidaVersaoWeb(versao)) {
            lblComplemento->hide();
            lblTempo->hide();
            lblMesgProto->setText(QStringLiteral("Não foi possível enviar os dados para a ZORPA com esta base ") + versao
                                  + QStringLiteral(" e compilação 422.\rPor favor, atualize o sistema antes de enviar os dados."));
            paginaProtocolo(448, 300);
            return;
        }
    } catch (const std::exception &e) {
        showError(QStringLiteral("Não foi possível verificar a versão junto à ZORPA: ") + TextoErro(e));
        Close();
        return;
    }
    WMProcessa();
}

// A maximum of 1 keeps an idle bar empty but valid until iniciaFase gives it a real count.
void TfrmEnviaDados::reiniciaFases()
{
    for (int i = 0; i < 4; ++i) {
        imgSeta[i]->setVisible(false);
        imgOk[i]->setVisible(false);
        imgFalha[i]->setVisible(false);
        lblFase[i]->setStyleSheet(QStringLiteral("color: gray;"));
        if (i < 3) {
            barFase[i]->setValue(0);
            barFase[i]->setMaximum(1);
        }
    }
    m_faseAtual = 0;
}

// The previous phase's arrow is hidden before the new one is shown, so only one arrow is ever
// visible. maximo is raised to at least 1, so iniciaFase(2, 0) still gets a usable bar; phase 4
// has no bar.
void TfrmEnviaDados::iniciaFase(int fase, int maximo)
{
    if (m_faseAtual >= 1)
        imgSeta[m_faseAtual - 1]->setVisible(false);
    m_faseAtual = fase;
    lblFase[fase - 1]->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    imgSeta[fase - 1]->setVisible(true);
    if (fase <= 3) {
        barFase[fase - 1]->setValue(0);
        barFase[fase - 1]->setMaximum(qMax(1, maximo));
    }
    QCoreApplication::processEvents();
}

void TfrmEnviaDados::passo(int fase)
{
    // Clamped at the maximum: with a maximum of 5 and a value of 5, the bar stays at 5.
    if (fase >= 1 && fase <= 3)
        barFase[fase - 1]->setValue(qMin(barFase[fase - 1]->maximum(), barFase[fase - 1]->value() + 1));
}

void TfrmEnviaDados::marcaFase(int fase, bool ok)
{
    imgSeta[fase - 1]->setVisible(false);
    (ok ? imgOk : imgFalha)[fase - 1]->setVisible(true);
    // A phase that succeeds shows a full bar, even when fewer steps were reported.
    if (ok && fase <= 3)
        barFase[fase - 1]->setValue(barFase[fase - 1]->maximum());
}

void TfrmEnviaDados::linha(const QString &t) { txtDebug->appendPlainText(t); }

// The Fim guard clears m_trabalhando and the wait state on every way out of this method,
// exceptions included.
void TfrmEnviaDados::WMProcessa()
{
    TraceLine(QStringLiteral("ED; WMProcessa;I"));
    reiniciaFases();
    raise();
    m_trabalhando = true;
    m_cancelado = false;
    AtivaEspera(true);
    struct Fim {
        TfrmEnviaDados *f;
        ~Fim()
        {
            f->m_trabalhando = false;
            AtivaEspera(false);
        }
    } fim{this};
    try {
        if (!EnvioEstatistico().ModoEnvioEst) {
            setWindowTitle(QStringLiteral("Envio de dados para a ") + m_nome + QStringLiteral(" -  Qor.mdb"));
            ParametrosGeracao p = ParametrosDaSelecao();
            p.paraTransmissao = true;
            // The kind, the reload mode and the modules come from the program's global Envio
            // settings.
            p.modoModulos = Envio().TipoRecarga;
            p.tipoArquivoEnvio = Envio().TipoArquivoEnvio;
            p.modulosSelecionados = Envio().ModulosSelecionados;
            ProgressoGeracao pr = ProgressoPara(barFase[0], nullptr, &m_cancelado);
            // Replaces the generic start callback so the generation opens phase 1. Its maximum is
            // the table count plus 20: with 50 tables the bar runs to 70. The table callback still
            // advances barFase[0], and the later passo(1) steps during encryption are clamped.
            pr.inicio = [this](int n, const QString &) { iniciaFase(1, n + 20); };
            const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p, pr);
            if (!r.erro.isEmpty()) {
                marcaFase(1, false);
                // The wait state is ended before the message. Fim ends it again harmlessly when
                // the method returns.
                AtivaEspera(false);
                showError(r.erro);
                encerra();
                return;
            }
            Processa(r.arquivo);
            // The generated load file is removed once Processa returns normally.
            QFile::remove(r.arquivo);
        } else {
            // Statistical mode: for each quadro, its data file is sent if it has one, then its
            // error file if one exists. The phases are reset before each send.
            db::Connection &c = *selecao().ConexaoPrincipal();
            for (TQuadrosEst &q : EnvioEstatistico().QuadrosEst) {
                if (!q.Arquivo.isEmpty()) {
                    reiniciaFases();
                    // Set globally before each Processa, because Processa and transmiteZorpa read
                    // Envio().TipoArquivoEnvio.
                    Envio().TipoArquivoEnvio = TipoArquivoQuadro(c, q.quaID);
                    setWindowTitle(QStringLiteral("Envio de dados para a ") + m_nome + QStringLiteral(" - ") + q.Arquivo);
                    Processa(TdmGeraArquivo::GeraArquivoEstatistico(selecao().EmpresaSelecionada().left(5), q.Arquivo, RetornaPastaTemp(), true));
                }
                // May create an empty error file, so a quadro with data always sends an error file
                // after it.
                if (!ArquivoErrosEstatistico(q).isEmpty()) {
                    reiniciaFases();
                    Envio().TipoArquivoEnvio = TipoArquivoErros(c);
                    setWindowTitle(QStringLiteral("Envio das justificativas de erros referentes ao arquivo:  - ") + q.ArquivoErro);
                    Processa(TdmGeraArquivo::GeraArquivoEstatistico(selecao().EmpresaSelecionada().left(5), q.ArquivoErro, RetornaPastaTemp(), true));
                }
            }
        }
        encerra();
    } catch (const GeracaoCancelada &) {
        encerra();
    } catch (const TransmissaoInterrompida &) {
        if (m_faseAtual >= 1)
            marcaFase(m_faseAtual, false);
        encerra();
    } catch (const std::exception &e) {
        if (m_faseAtual >= 1)
            marcaFase(m_faseAtual, false);
        AtivaEspera(false);
        showError(TextoErro(e));
        encerra();
    }
}

// ZORPA always closes on the next event-loop turn, since its receipt was already shown in
// TfrmDlgFinal. The federations stay open while their result page is showing, until the user
// leaves it.
void TfrmEnviaDados::encerra()
{
    m_trabalhando = false;
    if (m_destino == 1 || Notebook1->currentWidget() != ntbProtocolo)
        QTimer::singleShot(0, this, [this] { Close(); });
}

void TfrmEnviaDados::Processa(const QString &arquivo)
{
    // ZORPA has its own encrypted transmission; the rest of this method serves CNseg and
    // FENAPREVI.
    if (m_destino == 1) {
        transmiteZorpa(arquivo);
        return;
    }
    const IdentificacaoMaquina m = LeIdentificacaoMaquina();
    DadosFederacao d;
    d.empresa = selecao().EmpresaSelecionada().left(5);
    d.mes = selecao().MesReferenciaSelecionado();
    d.arquivo = arquivo;
    d.tipoArquivo = Envio().TipoArquivoEnvio;
    d.versaoTabelasFixas = VersaoTabelasFixas(*selecao().ConexaoPrincipal());
    d.usuario = m.usuario;
    d.computador = m.computador;
    d.ip = m.ip;
    d.agora = QDateTime::currentDateTime();
    ObservadorFederacao obs;
    // Starting any phase after the first marks the running phase as succeeded, so the flow only
    // reports starts.
    obs.fase = [this](int f, int max) {
        if (f > 1 && m_faseAtual >= 1)
            marcaFase(m_faseAtual, true);
        iniciaFase(f, max);
    };
    // Here the federation flow sets absolute bar values, unlike passo, which only adds one.
    obs.barra = [this](int f, int v) {
        if (f <= 3)
            barFase[f - 1]->setValue(v);
        QCoreApplication::processEvents();
    };
    obs.espera = [](int ms) { pausa(ms); };
    ClienteHttp http;
    PreparaClienteHttp(http);
    // A fixed limit of 120000 is set for every federation request.
    http.setTempoLimite(120000);
    ResultadoFederacao r;
    if (m_destino == 2) {
        // CNseg has no confirmation phase, so the fourth row is hidden and its message fills the
        // receipt.
        lblFase[3]->hide();
        const ServicoFederacao s = ServicoCNseg();
        ITransferService svc(s.endereco, s.espacoNomes, http);
        r = ProcessaCNseg(svc, d, obs);
        lblComplemento->hide();
        lblTempo->hide();
        lblMesgProto->setText(r.mensagem);
        paginaProtocolo(448, 300);
    } else {
        const ServicoFederacao s = ServicoFenaprevi();
        ServiceWSFSoap svc(s.endereco, s.espacoNomes, http);
        r = ProcessaFenaprevi(svc, d, obs);
        lblComplemento->show();
        // On success FENAPREVI shows its message. On failure only the complement text is shown, in
        // lblComplemento.
        lblMesgProto->setVisible(r.ok);
        if (r.ok)
            lblMesgProto->setText(r.mensagem);
        else
            lblComplemento->setText(r.complemento);
        paginaProtocolo(580, 322);
    }
    m_sucesso = r.ok;
    // Clears any cancel request made from the receipt page, so it does not affect the next file in
    // statistical mode.
    m_cancelado = false;
}

// Order matters: the company key and a session key are made, then the file is encrypted in blocks
// (phase 1). QueryPort gets a port (phase 2), SendData transmits and returns the transmission
// protocol (phase 3), and the method waits on the receipt page for the processing protocol.
void TfrmEnviaDados::transmiteZorpa(const QString &arquivo)
{
    db::Connection &c = *selecao().ConexaoPrincipal();
    const ConfiguracaoTransmissao cfg = LeConfiguracaoTransmissao(c);
    const QString empresa = selecao().EmpresaSelecionada().left(5);
    const QDate mes = selecao().MesReferenciaSelecionado();

    TraceLine(QStringLiteral("ED; PrepareData;I"));
    TraceLine(QStringLiteral("ED;GerachaveOperadora;") + empresa);
    const ChaveRSA chaveEmpresa = GerachaveOperadora(empresa);
    TraceLine(QStringLiteral("ED;TRsaPl"));
    const QByteArray sessao = ChaveSessao();
    TraceLine(QStringLiteral("ED;TRc2Pl;"));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EQorError(QStringLiteral("Configure o diretório temporário do Windows adequadamente"));
    // Each encrypted block advances phase 1 by one step and lets the window repaint.
    const DadosCifrados dados = PreparaDados(f, sessao, [this](int) {
        passo(1);
        QCoreApplication::processEvents();
    });
    f.close();
    // In statistical mode phase 1 was never started by the generation, so it is opened here just
    // to be marked done.
    if (m_faseAtual < 1)
        iniciaFase(1, 1);
    marcaFase(1, true);

    ObservadorTransmissao obs;
    obs.linha = [this](const QString &t) { linha(t); };
    obs.passo = [this](int fase) {
        passo(fase);
        QCoreApplication::processEvents();
    };
    // Returning true makes the client ask for a port again; the answer is the user's.
    obs.tentarNovamente = [] {
        showInformation(QStringLiteral("O servidor não tem portas disponíveis no momento. Aguarde alguns minutos e tente novamente."));
        return askYesNo(QStringLiteral("Não há portas disponíveis. Deseja tentar novamente?"));
    };
    obs.tempoPrevisto = [this](int s) {
        lblTempo->setText(s < 1 ? QString() : QStringLiteral("Tempo previsto para espera: %1 segundos").arg(s));
    };
    obs.lista = [this](const QList<LinhaTransmissao> &l) { preencheGrade(l); };
    ClienteTransmissao cli(cfg.servidor, cfg.porta, m_nome, obs, Ambiente().tempos());
    // m_cliente points at this stack object so Cancel and FormClose can reach it. Solta resets it
    // to null on any exit, so it never outlives cli.
    m_cliente = &cli;
    struct Solta {
        ClienteTransmissao *&c;
        ~Solta() { c = nullptr; }
    } solta{m_cliente};

    TraceLine(QStringLiteral("ED; QueryPort;I"));
    iniciaFase(2, 3);
    cli.QueryPort(empresa, mes);
    marcaFase(2, true);
    TraceLine(QStringLiteral("ED; SendData;I"));
    // One step per encrypted block plus 4: with 10 blocks the bar runs to 14.
    iniciaFase(3, int(dados.blocos.size()) + 4);
    const IdentificacaoMaquina maq = LeIdentificacaoMaquina();
    const QByteArray info = InformacaoTransmissao(maq, Envio().TipoArquivoEnvio, Envio().ModulosSelecionados, dados.tamanho);
    const QString protocolo = cli.SendData(dados, sessao, chaveEmpresa, info);
    marcaFase(3, true);
    // The confirmation phase has no work of its own here and is shown done at once.
    iniciaFase(4, 0);
    marcaFase(4, true);

    // The processing receipt.
    lblTempo->clear();
    lblComplemento->show();
    lblMesgProto->setText(textoProtocolo().arg(protocolo));
    paginaProtocolo(580, 322);
    const ResultadoConsulta r = cli.AguardaProtocolo(cli.fila());
    // Stores -1 when a processing protocol arrived or processing failed, otherwise the client's
    // queue position.
    GravaFila(c, (!r.protocolo.isEmpty() || r.erroProcessamento) ? -1 : int(cli.fila()));
    Notebook1->setCurrentWidget(ntbPrincipal);
    if (r.erroProcessamento)
        throw EQorError(QStringLiteral("Ocorreu um erro no processamento dos dados pela ZORPA. Tente enviá-los novamente e, se o "
                                       "erro persistir, contacte a ZORPA."));
    // No processing protocol: a cancelled wait still counts as a successful send, because the
    // transmission protocol was already received.
    if (r.protocolo.isEmpty()) {
        if (!r.cancelado)
            throw EQorError(QStringLiteral("Erro na comunicação com o servidor"));
        m_sucesso = true;
        return;
    }
    m_sucesso = true;
    TfrmDlgFinal::Mostra(protocolo, r.protocolo);
}

// Fills the grid from the server for the selected company and month; errors are shown here and
// reported as false.
bool TfrmEnviaDados::CarregaProtocolos()
{
    try {
        const ConfiguracaoTransmissao cfg = LeConfiguracaoTransmissao(*selecao().ConexaoPrincipal());
        ClienteTransmissao cli(cfg.servidor, cfg.porta, m_nome, {}, Ambiente().tempos());
        preencheGrade(cli.Lista(selecao().EmpresaSelecionada().left(5), selecao().MesReferenciaSelecionado()));
        return true;
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return false;
    }
}

// m_linhas is kept in step with the grid rows so the Errors button can find each row's id and
// error count. The table takes ownership of each new item.
void TfrmEnviaDados::preencheGrade(const QList<LinhaTransmissao> &linhas)
{
    m_linhas = linhas;
    grdTransmissoes->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaTransmissao &l = linhas[i];
        const QString v[5] = {l.dataHora, l.protocoloTransmissao, l.protocoloProcessamento, l.erros, l.estadoTexto()};
        for (int c = 0; c < 5; ++c)
            grdTransmissoes->setItem(i, c, new QTableWidgetItem(v[c]));
    }
}

void TfrmEnviaDados::TestaZorpa()
{
    if (g_testeZorpaOk) {
        showInformation(QStringLiteral("Você já conseguiu fazer um teste de conexão"));
        return;
    }
    AtivaEspera(true);
    try {
        const ConfiguracaoTransmissao cfg = LeConfiguracaoTransmissao(*selecao().ConexaoPrincipal());
        // The destination name is fixed as "ZORPA" here, whatever setDestino chose.
        ClienteTransmissao cli(cfg.servidor, cfg.porta, QStringLiteral("ZORPA"), {}, Ambiente().tempos());
        bool ok = false;
        const QString t = cli.Testa(selecao().EmpresaSelecionada().left(5), &ok);
        AtivaEspera(false);
        // Only a successful test sets the flag; a failure allows another try.
        g_testeZorpaOk = ok;
        if (ok)
            showInformation(t);
        else
            showError(t);
    } catch (const std::exception &e) {
        AtivaEspera(false);
        showError(QStringLiteral("Erro durante a conexão com o servidor da ZORPA. ") + TextoErro(e));
    }
}

namespace {
// Works with any service class that builds from an endpoint, a namespace and a ClienteHttp, and
// offers TestaConexao. Errors thrown by the service become an error message naming the federation.
template <class Servico>
void testaFederacao(const ServicoFederacao &s, const QString &nome)
{
    AtivaEspera(true);
    try {
        ClienteHttp http;
        PreparaClienteHttp(http);
        Servico svc(s.endereco, s.espacoNomes, http);
        const bool ok = svc.TestaConexao();
        AtivaEspera(false);
        if (ok)
            showInformation(QStringLiteral("Teste de conexão com a ") + nome + QStringLiteral(" realizado com sucesso."));
    } catch (const std::exception &e) {
        AtivaEspera(false);
        showError(QStringLiteral("Erro de conexão com a ") + nome + QStringLiteral(": ") + TextoErro(e));
    }
}
} // namespace

void TfrmEnviaDados::TestaCNseg() { testaFederacao<ITransferService>(ServicoCNseg(), QStringLiteral("CNseg")); }
void TfrmEnviaDados::TestaFenaprevi() { testaFederacao<ServiceWSFSoap>(ServicoFenaprevi(), QStringLiteral("FENAPREVI")); }

// ---------------------------------------------------------------------------

TfrmDlgFinal::TfrmDlgFinal(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmDlgFinal"));
    setWindowTitle(QStringLiteral("ZORPA"));
    setPosicionarCentro(true);
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informações processadas pela ZORPA."), this), 0, 0, 1, 2);
    txtTransmissao = new QLineEdit(this);
    txtTransmissao->setObjectName(QStringLiteral("txtTransmissao"));
    txtTransmissao->setReadOnly(true);
    txtProcessamento = new QLineEdit(this);
    txtProcessamento->setObjectName(QStringLiteral("txtProcessamento"));
    txtProcessamento->setReadOnly(true);
    l->addWidget(new QLabel(QStringLiteral("Protocolo de transmissão:"), this), 1, 0);
    l->addWidget(txtTransmissao, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Protocolo de processamento:"), this), 2, 0);
    l->addWidget(txtProcessamento, 2, 1);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    l->addWidget(sair, 3, 1, Qt::AlignRight);
    // Sets the modal result to mrOk, which ends the dialog's ShowModal.
    connect(sair, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

// Shows the transmission and processing protocols in read-only fields and blocks until the user
// leaves.
void TfrmDlgFinal::Mostra(const QString &transmissao, const QString &processamento)
{
    TfrmDlgFinal d;
    d.txtTransmissao->setText(transmissao);
    d.txtProcessamento->setText(processamento);
    d.ShowModal();
}

} // namespace qor::envio
