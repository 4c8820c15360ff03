#pragma once
// The person register of a company's month (table Pessoas): the guards that
// keep a person in use from being changed or deleted, the checks of a new or
// changed person, the next person number and the delete.
//
// Every value goes to the database bound; a typed CPF/CNPJ or name is never
// part of a statement's text. The delete is one statement after the guard;
// the guard reads only.

#include "registration/Cadastro.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::cadastro {

inline constexpr const char *kMsgPessoaEmpresa =
    "Esta pessoa não pode ser excluída pois representa a própria empresa";

// One check of the delete guard: the table, the condition on the person
// (":pesID" numeric, ":resvalor" the number as text) and the message.
struct GuardaPessoa {
    const char *tabela;
    const char *condicao;
    const char *mensagem;
};

// The delete guard in the order it is checked.
const QList<GuardaPessoa> &GuardasExclusao();
// The edit guard (answers of the risk questionnaire that name the person).
const QList<GuardaPessoa> &GuardasEdicao();

// The message that refuses deleting the person, empty when it may go.
QString MotivoNaoExcluir(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);
// The message that refuses changing the person, empty when it may change.
QString MotivoNaoAlterar(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);

// Deletes the person after the guard; raises EQorError with the guard's
// message when the person is in use (nothing is deleted then).
void ExcluiPessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);

// Highest pesID of the company and month plus 1 (1 when only the company row
// exists, 0 for an empty month).
int ProximoPesID(db::Connection &c, const QString &empresa, const QDate &mes);
// The highest pesID of the company and month, -1 when none.
int UltimoPesID(db::Connection &c, const QString &empresa, const QDate &mes);

// True when another person of the company and month has this CPF/CNPJ.
bool DocumentoJaCadastrado(db::Connection &c, const QString &empresa, const QDate &mes,
                           const QString &documento, int excetoPesID = -1);

// What a failed check says and which field it points at.
struct ErroPessoa {
    QString mensagem;
    QString campo;     // column to focus, empty for none
    bool aviso = false; // a warning box rather than an error box
    bool ok() const { return mensagem.isEmpty(); }
};

// The checks before a person row is posted, in the order the user meets
// them: the CPF/CNPJ (check digits by kind; on insert, not yet used in the
// month), the name, the kind, the country and the state, the lengths of the
// texts. `tipoHabilitado`: the kind can still be chosen.
ErroPessoa VerificaPessoa(db::Connection &c, const QString &empresa, const QDate &mes,
                          const db::Query &linha, bool inserindo, bool tipoHabilitado);

// Text fields of the row longer than their column: the message naming the
// first one, empty when all fit.
QString VerificaTamanhos(const db::Query &linha);

// The list of the register: every person of the company and month with the
// formatted CPF/CNPJ and the activity's name; `natureza` "F", "J" or empty.
QString SqlListaPessoas(const QString &natureza);

} // namespace qor::cadastro

namespace qor::cadastro {

// One entry of a pick list: the stored key, the text shown and an extra
// column (the dialling code of a country).
struct ItemLista {
    QVariant chave;
    QString texto;
    QString extra;
};
QList<ItemLista> ListaAtividades(db::Connection &c);   // by name
QList<ItemLista> ListaPaises(db::Connection &c);       // by paisOrdenacao, extra = paisDDI
QList<ItemLista> ListaUFs(db::Connection &c, const QDate &mes);
// The rows of an open dataset as a pick list (key column, text column).
QList<ItemLista> ItensDe(db::Query &q, const QString &chave, const QString &texto, const QString &extra = QString());

} // namespace qor::cadastro

namespace qor::cadastro {
// The statements that write a person row (":field" binds the row's value).
QString SqlInserePessoa();
QString SqlAlteraPessoa();
} // namespace qor::cadastro
