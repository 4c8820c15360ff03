/*
 * Builds the retention-limit report entirely in its constructor. CalculaLimites returns one entity
 * per company: each becomes a row of m_empresas (code, label, PLA and 5 % of it, both formatted)
 * plus one row of m_linhas per limit line, keyed by the company code. The report prints a detail
 * band per company and a sub-detail band linked on "codigo" that lists that company's lines. The
 * report type chooses the column layout, error reports add a justification column, and
 * mensagemVazio picks the text shown when no company comes back.
 */
#include "quadros/reinsurance/RptValidaLimiteRet.h"

#include "framework/Global.h"

namespace qor {

using namespace resseguro;

TrptValidaLimiteRet::TrptValidaLimiteRet(RelatorioLimite tipo, const QString &empresa, const QDate &mes, db::Connection *conexao)
    : TfrmRelat(conexao)
    , m_tipo(tipo)
{
    setTitulo(QStringLiteral("Limite de Retenção"));
    setPaisagem(true);
    AbreEntidade(empresa, mes);
    const bool erros = ehRelatorioErros(tipo);
    const bool resseguradora = tipo == RelatorioLimite::PorEmpresaResseguradora || tipo == RelatorioLimite::ErrosResseguradoras;
    m_empresas.setFields({QStringLiteral("codigo"), QStringLiteral("empresa"), QStringLiteral("pla"), QStringLiteral("cinco")},
                         {true, true, true, true});
    m_linhas.setFields({QStringLiteral("codigo"), QStringLiteral("legenda"), QStringLiteral("percentual"), QStringLiteral("limite"),
                        QStringLiteral("status"), QStringLiteral("justificativa")},
                       {true, true, true, true, true, true});
    for (const EntidadeLimite &e : CalculaLimites(*this->conexao(), tipo, empresa, mes)) {
        // The "cinco" field is 5 % of the PLA: a PLA of 2,000,000.00 prints as 100,000.00.
        m_empresas.addRow({e.codigo, e.codigo + QStringLiteral(" - ") + e.nome, FormataValor(e.pla, QStringLiteral("#,##0.00")),
                           FormataValor(0.05 * e.pla, QStringLiteral("#,##0.00"))});
        for (const LinhaLimite &l : e.linhas)
            m_linhas.addRow({e.codigo, l.legenda, l.percentual, l.limite, l.status, l.justificativa});
    }

    // Column widths further down are fractions of this usable width.
    const double w = qrBasico.usableWidth();
    report::Band *ref = qrBasico.addChild(qrbHeader, QStringLiteral("ChildBand1"), 18);
    ref->addLabel(QStringLiteral("lblRef"), 0, 2, QStringLiteral("Ref: ") + mes.toString(QStringLiteral("MM/yyyy")));

    qrBasico.dataSource = &m_empresas;
    // With no company rows the report body does not print, and mensagemVazio supplies the message
    // shown instead.
    qrBasico.printIfEmpty = false;
    report::Band *emp = qrBasico.addBand(report::BandType::Detail, QStringLiteral("QRGroup1"), 64);
    emp->addLabel(QStringLiteral("lblEmpresa"), 0, 4, QStringLiteral("Empresa:"))->setBold(true);
    emp->addDataText(QStringLiteral("txtEmpresa"), 70, 4, w - 70, 14, &m_empresas, QStringLiteral("empresa"));
    // The PLA is named by the month it is read from.
    emp->addLabel(QStringLiteral("lblPLA"), 0, 22, QStringLiteral("PLA de %1:").arg(NomeMesPLA(mes)))->setBold(true);
    emp->addDataText(QStringLiteral("txtPLA"), 180, 22, 140, 14, &m_empresas, QStringLiteral("pla"));
    emp->addLabel(QStringLiteral("lblCinco"), 340, 22, QStringLiteral("5% PLA:"))->setBold(true);
    emp->addDataText(QStringLiteral("txtCinco"), 400, 22, 140, 14, &m_empresas, QStringLiteral("cinco"));

    struct Coluna {
        QString titulo, campo;
        double largura;
    };
    QList<Coluna> colunas;
    // There are three layouts. Reinsurer errors put % PLA before the limit and add a status. A
    // reinsurer listing has no status. Every other type leads with the line group, then the limit,
    // % PLA and status.
    if (tipo == RelatorioLimite::ErrosResseguradoras)
        colunas = {{QStringLiteral("Grupo"), QStringLiteral("legenda"), 0.3}, {QStringLiteral("% PLA"), QStringLiteral("percentual"), 0.1},
                   {QStringLiteral("LR Informado"), QStringLiteral("limite"), 0.14}, {QStringLiteral("Status"), QStringLiteral("status"), 0.16}};
    else if (resseguradora)
        colunas = {{QStringLiteral("Grupo"), QStringLiteral("legenda"), 0.3}, {QStringLiteral("% PLA"), QStringLiteral("percentual"), 0.2},
                   {QStringLiteral("LR Informado"), QStringLiteral("limite"), 0.2}};
    else
        colunas = {{QStringLiteral("Grupo Ramo"), QStringLiteral("legenda"), 0.35}, {QStringLiteral("LR Informado"), QStringLiteral("limite"), 0.15},
                   {QStringLiteral("% PLA"), QStringLiteral("percentual"), 0.12}, {QStringLiteral("Status"), QStringLiteral("status"), 0.18}};
    // The justification adds 0.2 of the width. The non-reinsurer error layout then fills the whole
    // width (0.35+0.15+0.12+0.18+0.2), while reinsurer errors fill 0.9.
    if (erros)
        colunas << Coluna{QStringLiteral("Justificativa"), QStringLiteral("justificativa"), 0.2};
    report::Band *sd = qrBasico.addSubDetail(QStringLiteral("QRSubDetail1"), emp, &m_linhas, 14);
    // Each company's sub-detail prints only the m_linhas rows whose codigo matches the current
    // m_empresas row.
    sd->links = {{QStringLiteral("codigo"), QStringLiteral("codigo")}};
    double x = 0;
    // Headers sit in the company band at y 44, directly above cells at the same x, and each cell
    // is 6 narrower than its column to leave a gap. For example, with w 800, a 0.35 column spans
    // 280 and the next one starts at x 280.
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        emp->addLabel(QStringLiteral("lblCol%1").arg(i), x, 44, c.titulo)->setBold(true);
        sd->addDataText(QStringLiteral("txtCol%1").arg(i), x, 0, w * c.largura - 6, 13, &m_linhas, c.campo);
        x += w * c.largura;
    }
    qrBasico.addBand(report::BandType::PageFooter, QStringLiteral("qrbRodape"), 10);
}

QString TrptValidaLimiteRet::mensagemVazio() const
{
    return ehRelatorioErros(m_tipo) ? QStringLiteral("Não existem empresas com erros.")
                                                       : QStringLiteral("Empresa não apresenta limites de retenção preenchidos.");
}

} // namespace qor
