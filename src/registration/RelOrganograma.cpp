/*
 * Builds the printed organogram. Each tree node becomes a row of text and level in an in-memory
 * source, and a single detail band prints it. Before each row prints, the band's text box is
 * shifted right according to that row's level.
 */
#include "registration/RelOrganograma.h"

#include "platform/report/Format.h"

namespace qor {

TfrmRelOrganograma::TfrmRelOrganograma(const QString &empresa, const QDate &mes, const QString &titulo,
                                       const QList<cadastro::NoOrganograma> &nos, db::Connection *conexao,
                                       int pixelsFonte)
    : TfrmRelat(conexao)
{
    setTitulo(titulo);
    AbreEntidade(empresa, mes);
    m_linhas.setFields({QStringLiteral("texto"), QStringLiteral("nivel")}, {true, false});
    for (const cadastro::NoOrganograma &n : nos)
        m_linhas.addRow({n.texto, n.nivel});
    // The test is strictly greater than kLinhasFonteMenor, so 250 nodes keep the given pixel size
    // and 251 nodes switch to 6 points.
    m_fonteMenor = nos.size() > kLinhasFonteMenor;
    QFont fonte = report::reportFont();
    if (m_fonteMenor)
        fonte.setPointSize(6);
    else
        fonte.setPixelSize(pixelsFonte);
    // The band height follows the font: 10 for 6-point type, otherwise the pixel size plus 4 (11
    // gives 15, and 9 gives 13).
    const double altura = m_fonteMenor ? 10 : pixelsFonte + 4;
    qrBasico.dataSource = &m_linhas;
    report::Band *detalhe = qrBasico.addBand(report::BandType::Detail, QStringLiteral("qrbDetalhe"), altura);
    const double largura = qrBasico.usableWidth();
    report::DataText *texto = detalhe->addDataText(QStringLiteral("QRRichText1"), 0, 0, largura, altura, &m_linhas,
                                                   QStringLiteral("texto"));
    texto->font = fonte;
    const int colNivel = m_linhas.fieldIndex(QStringLiteral("nivel"));
    // One tab of indentation per level, as the tree shows it.
    detalhe->beforePrint = [this, texto, colNivel, largura](report::Band &, bool &) {
        // This runs for each row while the source stands on it. At level 2 the box moves right by
        // 48 and narrows by 48, so its right edge stays at the usable width.
        const double recuo = 24.0 * m_linhas.value(colNivel).toInt();
        texto->left = recuo;
        texto->width = largura - recuo;
    };
}

} // namespace qor
