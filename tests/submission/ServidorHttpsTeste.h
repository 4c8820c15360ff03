/*
 * Runs a loopback HTTPS server for the submission tests, loading its certificate and key from the
 * test data folder. Each connection's bytes are buffered until the headers and the Content-Length
 * body have arrived; the request is then recorded in `gravadas`, answered once and the connection
 * closed. A test changes `status`, `resposta` or `tipo` between requests, or sets `responde` to
 * answer per request, while confiaNoTeste gives clients the authority from ca.pem.
 */
#pragma once
// An HTTPS server on the loopback for the tests, with a certificate issued
// by the test's own authority. It records each raw request and answers a
// canned status and body.

#include "common/TestUtil.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <functional>

namespace enviotest {

// Reads a file from the test data folder; a missing file yields an empty array.
inline QByteArray leDado(const QString &nome)
{
    QFile f(qortest::dataPath(nome));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The client configuration that trusts the test's authority.
inline QSslConfiguration confiaNoTeste()
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setCaCertificates({QSslCertificate(leDado(QStringLiteral("ca.pem")))});
    return c;
}

struct RequisicaoGravada {
    QByteArray bruta;       // request line and headers as sent
    QByteArray corpo;
    // The request line, everything before the first CRLF.
    QByteArray linha() const { return bruta.left(bruta.indexOf("\r\n")); }
    // Header lines after the request line, each split at its first colon with both sides trimmed;
    // lines without a colon, or starting with one, are skipped.
    QList<QPair<QByteArray, QByteArray>> cabecalhos() const
    {
        QList<QPair<QByteArray, QByteArray>> r;
        const QList<QByteArray> linhas = bruta.split('\n');
        for (int i = 1; i < linhas.size(); ++i) {
            const QByteArray l = linhas[i].trimmed();
            const int p = l.indexOf(':');
            if (p > 0)
                r << qMakePair(l.left(p), l.mid(p + 1).trimmed());
        }
        return r;
    }
    QByteArray cabecalho(const QByteArray &nome) const
    {
        // Header names compare without case; a missing header gives an empty array.
        for (const auto &h : cabecalhos())
            if (h.first.compare(nome, Qt::CaseInsensitive) == 0)
                return h.second;
        return {};
    }
};

class ServidorHttpsTeste : public QObject {
public:
    int status = 200;
    QByteArray resposta = "<html><body>ok</body></html>";
    QByteArray tipo = "text/html; charset=iso-8859-1";
    // Answers by path when set (the SOAP peer).
    std::function<QByteArray(const RequisicaoGravada &, int *status)> responde;
    // Every complete request in arrival order; `responde`, when set, receives each one and may
    // change the status through its pointer, which starts at `status`.
    QList<RequisicaoGravada> gravadas;
    // Counts TLS errors and interrupted handshakes on the server side.
    int falhasTls = 0;

    explicit ServidorHttpsTeste(bool tls = true)
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(QSslCertificate(leDado(QStringLiteral("servidor.pem"))));
        c.setPrivateKey(QSslKey(leDado(QStringLiteral("servidor.key")), QSsl::Rsa));
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        srv.setSslConfiguration(c);
        QObject::connect(&srv, &QSslServer::errorOccurred, this, [this](QSslSocket *, QAbstractSocket::SocketError) { ++falhasTls; });
        QObject::connect(&srv, &QSslServer::handshakeInterruptedOnError, this, [this](QSslSocket *, const QSslError &) { ++falhasTls; });
        QObject::connect(&srv, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (auto *s = qobject_cast<QSslSocket *>(srv.nextPendingConnection())) {
                // Each connection gets its own heap buffer, freed when its socket is destroyed.
                auto *buf = new QByteArray;
                QObject::connect(s, &QObject::destroyed, this, [buf] { delete buf; });
                QObject::connect(s, &QSslSocket::readyRead, this, [this, s, buf] {
                    *buf += s->readAll();
                    const int fim = buf->indexOf("\r\n\r\n");
                    if (fim < 0)
                        return;
                    RequisicaoGravada r;
                    r.bruta = buf->left(fim + 2);
                    // A request without Content-Length counts as having no body.
                    const int n = r.cabecalho("Content-Length").toInt();
                    // Waits for the whole body: with the blank line at offset 100 and a length of
                    // 20, at least 124 bytes are needed, and the body is bytes 104 to 123.
                    if (buf->size() < fim + 4 + n)
                        return;
                    r.corpo = buf->mid(fim + 4, n);
                    gravadas << r;
                    int st = status;
                    const QByteArray corpo = responde ? responde(r, &st) : resposta;
                    // Any status other than 200 gets the reason phrase Erro; the connection is
                    // closed after each answer, so each connection serves one request.
                    s->write("HTTP/1.1 " + QByteArray::number(st) + (st == 200 ? " OK" : " Erro") + "\r\nContent-Type: " + tipo
                             + "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
                    s->disconnectFromHost();
                });
            }
        });
        Q_UNUSED(tls);
        // Port 0 lets the system pick a free port, which porta() and base() then report.
        srv.listen(QHostAddress::LocalHost, 0);
    }
    int porta() const { return srv.serverPort(); }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta()); }

private:
    QSslServer srv;
};

} // namespace enviotest
