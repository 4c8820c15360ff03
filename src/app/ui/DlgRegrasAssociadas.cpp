/*
 * Shows one field name, read-only, above a three-column table of the rules that use it. preenche
 * can be called again with another field, since it resets the row count each time.
 */
#include "app/ui/DlgRegrasAssociadas.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor::app {

TfrmDlgRegrasAssociadas::TfrmDlgRegrasAssociadas(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDlgRegrasAssociadas"));
    setWindowTitle(QStringLiteral("Regras Associadas"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Campo:"), this));
    txtCampo = new QLineEdit(this);
    txtCampo->setObjectName(QStringLiteral("txtCampo"));
    txtCampo->setReadOnly(true);
    lay->addWidget(txtCampo);
    lay->addWidget(new QLabel(QStringLiteral("Participa das regras:"), this));
    grdParticipa = new QTableWidget(0, 3, this);
    grdParticipa->setObjectName(QStringLiteral("grdParticipa"));
    grdParticipa->setHorizontalHeaderLabels(
        {QStringLiteral("Regra"), QStringLiteral("Quadro"), QStringLiteral("Descrição")});
    grdParticipa->setColumnWidth(0, 64);
    grdParticipa->setColumnWidth(1, 72);
    grdParticipa->setColumnWidth(2, 305);
    grdParticipa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdParticipa->setShowGrid(true);
    grdParticipa->verticalHeader()->setVisible(false);
    grdParticipa->setWordWrap(true);
    lay->addWidget(grdParticipa, 1);
    auto *btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(btnSair, 0, Qt::AlignRight);
    resize(480, 300);
}

// setRowCount sizes the table to the new list and drops rows from an earlier call;
// resizeRowsToContents afterwards lets wrapped descriptions show in full.
void TfrmDlgRegrasAssociadas::preenche(const QString &campo,
                                       const QList<ServicosPrinc::RegraCampo> &regras)
{
    txtCampo->setText(campo);
    grdParticipa->setRowCount(regras.size());
    for (int i = 0; i < regras.size(); ++i) {
        grdParticipa->setItem(i, 0, new QTableWidgetItem(regras[i].regra));
        grdParticipa->setItem(i, 1, new QTableWidgetItem(regras[i].quadros));
        grdParticipa->setItem(i, 2, new QTableWidgetItem(regras[i].descricao));
    }
    grdParticipa->resizeRowsToContents();
}

} // namespace qor::app
