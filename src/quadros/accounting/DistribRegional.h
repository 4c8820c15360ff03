#pragma once
// Quadro 14, the regional distribution over the states: 14A of insurers
// (quadro 28, ValoresDistRegRamo, per state, group and line), 14B of pension
// companies (29) and 14C of capitalisation companies (221), both in
// ValoresDistReg per state. Each quadro's fields are split over two grids by
// cmpGrupamento (0 and 1). The values are written only by the field-row
// engine through these descriptors.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::contabil {

struct DistribMercado {
    int mercado = 0;
    int quaID = 0;
    QString tituloAbrindo;
    QString titulo;
    QString tabela;
    bool porRamo = false; // state, group and line (insurers) or state alone
};
// Market 2, 1 or 6; nullptr for any other.
const DistribMercado *DistribDoMercado(int mercado);

// The field of the claims grid kept empty for line 91 of groups 09 and 13.
inline constexpr int kCampoSinistroLinha91 = 7309;
inline constexpr const char *kMsgSemRamosDistrib = "Não há ramos de operação cadastrados no quadro de dados cadastrais";

// Extra keys ufSigla (and ramCodigo, graCodigo for the insurers).
DescritorQuadro DescritorDistrib(const DistribMercado &m, int grupamento);

struct UF {
    QString sigla;
    QString regiao;
};
// The states in force in the month, by abbreviation.
QList<UF> UFsVigentes(db::Connection &c, const QDate &mes);

} // namespace qor::contabil
