/*
 * Prints a loaded field-row quadro. Prepara opens the header's entity row for the quadro's company
 * and month. It copies each quadro line into the in-memory source Linhas as a title, one or two
 * value texts and a formatting code. It then lays out the heading band and the detail band from
 * the page's usable width, and the title column takes whatever width the value columns leave. Each
 * title gets its bold or italic style while printing, from the current row's Formatacao, so
 * Prepara must run before the report is built.
 */
#include "framework/RelQuadroCampos.h"

#include "framework/Global.h"

namespace qor {

using namespace report;

namespace {

const QString kSemValor = QStringLiteral("-----");

// A null or invalid value prints the dash mark; any other value is read as a double and formatted
// with the line's own number of decimal places.
QString textoValor(const QVariant &v, int casas)
{
    if (v.isNull() || !v.isValid())
        return kSemValor;
    return FormataValorCasas(v.toDouble(), casas);
}

} // namespace

TRptQuadroCampos::TRptQuadroCampos(const QString &titulo, db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(titulo);
    qrBasico.dataSource = &Linhas;
    banTitulos = qrBasico.addBand(BandType::ColumnHeader, QStringLiteral("banTitulos"), 22);
    banDados = qrBasico.addBand(BandType::Detail, QStringLiteral("banDados"), 18);
}

QStringList TRptQuadroCampos::ColunasPadrao(TipoGradeCampos grade)
{
    QStringList c{QStringLiteral("Nome da Conta"), QStringLiteral("Valor")};
    if (grade == TipoGradeCampos::Tipo3)
        c << QStringLiteral("Quantidade");
    return c;
}

bool TRptQuadroCampos::Prepara(const QuadroCampos &quadro, const QStringList &colunasDadas)
{
    if (!quadro.carregado())
        return false;
    const ChaveQuadro &k = quadro.chave();
    AbreEntidade(k.empresa, k.mes);

    // A second value column exists only when the descriptor names one; otherwise Valor2 stays
    // empty on every row and only one value column is laid out.
    const bool duas = !quadro.descritor().colunaValor2.isEmpty();
    const QStringList colunas = colunasDadas.isEmpty() ? ColunasPadrao(quadro.descritor().grade) : colunasDadas;

    // Titles are numbered in print order; an empty title takes no number
    // and prints its value alone.
    Linhas.setFields({QStringLiteral("Titulo"), QStringLiteral("Valor"), QStringLiteral("Valor2"),
                      QStringLiteral("Formatacao")},
                     {true, true, true, false});
    int numero = 0;
    for (const LinhaCampo &l : quadro.linhas()) {
        QString titulo;
        if (!l.titulo.trimmed().isEmpty())
            titulo = QStringLiteral("%1 - %2").arg(++numero, 2, 10, QLatin1Char('0')).arg(l.titulo);
        Linhas.addRow({titulo, textoValor(l.valor, l.casasDecimais),
                       duas ? textoValor(l.valor2, 0) : QString(), l.formatacao});
    }
    Linhas.reopen();

    const double largura = qrBasico.usableWidth();
    const double larguraValor = 130;
    const int nValores = duas ? 2 : 1;
    // Example: with a usable width of 718 and two values, the title gets 718 - 2 × 140 - 10 = 428
    // and the value columns start at 438 and 578. With one value, the title gets 568.
    const double larguraTitulo = largura - nValores * (larguraValor + 10) - 10;
    const QFont fonte = reportFont(QStringLiteral("Arial"), 12);
    QFont negrito = fonte;
    negrito.setBold(true);

    // QStringList::value gives an empty heading when the list is shorter than needed, so a
    // two-value quadro with only the two default headings prints its second value column untitled.
    Label *cab = banTitulos->addLabel(QStringLiteral("lblColTitulo"), 4, 3, colunas.value(0));
    cab->font = negrito;
    for (int i = 0; i < nValores; ++i) {
        const double esq = larguraTitulo + 10 + i * (larguraValor + 10);
        Label *c = banTitulos->addLabel(QStringLiteral("lblColValor%1").arg(i + 1), esq, 3, colunas.value(i + 1));
        c->font = negrito;
        c->setGeometry(esq, 3, larguraValor, 16);
        c->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    banTitulos->addShape(QStringLiteral("shpTitulos"), Shape::Type::HorzLine, 0, 20, largura, 1);

    DataText *titulo = banDados->addDataText(QStringLiteral("qrTitulo"), 4, 1, larguraTitulo, 16, nullptr,
                                             QStringLiteral("Titulo"));
    titulo->font = fonte;
    titulo->wordWrap = true;
    titulo->autoStretch = true;
    // Runs for each detail row while Linhas sits on the row being printed, so each title takes its
    // own line's formatting flags.
    titulo->beforePrint = [this](Control &c, bool &) {
        AplicaEstiloFonte(Linhas.value(QStringLiteral("Formatacao")).toInt(), &c);
    };
    for (int i = 0; i < nValores; ++i) {
        const double esq = larguraTitulo + 10 + i * (larguraValor + 10);
        DataText *v = banDados->addDataText(QStringLiteral("qrValor%1").arg(i + 1), esq, 1, larguraValor, 16, nullptr,
                                            i == 0 ? QStringLiteral("Valor") : QStringLiteral("Valor2"));
        v->font = fonte;
        v->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    return true;
}

} // namespace qor
