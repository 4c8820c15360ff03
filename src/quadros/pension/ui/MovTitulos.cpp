/*
 * Builds the windows for frames Q101 and Q56 of capitalisation title movements, plus two parts
 * they share: a chooser of process, plan and start of validity, and a small dialog that asks for a
 * month/year start. The Q101 window loads two field panels keyed by company, month, plan and
 * start, and saves them together. The Q56 window keeps the rows of the plan in memory, shows the
 * row of the picked start in float edits, and writes only that row when it differs from what was
 * read. Each handler that changes the choice first saves what was typed, then reloads the chooser,
 * then the data. When the company has no capitalisation plans, opening a window throws, and an
 * open window warns and closes itself later.
 */
#include "quadros/pension/ui/MovTitulos.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "quadros/pension/QuadrosPlano.h"
#include "quadros/pension/ui/Comum.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Warns, then closes the window through a queued call, so the close runs after the current handler
// returns. The QPointer makes the call do nothing if the window is gone by then.
void fechaSemPlanosCap(TFormQOR *janela)
{
    showWarning(QString::fromUtf8(kMsgPlanosCapitalizacaoExcluidos));
    QPointer<TFormQOR> j(janela);
    QMetaObject::invokeMethod(janela, [j] { if (j) j->Close(); }, Qt::QueuedConnection);
}

// Both windows answer the choosers with handlers of the same names.
template <class Janela>
void ligaEscolhaInicio(Janela *j)
{
    // Each signal reaches the window's handler of that name inside ExecutaProtegido. Janela must
    // therefore have all five handlers and a public escolha.
    EscolhaInicioCapitalizacao *e = j->escolha;
    QObject::connect(e->cmbNumProc, &QComboBox::activated, j, [j] { ExecutaProtegido([j] { j->cmbNumProcClick(); }); });
    QObject::connect(e->cmbNomePlano, &QComboBox::activated, j, [j] { ExecutaProtegido([j] { j->cmbNomePlanoClick(); }); });
    QObject::connect(e->grdVigencia, &QTableWidget::cellClicked, j, [j] { ExecutaProtegido([j] { j->grdVigenciaCellClick(); }); });
    QObject::connect(e->btnInsInicVig, &QPushButton::clicked, j, [j] { ExecutaProtegido([j] { j->btnInsInicVigClick(); }); });
    QObject::connect(e->btnRemInicVig, &QPushButton::clicked, j, [j] { ExecutaProtegido([j] { j->btnRemInicVigClick(); }); });
}

// The start retyped in the list keeps the dialog's mask.
class EditorInicio : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor gets the dialog's mask: two digits, a slash and four digits.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        e->setInputMask(QStringLiteral("99/9999;_"));
        return e;
    }
};

bool semPlanosCap()
{
    // Reads the plans from the database on each call; true when the selected company has none.
    return PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada()).isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------

TfrmDlgInicioVig::TfrmDlgInicioVig(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmDlgInicioVig"));
    setWindowTitle(QStringLiteral("Vigência"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Início de Vigência do Título"), this));
    txtInicioVig = new QLineEdit(this);
    txtInicioVig->setObjectName(QStringLiteral("txtInicioVig"));
    // Two digits, a slash and four digits; empty places show as underscores.
    txtInicioVig->setInputMask(QStringLiteral("99/9999;_"));
    v->addWidget(txtInicioVig);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Aceita"));
    // Enter accepts.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Cancela"));
    b->addWidget(btnOk);
    b->addWidget(btnCancel);
    v->addLayout(b);
    connect(btnOk, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { btnCancelClick(); });
    setFixedSize(230, 100);
}

void TfrmDlgInicioVig::FormShow()
{
    // The flag is reset on each show, so a dialog shown again needs a new OK.
    m_aceito = false;
    txtInicioVig->setFocus();
}

void TfrmDlgInicioVig::btnOkClick()
{
    try {
        // InicioVigenciaDigitado turns the masked text into a date and throws EQorError when it
        // cannot.
        m_inicio = InicioVigenciaDigitado(txtInicioVig->text());
    } catch (const EQorError &e) {
        // The dialog stays for another try.
        showInformation(e.message());
        txtInicioVig->setFocus();
        return;
    }
    // Only a parsed start sets the flag and closes with mrOk.
    m_aceito = true;
    setModalResult(mrOk);
}

void TfrmDlgInicioVig::btnCancelClick()
{
    m_aceito = false;
    setModalResult(mrCancel);
}

QDate TfrmDlgInicioVig::Pergunta()
{
    TfrmDlgInicioVig dlg;
    dlg.m_aceito = false;
    const int r = ExecutaModal(&dlg);
    // An invalid QDate means the dialog was cancelled or accepted no start; callers test
    // isValid().
    return r == mrOk && dlg.m_aceito ? dlg.m_inicio : QDate();
}

// ---------------------------------------------------------------------------

EscolhaInicioCapitalizacao::EscolhaInicioCapitalizacao(QWidget *parent)
    : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    // The shared heading boxes fill grid rows 0 to 2, and their pointers are kept in this widget's
    // own members.
    const CaixasPlanoCapit caixas = criaCaixasPlanoCapit(this, g);
    cmbNumProc = caixas.cmbNumProc;
    cmbNomePlano = caixas.cmbNomePlano;
    txtPlano = caixas.txtPlano;
    txtNomeFantasia = caixas.txtNomeFantasia;
    txtPeriodo = caixas.txtPeriodo;

    grdVigencia = new QTableWidget(0, 1, this);
    grdVigencia->setObjectName(QStringLiteral("grdVigencia"));
    grdVigencia->setToolTip(QStringLiteral("Tabela com a lista de inícios de vigência cadastrados"));
    grdVigencia->setHorizontalHeaderLabels({QStringLiteral("Inicio de Vigencia")});
    grdVigencia->horizontalHeader()->setStretchLastSection(true);
    grdVigencia->verticalHeader()->hide();
    grdVigencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVigencia->setSelectionMode(QAbstractItemView::SingleSelection);
    // Not editable by default; the Q56 window turns editing on for itself.
    grdVigencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVigencia->setMaximumWidth(150);
    btnInsInicVig = new QPushButton(QStringLiteral("+"), this);
    btnInsInicVig->setObjectName(QStringLiteral("btnInsInicVig"));
    btnInsInicVig->setToolTip(QStringLiteral("Inclui um novo início de vigência"));
    btnRemInicVig = new QPushButton(QStringLiteral("-"), this);
    btnRemInicVig->setObjectName(QStringLiteral("btnRemInicVig"));
    btnRemInicVig->setToolTip(QStringLiteral("Exclui o período de vigência atual"));
}

bool EscolhaInicioCapitalizacao::recarregaPlanos(const QString &empresa)
{
    // All plans of the company are read. The process box lists each process number once, in the
    // order first met.
    const QList<PlanoCapitalizacao> planos = PlanosCapitalizacao(conexaoPrincipal(), empresa);
    const QString procAntes = cmbNumProc->currentText();
    {
        const QSignalBlocker b(cmbNumProc);
        cmbNumProc->clear();
        for (const PlanoCapitalizacao &p : planos)
            if (cmbNumProc->findText(p.numProc) < 0)
                cmbNumProc->addItem(p.numProc);
        const int i = cmbNumProc->findText(procAntes);
        // The process picked before stays when it is still listed; otherwise the first one is
        // picked, or none when the list is empty.
        cmbNumProc->setCurrentIndex(i >= 0 ? i : (cmbNumProc->count() > 0 ? 0 : -1));
    }
    // The process box was filled with its signals blocked, so the plan box is rebuilt here for the
    // process now picked.
    mostraPlano();
    // False tells the caller that the company has no capitalisation plans left.
    return !planos.isEmpty();
}

void EscolhaInicioCapitalizacao::escolheProcesso()
{
    {
        const QSignalBlocker b(cmbNomePlano);
        // The plan pick is cleared first, so mostraPlano falls back to the first plan of the new
        // process instead of keeping the old plan key when it is listed there too.
        cmbNomePlano->setCurrentIndex(-1);
    }
    mostraPlano();
}

void EscolhaInicioCapitalizacao::escolhePlano() { mostraPlano(); }

void EscolhaInicioCapitalizacao::mostraPlano()
{
    // Reads the plans from the database again and keeps only those whose process equals the
    // current process text.
    const QString proc = cmbNumProc->currentText();
    const QVariant antes = cmbNomePlano->currentData();
    const QSignalBlocker b(cmbNomePlano);
    cmbNomePlano->clear();
    // With no process picked, the plan box stays empty and the three read-only boxes get empty
    // text.
    if (cmbNumProc->currentIndex() >= 0) {
        for (const PlanoCapitalizacao &p : PlanosCapitalizacao(conexaoPrincipal(), selecao().EmpresaSelecionada())) {
            if (p.numProc != proc)
                continue;
            // The item data is the plan code. Name, fancy name and period go in UserRole+1 to +3,
            // so the read-only boxes can be filled from the current item alone.
            cmbNomePlano->addItem(p.combo(), p.plnCodigo);
            const int i = cmbNomePlano->count() - 1;
            cmbNomePlano->setItemData(i, p.nome, Qt::UserRole + 1);
            cmbNomePlano->setItemData(i, p.fantasia, Qt::UserRole + 2);
            cmbNomePlano->setItemData(i, p.periodo, Qt::UserRole + 3);
        }
    }
    const int i = antes.isValid() ? cmbNomePlano->findData(antes) : -1;
    // The plan key is kept if still listed; otherwise the first plan is picked, or none. With
    // none, currentData is invalid and the boxes are emptied.
    cmbNomePlano->setCurrentIndex(i >= 0 ? i : (cmbNomePlano->count() > 0 ? 0 : -1));
    txtPlano->setText(cmbNomePlano->currentData(Qt::UserRole + 1).toString());
    txtNomeFantasia->setText(cmbNomePlano->currentData(Qt::UserRole + 2).toString());
    txtPeriodo->setText(cmbNomePlano->currentData(Qt::UserRole + 3).toString());
}

void EscolhaInicioCapitalizacao::defineInicios(const QList<QDate> &inicios, const QDate &manter)
{
    const QSignalBlocker b(grdVigencia);
    // Signals are blocked, so this rebuild fires no itemChanged, which the Q56 window takes as
    // typing.
    grdVigencia->setRowCount(int(inicios.size()));
    // The row of manter is picked when listed, else the first row, else none. For example, starts
    // A, B, C with manter B pick row 1.
    int atual = inicios.isEmpty() ? -1 : 0;
    for (int i = 0; i < inicios.size(); ++i) {
        auto *item = new QTableWidgetItem(FormataMesAno(inicios[i]));
        item->setData(Qt::UserRole, inicios[i]);
        grdVigencia->setItem(i, 0, item);
        if (manter.isValid() && inicios[i] == manter)
            atual = i;
    }
    grdVigencia->setCurrentCell(atual, 0);
    // With no starts, the list and the remove button are disabled.
    grdVigencia->setEnabled(!inicios.isEmpty());
    btnRemInicVig->setEnabled(!inicios.isEmpty());
}

QVBoxLayout *EscolhaInicioCapitalizacao::colunaInicios()
{
    auto *vig = new QVBoxLayout;
    vig->addWidget(grdVigencia, 1);
    auto *bv = new QHBoxLayout;
    bv->addWidget(btnInsInicVig);
    bv->addWidget(btnRemInicVig);
    vig->addLayout(bv);
    return vig;
}

int EscolhaInicioCapitalizacao::plano() const
{
    const QVariant p = cmbNomePlano->currentData();
    // -1 means no plan is picked; otherwise the item data is read as the plan code.
    return p.isValid() ? p.toInt() : -1;
}

QDate EscolhaInicioCapitalizacao::inicio() const
{
    const QTableWidgetItem *i = grdVigencia->currentItem();
    // The start comes from the item's UserRole data, not its text, so it does not depend on the
    // display format.
    return i ? i->data(Qt::UserRole).toDate() : QDate();
}

// ---------------------------------------------------------------------------
// Quadro 101

TfrmMovTitulosQ101::TfrmMovTitulosQ101(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmMovTitulosQ101"));
    setWindowTitle(QStringLiteral("Q101 - Movimentos dos Títulos de Capitalização"));
    setQuadroBase(kQuadro101);
    // The frame number serves both as the base frame and as the list of frames to validate.
    setValidaQuadros(QString::number(kQuadro101));
    auto *raiz = new QVBoxLayout(this);
    escolha = new EscolhaInicioCapitalizacao(this);
    raiz->addWidget(escolha);
    auto *meio = new QHBoxLayout;
    meio->addLayout(escolha->colunaInicios());
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *gl = new QVBoxLayout(GroupBox1);
    // Two panels of the same frame, built from descriptor parts 0 and 1, share one group box
    // titled with the picked start.
    dbControle = new PainelQuadroCampos(DescritorMovTitulosQ101(0), this, GroupBox1);
    dbControle->grade()->setObjectName(QStringLiteral("dbControle"));
    dbListao = new PainelQuadroCampos(DescritorMovTitulosQ101(1), this, GroupBox1);
    dbListao->grade()->setObjectName(QStringLiteral("dbListao"));
    gl->addWidget(dbControle, 1);
    gl->addWidget(dbListao, 2);
    meio->addWidget(GroupBox1, 1);
    raiz->addLayout(meio, 1);
    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApaga = botoes->apagar([this] { ApagaValores(); });
    btnDesfaz = botoes->desfazer([this] { btnDesfazClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // Any edit in either panel enables undo; each load disables it again.
    dbControle->aoAlterar = [this] { btnDesfaz->setEnabled(true); };
    dbListao->aoAlterar = [this] { btnDesfaz->setEnabled(true); };
    ligaEscolhaInicio(this);
    resize(720, 520);
}

TfrmMovTitulosQ101 *TfrmMovTitulosQ101::Abre()
{
    if (semPlanosCap())
        throw EQorError(QString::fromUtf8(kMsgSemPlanosCapitalizacao));
    return ShowOrCreateForm<TfrmMovTitulosQ101>();
}

void TfrmMovTitulosQ101::ajusta()
{
    const QDate inicio = escolha->inicio();
    // With no start picked, both panels are disabled, so nothing can be typed without a full key.
    GroupBox1->setTitle(inicio.isValid() ? FormataMesAno(inicio) : QString());
    dbControle->setEnabled(inicio.isValid());
    dbListao->setEnabled(inicio.isValid());
}

void TfrmMovTitulosQ101::releInicios(const QDate &manter)
{
    const int plano = escolha->plano();
    // With no plan the list of starts is empty. Otherwise it holds the starts of company, month
    // and plan, with manter picked again when listed.
    escolha->defineInicios(plano < 0 ? QList<QDate>()
                                     : IniciosQ101(conexaoPrincipal(), selecao().EmpresaSelecionada(),
                                                   selecao().MesReferenciaSelecionado(), plano),
                           manter);
    ajusta();
}

void TfrmMovTitulosQ101::CarregaValores()
{
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    const QDate inicio = escolha->inicio();
    // The key extras are plan and start. When no start is picked, a fixed date takes the place of
    // the start in the key.
    k.extras = {escolha->plano(), inicio.isValid() ? QVariant(inicio) : QVariant(QDate(1899, 12, 30))};
    dbControle->carrega(conexaoPrincipal(), k);
    dbListao->carrega(conexaoPrincipal(), k);
    // After a load there is nothing to undo.
    btnDesfaz->setEnabled(false);
    ajusta();
}

void TfrmMovTitulosQ101::GravaValores()
{
    QList<PainelQuadroCampos *> p;
    // Only panels that were loaded and then changed are saved, all in one call.
    for (PainelQuadroCampos *g : {dbControle, dbListao})
        if (g->carregado() && g->alterado())
            p << g;
    if (!p.isEmpty())
        PainelQuadroCampos::gravaJuntos(p);
}

void TfrmMovTitulosQ101::ApagaValores()
{
    dbControle->limpa();
    dbListao->limpa();
}

void TfrmMovTitulosQ101::DoChangeFilter()
{
    // Espera is held for the whole reload. A failed save is shown but does not stop the reload, so
    // the new filter is still applied.
    Espera espera;
    try {
        GravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // With no plans left, the window is still emptied through the same reload, then warned and
    // closed later.
    if (!escolha->recarregaPlanos(selecao().EmpresaSelecionada())) {
        releInicios();
        CarregaValores();
        fechaSemPlanosCap(this);
        return;
    }
    releInicios();
    CarregaValores();
}

void TfrmMovTitulosQ101::cmbNumProcClick()
{
    // The typing is saved before the choice moves, so it goes with the process and plan it was
    // typed for. The starts are then reread before the panels load.
    GravaValores();
    escolha->escolheProcesso();
    releInicios();
    CarregaValores();
}

void TfrmMovTitulosQ101::cmbNomePlanoClick()
{
    GravaValores();
    escolha->escolhePlano();
    releInicios();
    CarregaValores();
}

void TfrmMovTitulosQ101::grdVigenciaCellClick()
{
    // Saves the typing, then titles the group and loads the panels for the clicked start.
    GravaValores();
    ajusta();
    CarregaValores();
}

void TfrmMovTitulosQ101::btnInsInicVigClick()
{
    // A plan is needed. The dialog asks for the start, and nothing changes when it is cancelled.
    const int plano = escolha->plano();
    if (plano < 0)
        return;
    const QDate inicio = TfrmDlgInicioVig::Pergunta();
    if (!inicio.isValid())
        return;
    GravaValores();
    // False from IncluiInicioQ101 means the start is already listed for this plan; the list is
    // left as it is.
    if (!IncluiInicioQ101(conexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), plano, inicio)) {
        showInformation(QString::fromUtf8(kMsgInicioRepetido));
        return;
    }
    // The new start is picked in the rebuilt list, and its panels are loaded.
    releInicios(inicio);
    CarregaValores();
}

void TfrmMovTitulosQ101::btnRemInicVigClick()
{
    const QDate inicio = escolha->inicio();
    // A picked start and a yes from the user are both needed.
    if (!inicio.isValid() || !askYesNo(QString::fromUtf8(kMsgRemoveInicio)))
        return;
    ExcluiInicioQ101(conexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), escolha->plano(),
                     inicio);
    // What was typed for the removed start goes with it.
    releInicios();
    CarregaValores();
}

void TfrmMovTitulosQ101::btnDesfazClick()
{
    // Undo reloads from the database and drops every unsaved edit in both panels.
    CarregaValores();
}

void TfrmMovTitulosQ101::btnValidarClick()
{
    GravaValores();
    // The save just done leaves nothing to undo.
    btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmMovTitulosQ101::FormClose(CloseAction &action)
{
    try {
        GravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        // When the save fails, the window stays open and the error is shown.
        action = CloseAction::None;
    }
}

bool TfrmMovTitulosQ101::event(QEvent *e)
{
    // On each activation the plans are checked again. Only when the company has lost all of them
    // is the window emptied, warned and closed later.
    if (e->type() == QEvent::WindowActivate && isVisible())
        ExecutaProtegido([this] {
            if (!semPlanosCap())
                return;
            escolha->recarregaPlanos(selecao().EmpresaSelecionada());
            releInicios();
            CarregaValores();
            fechaSemPlanosCap(this);
        });
    return TFormQORMDI::event(e);
}

// ---------------------------------------------------------------------------
// Quadro 56

TfrmMovTitulo::TfrmMovTitulo(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmMovTitulo"));
    setWindowTitle(QStringLiteral("Q56 - Movimento dos Títulos de Capitalização"));
    setQuadroBase(kQuadro56);
    setValidaQuadros(QString::number(kQuadro56));
    auto *raiz = new QVBoxLayout(this);
    escolha = new EscolhaInicioCapitalizacao(this);
    raiz->addWidget(escolha);
    auto *meio = new QHBoxLayout;
    meio->addLayout(escolha->colunaInicios());
    grpDadosVigencia = new QGroupBox(this);
    grpDadosVigencia->setObjectName(QStringLiteral("grpDadosVigencia"));
    auto *g = new QGridLayout(grpDadosVigencia);
    const QList<ColunaMovTitulo> &cols = ColunasMovTitulo();
    // Fields are laid in two label/edit column pairs. For example, 7 fields give metade 4, so
    // fields 0 to 3 go to columns 0 and 1, and fields 4 to 6 to columns 2 and 3.
    const int metade = (int(cols.size()) + 1) / 2;
    for (int i = 0; i < cols.size(); ++i) {
        auto *e = new TZORPAFloatEdit(grpDadosVigencia);
        e->setObjectName(QLatin1String(cols[i].coluna));
        // Integer columns show no decimals; the others show two.
        e->setDecimalPlaces(cols[i].inteiro ? 0 : 2);
        // The field and table properties tie each edit to its column of MovimentoTitulos.
        e->setProperty(kPropDataField, QLatin1String(cols[i].coluna));
        e->setProperty(kPropDataTable, QStringLiteral("MovimentoTitulos"));
        const int linha = i % metade, coluna = (i / metade) * 2;
        g->addWidget(new QLabel(QString::fromUtf8(cols[i].rotulo), grpDadosVigencia), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
        edits << e;
    }
    meio->addWidget(grpDadosVigencia, 1);
    raiz->addLayout(meio, 1);
    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    ligaEscolhaInicio(this);
    QTableWidget *vig = escolha->grdVigencia;
    // Unlike Q101, the start list can be retyped here.
    vig->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    vig->setItemDelegate(new EditorInicio(vig));
    // The list is filled with its signals blocked: what arrives here was
    // typed. It is taken up once the editor has let go of the item, since the
    // list is rebuilt.
    connect(vig, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Row and text are copied now, because the item may no longer exist when the queued call
        // runs.
        const int linha = i->row();
        const QString texto = i->text();
        // With this as the context object, the queued call is dropped if the window is destroyed
        // first.
        QMetaObject::invokeMethod(this, [this, linha, texto] { ExecutaProtegido([&] { RedigitaInicio(linha, texto); }); },
                                  Qt::QueuedConnection);
    });
    resize(820, 480);
}

TfrmMovTitulo *TfrmMovTitulo::Abre()
{
    if (semPlanosCap())
        throw EQorError(QString::fromUtf8(kMsgSemPlanosCapitalizacao));
    return ShowOrCreateForm<TfrmMovTitulo>();
}

MovimentoTitulo TfrmMovTitulo::digitado() const
{
    MovimentoTitulo m;
    // The start of the shown row, or an invalid date when no row is shown.
    m.inicio = m_linha >= 0 && m_linha < m_linhas.size() ? m_linhas[m_linha].inicio : QDate();
    const QList<ColunaMovTitulo> &cols = ColunasMovTitulo();
    for (int i = 0; i < cols.size(); ++i) {
        const QString t = edits[i]->text().trimmed();
        // An empty edit becomes a null value, so a blank field differs from zero.
        m.valores.insert(QLatin1String(cols[i].coluna), t.isEmpty() ? QVariant() : QVariant(edits[i]->Value()));
    }
    return m;
}

bool TfrmMovTitulo::alterado() const
{
    // With no row shown there is nothing to save.
    if (m_linha < 0 || m_linha >= m_linhas.size())
        return false;
    const MovimentoTitulo d = digitado();
    const MovimentoTitulo &o = m_linhas[m_linha];
    for (auto it = d.valores.cbegin(); it != d.valores.cend(); ++it) {
        const QVariant a = it.value(), b = o.valores.value(it.key());
        // A field counts as changed when it went from null to a value or back, or when its number
        // differs. For example, null against 0 is a change.
        if (a.isNull() != b.isNull() || (!a.isNull() && a.toDouble() != b.toDouble()))
            return true;
    }
    return false;
}

void TfrmMovTitulo::GravaAtual()
{
    if (!alterado())
        return;
    const MovimentoTitulo d = digitado();
    // The row is written under the start it had, and then the cache takes what was written, so a
    // second call finds nothing changed.
    GravaMovimentoQ56(conexaoPrincipal(), m_empresa, m_mes, m_plano, m_linhas[m_linha].inicio, d);
    m_linhas[m_linha] = d;
}

void TfrmMovTitulo::mostraLinha()
{
    const QDate inicio = escolha->inicio();
    m_linha = -1;
    // Finds the row whose start equals the picked start. With none, the edits are cleared and the
    // group is disabled.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].inicio == inicio)
            m_linha = i;
    const QList<ColunaMovTitulo> &cols = ColunasMovTitulo();
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant v = m_linha >= 0 ? m_linhas[m_linha].valores.value(QLatin1String(cols[i].coluna)) : QVariant();
        if (v.isNull())
            edits[i]->clear();
        else
            edits[i]->setValue(v.toDouble());
    }
    grpDadosVigencia->setTitle(m_linha >= 0 ? FormataMesAno(inicio) : QString());
    grpDadosVigencia->setEnabled(m_linha >= 0);
}

void TfrmMovTitulo::releLinhas(const QDate &manter)
{
    // Company, month and plan are captured with the rows, so a later GravaAtual writes to the key
    // the rows were read with.
    m_empresa = selecao().EmpresaSelecionada();
    m_mes = selecao().MesReferenciaSelecionado();
    m_plano = escolha->plano();
    m_linhas = m_plano < 0 ? QList<MovimentoTitulo>() : MovimentosQ56(conexaoPrincipal(), m_empresa, m_mes, m_plano);
    QList<QDate> inicios;
    for (const MovimentoTitulo &m : m_linhas)
        inicios << m.inicio;
    escolha->defineInicios(inicios, manter);
    // The chooser is disabled when there is no process or no plan.
    escolha->setEnabled(escolha->cmbNumProc->count() > 0 && m_plano >= 0);
    mostraLinha();
}

void TfrmMovTitulo::DoChangeFilter()
{
    Espera espera;
    try {
        GravaAtual();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Plans are reloaded and rows reread even when none are left; the window is then warned and
    // closed later.
    const bool haPlanos = escolha->recarregaPlanos(selecao().EmpresaSelecionada());
    releLinhas();
    if (!haPlanos)
        fechaSemPlanosCap(this);
}

void TfrmMovTitulo::cmbNumProcClick()
{
    // The shown row is saved before the process moves, while m_plano still names the plan it came
    // from.
    GravaAtual();
    escolha->escolheProcesso();
    releLinhas();
}

void TfrmMovTitulo::cmbNomePlanoClick()
{
    GravaAtual();
    escolha->escolhePlano();
    releLinhas();
}

void TfrmMovTitulo::grdVigenciaCellClick()
{
    GravaAtual();
    // The shown row is saved under its start before the edits show the clicked row.
    mostraLinha();
}

void TfrmMovTitulo::btnInsInicVigClick()
{
    if (m_plano < 0)
        return;
    GravaAtual();
    // The shown row is saved before the dialog opens; a cancelled dialog adds nothing.
    const QDate inicio = TfrmDlgInicioVig::Pergunta();
    if (!inicio.isValid())
        return;
    MovimentoTitulo m;
    m.inicio = inicio;
    // Writes an empty row for the new start, passing an invalid date as its previous start.
    GravaMovimentoQ56(conexaoPrincipal(), m_empresa, m_mes, m_plano, QDate(), m);
    releLinhas(inicio);
}

void TfrmMovTitulo::RedigitaInicio(int linha, const QString &texto)
{
    // A row that vanished since the edit, or a missing plan, is ignored.
    if (linha < 0 || linha >= m_linhas.size() || m_plano < 0)
        return;
    // The previous start comes from the cache, because the item text already holds what was typed.
    const QDate antes = m_linhas[linha].inicio;
    // What was typed in the row shown goes with it, whatever happens to the start.
    GravaAtual();
    QDate inicio;
    try {
        inicio = InicioVigenciaDigitado(texto);
        // For the same start, nothing is written; the list is rebuilt to restore its text.
        if (inicio == antes) {
            releLinhas(antes);
            return;
        }
        MovimentoTitulo m = m_linhas[linha];
        m.inicio = inicio;
        // The row is written with its values under the new start, keyed by its old one.
        GravaMovimentoQ56(conexaoPrincipal(), m_empresa, m_mes, m_plano, antes, m);
    } catch (const EQorError &e) {
        // A text that does not parse, or an EQorError from the write, puts the old start back in
        // the list and shows the message.
        releLinhas(antes);
        showInformation(e.message());
        return;
    }
    releLinhas(inicio);
}

void TfrmMovTitulo::btnRemInicVigClick()
{
    // A shown row and a yes from the user are both needed.
    if (m_linha < 0 || !askYesNo(QString::fromUtf8(kMsgRemoveInicio)))
        return;
    ExcluiMovimentoQ56(conexaoPrincipal(), m_empresa, m_mes, m_plano, m_linhas[m_linha].inicio);
    // With no start to keep, the first remaining row is shown.
    releLinhas();
}

void TfrmMovTitulo::btnValidarClick()
{
    GravaAtual();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmMovTitulo::FormClose(CloseAction &action)
{
    try {
        GravaAtual();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        action = CloseAction::None;
    }
}

bool TfrmMovTitulo::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        ExecutaProtegido([this] {
            if (!semPlanosCap())
                return;
            // The pending row of a plan that is gone is dropped.
            m_linhas.clear();
            // With no row, alterado answers false, so no later save writes the dropped typing.
            m_linha = -1;
            escolha->recarregaPlanos(selecao().EmpresaSelecionada());
            releLinhas();
            fechaSemPlanosCap(this);
        });
    return TFormQORMDI::event(e);
}

} // namespace qor
