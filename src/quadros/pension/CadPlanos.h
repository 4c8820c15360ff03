#pragma once
// The register of traditional pension (kind 1) and individual-life plans
// (kind 2): the rules that enable the dialog's controls by event, payment
// and income type and fill their defaults. The plan rows themselves, the
// duplicate test and the delete are in quadros/pension/Planos.h.

#include <QMap>
#include <QString>
#include <QVariant>

namespace qor::previdencia {

// What changed in the dialog.
enum class GatilhoTradicional { Evento, Pagamento, Renda };

// The outcome of a change: per field, whether its control is enabled, and
// the fields the row takes (Null clears).
struct RegrasTradicional {
    QMap<QString, bool> habilitado;
    QVariantMap valores;
};

// `linha`: the row as it stands (Tpevid, tppgid, tprenid, tpdid ...);
// `limiteVisivel`: kind 1 shows the retention limit. Fields named in
// `habilitado`: Tpcbid (cover), tpdid (deferral), PlnLimRet, tppsid
// (survival plan type), tprenid, tboidMortFem / tboidMortMasc (general
// mortality), tboidBenFem / tboidBenMasc (beneficiary mortality),
// tboidMortInv, tboidEntrInv.
RegrasTradicional AplicaRegrasTradicional(GatilhoTradicional g, const QVariantMap &linha, bool inserindo, bool editando,
                                          bool limiteVisivel);

// The list statement of the register (parameters entCodigo, tpCodigo) and
// the statements that write its row.
QString SqlListaPlanosTradicionais();
QString SqlInserePlanoTradicional();
QString SqlAlteraPlanoTradicional();

} // namespace qor::previdencia
