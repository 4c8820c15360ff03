/*
 * Sends one POST and blocks on a local QEventLoop until the reply finishes, while a 100 ms timer
 * lets a call to cancela() abort it from inside that loop. post reads and deletes the reply, then
 * turns every failure into a thrown ErroHttp or HttpCancelado. A returned RespostaHttp therefore
 * has a 2xx status, or status 0 with no network error. RespostaHttp::texto decodes the body,
 * HostDe builds a Host value, and configuracaoPadrao holds the TLS configuration that each new
 * client copies.
 */
#include "submission/ClienteHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslError>
#include <QStringDecoder>
#include <QTimer>

namespace qor::envio {

// Tries, in order: the charset named in Content-Type if Qt can decode it; then an HTML meta
// charset other than UTF-8; then strict UTF-8; and Latin-1 when the body is not valid UTF-8. For
// example, "text/html; charset=iso-8859-1" decodes as Latin-1.
QString RespostaHttp::texto() const
{
    static const QRegularExpression cs(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_\\-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = cs.match(QString::fromLatin1(contentType));
    if (m.hasMatch()) {
        QStringDecoder d(m.captured(1).toLatin1().constData());
        if (d.isValid())
            return d.decode(corpo);
    }
    QStringDecoder html = QStringDecoder::decoderForHtml(corpo);
    if (html.isValid() && html.name() != QByteArrayLiteral("UTF-8"))
        return html.decode(corpo);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(corpo);
    // The decoder is stateless, so hasError covers this body alone; a single invalid sequence
    // sends the whole body to Latin-1, which accepts every byte.
    return utf8.hasError() ? QString::fromLatin1(corpo) : t;
}

QByteArray HostDe(const QUrl &url)
{
    const int padrao = url.scheme() == QLatin1String("https") ? 443 : 80;
    QByteArray h = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0 && url.port() != padrao)
        h += ':' + QByteArray::number(url.port());
    return h;
}

QSslConfiguration &ClienteHttp::configuracaoPadrao()
{
    // Each ClienteHttp copies this at construction, so a change reaches only clients created
    // afterwards.
    static QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    return c;
}

ClienteHttp::ClienteHttp() : m_ssl(configuracaoPadrao()) {}

RespostaHttp ClienteHttp::post(const QUrl &url, const CabecalhosHttp &cabecalhos, const QByteArray &corpo)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw ErroHttp(QStringLiteral("Endereço do servidor inválido: ") + url.toString());
    m_cancelado = false;
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setSslConfiguration(m_ssl);
    // The server's forms expect HTTP/1.1 with these exact headers.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setTransferTimeout(m_tempo);
    for (const auto &h : cabecalhos)
        req.setRawHeader(h.first, h.first.compare("Host", Qt::CaseInsensitive) == 0 && h.second.isEmpty() ? HostDe(url) : h.second);

    QNetworkReply *reply = nam.post(req, corpo);
    QStringList errosSsl;
    // The errors are only collected; ignoreSslErrors is never called, so the reply fails and the
    // collected text becomes the thrown message.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &erros) {
        for (const QSslError &e : erros)
            errosSsl << e.errorString();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer tique;
    // cancela only sets a flag, so this tick is what turns that flag into an abort within 100 ms.
    QObject::connect(&tique, &QTimer::timeout, &loop, [&] {
        if (m_cancelado)
            reply->abort();
    });
    tique.start(100);
    // A reply that has already finished would not emit finished again, and exec would never
    // return.
    if (!reply->isFinished())
        loop.exec();

    RespostaHttp r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    r.corpo = reply->readAll();
    const auto erro = reply->error();
    const QString textoErro = reply->errorString();
    const QString motivo = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    delete reply;

    // The checks run in this order: cancellation, certificate, HTTP status, then transport error.
    // A 404 therefore raises the status message carrying the body, not Qt's error text.
    if (m_cancelado)
        throw HttpCancelado{};
    if (!errosSsl.isEmpty())
        throw ErroHttp(QStringLiteral("O certificado do servidor não pôde ser verificado: ") + errosSsl.join(QStringLiteral("; ")));
    if (r.status != 0 && (r.status < 200 || r.status > 299))
        throw ErroHttp(QStringLiteral("O servidor respondeu com o código %1%2.")
                           .arg(r.status)
                           .arg(motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')),
                       r.status, r.corpo);
    // Cancellation was handled above, so an OperationCanceledError here comes from the transfer
    // timeout set by setTempoLimite.
    if (erro == QNetworkReply::OperationCanceledError || erro == QNetworkReply::TimeoutError)
        throw ErroHttp(QStringLiteral("O servidor não respondeu no tempo esperado."));
    if (erro != QNetworkReply::NoError)
        throw ErroHttp(textoErro);
    return r;
}

} // namespace qor::envio
