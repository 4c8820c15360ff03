/*
 * A field-grid window for reinsurance movements. One class serves both kinds, accepted (Aceite)
 * and passed on (Repasse), through m_tipo, and TfrmMovResRepasse opens through the same template.
 * Two drop-down lists above the grid choose a contract and then a reinsurer of that contract. The
 * grid's descriptor depends on whether both are chosen. Each change first saves pending typing
 * with Grava, so values go to the key they were typed under. Then the reinsurer list and the grid
 * are reloaded.
 */
#include "quadros/reinsurance/ui/MovRes.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace qor {

using namespace resseguro;

TfrmMovResAceite::TfrmMovResAceite(MovResTipo tipo, QWidget *parent)
    : TfrmQuadroCampos(DescritorMovRes(tipo, false), TituloMovRes(tipo), parent)
    , m_tipo(tipo)
{
    // The object name, base form and validated form all follow the type, so the Aceite and Repasse
    // windows stay distinct.
    setObjectName(tipo == MovResTipo::Aceite ? QStringLiteral("frmMovResAceite") : QStringLiteral("frmMovResRepasse"));
    setQuadroBase(QuadroMovRes(tipo));
    setValidaQuadros(QString::number(QuadroMovRes(tipo)));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    auto *topo = new QWidget(this);
    auto *g = new QGridLayout(topo);
    g->setContentsMargins(0, 4, 0, 4);
    DbContrato = new QComboBox(topo);
    DbContrato->setObjectName(QStringLiteral("DbContrato"));
    dbResseguradora = new QComboBox(topo);
    dbResseguradora->setObjectName(QStringLiteral("dbResseguradora"));
    g->addWidget(new QLabel(QStringLiteral("Contrato: "), topo), 0, 0);
    g->addWidget(DbContrato, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Resseguradora/Seguradora"), topo), 1, 0);
    g->addWidget(dbResseguradora, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("*O Valor lançado nos campos deve ser em Real"), topo), 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    insereAcimaDaGrade(topo);
    connect(DbContrato, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { DbContratoClick(); }); });
    connect(dbResseguradora, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { dbResseguradoraClick(); }); });
}

template <class T>
T *TfrmMovResAceite::abreTipo(MovResTipo tipo)
{
    // The window does not open when the selected company and month have no contracts of this type:
    // a warning is shown and nullptr is returned.
    if (ContratosMovRes(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), tipo)
            .isEmpty()) {
        showWarning(MensagemSemContratosMovRes(tipo));
        return nullptr;
    }
    return ShowOrCreateForm<T>();
}

TfrmMovResAceite *TfrmMovResAceite::Abre() { return abreTipo<TfrmMovResAceite>(MovResTipo::Aceite); }
TfrmMovResRepasse *TfrmMovResRepasse::Abre() { return abreTipo<TfrmMovResRepasse>(MovResTipo::Repasse); }

QVariantList TfrmMovResAceite::extrasAtuais() const
{
    const QVariant k = DbContrato->currentData(), r = dbResseguradora->currentData();
    // A missing choice becomes -1 instead of an invalid QVariant, so the list always holds two
    // values: contract first, then reinsurer.
    return {k.isValid() ? k : QVariant(-1), r.isValid() ? r : QVariant(-1)};
}

void TfrmMovResAceite::recarregaChave()
{
    // Without a contract and a reinsurer there is nothing to type.
    const bool chave = DbContrato->currentIndex() >= 0 && dbResseguradora->currentIndex() >= 0;
    // The descriptor is rebuilt with the key flag before recarrega reads the rows again, so
    // choosing or clearing a key changes which fields the grid offers.
    painel()->defineDescritor(DescritorMovRes(m_tipo, chave));
    recarrega();
}

void TfrmMovResAceite::preencheResseguradoras()
{
    // No signals are sent while the list is rebuilt. With no contract chosen the list stays empty,
    // and after a refill nothing is chosen, so the user must pick a reinsurer again.
    const QSignalBlocker b(dbResseguradora);
    dbResseguradora->clear();
    if (DbContrato->currentIndex() < 0)
        return;
    for (const ItemMarcado &r : ResseguradorasContratoR(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(),
                                                        selecao().MesReferenciaSelecionado(), DbContrato->currentData().toInt()))
        dbResseguradora->addItem(r.nome, r.chave);
    dbResseguradora->setCurrentIndex(-1);
}

void TfrmMovResAceite::DbContratoClick()
{
    // Saving comes before the contract changes, so values typed in the grid are stored under the
    // old contract and reinsurer.
    Grava();
    preencheResseguradoras();
    recarregaChave();
}

void TfrmMovResAceite::dbResseguradoraClick()
{
    Grava();
    recarregaChave();
}

void TfrmMovResAceite::DoChangeFilter()
{
    try {
        // Unlike the click handlers, a failed save here is only shown, and the lists and grid are
        // still refreshed for the new company or month.
        Grava();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The contracts follow the company and month: a contract of another
    // month is never offered.
    const QVariant antes = DbContrato->currentData();
    {
        const QSignalBlocker b(DbContrato);
        DbContrato->clear();
        for (const ItemMarcado &k : ContratosMovRes(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(),
                                                    selecao().MesReferenciaSelecionado(), m_tipo))
            DbContrato->addItem(k.nome, k.chave);
        // The previous contract stays chosen if the new month still offers it. Otherwise findData
        // gives -1, nothing is chosen, and the reinsurer list then stays empty.
        DbContrato->setCurrentIndex(antes.isValid() ? DbContrato->findData(antes) : -1);
    }
    preencheResseguradoras();
    recarregaChave();
}

} // namespace qor
