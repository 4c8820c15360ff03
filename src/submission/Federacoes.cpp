/*
 * Talks to the federations' SOAP services and runs the two transmission flows. ClienteSoap writes
 * each envelope by hand from pre-encoded parameter XML and posts it through ClienteHttp. It then
 * parses the answer into a NoXml tree and returns the operation's Result node, turning a SOAP
 * fault into an Exception. ServiceWSFSoap and ITransferService wrap it with different SOAPAction
 * prefixes and operations. ProcessaCNseg sends the load file whole in one call, while
 * ProcessaFenaprevi sends it in numbered pages and then registers the load.
 */
#include "submission/Federacoes.h"

#include "framework/Trace.h"
#include "submission/EstadoEnvio.h"

#include <QFile>
#include <QXmlStreamReader>

namespace qor::envio {

// Returns the first child whose name matches exactly, or null. The pointer refers into filhos, so
// it lives only as long as this node and its list.
const NoXml *NoXml::filho(const QString &n) const
{
    for (const NoXml &f : filhos)
        if (f.nome == n)
            return &f;
    return nullptr;
}

namespace {

// Expects the reader on a start element and recurses into child elements until the matching end
// element. name() is the local name, so "soap:Envelope" is read as "Envelope". Text from every
// character run at this level, including whitespace between children, is concatenated; attributes
// are ignored.
NoXml leNo(QXmlStreamReader &x)
{
    NoXml n;
    n.nome = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement())
            n.filhos << leNo(x);
        else if (x.isCharacters())
            n.texto += x.text();
        else if (x.isEndElement())
            break;
    }
    return n;
}

// Returns the tree of the first element. A parse error inside it, or a document with no element at
// all ("vazia"), raises an Exception whose message starts with "Resposta inválida".
NoXml leXml(const QByteArray &b)
{
    QXmlStreamReader x(b);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            NoXml raiz = leNo(x);
            if (x.hasError())
                break;
            return raiz;
        }
    }
    throw Exception(QStringLiteral("Resposta inválida do serviço: ") + (x.hasError() ? x.errorString() : QStringLiteral("vazia")));
}

// A root not named Envelope, or one without a Body child, yields null, which callers report as an
// invalid answer.
const NoXml *corpo(const NoXml &envelope)
{
    return envelope.nome == QLatin1String("Envelope") ? envelope.filho(QStringLiteral("Body")) : nullptr;
}

// Empty means no Fault element. A Fault without faultstring still yields a generic non-empty text,
// so callers always treat it as an error.
QString falha(const NoXml &body)
{
    const NoXml *f = body.filho(QStringLiteral("Fault"));
    if (!f)
        return {};
    const NoXml *t = f->filho(QStringLiteral("faultstring"));
    return t ? t->texto.trimmed() : QStringLiteral("Falha no serviço.");
}

// The trimmed text counts as true when it is "true" in any case, or "1"; anything else, empty
// included, is false.
bool comoBooleano(const NoXml &n) { return n.texto.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || n.texto.trimmed() == QLatin1String("1"); }

// The value is inserted as given, so callers escape it first: campo("UsrID", "0") gives
// "<UsrID>0</UsrID>".
QString campo(const char *nome, const QString &xml) { return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), xml); }

// With no wait callback, the pause is skipped entirely.
void espera(const ObservadorFederacao &o, int ms)
{
    if (o.espera)
        o.espera(ms);
}

} // namespace

ClienteSoap::ClienteSoap(const QString &endereco, const QString &espacoNomes, const QString &acao, ClienteHttp &http)
    : m_endereco(endereco), m_ns(espacoNomes), m_acao(acao), m_http(http)
{
}

QString ClienteSoap::escapa(const QString &t) { return t.toHtmlEscaped(); }

// Parameter XML goes into the body unescaped, so each wrapper passes values through escapa or
// base64. SOAPAction is the prefix plus the operation, in quotes; with the ServiceWSFSoap prefix
// "N/", TestaConexao sends "N/TestaConexao".
NoXml ClienteSoap::chama(const QString &operacao, const QList<Parametro> &parametros)
{
    if (m_endereco.isEmpty())
        throw Exception(QStringLiteral("O endereço do serviço não está configurado."));
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><")
                  + operacao + QStringLiteral(" xmlns=\"") + escapa(m_ns) + QStringLiteral("\">");
    for (const Parametro &p : parametros)
        xml += QStringLiteral("<%1>%2</%1>").arg(p.nome, p.xml);
    xml += QStringLiteral("</") + operacao + QStringLiteral("></soap:Body></soap:Envelope>");

    const CabecalhosHttp h{{"Content-Type", "text/xml; charset=utf-8"},
                           {"SOAPAction", '"' + (m_acao + operacao).toUtf8() + '"'}};
    QByteArray resposta;
    try {
        resposta = m_http.post(QUrl(m_endereco), h, xml.toUtf8()).corpo;
    } catch (const ErroHttp &e) {
        // A fault comes with an error status; its text says more.
        if (e.status() != 0) {
            // On an HTTP error status, the body is read for a fault: a faultstring replaces the
            // HTTP error with an Exception carrying it. If the body does not parse (the "Resposta
            // inválida" message from leXml), the original HTTP error is rethrown. With status 0,
            // or a body that parses but has no fault, the HTTP error is rethrown at the end.
            try {
                const NoXml env = leXml(e.corpo());
                if (const NoXml *b = corpo(env)) {
                    const QString f = falha(*b);
                    if (!f.isEmpty())
                        throw Exception(f);
                }
            } catch (const Exception &f) {
                if (f.message().startsWith(QStringLiteral("Resposta inválida")))
                    throw e;
                throw;
            }
        }
        throw;
    }
    // The success path applies the same checks; the answer must hold <op>Response containing
    // <op>Result, which is returned by value.
    const NoXml env = leXml(resposta);
    const NoXml *b = corpo(env);
    if (!b)
        throw Exception(QStringLiteral("Resposta inválida do serviço: sem corpo SOAP."));
    const QString f = falha(*b);
    if (!f.isEmpty())
        throw Exception(f);
    const NoXml *r = b->filho(operacao + QStringLiteral("Response"));
    const NoXml *res = r ? r->filho(operacao + QStringLiteral("Result")) : nullptr;
    if (!res)
        throw Exception(QStringLiteral("Resposta inválida do serviço para ") + operacao + QLatin1Char('.'));
    return *res;
}

QString CargaInfo::xml() const
{
    using S = ClienteSoap;
    // The typed date fields are filled with this constant, and the real month and load moment
    // travel as text in sMrfmesano and sLcDataCarga.
    const QString vazia = QStringLiteral("0001-01-01T00:00:00");
    // Elements are written in this fixed order. Text members are escaped, and the members not
    // taken from the struct are fixed zeros, false values or empty text.
    return campo("EntCodigoQOR", S::escapa(EntCodigoQOR)) + campo("MrfMesAno", vazia) + campo("LcDataCarga", vazia)
           + campo("LcProcessada", S::booleano(false)) + campo("LcErrosValidacao", S::booleano(false)) + campo("UsrID", QStringLiteral("0"))
           + campo("Lcip", QString()) + campo("LcAutorizada", S::booleano(false)) + campo("CgArquivo", QString())
           + campo("DtTrimestre", QStringLiteral("0")) + campo("LcArquivoInvalido", S::booleano(false))
           + campo("LcVersaoExecutavel", QStringLiteral("0")) + campo("LcVersaoCompilacao", QStringLiteral("0"))
           + campo("LcVersaoTabelasFixas", QStringLiteral("0")) + campo("LcEstado", QString::number(LcEstado))
           + campo("LcPriorizada", S::booleano(LcPriorizada)) + campo("LcUserName", S::escapa(LcUserName))
           + campo("LcComputarName", S::escapa(LcComputarName)) + campo("LcLocalIP", S::escapa(LcLocalIP))
           + campo("EvtSeq", QString::number(EvtSeq)) + campo("FcEstadoCarga", S::escapa(FcEstadoCarga))
           + campo("FcArquivo", QString()) + campo("FcNaoVerifAssinat", S::booleano(false))
           + campo("FcTipoArquivo", QString::number(FcTipoArquivo)) + campo("FcModulos", S::escapa(FcModulos))
           + campo("sMrfmesano", S::escapa(sMrfmesano)) + campo("sLcDataCarga", S::escapa(sLcDataCarga));
}

ServiceWSFSoap::ServiceWSFSoap(const QString &endereco, const QString &espacoNomes, ClienteHttp &http)
    : m_soap(endereco, espacoNomes, espacoNomes + QLatin1Char('/'), http)
{
}

bool ServiceWSFSoap::TestaConexao() { return comoBooleano(m_soap.chama(QStringLiteral("TestaConexao"), {})); }

qint64 ServiceWSFSoap::ConsultaLimiteArrayBytesArquivo()
{
    bool ok = false;
    // The result text must parse as a non-negative integer; zero passes, and a non-numeric or
    // negative value raises an Exception.
    const qint64 v = m_soap.chama(QStringLiteral("ConsultaLimiteArrayBytesArquivo"), {}).texto.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        throw Exception(QStringLiteral("Resposta inválida do serviço para ConsultaLimiteArrayBytesArquivo."));
    return v;
}

bool ServiceWSFSoap::ConfiguraTotalPaginas(int paginas)
{
    return comoBooleano(m_soap.chama(QStringLiteral("ConfiguraTotalPaginas"), {{QStringLiteral("paginas"), QString::number(paginas)}}));
}

bool ServiceWSFSoap::EnviaArquivoCargaPaginado(const QByteArray &pacote, int pagina)
{
    return comoBooleano(m_soap.chama(QStringLiteral("EnviaArquivoCargaPaginado"),
                                     {{QStringLiteral("pacote"), ClienteSoap::base64(pacote)}, {QStringLiteral("pagina"), QString::number(pagina)}}));
}

CargaResultado ServiceWSFSoap::EnviaCargaQOR(const CargaInfo &dadosCarga)
{
    // A missing element reads as empty text, a non-numeric NumeroCarga becomes 0, and a missing
    // Erro element counts as an error.
    const NoXml r = m_soap.chama(QStringLiteral("EnviaCargaQOR"), {{QStringLiteral("dadosCarga"), dadosCarga.xml()}});
    auto texto = [&](const char *n) {
        const NoXml *f = r.filho(QLatin1String(n));
        return f ? f->texto : QString();
    };
    CargaResultado c;
    c.ProtocoloTransmissao = texto("ProtocoloTransmissao");
    const NoXml *erro = r.filho(QStringLiteral("Erro"));
    c.Erro = erro ? comoBooleano(*erro) : true;
    c.StatusCarga = texto("StatusCarga");
    c.NumeroCarga = texto("NumeroCarga").toInt();
    c.Mensagem = texto("Mensagem");
    c.MensagemErro = texto("MensagemErro");
    return c;
}

// The prefix joins namespace and "ITransferService/" with nothing between them, so the namespace's
// own last character is the separator.
ITransferService::ITransferService(const QString &endereco, const QString &espacoNomes, ClienteHttp &http)
    : m_soap(endereco, espacoNomes, espacoNomes + QStringLiteral("ITransferService/"), http)
{
}

bool ITransferService::TestaConexao() { return comoBooleano(m_soap.chama(QStringLiteral("TestaConexao"), {})); }

bool ITransferService::SendInformation(const QByteArray &ccArquivo, const QString &ccTipoArquivo, const QString &ccVersaoCompilacao,
                                       const QString &ccVersaoExecutavel, const QString &ccVersaoTabelasFixas,
                                       const QString &ccUserName, const QString &ccComputerName, const QString &ccLocalIP,
                                       const QString &entCodigoQor, const QString &mrfAnoMes)
{
    using S = ClienteSoap;
    return comoBooleano(m_soap.chama(QStringLiteral("SendInformation"),
                                     {{QStringLiteral("ccArquivo"), S::base64(ccArquivo)},
                                      {QStringLiteral("ccTipoArquivo"), S::escapa(ccTipoArquivo)},
                                      {QStringLiteral("ccVersaoCompilacao"), S::escapa(ccVersaoCompilacao)},
                                      {QStringLiteral("ccVersaoExecutavel"), S::escapa(ccVersaoExecutavel)},
                                      {QStringLiteral("ccVersaoTabelasFixas"), S::escapa(ccVersaoTabelasFixas)},
                                      {QStringLiteral("ccUserName"), S::escapa(ccUserName)},
                                      {QStringLiteral("ccComputerName"), S::escapa(ccComputerName)},
                                      {QStringLiteral("ccLocalIP"), S::escapa(ccLocalIP)},
                                      {QStringLiteral("entCodigoQor"), S::escapa(entCodigoQor)},
                                      {QStringLiteral("mrfAnoMes"), S::escapa(mrfAnoMes)}}));
}

namespace {

// An empty path raises "nenhum arquivo gerado" without opening anything; otherwise the whole file
// is read into memory.
QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo a enviar: ") + (caminho.isEmpty() ? QStringLiteral("nenhum arquivo gerado") : f.errorString()));
    return f.readAll();
}

} // namespace

// Progress goes through fase and barra only when the observer sets them, and errors from reading
// or from the service propagate. A false answer from SendInformation becomes ok false with the
// CNseg error message.
ResultadoFederacao ProcessaCNseg(ITransferService &s, const DadosFederacao &d, const ObservadorFederacao &obs)
{
    TraceLine(QStringLiteral("ED;ProcessaCNseg;I"));
    auto fase = [&](int f, int m) { if (obs.fase) obs.fase(f, m); };
    auto barra = [&](int f, int v) { if (obs.barra) obs.barra(f, v); };
    fase(1, 100);
    barra(1, 100);
    fase(2, 3);
    const QByteArray arquivo = leArquivo(d.arquivo);
    barra(2, 3);
    fase(3, 3);
    // The long pause before sending happens only through the observer's wait callback.
    espera(obs, 10000);
    barra(3, 2);
    espera(obs, 100);
    QString codigo = d.empresa;
    // Hyphens are removed from the company code: "12-3" is sent as "123"; the month goes as
    // yyyy-MM-dd.
    codigo.remove(QLatin1Char('-'));
    const bool ok = s.SendInformation(arquivo, d.tipoArquivo, QString::number(kVersaoCompilacao), QStringLiteral("2.2"),
                                      d.versaoTabelasFixas, d.usuario, d.computador, d.ip, codigo,
                                      d.mes.toString(QStringLiteral("yyyy-MM-dd")));
    barra(3, 3);
    espera(obs, 1000);
    ResultadoFederacao r;
    r.ok = ok;
    r.mensagem = ok ? QStringLiteral("Dados Transmitidos à CNseg.") : QStringLiteral("Erro ao transmitir. Comunique o erro à CNseg.");
    return r;
}

ResultadoFederacao ProcessaFenaprevi(ServiceWSFSoap &s, const DadosFederacao &d, const ObservadorFederacao &obs)
{
    TraceLine(QStringLiteral("ED;ProcessaFenaprevi;I"));
    auto fase = [&](int f, int m) { if (obs.fase) obs.fase(f, m); };
    auto barra = [&](int f, int v) { if (obs.barra) obs.barra(f, v); };
    fase(2, 3);
    const qint64 pagina = s.ConsultaLimiteArrayBytesArquivo();
    const QByteArray arquivo = leArquivo(d.arquivo);
    // Rounds up: a 2500-byte file with 1000-byte pages gives (2500 + 999) / 1000 = 3 pages, the
    // last of 500 bytes. A page size of 0 gives 0 pages, so the loop sends nothing but the load is
    // still registered.
    const int paginas = pagina <= 0 ? 0 : int((arquivo.size() + pagina - 1) / pagina);
    s.ConfiguraTotalPaginas(paginas);
    barra(2, 3);
    fase(3, paginas);
    // Pages are numbered from 1. A refusal or an exception on any page stops the transfer with one
    // message naming the cause.
    for (int i = 1; i <= paginas; ++i) {
        QString erro;
        try {
            if (!s.EnviaArquivoCargaPaginado(arquivo.mid((i - 1) * pagina, pagina), i))
                erro = QStringLiteral("o serviço recusou a página %1.").arg(i);
        } catch (const Exception &e) {
            erro = e.message();
        }
        if (!erro.isEmpty())
            throw Exception(QStringLiteral("Erro ao enviar pagina de bytes do arquivo.\r\nDescrição do Erro:") + erro);
        barra(3, i);
    }
    fase(4, 0);
    espera(obs, 10000);

    CargaInfo c;
    c.EntCodigoQOR = d.empresa;
    c.sMrfmesano = d.mes.toString(QStringLiteral("dd/MM/yyyy"));
    c.LcUserName = d.usuario;
    c.LcComputarName = d.computador;
    c.LcLocalIP = d.ip;
    c.sLcDataCarga = d.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const CargaResultado res = s.EnviaCargaQOR(c);
    ResultadoFederacao r;
    // On error, complemento takes MensagemErro, or Mensagem when that is empty, and mensagem stays
    // empty. On success, mensagem carries the transmission protocol.
    r.ok = !res.Erro;
    if (res.Erro)
        r.complemento = (res.MensagemErro.isEmpty() ? res.Mensagem : res.MensagemErro) + QStringLiteral("\rComunique o erro à FENAPREVI.");
    else
        r.mensagem = QStringLiteral("Os dados transmitidos pelo QORZORPA foram recebidos e protocolados sob o código %1. No entanto, a "
                                    "verificação sobre a correção e adequação será feita posteriormente quando será enviado novo protocolo,")
                         .arg(res.ProtocoloTransmissao);
    return r;
}

} // namespace qor::envio
