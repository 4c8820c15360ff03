#pragma once
// One HTTP request at a time over TLS, waited for in a local event loop so
// the caller's window keeps repainting and can cancel. The server's
// certificate is verified against the system's trust store (or the
// configuration given); a failure is an error, never skipped. An answer whose
// status is not 2xx is an error too: an error page is not an answer.

#include "framework/Global.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QUrl>

namespace qor::envio {

class ErroHttp : public Exception {
public:
    explicit ErroHttp(const QString &mensagem, int status = 0, const QByteArray &corpo = {})
        : Exception(mensagem), m_status(status), m_corpo(corpo) {}
    // The answer's status and body when the server answered with an error.
    int status() const { return m_status; }
    QByteArray corpo() const { return m_corpo; }

private:
    int m_status;
    QByteArray m_corpo;
};
struct HttpCancelado {};

using CabecalhosHttp = QList<QPair<QByteArray, QByteArray>>;

struct RespostaHttp {
    int status = 0;
    QByteArray contentType;
    QByteArray corpo;
    // The body as text, by the charset the server names (Latin-1 otherwise).
    QString texto() const;
};

class ClienteHttp {
public:
    ClienteHttp();
    // The TLS configuration every request uses (tests trust their own
    // certificate this way).
    void setConfiguracaoSsl(const QSslConfiguration &c) { m_ssl = c; }
    void setTempoLimite(int ms) { m_tempo = ms; }
    void cancela() { m_cancelado = true; }

    // POSTs the body with the headers in the given order (the Host header
    // takes the URL's host when given empty). Raises ErroHttp with a
    // Portuguese text on failure; HttpCancelado when cancelled.
    RespostaHttp post(const QUrl &url, const CabecalhosHttp &cabecalhos, const QByteArray &corpo);

    // The configuration for requests made with no other given: system trust
    // store, replaceable by tests.
    static QSslConfiguration &configuracaoPadrao();

private:
    QSslConfiguration m_ssl;
    int m_tempo = 120000;
    bool m_cancelado = false;
};

// The Host header for a URL: host, and ":port" when not the scheme's own.
QByteArray HostDe(const QUrl &url);

} // namespace qor::envio
