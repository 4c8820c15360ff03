/*
 * Adds a fund for a company only after the typed CNPJ is normalised, found to be fourteen
 * characters and a valid CNPJ, and found missing from the company's funds; any failing step throws
 * before the insert.
 */
#include "quadros/pension/Fundos.h"

#include "framework/Global.h"

namespace qor::previdencia {

bool IncluiFundo(db::Connection &c, const QString &empresa, const QString &cnpjDigitado, QString &funCGC)
{
    // Cleared first, so after an empty text or an exception the caller never sees a CNPJ from an
    // earlier call.
    funCGC.clear();
    const QString cnpj = TCNPJ::NormalizeCnpj(cnpjDigitado);
    if (cnpj.isEmpty())
        return false;
    if (cnpj.size() != 14 || !ValidaCNPJ(cnpj))
        throw EQorError(QStringLiteral("CNPJ inválido."));
    const db::ParamList p = {db::Param(QStringLiteral("Entidade"), ftString, empresa),
                             db::Param(QStringLiteral("CNPJ"), ftString, cnpj)};
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Fundos WHERE entCodigo = :Entidade AND funCGC = :CNPJ"), p).toInt() > 0)
        throw EQorError(QString::fromUtf8(kMsgFundoCadastrado));
    c.execute(QStringLiteral("INSERT INTO Fundos (entCodigo, funCGC) VALUES (:Entidade, :CNPJ)"), p);
    funCGC = cnpj;
    return true;
}

} // namespace qor::previdencia
