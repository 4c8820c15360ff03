#pragma once
// What belongs to a capitalisation plan besides its row: its commercialisation
// periods (Periodo), its lines of indices and quotas by range of months
// (PlanoIndices) and, for the incentive modality, its promotion periods
// (PlanosPromocao). The plan dialog holds them in memory; they reach their
// tables only with the plan's own post, in its transaction, replacing what the
// plan had: nothing is stored for a plan that is never posted.
//
// Ids: a new promotion takes an id above every ppmId of the table (all
// companies), read inside the writing transaction.

#include "platform/Database.h"
#include "quadros/pension/Planos.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace qor::previdencia {

// The modality that has promotion periods.
inline constexpr int kModalidadeIncentivo = 4;

struct PeriodoComercializacao {
    QDate inicio;
    QDate fim; // invalid: still on sale
};

struct LinhaIndices {
    QVariant indicePM;   // TPLICODIGOINDICE
    QVariant taxaPM;     // PLITAXA
    QVariant cota;       // PLICOTA
    QVariant indicePSR;  // TPLICODINDREAJ_PSR
    QVariant taxaPSR;    // PLITAXAMENSAL_PSR
    QVariant cotaSorteio; // PLICOTASORTEIO
    QVariant mesIni;     // PLIMESINI
    QVariant mesFim;     // PLIMESFIM
    QVariant taxaBonus;  // PLITAXABONUS
    QVariant percIndice = 100; // PLIPERCINDICE
};

struct Promocao {
    int id = 0; // 0 until stored
    QString nome;
    QDate inicio;
    QDate fim;
};

struct ListasPlanoCapit {
    QList<PeriodoComercializacao> periodos;
    QList<LinhaIndices> indices;
    QList<Promocao> promocoes;
};

// The plan's stored lists (periods by start, lines by start month,
// promotions by id).
ListasPlanoCapit CarregaListasPlanoCapit(db::Connection &c, const QString &empresa, int plnCodigo);

// The checks before anything is written; each answers the message refusing
// the entry, empty when it is sound.
QString ConferePeriodos(const QList<PeriodoComercializacao> &periodos);
// `linhas`: the plan's lines as they stand; `exceto`: the index of the line
// being edited among them (-1 for a new line).
QString ConfereLinhaIndices(const QList<LinhaIndices> &linhas, const LinhaIndices &linha, int exceto);
QString ConferePromocao(const Promocao &p);

inline constexpr const char *kMsgMesInicioCota =
    "Já está cadastrado para esta empresa uma informação de provisão matemática no mesmo mês de início da cota.";
inline constexpr const char *kMsgPromocoesRemovidas =
    "Os períodos de promoção serão deletados devido ao tipo de modalidade ser diferente de \"Incentivo\".";

// Replaces the plan's three lists in their tables, inside the caller's
// transaction when one is open (else in its own). The lists are checked
// again; EQorError with the message when one is refused, nothing written.
void GravaListasPlanoCapit(db::Connection &c, const QString &empresa, int plnCodigo, const ListasPlanoCapit &l);

// The adjustment indices for the line dialog (code, "SIGLA - descrição" by
// description) and the abbreviation of each code for the list.
QList<Opcao> IndicesPlanoCapit(db::Connection &c);
QMap<QString, QString> SiglasIndicesPlanoCapit(db::Connection &c);

} // namespace qor::previdencia
