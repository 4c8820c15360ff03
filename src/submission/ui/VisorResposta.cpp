/*
 * Keeps the server's answer unchanged for respostaBruta, shows a copy without script or style
 * blocks, and answers every resource request with nothing.
 */
#include "submission/ui/VisorResposta.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace qor::envio {

VisorResposta::VisorResposta(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

void VisorResposta::mostra(const QString &html)
{
    m_bruta = html;
    // Scripts and styles would only show as text.
    static const QRegularExpression fora(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString limpo = html;
    // The lazy .*? with the backreference removes each block only up to its own closing tag:
    // "<style>a{}</style><p>x</p>" leaves "<p>x</p>".
    limpo.remove(fora);
    if (Qt::mightBeRichText(limpo))
        setHtml(limpo);
    else
        setPlainText(limpo);
}

// An empty QVariant for every type and URL means images and style sheets referenced by the page
// are never loaded.
QVariant VisorResposta::loadResource(int, const QUrl &) { return QVariant(); }

void VisorResposta::imprime()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&printer, this);
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { document()->print(p); });
    dlg.exec();
}

} // namespace qor::envio
