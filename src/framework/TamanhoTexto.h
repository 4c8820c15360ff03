#pragma once
// Texts longer than their column holds are refused before they are written:
// one database engine would cut them silently, another refuse them in its
// own words. Dialogs and engines say it the same way.

#include <QString>

namespace qor {

// "O campo "<titulo>" aceita no máximo N caracteres; foram informados M."
QString MensagemTextoLongo(const QString &titulo, int maximo, int informados);

} // namespace qor
