#pragma once
// The maps by policy term (quadro 68): per line, group and map field, the
// amounts issued in the month split by the term of the risk (four bands in
// the first layout, eight in the second) and by whether the risk began in the
// month of issue or before it. Both layouts share the table MapasVigencia;
// each reads and writes only its own columns, so the values of one layout
// never show in the other.

#include "platform/Database.h"
#include "quadros/accounting/Mapas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::contabil {

inline constexpr const char *kMsgSemRamosVigencia =
    "Não foram selecionados Ramos de Operação do quadro de Dados Cadastrais";
// The map field whose amounts are provisions (its hints say so).
inline constexpr int kCampoProvisaoVigencia = 1001;

// One term band: its label, its two value columns and the names of the
// edits of the two values and of their total.
struct FaixaVigencia {
    QString rotulo;
    QString colunaMes, colunaAnterior;
    QString editMes, editAnterior, editTotal;
    QString dicaProvisao, dicaDocumentos; // hints of the band total
};

struct LayoutMapasVigencia {
    int quaID = 0;
    QList<FaixaVigencia> faixas;
    int tamanhoMaximo = 10; // characters a value edit takes
};

const LayoutMapasVigencia &LayoutQuatroFaixas(); // quadro id 211
const LayoutMapasVigencia &LayoutOitoFaixas();   // quadro id 241

// Lines of business operated in the month and in force; with `mesmoGrupo`
// the operated line must also carry the line's own group.
int ContaRamosVigencia(db::Connection &c, const QString &empresa, const QDate &mes, bool mesmoGrupo);

// The map fields in force in the month, by title (cmvTitulo, else the
// catalogue's title); Item::codigo is the cmpID.
QList<Item> CamposMapasVigencia(db::Connection &c, const QDate &mes);

struct ChaveMapaVigencia {
    QString empresa;
    QDate mes;
    QString ramo;
    QString grupo;
    int cmpID = 0;
};

// The values of one row in one layout, band by band (Null: empty).
struct ValoresMapaVigencia {
    QList<QVariant> mes, anterior;
    bool existe = false; // a row is stored for the key

    double totalFaixa(int faixa) const;
    double totalMes() const;
    double totalAnterior() const;
    double total() const { return totalMes() + totalAnterior(); }
};

ValoresMapaVigencia LeMapaVigencia(db::Connection &c, const LayoutMapasVigencia &layout, const ChaveMapaVigencia &k);

// Writes the layout's columns of the row of the key, in one transaction: an
// update of the stored row, or an insert of a new one when a value is typed
// (a row with every value empty is not created). Refused with a message and
// nothing written when the month is not open or the key is incomplete.
void GravaMapaVigencia(db::Connection &c, const LayoutMapasVigencia &layout, const ChaveMapaVigencia &k,
                       const ValoresMapaVigencia &v);

} // namespace qor::contabil
