#pragma once
// Fund profitability per plan type (quadros 49, 49A, 49B, table PGBLRent):
// one row per company, month, fund, quadro and plan type, written only when
// the user typed something for the fund. The funds offered are those behind
// the company's plans of the type; from April 2009 only those the fund
// register (CNPJFie) also names.
//
// Every value is bound. Writing a row (delete and insert) is one transaction.

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qor::previdencia {

inline constexpr int kQuadro49 = 58;
inline constexpr int kQuadro49A = 231;
inline constexpr int kQuadro49B = 232;

inline constexpr const char *kMsgRentabSemFundo = "Selecione um fundo";
inline constexpr const char *kMsgRentabSemPL = "O campo Valor do PL deve ser preenchido.";
inline constexpr const char *kMsgRentabPLZero = "O campo Valor do PL deve ser preenchido com valores diferentes de zero.";
inline constexpr const char *kMsgRentabSemCetip = "O campo Código CETIP deve ser preenchido.";

// The fund list comes from the fund register from this month on.
bool RentabPeloRegistroFundos(const QDate &mes);
// The CETIP code is shown (and asked for on closing) up to this month.
bool RentabComCetip(const QDate &mes);

struct ChaveRentab {
    QString empresa;
    QDate mes;
    QString fundo;   // unmasked CNPJ
    int quaID = kQuadro49;
    int tpCodigo = 0;
};

// Null is an empty edit.
struct ValoresRentab {
    QVariant valorPL, qtdCotas, valorCota, qtdCotasResg, rentabAno, rentabMes;
    QVariant codCetip;   // text, upper case
    QVariant taxa;       // administration fee (not in quadro 49)
    bool vazio() const;
};

// Whether the window may open at all for the company and type.
bool HaFundosRentab(db::Connection &c, const QString &empresa, const QDate &mes, int tpCodigo);
// The funds of the window, ascending.
QStringList FundosRentab(db::Connection &c, const QString &empresa, const QDate &mes, int tpCodigo);

std::optional<ValoresRentab> LeRentab(db::Connection &c, const ChaveRentab &k);
// Replaces the row of the key by the values given.
void GravaRentab(db::Connection &c, const ChaveRentab &k, const ValoresRentab &v);
void ExcluiRentab(db::Connection &c, const ChaveRentab &k);

// "FIC: SIM"/"FIC: NÃO" and "Mnemônico: ..." (empty when the register has
// none) as the register names the fund for the company's group and type.
struct FundoCotas {
    QString fic;
    QString mnemonico;
};
FundoCotas LeFundoCotas(db::Connection &c, const QString &empresa, const QString &fundo, int tpCodigo);

// What keeps the window from closing, judged on the texts of its edits:
// nothing, or the message and the edit that gets the focus.
enum class CampoRentab { Nenhum, ValorPL, Cetip };
struct BloqueioFechamento {
    CampoRentab campo = CampoRentab::Nenhum;
    QString mensagem;
};
BloqueioFechamento BloqueioRentab(int quaID, const QDate &mes, bool todosVazios, const QString &textoPL,
                                  const QString &textoCetip);

} // namespace qor::previdencia
