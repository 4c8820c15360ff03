/*
 * Keeps the preview, print and message handlers in function-local statics, which start empty, and
 * sends each output request to them with a fallback when one is missing.
 */
#include "platform/report/Output.h"

#include <QDebug>

namespace qor::report {

namespace {
DocumentHandler &previewHandler()
{
    static DocumentHandler h;
    return h;
}
DocumentHandler &printHandler()
{
    static DocumentHandler h;
    return h;
}
MessageHandler &messageHandler()
{
    static MessageHandler h;
    return h;
}

} // namespace

DocumentHandler setPreviewHandler(DocumentHandler h)
{
    // After the swap, h holds the old handler, which is returned to the caller.
    std::swap(previewHandler(), h);
    return h;
}

DocumentHandler setPrintHandler(DocumentHandler h)
{
    std::swap(printHandler(), h);
    return h;
}

MessageHandler setMessageHandler(MessageHandler h)
{
    std::swap(messageHandler(), h);
    return h;
}

void preview(const Document &doc)
{
    // With no preview installed, the document is printed instead, so it throws ReportError when no
    // print handler exists either.
    if (previewHandler())
        previewHandler()(doc);
    else
        print(doc);
}

void print(const Document &doc)
{
    if (printHandler())
        printHandler()(doc);
    else
        throw ReportError(QStringLiteral("Não há impressora instalada."));
}

void showMessage(MessageKind kind, const QString &text)
{
    // Without a handler, errors go to the warning log and every other kind goes to the info log.
    if (messageHandler())
        messageHandler()(kind, text);
    else if (kind == MessageKind::Error)
        qWarning().noquote() << text;
    else
        qInfo().noquote() << text;
}

} // namespace qor::report
