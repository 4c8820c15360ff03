#pragma once
// Reading rows straight off the connection, without the dataset cache: the
// validation reads many small results once, in order.

#include "platform/DbTypes.h"
#include "platform/LeituraDireta.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace qor::db {
class Connection;
}

namespace qor::validation::detail {

struct Linhas : db::LinhasLidas {
    int indice(const QString &coluna) const; // any case, -1 when none
    QVariant valor(int linha, const QString &coluna) const;
};

// Runs the statement (Jet SQL, parameters bound by name) and returns every
// row. Database errors pass as db::DbError.
Linhas abre(db::Connection &c, const QString &sql, const db::ParamList &params = {});
// The same through the connection's general query layer; abre gives the same
// rows, only faster on the embedded engine.
void abreGeral(db::Connection &c, const QString &sql, const db::ParamList &params, Linhas &r);

// First column of the first row, Null when there is none.
QVariant escalar(db::Connection &c, const QString &sql, const db::ParamList &params = {});

// Runs a statement; rows affected.
int executa(db::Connection &c, const QString &sql, const db::ParamList &params = {});

// Value readers that accept the storage forms (ISO text dates, -1/0
// Booleans, numbers as text).
QString texto(const QVariant &v);
int inteiro(const QVariant &v);
double real(const QVariant &v);
bool logico(const QVariant &v);
QDate data(const QVariant &v);

} // namespace qor::validation::detail
