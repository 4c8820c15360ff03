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
// Information box (icon, one OK button), plain message box, error box.
enum class MessageKind { Information, Plain, Error };
using MessageHandler = std::function<void(MessageKind kind, const QString &text)>;

// Each setter returns the handler it replaces, so a test can restore it.
DocumentHandler setPreviewHandler(DocumentHandler h);
DocumentHandler setPrintHandler(DocumentHandler h);
MessageHandler setMessageHandler(MessageHandler h);

// Shows the document in the preview (modal: returns when it is closed).
// Without an installed preview the document goes to the printer.
void preview(const Document &doc);
// Prints the document on the current printer; throws ReportError when it
// cannot.
void print(const Document &doc);
// A message to the user (the empty-data messages, errors).
void showMessage(MessageKind kind, const QString &text);
inline void showInformation(const QString &text) { showMessage(MessageKind::Information, text); }

} // namespace qor::report
