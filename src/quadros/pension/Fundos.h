#pragma once
// The company's investment funds (table Fundos: company and the fund's CNPJ
// as 14 characters without mask), as the fund picker adds them. A fund is
// never removed one by one; the plan windows link plans only to these funds.

#include "platform/Database.h"

#include <QString>

namespace qor::previdencia {

inline constexpr const char *kMsgFundoCadastrado = "Este Fundo já foi cadastrado";

// Adds the fund typed (masked or not) for the company. An empty text adds
// nothing and answers false: there is no fund to name. EQorError "CNPJ
// inválido." for a text that is no valid CNPJ and kMsgFundoCadastrado for a
// fund the company already has; nothing is written then. On success
// `funCGC` holds the stored (unmasked) CNPJ.
bool IncluiFundo(db::Connection &c, const QString &empresa, const QString &cnpjDigitado, QString &funCGC);

} // namespace qor::previdencia
