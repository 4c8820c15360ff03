#pragma once
// The printed register of the traditional pension plans (kind 1) or of the
// individual-life plans (kind 2): one block per plan, by plan type and
// regime, with the actuarial tables that its event and benefit payment use.
// Plans without a type or a regime, and a company without a row for the
// month, print nothing.

#include "framework/RelatBase.h"

namespace qor {

class TRptCadPlanosBeneficios : public TfrmRelat {
public:
    // `previdenciaBloqueada`: the company keeps blocked pension plans; without
    // it no "Bloqueado:" line prints.
    TRptCadPlanosBeneficios(int tipo, const QString &empresa, const QDate &mes, bool previdenciaBloqueada,
                            db::Connection *conexao = nullptr);

    db::Query *sqlPlanos = nullptr;
    bool semInformacoes() const { return sqlEntidade->isEmpty() || sqlPlanos->isEmpty(); }
    int tipo() const { return m_tipo; }

    // The selected company and month to the printer, or to the preview;
    // nothing when there is no plan to print (defined with the windows).
    static void Imprime(int tipo, bool preview);

private:
    void QRBand1BeforePrint();
    void OcultaBloqueado();

    int m_tipo = 1;
    report::Band *QRBand1 = nullptr;
    report::Label *lblTitulo1 = nullptr, *lblTitulo2 = nullptr;
    report::Label *lblFem1 = nullptr, *lblMasc1 = nullptr, *lblFem2 = nullptr, *lblMasc2 = nullptr;
    report::Label *txtFem1 = nullptr, *txtMasc1 = nullptr, *txtFem2 = nullptr, *txtMasc2 = nullptr;
    report::Label *lblCobertura = nullptr, *lblPlanos = nullptr, *lblBloqueado = nullptr;
    report::DataText *dbCobertura = nullptr, *dbPlanos = nullptr, *dbBloqueado = nullptr;
};

} // namespace qor
