/*
 * Column 0 holds each row's checkable caption and columns 1 onward hold editable number texts.
 * Only the user's edits are reported, as marcacaoAlterada or valorAlterado, with the number column
 * counted from 0. m_carregando is raised whenever the code writes cells itself, because
 * itemChanged would otherwise fire for those writes too. The editable state in m_editavel is
 * applied again after each reload.
 */
#include "quadros/reinsurance/ui/ListaMarcavel.h"

#include <QHeaderView>

namespace qor::resseguro {

ListaMarcavel::ListaMarcavel(const QStringList &colunas, QWidget *parent)
    : QTableWidget(parent)
{
    // One caption column plus one column per title, and the header shows only when there are
    // number columns.
    setColumnCount(1 + colunas.size());
    setHorizontalHeaderLabels(QStringList{QString()} + colunas);
    horizontalHeader()->setVisible(!colunas.isEmpty());
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i <= colunas.size(); ++i)
        setColumnWidth(i, 110);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Table column 2, for example, becomes valorAlterado(row, 1), because the caption column is
    // skipped.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (m_carregando)
            return;
        if (it->column() == 0)
            emit marcacaoAlterada(it->row(), it->checkState() == Qt::Checked);
        else
            emit valorAlterado(it->row(), it->column() - 1);
    });
}

void ListaMarcavel::defineLinhas(const QList<Linha> &linhas)
{
    m_carregando = true;
    setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        auto *n = new QTableWidgetItem(linhas[r].nome);
        n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        n->setCheckState(linhas[r].marcado ? Qt::Checked : Qt::Unchecked);
        setItem(r, 0, n);
        for (int c = 1; c < columnCount(); ++c) {
            // When a row's valores has fewer entries than there are number columns, value() fills
            // the missing cells with empty text.
            auto *v = new QTableWidgetItem(linhas[r].valores.value(c - 1));
            v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, v);
        }
    }
    m_carregando = false;
    // New items are created editable, so the current read-only state is applied again; otherwise a
    // reload would unlock a locked list.
    defineEditavel(m_editavel);
}

bool ListaMarcavel::marcado(int linha) const
{
    const QTableWidgetItem *it = item(linha, 0);
    // A row outside the table has no item and reads as unticked.
    return it && it->checkState() == Qt::Checked;
}

void ListaMarcavel::defineMarcado(int linha, bool m)
{
    m_carregando = true;
    if (QTableWidgetItem *it = item(linha, 0))
        it->setCheckState(m ? Qt::Checked : Qt::Unchecked);
    m_carregando = false;
}

QString ListaMarcavel::valor(int linha, int coluna) const
{
    // coluna + 1 skips the caption column, and a cell that does not exist reads as empty text.
    const QTableWidgetItem *it = item(linha, coluna + 1);
    return it ? it->text() : QString();
}

void ListaMarcavel::defineValor(int linha, int coluna, const QString &texto)
{
    m_carregando = true;
    if (QTableWidgetItem *it = item(linha, coluna + 1))
        it->setText(texto);
    m_carregando = false;
}

void ListaMarcavel::defineEditavel(bool e)
{
    m_editavel = e;
    // setFlags also fires itemChanged, so the guard keeps this flag change from being reported as
    // a user edit.
    m_carregando = true;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *n = item(r, 0))
            n->setFlags(e ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable) : Qt::ItemIsSelectable);
        for (int c = 1; c < columnCount(); ++c)
            if (QTableWidgetItem *v = item(r, c))
                v->setFlags(e ? (Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable) : Qt::ItemIsSelectable);
    }
    m_carregando = false;
}

} // namespace qor::resseguro
