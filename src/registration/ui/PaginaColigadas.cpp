/*
 * Shows two lists of companies for a company and month: CompanhiasColigadas with flag 0 fills the
 * available list and with flag 1 the chosen list, each row coloured by its market digit and
 * carrying its rssID. A move collects the ids of the selected rows in one list, writes them with
 * InsereColigadas or ExcluiColigadas on the main connection, then reloads both lists from the
 * database. CarregaColigadas must run first, since it stores the company and month that every
 * later move writes against.
 */
#include "registration/ui/PaginaColigadas.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "registration/Coligadas.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// The font colour of a company by its market digit.
QColor corDoMercado(QChar m)
{
    // Digit '0' gives blue, '1' dark green, '2' dark red and '3' to '5' red; any other character
    // gives an invalid QColor, which enche reads as "keep the list's default text colour".
    switch (m.toLatin1()) {
    case '0': return QColor(Qt::blue);
    case '1': return QColor(0, 128, 0);
    case '2': return QColor(128, 0, 0);
    case '3':
    case '4':
    case '5': return QColor(Qt::red);
    default: return QColor();
    }
}

// Clears first, so calling it again replaces the rows. The rssID stored under Qt::UserRole is what
// move reads back to know which companies to write.
void enche(QListWidget *l, const QList<Companhia> &cs)
{
    l->clear();
    for (const Companhia &c : cs) {
        auto *i = new QListWidgetItem(c.texto(), l);
        i->setData(Qt::UserRole, c.rssID);
        const QColor cor = corDoMercado(c.mercado);
        if (cor.isValid())
            i->setForeground(cor);
    }
}

} // namespace

PaginaColigadas::PaginaColigadas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlColigadas"));
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Companhias Disponíveis:"), this), 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Companhias Selecionadas:"), this), 0, 2);
    lstDisponiveis = new QListWidget(this);
    lstDisponiveis->setObjectName(QStringLiteral("lstDisponiveis"));
    lstSelecionadas = new QListWidget(this);
    lstSelecionadas->setObjectName(QStringLiteral("lstSelecionadas"));
    // Extended selection lets several companies move in one click.
    for (QListWidget *l : {lstDisponiveis, lstSelecionadas}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    lay->addWidget(lstDisponiveis, 1, 0);
    lay->addWidget(lstSelecionadas, 1, 2);
    auto *botoes = new QVBoxLayout;
    sbtnAddColig = new QPushButton(QStringLiteral(">"), this);
    sbtnAddColig->setObjectName(QStringLiteral("sbtnAddColig"));
    sbtnRemoveColig = new QPushButton(QStringLiteral("<"), this);
    sbtnRemoveColig->setObjectName(QStringLiteral("sbtnRemoveColig"));
    botoes->addStretch(1);
    botoes->addWidget(sbtnAddColig);
    botoes->addWidget(sbtnRemoveColig);
    botoes->addStretch(1);
    lay->addLayout(botoes, 1, 1);
    auto *legenda = new QGroupBox(QStringLiteral("Legenda"), this);
    auto *ll = new QHBoxLayout(legenda);
    // One small box per legend entry; the entry with an invalid colour gets no background,
    // standing for text in the default colour.
    const std::pair<const char *, QColor> itens[] = {{"Seguradoras", QColor(0, 0, 128)},
                                                    {"Resseguradoras", QColor(Qt::red)},
                                                    {"Previdência", QColor(0, 128, 0)},
                                                    {"Corret. Resseguros", QColor()},
                                                    {"Capitalização", QColor(128, 0, 0)}};
    for (const auto &i : itens) {
        auto *p = new QFrame(legenda);
        p->setFixedSize(14, 14);
        p->setFrameShape(QFrame::Box);
        if (i.second.isValid())
            p->setStyleSheet(QStringLiteral("background:%1").arg(i.second.name()));
        ll->addWidget(p);
        ll->addWidget(new QLabel(QString::fromUtf8(i.first), legenda));
    }
    ll->addStretch(1);
    lay->addWidget(legenda, 2, 0, 1, 3);
    lay->setColumnStretch(0, 1);
    lay->setColumnStretch(2, 1);

    connect(sbtnAddColig, &QPushButton::clicked, this, [this] { sbtnAddColigClick(); });
    connect(sbtnRemoveColig, &QPushButton::clicked, this, [this] { sbtnRemoveColigClick(); });
    // A double click also selects the clicked row, then runs the same move, which takes every
    // selected row and not only the clicked one.
    connect(lstDisponiveis, &QListWidget::itemDoubleClicked, this, [this] { sbtnAddColigClick(); });
    connect(lstSelecionadas, &QListWidget::itemDoubleClicked, this, [this] { sbtnRemoveColigClick(); });
}

void PaginaColigadas::CarregaColigadas(const QString &empresa, const QDate &mes)
{
    m_empresa = empresa;
    m_mes = mes;
    db::Connection &c = *selecao().ConexaoPrincipal();
    enche(lstDisponiveis, CompanhiasColigadas(c, empresa, mes, 0));
    enche(lstSelecionadas, CompanhiasColigadas(c, empresa, mes, 1));
}

void PaginaColigadas::move(bool incluir)
{
    // The pressed button stays disabled for the whole move; the Libera destructor turns it back on
    // at every exit, including the early return after an error.
    QPushButton *b = incluir ? sbtnAddColig : sbtnRemoveColig;
    b->setEnabled(false);
    struct Libera {
        QPushButton *b;
        ~Libera() { b->setEnabled(true); }
    } libera{b};
    QListWidget *origem = incluir ? lstDisponiveis : lstSelecionadas;
    // With nothing selected, ids stays empty and is still passed to the write call.
    QList<int> ids;
    for (int i = 0; i < origem->count(); ++i)
        if (origem->item(i)->isSelected())
            ids << origem->item(i)->data(Qt::UserRole).toInt();
    try {
        if (incluir)
            InsereColigadas(*selecao().ConexaoPrincipal(), m_empresa, m_mes, ids);
        else
            ExcluiColigadas(*selecao().ConexaoPrincipal(), m_empresa, m_mes, ids);
    } catch (const std::exception &e) {
        // On failure the lists are not reloaded, so they keep showing the state from before the
        // click.
        showError(TextoErro(e));
        return;
    }
    // Reloading from the database, rather than moving the items by hand, keeps both lists matching
    // what was actually written.
    CarregaColigadas(m_empresa, m_mes);
}

void PaginaColigadas::sbtnAddColigClick() { move(true); }
void PaginaColigadas::sbtnRemoveColigClick() { move(false); }

} // namespace qor
