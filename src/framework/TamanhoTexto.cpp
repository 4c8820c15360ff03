/*
 * Builds the shared too-long-text message from the field title, the column limit and the length
 * entered.
 */
#include "framework/TamanhoTexto.h"

namespace qor {

QString MensagemTextoLongo(const QString &titulo, int maximo, int informados)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; foram informados %3.").arg(titulo).arg(maximo).arg(informados);
}

} // namespace qor
