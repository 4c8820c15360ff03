// The federations' SOAP clients against a loopback HTTPS peer answering
// canned envelopes.

#include "ServidorHttpsTeste.h"
#include "submission/Federacoes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;
using enviotest::RequisicaoGravada;
using enviotest::ServidorHttpsTeste;

namespace {

// Builds a successful SOAP reply for operation op. The name fills both the Response wrapper and
// the Result element, and conteudo goes in unescaped, so callers can pass plain values like "true"
// or nested elements such as ProtocoloTransmissao.
QByteArray envelope(const QString &op, const QString &conteudo)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<soap:Body><%1Response xmlns=\"http://ns.teste\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>")
                .arg(op, conteudo))
        .toUtf8();
}

// Builds a SOAP Fault whose faultstring is texto. Paired with a 500 status, it lets a test check
// how the fault text reaches the caller's exception message.
QByteArray falha(const QString &texto)
{
    return (QStringLiteral("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                           "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%1</faultstring></soap:Fault></soap:Body></soap:Envelope>")
                .arg(texto))
        .toUtf8();
}

QString operacao(const RequisicaoGravada &r)
{
    QByteArray a = r.cabecalho("SOAPAction");
    a.replace('"', "");
    return QString::fromLatin1(a.mid(a.lastIndexOf('/') + 1));
}

// Returns the text of the first nome element, found with a lazy regex. The tag must appear bare,
// without prefix or attributes, and a missing element gives an empty string, which the assertions
// then compare against.
QString elemento(const QByteArray &xml, const QString &nome)
{
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(nome));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

// Owns a temporary folder holding a load file of the given size, named like a real load file. The
// file goes away with the folder when the object leaves scope.
struct Arquivo {
    QTemporaryDir d;
    QString caminho;
    explicit Arquivo(int tamanho)
    {
        caminho = d.filePath(QStringLiteral("01001-202401@20240215.QOR"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        QByteArray b(tamanho, '\0');
        // Bytes cycle through 0..250, so byte 251 is 0 again. Pages sent out of order or at wrong
        // offsets would therefore not reassemble into the same content.
        for (int i = 0; i < tamanho; ++i)
            b[i] = char(i % 251);
        f.write(b);
    }
};

// Fixed request data shared by every federation test. The hyphenated company code and the
// timestamp are what the envelope assertions check, in their reformatted forms.
DadosFederacao dados(const QString &arquivo)
{
    DadosFederacao d;
    d.empresa = QStringLiteral("0100-1");
    d.mes = QDate(2024, 1, 1);
    d.arquivo = arquivo;
    d.versaoTabelasFixas = QStringLiteral("83");
    d.usuario = QStringLiteral("ana");
    d.computador = QStringLiteral("PC1");
    d.ip = QStringLiteral("10.0.0.2");
    d.agora = QDateTime(QDate(2024, 2, 15), QTime(10, 0, 0));
    return d;
}

} // namespace

TEST(FederacoesTest, FenapreviPagedUploadThenTheLoadDescription)
{
    // Each case is page limit, file size and expected page sizes. 2500 bytes at 1000 per page give
    // 1000, 1000 and 500; a limit of 0 sends no page; a 4096 limit over 10 bytes gives one short
    // page.
    const struct { qint64 pagina; int tamanho; QList<int> paginas; } casos[] = {{1000, 2500, {1000, 1000, 500}}, {0, 2500, {}}, {4096, 10, {10}}};
    for (const auto &k : casos) {
        ServidorHttpsTeste srv;
        QList<int> tamanhos, numeros;
        // Starts at -1 so that the check against the page count also proves ConfiguraTotalPaginas
        // was called, even when the count is 0.
        int total = -1;
        QByteArray recebido, carga;
        // Dispatches on the operation name. Any operation not matched above is treated as the
        // final load description, whose body is kept for the field checks.
        srv.responde = [&](const RequisicaoGravada &r, int *) {
            const QString op = operacao(r);
            if (op == QLatin1String("ConsultaLimiteArrayBytesArquivo"))
                return envelope(op, QString::number(k.pagina));
            if (op == QLatin1String("ConfiguraTotalPaginas")) {
                total = elemento(r.corpo, QStringLiteral("paginas")).toInt();
                return envelope(op, QStringLiteral("true"));
            }
            if (op == QLatin1String("EnviaArquivoCargaPaginado")) {
                // The page arrives base64-encoded in pacote. Decoding it before recording lets the
                // sizes and the concatenated bytes be compared with the source file.
                const QByteArray b = QByteArray::fromBase64(elemento(r.corpo, QStringLiteral("pacote")).toLatin1());
                tamanhos << int(b.size());
                numeros << elemento(r.corpo, QStringLiteral("pagina")).toInt();
                recebido += b;
                return envelope(op, QStringLiteral("true"));
            }
            carga = r.corpo;
            return envelope(op, QStringLiteral("<ProtocoloTransmissao>FP-9</ProtocoloTransmissao><Erro>false</Erro><Mensagem>ok</Mensagem>"));
        };
        ClienteHttp http;
        http.setConfiguracaoSsl(enviotest::confiaNoTeste());
        ServiceWSFSoap s(srv.base() + QStringLiteral("/ServiceWSF.asmx"), QStringLiteral("http://ns.teste"), http);
        Arquivo a(k.tamanho);
        int pausas = 0;
        ObservadorFederacao obs;
        obs.espera = [&](int) { ++pausas; };
        const ResultadoFederacao r = ProcessaFenaprevi(s, dados(a.caminho), obs);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("protocolados sob o código FP-9.")));
        EXPECT_EQ(total, k.paginas.size());
        EXPECT_EQ(tamanhos, k.paginas);
        QList<int> esperados;
        for (int i = 1; i <= k.paginas.size(); ++i)
            esperados << i;
        EXPECT_EQ(numeros, esperados);
        // With a zero limit nothing is uploaded, so there are no bytes to compare.
        if (!k.paginas.isEmpty()) {
            QFile f(a.caminho);
            f.open(QIODevice::ReadOnly);
            EXPECT_EQ(recebido, f.readAll());
        }
        // The load description keeps the hyphenated company code and writes dates as dd/MM/yyyy
        // and dd/MM/yyyy HH:mm:ss.
        EXPECT_EQ(elemento(carga, QStringLiteral("EntCodigoQOR")), QStringLiteral("0100-1"));
        EXPECT_EQ(elemento(carga, QStringLiteral("sMrfmesano")), QStringLiteral("01/01/2024"));
        EXPECT_EQ(elemento(carga, QStringLiteral("sLcDataCarga")), QStringLiteral("15/02/2024 10:00:00"));
        EXPECT_EQ(elemento(carga, QStringLiteral("EvtSeq")), QStringLiteral("10"));
        EXPECT_EQ(elemento(carga, QStringLiteral("FcModulos")), QStringLiteral("1"));
        // The observer's wait hook runs exactly once per upload in all three cases, whatever the
        // number of pages.
        EXPECT_EQ(pausas, 1);
        // The page limit is queried first, and SOAPAction is the namespace, a slash and the
        // operation, in double quotes.
        EXPECT_EQ(srv.gravadas.front().cabecalho("SOAPAction"), QByteArray("\"http://ns.teste/ConsultaLimiteArrayBytesArquivo\""));
    }
}

TEST(FederacoesTest, FenapreviRefusalsAndFaults)
{
    ServidorHttpsTeste srv;
    QString modo;
    // Page-limit and page calls succeed unless modo is "pagina", in which case pages get a 500
    // with a SOAP fault. EnviaCargaQOR always reports Erro true.
    srv.responde = [&](const RequisicaoGravada &r, int *status) {
        const QString op = operacao(r);
        if (op == QLatin1String("ConsultaLimiteArrayBytesArquivo"))
            return envelope(op, QStringLiteral("1000"));
        if (op == QLatin1String("EnviaArquivoCargaPaginado") && modo == QLatin1String("pagina")) {
            *status = 500;
            return falha(QStringLiteral("Sessão expirada"));
        }
        if (op == QLatin1String("EnviaCargaQOR"))
            return envelope(op, QStringLiteral("<Erro>true</Erro><Mensagem>Carga recusada</Mensagem><MensagemErro></MensagemErro>"));
        return envelope(op, QStringLiteral("true"));
    };
    ClienteHttp http;
    http.setConfiguracaoSsl(enviotest::confiaNoTeste());
    ServiceWSFSoap s(srv.base(), QStringLiteral("http://ns.teste"), http);
    Arquivo a(1500);

    const ResultadoFederacao r = ProcessaFenaprevi(s, dados(a.caminho));
    EXPECT_FALSE(r.ok);
    // A refused load is not an exception: ok is false, and complemento joins the server's Mensagem
    // and the advice with a bare carriage return, since MensagemErro is empty.
    EXPECT_EQ(r.complemento, QStringLiteral("Carga recusada\rComunique o erro à FENAPREVI."));

    modo = QStringLiteral("pagina");
    try {
        ProcessaFenaprevi(s, dados(a.caminho));
        ADD_FAILURE() << "page failure ignored";
    } catch (const Exception &e) {
        // The fault's faultstring is appended to the fixed page-error text after a CRLF and a
        // label.
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao enviar pagina de bytes do arquivo.\r\nDescrição do Erro:Sessão expirada"));
    }
    // A load file that does not exist also ends in Exception.
    EXPECT_THROW(ProcessaFenaprevi(s, dados(a.d.filePath(QStringLiteral("outro.QOR")))), Exception);

    // Without setConfiguracaoSsl this client lacks the test SSL configuration, so the connection
    // check fails at the HTTP layer with ErroHttp. An empty base address is instead rejected with
    // Exception.
    ClienteHttp semConfianca;
    ServiceWSFSoap desconfiado(srv.base(), QStringLiteral("http://ns.teste"), semConfianca);
    EXPECT_THROW(desconfiado.TestaConexao(), ErroHttp);
    ServiceWSFSoap semEndereco(QString(), QStringLiteral("http://ns.teste"), http);
    EXPECT_THROW(semEndereco.TestaConexao(), Exception);
}

TEST(FederacoesTest, CNsegSendsTheWholeFileWithTheCodeWithoutHyphen)
{
    // The peer's answer, true or false, must drive both the return value of TestaConexao and the
    // load result.
    for (bool aceita : {true, false}) {
        ServidorHttpsTeste srv;
        QByteArray corpo;
        srv.responde = [&](const RequisicaoGravada &r, int *) {
            corpo = r.corpo;
            return envelope(operacao(r), aceita ? QStringLiteral("true") : QStringLiteral("false"));
        };
        ClienteHttp http;
        http.setConfiguracaoSsl(enviotest::confiaNoTeste());
        // The namespace here ends in a slash, and the interface name becomes part of SOAPAction.
        ITransferService s(srv.base(), QStringLiteral("http://ns.teste/"), http);
        EXPECT_EQ(s.TestaConexao(), aceita);
        EXPECT_EQ(srv.gravadas.back().cabecalho("SOAPAction"), QByteArray("\"http://ns.teste/ITransferService/TestaConexao\""));
        Arquivo a(300);
        const ResultadoFederacao r = ProcessaCNseg(s, dados(a.caminho));
        EXPECT_EQ(r.ok, aceita);
        EXPECT_EQ(r.mensagem, aceita ? QStringLiteral("Dados Transmitidos à CNseg.") : QStringLiteral("Erro ao transmitir. Comunique o erro à CNseg."));
        // CNseg gets the company code without its hyphen, the month as yyyy-MM-dd and the stamp
        // 422 and 2.2. The whole 300-byte file travels in one base64 element rather than in pages.
        EXPECT_EQ(elemento(corpo, QStringLiteral("entCodigoQor")), QStringLiteral("01001"));
        EXPECT_EQ(elemento(corpo, QStringLiteral("mrfAnoMes")), QStringLiteral("2024-01-01"));
        EXPECT_EQ(elemento(corpo, QStringLiteral("ccVersaoCompilacao")), QStringLiteral("422"));
        EXPECT_EQ(elemento(corpo, QStringLiteral("ccVersaoExecutavel")), QStringLiteral("2.2"));
        EXPECT_EQ(QByteArray::fromBase64(elemento(corpo, QStringLiteral("ccArquivo")).toLatin1()).size(), 300);
    }
}
