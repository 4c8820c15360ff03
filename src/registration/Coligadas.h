#pragma once
// Associated companies of Quadro 1: the supervised companies of the
// regulator's register (RessegZorpa, codes beginning with 0 to 5 or 7) that
// the company names for the month, as two lists (available and chosen) and
// the moves between them. A move writes or deletes every highlighted company
// in one transaction: an error leaves nothing written and raises EQorError
// with the message the user sees.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::db { class Connection; }

namespace qor::cadastro {

struct Companhia {
    int rssID = 0;
    QString tipoCompanhia;
    QString nome;
    QString codigo;
    QChar mercado;   // first character of the code
    QString texto() const { return codigo + QStringLiteral(" - ") + nome; }
};

// Mode 0: the companies not chosen; 1: the chosen ones; by market digit,
// kind of company and name.
QList<Companhia> CompanhiasColigadas(db::Connection &c, const QString &empresa, const QDate &mes, int modo);
// The companies a statement lists (id, name, code, kind, in that order),
// run for the company and month (:entCodigo, :mrfMesAno).
QList<Companhia> LeCompanhias(db::Connection &c, const QString &sql, const QString &empresa, const QDate &mes);
void InsereColigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &rssIDs);
void ExcluiColigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &rssIDs);

} // namespace qor::cadastro
