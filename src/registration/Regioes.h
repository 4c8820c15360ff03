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

// The company's process row serves every month that ticks "Ouvidoria
// DPVAT": whether a month other than `mes` ticks it while a row exists.
bool ProcessoDPVATCompartilhado(db::Connection &c, const QString &empresa, const QDate &mes);
inline constexpr const char *kPerguntaProcessoCompartilhado =
    "O processo da Ouvidoria DPVAT também é usado em outros meses desta empresa. Deseja excluí-lo de todos os meses?";

// Saves the process of the company (checks first: raises EQorError with the
// check's message and writes nothing). The row is per company; the month
// given goes into the row's month column.
// When `marcado` is false the month gives the process up: its own row goes,
// and a row other months still tick stays unless `excluiCompartilhado` (the
// user agreed to remove it from every month).
void GravaProcessoDPVAT(db::Connection &c, const QString &empresa, const QDate &mes, bool marcado,
                        const QString &numero, const QString &dataTexto, const QString &carta,
                        bool excluiCompartilhado = false);

} // namespace qor::cadastro
