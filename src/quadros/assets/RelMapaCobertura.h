#pragma once
// The coverage map printed: per company and import date the assets, the
// liability and the result (assets less liability less the date's excess),
// with the period and the liability month under the title.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "quadros/assets/MapaCobertura.h"

namespace qor {

class TRptMapaCobertura : public TfrmRelat {
    Q_OBJECT
public:
    TRptMapaCobertura(const ativos::ResultadoMapa &mapa, const ativos::EntradaMapa &entrada, db::Connection *conexao = nullptr);

    report::MemoryDataSource Linhas;
};

} // namespace qor
