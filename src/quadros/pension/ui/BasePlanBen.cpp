/*
 * Builds the movement-by-process windows. A base form holds the CascataPlanos choice group, a
 * stacked panel that shows either the value edits or a no-plan message, and a button row. Three
 * subclasses lay out the edits for contributions, benefits paid and redemptions paid. Opening goes
 * through Abre, which resolves a QuadroProcesso and parks it in a file-level variable while the
 * form is created, so the constructor and ChaveInstancia can read it. Once a plan is chosen,
 * carregaLinha opens a one-row query keyed by company, month and plan, and every edit is bound to
 * that row. TerminaEdicao posts or drops that row before the choice changes, on validation and on
 * close, and DoChangeFilter discards unsaved input when the company or month changes.
 */
#include "quadros/pension/ui/BasePlanBen.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/pension/ui/CascataPlanos.h"
#include "quadros/pension/ui/Comum.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// The opener hands the request to the window it creates (and the class's
// instance key reads it).
std::optional<QuadroProcesso> g_pedidoProcesso;

// Returns the parked request's key only while a request for this same movement is parked. At any
// other time, such as a window of this class built outside Abre, the key is the fixed string
// "(default)".
QString chaveDoPedido(MovimentoProcesso m)
{
    if (g_pedidoProcesso && g_pedidoProcesso->movimento == m)
        return g_pedidoProcesso->chave;
    return QStringLiteral("(default)");
}

// Falls back to the traditional type with situation "N" and no new plans when no matching request
// is parked. The fallback dereferences the optional returned by QuadroDoProcesso without a check,
// so it relies on that call yielding a value for these arguments.
QuadroProcesso pedidoOuPadrao(MovimentoProcesso m)
{
    if (g_pedidoProcesso && g_pedidoProcesso->movimento == m)
        return *g_pedidoProcesso;
    return *QuadroDoProcesso(m, kTipoTradicional, QStringLiteral("N"), false);
}

// Checks the plans of the selected company and reference month before resolving the process. When
// QuadroDoProcesso yields nothing, no form is created and null is returned.
template <class T>
TfrmBasePlanBen *abreJanelaProcesso(MovimentoProcesso m, int tipo, const QString &situacao, bool planosNovos)
{
    db::Connection &c = conexaoPrincipal();
    VerificaPlanos(c, selecao().EmpresaSelecionada(), tipo, selecao().MesReferenciaSelecionado());
    const std::optional<QuadroProcesso> q = QuadroDoProcesso(m, tipo, situacao, planosNovos);
    if (!q)
        return nullptr;
    // The request is parked globally because the form is built with only a parent argument. The
    // constructor reads it through pedidoOuPadrao, and the instance key reads it through
    // chaveDoPedido, both during ShowOrCreateForm.
    g_pedidoProcesso = q;
    // The guard's destructor clears the parked request as the function returns, after
    // ShowOrCreateForm has finished, and also when it throws. Without it, a later window of the
    // same movement would pick up a stale request and its key.
    struct Volta {
        ~Volta() { g_pedidoProcesso.reset(); }
    } volta;
    return ShowOrCreateForm<T>();
}

// Gives the centred, word-wrapped column headings placed over the edit grids.
QLabel *cabecalho(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

// m_quadro is set in the initializer list, before the body runs, so subclass constructors can call
// aplica(quadro()). The base constructor itself never calls aplica.
TfrmBasePlanBen::TfrmBasePlanBen(MovimentoProcesso movimento, QWidget *parent)
    : TFormQORMDI(parent)
    , m_movimento(movimento)
    , m_quadro(pedidoOuPadrao(movimento))
{
    auto *raiz = new QVBoxLayout(this);
    grpProcesso = new CascataPlanos(this);
    // Before the cascade changes its choice, the pending row is ended (posted or dropped), so
    // typed values are never carried over to another plan. After a choice, the row of the newly
    // chosen plan is read.
    grpProcesso->antesDeMudar = [this] { TerminaEdicao(); };
    grpProcesso->aoEscolher = [this] { carregaLinha(); };
    // These members are aliases of the controls the cascade owns, so the form exposes the same
    // combo and label objects under its own names.
    cmbProcessos = grpProcesso->cmbProcessos;
    cmbPlanos = grpProcesso->cmbPlanos;
    cmbRegimes = grpProcesso->cmbRegimes;
    cmbIndexador = grpProcesso->cmbIndexador;
    lblPlanos = grpProcesso->lblPlanos;
    lblRegimes = grpProcesso->lblRegimes;
    lblPlanoAtivo = grpProcesso->lblPlanoAtivo;
    txtPlanoAtivo = grpProcesso->txtPlanoAtivo;
    raiz->addWidget(grpProcesso);

    // Page m_area holds the value edits and page pnlSemPlano holds the message. carregaLinha
    // switches between them depending on whether a plan code was resolved.
    pnlEntrada = new QStackedWidget(this);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    m_area = new QWidget(pnlEntrada);
    m_area->setObjectName(QStringLiteral("pnlValores"));
    pnlEntrada->addWidget(m_area);
    pnlSemPlano = new QLabel(QString::fromUtf8(kMsgSemPlanoSelecao), pnlEntrada);
    pnlSemPlano->setObjectName(QStringLiteral("pnlSemPlano"));
    pnlSemPlano->setAlignment(Qt::AlignCenter);
    pnlSemPlano->setWordWrap(true);
    pnlSemPlano->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    pnlEntrada->addWidget(pnlSemPlano);
    raiz->addWidget(pnlEntrada, 1);

    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApagar = botoes->adiciona(QStringLiteral("btnApagar"), QStringLiteral("Apagar"),
                                 QStringLiteral("Limpar todo o conteúdo digitado"), [this] { btnApagarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);

    // The form owns the query, and it has no connection, SQL or keys until carregaLinha sets them.
    // TerminaEdicao and DoChangeFilter check isActive before touching it for that reason.
    m_valores = new db::Query(nullptr, this);
    // A new row takes its keys when it is stored, so that an untouched new
    // row counts as unmodified and is dropped.
    connect(m_valores, &db::Query::beforePost, this, [this] {
        // Only a row being inserted is stamped. A row opened from the table already carries its
        // keys and is left alone.
        if (m_valores->state() != db::DatasetState::Insert)
            return;
        // The stamped values are the keys captured by carregaLinha when the row was read, not the
        // current selection.
        m_valores->setValue(QStringLiteral("entCodigo"), m_empresaLinha);
        m_valores->setValue(QStringLiteral("mrfMesAno"), m_mesLinha);
        m_valores->setValue(QStringLiteral("plnCodigo"), m_planoLinha);
    });
}

TfrmBasePlanBen::~TfrmBasePlanBen() = default;

TfrmBasePlanBen *TfrmBasePlanBen::Abre(MovimentoProcesso movimento, int TipoPlano, const QString &Situacao, bool PlanosNovos)
{
    switch (movimento) {
    case MovimentoProcesso::Contribuicoes:
        return abreJanelaProcesso<TfrmContribuicoes>(movimento, TipoPlano, Situacao, PlanosNovos);
    case MovimentoProcesso::Beneficios:
        return abreJanelaProcesso<TfrmBeneficiosPagos>(movimento, TipoPlano, Situacao, PlanosNovos);
    case MovimentoProcesso::Resgates:
        break;
    }
    return abreJanelaProcesso<TfrmResgatesPagos>(movimento, TipoPlano, Situacao, PlanosNovos);
}

// Applies a resolved process to the window. The title comes from the process, and quaID gives both
// the base board and the validation list. The cascade is configured with the plan type and
// situation. Distinct regimes are requested only for contributions, which also get their own
// no-plan message.
void TfrmBasePlanBen::aplica(const QuadroProcesso &q)
{
    m_quadro = q;
    setWindowTitle(q.titulo);
    setQuadroBase(q.quaID);
    setValidaQuadros(QString::number(q.quaID));
    CascataPlanos::Config cfg;
    cfg.tipoPlano = q.tipo;
    cfg.situacao = q.situacao;
    cfg.regimesDistintos = m_movimento == MovimentoProcesso::Contribuicoes;
    grpProcesso->configura(cfg);
    if (m_movimento == MovimentoProcesso::Contribuicoes)
        pnlSemPlano->setText(QString::fromUtf8(kMsgSemPlanoContribuicoes));
}

// The object name is "txt" followed by the column without its first three characters, so
// "ctaIdade2" gives "txtIdade2". Every edit is kept in m_edicoes so the row can be written or
// re-read through all of them in one pass.
TZORPADBEdit *TfrmBasePlanBen::edicao(const QString &coluna, int largura)
{
    auto *e = new TZORPADBEdit(m_area);
    e->setObjectName(QStringLiteral("txt") + coluna.mid(3));
    e->setMaxLength(largura);
    e->setDataset(m_valores);
    e->setDataField(coluna);
    e->setMinimumWidth(90);
    m_edicoes << e;
    return e;
}

int TfrmBasePlanBen::CodigoPlano() const { return grpProcesso->plano(); }

// The edits first write their text into the row, so isModified also counts typing that the edit
// had not yet committed.
void TfrmBasePlanBen::TerminaEdicao()
{
    for (TZORPADBEdit *e : std::as_const(m_edicoes))
        e->updateRecord();
    // With the query closed (no plan chosen, or after a filter change) there is nothing to end.
    if (!m_valores->isActive())
        return;
    const db::DatasetState s = m_valores->state();
    if (s != db::DatasetState::Insert && s != db::DatasetState::Edit)
        return;
    // An appended row with nothing typed is cancelled rather than posted, so merely looking at a
    // plan stores no row. A post may raise on a refused row, which the caller sees.
    if (m_valores->isModified())
        m_valores->post();
    else
        m_valores->cancel();
}

void TfrmBasePlanBen::DoChangeFilter()
{
    // What was typed belongs to the company and month it was typed for.
    if (m_valores->isActive()) {
        // Unsaved input is cancelled, never posted, since it was typed for the previous company or
        // month.
        const db::DatasetState s = m_valores->state();
        if (s == db::DatasetState::Insert || s == db::DatasetState::Edit)
            m_valores->cancel();
        m_valores->close();
    }
    // A VGBL window is closed when the selected company lacks the individual-life operation. The
    // close is queued so that it runs after this filter change has returned.
    if (m_quadro.tipo == kTipoVGBL && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QString::fromUtf8(kMsgSomenteVida));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    // Required-field marks are cleared from the closed query. carregaLinha marks them again for
    // the quaID of this window once a row is read.
    validation::dmProcessaValidacao().DesmarcaCamposObrigatorios(*m_valores);
    grpProcesso->recarrega();
}

void TfrmBasePlanBen::cmbProcessosClick() { grpProcesso->processoClick(); }
void TfrmBasePlanBen::cmbPlanosClick() { grpProcesso->planoClick(); }
void TfrmBasePlanBen::cmbRegimesClick() { grpProcesso->regimeClick(); }
void TfrmBasePlanBen::cmbIndexadorClick() { grpProcesso->indexadorClick(); }

// The keys are captured from the selection at load time, so the beforePost handler stamps a new
// row with the company, month and plan it was opened for.
void TfrmBasePlanBen::carregaLinha()
{
    if (m_valores->isActive())
        m_valores->close();
    // A plan code below 1 means no plan matches the current choice. The message page is shown and
    // the query stays closed.
    if (CodigoPlano() < 1) {
        pnlEntrada->setCurrentWidget(pnlSemPlano);
        return;
    }
    m_empresaLinha = selecao().EmpresaSelecionada();
    m_mesLinha = selecao().MesReferenciaSelecionado();
    m_planoLinha = CodigoPlano();
    m_valores->setConnection(&conexaoPrincipal());
    m_valores->setSql(SqlLinhaMovimento(m_movimento));
    m_valores->setUpdateTable(TabelaMovimento(m_movimento));
    // Setting the key fields lets the query locate the row for updates and deletes by company,
    // month and plan.
    m_valores->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("plnCodigo")});
    m_valores->setParam(QStringLiteral("entCodigo"), m_empresaLinha, ftString);
    m_valores->setParam(QStringLiteral("mrfMesAno"), m_mesLinha, ftDateTime);
    m_valores->setParam(QStringLiteral("plnCodigo"), m_planoLinha, db::FieldType::Integer);
    m_valores->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*m_valores, m_quadro.quaID);
    // A plan with no stored row gets an appended empty row to type into. That row stays unmodified
    // until something is typed, so TerminaEdicao cancels it if it is left untouched.
    if (m_valores->isEmpty())
        m_valores->append();
    // Each edit is refreshed from the newly read or appended row before the value page is shown.
    for (TZORPADBEdit *ed : std::as_const(m_edicoes))
        ed->loadFromField();
    pnlEntrada->setCurrentWidget(m_area);
}

// Pending text is committed first, then the row is put into edit. Each movement column not listed
// in mantidas (compared ignoring case) is set to null. For example, {"rgtCarregPost"} leaves that
// column's value in place. The row is not posted here, and the edits are re-read so the screen
// shows the emptied values.
void TfrmBasePlanBen::esvaziaLinha(const QStringList &mantidas)
{
    for (TZORPADBEdit *e : std::as_const(m_edicoes))
        e->updateRecord();
    m_valores->edit();
    for (const QString &c : ColunasMovimento(m_movimento))
        if (!mantidas.contains(c, Qt::CaseInsensitive))
            m_valores->setValue(c, QVariant());
    for (TZORPADBEdit *e : std::as_const(m_edicoes))
        e->loadFromField();
}

// The row is ended before the validation dialog runs, so validation works on what was typed,
// including a row stored for the first time.
void TfrmBasePlanBen::btnValidarClick()
{
    TerminaEdicao();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

// Ends the row and closes the query, so no pending insert or edit survives the window.
void TfrmBasePlanBen::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // A refused post keeps the window open with the message.
    TerminaEdicao();
    if (m_valores->isActive())
        m_valores->close();
}

// ===========================================================================
// Contributions
// ===========================================================================
TfrmContribuicoes::TfrmContribuicoes(QWidget *parent)
    : TfrmBasePlanBen(MovimentoProcesso::Contribuicoes, parent)
{
    // The tooltip replaces the one set by the base button row for this movement.
    setObjectName(QStringLiteral("frmContribuicoes"));
    btnApagar->setToolTip(QStringLiteral("Limpar todos os campos digitados"));
    auto *v = new QVBoxLayout(areaEdicao());
    auto *g = new QGridLayout;
    // The value and time headings start empty. aplica fills them according to whether the plan
    // type is individual life.
    lblValor = cabecalho(QString(), areaEdicao());
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblTempo = cabecalho(QString(), areaEdicao());
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    g->addWidget(lblValor, 0, 1);
    g->addWidget(cabecalho(QStringLiteral("Idade"), areaEdicao()), 0, 2);
    g->addWidget(cabecalho(QStringLiteral("Freqüência"), areaEdicao()), 0, 3);
    g->addWidget(lblTempo, 0, 4);
    // Lays out four bands. Band f binds the contribution, age, frequency and contribution-time
    // columns with f appended, so band 3 uses ctaContribuicao3 through ctaTempoCont3.
    for (int f = 1; f <= 4; ++f) {
        g->addWidget(new QLabel(QStringLiteral("Faixa %1").arg(f), areaEdicao()), f, 0);
        g->addWidget(edicao(QStringLiteral("ctaContribuicao%1").arg(f)), f, 1);
        g->addWidget(edicao(QStringLiteral("ctaIdade%1").arg(f)), f, 2);
        g->addWidget(edicao(QStringLiteral("ctaFrequencia%1").arg(f)), f, 3);
        g->addWidget(edicao(QStringLiteral("ctaTempoCont%1").arg(f)), f, 4);
    }
    v->addLayout(g);
    auto *c = new QHBoxLayout;
    c->addWidget(new QLabel(QStringLiteral("Carregamento:"), areaEdicao()));
    c->addWidget(edicao(QStringLiteral("ctaCarregamento")));
    c->addStretch();
    v->addLayout(c);
    auto *part = new QGroupBox(QStringLiteral("Número de participantes"), areaEdicao());
    auto *pl = new QGridLayout(part);
    const char *const rotulos[4] = {"Anterior:", "Inclusões:", "Exclusões:", "Cancelamentos:"};
    const char *const colunas[4] = {"ctaQtdPartAnterior", "ctaQtdPartInclusos", "ctaQtdPartExclusos", "ctaQtdPartCancelados"};
    for (int i = 0; i < 4; ++i) {
        pl->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), part), 0, i);
        // The edit is created on the editing area and then moved into the group box, so the box's
        // grid lays it out. It remains a descendant of the area, where findChildren still reaches
        // it.
        auto *e = edicao(QLatin1String(colunas[i]));
        e->setParent(part);
        pl->addWidget(e, 1, i);
    }
    v->addWidget(part);
    v->addStretch();
    // Registered first with section 0. aplica registers it again with the section chosen by the
    // plan type.
    RegisterControlInfo(QStringLiteral("txtContribuicao1"), QStringLiteral("Contribuicoes"), QStringLiteral("ctaContribuicao1"),
                        QStringLiteral("Valor da Contribuição - Faixa 1"), 0);
    resize(minimumSizeHint().expandedTo(QSize(720, 330)));
    // aplica is called last because this override writes to lblValor and lblTempo, which must
    // already exist.
    aplica(quadro());
}

// Reads the parked request, so windows for different processes of this movement get different
// keys.
QString TfrmContribuicoes::ChaveInstancia() { return chaveDoPedido(MovimentoProcesso::Contribuicoes); }

// Abre serves the traditional type in situation "N". AbreBloqueados serves situation "B".
// AbrePorTipo serves any given type in situation "N". The last two never ask for new plans.
TfrmBasePlanBen *TfrmContribuicoes::Abre(bool PlanosNovos)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Contribuicoes, kTipoTradicional, QStringLiteral("N"), PlanosNovos);
}
TfrmBasePlanBen *TfrmContribuicoes::AbreBloqueados()
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Contribuicoes, kTipoTradicional, QStringLiteral("B"), false);
}
TfrmBasePlanBen *TfrmContribuicoes::AbrePorTipo(int TipoPlano)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Contribuicoes, TipoPlano, QStringLiteral("N"), false);
}

void TfrmContribuicoes::aplica(const QuadroProcesso &q)
{
    TfrmBasePlanBen::aplica(q);
    // Individual life switches both headings to premium wording and the help to section 1. Every
    // other type uses the contribution wording and section 0.
    const bool vida = q.tipo == kTipoVidaIndividual;
    lblValor->setText(vida ? QStringLiteral("Valor de prêmios retidos") : QStringLiteral("Valor de contribuição"));
    lblTempo->setText(vida ? QStringLiteral("Tempo") : QStringLiteral("Tempo de contribuição"));
    // Help section 1 of the field's text for individual life.
    RegisterControlInfo(QStringLiteral("txtContribuicao1"), QStringLiteral("Contribuicoes"), QStringLiteral("ctaContribuicao1"),
                        QStringLiteral("Valor da Contribuição - Faixa 1"), vida ? 1 : 0);
}

// For contributions, clearing removes the stored row itself. An appended row with nothing typed is
// left as it is. An appended row with typing is cancelled. A stored row first has any pending edit
// cancelled and is then deleted. carregaLinha then re-reads the plan, which appends a fresh empty
// row.
void TfrmContribuicoes::btnApagarClick()
{
    // Uses findChildren, which searches recursively, so edits moved into the participants box are
    // reached as well.
    for (TZORPADBEdit *e : areaEdicao()->findChildren<TZORPADBEdit *>())
        e->updateRecord();
    db::Query *q = valores();
    if (!q->isActive() || (q->state() == db::DatasetState::Insert && !q->isModified()))
        return;
    // The stored row goes; the plan starts again from an empty row.
    if (q->state() == db::DatasetState::Insert)
        q->cancel();
    else {
        if (q->state() == db::DatasetState::Edit)
            q->cancel();
        q->deleteRecord();
    }
    carregaLinha();
}

// ===========================================================================
// Benefits paid
// ===========================================================================
TfrmBeneficiosPagos::TfrmBeneficiosPagos(QWidget *parent)
    : TfrmBasePlanBen(MovimentoProcesso::Beneficios, parent)
{
    // Uses the base flow for reading and ending the row; only the layout and the clearing differ.
    setObjectName(QStringLiteral("frmBeneficiosPagos"));
    auto *v = new QVBoxLayout(areaEdicao());
    auto *g = new QGridLayout;
    const char *const titulos[4] = {"Benefício", "Idade", "Freqüência", "Permanência"};
    const char *const prefixos[4] = {"benBeneficio", "benIdade", "benFrequencia", "benTempoPerm"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(cabecalho(QString::fromUtf8(titulos[c]), areaEdicao()), 0, c + 1);
    for (int f = 1; f <= 4; ++f) {
        g->addWidget(new QLabel(QStringLiteral("Faixa %1").arg(f), areaEdicao()), f, 0);
        for (int c = 0; c < 4; ++c)
            g->addWidget(edicao(QLatin1String(prefixos[c]) + QString::number(f), c == 0 ? 40 : 10), f, c + 1);
    }
    v->addLayout(g);
    auto *qtd = new QGroupBox(QStringLiteral("Quantidade de Beneficiários"), areaEdicao());
    auto *ql = new QGridLayout(qtd);
    const char *const rotulos[4] = {"Anterior", "Inclusos", "Inclusões/Part.", "Exclusos"};
    const char *const colunas[4] = {"benQtdBeneAnterior", "benQtdBeneInclusos", "benQtdBeneInclusosPart", "benQtdBeneExclusos"};
    for (int i = 0; i < 4; ++i) {
        ql->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), qtd), 0, i);
        auto *e = edicao(QLatin1String(colunas[i]));
        e->setParent(qtd);
        ql->addWidget(e, 1, i);
    }
    v->addWidget(qtd);
    v->addStretch();
    resize(minimumSizeHint().expandedTo(QSize(720, 306)));
    aplica(quadro());
    // Registered after aplica. It uses the type of the resolved process and picks section 1 for
    // individual life, otherwise section 0.
    RegisterControlInfo(QStringLiteral("txtBeneficio1"), QStringLiteral("Beneficios"), QStringLiteral("benBeneficio1"),
                        QStringLiteral("Benefício - Faixa 1"), quadro().tipo == kTipoVidaIndividual ? 1 : 0);
}

QString TfrmBeneficiosPagos::ChaveInstancia() { return chaveDoPedido(MovimentoProcesso::Beneficios); }

TfrmBasePlanBen *TfrmBeneficiosPagos::Abre(bool PlanosNovos)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Beneficios, kTipoTradicional, QStringLiteral("N"), PlanosNovos);
}
TfrmBasePlanBen *TfrmBeneficiosPagos::AbreBloqueados()
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Beneficios, kTipoTradicional, QStringLiteral("B"), false);
}
TfrmBasePlanBen *TfrmBeneficiosPagos::AbrePorTipo(int TipoPlano)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Beneficios, TipoPlano, QStringLiteral("N"), false);
}

// For benefits, clearing keeps the row and nulls every movement column, whereas contributions
// delete it. Nothing is posted here.
void TfrmBeneficiosPagos::btnApagarClick()
{
    for (TZORPADBEdit *e : areaEdicao()->findChildren<TZORPADBEdit *>())
        e->updateRecord();
    db::Query *q = valores();
    // A fresh appended row with nothing typed has nothing to clear.
    if (!q->isActive() || (q->state() == db::DatasetState::Insert && !q->isModified()))
        return;
    // Stored empty at the next save.
    esvaziaLinha();
}

// ===========================================================================
// Redemptions paid
// ===========================================================================
TfrmResgatesPagos::TfrmResgatesPagos(QWidget *parent)
    : TfrmBasePlanBen(MovimentoProcesso::Resgates, parent)
{
    // The two pages bind their own edits, and both pages bind rgtCarregPost. aplica shows page 1
    // for VGBL and page 0 for any other type.
    setObjectName(QStringLiteral("frmResgatesPagos"));
    auto *v = new QVBoxLayout(areaEdicao());
    bokResgates = new QStackedWidget(areaEdicao());
    bokResgates->setObjectName(QStringLiteral("bokResgates"));

    auto *pgbl = new QWidget(bokResgates);
    pgbl->setObjectName(QStringLiteral("tabPGBL"));
    auto *gp = new QGridLayout(pgbl);
    gp->addWidget(cabecalho(QStringLiteral("Resgate"), pgbl), 0, 1);
    gp->addWidget(cabecalho(QStringLiteral("Número de Resgatantes"), pgbl), 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Total"), pgbl), 1, 0);
    gp->addWidget(new QLabel(QStringLiteral("Parcial"), pgbl), 2, 0);
    // Each pair is a value column and its count column. Row l+1 holds total, then partial.
    const char *const colunasPgbl[2][2] = {{"rgtTotalValor", "rgtQtdTotal"}, {"rgtParcialValor", "rgtQtdParcial"}};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) {
            auto *e = edicao(QLatin1String(colunasPgbl[l][c]));
            e->setParent(pgbl);
            gp->addWidget(e, l + 1, c + 1);
        }
    gp->addWidget(new QLabel(QStringLiteral("Carregamento :"), pgbl), 3, 0);
    // The loading edit gets a length of 32767 characters. Its default name would be
    // "txtCarregPost" on both pages, so each page's copy is renamed.
    auto *carregPgbl = edicao(QStringLiteral("rgtCarregPost"), 32767);
    carregPgbl->setObjectName(QStringLiteral("txtCarregPostPGBL"));
    carregPgbl->setParent(pgbl);
    gp->addWidget(carregPgbl, 3, 1);
    gp->setRowStretch(4, 1);
    bokResgates->addWidget(pgbl);

    auto *vgbl = new QWidget(bokResgates);
    vgbl->setObjectName(QStringLiteral("tabVGBL"));
    auto *gv = new QGridLayout(vgbl);
    gv->addWidget(cabecalho(QStringLiteral("Valor"), vgbl), 0, 1);
    gv->addWidget(cabecalho(QStringLiteral("Número de Resgatantes"), vgbl), 0, 2);
    gv->addWidget(cabecalho(QStringLiteral("Parcial"), vgbl), 0, 3);
    gv->addWidget(cabecalho(QStringLiteral("Número de Resgatantes"), vgbl), 0, 4);
    // Each line pairs a label with total value, total count, partial value and partial count. The
    // premium line comes first, then the capital-gain line.
    const struct {
        const char *rotulo;
        const char *colunas[4];
    } linhas[2] = {{"Parcela referente a prêmios pagos:",
                    {"rgtPremiosTotal", "rgtQuantResgatantesPremiosTotal", "rgtPremiosParcial", "rgtQuantResgatantesPremiosParcial"}},
                   {"Parcela referente a ganho de capital:",
                    {"rgtGanhosTotal", "rgtQuantResgatantesGanhosTotal", "rgtGanhosParcial", "rgtQuantResgatantesGanhosParcial"}}};
    for (int l = 0; l < 2; ++l) {
        gv->addWidget(new QLabel(QString::fromUtf8(linhas[l].rotulo), vgbl), l + 1, 0);
        for (int c = 0; c < 4; ++c) {
            auto *e = edicao(QLatin1String(linhas[l].colunas[c]));
            e->setParent(vgbl);
            gv->addWidget(e, l + 1, c + 1);
        }
    }
    gv->addWidget(new QLabel(QStringLiteral("Carregamento :"), vgbl), 3, 0);
    auto *carregVgbl = edicao(QStringLiteral("rgtCarregPost"), 32767);
    carregVgbl->setObjectName(QStringLiteral("txtCarregPostVGBL"));
    carregVgbl->setParent(vgbl);
    gv->addWidget(carregVgbl, 3, 1);
    gv->setRowStretch(4, 1);
    bokResgates->addWidget(vgbl);
    v->addWidget(bokResgates);

    resize(minimumSizeHint().expandedTo(QSize(720, 370)));
    aplica(quadro());
}

QString TfrmResgatesPagos::ChaveInstancia() { return chaveDoPedido(MovimentoProcesso::Resgates); }

TfrmBasePlanBen *TfrmResgatesPagos::Abre(bool PlanosNovos)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Resgates, kTipoTradicional, QStringLiteral("N"), PlanosNovos);
}
TfrmBasePlanBen *TfrmResgatesPagos::AbreBloqueados()
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Resgates, kTipoTradicional, QStringLiteral("B"), false);
}
TfrmBasePlanBen *TfrmResgatesPagos::AbrePorTipo(int TipoPlano)
{
    return TfrmBasePlanBen::Abre(MovimentoProcesso::Resgates, TipoPlano, QStringLiteral("N"), false);
}

void TfrmResgatesPagos::aplica(const QuadroProcesso &q)
{
    TfrmBasePlanBen::aplica(q);
    bokResgates->setCurrentIndex(q.tipo == kTipoVGBL ? 1 : 0);
    // Help for the total-value edit is registered only for individual life (section 1) and PGBL
    // (section 0). Other types register nothing here.
    if (q.tipo == kTipoVidaIndividual || q.tipo == kTipoPGBL)
        RegisterControlInfo(QStringLiteral("txtTotalValor"), QStringLiteral("Resgates"), QStringLiteral("rgtTotalValor"),
                            QStringLiteral("Resgate Total"), q.tipo == kTipoVidaIndividual ? 1 : 0);
}

void TfrmResgatesPagos::btnApagarClick()
{
    for (TZORPADBEdit *e : areaEdicao()->findChildren<TZORPADBEdit *>())
        e->updateRecord();
    db::Query *q = valores();
    if (!q->isActive() || (q->state() == db::DatasetState::Insert && !q->isModified()))
        return;
    // The loading stays: it is not a value of the redemptions themselves.
    esvaziaLinha({QStringLiteral("rgtCarregPost")});
    // Unlike benefits, the emptied row is posted at once. A row still being inserted takes its
    // keys through the beforePost handler.
    q->post();
}

} // namespace qor
