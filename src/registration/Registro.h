#pragma once
// The small registers of Quadro 1 (administrators, members of the bodies,
// dependencies, accounts, ratings, representation, policies, appeal body,
// associates) described as data: the table, the number column of a row within
// the company and month, the columns the detail dialog writes and the list
// statement. From a descriptor come the statements that insert, change and
// delete one row, and the next number; every value is bound.
//
// A row is one statement, so no transaction is needed for it; deletes that
// reach further (guards, cascades) are the callers' and say so.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::cadastro {

struct DescritorRegistro {
    QString tabela;
    QString colSeq;               // number of the row within company and month
    int primeiro = 0;             // number of the first row of a month
    QStringList colunas;          // written by the dialog besides the key
    QString sqlLista;             // with :entCodigo and :mrfMesAno
    QString colEmpresa = QStringLiteral("entCodigo");
    QString colMes = QStringLiteral("mrfMesAno");
};

// Highest number of the company and month plus 1; `primeiro` for none.
int ProximoNumero(db::Connection &c, const DescritorRegistro &d, const QString &empresa, const QDate &mes);

// ":column" binds the row's value; the update and the delete find the row by
// its stored key (":OLD_column" and ":entCodigo", ":mrfMesAno", ":seq").
QString SqlInsere(const DescritorRegistro &d);
QString SqlAltera(const DescritorRegistro &d);
QString SqlExclui(const DescritorRegistro &d);

// Gives the dataset the descriptor's write statements and opens the list of
// the company and month.
void PreparaLista(db::Query &q, const DescritorRegistro &d);
void AbreLista(db::Query &q, const DescritorRegistro &d, const QString &empresa, const QDate &mes);

// The current row of a dataset as a map (column names as the dataset has them
// and in lower case, so checks read them in any case).
QVariantMap LinhaAtual(const db::Query &q);
QVariant valorDe(const QVariantMap &linha, const QString &coluna);
bool vazio(const QVariant &v);

// What a failed check says and which column it points at.
struct ErroCampo {
    QString mensagem;
    QString campo;
    bool ok() const { return mensagem.isEmpty(); }
};

// A count of the risk questionnaire's answers of the company and month that
// name `valor`, under `condicao` (the question, table and column of the
// answer, written by the caller as constants).
int ContaRespostas(db::Connection &c, const QString &empresa, const QDate &mes, const QString &condicao,
                   const QString &valor);

} // namespace qor::cadastro
