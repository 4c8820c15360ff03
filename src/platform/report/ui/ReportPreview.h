#pragma once
// The print preview of a built report: page navigation, zoom, print (with
// the printer dialog) and save as PDF.

#include "platform/report/PageModel.h"

#include <QPrintPreviewDialog>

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

// Shows the document modally in the preview.
void showPreview(const Document &doc, QWidget *parent = nullptr);

// Makes the engine's preview() and showInformation() use the windows of
// this library. The program calls it once at start-up.
void installPreview();

} // namespace qor::report::ui
