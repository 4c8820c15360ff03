/*
 * Builds and drives the quadro 82 window: the top row chooses group, branch, technical-note kind,
 * start month and operating region, and two PainelQuadroCampos panels (groupings 0 and 1) hold the
 * premium and claim rows. Every change of group, branch or region first calls GravaRamo for what
 * is loaded, then clears the start fields, reloads both panels through CarregaGrades and reads the
 * start data back with mostraDataInicio. m_carregando, raised by Guarda while code fills fields,
 * keeps those changes from enabling "Desfazer", whose enabled state then marks unsaved start-data
 * edits. m_ramoCarregado holds the branch the panels were loaded for, because when an activated
 * signal arrives the combo already shows the new choice.
 */
#include "quadros/accounting/ui/SinistroPremioProjetado.h"
#include "framework/ui/GlobalUi.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/EmiteRelatorio.h"
#include "framework/ui/QorContext.h"
#include "quadros/accounting/RelSinistrosPremiosProjetados.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// Raises the flag for its scope and lowers it on exit, also when an exception leaves the scope; it
// always lowers to false rather than to the earlier value, so guards are used one at a time.
struct Guarda {
    bool &b;
    explicit Guarda(bool &v) : b(v) { b = true; }
    ~Guarda() { b = false; }
};

} // namespace

TfrmSinistroPremioProjetado::TfrmSinistroPremioProjetado(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmSinistroPremioProjetado"));
    setWindowTitle(QString::fromUtf8(kTituloQ82));
    setQuadroBase(kQuadro82);
    // The quadro number as text is what ValidaQuadros hands to the validation window in
    // btnValidarSegClick.
    setValidaQuadros(QString::number(kQuadro82));
    resize(900, 560);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    cmbGRupoRAmo = new QComboBox(this);
    cmbGRupoRAmo->setObjectName(QStringLiteral("cmbGRupoRAmo"));
    cmbRamosSuper = new QComboBox(this);
    cmbRamosSuper->setObjectName(QStringLiteral("cmbRamosSuper"));
    cmbTipoNTA = new QComboBox(this);
    cmbTipoNTA->setObjectName(QStringLiteral("cmbTipoNTA"));
    cmbTipoNTA->addItems(TiposNTA());
    // No kind chosen at start; GravaRamo refuses to save while the index is below zero.
    cmbTipoNTA->setCurrentIndex(-1);
    mskDataInicio = new QLineEdit(this);
    mskDataInicio->setObjectName(QStringLiteral("mskDataInicio"));
    // Month and year as MM/yyyy; MesInicioDoTexto parses this text for the save and for the
    // earlier-month warning.
    mskDataInicio->setInputMask(QStringLiteral("99/9999"));
    mskDataInicio->setMaximumWidth(80);
    cmbRegOperacao = new QComboBox(this);
    cmbRegOperacao->setObjectName(QStringLiteral("cmbRegOperacao"));
    // Regions 1 to 8; CarregaGrades puts the current text into the key, so index 0 means region
    // "1".
    for (int i = 1; i <= 8; ++i)
        cmbRegOperacao->addItem(QString::number(i));
    topo->addRow(QStringLiteral("Grupo de Ramos"), cmbGRupoRAmo);
    topo->addRow(QStringLiteral("Ramo de seguro"), cmbRamosSuper);
    topo->addRow(QStringLiteral("Tipo de NTA"), cmbTipoNTA);
    topo->addRow(QStringLiteral("Mês Inicio"), mskDataInicio);
    topo->addRow(QStringLiteral("Região de Operação Resol. 178/2007"), cmbRegOperacao);
    raiz->addLayout(topo);

    auto *grades = new QHBoxLayout;
    // Builds one group box around a panel for the given grouping; the panel's change callback
    // enables Desfazer only when the change did not come from loading.
    auto caixa = [&](const QString &titulo, int grupamento, const char *nome) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QVBoxLayout(g);
        auto *p = new PainelQuadroCampos(DescritorQ82(grupamento), this, g);
        p->grade()->setObjectName(QString::fromLatin1(nome));
        p->aoAlterar = [this] {
            if (!m_carregando)
                btnDesfaz->setEnabled(true);
        };
        l->addWidget(p);
        grades->addWidget(g);
        return p;
    };
    grpPremio = caixa(QStringLiteral("Prêmios"), 0, "grpPremio");
    grpSinistro = caixa(QStringLiteral("Sinistros"), 1, "grpSinistro");
    raiz->addLayout(grades, 1);

    auto *botoes = new LinhaBotoes(this);
    btnValidarSeg = botoes->validar([this] { btnValidarSegClick(); }, QStringLiteral("btnValidarSeg"));
    btnApaga = botoes->adiciona(QStringLiteral("btnApaga"), QStringLiteral("Apagar"),
                                QStringLiteral("Limpa todos os campos digitados"), [this] { btnApagaClick(); });
    btnDesfaz = botoes->adiciona(QStringLiteral("btnDesfaz"), QStringLiteral("Desfazer"),
                                 QStringLiteral("Desfaz última ação realizada na tela"), [this] { btnDesfazClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // Off until the user edits; GravaRamo treats an enabled Desfazer as "start data changed" even
    // when neither panel changed.
    btnDesfaz->setEnabled(false);

    connect(cmbGRupoRAmo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbGRupoRAmoClick(); }); });
    connect(cmbRamosSuper, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbRamosSuperClick(); }); });
    connect(cmbRegOperacao, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbRegOperacaoClick(); }); });
    // currentIndexChanged also fires for changes made by code, hence the m_carregando test;
    // textEdited below fires only for user typing, so it needs none.
    connect(cmbTipoNTA, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            btnDesfaz->setEnabled(true);
    });
    connect(mskDataInicio, &QLineEdit::textEdited, this, [this] { btnDesfaz->setEnabled(true); });
}

TfrmSinistroPremioProjetado *TfrmSinistroPremioProjetado::Abre(int mercado)
{
    // Any market other than 2 gets no window and a null result.
    if (mercado != 2)
        return nullptr;
    return ShowOrCreateForm<TfrmSinistroPremioProjetado>();
}

bool TfrmSinistroPremioProjetado::vigente() const
{
    // When quadro 82 is not among the current quadros of the selection, CarregaGrades disables
    // Validar and Apagar.
    return selecao().ListaQuadrosVigentes().contains(QString::number(kQuadro82));
}

RamoQ82 TfrmSinistroPremioProjetado::ramoAtual() const
{
    return RamoQ82{selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                   cmbGRupoRAmo->currentData().toString(), cmbRamosSuper->currentData().toString()};
}

void TfrmSinistroPremioProjetado::preencheRamos()
{
    cmbRamosSuper->clear();
    // Item data is the branch code, which ramoAtual reads; the first branch is chosen, or none
    // when the group has no branches for the month.
    for (const ItemQ82 &r : RamosQ82(selecao().conexao(), cmbGRupoRAmo->currentData().toString(), selecao().MesReferenciaSelecionado()))
        cmbRamosSuper->addItem(r.nome, r.codigo);
    cmbRamosSuper->setCurrentIndex(cmbRamosSuper->count() > 0 ? 0 : -1);
}

void TfrmSinistroPremioProjetado::CarregaGrades()
{
    // Loading the panels triggers their change callbacks; the guard keeps those from enabling
    // Desfazer.
    Guarda g(m_carregando);
    btnDesfaz->setEnabled(false);
    const RamoQ82 r = ramoAtual();
    ChaveQuadro k;
    k.empresa = r.empresa;
    k.mes = r.mes;
    // Extras go in the order region, branch, group, and both panels receive the same key.
    k.extras = {cmbRegOperacao->currentText(), r.ramo, r.grupo};
    k.quadroVigente = vigente();
    grpPremio->carrega(selecao().conexao(), k);
    grpSinistro->carrega(selecao().conexao(), k);
    // Recorded only after both loads, so a later save goes to the branch actually shown.
    m_ramoCarregado = r;
    btnValidarSeg->setEnabled(k.quadroVigente);
    btnApaga->setEnabled(k.quadroVigente);
}

void TfrmSinistroPremioProjetado::mostraDataInicio(bool semTeste)
{
    const RamoQ82 r = ramoAtual();
    // With semTeste false a branch without values leaves the start fields as the callers cleared
    // them; Apagar and Desfazer pass true to read regardless.
    if (!semTeste && !RamoTemValores(selecao().conexao(), r))
        return;
    Guarda g(m_carregando);
    const DataInicioQ82 d = LeDataInicio(selecao().conexao(), r);
    cmbTipoNTA->setCurrentIndex(IndiceTipoNTA(d.tipoNTA));
    mskDataInicio->setText(d.inicio.isValid() ? d.inicio.toString(QStringLiteral("MM/yyyy")) : QString());
}

void TfrmSinistroPremioProjetado::avisaMesAnterior()
{
    // For example reference month 03/2010 and start text "01/2010" shows the notice; an unreadable
    // start month shows nothing.
    const QDate inicio = MesInicioDoTexto(mskDataInicio->text());
    if (inicio.isValid() && inicio < selecao().MesReferenciaSelecionado())
        showInformation(QString::fromUtf8(kMsgMesInicioAnterior));
}

void TfrmSinistroPremioProjetado::GravaRamo()
{
    // Nothing happens before the premium panel is loaded, or when neither panel changed and
    // Desfazer is off.
    if (!grpPremio->carregado() || !(grpPremio->alterado() || grpSinistro->alterado() || btnDesfaz->isEnabled()))
        return;
    try {
        if (cmbTipoNTA->currentIndex() < 0)
            throw EQorError(QString::fromUtf8(kMsgSemNTA));
        if (!MesInicioDoTexto(mskDataInicio->text()).isValid())
            throw EQorError(QString::fromUtf8(kMsgMesInicio));
    } catch (...) {
        (cmbTipoNTA->currentIndex() < 0 ? static_cast<QWidget *>(cmbTipoNTA) : mskDataInicio)->setFocus();
        throw;
    }
    // Panels copy their edited cells into their data before both are written under m_ramoCarregado
    // with the kind text and month text.
    grpPremio->coleta();
    grpSinistro->coleta();
    const bool gravou = contabil::GravaRamo(selecao().conexao(), m_ramoCarregado, grpPremio->motor(), grpSinistro->motor(),
                                            cmbTipoNTA->currentText(), mskDataInicio->text());
    grpPremio->marcaGravado();
    grpSinistro->marcaGravado();
    btnDesfaz->setEnabled(false);
    if (!gravou) {
        // The branch has no value left: its start data went with them.
        Guarda g(m_carregando);
        cmbTipoNTA->setCurrentIndex(-1);
        mskDataInicio->clear();
    }
}

void TfrmSinistroPremioProjetado::DoChangeFilter()
{
    // What was typed belongs to the company and month it was loaded for.
    try {
        // Saves for the previous company and month; an error is shown and not rethrown so the
        // window still reloads for the new filter.
        GravaRamo();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Kept so the same group stays chosen after the list is rebuilt, when the new list still has
    // it; otherwise the first group, or none.
    const QString grupo = cmbGRupoRAmo->currentData().toString();
    cmbGRupoRAmo->clear();
    for (const ItemQ82 &g : GruposQ82(selecao().conexao()))
        cmbGRupoRAmo->addItem(g.nome, g.codigo);
    const int i = cmbGRupoRAmo->findData(grupo);
    cmbGRupoRAmo->setCurrentIndex(i >= 0 ? i : (cmbGRupoRAmo->count() > 0 ? 0 : -1));
    setWindowTitle(QString::fromUtf8(kTituloQ82));
    preencheRamos();
    // Region back to "1" and start fields cleared before loading, so the new branch's own start
    // data is what appears.
    cmbRegOperacao->setCurrentIndex(0);
    {
        Guarda g(m_carregando);
        cmbTipoNTA->setCurrentIndex(-1);
        mskDataInicio->clear();
    }
    CarregaGrades();
    mostraDataInicio(false);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::cmbGRupoRAmoClick()
{
    // If the save throws, the reset and reload are skipped and what was typed stays on screen.
    GravaRamo();
    {
        Guarda g(m_carregando);
        cmbTipoNTA->setCurrentIndex(-1);
        mskDataInicio->clear();
        cmbRegOperacao->setCurrentIndex(0);
    }
    preencheRamos();
    CarregaGrades();
    mostraDataInicio(false);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::cmbRamosSuperClick()
{
    GravaRamo();
    {
        Guarda g(m_carregando);
        cmbTipoNTA->setCurrentIndex(-1);
        mskDataInicio->clear();
        cmbRegOperacao->setCurrentIndex(0);
    }
    CarregaGrades();
    mostraDataInicio(false);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::cmbRegOperacaoClick()
{
    // Taken before saving, since the save clears Desfazer and marks the panels saved.
    const bool havia = grpPremio->alterado() || grpSinistro->alterado() || btnDesfaz->isEnabled();
    try {
        GravaRamo();
    } catch (...) {
        // The region chosen is loaded; what was typed for the other one is dropped.
        CarregaGrades();
        mostraDataInicio(false);
        throw;
    }
    // The earlier-start-month notice follows only a save that had something to write.
    if (havia)
        avisaMesAnterior();
    CarregaGrades();
    mostraDataInicio(false);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::btnApagaClick()
{
    if (messages().show(MsgKind::Confirmation, QString::fromUtf8(kMsgApagaRamo), MsgButtons::OkCancel,
                        QStringLiteral("Atenção"))
        != MsgResult::Ok)
        return;
    // Deletes by the branch the combos show now, after confirmation with OK.
    ApagaRamo(selecao().conexao(), ramoAtual());
    {
        Guarda g(m_carregando);
        cmbTipoNTA->setCurrentIndex(-1);
        mskDataInicio->clear();
    }
    CarregaGrades();
    mostraDataInicio(true);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::btnDesfazClick()
{
    // Reloads from the database, dropping panel edits and typed start data.
    CarregaGrades();
    mostraDataInicio(true);
    btnDesfaz->setEnabled(false);
}

void TfrmSinistroPremioProjetado::btnValidarSegClick()
{
    // If the save throws, the validation window is not opened.
    GravaRamo();
    btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmSinistroPremioProjetado::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // Saves pending edits; the close action is left as it came.
    GravaRamo();
}

void ImprimeQuadro82(const QString &empresa, const QDate &mes, bool preview)
{
    // The report runs on the selection's connection; the message is for when Prepara finds nothing
    // to print.
    TRptSinistrosPremiosProjetados rel(&selecao().conexao());
    EmiteRelatorio(rel, rel.Prepara(empresa, mes), preview, QString::fromUtf8(kMsgSemDadosQ82));
}

} // namespace qor
