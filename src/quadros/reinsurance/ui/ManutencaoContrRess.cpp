/*
 * A window with two stacked pages: the choice of origin and destination months, and a busy page
 * with a label and a progress bar. DoChangeFilter fills both month lists with the selected
 * company's months. btnProcessarClick checks the pair, asks for confirmation, runs
 * VerificaCopiaContratos and then CopiaContratos while the busy page is shown. On every way out of
 * the copy the window returns to the month page. Each step's name from the copy appears on the
 * label as it runs.
 */
#include "quadros/reinsurance/ui/ManutencaoContrRess.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ManutencaoContrRess.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

TFrmManutencaoContrRess::TFrmManutencaoContrRess(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("FrmManutencaoContrRess"));
    setWindowTitle(QStringLiteral("Manutenção Contratos de Resseguro"));
    resize(420, 130);
    auto *v = new QVBoxLayout(this);
    NbPagina = new QStackedWidget(this);
    NbPagina->setObjectName(QStringLiteral("NbPagina"));
    v->addWidget(NbPagina);
    PagPrinc = new QWidget;
    PagPrinc->setObjectName(QStringLiteral("PagPrinc"));
    auto *f = new QFormLayout(PagPrinc);
    cmbRefOri = new QComboBox(PagPrinc);
    cmbRefOri->setObjectName(QStringLiteral("cmbRefOri"));
    f->addRow(QStringLiteral("Mês de Referência (Origem)"), cmbRefOri);
    cmbRefDest = new QComboBox(PagPrinc);
    cmbRefDest->setObjectName(QStringLiteral("cmbRefDest"));
    f->addRow(QStringLiteral("Mês de Referência (Destino)"), cmbRefDest);
    auto *h = new QHBoxLayout;
    h->addStretch();
    btnProcessar = new QPushButton(QStringLiteral("Processar..."), PagPrinc);
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    btnProcessar->setToolTip(QStringLiteral("Copia os dados de Contratos de Resseguros"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), PagPrinc);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    h->addWidget(btnProcessar);
    h->addWidget(btnSair);
    f->addRow(h);
    NbPagina->addWidget(PagPrinc);
    PagDelIns = new QWidget;
    PagDelIns->setObjectName(QStringLiteral("PagDelIns"));
    auto *vp = new QVBoxLayout(PagDelIns);
    LblInfo = new QLabel(PagDelIns);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignCenter);
    AniProcess = new QProgressBar(PagDelIns);
    AniProcess->setObjectName(QStringLiteral("AniProcess"));
    // A range of 0 to 0 makes QProgressBar show an endless busy animation; the copy reports only
    // step names, not how far it has got.
    AniProcess->setRange(0, 0);
    vp->addStretch();
    vp->addWidget(LblInfo);
    vp->addWidget(AniProcess);
    vp->addStretch();
    NbPagina->addWidget(PagDelIns);
    connect(btnProcessar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnProcessarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

TFrmManutencaoContrRess *TFrmManutencaoContrRess::Abre() { return ShowOrCreateForm<TFrmManutencaoContrRess>(); }

void TFrmManutencaoContrRess::DoChangeFilter()
{
    // The month page is shown and both lists are cleared first. Without a main connection they
    // stay empty, and processing then stops at the invalid-date check.
    NbPagina->setCurrentWidget(PagPrinc);
    cmbRefOri->clear();
    cmbRefDest->clear();
    if (!selecao().ConexaoPrincipal())
        return;
    // Both lists get the same months, shown as month/year text with the QDate as item data, which
    // btnProcessarClick reads back.
    for (const QDate &m : MesesEmpresa(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada())) {
        cmbRefOri->addItem(m.toString(QStringLiteral("MM/yyyy")), m);
        cmbRefDest->addItem(m.toString(QStringLiteral("MM/yyyy")), m);
    }
}

void TFrmManutencaoContrRess::btnProcessarClick()
{
    const QDate origem = cmbRefOri->currentData().toDate();
    const QDate destino = cmbRefDest->currentData().toDate();
    // An empty list gives an invalid currentData, so the click does nothing and shows no message.
    if (!origem.isValid() || !destino.isValid())
        return;
    // A non-empty text from MensagemMesmoMes refuses the pair and is shown as an error before
    // anything is asked.
    if (const QString m = MensagemMesmoMes(origem, destino); !m.isEmpty()) {
        showError(m);
        return;
    }
    if (!askYesNo(QStringLiteral("Todos os dados referentes dos Contratos de Resseguro Mês de Referência (Destino) serão substituidos pelo "
                                 "Mês de Referência (Origem). \rOs dados informados no Q51 e Q51A serão apagados. \rConfirma procedimento? ")))
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    // This check runs after the confirmation and before the busy page appears; a message here is
    // informational and stops the copy.
    if (const QString m = VerificaCopiaContratos(c, empresa, origem, destino); !m.isEmpty()) {
        showInformation(m);
        return;
    }
    NbPagina->setCurrentWidget(PagDelIns);
    // Volta's destructor brings back the month page on every exit from this point on: the error
    // return, the nothing-copied return, normal completion, or an exception that is not a
    // std::exception and passes through.
    struct Volta {
        TFrmManutencaoContrRess *f;
        ~Volta() { f->NbPagina->setCurrentWidget(f->PagPrinc); }
    } volta{this};
    int copiados = 0;
    try {
        // For each step the label is updated and pending events are processed without user input,
        // so the label and progress bar repaint during the long copy while clicks and typing wait.
        copiados = CopiaContratos(c, empresa, origem, destino, [this](const QString &etapa) {
            LblInfo->setText(etapa);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &) {
        // Any std::exception ends in the same generic message, and its text is not shown.
        showError(QStringLiteral("Erro na cópia dos dados"));
        return;
    }
    if (copiados == 0) {
        // Nothing of the origin qualifies: the destination is kept as it was.
        showInformation(QStringLiteral("Nenhum contrato em aberto do Mês de Referência (Origem) tem ramo operado no Mês de Referência "
                                       "(Destino). Nada foi alterado."));
        return;
    }
    // Shown only when at least one contract was copied.
    showInformation(QStringLiteral("Atualização Concluída"));
}

} // namespace qor
