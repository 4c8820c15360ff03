/*
 * Builds the two tabs, each a column of numbered combos above an observation box. carrega fills
 * them for a company and month, and grava writes them back. The combos are kept in caixasApolice
 * and caixasEndosso in position order; that order is both the index into ChaveApolice::elementos
 * and the position passed to VerificaSequenciaChave. grava does nothing until carrega has set a
 * company.
 */
#include "registration/ui/PaginaChaveApolice.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "registration/ChaveApolice.h"
#include "registration/Pessoas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

PaginaChaveApolice::PaginaChaveApolice(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Apólice/Endosso"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);
    for (bool endosso : {false, true}) {
        auto *aba = new QWidget;
        auto *f = new QFormLayout(aba);
        QList<QComboBox *> &caixas = endosso ? caixasEndosso : caixasApolice;
        // Five policy boxes are named DBLBox1 to DBLBox5, and six endorsement boxes DBLBox7 to
        // DBLBox12.
        const int n = endosso ? 6 : 5;
        for (int i = 0; i < n; ++i) {
            auto *c = new QComboBox(aba);
            c->setObjectName(QStringLiteral("DBLBox%1").arg(endosso ? i + 7 : i + 1));
            f->addRow(QStringLiteral("%1 -").arg(i + 1), c);
            caixas << c;
            connect(c, &QComboBox::activated, this, [this, endosso, i] { DBLBoxClick(endosso, i); });
        }
        auto *obs = new QPlainTextEdit(aba);
        obs->setObjectName(endosso ? QStringLiteral("memObsEndosso") : QStringLiteral("memObsApolice"));
        f->addRow(QStringLiteral("Obs.:"), obs);
        (endosso ? memObsEndosso : memObsApolice) = obs;
        PageControl1->addTab(aba, endosso ? QStringLiteral("Endosso") : QStringLiteral("Apólice"));
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

void PaginaChaveApolice::carrega(const QString &empresa, const QDate &mes)
{
    m_empresa = empresa;
    m_mes = mes;
    db::Connection &c = selecao().conexao();
    for (bool endosso : {false, true}) {
        const QList<ItemLista> elementos = ElementosChave(c, endosso);
        const ChaveApolice ch = LeChaveApolice(c, empresa, mes, endosso);
        const QList<QComboBox *> &caixas = endosso ? caixasEndosso : caixasApolice;
        for (int i = 0; i < caixas.size(); ++i) {
            QComboBox *cb = caixas.at(i);
            QSignalBlocker b(cb);
            cb->clear();
            // Index 0 is the empty item for an element not set. A saved key that is not in the
            // list also falls back to index 0 through qMax, because findData returns -1.
            cb->addItem(QString(), QVariant());
            for (const ItemLista &e : elementos)
                cb->addItem(e.texto, e.chave);
            const QVariant v = ch.elementos.value(i);
            cb->setCurrentIndex(vazio(v) ? 0 : qMax(0, cb->findData(v)));
        }
        (endosso ? memObsEndosso : memObsApolice)->setPlainText(ch.obs);
    }
}

void PaginaChaveApolice::grava()
{
    if (m_empresa.isEmpty())
        return;
    for (bool endosso : {false, true}) {
        ChaveApolice ch;
        // The elements are collected in box order, with the empty item giving a null value, so
        // each position keeps its index.
        for (QComboBox *cb : endosso ? caixasEndosso : caixasApolice)
            ch.elementos << cb->currentData();
        ch.obs = (endosso ? memObsEndosso : memObsApolice)->toPlainText();
        GravaChaveApolice(selecao().conexao(), m_empresa, m_mes, endosso, ch);
    }
}

void PaginaChaveApolice::DBLBoxClick(bool endosso, int posicao)
{
    QStringList valores;
    for (QComboBox *cb : endosso ? caixasEndosso : caixasApolice)
        valores << cb->currentText();
    // The check only warns: the choice stays selected and is written later by grava.
    const QString aviso = VerificaSequenciaChave(posicao, valores, endosso);
    if (!aviso.isEmpty())
        messages().show(MsgKind::Information, aviso, MsgButtons::Ok, QStringLiteral("Atenção"));
}

// On every tab change, each empty endorsement box takes kElementoPadrao when that key is in its
// list; boxes already filled are left alone.
void PaginaChaveApolice::PageControl1Change()
{
    for (QComboBox *cb : std::as_const(caixasEndosso))
        if (cb->currentText().isEmpty()) {
            const int i = cb->findData(kElementoPadrao);
            if (i >= 0)
                cb->setCurrentIndex(i);
        }
}

} // namespace qor
