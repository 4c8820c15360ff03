/*
 * Prints a coverage map that has already been computed. The constructor flattens the result into
 * one row per company and date holding asset, liability and result (asset minus liability minus
 * excess). It then lays out a landscape report with a period line, bold column titles and
 * right-aligned amounts. No query runs here; the connection is only handed to the base report.
 */
#include "quadros/assets/RelMapaCobertura.h"

#include "framework/Global.h"

namespace qor {

using namespace report;

TRptMapaCobertura::TRptMapaCobertura(const ativos::ResultadoMapa &mapa, const ativos::EntradaMapa &entrada, db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Mapa de Cobertura dos Ativos no Período"));
    setPaisagem(true);
    qrBasico.dataSource = &Linhas;
    Linhas.setFields({QStringLiteral("EMPRESA"), QStringLiteral("DATA"), QStringLiteral("ATIVO"), QStringLiteral("PASSIVO"),
                      QStringLiteral("RESULTADO")},
                     {true, true, false, false, false});
    // A company's liability repeats on each of its date rows. For example, asset 1000, liability
    // 700 and excess 100 give a result of 200.
    for (const ativos::ResultadoEmpresa &e : mapa.empresas)
        for (const ativos::ValorData &d : e.datas)
            Linhas.addRow({e.empresa.texto(), FormataData(d.data), d.ativo, e.passivo, d.resultado(e.passivo)});
    Linhas.reopen();

    const QFont fonte = reportFont(QStringLiteral("Arial"), 9);
    const QString mascara = QStringLiteral("###,###,###,###,##0.00");
    Band *cab = qrBasico.addBand(BandType::ColumnHeader, QStringLiteral("banColunas"), 40);
    Label *periodo = cab->addLabel(QStringLiteral("lblPeriodo"), 0, 2,
                                   QStringLiteral("Ativos de %1 até %2 - Passivo: %3")
                                       .arg(FormataData(entrada.ativoInicial), FormataData(entrada.ativoFinal),
                                            FormataMesAno(entrada.passivo)));
    periodo->font = fonte;
    // The header labels and detail fields share these x positions, so each title sits over its
    // column. EMPRESA and DATA get text fields of their own widths; the three amounts are each 125
    // wide with the mask.
    const QList<std::pair<QString, double>> colunas{{QStringLiteral("EMPRESA"), 0},   {QStringLiteral("DATA"), 330},
                                                     {QStringLiteral("ATIVO"), 420},   {QStringLiteral("PASSIVO"), 550},
                                                     {QStringLiteral("RESULTADO"), 680}};
    for (const auto &[nome, x] : colunas) {
        Label *l = cab->addLabel(QStringLiteral("lbl") + nome, x, 22, nome);
        l->font = fonte;
        l->font.setBold(true);
    }
    Band *det = qrBasico.addBand(BandType::Detail, QStringLiteral("banDados"), 16);
    det->addDataText(QStringLiteral("qrEmpresa"), 0, 1, 325, 14, nullptr, QStringLiteral("EMPRESA"))->font = fonte;
    det->addDataText(QStringLiteral("qrData"), 330, 1, 85, 14, nullptr, QStringLiteral("DATA"))->font = fonte;
    for (const auto &[nome, x] : colunas) {
        if (nome == QLatin1String("EMPRESA") || nome == QLatin1String("DATA"))
            continue;
        DataText *t = det->addDataText(QStringLiteral("qr") + nome, x, 1, 125, 14, nullptr, nome, mascara);
        t->font = fonte;
        t->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

} // namespace qor
