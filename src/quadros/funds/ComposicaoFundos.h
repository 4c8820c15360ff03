#pragma once
// The composition of the company's exclusive public-bond funds, fund by fund:
// futures and swaps, options and assets (rows of the asset table under a
// register code and the fund's CNPJ in bmvCGCFundo) and results and other
// values (one value per field of the quadro, ValoresResOutros under a class
// code). The window of quadros 78 to 81 has one set of these four quadros;
// the window by investment class has four, one per class A to D, each with
// its own codes, so that a class's pages never show another class's rows.

#include "framework/QuadroCampos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::fundos {

enum class PaginaComposicao { Futuros, Opcoes, Ativos, Valores };

// One set of the four quadros.
struct ClasseComposicao {
    QString cabecalho;        // outline heading
    QString sufixo;           // "" or the class letter, in the quadro names
    int quadroFuturos = 0, quadroOpcoes = 0, quadroAtivos = 0, quadroValores = 0;
    QString codFuturos, codOpcoes, codAtivos;   // bmvOperacaoVinculada
    int tpCodigo = 0;         // ValoresResOutros.tpcodigo
    QString bemDerivativo;    // bemCodigo of the futures and options rows

    int quadro(PaginaComposicao p) const;
    QString codigo(PaginaComposicao p) const;
    // "\tQuadro 78A  - Futuros e Swaps" and so on.
    QString linha(PaginaComposicao p) const;
};

struct JanelaComposicao {
    QString classe;           // window class name
    QString caption;
    int quadroBase = 0;
    QString validaQuadros;
    // The funds of a month up to FimFundosPorPosicao() come from the
    // positions of quota asset 1188 (quadros 78 to 81 only).
    bool fundosPorEra = false;
    QList<ClasseComposicao> classes;
};

JanelaComposicao FundosExclusivos();
JanelaComposicao ComposicaoPorClasse();

// The last month whose exclusive funds are those named by the linked and
// free positions of asset 1188 rather than the company's registered funds.
QDate FimFundosPorPosicao();
inline const QString kBemQuotasFundos = QStringLiteral("1188");
inline const QString kSemFundoNoMes = QStringLiteral("Não há CNPJ cadastrado para o Bem 1188 - Quotas Fundos Invest - Títulos Públicos");

// Whether the window's funds of the month are the registered ones (so that
// a fund may be added from its pages).
bool FundosCadastrados(const JanelaComposicao &j, const QDate &mes);
// The funds the window offers for the company and month, by CNPJ.
QStringList FundosComposicao(db::Connection &c, const JanelaComposicao &j, const QString &empresa, const QDate &mes);

// Whether the window of quadros 78 to 81 opens for the month: from July 2004
// always; up to June 2004 only while quadro 20 or 20A (ids 61, 246) is in
// force (else nothing opens, silently) and some position names a fund (else
// EQorError kSemFundoNoMes).
bool AbreFundosExclusivos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &vigentes);

// A position page's rows of the company, month, register code and fund;
// the assets page lists only kinds in force in the month.
QString SqlPosicoes(PaginaComposicao p);
void AbrePosicoes(db::Query &q, PaginaComposicao p, const QString &codigo, const QString &empresa, const QDate &mes,
                  const QString &fundo);

// The values quadro of a class, keyed by class code, company and fund.
DescritorQuadro DescritorValoresComposicao(const ClasseComposicao &c);
QVariantList ExtrasValoresComposicao(const ClasseComposicao &c, const QString &empresa, const QString &fundo);

} // namespace qor::fundos
