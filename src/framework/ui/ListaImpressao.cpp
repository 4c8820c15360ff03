/*
 * Builds the print-selection window in code and keeps its buttons in step with the ticks. FormShow
 * fills the list from Registros in order, so list row i and m_registros entry i are the same
 * record. btnImprimirClick relies on that pairing to pass each ticked row's key to
 * ImprimeRegistro. m_marcados caches whether anything is ticked and decides what the tick-all
 * button does.
 */
#include "framework/ui/ListaImpressao.h"

#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

TFormListaImpressao::TFormListaImpressao(const QString &legenda, const QString &nomeLista, const QString &nomeMarca,
                                         const QString &dicaImprimir, QWidget *parent)
    : TFormQOR(parent)
{
    resize(280, 300);
    auto *v = new QVBoxLayout(this);
    grpLista = new QGroupBox(legenda, this);
    auto *gv = new QVBoxLayout(grpLista);
    lista = new QListWidget(grpLista);
    lista->setObjectName(nomeLista);
    gv->addWidget(lista);
    v->addWidget(grpLista, 1);
    btnMarca = new QPushButton(QStringLiteral("Marca todos"), this);
    btnMarca->setObjectName(nomeMarca);
    v->addWidget(btnMarca);
    auto *h = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(dicaImprimir);
    btnSai = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSai->setObjectName(QStringLiteral("btnSai"));
    btnSai->setToolTip(QStringLiteral("Fecha a tela"));
    h->addWidget(btnImprimir);
    h->addWidget(btnSai);
    v->addLayout(h);
    AtualizaBotoes();
    // A tick by the user reaches itemChanged and refreshes the buttons. Code that changes ticks
    // blocks the signal and refreshes once itself.
    connect(lista, &QListWidget::itemChanged, this, [this] { AtualizaBotoes(); });
    connect(btnMarca, &QPushButton::clicked, this, [this] { btnMarcaClick(); });
    // Through ExecutaProtegido, a failure while printing one record is shown, and the records
    // after it are not printed.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
    connect(btnSai, &QPushButton::clicked, this, [this] { Close(); });
}

void TFormListaImpressao::showInformationBox(const QString &texto) { showInformation(texto); }

void TFormListaImpressao::FormShow()
{
    m_registros = Registros();
    QSignalBlocker b(lista);
    lista->clear();
    for (const auto &r : std::as_const(m_registros)) {
        auto *i = new QListWidgetItem(r.second, lista);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    AtualizaBotoes();
}

bool TFormListaImpressao::VerificaSelecao() const
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TFormListaImpressao::AtualizaBotoes()
{
    m_marcados = VerificaSelecao();
    btnImprimir->setEnabled(m_marcados);
    // With a record ticked the button unticks all; with none it ticks all, matching
    // btnMarcaClick's !m_marcados.
    btnMarca->setText(m_marcados ? QStringLiteral("Desmarca todos") : QStringLiteral("Marca todos"));
    btnMarca->setToolTip(m_marcados ? QStringLiteral("Desmarca todas as opções") : QStringLiteral("Marca/Desmarca todas as opções"));
}

void TFormListaImpressao::MarcaTodos(bool marca)
{
    {
        QSignalBlocker b(lista);
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    }
    AtualizaBotoes();
}

void TFormListaImpressao::btnImprimirClick()
{
    // The loop is bounded by both sizes, so it never indexes past m_registros or past the list.
    for (int i = 0; i < m_registros.size() && i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            ImprimeRegistro(m_registros.at(i).first);
}

} // namespace qor
