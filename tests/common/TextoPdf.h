#pragma once
// Printed reports read back as text: the document written to a PDF in the
// test's folder and read with pdftotext, laid out as on the page, so a test
// checks what reaches paper rather than the page model.

#include "platform/report/PageModel.h"

#include <QString>

namespace qortest {

// The text of a PDF file ("" when pdftotext cannot read it; the test fails).
QString textoDoArquivoPdf(const QString &pdf);

// Writes `doc` to `pdf` and returns its text; a failed write fails the test.
QString textoPdf(const qor::report::Document &doc, const QString &pdf);

} // namespace qortest
