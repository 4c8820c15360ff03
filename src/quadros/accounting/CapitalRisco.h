#pragma once
// The credit-risk capital quadros: parcel 1 of reinsurers and special-purpose
// companies per counterparty type and reinsurer (quadros 84 and 89, table
// ValoresCAcred1Ress), parcel 1 of insurers, open pension entities and
// capitalisation companies (quadros 85 to 88, ValoresCACred1) and parcel 2
// (quadro 90, ValoresCACred2). Their values are field rows saved by the
// field-row engine (framework/QuadroCampos.h); this unit gives their
// descriptors, captions, the opening check and the lists of the reinsurer
// window. It writes nothing itself.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::contabil {

// Quadro ids.
inline constexpr int kQuadro84 = 354;
inline constexpr int kQuadro89 = 360;
inline constexpr int kQuadro90 = 363;
// The reinsurer stored for counterparty type 0 (no reinsurer named).
inline constexpr int kRessegNaoCadastrado = 540;
// The field of quadro 90 that is never typed.
inline constexpr int kCampoCACred2Fixo = 7437;

DescritorQuadro DescritorCACred1Ress(int quaID);
DescritorQuadro DescritorCACred1(int quaID);
DescritorQuadro DescritorCACred2();

// Captions by quadro id (empty for an id these windows do not edit).
QString TituloCapitalRisco(int quaID);

// Whether the month is a reference month (the insurers' parcel-1 window
// opens only then).
bool HaItensCapitalAdicional(db::Connection &c, const QDate &mes);
inline constexpr const char *kMsgSemItensCapital =
    "Não há itens de capital adicional configurados para o mês de competência selecionado";

struct Opcao {
    QVariant chave;
    QString texto;
    QString prefixo; // counterparty types: first character of their reinsurers' codes
};

// The counterparty types (every row of MercadosCapAdi, in key order).
QList<Opcao> TiposCapital(db::Connection &c);
// The reinsurers of a type in force in the month: type 0 only the reinsurer
// 540; type 2 only special-purpose companies; by name.
QList<Opcao> ResseguradoresDoTipo(db::Connection &c, int tipo, const QString &prefixo, const QDate &mes);

} // namespace qor::contabil
