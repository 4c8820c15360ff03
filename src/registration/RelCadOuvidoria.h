#pragma once
// "Relatório do Cadastro das Ouvidorias": the ombudsman offices of the
// company's month (current first), one block per office, under the
// company's homologation process (market 5) or recognition process.

#include "framework/RelatBase.h"

namespace qor {

class TfrmRelCadOuvidoria : public TfrmRelat {
public:
    TfrmRelCadOuvidoria(const QString &empresa, const QDate &mes, int mercado, db::Connection *conexao = nullptr);

    db::Query *qryRelatorio = nullptr;
    bool semInformacoes() const { return qryRelatorio->isEmpty(); }

    // The selected company and month: "Relatório sem informações." when there
    // is no office, else the preview or the printer (defined with the windows).
    static void Imprime(bool preview);

private:
    report::MemoryDataSource m_processo;
};

} // namespace qor
