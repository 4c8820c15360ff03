#pragma once
// The printed total assets of a company's month: the total value held in
// each asset kind, one page group per plan situation (blocked plans, with
// the linked rows only, before new plans, with the rows of the linked, free
// and total registers), each closed by the total of its own situation.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"

namespace qor {

namespace ativos {
struct LinhaAtivoTotal {
    QString situacao;
    QString bemCodigo;
    QString bemNome;
    double total = 0;
};
// The rows of the report: per situation and kind, the sum of the positions'
// valuations (a missing valuation counts as 0), by situation and kind.
QList<LinhaAtivoTotal> DadosAtivosTotais(db::Connection &c, const QString &empresa, const QDate &mes);
}

class TRptBensAtivosTotais : public TfrmRelat {
    Q_OBJECT
public:
    explicit TRptBensAtivosTotais(db::Connection *conexao = nullptr);

    // Reads the company's month; false when there is nothing to print.
    bool MontaConsulta(const QString &empresa, const QDate &mes);

    report::MemoryDataSource Linhas;
    report::Band *grpSituacao = nullptr;
    report::Band *banDados = nullptr;
    report::Expression *qrTotal = nullptr;
};

} // namespace qor
