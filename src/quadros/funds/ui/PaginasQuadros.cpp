#include "quadros/funds/ui/PaginasQuadros.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

TFrmPaginasQuadros::TFrmPaginasQuadros(int larguraOutline, const QString &titulo, QWidget *parent)
    : TFormQORMDI(parent)
{
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *esquerda = new QVBoxLayout;
    outPaginas = new QListWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setFixedWidth(larguraOutline);
    esquerda->addWidget(outPaginas, 1);
    btnValidar = new QPushButton(QStringLiteral("Validar"), this);
    btnValidar->setObjectName(QStringLiteral("btnValidar"));
    btnValidar->setToolTip(QStringLiteral("Valida os quadros deste formulário"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha tela"));
    esquerda->addWidget(btnValidar);
    esquerda->addWidget(btnSair);
    raiz->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(QStringLiteral("..."), this);
    pnlNomePagina->setObjectName(titulo);
    pnlNomePagina->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    direita->addWidget(pnlNomePagina);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    direita->addWidget(bokDados, 1);
    raiz->addLayout(direita, 1);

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
    outPaginas->addItem(linha.startsWith(QLatin1Char('\t')) ? QStringLiteral("    ") + linha.mid(1) : linha);
}

void TFrmPaginasQuadros::SelecionaLinha(int linha)
{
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
    const int traco = l.indexOf(QLatin1Char('-'));
    pnlNomePagina->setText(QLatin1Char(' ') + l.left(traco + 2) + QLatin1Char(' ') + cabecalho + QStringLiteral(" - ") + l.mid(traco + 1));
    return vigente;
}

void TFrmPaginasQuadros::validar() { TfrmConfigValidacao::Executa(ValidaQuadros()); }

void ListaFundosNoCombo(QComboBox *c, const QStringList &cnpjs)
{
    const QString atual = c->currentData().toString();
    QSignalBlocker b(c);
    c->clear();
    for (const QString &f : cnpjs)
        c->addItem(FormataCPFCNPJ(f), f);
    const int i = c->findData(atual);
    c->setCurrentIndex(i >= 0 ? i : (cnpjs.isEmpty() ? -1 : 0));
}

} // namespace qor
