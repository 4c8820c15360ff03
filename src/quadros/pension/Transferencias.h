#pragma once
// The portability registers of a company and month: internal transfers
// between two of its plans (quadro 44A, table Transferencias) and external
// ones with another company (44B, TransferenciasExternas). Rows are numbered
// per company and month from 0; every value is bound.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::previdencia {

inline constexpr int kQuadro44A = 51;
inline constexpr int kQuadro44B = 316;

// Whether the company has a plan that may take part in a transfer (the
// traditional plans and the PGBL and VGBL families; individual life does
// not count).
bool HaPlanosPortabilidade(db::Connection &c, const QString &empresa);
inline constexpr const char *kMsgSemPlanoPortabilidade =
    "É necessário cadastrar um plano PGBL/PAGP/PRGP/VGBL/VAGP/VRGP/VRSA/PRSA/PRI ou um plano/benefício antes de registrar "
    "uma transferência";

// The list of the month (parameters entCodigo and mrfMesAno).
QString SqlListaTransferencias(bool externas);
QString TabelaTransferencias(bool externas);
// The next sequence of the company's month: 0 for the first transfer.
int ProximaSeqTransferencia(db::Connection &c, bool externas, const QString &empresa, const QDate &mes);

// The plans a transfer may name, by code, with their type code.
struct PlanoTransferencia {
    int plnCodigo = 0;
    int tpCodigo = 0;
};
QList<PlanoTransferencia> PlanosTransferencia(db::Connection &c, const QString &empresa);
// "P" for a plan of the PGBL or VGBL families, "O" otherwise.
QString TipoPlanoTransferencia(int tpCodigo);
// "Aceitação" for "R", "Cessão" for "D", empty otherwise.
QString TextoTipoTransferencia(const QString &tipo);

// The first refusal of a transfer as typed, empty when it may be stored.
struct TransferenciaDigitada {
    QVariant plano, planoOrigem;   // internal: destination and origin
    QVariant tipo;                 // external: "R" or "D"
    QString empresaOutra;          // external: the other company's digits
    QVariant valor, quantidade, carregamento;
};
QString MotivoRecusaInterna(const TransferenciaDigitada &t);
QString MotivoRecusaExterna(const TransferenciaDigitada &t);

} // namespace qor::previdencia
