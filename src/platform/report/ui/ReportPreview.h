#pragma once
// The print preview of a built report: page navigation, zoom, print (with
// the printer dialog) and save as PDF.

#include "platform/report/PageModel.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace qor::report::ui {

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const Document &doc, QWidget *parent = nullptr);

    // Asks for a file name and writes the document there as PDF.
    void saveAsPdf();

private:
    Document m_doc;
};

// Sends the document to a printer already set up (printer name, copies,
// page range chosen by the caller). Returns false when printing fails.
bool printDocument(const Document &doc, QPrinter &printer, QString *error = nullptr);

// Prints on the current (default) printer; throws ReportError when there is
// none or printing fails.
void printOnDefaultPrinter(const Document &doc);

// Shows the document modally in the preview.
void showPreview(const Document &doc, QWidget *parent = nullptr);

// Makes the engine's preview(), print() and showMessage() use the windows of
// this library. The program calls it once at start-up.
void installPreview();

} // namespace qor::report::ui
