/*
 * Turns reports into text a test can check. textoPdf writes the document with writePdf, then
 * textoDoArquivoPdf runs pdftotext -layout to standard output, waits up to 30 seconds and decodes
 * the output as UTF-8. A failed write, timeout, crash or nonzero exit adds a gtest failure and
 * returns an empty string.
 */
#include "common/TextoPdf.h"

#include "platform/report/Render.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qortest {

QString textoDoArquivoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoPdf(const qor::report::Document &doc, const QString &pdf)
{
    QString erro;
    if (!qor::report::writePdf(doc, pdf, &erro)) {
        ADD_FAILURE() << "the PDF was not written: " << erro.toStdString();
        return QString();
    }
    return textoDoArquivoPdf(pdf);
}

} // namespace qortest
