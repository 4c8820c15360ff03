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
MessageHandler &informationHandler()
{
    static MessageHandler h;
    return h;
}

} // namespace

DocumentHandler setPreviewHandler(DocumentHandler h)
{
    std::swap(previewHandler(), h);
    return h;
}

DocumentHandler setPrintHandler(DocumentHandler h)
{
    std::swap(printHandler(), h);
    return h;
}

MessageHandler setInformationHandler(MessageHandler h)
{
    std::swap(informationHandler(), h);
    return h;
}

void preview(const Document &doc)
{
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

void showInformation(const QString &text)
{
    if (informationHandler())
        informationHandler()(text);
    else
        qInfo().noquote() << text;
}

} // namespace qor::report
