/*
 * Reads the submission endpoints from per-user INI settings and falls back to built-in defaults.
 * Each value is trimmed, and the host loses any trailing slashes.
 */
#include "submission/Configuracao.h"

#include <QSettings>

namespace qor::envio {

namespace {
QString valor(const char *chave, const QString &padrao)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"), QStringLiteral("QORZORPA"));
    return s.value(QLatin1String(chave), padrao).toString().trimmed();
}
} // namespace

QString HostZorpa()
{
    QString h = valor("HostZorpa", QStringLiteral("https://www.zorpa.gov.br"));
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h;
}

ServicoFederacao ServicoCNseg()
{
    return {valor("CNsegEndereco", QString()), valor("CNsegNamespace", QStringLiteral("http://tempuri.org/"))};
}

ServicoFederacao ServicoFenaprevi()
{
    return {valor("FenapreviEndereco", QString()), valor("FenapreviNamespace", QStringLiteral("http://tempuri.org"))};
}

} // namespace qor::envio
