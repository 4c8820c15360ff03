/*
 * Shows the quadro 55 values of one capitalisation plan. A process box narrows a plan box, and the
 * chosen plan code is the extra key the grid loads and saves under. A change of process or plan
 * first saves what was typed, then refills the plan box and reloads. A change of company or month
 * does the same, after rebuilding the process list from that company's plans. When the company has
 * no capitalisation plan left, the window clears its boxes, warns and closes itself, both on a
 * filter change and when it is activated.
 */
#include "quadros/pension/ui/ProvTitulos.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/QuadrosPlano.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace previdencia;

TfrmProvTitulos::TfrmProvTitulos(QWidget *parent)
    : TfrmQuadroCampos(DescritorProvTitulos(), QStringLiteral("Q55 - Provisões dos Títulos de Capitalização"), parent)
{
    setObjectName(QStringLiteral("frmProvTitulos"));
    setQuadroBase(kQuadro55);
    setValidaQuadros(QString::number(kQuadro55));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));

    auto *topo = new QWidget(this);
    auto *g = new QGridLayout(topo);
    g->setContentsMargins(0, 4, 0, 4);
    const CaixasPlanoCapit caixas = criaCaixasPlanoCapit(topo, g);
    cmbNumProc = caixas.cmbNumProc;
    cmbNomePlano = caixas.cmbNomePlano;
    txtPlano = caixas.txtPlano;
    txtNomeFantasia = caixas.txtNomeFantasia;
    txtPeriodo = caixas.txtPeriodo;
    insereAcimaDaGrade(topo);
    // Only user activation reaches these handlers, so the index changes the code itself makes
    // below never re-enter them. Errors are handled by ExecutaProtegido.
    connect(cmbNumProc, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbNumProcClick(); }); });
    connect(cmbNomePlano, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbNomePlanoClick(); }); });
}

TfrmProvTitulos *TfrmProvTitulos::Abre()
{
    if (PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada()).isEmpty())
        throw EQorError(QString::fromUtf8(kMsgSemPlanosCapitalizacao));
    return ShowOrCreateForm<TfrmProvTitulos>();
}

QVariantList TfrmProvTitulos::extrasAtuais() const
{
    const QVariant p = cmbNomePlano->currentData();
    // With no plan chosen, the key is -1 rather than an invalid QVariant.
    return {p.isValid() ? p : QVariant(-1)};
}

void TfrmProvTitulos::preenchePlanos()
{
    const QString proc = cmbNumProc->currentText();
    const QVariant antes = cmbNomePlano->currentData();
    // Signals are blocked so that clearing and refilling the box emits nothing.
    const QSignalBlocker b(cmbNomePlano);
    cmbNomePlano->clear();
    for (const PlanoCapitalizacao &p : PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada())) {
        if (p.numProc != proc)
            continue;
        // Each item carries the plan code as its data, and the plan name, fantasy name and period
        // in the next three roles. The three text boxes are read back from these roles once a plan
        // is chosen.
        cmbNomePlano->addItem(p.combo(), p.plnCodigo);
        const int i = cmbNomePlano->count() - 1;
        cmbNomePlano->setItemData(i, p.nome, Qt::UserRole + 1);
        cmbNomePlano->setItemData(i, p.fantasia, Qt::UserRole + 2);
        cmbNomePlano->setItemData(i, p.periodo, Qt::UserRole + 3);
    }
    // The plan chosen before is kept while it is still under this process. Otherwise the first
    // plan is chosen, or none (-1) when the process has no plans. Example: with plan 7 chosen and
    // a process whose plans are 3 and 9, findData gives -1, so index 0 (plan 3) is chosen.
    const int i = antes.isValid() ? cmbNomePlano->findData(antes) : -1;
    cmbNomePlano->setCurrentIndex(i >= 0 ? i : (cmbNomePlano->count() > 0 ? 0 : -1));
    txtPlano->setText(cmbNomePlano->currentData(Qt::UserRole + 1).toString());
    txtNomeFantasia->setText(cmbNomePlano->currentData(Qt::UserRole + 2).toString());
    txtPeriodo->setText(cmbNomePlano->currentData(Qt::UserRole + 3).toString());
}

void TfrmProvTitulos::cmbNumProcClick()
{
    // Saved before any box changes, because the save uses the key of the plan still shown.
    Grava();
    {
        // The process chosen selects its first plan.
        const QSignalBlocker b(cmbNomePlano);
        cmbNomePlano->setCurrentIndex(-1);
    }
    preenchePlanos();
    recarrega();
}

void TfrmProvTitulos::cmbNomePlanoClick()
{
    Grava();
    // The same plan is found again by its code, and its three texts are copied into the edits
    // before the reload.
    preenchePlanos();
    recarrega();
}

void TfrmProvTitulos::DoChangeFilter()
{
    // What was typed belongs to the plan, company and month it was loaded for.
    try {
        // A failed save is reported but does not stop the boxes from following the new company and
        // month.
        Grava();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The lists follow the company: a plan code is never taken from another
    // company's list.
    const QList<PlanoCapitalizacao> planos = PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada());
    const QString procAntes = cmbNumProc->currentText();
    {
        const QSignalBlocker b(cmbNumProc);
        cmbNumProc->clear();
        // Each process number is added once, in the order of its first plan.
        for (const PlanoCapitalizacao &p : planos)
            if (cmbNumProc->findText(p.numProc) < 0)
                cmbNumProc->addItem(p.numProc);
        const int i = cmbNumProc->findText(procAntes);
        // The previous process is kept, matched by text, if the new company has it; otherwise the
        // first process is chosen.
        cmbNumProc->setCurrentIndex(i >= 0 ? i : (cmbNumProc->count() > 0 ? 0 : -1));
    }
    if (planos.isEmpty()) {
        cmbNomePlano->clear();
        recarrega();
        showWarning(QString::fromUtf8(kMsgPlanosCapitalizacaoExcluidos));
        // Close is queued, so it runs only after this handler has returned.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    preenchePlanos();
    recarrega();
}

void TfrmProvTitulos::FormActivate()
{
    if (!PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada()).isEmpty())
        return;
    // Nothing typed may be kept for a plan that no longer exists.
    cmbNumProc->clear();
    cmbNomePlano->clear();
    recarrega();
    showWarning(QString::fromUtf8(kMsgPlanosCapitalizacaoExcluidos));
    QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
}

bool TfrmProvTitulos::event(QEvent *e)
{
    // Only the activation of a visible window runs the check. The event still goes to the base
    // class in every case.
    if (e->type() == QEvent::WindowActivate && isVisible())
        ExecutaProtegido([this] { FormActivate(); });
    return TfrmQuadroCampos::event(e);
}

} // namespace qor
