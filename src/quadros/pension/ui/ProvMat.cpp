/*
 * Builds the technical-provisions windows, per plan and per fund and plan, on one base class: a
 * cascade of plan (and fund) choices above one field-row grid. The openers check the plans,
 * resolve the quadro and hand it to the constructor through a file-level request that lives only
 * during ShowOrCreateForm. Without a request, the constructor falls back to a default quadro. The
 * cascade calls GravaGrade before its choice changes and CarregaGrade after it. The grid is also
 * saved on a change of filter, on validation and on closing.
 */
#include "quadros/pension/ui/ProvMat.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/pension/ui/CascataPlanos.h"
#include "quadros/pension/ui/Comum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// The pending open request, read by the constructor and by the instance key and cleared when the
// opener returns.
std::optional<QuadroProvMat> g_pedidoProvMat;

// Without a matching request, the default is the PGBL type for per-fund windows and the
// traditional type otherwise, with situation "N" and no new plans.
QuadroProvMat pedidoProvMat(bool porFundo)
{
    if (g_pedidoProvMat && g_pedidoProvMat->porFundo == porFundo)
        return *g_pedidoProvMat;
    return *QuadroDaProvMat(porFundo ? kTipoPGBL : kTipoTradicional, QStringLiteral("N"), false, porFundo);
}

// A window opened by a request takes the request's key; one built without a request uses
// "(default)".
QString chaveProvMat(bool porFundo)
{
    return g_pedidoProvMat && g_pedidoProvMat->porFundo == porFundo ? g_pedidoProvMat->chave : QStringLiteral("(default)");
}

template <class T>
T *abreProvMat(int tipo, const QString &situacao, bool planosNovos, bool porFundo)
{
    // Runs before the quadro is resolved, for the type asked and the selected company and month.
    VerificaPlanos(conexaoPrincipal(), selecao().EmpresaSelecionada(), tipo, selecao().MesReferenciaSelecionado());
    const std::optional<QuadroProvMat> q = QuadroDaProvMat(tipo, situacao, planosNovos, porFundo);
    if (!q)
        return nullptr;
    g_pedidoProvMat = q;
    // Volta clears the request on every return path, including an exception from ShowOrCreateForm.
    struct Volta {
        ~Volta() { g_pedidoProvMat.reset(); }
    } volta;
    return ShowOrCreateForm<T>();
}

} // namespace

TfrmProvMatBase::TfrmProvMatBase(bool porFundo, QWidget *parent)
    : TFormQORMDI(parent)
    , m_quadro(pedidoProvMat(porFundo))
{
    auto *raiz = new QVBoxLayout(this);
    grpProcesso = new CascataPlanos(this);
    CascataPlanos::Config cfg;
    cfg.tipoPlano = m_quadro.tipo;
    cfg.situacao = m_quadro.situacao;
    cfg.situacaoEmTodos = true;
    cfg.processosPorTipo = true;
    cfg.regimesDistintos = false;
    cfg.comRenda = false;
    cfg.comFundos = porFundo;
    cfg.corteNasListas = false;
    grpProcesso->configura(cfg);
    // Saving before every change in the cascade stores the grid under the plan it was loaded for,
    // before the next plan is loaded.
    grpProcesso->antesDeMudar = [this] { GravaGrade(); };
    grpProcesso->aoEscolher = [this] { CarregaGrade(); };
    raiz->addWidget(grpProcesso);

    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Provisões"), this), 1);
    cab->addWidget(new QLabel(QStringLiteral("Valor Provisionado"), this));
    cab->addSpacing(30);
    cab->addWidget(new QLabel(QStringLiteral("N° Partic./Benef."), this));
    cab->addSpacing(20);
    raiz->addLayout(cab);
    grpProv = new PainelQuadroCampos(DescritorProvMat(m_quadro.quaID, porFundo), this, this);
    grpProv->grade()->setObjectName(QStringLiteral("grpProv"));
    raiz->addWidget(grpProv, 1);

    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApagar = botoes->adiciona(QStringLiteral("btnApagar"), QStringLiteral("Apagar"), QStringLiteral("Apaga as informações"),
                                 [this] { btnApagarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // No narrower than the boxes of the plan choice, whose labels overlap otherwise.
    resize(qMax(porFundo ? 637 : 745, minimumSizeHint().width()), 428);
    aplica(m_quadro);
}

void TfrmProvMatBase::aplica(const QuadroProvMat &q)
{
    m_quadro = q;
    setWindowTitle(q.titulo);
    setQuadroBase(q.quaID);
    setValidaQuadros(QString::number(q.quaID));
}

void TfrmProvMatBase::GravaGrade()
{
    // Nothing is written for a grid that was never loaded or was not edited.
    if (!grpProv->carregado() || !grpProv->alterado())
        return;
    // A grid loaded without a plan (or fund) is read only; nothing of it is
    // ever stored under plan 0.
    const QVariantList &k = grpProv->motor().chave().extras;
    // The plan is the last extra and, per fund, the fund is the first. Example: extras {"", 5} and
    // {"F1", 0} both return here, and an empty list reads as plan 0.
    if (k.value(k.size() - 1).toInt() < 1 || (m_quadro.porFundo && k.value(0).toString().isEmpty()))
        return;
    grpProv->grava();
}

void TfrmProvMatBase::CarregaGrade()
{
    const int plano = grpProcesso->plano();
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.extras = m_quadro.porFundo ? QVariantList{grpProcesso->fundo(), plano} : QVariantList{plano};
    // Without a plan, or per fund without a fund, the grid is loaded as not in force, which
    // matches the save check above.
    k.quadroVigente = plano > 0 && (!m_quadro.porFundo || !grpProcesso->fundo().isEmpty())
                      && selecao().ListaQuadrosVigentes().contains(QString::number(m_quadro.quaID));
    grpProv->carrega(conexaoPrincipal(), k);
}

void TfrmProvMatBase::DoChangeFilter()
{
    // The VGBL check comes before the save, so a company without individual life closes the window
    // without storing anything. The close is queued so that it runs after this handler.
    if (m_quadro.tipo == kTipoVGBL && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QString::fromUtf8(kMsgSomenteVida));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    // Pending values go to the company and month they were typed for.
    try {
        // A failed save is reported, and the cascade is still rebuilt for the new selection.
        GravaGrade();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The cascade rebuilds its lists for the new company and month.
    grpProcesso->recarrega();
}

// Clears the grid's fields only.
void TfrmProvMatBase::btnApagarClick() { grpProv->limpa(); }

void TfrmProvMatBase::btnValidarClick()
{
    // Saves first so that validation sees what was typed.
    GravaGrade();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmProvMatBase::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // Saves whatever the close action is.
    GravaGrade();
}

TfrmProvMat::TfrmProvMat(QWidget *parent)
    : TfrmProvMatBase(false, parent)
{
    setObjectName(QStringLiteral("frmProvMat"));
}

QString TfrmProvMat::ChaveInstancia() { return chaveProvMat(false); }

TfrmProvMat *TfrmProvMat::Abre(bool PlanosNovos)
{
    // Traditional plans in situation "N", with or without new plans.
    return abreProvMat<TfrmProvMat>(kTipoTradicional, QStringLiteral("N"), PlanosNovos, false);
}

TfrmProvMat *TfrmProvMat::AbreBloqueados()
{
    // The same window for situation "B", never with new plans.
    return abreProvMat<TfrmProvMat>(kTipoTradicional, QStringLiteral("B"), false, false);
}

TfrmProvMat *TfrmProvMat::AbrePorTipo(int TipoPlano)
{
    // Any plan type, in situation "N".
    return abreProvMat<TfrmProvMat>(TipoPlano, QStringLiteral("N"), false, false);
}

TfrmProvMatFundo::TfrmProvMatFundo(QWidget *parent)
    : TfrmProvMatBase(true, parent)
{
    setObjectName(QStringLiteral("frmProvMatFundo"));
}

QString TfrmProvMatFundo::ChaveInstancia() { return chaveProvMat(true); }

TfrmProvMatFundo *TfrmProvMatFundo::Abre(int TipoPlano)
{
    // The per-fund window for the given type, in situation "N" and without new plans.
    return abreProvMat<TfrmProvMatFundo>(TipoPlano, QStringLiteral("N"), false, true);
}

} // namespace qor
