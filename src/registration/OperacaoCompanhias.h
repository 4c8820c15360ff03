#pragma once
// The companies and funds the company operates with in a month: the insurers
// and reinsurers (OperacaoResseguradoras) declared on the older registration
// window's page and in "Operação com Companhias", and the investment funds
// (OperacaoFundos) of "Operação com Fundos". Each is a pair of lists
// (available and chosen) and the moves between them. A move of several
// entries is one transaction; removing an entry that other data of the month
// hangs from deletes that data with it, after the caller's confirmation, in
// the same transaction. A failure leaves nothing written and raises
// EQorError with the message the user sees.

#include "registration/Coligadas.h"

#include <functional>

namespace qor::cadastro {

// Where a company list is shown; the two places filter the candidates apart.
enum class LocalCompanhias { PaginaCadastro, Janela };

// Mode 0: the candidates not chosen; 1: the chosen ones; by kind and name.
QList<Companhia> Companhias(db::Connection &c, const QString &empresa, const QDate &mes, int mercado, LocalCompanhias local,
                            int modo);
// The colour key of a line: 'S' insurer, 'P' open pension entity, 'R' other;
// empty for the list's own colour.
QChar CorCompanhia(const Companhia &co, int mercado, LocalCompanhias local);

// True when the month holds data of the company in any table hanging from it.
bool ExistemDadosCompanhia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID);
// Asked once per entry with dependent data: true to delete it with its data.
using ConfirmaRemocao = std::function<bool(const QString &texto)>;
void InsereCompanhias(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &ids);
// Returns the ids kept because the user said no.
QList<int> RemoveCompanhias(db::Connection &c, const QString &empresa, const QDate &mes, const QList<Companhia> &companhias,
                            const ConfirmaRemocao &confirma);
QString PerguntaRemocaoCompanhia(const Companhia &co);

// Funds of the company in force in the month (mode 0 not chosen, 1 chosen),
// by CNPJ; the opener counts the funds whose company code begins with the
// company's five characters.
QStringList Fundos(db::Connection &c, const QString &empresa, const QDate &mes, int modo);
int ContaFundosEmVigor(db::Connection &c, const QString &empresa, const QDate &mes);
bool ExistemDadosFundo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &cnpj);
void InsereFundos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &cnpjs);
QStringList RemoveFundos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &cnpjs,
                         const ConfirmaRemocao &confirma);
QString PerguntaRemocaoFundo(const QString &cnpj);

} // namespace qor::cadastro
