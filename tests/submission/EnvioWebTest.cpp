// The HTTPS upload, receipts and version check against a loopback HTTPS
// server that records the raw request.

#include "ServidorHttpsTeste.h"
#include "submission/EnvioWeb.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;
using enviotest::ServidorHttpsTeste;

namespace {

// Writes the content to a file named like a submission inside the temporary directory and returns
// that file's path.
QString arquivoCarga(QTemporaryDir &d, const QByteArray &conteudo)
{
    const QString p = d.filePath(QStringLiteral("ABCDE-201303@20130415.QOR"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return p;
}

CamposEnvio campos()
{
    // Fixed field values; the body test below checks how each one is formatted.
    return PreparaCampos(QStringLiteral("ABCDE"), QDate(2013, 3, 1), QDateTime(QDate(2013, 4, 15), QTime(9, 5, 7)),
                         QStringLiteral("0"), QStringLiteral("83"), QString(), QStringLiteral("estação"), QStringLiteral("10.1.2.3"));
}

} // namespace

TEST(EnvioWebTest, MultipartBodyBytes)
{
    // 27 dashes followed by "123456789".
    const QByteArray b = QByteArray(27, '-') + "123456789";
    EXPECT_EQ(BoundaryEnvio(), b);
    const QByteArray corpo = MontaCorpoMultipart(campos(), QStringLiteral("/tmp/x.QOR"), QByteArray("\x00\x01\r\n", 4), false);
    EXPECT_TRUE(corpo.startsWith("--" + b + "\r\nContent-Disposition: form-data; name=\"entcodigo\"\r\n\r\nABCDE\r\n"));
    EXPECT_TRUE(corpo.contains("name=\"mrfmesano\"\r\n\r\n01/03/2013\r\n"));
    EXPECT_TRUE(corpo.contains("name=\"datacarga\"\r\n\r\n2013-04-15 09:05:07\r\n"));
    EXPECT_TRUE(corpo.contains("name=\"username\"\r\n\r\n\r\n"));
    // The station name comes out upper-cased and in Latin-1: "estação" becomes ESTA, 0xC7, 0xC3,
    // O.
    EXPECT_TRUE(corpo.contains("name=\"computername\"\r\n\r\nESTA\xc7\xc3O\r\n"));
    EXPECT_TRUE(corpo.endsWith("name=\"FILE1\"; filename=\"/tmp/x.QOR\"\r\nContent-Type: application/QOR\r\n\r\n"
                               + QByteArray("\x00\x01\r\n", 4) + "\r\n--" + b + "--"));
    QList<QByteArray> nomes;
    // Walks every `; name="` (8 bytes long) and takes the text up to the closing quote. This gives
    // the form-field names in the order they appear, ending with the file part.
    for (int p = corpo.indexOf("; name=\""); p >= 0; p = corpo.indexOf("; name=\"", p + 1))
        nomes << corpo.mid(p + 8, corpo.indexOf('"', p + 8) - p - 8);
    EXPECT_EQ(nomes, (QList<QByteArray>{"entcodigo", "mrfmesano", "datacarga", "estado", "tipoarquivo", "versaocompilacao",
                                         "versaotabelfixas", "username", "computername", "localIp", "FILE1"}));
    // With the last argument true, the file part is declared as application/TXT.
    EXPECT_TRUE(MontaCorpoMultipart(campos(), QStringLiteral("a.txt"), "x", true).contains("Content-Type: application/TXT\r\n"));
}

TEST(EnvioWebTest, UploadReachesTheServerWithTheHeadersInOrderAndTheExactBody)
{
    ServidorHttpsTeste srv;
    // The page contains Latin-1 bytes (0xEA is ê), and the returned text must contain the decoded
    // phrase.
    srv.resposta = "<html><body>Arquivo recebido. M\xeas de refer\xeancia 03/2013</body></html>";
    QTemporaryDir d;
    const QByteArray conteudo("PK\x03\x04 conteudo do arquivo", 24);
    const QString arq = arquivoCarga(d, conteudo);
    ClienteHttp http;
    http.setConfiguracaoSsl(enviotest::confiaNoTeste());
    ClienteZorpaWeb web(srv.base(), http);
    const QString resposta = web.EnviaRequisicao(campos(), arq, false);
    EXPECT_TRUE(resposta.contains(QStringLiteral("Mês de referência"))) << resposta.toStdString();

    ASSERT_EQ(srv.gravadas.size(), 1);
    const auto &r = srv.gravadas.front();
    EXPECT_EQ(r.linha(), QByteArray("POST /kelm/menumercado/envioweb/EnvioConfUpload.asp HTTP/1.1"));
    QList<QByteArray> ordem;
    // Only the seven headers of interest are kept, so their relative order can be compared
    // whatever other headers the client adds.
    for (const auto &h : r.cabecalhos())
        if (QList<QByteArray>{"MIME-Version", "User-Agent", "Host", "Content-Type", "boundary", "Connection", "Cache-Control"}.contains(h.first))
            ordem << h.first;
    EXPECT_EQ(ordem, (QList<QByteArray>{"MIME-Version", "User-Agent", "Host", "Content-Type", "boundary", "Connection", "Cache-Control"}));
    EXPECT_EQ(r.cabecalho("User-Agent"), QByteArray("MSFrontPage/4.0"));
    EXPECT_EQ(r.cabecalho("Host"), "127.0.0.1:" + QByteArray::number(srv.porta()));
    EXPECT_EQ(r.cabecalho("Content-Type"), QByteArray("multipart/form-data"));
    EXPECT_EQ(r.cabecalho("boundary"), BoundaryEnvio());
    // The recorded body must match, byte for byte, the one built from the same fields, path and
    // file contents.
    EXPECT_EQ(r.corpo, MontaCorpoMultipart(campos(), arq, conteudo, false));
}

TEST(EnvioWebTest, CertificateIsVerifiedAndStatusIsJudged)
{
    ServidorHttpsTeste srv;
    QTemporaryDir d;
    const QString arq = arquivoCarga(d, "x");
    {
        // Without the test's trust setting, the TLS handshake must fail before any request reaches
        // the server.
        ClienteHttp semConfianca;   // the system's trust store only
        ClienteZorpaWeb web(srv.base(), semConfianca);
        try {
            web.EnviaRequisicao(campos(), arq, false);
            ADD_FAILURE() << "untrusted certificate accepted";
        } catch (const ErroHttp &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O certificado do servidor não pôde ser verificado"))) << e.message().toStdString();
        }
        EXPECT_TRUE(srv.gravadas.isEmpty());
    }
    ClienteHttp http;
    http.setConfiguracaoSsl(enviotest::confiaNoTeste());
    ClienteZorpaWeb web(srv.base(), http);
    // A 500 status must raise an error even though the server sends an HTML page.
    srv.status = 500;
    srv.resposta = "<html>Erro interno</html>";
    try {
        web.EnviaRequisicao(campos(), arq, false);
        ADD_FAILURE() << "error page taken as an answer";
    } catch (const ErroHttp &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O servidor respondeu com o código 500"))) << e.message().toStdString();
    }
    srv.status = 200;
    // A missing upload file raises a different exception type from the HTTP failures.
    EXPECT_THROW(web.EnviaRequisicao(campos(), d.filePath(QStringLiteral("nao-existe.QOR")), false), EQorError);

    quint16 livre;
    {
        // Listening on port 0 takes a free port. The server closes at the end of this block, so
        // later connections to that port are refused.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        livre = s.serverPort();
    }
    ClienteZorpaWeb semServidor(QStringLiteral("https://127.0.0.1:%1").arg(livre), http);
    EXPECT_THROW(semServidor.EnviaRequisicao(campos(), arq, false), ErroHttp);
}

TEST(EnvioWebTest, VersionCheckAndReceiptQueries)
{
    ServidorHttpsTeste srv;
    ClienteHttp http;
    http.setConfiguracaoSsl(enviotest::confiaNoTeste());
    ClienteZorpaWeb web(srv.base(), http);
    // Leading and trailing spaces and letter case are ignored, and an empty answer counts as
    // false.
    const struct { const char *resposta; bool ok; } casos[] = {{"  true \r\n", true}, {"TRUE", true}, {"false", false}, {"", false}};
    for (const auto &k : casos) {
        srv.resposta = k.resposta;
        EXPECT_EQ(web.ValidaVersaoWeb(QStringLiteral("83")), k.ok) << k.resposta;
    }
    // Only the last recorded request is checked. The version is passed in the query string and the
    // body is empty.
    EXPECT_EQ(srv.gravadas.back().linha(), QByteArray("POST /kelm/menumercado/envioweb/ValidaVersao.asp?vc=422&vt=83 HTTP/1.1"));
    EXPECT_EQ(srv.gravadas.back().cabecalho("Content-Type"), QByteArray("text/xml"));
    EXPECT_TRUE(srv.gravadas.back().corpo.isEmpty());

    srv.resposta = "<html>recibos</html>";
    EXPECT_EQ(web.ConsultaEnvios(QStringLiteral("ABCDE"), QStringLiteral("2024-02-15 10:00:00"), QStringLiteral("2024-02-15 10:01:00")),
              QStringLiteral("<html>recibos</html>"));
    // In the form-encoded body, spaces become '+' and colons are kept as they are.
    EXPECT_EQ(srv.gravadas.back().corpo, QByteArray("entcodigo=ABCDE&dataIni=2024-02-15+10:00:00&dataFim=2024-02-15+10:01:00"));
    EXPECT_EQ(srv.gravadas.back().cabecalho("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    web.ConsultaResultado(QStringLiteral("ABCDE"), QStringLiteral("2012-07-01"));
    EXPECT_EQ(srv.gravadas.back().linha(), QByteArray("POST /kelm/menumercado/envioweb/ResultadoConsultaNovo.asp HTTP/1.1"));
    EXPECT_EQ(srv.gravadas.back().corpo, QByteArray("entcodigo=ABCDE&referencia=2012-07-01"));
}

TEST(EnvioWebTest, AnswerPhrasesSteerTheStatisticalFlow)
{
    // Among these cases, only "Dados enviados" with the statistical flag set asks for receipts.
    // The same phrase without the flag does not, and the other phrases do not either.
    const struct { const char *resposta; bool estatistico; bool consulta; } casos[] = {
        {"Dados enviados", false, false},
        {"Dados enviados", true, true},
        {"Os arquivos podem ser enviados", true, false},
        {"M&ecirc;s de Refer&ecirc;ncia inv&aacute;lido", true, false},
        {"Erro de base", true, false},
    };
    for (const auto &k : casos)
        EXPECT_EQ(JulgaResposta(QString::fromLatin1(k.resposta), k.estatistico).consultaRecibos, k.consulta) << k.resposta;
}
