#pragma once
// Dependencies of Quadro 1 (branches and other establishments, in the
// country or abroad, installed or closed in the month) and the contacts of
// the company by contact type. Dependencies are a numbered register; a
// contact is keyed by all its columns, so a change rewrites the row found by
// its old key. Each write is one statement.

#include "registration/Registro.h"

#include <optional>

namespace qor::cadastro {

struct ItemLista;

const DescritorRegistro &RegistroDependencias();
// The checks before a dependency is posted, in order.
ErroCampo VerificaDependencia(const QVariantMap &linha);
QList<ItemLista> TiposDependencia(db::Connection &c);

// Contact types offered in the month: from 05/2014 only 1, 2, 3, 9 and 12 to
// 15, and only type 1 to a company of market 5 (extra: "S" when the type
// needs a state).
QList<ItemLista> TiposContatoDoMes(db::Connection &c, const QDate &mes, int mercado);
struct Contato {
    QVariant pesID, tpcID;
    QString uf;
};
// The state a contact stores: the chosen one when its type needs a state,
// "RJ" otherwise.
QString UfDoContato(bool ufObrigatoria, const QString &escolhida);
ErroCampo VerificaContato(const Contato &c);
// Inserts a contact, or rewrites the one found by `antigo`; a contact equal
// to another of the month is refused (EQorError).
void GravaContato(db::Connection &c, const QString &empresa, const QDate &mes, const Contato &novo,
                  const std::optional<Contato> &antigo);
void ExcluiContato(db::Connection &c, const QString &empresa, const QDate &mes, const Contato &contato);

} // namespace qor::cadastro
