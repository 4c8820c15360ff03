// The submission windows end to end against the loopback peers: the disk
// output, the web upload with its answer shown, and the direct transmission
// with its receipts.

#include "EnvioTestUtil.h"
#include "framework/EnvioEstatistico.h"
#include "framework/Selecao.h"
#include "ServidorHttpsTeste.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "submission/TransmissaoDireta.h"
#include "submission/ui/ContextoEnvio.h"
#include "submission/ui/EnviaDados.h"
#include "submission/ui/EnviaDadosWeb.h"
#include "submission/ui/GeraDisco.h"
#include "submission/ui/VisorResposta.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;

namespace {

// The sending windows' world in a test: the validation answers as told and
// counts its calls, HTTP trusts the test server, no pauses, the build folder's
// template.
class AmbienteTeste : public AmbienteEnvio {
public:
    // Counts every call and answers with `aprova`, so a test can refuse validation and then check
    // how many times a window asked for it.
    bool validaEnvio(bool) override
    {
        ++validacoes;
        return aprova;
    }
    // Hands each HTTP client the configuration that trusts the test authority, so requests to
    // ServidorHttpsTeste pass certificate checks.
    void preparaCliente(ClienteHttp &h) override { h.setConfiguracaoSsl(enviotest::confiaNoTeste()); }
    QString modelo() const override { return enviotest::modeloPath(); }
    TemposTransmissao tempos() const override { return temposTransmissao; }
    int escalaPausas() const override { return 0; }

    // Number of validaEnvio calls since the fixture was built; the disk test expects one per Gera
    // call, refused or not.
    int validacoes = 0;
    // Answer given by validaEnvio; a test sets it to false to make the window stop before anything
    // is written.
    bool aprova = true;
    // Timings returned by tempos(); left default-constructed unless a test sets fields, as the
    // direct-transmission test does before opening its window.
    TemposTransmissao temposTransmissao;
};

// A scratch copy of the fixture as the program's selected database.
class JanelasEnvioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points user-scope INI settings at the temporary config folder, so defineHost writes
        // there and the real user settings stay untouched.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        base = dir.filePath(QStringLiteral("QOR.MDB"));
        // The fixture is copied, never opened in place, so each test works on its own database
        // file inside the temporary folder.
        ASSERT_TRUE(QFile::copy(enviotest::fixturePath(), base));
        // QFile::copy keeps the source permissions, so a read-only fixture would give a read-only
        // copy; the owner write bit is added for the UPDATE statements the tests run.
        QFile::setPermissions(base, QFile::permissions(base) | QFileDevice::WriteOwner);
        c.setConnectionString(QStringLiteral("Provider=QSQLITE;Data Source=") + base);
        c.open();
        // The current selection is saved before it is changed, so TearDown can put it back for
        // later tests.
        antes = qor::selecao().estado();
        qor::selecao().altera([&](qor::EstadoSelecao &s) {
            s.ConexaoPrincipal = &c;
            s.CaminhoBase = dir.path();
            s.EmpresaSelecionada = QStringLiteral("01001");
            s.MesReferenciaSelecionado = QDate(2024, 1, 1);
        });
        qor::EnvioEstatistico().ModoEnvioEst = false;
        // Installs the test environment for the windows; TearDown removes it before the `ambiente`
        // member is destroyed.
        DefineAmbienteEnvio(&ambiente);
    }
    void TearDown() override
    {
        // Cleared first so no window keeps pointing at the AmbienteTeste member once the fixture
        // goes away.
        DefineAmbienteEnvio(nullptr);
        qor::selecao().define(antes);
    }
    void defineHost(const QString &base)
    {
        // Written under the user scope that SetUp redirected, so the host change lives only in
        // this test's config folder.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"), QStringLiteral("QORZORPA"));
        s.setValue(QStringLiteral("HostZorpa"), base);
    }

    QTemporaryDir dir, config;
    QString base;
    db::Connection c;
    qor::EstadoSelecao antes;
    AmbienteTeste ambiente;
};

} // namespace

TEST_F(JanelasEnvioTest, DiskOutputValidatesEachTimeAndWritesTheLoadFile)
{
    RecordingMessageService msgs;
    QTemporaryDir disco;
    TfrmGeraDisco f;
    // An empty list of drives leaves the generate button disabled; one folder is enough to enable
    // it.
    f.CarregaUnidades({});
    EXPECT_FALSE(f.btnGera->isEnabled());
    f.CarregaUnidades({disco.path()});
    ASSERT_TRUE(f.btnGera->isEnabled());

    // With validation refused, Gera returns false without writing a file, changing page or showing
    // a message.
    ambiente.aprova = false;
    EXPECT_FALSE(f.Gera());
    EXPECT_TRUE(enviotest::arquivosEm(disco.path()).isEmpty());
    EXPECT_EQ(f.ntbGeraDisco->currentIndex(), 0);
    EXPECT_EQ(msgs.count(), 0);

    ambiente.aprova = true;
    ASSERT_TRUE(f.Gera());
    // Two validations, one for the refused call and one for this one, so a refusal is not
    // remembered between attempts.
    EXPECT_EQ(ambiente.validacoes, 2);
    const QStringList escritos = enviotest::arquivosEm(disco.path());
    ASSERT_EQ(escritos.size(), 1);
    // The name starts with the selected company and reference month from SetUp: company 01001 and
    // January 2024 give 01001-202401@.
    EXPECT_TRUE(escritos.front().startsWith(QStringLiteral("01001-202401@")));
    EXPECT_TRUE(escritos.front().endsWith(QStringLiteral(".QOR")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Geração terminada com sucesso")});
    // A maximum above one shows the bar was given a range during generation.
    EXPECT_GT(f.barGeracao->maximum(), 1);
    // The database folder still holds only the copied QOR.MDB, so generation leaves no extra files
    // beside the database.
    EXPECT_EQ(enviotest::arquivosEm(dir.path()), QStringList{QStringLiteral("QOR.MDB")});
}

TEST_F(JanelasEnvioTest, WebUploadGeneratesSendsAndShowsTheAnswerInert)
{
    enviotest::ServidorHttpsTeste srv;
    // The answer carries a script and a remote image; the window must show its text without the
    // script.
    srv.resposta = "<html><body><script>alert(1)</script><p>Arquivo recebido com sucesso. Protocolo 123</p>"
                   "<img src=\"http://exemplo.invalid/x.png\"></body></html>";
    defineHost(srv.base());
    RecordingMessageService msgs;
    TfrmEnviaDadosWeb f;
    f.ensureLoaded();
    // setModo(1) is set before sending; the second window below sends with whatever mode it starts
    // with.
    f.setModo(1);
    f.EnviaDados();
    // The joined messages are streamed so a failure shows what the window reported.
    EXPECT_EQ(msgs.count(), 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(srv.gravadas.size(), 1);
    const QByteArray corpo = srv.gravadas.front().corpo;
    // The multipart body carries the company code and the reference month as dd/MM/yyyy, both
    // taken from the selection set in SetUp.
    EXPECT_TRUE(corpo.contains("name=\"entcodigo\"\r\n\r\n01001\r\n"));
    EXPECT_TRUE(corpo.contains("name=\"mrfmesano\"\r\n\r\n01/01/2024\r\n"));
    // The load file part starts with the ZIP local header signature.
    EXPECT_TRUE(corpo.contains("Content-Type: application/QOR\r\n\r\nPK\x03\x04"));
    EXPECT_TRUE(f.sucesso());
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    // After success printing is enabled and sending disabled; after the error page below, the send
    // button stays enabled.
    EXPECT_FALSE(f.btnEnviar->isEnabled());
    const QString mostrado = f.webResultado->toPlainText();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Arquivo recebido com sucesso"))) << mostrado.toStdString();
    // No 'alert' in the plain text shows the script element was not carried into the displayed
    // text.
    EXPECT_FALSE(mostrado.contains(QStringLiteral("alert")));

    // An error page is reported, not shown as the answer.
    srv.status = 500;
    // The same server now answers status 500 with an error body, and a fresh window sends again.
    srv.resposta = "<html>falhou</html>";
    TfrmEnviaDadosWeb g;
    g.ensureLoaded();
    g.EnviaDados();
    // The count is cumulative: the first window added none, so this single message comes from the
    // failed send.
    ASSERT_EQ(msgs.count(), 1);
    // The message quotes the status code the server returned.
    EXPECT_TRUE(msgs.texts().front().startsWith(QStringLiteral("Erro ao enviar os dados a ZORPA: O servidor respondeu com o código 500")));
    EXPECT_FALSE(g.sucesso());
    EXPECT_TRUE(g.btnEnviar->isEnabled());
}

TEST_F(JanelasEnvioTest, WebResultQueryAsksForTheChosenMonthAndShowsTheAnswerInert)
{
    enviotest::ServidorHttpsTeste srv;
    srv.resposta = "<html><body><script>alert(2)</script><p>Processamento concluido sem erros.</p></body></html>";
    defineHost(srv.base());
    RecordingMessageService msgs;
    TfrmConsultaEnvioWebQor f;
    f.ensureLoaded();
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    // Company code and reference date are passed in the form they take in the form-encoded request
    // body.
    f.ConsultaResultado(QStringLiteral("01001"), QStringLiteral("2024-01-01"));
    EXPECT_EQ(msgs.count(), 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(srv.gravadas.size(), 1);
    // The request line names the result page, and the body carries exactly entcodigo and
    // referencia.
    EXPECT_TRUE(srv.gravadas.front().linha().contains("ResultadoConsultaNovo.asp"));
    EXPECT_EQ(srv.gravadas.front().corpo, QByteArray("entcodigo=01001&referencia=2024-01-01"));
    const QString mostrado = f.webResultado->toPlainText();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Processamento concluido sem erros."))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("alert")));
    // Printing is enabled only after an answer is shown; the failing query below leaves it
    // disabled.
    EXPECT_TRUE(f.btnImprimir->isEnabled());

    // A failing server is reported with the query's own words.
    srv.status = 500;
    // Only the status changes, the body stays the same, so a non-200 status alone makes the query
    // fail.
    TfrmConsultaEnvioWebQor g;
    g.ensureLoaded();
    g.ConsultaResultado(QStringLiteral("01001"), QStringLiteral("2024-01-01"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.texts().front().startsWith(QStringLiteral("Erro ao enviar requisição de consulta à ZORPA: ")));
    EXPECT_FALSE(g.btnImprimir->isEnabled());
}

TEST_F(JanelasEnvioTest, DirectTransmissionRunsItsPhasesAndShowsTheReceipts)
{
    enviotest::ServidorHttpsTeste web;
    web.resposta = "TRUE";
    defineHost(web.base());

    // The server side: port grant and key on the configured port, then the
    // data port, then the processing receipt.
    const ChaveRSA chave = GeraChaveRSA(QStringLiteral("123456789012345678901234567890123456789"),
                                        QStringLiteral("987654321098765432109876543210987654321"));
    // The RSA key above is used by both server sides: its modulus and exponent go to the client,
    // and the data side decrypts the session key with it. Both servers listen on system-chosen
    // ports; the control port is written to CONSTS and the data port is granted in the reply.
    QTcpServer controle, dados;
    controle.listen(QHostAddress::LocalHost, 0);
    dados.listen(QHostAddress::LocalHost, 0);
    QByteArray arquivo, sessao;
    std::unique_ptr<Rc2Cfb8> rc2;
    // Serves each connection with its own frame reader shared by its readyRead handler; every
    // whole frame goes to `f` in order of arrival.
    auto atende = [](QTcpServer &s, std::function<void(QTcpSocket *, const Mensagem &)> f) {
        QObject::connect(&s, &QTcpServer::newConnection, &s, [&s, f] {
            QTcpSocket *k = s.nextPendingConnection();
            auto leitor = std::make_shared<LeitorMensagens>();
            QObject::connect(k, &QTcpSocket::readyRead, k, [k, leitor, f] {
                leitor->acrescenta(k->readAll());
                Mensagem m;
                for (;;) {
                    // Leading bytes are dropped one at a time while a copy of the reader throws on
                    // them, which skips zero padding after a frame without consuming the real
                    // reader.
                    while (leitor->pendentes() > 0) {
                        LeitorMensagens t = *leitor;
                        try {
                            t.proxima(m);
                            break;
                        } catch (...) {
                            leitor->descarta(1);
                        }
                    }
                    // False means only a partial frame is left; the next readyRead appends more
                    // bytes and the loop tries again.
                    if (!leitor->proxima(m))
                        break;
                    f(k, m);
                }
            });
        });
    };
    atende(controle, [&](QTcpSocket *k, const Mensagem &m) {
        // The identification is answered in one write with the data port, modulus and exponent; a
        // receipt request gets the processing receipt PROC-42.
        if (m.tipo == msgIdentificacao)
            k->write(MontaMensagem(msgPorta, Inteiro32(dados.serverPort())) + MontaMensagem(msgModulo, chave.n.toLatin1())
                     + MontaMensagem(msgExpoente, chave.e.toLatin1()));
        else if (m.tipo == msgPedeProtocolo)
            k->write(MontaMensagem(msgProtocolo, "PROC-42"));
    });
    // The session key is decrypted with `chave`, and its SHA-1 keys the cipher for each data
    // frame; the signature is accepted without checking and answered with success and the value 9,
    // and a receipt request gets TRANS-41.
    atende(dados, [&](QTcpSocket *k, const Mensagem &m) {
        if (m.tipo == msgChaveSessao) {
            sessao = DecriptografaRSA(m.dados, false, chave);
            rc2 = std::make_unique<Rc2Cfb8>(Sha1(sessao), 1024);
        } else if (m.tipo == msgDados)
            arquivo += rc2->decifra(m.dados);
        else if (m.tipo == msgAssinatura)
            k->write(MontaMensagem(msgDadosCorretos, Inteiro32(9)));
        else if (m.tipo == msgPedeProtocolo)
            k->write(MontaMensagem(msgProtocolo, "TRANS-41"));
    });
    // Host, control port and a queue value of 5 are written so the window connects to the local
    // control server; after success the queue column reads -1.
    c.execute(QStringLiteral("UPDATE CONSTS SET CNTSERVIDORZORPA = '127.0.0.1', CNTPORTAZORPA = :Porta, CNTFILAZORPA = 5"),
              {db::Param(QStringLiteral("Porta"), db::FieldType::Integer, int(controle.serverPort()))});
    // pausaConsulta shortens the wait between receipt polls; conexao is the wait allowed for each
    // connection.
    ambiente.temposTransmissao.pausaConsulta = 10;
    ambiente.temposTransmissao.conexao = 5000;

    RecordingMessageService msgs;
    QString transmissao, processamento;
    QTimer fechaRecibo;
    // Every 50 ms the timer looks for a visible final dialog, copies both receipt fields and
    // closes it with mrOk, so Abre can finish.
    QObject::connect(&fechaRecibo, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TfrmDlgFinal *>(w); d && d->isVisible()) {
                transmissao = d->txtTransmissao->text();
                processamento = d->txtProcessamento->text();
                d->setModalResult(mrOk);
            }
    });
    fechaRecibo.start(50);
    const bool ok = TfrmEnviaDados::Abre(1);
    EXPECT_TRUE(ok) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // One validation for the whole direct transmission.
    EXPECT_EQ(ambiente.validacoes, 1);
    EXPECT_EQ(transmissao, QStringLiteral("TRANS-41"));
    EXPECT_EQ(processamento, QStringLiteral("PROC-42"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT CNTFILAZORPA FROM CONSTS")).toInt(), -1);
    // The data side reassembled the decrypted load file, which begins with the ZIP signature.
    EXPECT_TRUE(arquivo.startsWith("PK\x03\x04"));
    EXPECT_EQ(web.gravadas.size(), 1);
    // The web server got exactly one request, the version check, answered by the TRUE body set
    // above.
    EXPECT_TRUE(web.gravadas.front().linha().contains("ValidaVersao.asp?vc=422&vt=83"));
}
