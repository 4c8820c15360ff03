#pragma once
// The printed quadro 82: per group, branch and operating region the
// projected premiums (left) and claims (right) of that same key, one line per
// field of the catalogue in force, and the totals of every column at the end.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "quadros/accounting/SinistroPremioProjetado.h"

namespace qor {

class TRptSinistrosPremiosProjetados : public TfrmRelat {
    Q_OBJECT
public:
    explicit TRptSinistrosPremiosProjetados(db::Connection *conexao = nullptr);

    // Reads the quadro of the company and month; false when nothing is stored.
    bool Prepara(const QString &empresa, const QDate &mes);

    report::MemoryDataSource Linhas;
    report::Band *banDados = nullptr;
    report::Band *banTotais = nullptr;

private:
    void MontaLayout(double esquerdaPremios, double esquerdaSinistros);
    contabil::RelatorioQ82 m_dados;
};

} // namespace qor
