#include "app/months/ui/DlgGauge.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qor::meses {

namespace {
TfrmDlgGauge *g_atual = nullptr;
}

TfrmDlgGauge *TfrmDlgGauge::atual() { return g_atual; }

TfrmDlgGauge::TfrmDlgGauge(QWidget *parent) : QDialog(parent)
{
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    gagPorcentagem = new QProgressBar(this);
    gagPorcentagem->setObjectName(QStringLiteral("gagPorcentagem"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(gagPorcentagem);
}

int TfrmDlgGauge::RunGaugeJob(const QString &, int, const QString &, const ParametrosJob &)
{
    return 1; // placeholder until the jobs are wired
}

} // namespace qor::meses
