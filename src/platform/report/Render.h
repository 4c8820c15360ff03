#pragma once
// Painting of a built document: one page onto any QPainter, the whole
// document to a PDF file (printing
// belongs to the window library, ui/ReportPreview.h).

#include "platform/report/PageModel.h"

#include <QString>

class QPainter;

namespace qor::report {

// Paints `page` so that its report pixels fill `scale` device units each,
// from the painter's current origin.
void paintPage(QPainter &painter, const Page &page, double scale);

// Writes the document as PDF (A4, pages in their own orientation).
// Returns false when the file cannot be written; `error` then says why.
bool writePdf(const Document &doc, const QString &path, QString *error = nullptr, int dpi = 300);


} // namespace qor::report
