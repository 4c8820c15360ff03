/*
 * A register dialog for fund assets, built on TFrmBensRegistro. It adds a panel above the pages
 * with a fund combo and a fund-of-quotas combo; the quota combo is shown only from
 * InicioFundosCotas on. Choosing a fund reloads its funds of quotas and then rebuilds the register
 * descriptor from both selections and the month, reopening every page. A change of company or
 * month (DoChangeFilter) relays out the panel and reloads the funds before the base class runs.
 * VerificaAbertura refuses to open without a database or without plans with funds.
 */
#include "quadros/funds/ui/AtivosFundos.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace qor {

using fundos::MembroAtivos;

namespace {

// Signals are blocked so that clearing and refilling the combo does not fire the
// currentIndexChanged handlers. Items show the formatted CNPJ and carry the raw one as data. The
// first item is selected, or none (-1) when the list is empty.
void carregaCnpjs(QComboBox *c, const QStringList &cnpjs)
{
    QSignalBlocker b(c);
    c->clear();
    for (const QString &f : cnpjs)
        c->addItem(FormataCPFCNPJ(f), f);
    c->setCurrentIndex(cnpjs.isEmpty() ? -1 : 0);
}

} // namespace

TFrmAtivosFundosRegistro::TFrmAtivosFundosRegistro(MembroAtivos membro, QWidget *parent)
    : TFrmBensRegistro(fundos::RegistroAtivosFundos(membro), parent)
    , m_membroFundo(membro)
{
    PnlCNPJFundo = new QFrame(this);
    PnlCNPJFundo->setObjectName(QStringLiteral("PnlCNPJFundo"));
    PnlCNPJFundo->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(PnlCNPJFundo);
    g->setContentsMargins(6, 4, 6, 4);
    lblCGCFundo = new QLabel(QStringLiteral("CNPJ do FIE:"), PnlCNPJFundo);
    cmbCGCFundo = new QComboBox(PnlCNPJFundo);
    cmbCGCFundo->setObjectName(QStringLiteral("cmbCGCFundo"));
    cmbCGCFundo->setMinimumWidth(170);
    lblCGCFundo->setBuddy(cmbCGCFundo);
    lblCGCFundoFIQE = new QLabel(QStringLiteral("CNPJ do FIFE:"), PnlCNPJFundo);
    cmbCGCFundoFIQE = new QComboBox(PnlCNPJFundo);
    cmbCGCFundoFIQE->setObjectName(membro == MembroAtivos::FIE ? QStringLiteral("ComboBox1") : QStringLiteral("cmbCGCFundoFIQE"));
    cmbCGCFundoFIQE->setMinimumWidth(170);
    lblCGCFundoFIQE->setBuddy(cmbCGCFundoFIQE);
    g->addWidget(lblCGCFundo, 0, 0);
    g->addWidget(cmbCGCFundo, 0, 1);
    g->addWidget(lblCGCFundoFIQE, 1, 0);
    g->addWidget(cmbCGCFundoFIQE, 1, 1);
    g->setColumnStretch(2, 1);
    adicionaAcimaDasPaginas(PnlCNPJFundo);

    // A fund change reloads the quota list before applying it; a quota change only applies.
    connect(cmbCGCFundo, &QComboBox::currentIndexChanged, this, [this] { ExecutaProtegido([this] { cmbCGCFundoClick(); }); });
    connect(cmbCGCFundoFIQE, &QComboBox::currentIndexChanged, this, [this] { ExecutaProtegido([this] { aplicaFundo(); }); });
    // Called at construction so the quota row starts hidden for months before InicioFundosCotas.
    layoutPorMes();
}

QString TFrmAtivosFundosRegistro::fundoSelecionado() const { return cmbCGCFundo->currentData().toString(); }

// Before the quota era this returns a null string even if the combo still holds a value.
QString TFrmAtivosFundosRegistro::fundoCotasSelecionado() const
{
    if (selecao().MesReferenciaSelecionado() < fundos::InicioFundosCotas())
        return QString();
    return cmbCGCFundoFIQE->currentData().toString();
}

// m_cotasCarregadas tells the descriptor whether the selected fund had funds of quotas.
ativos::MembroRegistro TFrmAtivosFundosRegistro::descritorAtual() const
{
    return fundos::RegistroAtivosFundos(m_membroFundo, fundoSelecionado(), fundoCotasSelecionado(),
                                        selecao().MesReferenciaSelecionado(), m_cotasCarregadas);
}

void TFrmAtivosFundosRegistro::layoutPorMes()
{
    const bool cotas = selecao().MesReferenciaSelecionado() >= fundos::InicioFundosCotas();
    lblCGCFundoFIQE->setVisible(cotas);
    cmbCGCFundoFIQE->setVisible(cotas);
}

void TFrmAtivosFundosRegistro::carregaFundos()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    const QStringList l = c ? fundos::FundosDoRegistro(*c, m_membroFundo, selecao().EmpresaSelecionada(),
                                                        selecao().MesReferenciaSelecionado())
                            : QStringList();
    // Because carregaCnpjs selects the first fund with signals blocked, cmbCGCFundoClick does not
    // run. The first fund's quotas are therefore loaded here.
    carregaCnpjs(cmbCGCFundo, l);
    // The funds of quotas of the first fund.
    QStringList cotas;
    if (c && !l.isEmpty() && selecao().MesReferenciaSelecionado() >= fundos::InicioFundosCotas())
        cotas = fundos::FundosDeCotas(*c, l.first());
    carregaCotas(cotas);
}

void TFrmAtivosFundosRegistro::carregaCotas(const QStringList &cotas)
{
    carregaCnpjs(cmbCGCFundoFIQE, cotas);
    m_cotasCarregadas = !cotas.isEmpty();
    // With FIE and a non-empty list, a blank item is appended with signals blocked. Choosing it
    // makes fundoCotasSelecionado return an empty string.
    if (m_cotasCarregadas && m_membroFundo == MembroAtivos::FIE) {
        QSignalBlocker b(cmbCGCFundoFIQE);
        cmbCGCFundoFIQE->addItem(QString(), QString());
    }
    // The quota combo stays disabled when the fund has no funds of quotas.
    cmbCGCFundoFIQE->setEnabled(m_cotasCarregadas);
}

void TFrmAtivosFundosRegistro::cmbCGCFundoClick()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    QStringList cotas;
    if (c && !fundoSelecionado().isEmpty() && selecao().MesReferenciaSelecionado() >= fundos::InicioFundosCotas())
        cotas = fundos::FundosDeCotas(*c, fundoSelecionado());
    carregaCotas(cotas);
    // Applied after the quotas are reloaded, so the descriptor uses the new quota selection.
    aplicaFundo();
}

void TFrmAtivosFundosRegistro::aplicaFundo()
{
    // The descriptor is set before the pages are reopened so they open on the chosen fund.
    aplicaDescritor(descritorAtual());
    reabreTodas();
}

void TFrmAtivosFundosRegistro::DoChangeFilter()
{
    // The combos are refilled for the new company and month before the base class handles the
    // change.
    layoutPorMes();
    carregaFundos();
    TFrmBensRegistro::DoChangeFilter();
}

void TFrmAtivosFundosRegistro::VerificaAbertura(MembroAtivos membro)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Checked before the plans lookup, which needs the connection.
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!fundos::VerificaPlanosComFundos(*c, membro, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
        throw EQorError(QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
}

} // namespace qor
