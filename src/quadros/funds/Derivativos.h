#pragma once
// Derivative positions (quadro 76, futures and swaps, register code 'D';
// quadro 77, options, code 'O'): rows of the asset table under asset code
// 1188, numbered with the company's other positions of the month. A swap
// (the derivative type described "SWAP", id 14) has a principal, a start date,
// an index and a rate and no number of contracts; every other type the
// reverse.

#include "quadros/assets/Bens.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::fundos {

inline constexpr int kQuadroDerivativos = 261;
inline constexpr int kQuadroFuturos = 262;
inline constexpr int kQuadroOpcoes = 263;
inline constexpr int kTipoSwap = 14;
inline constexpr int kBolsaPadrao = 2;
inline const QString kBemDerivativo = QStringLiteral("1188");
inline const QString kDescricaoSwap = QStringLiteral("SWAP");

// The positions of the month under a register code (parameters entCodigo,
// mrfMesAno, operacao and, for a fund's positions, CNPJ); a row whose type or
// exchange is not known is not listed.
QString SqlFuturos(bool porFundo = false);
QString SqlOpcoes(bool porFundo = false);
// Opens the page's dataset for the company and month (and the fund, when
// one is given), written back to the asset table by its key.
void AbreFuturos(db::Query &q, const QString &empresa, const QDate &mes, const QString &operacao = QStringLiteral("D"),
                 const QString &fundo = QString());
void AbreOpcoes(db::Query &q, const QString &empresa, const QDate &mes, const QString &operacao = QStringLiteral("O"),
                const QString &fundo = QString());
// Opens a page's dataset on a statement with those parameters.
void AbrePosicoesDe(db::Query &q, const QString &sql, const QString &empresa, const QDate &mes, const QString &operacao,
                    const QString &fundo);

QList<ativos::TipoCodigo> TiposDerivativo(db::Connection &c);
QList<ativos::TipoCodigo> IndicesDerivativo(db::Connection &c);
QList<ativos::TipoCodigo> BolsasNegociacao(db::Connection &c);

// What the user gave a future or swap, as typed.
struct EntradaFuturo {
    QString tipoDescricao;   // empty: no type shown
    QString posicao;
    QDate vencimento, inicial;
    QString principal;       // the principal's text
    QVariant tid;
    QVariant taxa;
    QString contratos;       // the number of contracts' text
};
// The first failing check, in the dialog's order.
ativos::ErroCampo VerificaFuturo(const EntradaFuturo &e);
// The number of contracts: a whole number, else EQorError.
int ContratosInteiros(const QString &texto);

struct EntradaOpcao {
    QString posicao;
    QVariant bolsa;
    QString codigo;
    QDate vencimento;
    QString quantidade;
};
ativos::ErroCampo VerificaOpcao(const EntradaOpcao &e);

} // namespace qor::fundos
