#pragma once
// How the company forms its policy and endorsement numbers (table
// chaveapolice, one row per company, month and kind: 0 policy with five
// elements, 1 endorsement with six), from the elements of the reference
// table cmpchaveapolice, and the check of a chosen sequence: an element is
// chosen once, and "Não Aplicável" fills only a run at the start or at the
// end of the number (or all of it). The check only warns.

#include "registration/Registro.h"

#include <QList>

namespace qor::cadastro {

struct ItemLista;

inline constexpr int kElementoPadrao = 7;
inline constexpr const char *kNaoAplicavel = "Não Aplicável";

// Elements offered: policies only those of origin 'C', endorsements all.
QList<ItemLista> ElementosChave(db::Connection &c, bool endosso);

// The warning for a click on box `posicao` (0-based) given the texts the
// boxes of the tab show (5 for policies, 6 for endorsements); empty when
// the sequence is fine.
QString VerificaSequenciaChave(int posicao, const QStringList &valores, bool endosso);

struct ChaveApolice {
    QList<QVariant> elementos; // 5 or 6 element keys
    QString obs;
};
// The row of the kind; a month without one starts with the default element.
ChaveApolice LeChaveApolice(db::Connection &c, const QString &empresa, const QDate &mes, bool endosso);
void GravaChaveApolice(db::Connection &c, const QString &empresa, const QDate &mes, bool endosso, const ChaveApolice &ch);

} // namespace qor::cadastro
