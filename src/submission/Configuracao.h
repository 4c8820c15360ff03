#pragma once
// Where the submissions go: the regulator's web application and the two
// federations' services. Kept in the user's settings (organisation "ZORPA",
// application "QORZORPA", INI format) so an installation can point elsewhere
// without a new program.

#include <QString>

namespace qor::envio {

// Scheme and host of the regulator's web application (value "HostZorpa").
QString HostZorpa();
// The folder of its pages, with the trailing "/".
inline QString CaminhoEnvioWeb() { return QStringLiteral("/kelm/menumercado/envioweb/"); }

struct ServicoFederacao {
    QString endereco;   // the service's address (empty: not configured)
    QString espacoNomes;
};
// "CNsegEndereco"/"CNsegNamespace" and "FenapreviEndereco"/"FenapreviNamespace".
ServicoFederacao ServicoCNseg();
ServicoFederacao ServicoFenaprevi();

} // namespace qor::envio
