#pragma once
// Shows the pages the regulator's server answers: the HTML is laid out as
// rich text, but nothing in it runs or is fetched (no scripts, no images or
// style sheets from anywhere, links not followed). Printable through the
// print preview.

#include <QTextBrowser>

namespace qor::envio {

class VisorResposta : public QTextBrowser {
    Q_OBJECT
public:
    explicit VisorResposta(QWidget *parent = nullptr);
    // The server's answer as it came.
    void mostra(const QString &html);
    QString respostaBruta() const { return m_bruta; }
    // Print preview of what is shown.
    void imprime();

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_bruta;
};

} // namespace qor::envio
