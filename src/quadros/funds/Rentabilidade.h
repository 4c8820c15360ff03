#pragma once
// The patrimony of the FIE funds in deferral (quadro 49C) and in benefit
// (49D): one row per company, month, fund and quadro of RENTABILIDADEFUNDOS,
// every value typed by the user. A fund takes one row per quadro and month;
// the funds offered are the company's FIE funds in force in the month or,
// from September 2019, those it operates with in the month.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::db {
class Connection;
}

namespace qor::fundos {

inline constexpr int kQuadroPatrimonioDiferimento = 341;
inline constexpr int kQuadroPatrimonioBeneficio = 342;

// Who asks for the funds: a new row (funds without a row), a row changed
// (those and its own fund) or a row viewed (every fund of the era).
enum class UsoFundos { Inclusao, Alteracao, Visualizacao };

// The funds offered, by CNPJ.
QStringList FundosPatrimonio(db::Connection &c, const QString &empresa, const QDate &mes, int quadro, UsoFundos uso,
                             const QString &fundoDaLinha = QString());

// What the dialog shows of a fund: whether it is a fund of quotas and its
// mnemonic (empty when it has none).
struct DadosFundoFIE {
    bool fundoCotas = false;
    QString mnemonico;
};
DadosFundoFIE DadosFundo(db::Connection &c, const QString &empresa, const QString &fundo);

// The rows of the quadro for the company and month (parameters entCodigo,
// mrfMesAno, QuaID).
QString SqlPatrimonio();

// The typed values of one row, in the order of the dialog.
struct ValoresPatrimonio {
    QString valorPL, qtdCotas, valorCota, qtdCotasResgatadas, rentabMes, rentabAno, taxaAdministracao;
};
struct ValoresConvertidos {
    QVariant valorPL, qtdCotas, valorCota, qtdCotasResgatadas, rentabMes, rentabAno, taxaAdministracao;
};
// The typed texts as numbers (an empty text is no value); EQorError naming
// the field of the first text that is no number.
ValoresConvertidos ConvertePatrimonio(const ValoresPatrimonio &v);

} // namespace qor::fundos
