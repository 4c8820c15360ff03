/*
 * Prints quadro 82, projected claims and premiums. The constructor binds the report to the
 * in-memory table Linhas and creates the detail and summary bands. Prepara loads the month's data
 * through DadosRelatorioQ82 and, only when there is some, calls MontaLayout. MontaLayout fills
 * Linhas with one row per block and places the labels and data fields. The numbers of premium and
 * claim columns come from the data, so the fields, controls and band heights are all built at run
 * time.
 */
#include "quadros/accounting/RelSinistrosPremiosProjetados.h"

#include "framework/Global.h"

namespace qor {

using namespace report;
using namespace contabil;

namespace {

// Formats both the detail values and the totals.
const QString kMascara = QStringLiteral("#,##0.00");

} // namespace

TRptSinistrosPremiosProjetados::TRptSinistrosPremiosProjetados(db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Quadro 82 - Sinistros e Prêmios Projetados"));
    // Both band heights are replaced in MontaLayout once the number of columns is known.
    qrBasico.dataSource = &Linhas;
    banDados = qrBasico.addBand(BandType::Detail, QStringLiteral("banDados"), 60);
    banTotais = qrBasico.addBand(BandType::Summary, QStringLiteral("banTotais"), 40);
}

// The entity is opened first. When there is no data, false is returned and no layout is built. The
// premiums column starts at 10 and the claims column at 390.
bool TRptSinistrosPremiosProjetados::Prepara(const QString &empresa, const QDate &mes)
{
    AbreEntidade(empresa, mes);
    m_dados = DadosRelatorioQ82(*conexao(), empresa, mes);
    if (m_dados.semDados)
        return false;
    MontaLayout(10, 390);
    return true;
}

void TRptSinistrosPremiosProjetados::MontaLayout(double esq, double esqSin)
{
    // The five text fields come first, then P0..Pn-1 and S0..Sn-1. Each row appended below must
    // follow this exact order.
    QStringList campos{QStringLiteral("graCodigo"), QStringLiteral("ramNome"), QStringLiteral("regOperacao"),
                       QStringLiteral("sppDataInicio"), QStringLiteral("sppTipoNTA")};
    const int nP = m_dados.titulosPremios.size();
    const int nS = m_dados.titulosSinistros.size();
    for (int j = 0; j < nP; ++j)
        campos << QStringLiteral("P%1").arg(j);
    for (int j = 0; j < nS; ++j)
        campos << QStringLiteral("S%1").arg(j);
    // Marks only the five leading fields as text. Every P and S field is numeric.
    QList<bool> texto(campos.size(), false);
    for (int i = 0; i < 5; ++i)
        texto[i] = true;
    Linhas.setFields(campos, texto);
    for (const BlocoQ82 &b : m_dados.blocos) {
        // An invalid start date prints as an empty string instead of an invalid date's text.
        QVariantList linha{b.grupo, b.nomeRamo, b.regiao,
                           b.inicio.isValid() ? b.inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString(), b.tipoNTA};
        for (double v : b.premios)
            linha << v;
        for (double v : b.sinistros)
            linha << v;
        Linhas.addRow(linha);
    }
    // Reopened after every row is added, so the report reads the complete table.
    Linhas.reopen();

    const QFont fonte = reportFont(QStringLiteral("Arial"), 11);
    auto rotulo = [&](Band *banda, const QString &nome, double l, double t, const QString &texto, double largura = 0) {
        Label *r = banda->addLabel(nome, l, t, texto);
        r->font = fonte;
        // With a width, the label gets a fixed box 15 high with right alignment, so captions of
        // different lengths end at the same edge.
        if (largura > 0) {
            r->setGeometry(l, t, largura, 15);
            r->alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return r;
    };
    auto dado = [&](const QString &nome, double l, double t, double w, const QString &campo, bool numero) {
        DataText *d = banDados->addDataText(nome, l, t, w, 15, nullptr, campo);
        d->font = fonte;
        // Only numeric fields get the mask and right alignment. Text fields keep their defaults.
        if (numero) {
            d->mask = kMascara;
            d->alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return d;
    };
    rotulo(banDados, QStringLiteral("lblGrupo"), esq, 2, QStringLiteral("Grupo:"));
    dado(QStringLiteral("qrGrupo"), esq + 45, 2, 40, QStringLiteral("graCodigo"), false);
    rotulo(banDados, QStringLiteral("lblRamo"), esq + 90, 2, QStringLiteral("Nome do Ramo: "));
    dado(QStringLiteral("qrRamo"), esq + 185, 2, 280, QStringLiteral("ramNome"), false);
    rotulo(banDados, QStringLiteral("lblRegiao"), esq + 470, 2, QStringLiteral("Reg. Oper.:"));
    dado(QStringLiteral("qrRegiao"), esq + 545, 2, 30, QStringLiteral("regOperacao"), false);
    rotulo(banDados, QStringLiteral("lblInicio"), esq, 20, QStringLiteral("Data de Inicio:"));
    dado(QStringLiteral("qrInicio"), esq + 95, 20, 90, QStringLiteral("sppDataInicio"), false);
    rotulo(banDados, QStringLiteral("lblNTA"), esq + 200, 20, QStringLiteral("Tipo NTA:"));
    dado(QStringLiteral("qrNTA"), esq + 265, 20, 300, QStringLiteral("sppTipoNTA"), false);
    rotulo(banDados, QStringLiteral("lblPremios"), esq, 40, QStringLiteral("Prêmios "));
    rotulo(banDados, QStringLiteral("lblSinistros"), esqSin, 40, QStringLiteral("Sinistros"));
    rotulo(banTotais, QStringLiteral("lblTotais"), esq, 2, QStringLiteral("Totais"));
    rotulo(banTotais, QStringLiteral("lblTotPremios"), esq, 20, QStringLiteral("Prêmios"));
    rotulo(banTotais, QStringLiteral("lblTotSinistros"), esqSin, 20, QStringLiteral("Sinistros"));

    // Row j of a column sits at 60 + 20 * j in both bands. Each has a 200-wide caption at l and a
    // 150-wide value at l + 210. From a left edge of 10 the value ends at 370, clear of the claims
    // column at 390.
    auto coluna = [&](const QStringList &titulos, const QList<double> &totais, double l, const QString &prefixo) {
        for (int j = 0; j < titulos.size(); ++j) {
            const double top = 60 + 20 * j;
            rotulo(banDados, QStringLiteral("lbl%1%2").arg(prefixo).arg(j), l, top, titulos[j] + QLatin1Char(':'), 200);
            dado(QStringLiteral("qr%1%2").arg(prefixo).arg(j), l + 210, top, 150, QStringLiteral("%1%2").arg(prefixo).arg(j), true);
            rotulo(banTotais, QStringLiteral("lblTot%1%2").arg(prefixo).arg(j), l, top, titulos[j] + QLatin1Char(':'), 200);
            // Totals are fixed text formatted now, not data fields. value(j) gives 0 when the
            // totals list is shorter than the titles.
            Label *total = rotulo(banTotais, QStringLiteral("qrTot%1%2").arg(prefixo).arg(j), l + 210, top,
                                  FormataValor(totais.value(j), kMascara), 150);
            Q_UNUSED(total);
        }
    };
    coluna(m_dados.titulosPremios, m_dados.totalPremios, esq, QStringLiteral("P"));
    coluna(m_dados.titulosSinistros, m_dados.totalSinistros, esqSin, QStringLiteral("S"));
    // Both bands grow to fit the longer column. With 3 premiums and 5 claims each band is 60 + 100
    // + 6 = 166 high.
    const int linhas = std::max(nP, nS);
    banDados->height = 60 + 20 * linhas + 6;
    banTotais->height = 60 + 20 * linhas + 6;
}

} // namespace qor
