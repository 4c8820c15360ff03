/*
 * Presents a built Document on screen and on paper. The preview dialog repaints through
 * printDocument whenever Qt asks for pages. printDocument turns the printer's 1-based page range
 * into indexes, gives each page its own A4 orientation and scales report pixels to printer dots.
 * installPreview registers these functions, plus message boxes, as the engine's handlers.
 */
#include "platform/report/ui/ReportPreview.h"

#include "platform/report/Output.h"
#include "platform/report/Render.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace qor::report::ui {

ReportPreview::ReportPreview(const Document &doc, QWidget *parent)
    : QPrintPreviewDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualização") : doc.title);
    // The dialog's printer starts in the first page's orientation. An empty document keeps the
    // printer's default.
    if (!doc.pages.isEmpty())
        printer()->setPageOrientation(doc.pages.first().orientation);
    // Qt emits paintRequested each time the preview is refreshed and when the user prints, so both
    // go through printDocument.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        QString error;
        if (!printDocument(m_doc, *p, &error))
            QMessageBox::critical(this, QApplication::applicationName(), error);
    });
    // findChild returns the first toolbar the dialog holds. If there is none, the PDF action is
    // simply not added.
    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        auto *save = bar->addAction(QStringLiteral("Salvar como PDF..."));
        save->setObjectName(QStringLiteral("actSalvarPdf"));
        save->setToolTip(QStringLiteral("Salvar como PDF"));
        connect(save, &QAction::triggered, this, &ReportPreview::saveAsPdf);
    }
    resize(900, 700);
}

void ReportPreview::saveAsPdf()
{
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), m_doc.title + QStringLiteral(".pdf"),
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // The check ignores case, so "balanco.PDF" is kept as it is while "balanco" becomes
    // "balanco.pdf".
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    QString error;
    if (!writePdf(m_doc, name, &error))
        QMessageBox::critical(this, QApplication::applicationName(), error);
}

bool printDocument(const Document &doc, QPrinter &printer, QString *error)
{
    // A full page with zero margins makes printer coordinates start at the paper's corner, so page
    // positions are used as laid out.
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    // An empty document would make at(0) invalid, so Portrait stands in.
    const auto orientationOf = [&](int i) {
        return doc.pages.isEmpty() ? QPageLayout::Portrait : doc.pages.at(i).orientation;
    };
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(0), QMarginsF(0, 0, 0, 0)));
    int from = 0, to = int(doc.pages.size()) - 1;
    // fromPage is 0 when no range was chosen, and then every page prints. Example: range 2–5 on a
    // 3-page document gives from 1 and to min(2, 4) = 2.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(0, printer.fromPage() - 1);
        to = std::min(to, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    // Report pixels are 1/96 inch. A 600 dpi printer gives a scale of 6.25.
    const double scale = printer.resolution() / 96.0;
    for (int i = from; i <= to; ++i) {
        // The layout is set before newPage() so that the new page takes that page's orientation.
        if (i > from) {
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(i), QMarginsF(0, 0, 0, 0)));
            printer.newPage();
        }
        paintPage(painter, doc.pages.at(i), scale);
    }
    painter.end();
    return true;
}

void printOnDefaultPrinter(const Document &doc)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw ReportError(QStringLiteral("Não há impressora instalada."));
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    if (!printDocument(doc, printer, &error))
        throw ReportError(error);
}

void showPreview(const Document &doc, QWidget *parent)
{
    // With no parent given, the active window, which may be null, becomes the parent.
    ReportPreview dlg(doc, parent ? parent : QApplication::activeWindow());
    dlg.exec();
}

void installPreview()
{
    setPreviewHandler([](const Document &doc) { showPreview(doc); });
    setPrintHandler([](const Document &doc) { printOnDefaultPrinter(doc); });
    // Each kind of message maps to its own box, titled with the application name and parented to
    // the active window.
    setMessageHandler([](MessageKind kind, const QString &text) {
        QWidget *w = QApplication::activeWindow();
        const QString titulo = QApplication::applicationName();
        switch (kind) {
        case MessageKind::Information: QMessageBox::information(w, titulo, text); break;
        case MessageKind::Plain: QMessageBox(QMessageBox::NoIcon, titulo, text, QMessageBox::Ok, w).exec(); break;
        case MessageKind::Error: QMessageBox::critical(w, titulo, text); break;
        }
    });
}

} // namespace qor::report::ui
