#pragma once
// The reinsurance movements of the maps: per contract, reinsurer and modality
// (the contract's type of reinsurance), the cessions (quadros 51 and 51R) and
// acceptances (51A, 100 and 51AR) of a line of business or of a reinsurance
// group, typed in the contract's currency.
//
// Contracts, their lines or groups, reinsurers and modalities belong to the
// contract registers; this unit reads them and only creates the missing
// movement rows of a contract and reinsurer (never deletes one).

#include "platform/Database.h"
#include "quadros/accounting/Mapas.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::contabil {

inline constexpr const char *kMsgSemContratosRamo =
    "Não existem contratos de resseguros cadastrados neste mês de referência para esse ramo de seguro.";
inline constexpr const char *kMsgContratosIncompletosRamo =
    "Os contratos de resseguros cadastrados neste mês de referência não estão com as informações de ramo, "
    "resseguradoras e modalidades envolvidas preenchidas corretamente.";
inline constexpr const char *kMsgSemContratosGrupo =
    "Não existem contratos de resseguros cadastrados neste mês de referência para esse Grupo.";
inline constexpr const char *kMsgContratosIncompletosGrupo =
    "Os contratos de resseguros cadastrados neste mês de referência não estão com as informações de grupo, "
    "resseguradoras e modalidades envolvidas preenchidas corretamente.";

enum class TipoMovResseguro { Cessao, Aceite };

// Where the movements of one page belong.
struct ChaveMovimento {
    QString empresa;
    QDate mes;
    bool porRamo = true; // maps by line (line and group) or by reinsurance group
    QString ramo;        // ramCodigo (maps by line)
    QString grupo;       // graCodigo (by line) or grrCodigo (by group)
};

// Every contract of the month has a reinsurer, and every contract of partial
// cover ('P') has its lines (groups): cession and acceptance contracts alike.
bool ContratosCompletos(db::Connection &c, const QString &empresa, const QDate &mes, bool porRamo);
// A contract of the kind for the line and group (or the group) exists.
bool ExistemContratos(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo);
// The contracts offered (codigo = crsID, nome = crsNumero), by number. By
// line only the line filters, not its group.
QList<Item> ContratosDaPagina(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo);
// The reinsurers of a contract the company works with in the month, by name
// (codigo = rsgID, nome = rsgNome).
QList<Item> ResseguradorasDoContrato(db::Connection &c, const ChaveMovimento &k, int crsID);
// Creates, in one transaction, the movement row of every modality of the
// contract that the reinsurer does not have yet (amounts empty). False when
// the contract has no modality; EQorError, nothing written, when the month is
// not open for the company.
bool CriaLinhasMovimento(db::Connection &c, const ChaveMovimento &k, TipoMovResseguro tipo, int crsID, int rsgID);

// The editable rows of a contract and reinsurer: the movement table's columns
// and the modality's cmpTitulo, by title. Amount columns in grid order.
struct ConsultaMovimento {
    QString tabela;
    QString sql;
    db::ParamList parametros;
    QString sqlAtualiza;    // one UPDATE of the amounts by the row's key
    QStringList valores;    // amount columns
    QStringList titulos;    // their captions
};
ConsultaMovimento ConsultaValoresMovimento(const ChaveMovimento &k, TipoMovResseguro tipo, int crsID, int rsgID);

// The sum of the six acceptance amounts (the "Total" of quadro 100); Null
// amounts count as zero.
double TotalAceite(const QVariantList &seisValores);

} // namespace qor::contabil
