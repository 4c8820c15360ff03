#pragma once
// The reload of a month already sent: the modules a company may reload (the
// groups of quadros of the load file), the quadros of each, the module list
// the load file and the transmission are restricted to, and the term of
// responsibility the user accepts before a reload is transmitted.

#include "framework/PerfilEmpresa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor {
namespace db {
class Connection;
}
} // namespace qor

namespace qor::envio {

struct ItemModulo {
    int id = 0;
    QString descricao;
    // The id in two digits, a blank and the description: the id is always the
    // first two characters, which is how a chosen item is read back.
    QString texto() const;
};

// The modules that hold at least one quadro in force, in the order of their
// ids. The pension module (19) is offered only to a company with pension
// operations, the individual life modules (13, 14) only with life
// operations. No quadro in force: no module.
QList<ItemModulo> ModulosDisponiveis(db::Connection &c, const QStringList &quadrosVigentes, Operacoes operacoes);

struct QuadroDoModulo {
    QString numero;     // QUANUM
    QString descricao;  // the sub-name when there is one, else the name
};

// The quadros in force of one module, by number; quadro 212 only with life
// operations.
QList<QuadroDoModulo> QuadrosDoModulo(db::Connection &c, int modulo, const QStringList &quadrosVigentes,
                                      Operacoes operacoes);

// The module id of a list item (its first two characters, trimmed); 0 when
// they are not a number.
int IdDoItem(const QString &texto);

// The chosen items as the load file takes them: each id in two characters
// followed by ",".
QString MontaModulosSelecionados(const QStringList &itens);

// The company's code as the term shows it: the first four characters, "-",
// the fifth (12345 gives "1234-5").
QString CodigoComDigito(const QString &empresa);

// The term of responsibility with the company's name, code and month filled
// in (each placeholder's first occurrence, case-sensitively).
QString TextoTermoResponsabilidade(const QString &nomeEmpresa, const QString &empresa, const QDate &mes);

// The same filling over a text of the caller's (the term's model).
QString PreencheTermo(QString modelo, const QString &nomeEmpresa, const QString &empresa, const QDate &mes);

} // namespace qor::envio
