#pragma once
// Results and other values of the funds (quadros 75A to 75D): one value per
// field of the quadro and fund in a field-row grid of the quadro engine.
// 75A and 75B are kept per plan type of the funds' plans; 75B and 75D per
// pair of a fund and the fund of quotas paired with it; 75C and 75D hold the
// company's own registered funds (ordinary ones and funds of quotas).
//
// A fund that already has a value for some field of the quadro gets the
// missing fields as 0 when it is picked, so that the quadro is complete; a
// fund without any value stays without. Erasing a fund's values deletes them
// at once, in one statement.

#include "framework/QuadroCampos.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
}

namespace qor::fundos {

enum class MembroResOutros { Q75A, Q75B, Q75C, Q75D };

struct DescricaoResOutros {
    QString classe;
    int quadro = 0;
    QString tabela;
    bool porTipo = false;   // tpcodigo is a key (75A, 75B)
    bool porPar = false;    // cnpjFiqe is a key (75B, 75D)
};
DescricaoResOutros Descricao(MembroResOutros m);

// The descriptor of the quadro engine: its extra keys are tpcodigo (75A,
// 75B), entcodigofun, funcgc and cnpjFiqe (75B, 75D), in that order.
DescritorQuadro DescritorResOutros(MembroResOutros m);
QVariantList ExtrasResOutros(MembroResOutros m, const QString &empresa, int tpCodigo, const QString &fundo, const QString &par);

// The window's caption; for 75A and 75B by plan type.
QString CaptionResOutros(MembroResOutros m, int tpCodigo);

// The funds the member offers for the company and month (and plan type), by CNPJ.
QStringList FundosResOutros(db::Connection &c, MembroResOutros m, const QString &empresa, const QDate &mes, int tpCodigo);
// Whether the member opens: 75A before April 2009 counts only plan funds
// registered among the company's funds.
bool PossuiFundosResOutros(db::Connection &c, MembroResOutros m, const QString &empresa, const QDate &mes, int tpCodigo);

// Inserts 0 for every field in force without a value for the keys, when the
// keys have a value for at least one field; one transaction. The number of
// values inserted.
int CompletaComZeros(db::Connection &c, const DescritorQuadro &d, const ChaveQuadro &chave);
// Deletes every value of the keys in the quadro's table.
void ApagaValores(db::Connection &c, const DescritorQuadro &d, const ChaveQuadro &chave);

} // namespace qor::fundos
