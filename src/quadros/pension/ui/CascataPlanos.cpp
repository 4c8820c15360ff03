/*
 * A group box of cascading pickers for the selected company and reference month: process, plan
 * type, regime, indexer and fund. A pick refills every box after it, in order. processoClick fills
 * the plans, planoClick fills the regimes, and regimeClick fills the indexers, resolves the plan
 * code and fills the funds. Every step first calls antesDeMudar, and the chain ends with
 * aoEscolher. Refills run under QSignalBlocker, and the next step is driven by a direct call, so
 * the boxes' handlers run only on a user's pick.
 */
#include "quadros/pension/ui/CascataPlanos.h"

#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/pension/ProvMat.h"
#include "quadros/pension/ui/Comum.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qor {

using namespace previdencia;

namespace {

QComboBox *caixa(const char *nome, int largura, QWidget *pai)
{
    auto *cb = new QComboBox(pai);
    cb->setObjectName(QLatin1String(nome));
    cb->setMinimumWidth(largura);
    return cb;
}

} // namespace

CascataPlanos::CascataPlanos(QWidget *parent)
    : QGroupBox(QStringLiteral("Processo:"), parent)
{
    setObjectName(QStringLiteral("grpProcesso"));
    auto *g = new QGridLayout(this);
    cmbProcessos = caixa("cmbProcessos", 180, this);
    g->addWidget(cmbProcessos, 0, 0, 1, 2);
    lblPlanos = new QLabel(QStringLiteral(" Plano:   "), this);
    lblPlanos->setObjectName(QStringLiteral("lblPlanos"));
    cmbPlanos = caixa("cmbPlanos", 180, this);
    g->addWidget(lblPlanos, 0, 2);
    g->addWidget(cmbPlanos, 0, 3);
    lblRegimes = new QLabel(QStringLiteral(" Regime:   "), this);
    lblRegimes->setObjectName(QStringLiteral("lblRegimes"));
    cmbRegimes = caixa("cmbRegimes", 160, this);
    // The drop-down list is wider than the box, so long regime texts stay readable.
    cmbRegimes->view()->setMinimumWidth(300);
    g->addWidget(lblRegimes, 0, 4);
    g->addWidget(cmbRegimes, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Indexador:"), this), 1, 0);
    cmbIndexador = caixa("cmbIndexador", 140, this);
    g->addWidget(cmbIndexador, 1, 1);
    lblFundos = new QLabel(QStringLiteral("Fundo:   "), this);
    lblFundos->setObjectName(QStringLiteral("lblFundos"));
    cmbFundos = caixa("cmbFundos", 160, this);
    g->addWidget(lblFundos, 1, 2);
    g->addWidget(cmbFundos, 1, 3);
    lblPlanoAtivo = new QLabel(QStringLiteral("Plano:"), this);
    lblPlanoAtivo->setObjectName(QStringLiteral("lblPlanoAtivo"));
    txtPlanoAtivo = new QLineEdit(this);
    txtPlanoAtivo->setObjectName(QStringLiteral("txtPlanoAtivo"));
    txtPlanoAtivo->setReadOnly(true);
    txtPlanoAtivo->setMaximumWidth(90);
    g->addWidget(lblPlanoAtivo, 1, 4);
    g->addWidget(txtPlanoAtivo, 1, 5, Qt::AlignLeft);
    g->setColumnStretch(6, 1);

    const auto liga = [this](QComboBox *cb, void (CascataPlanos::*fn)()) {
        // The pointer-to-member lets a single lambda tie each box to its handler, and every
        // handler runs through ExecutaProtegido.
        connect(cb, &QComboBox::activated, this, [this, fn] { ExecutaProtegido([this, fn] { (this->*fn)(); }); });
    };
    liga(cmbProcessos, &CascataPlanos::processoClick);
    liga(cmbPlanos, &CascataPlanos::planoClick);
    liga(cmbRegimes, &CascataPlanos::regimeClick);
    liga(cmbIndexador, &CascataPlanos::indexadorClick);
    liga(cmbFundos, &CascataPlanos::fundoClick);
    // Applies the default configuration, so the visibility rules hold from construction.
    configura(m_config);
}

void CascataPlanos::configura(const Config &c)
{
    m_config = c;
    // A capitalisation plan has no plan-type or regime step, so those boxes are hidden and later
    // skipped.
    const bool comPlano = c.tipoPlano != kTipoCapitalizacao;
    for (QWidget *w : {static_cast<QWidget *>(lblPlanos), static_cast<QWidget *>(cmbPlanos),
                       static_cast<QWidget *>(lblRegimes), static_cast<QWidget *>(cmbRegimes)})
        w->setVisible(comPlano);
    lblFundos->setVisible(c.comFundos && comPlano);
    cmbFundos->setVisible(c.comFundos && comPlano);
    lblPlanoAtivo->setVisible(c.tipoPlano == kTipoTradicional);
    txtPlanoAtivo->setVisible(c.tipoPlano == kTipoTradicional);
}

FiltroPlanos CascataPlanos::filtroProcessos() const
{
    FiltroPlanos f;
    f.empresa = selecao().EmpresaSelecionada();
    f.tipos = FamiliaDoPlano(m_config.tipoPlano, selecao().MesReferenciaSelecionado()).tipos;
    // The situation filter applies only to traditional plans, or to every kind when
    // situacaoEmTodos is set.
    if (m_config.tipoPlano == kTipoTradicional || m_config.situacaoEmTodos)
        f.situacao = m_config.situacao;
    return f;
}

FiltroPlanos CascataPlanos::filtroPlanos() const
{
    FiltroPlanos f = filtroProcessos();
    const int i = cmbProcessos->currentIndex();
    // With processosPorTipo, the chosen process's tpCodigo alone replaces the family, and the
    // other four slots are zero; otherwise the family is taken again, this time with
    // corteNasListas.
    if (m_config.processosPorTipo && i >= 0 && i < m_processos.size())
        f.tipos = {m_processos[i].tpCodigo, 0, 0, 0, 0};
    else
        f.tipos = FamiliaDoPlano(m_config.tipoPlano, selecao().MesReferenciaSelecionado(), m_config.corteNasListas).tipos;
    return f;
}

QString CascataPlanos::processo() const
{
    const int i = cmbProcessos->currentIndex();
    // An empty string means no process is chosen; each later step checks for it.
    return i >= 0 && i < m_processos.size() ? m_processos[i].numProc : QString();
}

QString CascataPlanos::fundo() const
{
    // Empty when funds are not configured or none is chosen.
    return m_config.comFundos && cmbFundos->currentIndex() >= 0 ? cmbFundos->currentText() : QString();
}

void CascataPlanos::avisa()
{
    if (aoEscolher)
        aoEscolher();
}

void CascataPlanos::recarrega()
{
    if (antesDeMudar)
        antesDeMudar();
    // The chosen plan stays cleared until resolve finds one.
    m_plano = 0;
    {
        const QSignalBlocker b(cmbProcessos);
        cmbProcessos->clear();
        m_processos = Processos(conexaoPrincipal(), filtroProcessos(), m_config.processosPorTipo);
        for (const ProcessoPlano &p : std::as_const(m_processos))
            cmbProcessos->addItem(p.numProc);
        // The cascade runs even with no process, which empties every later box.
        cmbProcessos->setCurrentIndex(cmbProcessos->count() > 0 ? 0 : -1);
    }
    processoClick();
}

void CascataPlanos::processoClick()
{
    Espera espera;
    if (antesDeMudar)
        antesDeMudar();
    {
        const QSignalBlocker b(cmbPlanos);
        cmbPlanos->clear();
        // For capitalisation the plan box stays empty, so planoClick sees index -1 and leaves the
        // regimes empty.
        if (!processo().isEmpty() && m_config.tipoPlano != kTipoCapitalizacao)
            for (const Opcao &o : TiposDoProcesso(conexaoPrincipal(), filtroPlanos(), processo()))
                cmbPlanos->addItem(o.texto, o.chave);
        cmbPlanos->setCurrentIndex(cmbPlanos->count() > 0 ? 0 : -1);
    }
    planoClick();
}

void CascataPlanos::planoClick()
{
    if (antesDeMudar)
        antesDeMudar();
    {
        const QSignalBlocker b(cmbRegimes);
        cmbRegimes->clear();
        m_regimes.clear();
        if (!processo().isEmpty() && cmbPlanos->currentIndex() >= 0)
            m_regimes = Regimes(conexaoPrincipal(), filtroPlanos(), processo(), cmbPlanos->currentData(), m_config.regimesDistintos);
        for (const RegimePlano &r : std::as_const(m_regimes))
            cmbRegimes->addItem(r.texto(), r.trgCodigo);
        cmbRegimes->setCurrentIndex(cmbRegimes->count() > 0 ? 0 : -1);
    }
    regimeClick();
}

void CascataPlanos::regimeClick()
{
    if (antesDeMudar)
        antesDeMudar();
    preencheIndexadores();
    resolve();
    preencheFundos();
    avisa();
}

void CascataPlanos::indexadorClick()
{
    Espera espera;
    if (antesDeMudar)
        antesDeMudar();
    resolve();
    preencheFundos();
    avisa();
}

void CascataPlanos::fundoClick()
{
    if (antesDeMudar)
        antesDeMudar();
    // A fund pick affects no other box, so it only notifies.
    avisa();
}

void CascataPlanos::preencheIndexadores()
{
    const QSignalBlocker b(cmbIndexador);
    cmbIndexador->clear();
    m_indexadores.clear();
    const bool comPlano = m_config.tipoPlano != kTipoCapitalizacao;
    // Capitalisation needs only a process: the indexers are read with null plan and regime, while
    // other kinds also need a chosen regime.
    if (!processo().isEmpty() && (!comPlano || cmbRegimes->currentIndex() >= 0))
        m_indexadores = Indexadores(conexaoPrincipal(), filtroPlanos(), processo(), comPlano ? cmbPlanos->currentData() : QVariant(),
                                    comPlano ? cmbRegimes->currentData() : QVariant());
    for (const IndexadorPlano &i : std::as_const(m_indexadores))
        cmbIndexador->addItem(i.indnome);
    cmbIndexador->setCurrentIndex(cmbIndexador->count() > 0 ? 0 : -1);
}

void CascataPlanos::resolve()
{
    EscolhaPlano e;
    e.numProc = processo();
    e.tpbSeq = cmbPlanos->currentIndex() >= 0 ? cmbPlanos->currentData() : QVariant();
    const int r = cmbRegimes->currentIndex();
    if (r >= 0 && r < m_regimes.size()) {
        e.trgCodigo = m_regimes[r].trgCodigo;
        e.tpRenId = m_regimes[r].tpRenId;
    }
    const int i = cmbIndexador->currentIndex();
    if (i >= 0 && i < m_indexadores.size())
        e.indid = m_indexadores[i].indid;
    // With no process the code is 0; otherwise it is resolved from whichever parts are chosen, and
    // unchosen parts stay at the defaults of EscolhaPlano.
    m_plano = e.numProc.isEmpty() ? 0 : CodigoPlano(conexaoPrincipal(), filtroPlanos(), m_config.tipoPlano, e, m_config.comRenda);
    // Shows the chosen indexer's active plan text, or clears it when there is none.
    txtPlanoAtivo->setText(i >= 0 && i < m_indexadores.size() ? m_indexadores[i].ativo() : QString());
}

void CascataPlanos::preencheFundos()
{
    if (!m_config.comFundos)
        return;
    // The fund chosen before is remembered by its text and chosen again if the refill still offers
    // it; otherwise the first fund is taken, or none.
    const QString antes = cmbFundos->currentText();
    const QSignalBlocker b(cmbFundos);
    cmbFundos->clear();
    // Funds are read only once a plan code has been resolved.
    if (m_plano > 0)
        cmbFundos->addItems(FundosDoPlanoProcesso(conexaoPrincipal(), selecao().EmpresaSelecionada(), m_plano, processo()));
    const int k = cmbFundos->findText(antes);
    cmbFundos->setCurrentIndex(k >= 0 ? k : (cmbFundos->count() > 0 ? 0 : -1));
}

} // namespace qor
