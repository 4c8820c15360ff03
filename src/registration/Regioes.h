#pragma once
// The regions row of a company's month (table regioes) and the company's
// DPVAT ombudsman process (ProcessosZORPA of type 2) with the checks of its
// masked number, date and cabinet letter.

#include "registration/Cadastro.h"

#include <QDate>
#include <QString>

namespace qor::db {
class Connection;
}

namespace qor::cadastro {

inline constexpr const char *kMascaraProcesso = "!99999.999999/9999-99;1;_";
inline constexpr const char *kProcessoVazio = "     .      /    -  ";
inline constexpr const char *kMascaraCarta = "!99999/99;1;_";
inline constexpr const char *kCartaVazia = "     /  ";

// Highest rgoID over the whole table plus 1 (1 for an empty table).
int ProximoRgoID(db::Connection &c);

// Checks of the process page, in order; empty text when all pass.
QString VerificaProcessoDPVAT(const QString &numero, const QString &dataTexto, const QString &carta);
bool ProcessoValido(const QString &numero);
bool CartaValida(const QString &carta);

struct ProcessoDPVAT {
    bool existe = false;
    int prcID = 0;
    QString numero;
    QString carta;
    QDate data;
};
ProcessoDPVAT LeProcessoDPVAT(db::Connection &c, const QString &empresa);

// Saves the process of the company (checks first: raises EQorError with the
// check's message and writes nothing), or deletes it when `marcado` is false.
// The row is per company; the month given goes into the row's month column.
void GravaProcessoDPVAT(db::Connection &c, const QString &empresa, const QDate &mes, bool marcado,
                        const QString &numero, const QString &dataTexto, const QString &carta);

} // namespace qor::cadastro
