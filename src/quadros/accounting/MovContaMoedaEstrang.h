#pragma once
// Quadro 83: the day-by-day movements in US dollars of the foreign-currency
// accounts the company declared as linked to the regulator. One account and
// one day of the month at a time, with the day's opening and closing
// balances; "no movement in the month" is one zero movement of type 22 per
// day of the month for the account.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::contabil {

inline constexpr int kQuadroMovMoeda = 319;
inline constexpr int kTipoSemMovimento = 22;
inline constexpr const char *kMsgSemContaVinculada =
    "Não foi cadastrada conta vinculada para esse mês de referência no quadro de dados cadastrais.";
inline constexpr const char *kMsgDesmarcaMes =
    "Deseja excluir as movimentações de \"Sem movimentação no Mês\" desta conta?";

struct ContaVinculada {
    int seq = 0;
    QString texto; // bank name - agency / account
};

// The company's linked accounts of the month, by bank name.
QList<ContaVinculada> ContasVinculadas(db::Connection &c, const QString &empresa, const QDate &mes);
bool ExisteContaVinculada(db::Connection &c, const QString &empresa, const QDate &mes);

// "01" to the last day of the month.
QStringList DiasDoMes(const QDate &mes);

struct SaldosDia {
    double abertura = 0;   // every earlier day of the account, of any month
    double fechamento = 0; // the opening plus the day's credits less its debits
};
SaldosDia CalculaSaldos(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &dia);

// "Crédito" for C, "Débito" for D, "-" for any other non-empty kind.
QString TextoTipoMovimento(const QString &tipo);

struct TipoMovimento {
    int id = 0;
    QString texto; // description - kind
};
// The movement types in force in the month.
QList<TipoMovimento> TiposMovimento(db::Connection &c, const QDate &mes);

// The next mcmeID of the company's month (1 for the first).
int ProximoIdMovimento(db::Connection &c, const QString &empresa, const QDate &mes);

// The movements of one account and day joined to their type, by kind and
// description (parameters entCodigo, mrfMesAno, DataDia, Banco).
QString SqlMovimentosDoDia();
QString SqlInsereMovimento();
QString SqlAlteraMovimento();

// Checks a movement about to be stored: EQorError with the user's message
// when the account, the value or the type is missing or the value negative.
void VerificaMovimento(const QVariant &conta, const QString &textoValor, const QVariant &valor, const QVariant &tipo);

bool DiaTemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &dia);
// The month of the account is marked as without movement.
bool MesSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta);
// Writes one zero movement of type 22 per day of the month for the account,
// in one transaction; nothing when `diaMostrado` already has a movement.
// Returns how many were written.
int MarcaSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &diaMostrado);
// Removes the marking of the account: its zero movements of type 22 of the
// month, and nothing else. Returns how many were removed.
int DesmarcaSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta);
// Deletes one movement of the company's month.
void ExcluiMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int id);

} // namespace qor::contabil
