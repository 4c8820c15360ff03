/*
 * Builds the outline-and-pages frame the fund windows share and switches its pages. The
 * constructor takes its widgets from CriaMolduraPaginas and sends outline row changes to the
 * subclass's outPaginasClick. That handler calls mostraQuadro, which shows either the page or the
 * "Vigencia" notice and writes the title. fechaPaginas adds the notice page, so it must run after
 * the subclass has added its own pages. ListaFundosNoCombo refills a fund combo and keeps the
 * current choice when it can.
 */
#include "quadros/funds/ui/PaginasQuadros.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/assets/ui/MolduraPaginas.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace qor {

TFrmPaginasQuadros::TFrmPaginasQuadros(int larguraOutline, const QString &titulo, QWidget *parent)
    : TFormQORMDI(parent)
{
    const MolduraPaginas m = CriaMolduraPaginas(this, larguraOutline, titulo, QStringLiteral("bokDados"));
    outPaginas = m.outline;
    btnValidar = m.validar;
    btnSair = m.sair;
    pnlNomePagina = m.titulo;
    pnlNomePagina->setText(QStringLiteral("..."));
    bokDados = m.paginas;

    // currentRowChanged fires only when the row really changes; SelecionaLinha handles the case of
    // picking the same row again.
    connect(outPaginas, &QListWidget::currentRowChanged, this, [this] { ExecutaProtegido([this] { outPaginasClick(); }); });
    connect(btnValidar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { validar(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmPaginasQuadros::fechaPaginas()
{
    auto *vigencia = new QLabel(QStringLiteral("Este quadro se encontra fora do período de vigência"), bokDados);
    vigencia->setObjectName(QStringLiteral("Vigencia"));
    vigencia->setAlignment(Qt::AlignCenter);
    vigencia->setWordWrap(true);
    vigencia->setStyleSheet(QStringLiteral("color: maroon; font-size: 20pt; font-weight: bold;"));
    m_vigencia = vigencia;
    bokDados->addWidget(m_vigencia);
}

void TFrmPaginasQuadros::adicionaLinha(const QString &linha)
{
    // A leading tab turns into four spaces of indent, so "\tQuadro 49C" is listed as "    Quadro
    // 49C".
    outPaginas->addItem(linha.startsWith(QLatin1Char('\t')) ? QStringLiteral("    ") + linha.mid(1) : linha);
}

void TFrmPaginasQuadros::SelecionaLinha(int linha)
{
    // setCurrentRow on the row that is already current emits nothing, so the handler is called
    // directly here.
    if (outPaginas->currentRow() == linha)
        outPaginasClick();
    else
        outPaginas->setCurrentRow(linha);
}

bool TFrmPaginasQuadros::mostrandoVigencia() const { return bokDados->currentWidget() == m_vigencia; }
QString TFrmPaginasQuadros::tituloPagina() const { return pnlNomePagina->text(); }

bool TFrmPaginasQuadros::quadroVigente(int quadro) { return selecao().ListaQuadrosVigentes().contains(QString::number(quadro)); }

bool TFrmPaginasQuadros::mostraQuadro(int quadro, QWidget *pagina, const QString &linha, const QString &cabecalho)
{
    const bool vigente = quadroVigente(quadro);
    btnValidar->setEnabled(vigente);
    bokDados->setCurrentWidget(vigente ? pagina : m_vigencia);
    // " Quadro 78A  -  Investimento de Curto Prazo  -  Futuros e Swaps"
    const QString l = linha.startsWith(QLatin1Char('\t')) ? linha.mid(1) : linha;
    // The title keeps the line up to one character past its first "-". It then adds the heading,
    // then " - ", then the rest of the line after the dash.
    const int traco = l.indexOf(QLatin1Char('-'));
    pnlNomePagina->setText(QLatin1Char(' ') + l.left(traco + 2) + QLatin1Char(' ') + cabecalho + QStringLiteral(" - ") + l.mid(traco + 1));
    return vigente;
}

void TFrmPaginasQuadros::validar() { TfrmConfigValidacao::Executa(ValidaQuadros()); }

void ListaFundosNoCombo(QComboBox *c, const QStringList &cnpjs)
{
    const QString atual = c->currentData().toString();
    // The blocker stops the clear and the refill from emitting index-change signals. The CNPJ
    // saved before clearing is looked up again. With no match the first entry is taken, or none
    // when the list is empty.
    QSignalBlocker b(c);
    c->clear();
    for (const QString &f : cnpjs)
        c->addItem(FormataCPFCNPJ(f), f);
    const int i = c->findData(atual);
    c->setCurrentIndex(i >= 0 ? i : (cnpjs.isEmpty() ? -1 : 0));
}

} // namespace qor
