#pragma once
// How a built document reaches the user. The engine has no windows: the
// window library installs the preview (and the message box), tests install
// recorders. Printing too comes from the window library (installPreview()).

#include "platform/report/PageModel.h"

#include <functional>
#include <stdexcept>

namespace qor::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

using DocumentHandler = std::function<void(const Document &)>;
using MessageHandler = std::function<void(const QString &text)>;

// Each setter returns the handler it replaces, so a test can restore it.
DocumentHandler setPreviewHandler(DocumentHandler h);
DocumentHandler setPrintHandler(DocumentHandler h);
MessageHandler setInformationHandler(MessageHandler h);

// Shows the document in the preview (modal: returns when it is closed).
// Without an installed preview the document goes to the printer.
void preview(const Document &doc);
// Prints the document on the current printer; throws ReportError when it
// cannot.
void print(const Document &doc);
// An information box with one OK button (the empty-data messages).
void showInformation(const QString &text);

} // namespace qor::report
