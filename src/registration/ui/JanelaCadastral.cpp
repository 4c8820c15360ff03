/*
 * Implements the "Dados Cadastrais" MDI window: an outline of pages on the left, a stack of pages
 * created on demand by name, and the Validar and Sair buttons. Combos, numeric edits and check
 * boxes are tied to fields of the data module's Entidades row through three maps of widget to
 * field name; carregaControles copies the row into them with m_carregando set, and their signals
 * write back by putting the row in edit mode, so a load never comes back as an edit.
 * DoChangeFilter saves pending work, reopens the lists and the row for the new selection and
 * reloads every control; Validar and closing save pending work and the DPVAT process first.
 */
#include "registration/ui/JanelaCadastral.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Operacoes.h"
#include "registration/PaginasCadastro.h"
#include "registration/Pessoas.h"
#include "registration/Regioes.h"
#include "registration/Dependencias.h"
#include "registration/RegistrosMercado.h"
#include "registration/ui/RegistroPagina.h"
#include "registration/ui/RegistrosCadastroDet.h"
#include "registration/ui/CadPessoas.h"
#include "registration/ui/PaginaColigadas.h"
#include "framework/ui/ConfigValidacao.h"
#include "registration/Administradores.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace qor {

using namespace cadastro;

namespace {

// A null value is off; a Bool is read as it is and anything else through toInt, so 1 and -1 are on
// and 0 is off.
bool campoLigado(const QVariant &v) { return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0); }

} // namespace

void HabilitaControleCadastro(QWidget *w, bool editavel)
{
    // Disabling alone would still leave a line edit's text editable by code paths that ignore
    // enablement, so line edits are also made read-only, and the colour follows the state.
    w->setEnabled(editavel);
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(!editavel);
    DefineCorControle(w, editavel);
}

void SomenteLeituraCadastro(QLineEdit *e)
{
    e->setReadOnly(true);
    // With no focus policy the tab key skips the box, which only shows a derived text.
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
}

QLabel *RotuloCadastro(QWidget *pai, const QString &t, int x, int y, int w)
{
    auto *l = new QLabel(t, pai);
    // Labels take the fixed 21-pixel height of the bound edits so they line up on the same y.
    l->setGeometry(x, y, w, 21);
    return l;
}

// Matches the item number stored as UserRole data; signals are blocked so selecting the item does
// not run the page loader, which the caller runs itself. Returns false when no item carries the
// number.
bool MarcaItemOutline(QTreeWidget *outline, int item)
{
    for (QTreeWidgetItemIterator it(outline); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == item) {
            QSignalBlocker b(outline);
            outline->setCurrentItem(*it);
            return true;
        }
    return false;
}

// Registers three pairs by index, 0 ordinary, 1 preferred SDV, 2 preferred CDV: each total edit
// against a Pessoas field and each quantity edit against a ParticipacoesAcionarias field.
// Registration goes by objectName, so the edits must be named beforehand; the hints are applied
// once all six are in. A null window does nothing.
void RegistraCamposAcoes(TFormQOR *janela, QLineEdit *const (&totais)[3], QLineEdit *const (&quantidades)[3], int modo)
{
    if (!janela)
        return;
    const char *camposTotal[3] = {"pesQtdTotalOrdinaria", "pesQtdTotalPreferencialSDV", "pesQtdTotalPreferencialCDV"};
    const char *camposQuantidade[3] = {"prtQtdAcaoON", "prtQtdAcaoPreferencialSDV", "prtQtdAcaoPreferencialCDV"};
    for (int i = 0; i < 3; ++i) {
        janela->RegisterControlInfo(totais[i]->objectName(), QStringLiteral("Pessoas"), QLatin1String(camposTotal[i]), QString(),
                                    modo);
        janela->RegisterControlInfo(quantidades[i]->objectName(), QStringLiteral("ParticipacoesAcionarias"),
                                    QLatin1String(camposQuantidade[i]), QString(), modo);
    }
    qorContext().applyFieldHints(janela);
}

SelecaoCadastro SelecaoCadastroAtual()
{
    SelecaoCadastro s;
    s.empresa = qor::selecao().EmpresaSelecionada();
    s.mes = qor::selecao().MesReferenciaSelecionado();
    s.mercado = qor::selecao().mercado();
    // The company's operations value is read as an int and narrowed to 16 bits.
    s.operacoes = quint16(qor::selecao().OperacoesEmpresa().toInt());
    s.previdenciaBloqueada = qor::selecao().PrevidenciaBloqueada();
    s.quadrosVigentes = qorContext().quadrosVigentes();
    return s;
}

JanelaCadastral::JanelaCadastral(TdmCadastrais2::Geracao geracao, QWidget *parent)
    : TFormQORMDI(parent)
{
    setWindowTitle(QStringLiteral("Dados Cadastrais"));
    // The data module is built on the main connection before any control binds to its queries.
    m_dm = std::make_unique<TdmCadastrais2>(*qor::selecao().ConexaoPrincipal(), geracao);

    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    outPaginas = new QTreeWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setHeaderHidden(true);
    outPaginas->setFixedWidth(200);
    raiz->addWidget(outPaginas);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setFrameShape(QFrame::Panel);
    pnlNomePagina->setFrameShadow(QFrame::Sunken);
    QFont fonte = pnlNomePagina->font();
    fonte.setBold(true);
    pnlNomePagina->setFont(fonte);
    pnlNomePagina->setFixedHeight(24);
    direita->addWidget(pnlNomePagina);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    direita->addWidget(bokDados, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnValidar = new QPushButton(QStringLiteral("Validar"), this);
    btnValidar->setObjectName(QStringLiteral("btnValidar"));
    btnValidar->setToolTip(QStringLiteral("Valida os quadros deste formulário"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    direita->addLayout(botoes);
    raiz->addLayout(direita, 1);

    // Each notice page gets one centred, word-wrapped label with its text as its whole content.
    for (const QString &p : PaginasAviso()) {
        QWidget *w = pagina(p);
        auto *l = new QLabel(TextoAviso(p), w);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        auto *lay = new QVBoxLayout(w);
        lay->addWidget(l);
    }

    // A click or the arrow keys: the outline's current item changed.
    connect(outPaginas, &QTreeWidget::currentItemChanged, this, [this] { protegido([this] { outPaginasClick(); }); });
    connect(btnValidar, &QPushButton::clicked, this, [this] { protegido([this] { btnValidarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    // Opening, cancelling or posting the row reloads every bound control, so the controls follow
    // the row after each of these.
    auto recarrega = [this] { carregaControles(); };
    connect(m_dm->tblEntidades, &db::Query::afterOpen, this, recarrega);
    connect(m_dm->tblEntidades, &db::Query::afterCancel, this, recarrega);
    connect(m_dm->tblEntidades, &db::Query::afterPost, this, recarrega);

    // Look-ups whose hints come from the list they show, not from the row.
    RegisterControlInfo(QStringLiteral("cmbAtivEcon"), QStringLiteral("AtividadesEconomicas"), QStringLiteral("aecNome"), QString(), 0);
    // The person look-ups are registered with the values 2, 3 and 4 in the order contador,
    // atuário, auditor.
    int flag = 2;
    for (const char *nome : {"cmbContador", "cmbAtuario", "cmbAuditor"})
        RegisterControlInfo(QLatin1String(nome), QStringLiteral("Pessoas"), QStringLiteral("pesRazaoSocial"), QString(), flag++);
}

// ---------------------------------------------------------------------------
// Load and save points

void JanelaCadastral::DoChangeFilter()
{
    // m_refresh is on while flagClicada refreshes the open forms; this window's own reload is
    // skipped then.
    if (m_refresh)
        return;
    Espera espera;
    // The pending work belongs to the selection it was typed for.
    if (m_dm->tblEntidades->isActive())
        SalvaPendencias();
    // The new selection is taken only after the old one's pending work has been saved.
    m_sel = SelecaoCadastroAtual();
    // A deletion of the shared DPVAT process chosen for the previous selection is dropped.
    m_excluiProcessoDPVAT = false;
    novaSelecao();
    // A month that mesDaJanela does not accept closes the window; the close is queued so it runs
    // after this call returns instead of during it.
    if (m_sel.mes.isValid() && !mesDaJanela(m_sel.mes)) {
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    habilitaFlagsPorMercado();
    {
        // Inside this block the guard holds m_carregando, so the controls filled here do not write
        // back into the row.
        Ligado carregando(m_carregando);
        // The look-up lists and the persons open before the row so the combos are filled when
        // carregaControles positions them on the row's values.
        m_dm->AbreListas(m_sel.mes);
        m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
        preencheListas();
        abreListasProprias();
        m_dm->AbreEntidade(m_sel.empresa, m_sel.mes);
        // A field the catalogue requires for the Cadastro or Dados Básicos
        // page cannot be written empty; the refusal names it by its caption.
        for (int quadro : quadrosObrigatorios())
            validation::dmProcessaValidacao().MarcaCamposObrigatorios(*m_dm->tblEntidades, quadro);
        // An empty text means the kind-of-company rules gave no warning.
        const QString aviso = m_dm->AplicaRegrasTipoSociedade(m_sel);
        if (!aviso.isEmpty())
            showWarning(aviso);
        carregaControles();
        AjustaEnderecoPais(false);
        carregaSelecaoPropria();
        mostraProcessoDPVAT();
    }
    // Run after the load so the process and ombudsman fields follow the box just loaded; box and
    // row agree at this point, so no edit starts and no shared-process deletion is asked for.
    ouvidoriaClicada();
    depoisDeCarregar();
    // Loads the page whose outline item is current, now for the new selection.
    outPaginasClick();
}

void JanelaCadastral::btnValidarClick()
{
    // Saving comes first so validation sees what was typed; a failure here stops before validation
    // and is shown by the caller's protegido.
    SalvaPendencias();
    GravaProcesso();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void JanelaCadastral::FormClose(CloseAction &action)
{
    // m_fechando is set for the saves and cleared again if one throws, so a failed save leaves the
    // window open and usable; only after both saves succeed are the datasets closed and the window
    // freed.
    verificaAntesDeFechar();
    m_fechando = true;
    try {
        SalvaPendencias();
        GravaProcesso();
    } catch (...) {
        m_fechando = false;
        throw;
    }
    m_dm->FechaTudo();
    action = CloseAction::Free;
}

void JanelaCadastral::habilitaFlagsPorMercado()
{
    // The enabled boxes follow the market code; for example with mercado 2 seguros, corretor,
    // previdência, previdência bloqueada and vida are enabled, and from 04/2009 also PGBL and
    // VGBL, while mercado 8 disables corretor.
    const int m = m_sel.mercado;
    auto em = [m](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); };
    chkOperSeguros->setEnabled(em({2, 3, 4, 7, 8}));
    chkOperCorretor->setEnabled(m != 8);
    chkOperPrev->setEnabled(em({1, 2}));
    chkOperPrevBloq->setEnabled(em({1, 2}));
    chkOperVida->setEnabled(m == 2);
    // PGBL and VGBL plans exist from 04/2009.
    const bool planosNovos = m_sel.mes >= QDate(2009, 4, 1);
    chkOperPGBL->setEnabled(planosNovos && em({1, 2}));
    chkOperVGBL->setEnabled(planosNovos && m == 2);
}

// ---------------------------------------------------------------------------
// Registers and contacts

RegistroPagina *JanelaCadastral::criaRegistroAdministradores(int item, const DescritorRegistro &d,
                                                             const QList<RegistroPagina::Coluna> &colunas,
                                                             const std::function<FormClassInfo()> &classe, int quadroObrigatorios)
{
    // The Administradores page uses frame FrameFiltroCadastro2, with a CPF column formatted per
    // row from PESCPFCGC.
    auto *r = new RegistroPagina(pagina(QStringLiteral("Administradores")), d, classe(), colunas,
                                 QStringLiteral("FrameFiltroCadastro2"));
    r->dataset->addCalculatedField(QStringLiteral("CPF"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("PESCPFCGC")).toString()));
    });
    // Wraps the frame's own insert: the detail class is set again before each insert, and the
    // persons reopen afterwards so one created in the dialog shows up in the person look-ups.
    r->frame->onInsere = [this, r, classe, insere = r->frame->onInsere] {
        r->frame->ClasseDetalhe = classe();
        insere();
        m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
    };
    // A row is deleted by its dirSeq and pesID, read from the row's values.
    r->exclui = [](db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha) {
        ExcluiAdministrador(c, empresa, mes, valorDe(linha, QStringLiteral("dirSeq")).toInt(),
                            valorDe(linha, QStringLiteral("pesID")).toInt());
    };
    m_registros.insert(QStringLiteral("Administradores"), r);
    // The loader run when the outline item is chosen: the detail class is reset, the list loads
    // for the current selection, and the quadro's required fields are marked on the freshly loaded
    // dataset.
    m_cargaItem.insert(item, [this, r, classe, quadroObrigatorios] {
        r->frame->ClasseDetalhe = classe();
        r->carrega(m_sel.empresa, m_sel.mes);
        // The fields the catalogue requires cannot be posted empty from the
        // dialog; the refusal names the field by its title.
        validation::dmProcessaValidacao().MarcaCamposObrigatorios(*r->dataset, quadroObrigatorios);
    });
    return r;
}

void JanelaCadastral::abreContatos()
{
    // The type's own id, whatever its place in the combo.
    m_dm->AbreContatos(m_sel.empresa, m_sel.mes, m_tipoContato ? m_tipoContato->currentData().toInt() : 0);
}

// Edit, delete and view are enabled only while the contacts list has a current row.
void JanelaCadastral::CarregaContatos()
{
    abreContatos();
    db::Query *q = FrameFiltroCadastro3->dataset();
    const bool tem = q && q->isActive() && !q->isEmpty();
    for (QWidget *b : {static_cast<QWidget *>(FrameFiltroCadastro3->btnEdita), static_cast<QWidget *>(FrameFiltroCadastro3->btnDeleta),
                       static_cast<QWidget *>(FrameFiltroCadastro3->btnVisualiza)})
        b->setEnabled(tem);
}

JanelaCadastral::~JanelaCadastral() = default;

// Items are built in list order, so a parent must come before its children; a child whose parent
// is not yet built gets a null parent from the map and goes to the top level, like any item with
// pai 0.
void JanelaCadastral::criaOutline(const QList<ItemCadastro> &itens)
{
    QHash<int, QTreeWidgetItem *> nos;
    for (const ItemCadastro &i : itens) {
        QTreeWidgetItem *pai = i.pai ? nos.value(i.pai) : nullptr;
        auto *t = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(outPaginas);
        t->setText(0, QString::fromUtf8(i.texto));
        t->setData(0, Qt::UserRole, i.item);
        nos.insert(i.item, t);
    }
}

void JanelaCadastral::botoesNoFimDaTabulacao()
{
    // The pages were built after the buttons, so their controls follow them
    // in the focus chain; the last of them goes before the buttons.
    QWidget *ultimo = nullptr;
    // The walk is capped at 100000 steps in case the chain never reaches btnValidar.
    int passos = 0;
    for (QWidget *w = btnSair->nextInFocusChain(); w && w != btnValidar && passos < 100000; w = w->nextInFocusChain(), ++passos)
        if (w != bokDados && (w->focusPolicy() & Qt::TabFocus) && bokDados->isAncestorOf(w))
            ultimo = w;
    // With no focusable control in the pages the tab order is left as it is.
    if (!ultimo)
        return;
    setTabOrder(ultimo, btnValidar);
    setTabOrder(btnValidar, btnSair);
}

// Runs a handler so that a std::exception is shown as an error message instead of leaving a slot;
// other exceptions pass through.
void JanelaCadastral::protegido(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

// Pages are created on first use and added to the stack once; later calls with the same name
// return the same widget.
QWidget *JanelaCadastral::pagina(const QString &nome)
{
    if (QWidget *w = m_paginas.value(nome))
        return w;
    auto *w = new QWidget(bokDados);
    w->setObjectName(nome);
    bokDados->addWidget(w);
    m_paginas.insert(nome, w);
    return w;
}

QVBoxLayout *JanelaCadastral::colunaPagina(const QString &nome)
{
    // The column has no margins so the page's contents fill the stack.
    auto *lay = new QVBoxLayout(pagina(nome));
    lay->setContentsMargins(0, 0, 0, 0);
    return lay;
}

PaginaColigadas *JanelaCadastral::criaPaginaColigadas(int item)
{
    QVBoxLayout *lay = colunaPagina(QStringLiteral("EmpresasColigadas"));
    auto *c = new PaginaColigadas(lay->parentWidget());
    lay->addWidget(c);
    // The coligadas page loads for the selection current at the time the item is chosen, not at
    // creation.
    m_cargaItem.insert(item, [this, c] { c->CarregaColigadas(m_sel.empresa, m_sel.mes); });
    return c;
}

void JanelaCadastral::mostraPagina(const QString &nome)
{
    // An unknown page name leaves the current page showing.
    if (QWidget *w = m_paginas.value(nome))
        bokDados->setCurrentWidget(w);
}

QString JanelaCadastral::paginaAtual() const
{
    return bokDados->currentWidget() ? bokDados->currentWidget()->objectName() : QString();
}

void JanelaCadastral::SelecionaItem(int item)
{
    // MarcaItemOutline blocks the outline's signals, so the page loader is called here explicitly.
    MarcaItemOutline(outPaginas, item);
    protegido([this] { outPaginasClick(); });
}

// ---------------------------------------------------------------------------
// Controls bound to the Entidades row

TZORPADBEdit *JanelaCadastral::editCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w, int max)
{
    // The edit is bound to the named field of the Entidades row; a max of zero or less keeps the
    // edit's default length.
    auto *e = new TZORPADBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDataset(m_dm->tblEntidades);
    e->setDataField(QLatin1String(campo));
    e->setGeometry(x, y, w, 21);
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

TZORPADBDateEdit *JanelaCadastral::dataCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w)
{
    auto *d = new TZORPADBDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDataset(m_dm->tblEntidades);
    d->setDataField(QLatin1String(campo));
    d->setGeometry(x, y, w, 21);
    return d;
}

TZORPADBCPFCNPJ *JanelaCadastral::cnpjCampo(QWidget *pai, const char *nome, int x, int y)
{
    // Eighteen characters fit a formatted CNPJ such as 00.000.000/0000-00.
    auto *e = new TZORPADBCPFCNPJ(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetMode(TPFPJMode::mCNPJ);
    e->setDataset(m_dm->tblEntidades);
    e->setDataField(QStringLiteral("entCGC"));
    e->setMaxLength(18);
    e->setGeometry(x, y, 150, 21);
    return e;
}

void JanelaCadastral::criaAtividadeGrupo(QWidget *pai, int y, int passo, int xCombo, int wCombo, int wTexto, int wRotulo)
{
    // The read-only name box sits 6 pixels to the right of its code combo.
    const int xTexto = xCombo + wCombo + 6;
    RotuloCadastro(pai, QStringLiteral("Ativ. Econ.:"), 8, y, wRotulo);
    cmbAtivEcon = comboCampo(pai, "cmbAtivEcon", "aecCodigo", xCombo, y, wCombo);
    txtAtivEcon = new QLineEdit(pai);
    txtAtivEcon->setObjectName(QStringLiteral("txtAtivEcon"));
    txtAtivEcon->setGeometry(xTexto, y, wTexto, 21);
    SomenteLeituraCadastro(txtAtivEcon);
    RotuloCadastro(pai, QStringLiteral("Grupo:"), 8, y + passo, wRotulo);
    cmbGrupo = comboCampo(pai, "cmbGrupo", "gecCodigo", xCombo, y + passo, wCombo);
    txtGrupo = new QLineEdit(pai);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    txtGrupo->setGeometry(xTexto, y + passo, wTexto, 21);
    SomenteLeituraCadastro(txtGrupo);
}

void JanelaCadastral::criaPaginaOperacoes(std::initializer_list<CaixaOperacaoDef> caixas, const char *nomeDesfazer)
{
    QWidget *p = pagina(QStringLiteral("Operações"));
    int y = 12;
    // Boxes are stacked 28 pixels apart from y 12, and each definition's pointer receives its box;
    // the Desfazer button goes 10 pixels below the last box.
    for (const CaixaOperacaoDef &d : caixas) {
        *d.box = caixaOperacao(p, d.nome, QString::fromUtf8(d.texto), d.campo, 16, y, 420);
        y += 28;
    }
    auto *desfazer = new QPushButton(QStringLiteral("Desfazer"), p);
    desfazer->setObjectName(QLatin1String(nomeDesfazer));
    desfazer->setGeometry(16, y + 10, 90, 27);
    // Cancelling the row shows it again (the row's afterCancel).
    connect(desfazer, &QPushButton::clicked, this, [this] { protegido([this] { m_dm->CancelaEntidade(); }); });
}

QComboBox *JanelaCadastral::comboCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, 22);
    // Only a combo with a field is put in the map that carregaControles loads; it writes on
    // activated, which only a user choice emits, so positioning it in code never writes.
    if (campo) {
        m_camposCombo.insert(c, QLatin1String(campo));
        const QString f = QLatin1String(campo);
        connect(c, &QComboBox::activated, this, [this, c, f] { protegido([&] { gravaCombo(c, f); }); });
    }
    return c;
}

QLineEdit *JanelaCadastral::numeroCampo(QWidget *pai, const char *nome, const char *campo, int x, int y, int w, bool inteiro)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setGeometry(x, y, w, 21);
    e->setAlignment(Qt::AlignRight);
    // The mask is stored on the edit for carregaControles: "0" for integers, "#,##0.00" for
    // amounts.
    e->setProperty("mascara", inteiro ? QStringLiteral("0") : QStringLiteral("#,##0.00"));
    if (campo) {
        m_camposNumero.insert(e, QLatin1String(campo));
        const QString f = QLatin1String(campo);
        // The value is written when editing finishes, not on each keystroke.
        connect(e, &QLineEdit::editingFinished, this, [this, e, f, inteiro] { gravaNumero(e, f, inteiro); });
    }
    return e;
}

QCheckBox *JanelaCadastral::caixaOperacao(QWidget *pai, const char *nome, const QString &texto, const char *campo, int x, int y,
                                          int w)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, 22);
    m_camposCaixa.insert(c, QLatin1String(campo));
    // The box is registered by field so both the load and flagClicada find its field through
    // m_camposCaixa.
    connect(c, &QCheckBox::clicked, this, [this, c] { protegido([this, c] { flagClicada(c); }); });
    return c;
}

void JanelaCadastral::posicionaCombo(QComboBox *c, const QVariant &v)
{
    QSignalBlocker b(c);
    // Looks up the value as stored and, failing that, its string form, so an int 12 still finds an
    // item whose data is "12". A null or unmatched value leaves the combo blank at index -1, with
    // signals blocked.
    int i = v.isNull() ? -1 : c->findData(v);
    if (i < 0 && !v.isNull())
        i = c->findData(v.toString());
    c->setCurrentIndex(i);
}

void JanelaCadastral::gravaCombo(QComboBox *c, const QString &campo)
{
    // Nothing is written while loading; a blank combo writes null.
    if (m_carregando)
        return;
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, c->currentIndex() < 0 ? QVariant() : c->currentData());
}

void JanelaCadastral::gravaNumero(QLineEdit *e, const QString &campo, bool inteiro)
{
    // A disabled or read-only edit never writes, nor does any edit during a load.
    if (m_carregando || !e->isEnabled() || e->isReadOnly())
        return;
    const QString t = e->text().trimmed();
    QVariant v;
    if (!t.isEmpty()) {
        try {
            const double d = TextoParaValor(t);
            // Integers are truncated toward zero, so 12.7 is stored as 12; empty text writes null.
            v = inteiro ? QVariant(qlonglong(d)) : QVariant(d);
        } catch (const std::exception &) {
            showError(QStringLiteral("\"%1\" não é um número válido.").arg(t));
            // Text that is not a number is reported and the controls reload, putting back the
            // row's value.
            carregaControles();
            return;
        }
    }
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, v);
}

void JanelaCadastral::carregaControles()
{
    db::Query *t = m_dm->tblEntidades;
    // Without an active, non-empty row every control is blanked or unchecked.
    const bool temLinha = t->isActive() && !t->isEmpty();
    auto valor = [&](const QString &c) { return temLinha ? t->value(c) : QVariant(); };
    // The previous flag is restored at the end, so a reload nested inside another load keeps the
    // flag on.
    const bool antes = m_carregando;
    m_carregando = true;
    for (auto it = m_camposCombo.constBegin(); it != m_camposCombo.constEnd(); ++it)
        posicionaCombo(static_cast<QComboBox *>(it.key()), valor(it.value()));
    for (auto it = m_camposNumero.constBegin(); it != m_camposNumero.constEnd(); ++it) {
        auto *e = static_cast<QLineEdit *>(it.key());
        const QVariant v = valor(it.value());
        e->setText(v.isNull() ? QString() : FormataValor(v.toDouble(), e->property("mascara").toString()));
    }
    for (auto it = m_camposCaixa.constBegin(); it != m_camposCaixa.constEnd(); ++it) {
        auto *c = static_cast<QCheckBox *>(it.key());
        QSignalBlocker b(c);
        c->setChecked(campoLigado(valor(it.value())));
    }
    if (rbComFins) {
        const QString tipo = valor(QStringLiteral("entFinsLucrativos")).toString();
        QSignalBlocker b1(rbComFins), b2(rbSemFins);
        // "C" checks com fins, "S" sem fins, and any other value leaves both unchecked.
        rbComFins->setChecked(tipo == QLatin1String("C"));
        rbSemFins->setChecked(tipo == QLatin1String("S"));
    }
    if (cmbTipoCapital) {
        const QString cap = valor(QStringLiteral("pdeTipoCapital")).toString();
        QSignalBlocker b(cmbTipoCapital);
        // "A" selects Aberto, "F" Fechado, and anything else leaves the combo blank.
        cmbTipoCapital->setCurrentIndex(cap == QLatin1String("A") ? 0 : cap == QLatin1String("F") ? 1 : -1);
    }
    for (QComboBox *c : {CbRamo, CbRegiao}) {
        if (!c)
            continue;
        const QString v = valor(c == CbRamo ? QStringLiteral("entAbRamo") : QStringLiteral("entAbRegiao")).toString();
        QSignalBlocker b(c);
        // "S" selects "1. Sim", "N" "2. Não", and anything else leaves it blank.
        c->setCurrentIndex(v == QLatin1String("S") ? 0 : v == QLatin1String("N") ? 1 : -1);
    }
    // A linear search of the look-up's rows comparing the code as text without case; a null code,
    // a closed look-up or no match gives an empty name.
    auto nomeDe = [](db::Query *q, const QString &chave, const QString &nome, const QVariant &v) {
        if (v.isNull() || !q->isActive())
            return QString();
        for (int r = 0; r < q->recordCount(); ++r)
            if (q->value(r, q->fieldIndex(chave)).toString().compare(v.toString(), Qt::CaseInsensitive) == 0)
                return q->value(r, q->fieldIndex(nome)).toString();
        return QString();
    };
    if (txtAtivEcon)
        txtAtivEcon->setText(nomeDe(m_dm->sqlAtvEconomica, QStringLiteral("aecCodigo"), QStringLiteral("aecNome"),
                                    valor(QStringLiteral("aecCodigo"))));
    if (txtGrupo)
        txtGrupo->setText(nomeDe(m_dm->sqlGrpEconomico, QStringLiteral("gecCodigo"), QStringLiteral("gecNome"),
                                 valor(QStringLiteral("gecCodigo"))));
    if (CbOuvDPVAT) {
        QSignalBlocker b(CbOuvDPVAT);
        CbOuvDPVAT->setChecked(campoLigado(valor(QStringLiteral("entOuvDPVAT"))));
    }
    // Derived windows load their own controls last, still under the loading flag.
    carregaControlesProprios();
    m_carregando = antes;
}

void JanelaCadastral::preencheListas()
{
    // A null combo is skipped, since a window may not build it; with comCodigo the text reads
    // "code - name", and the item data always holds the key.
    auto enche = [](QComboBox *c, const QList<ItemLista> &l, bool comCodigo) {
        if (!c)
            return;
        QSignalBlocker b(c);
        c->clear();
        for (const ItemLista &i : l)
            c->addItem(comCodigo ? i.chave.toString() + QStringLiteral(" - ") + i.texto : i.texto, i.chave);
    };
    enche(cmbAtivEcon, ItensDe(*m_dm->sqlAtvEconomica, QStringLiteral("aecCodigo"), QStringLiteral("aecNome")), true);
    enche(cmbGrupo, ItensDe(*m_dm->sqlGrpEconomico, QStringLiteral("gecCodigo"), QStringLiteral("gecNome")), true);
    enche(cmbVinculo, ItensDe(*m_dm->sqlTipoVinculacao, QStringLiteral("vinCodigo"), QStringLiteral("vinDescricao")), false);
    enche(cmbUF, ItensDe(*m_dm->sqlUF, QStringLiteral("ufSigla"), QStringLiteral("ufSigla")), false);
    enche(dblkcbbentpais, ItensDe(*m_dm->qrycdspaises, QStringLiteral("paisID"), QStringLiteral("paisNome")), false);
    enche(cmbAtoAutorizacao, ItensDe(*m_dm->sqlAtosNormativos, QStringLiteral("atnID"), QStringLiteral("atnDescricao")), false);
    const QList<ItemLista> pessoas = ItensDe(*m_dm->sqlPessoas, QStringLiteral("pesID"), QStringLiteral("pesRazaoSocial"));
    for (QComboBox *c : {cmbContador, cmbAtuario, cmbAuditor})
        enche(c, pessoas, false);
    // The group chosen before the refill is kept when it is still listed; otherwise the first
    // group, or none for an empty list, and m_grupoRamo follows the combo.
    const QString grupo = m_grupoRamo;
    enche(cmbGrupoRamo, ItensDe(*m_dm->qryGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome")), false);
    QSignalBlocker b(cmbGrupoRamo);
    const int i = cmbGrupoRamo->findData(grupo);
    cmbGrupoRamo->setCurrentIndex(i >= 0 ? i : (cmbGrupoRamo->count() ? 0 : -1));
    m_grupoRamo = cmbGrupoRamo->currentData().toString();
}

// ---------------------------------------------------------------------------
// Kind of company, capital type, responsible persons, quadro 91

void JanelaCadastral::criaTipoSociedade(QWidget *pai, int x, int y)
{
    pnlTipoSociedade = new QGroupBox(QStringLiteral("Tipo de Sociedade"), pai);
    pnlTipoSociedade->setObjectName(QStringLiteral("pnlTipoSociedade"));
    pnlTipoSociedade->setGeometry(x, y, 170, 76);
    rbComFins = new QRadioButton(QStringLiteral("Com fins lucrativos"), pnlTipoSociedade);
    rbComFins->setObjectName(QStringLiteral("rbComFins"));
    rbComFins->setGeometry(8, 22, 160, 21);
    rbSemFins = new QRadioButton(QStringLiteral("Sem fins lucrativos"), pnlTipoSociedade);
    rbSemFins->setObjectName(QStringLiteral("rbSemFins"));
    rbSemFins->setGeometry(8, 46, 160, 21);
    // Both radio buttons go through tipoSociedadeEscolhido, which may force a different choice.
    connect(rbComFins, &QRadioButton::clicked, this, [this] { protegido([this] { tipoSociedadeEscolhido(QStringLiteral("C")); }); });
    connect(rbSemFins, &QRadioButton::clicked, this, [this] { protegido([this] { tipoSociedadeEscolhido(QStringLiteral("S")); }); });
}

void JanelaCadastral::criaTipoCapital(QWidget *pai, int x, int y)
{
    // Created with no field, so it stays out of the combo map; carregaControles positions it by
    // itself and this handler writes "A" for index 0 and "F" otherwise.
    cmbTipoCapital = comboCampo(pai, "cmbTipoCapital", nullptr, x, y, 120);
    cmbTipoCapital->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    connect(cmbTipoCapital, &QComboBox::activated, this, [this](int i) {
        if (m_carregando)
            return;
        m_dm->EditaEntidade();
        m_dm->tblEntidades->setValue(QStringLiteral("pdeTipoCapital"), i == 0 ? QStringLiteral("A") : QStringLiteral("F"));
    });
}

void JanelaCadastral::criaResponsaveis(QWidget *pai, int x, int y, int w)
{
    grpResponsaveis = new QGroupBox(QStringLiteral("Responsáveis"), pai);
    grpResponsaveis->setObjectName(QStringLiteral("grpResponsaveis"));
    grpResponsaveis->setGeometry(x, y, w, 110);
    struct Resp {
        QComboBox **combo;
        TZORPADBEdit **reg;
        QPushButton **btn;
        const char *titulo, *nomeCombo, *campo, *nomeReg, *campoReg, *tituloReg, *nomeBtn;
    };
    // One entry per responsible person; the loop's position 0, 1, 2 is the qual that
    // IncluiResponsavel uses to pick the field.
    const Resp resp[] = {
        {&cmbContador, &txtRegContador, &btnIncluiContador, "Contador:", "cmbContador", "pesIDContador", "txtRegContador",
         "pdeNumRegContador", "Registro:", "btnIncluiContador"},
        {&cmbAtuario, &txtRegAtuario, &btnIncluiAtuario, "Atuário:", "cmbAtuario", "pesIDAtuario", "txtRegAtuario",
         "pdeNumRegAtuario", "Nr MIBA:", "btnIncluiAtuario"},
        {&cmbAuditor, &txtRegAuditor, &btnIncluiAuditor, "Auditor:", "cmbAuditor", "pesIDAuditor", "txtRegAuditor",
         "pdeNumRegAudiInde", "Registro:", "btnIncluiAuditor"},
    };
    int linha = 22;
    int qual = 0;
    for (const Resp &r : resp) {
        RotuloCadastro(grpResponsaveis, QString::fromUtf8(r.titulo), 8, linha, 70);
        *r.combo = comboCampo(grpResponsaveis, r.nomeCombo, r.campo, 80, linha, 260);
        auto *b = new QPushButton(QStringLiteral("+"), grpResponsaveis);
        b->setObjectName(QLatin1String(r.nomeBtn));
        b->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
        b->setGeometry(344, linha, 24, 22);
        // Each "+" button passes its position so the new person goes to that responsible's field.
        connect(b, &QPushButton::clicked, this, [this, qual] { protegido([&] { IncluiResponsavel(qual); }); });
        *r.btn = b;
        RotuloCadastro(grpResponsaveis, QString::fromUtf8(r.tituloReg), 380, linha, 70);
        *r.reg = editCampo(grpResponsaveis, r.nomeReg, r.campoReg, 450, linha, 140, 13);
        linha += 28;
        ++qual;
    }
}

void JanelaCadastral::criaAbertura(QWidget *pai, int x, int y, int w)
{
    grpAbertura = new QGroupBox(QStringLiteral("Premios Sinistros Retidos - Abertura por"), pai);
    grpAbertura->setObjectName(QStringLiteral("grpAbertura"));
    grpAbertura->setGeometry(x, y, w, 52);
    RotuloCadastro(grpAbertura, QStringLiteral("Ramo"), 8, 22, 40);
    // CbRamo and CbRegiao are not in the combo map; they load from entAbRamo and entAbRegiao and
    // write through aberturaClicada.
    CbRamo = new QComboBox(grpAbertura);
    CbRamo->setObjectName(QStringLiteral("CbRamo"));
    CbRamo->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
    CbRamo->setGeometry(50, 22, 100, 22);
    RotuloCadastro(grpAbertura, QStringLiteral("Região"), 170, 22, 50);
    CbRegiao = new QComboBox(grpAbertura);
    CbRegiao->setObjectName(QStringLiteral("CbRegiao"));
    CbRegiao->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
    CbRegiao->setGeometry(220, 22, 100, 22);
    connect(CbRamo, &QComboBox::activated, this, [this] { protegido([this] { aberturaClicada(CbRamo); }); });
    connect(CbRegiao, &QComboBox::activated, this, [this] { protegido([this] { aberturaClicada(CbRegiao); }); });
}

void JanelaCadastral::mostraCapitalOuFundo(QLineEdit *capital, QLineEdit *fundo)
{
    db::Query *t = m_dm->tblEntidades;
    const bool temLinha = t->isActive() && !t->isEmpty();
    // Only an entFinsLucrativos of "S" counts as sem fins; with no row the capital edit is enabled
    // and empty.
    const bool semFins = temLinha && t->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
    const QVariant v = temLinha ? t->value(QStringLiteral("pdeValorCapitalSocial")) : QVariant();
    const QString texto = v.isNull() ? QString() : FormataValor(v.toDouble(), QStringLiteral("#,##0.00"));
    // The one amount is shown in exactly one of the two edits, the other disabled and blank.
    HabilitaControleCadastro(capital, !semFins);
    HabilitaControleCadastro(fundo, semFins);
    capital->setText(semFins ? QString() : texto);
    fundo->setText(semFins ? texto : QString());
}

void JanelaCadastral::AjustaEnderecoPais(bool clique)
{
    db::Query *t = m_dm->tblEntidades;
    if (!t->isActive() || t->isEmpty())
        return;
    // On a user choice the country is written first so the checks below read the new value.
    if (clique)
        gravaCombo(dblkcbbentpais, QStringLiteral("entpais"));
    const QVariant pais = t->value(QStringLiteral("entpais"));
    // A null or zero country leaves the address controls as they are.
    if (pais.isNull() || pais.toInt() == 0)
        return;
    // The address counts as foreign for any country id other than 29, and for every country when
    // the selection's prefix is '4'.
    const bool exterior = pais.toInt() != 29 || m_sel.prefixo() == QLatin1Char('4');
    if (exterior) {
        // CEP and UF are cleared only when set, so an unchanged row is not put in edit mode.
        if (!t->value(QStringLiteral("entCEP")).isNull() || !t->value(QStringLiteral("ufSigla")).isNull()) {
            m_dm->EditaEntidade();
            t->setValue(QStringLiteral("entCEP"), QVariant());
            t->setValue(QStringLiteral("ufSigla"), QVariant());
        }
        HabilitaControleCadastro(txtCEP, false);
        cmbUF->setEnabled(false);
        posicionaCombo(cmbUF, QVariant());
        HabilitaControleCadastro(txtEstEstrangeiro, true);
    } else {
        HabilitaControleCadastro(txtCEP, true);
        cmbUF->setEnabled(true);
        HabilitaControleCadastro(txtEstEstrangeiro, false);
    }
    // Only on a user choice with the row in edit: DDI becomes the first three characters of the
    // country's paisDDI, or stays null when the country is not in the list, and the foreign state
    // is cleared.
    if (clique && m_dm->entidadeEditando()) {
        t->setValue(QStringLiteral("entDDI"), QVariant());
        for (const ItemLista &i : ItensDe(*m_dm->qrycdspaises, QStringLiteral("paisID"), QStringLiteral("paisNome"), QStringLiteral("paisDDI")))
            if (i.chave.toInt() == pais.toInt())
                t->setValue(QStringLiteral("entDDI"), i.extra.left(3));
        t->setValue(QStringLiteral("entEstEstrangeiro"), QVariant());
        if (!exterior)
            txtEmail->setFocus();
    }
    // The DDI follows the country and is never typed.
    HabilitaControleCadastro(txtDDI, false);
}

void JanelaCadastral::flagClicada(QCheckBox *box)
{
    if (m_carregando || !m_dm->tblEntidades->isActive() || m_dm->tblEntidades->isEmpty())
        return;
    // Unticking may be refused by desmarcarRecusado; the box is ticked again without writing or
    // signalling.
    if (!box->isChecked() && desmarcarRecusado(box)) {
        QSignalBlocker b(box);
        box->setChecked(true);
        return;
    }
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(m_camposCaixa.value(box), box->isChecked());
    // Working with brokers changes no menu.
    if (m_camposCaixa.value(box).compare(QLatin1String("pdeOperCorretor"), Qt::CaseInsensitive) == 0)
        return;
    // The flags are read after the write, so the rebuilt menu and the signal carry the new value.
    const FlagsCadastro f = m_dm->Flags();
    ReconstroiMenuPrincipal(f);
    emit flagsAlteradas(f);
    // Vida also refreshes the open forms; m_refresh keeps this window's DoChangeFilter out, and
    // the guard's destructor clears it even when the refresh throws.
    if (m_camposCaixa.value(box).compare(QLatin1String("pdeOperVida"), Qt::CaseInsensitive) == 0) {
        m_refresh = true;
        struct Fim {
            bool &b;
            ~Fim() { b = false; }
        } fim{m_refresh};
        RefreshOpenForms();
    }
}

void JanelaCadastral::tipoSociedadeEscolhido(const QString &escolhido)
{
    QString tipo = escolhido;
    // Market 5 is always sem fins, whatever was clicked.
    if (m_sel.mercado == 5)
        tipo = QStringLiteral("S");
    else if (!m_carregando && tipo == QLatin1String("S") && ExistemAcionistasDiretos(m_dm->conexao(), m_sel.empresa, m_sel.mes)) {
        // Sem fins is refused while direct shareholders exist: the message shows and the choice
        // becomes "C". The check runs only outside a load.
        messages().show(MsgKind::Confirmation,
                        QStringLiteral("Não é possível mudar a opção para \"Sem fins lucrativos\" pois a entidade possui "
                                       "acionistas cadastrados."),
                        MsgButtons::Ok);
        tipo = QStringLiteral("C");
    }
    // During a load, or with no row, nothing is written.
    if (m_carregando || !m_dm->tblEntidades->isActive() || m_dm->tblEntidades->isEmpty())
        return;
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(QStringLiteral("entFinsLucrativos"), tipo);
    // The reload shows the choice actually stored, for example "C" after a refusal, before the
    // rules and the menu use it.
    carregaControles();
    aplicaRegrasCadastro();
    const FlagsCadastro f = m_dm->Flags();
    ReconstroiMenuPrincipal(f);
    emit flagsAlteradas(f);
}

void JanelaCadastral::IncluiResponsavel(int qual)
{
    QString empresa = m_sel.empresa;
    QDate mes = m_sel.mes;
    int pesID = -1;
    // A cancelled inclusion changes nothing.
    if (!TfrmCadPessoas::IncluiPessoa(empresa, mes, QString(), pesID))
        return;
    // The persons reopen and the combos refill under the loading flag, so the refill does not
    // write; then the new id goes into the field picked by qual and the reload shows it.
    m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
    const bool antes = m_carregando;
    m_carregando = true;
    preencheListas();
    m_carregando = antes;
    static const char *campos[] = {"pesIDContador", "pesIDAtuario", "pesIDAuditor"};
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(QLatin1String(campos[qual]), pesID);
    carregaControles();
}

void JanelaCadastral::aberturaClicada(QComboBox *combo)
{
    const QString campo = combo == CbRamo ? QStringLiteral("entAbRamo") : QStringLiteral("entAbRegiao");
    // Index 0 means "S"; any other index, including none, means "N".
    const QString valor = combo->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    auto grava = [this, campo, valor] {
        m_dm->EditaEntidade();
        m_dm->tblEntidades->setValue(campo, valor);
        m_dm->GravaEntidade();
    };
    if (TemPremiosSinistrosRetidos(m_dm->conexao(), m_sel.empresa, m_sel.mes)) {
        // Answering no reloads the controls, which puts the combo back on the stored value.
        if (!askYesNo(QString::fromUtf8(kPerguntaRemoveQ91))) {
            carregaControles();
            return;
        }
        // Quadro 91 goes together with the new breakdown, or neither does.
        try {
            // The grava callback posts the row; if the deletion fails the row's edits are
            // cancelled before the error goes on.
            ExcluiPremiosSinistrosRetidos(m_dm->conexao(), m_sel.empresa, m_sel.mes, grava);
        } catch (...) {
            m_dm->CancelaEntidade();
            throw;
        }
        return;
    }
    // With no quadro 91 data the new value is only edited into the row, not posted.
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, valor);
}

// ---------------------------------------------------------------------------
// Lines and groups

void JanelaCadastral::criaPaginasComuns()
{
    criaPaginaRamos();
    criaPaginaGrupos();
    criaPaginaOuvidoria(pagina(QStringLiteral("OuvidoriaDPVAT")));
}

void JanelaCadastral::ligaContatos(TFrameFiltroCadastro *fc, const std::function<void()> &recarga)
{
    fc->setClasseDetalhe<TfrmContatosDet>();
    // Insert and edit run through comRecarga with the reload, so the list follows the dialog's
    // changes.
    fc->onInsere = [fc, recarga] { RegistroPagina::comRecarga([fc] { fc->btnInsereClick(); }, recarga); };
    fc->onEdita = [fc, recarga] { RegistroPagina::comRecarga([fc] { fc->btnEditaClick(); }, recarga); };
    fc->onVisualiza = [fc] { fc->btnVisualizaClick(); };
    fc->onDeleta = [this, fc, recarga] {
        db::Query *q = fc->dataset();
        // Delete needs a current row and a yes to the standard message; the contact is keyed by
        // pesID, tpcID and UfSigla.
        if (!q || !q->isActive() || q->isEmpty() || !askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
            return;
        ExcluiContato(m_dm->conexao(), m_sel.empresa, m_sel.mes,
                      Contato{q->value(QStringLiteral("pesID")), q->value(QStringLiteral("tpcID")), q->value(QStringLiteral("UfSigla")).toString()});
        recarga();
    };
}

void JanelaCadastral::criaPaginaRamos()
{
    QWidget *p = pagina(QStringLiteral("Ramos em que Opera"));
    RotuloCadastro(p, QStringLiteral("Grupos de Ramos"), 8, 8, 120);
    cmbGrupoRamo = new QComboBox(p);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setGeometry(130, 8, 300, 22);
    // The ramos grid reads, inserts and deletes through three SQL statements of the data module
    // and keys its boxes by the string ramCodigo.
    grpRamosSelecionados = new TZORPADBCtrlGridQORTipo2(p);
    grpRamosSelecionados->setObjectName(QStringLiteral("grpRamosSelecionados"));
    grpRamosSelecionados->setGeometry(8, 38, 560, 440);
    grpRamosSelecionados->setParamSQLSource(m_dm->sqlRamosSeguros);
    grpRamosSelecionados->setParamSQLInsert(m_dm->sqlInsereRamosSelecionados);
    grpRamosSelecionados->setParamSQLDelete(m_dm->sqlDeletaRamo);
    grpRamosSelecionados->setKeyField(QStringLiteral("ramCodigo"));
    grpRamosSelecionados->setKeyType(TKeyType::ktString);
    grpRamosSelecionados->LabelField = QStringLiteral("ramNome");
    grpRamosSelecionados->ChkField = QStringLiteral("chkRamCodigo");
    grpRamosSelecionados->FormatField = QStringLiteral("cmpFormatacao");
    grpRamosSelecionados->OnClick = [this](QCheckBox *c) { protegido([this, c] { ramoClicado(c); }); };
    connect(cmbGrupoRamo, &QComboBox::activated, this, [this] {
        protegido([this] {
            // The ticks of the group being left are saved before the group changes and the new one
            // loads.
            GravaRamos();
            m_grupoRamo = cmbGrupoRamo->currentData().toString();
            CarregaRamos();
        });
    });
}

void JanelaCadastral::criaPaginaGrupos()
{
    QWidget *p = pagina(QStringLiteral("GruposEmQueOpera"));
    RotuloCadastro(p, QStringLiteral("Grupos em que Opera:"), 8, 8, 200);
    grpGruposSelecionados = new TZORPADBCtrlGridQORTipo2(p);
    grpGruposSelecionados->setObjectName(QStringLiteral("grpGruposSelecionados"));
    grpGruposSelecionados->setGeometry(8, 34, 560, 440);
    grpGruposSelecionados->setParamSQLSource(m_dm->sqlExibeGrupos);
    grpGruposSelecionados->setParamSQLInsert(m_dm->sqlInsereGrupos);
    grpGruposSelecionados->setParamSQLDelete(m_dm->sqlDeletaGrupos);
    grpGruposSelecionados->setKeyField(QStringLiteral("GRRCODIGO"));
    grpGruposSelecionados->setKeyType(TKeyType::ktString);
    grpGruposSelecionados->LabelField = QStringLiteral("GRRNOME");
    grpGruposSelecionados->ChkField = QStringLiteral("CHKGRRCODIGO");
    grpGruposSelecionados->FormatField = QStringLiteral("CMPFORMATACAO");
    grpGruposSelecionados->OnClick = [this](QCheckBox *c) { protegido([this, c] { grupoClicado(c); }); };
}

void JanelaCadastral::CarregaRamos()
{
    // With no group chosen yet the first group of the combo is used.
    if (m_grupoRamo.isEmpty() && cmbGrupoRamo->count())
        m_grupoRamo = cmbGrupoRamo->itemData(0).toString();
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("entCodigo"), m_sel.empresa, ftString);
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("mrfMesAno"), m_sel.mes, ftDateTime);
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("graCodigo"), m_grupoRamo, ftString);
    grpRamosSelecionados->Carrega();
}

void JanelaCadastral::GravaRamos()
{
    // The grid is written only when a box has changed.
    if (grpRamosSelecionados->HasChanged())
        grpRamosSelecionados->Grava();
}

void JanelaCadastral::CarregaGrupos()
{
    grpGruposSelecionados->AdicionaParametro(QStringLiteral("ENTCODIGO"), m_sel.empresa, ftString);
    grpGruposSelecionados->AdicionaParametro(QStringLiteral("MRFMESANO"), m_sel.mes, ftDateTime);
    grpGruposSelecionados->Carrega();
}

void JanelaCadastral::GravaGrupos()
{
    if (grpGruposSelecionados->HasChanged())
        grpGruposSelecionados->Grava();
}

void JanelaCadastral::ramoClicado(QCheckBox *box)
{
    // A tick, and an untick with no dependents, write nothing here; GravaRamos writes them later.
    if (box->isChecked())
        return;
    const QString ramo = grpRamosSelecionados->ChaveAtual().toList().value(0).toString();
    db::Connection &c = m_dm->conexao();
    if (!RamoTemDependentes(c, m_sel.empresa, m_sel.mes, ramo, m_grupoRamo))
        return;
    // Answering no ticks the box again; answering yes deletes the dependents with the grid's write
    // inside the same call, and a failure ticks the box again before the error goes on.
    if (!askYesNo(QString::fromUtf8(kPerguntaRemoveRamo))) {
        box->setChecked(true);
        return;
    }
    try {
        ExcluiDependentesRamo(c, m_sel.empresa, m_sel.mes, ramo, m_grupoRamo, [this] { grpRamosSelecionados->Grava(); });
    } catch (...) {
        box->setChecked(true);
        throw;
    }
    CarregaRamos();
}

void JanelaCadastral::grupoClicado(QCheckBox *box)
{
    db::Connection &c = m_dm->conexao();
    // Unlike ramos, every group click is written at once and the grid reloads.
    if (!box->isChecked()) {
        const QString grupo = grpGruposSelecionados->ChaveAtual().toList().value(0).toString();
        if (GrupoTemDependentes(c, m_sel.empresa, m_sel.mes, grupo)) {
            if (!askYesNo(QString::fromUtf8(kPerguntaRemoveGrupo))) {
                box->setChecked(true);
                return;
            }
            try {
                ExcluiDependentesGrupo(c, m_sel.empresa, m_sel.mes, grupo, [this] { grpGruposSelecionados->Grava(); });
            } catch (...) {
                box->setChecked(true);
                throw;
            }
            CarregaGrupos();
            return;
        }
    }
    grpGruposSelecionados->Grava();
    CarregaGrupos();
}

// ---------------------------------------------------------------------------
// Address and the registers of one list and one dialog

void JanelaCadastral::criaEndereco(QWidget *pai, const QString &rotuloRua, int x, int y)
{
    auto *end = new QGroupBox(QStringLiteral("Endereço"), pai);
    end->setObjectName(QStringLiteral("grpEndereco"));
    end->setGeometry(x, y, 606, 200);
    RotuloCadastro(end, rotuloRua, 8, 22, 80);
    // Each address field is a bound edit with its own maximum length, from 3 for DDI to 120 for
    // e-mail.
    editCampo(end, "txtEndereco", "entEndereco", 90, 22, 500, 60);
    RotuloCadastro(end, QStringLiteral("Bairro:"), 8, 50, 80);
    editCampo(end, "txtBairro", "entBairro", 90, 50, 200, 20);
    RotuloCadastro(end, QStringLiteral("CEP:"), 300, 50, 40);
    txtCEP = editCampo(end, "txtCEP", "entCEP", 340, 50, 100, 10);
    RotuloCadastro(end, QStringLiteral("Cidade:"), 8, 78, 80);
    editCampo(end, "txtCidade", "entCidade", 90, 78, 200, 20);
    RotuloCadastro(end, QStringLiteral("UF:"), 300, 78, 40);
    cmbUF = comboCampo(end, "cmbUF", "ufSigla", 340, 78, 70);
    RotuloCadastro(end, QStringLiteral("País:"), 8, 106, 80);
    dblkcbbentpais = comboCampo(end, "dblkcbbentpais", "entpais", 90, 106, 200);
    connect(dblkcbbentpais, &QComboBox::activated, this, [this] { protegido([this] { AjustaEnderecoPais(true); }); });
    RotuloCadastro(end, QStringLiteral("DDI:"), 300, 106, 40);
    txtDDI = editCampo(end, "txtDDI", "entDDI", 340, 106, 50, 3);
    RotuloCadastro(end, QStringLiteral("Est. Estrangeiro:"), 400, 106, 100);
    txtEstEstrangeiro = editCampo(end, "txtEstEstrangeiro", "entEstEstrangeiro", 500, 106, 90, 30);
    RotuloCadastro(end, QStringLiteral("DDD:"), 8, 134, 80);
    editCampo(end, "txtDDD", "entDDD", 90, 134, 50, 5);
    RotuloCadastro(end, QStringLiteral("Telefone:"), 150, 134, 60);
    editCampo(end, "txtTelefone", "entTelefone", 210, 134, 130, 25);
    RotuloCadastro(end, QStringLiteral("Fax:"), 350, 134, 40);
    editCampo(end, "txtFax", "entFax", 390, 134, 100, 10);
    RotuloCadastro(end, QStringLiteral("E-Mail:"), 8, 162, 80);
    txtEmail = editCampo(end, "txtEmail", "entInternet", 90, 162, 250, 120);
    RotuloCadastro(end, QStringLiteral("Site:"), 350, 162, 40);
    editCampo(end, "txtSite", "entSite", 390, 162, 200, 80);
}

RegistroPagina *JanelaCadastral::criaRegistroComum(const QString &nomePagina, const QString &frame)
{
    struct Comum {
        const char *pagina;
        const DescritorRegistro &descritor;
        FormClassInfo dialogo;
        QList<RegistroPagina::Coluna> colunas;
    };
    const Comum comuns[] = {
        {"Dependências", RegistroDependencias(), formClassInfo<TfrmCadastraisDepenDet>(),
         {{"ufSigla", "UF", 40}, {"depCGC", "CNPJ/CPF", 120}, {"depNome", "Nome", 300}}},
        {"RatingRessegAdmitidas", RegistroRatings(), formClassInfo<TfrmCadastraisRessegAdmitidasDet>(),
         {{"agrNome", "Agência", 200}, {"ratDescricao", "Rating", 120}}},
        {"ContasMoedaEstrangeira", RegistroContasMoedaEstrangeira(), formClassInfo<TfrmCadastraisContasMoedaEstrangeiraDet>(),
         {{"cmeSaldoMinimo", "Saldo Mínimo", 110}, {"NomeBanco", "Inst. Bancária", 200}, {"cmeAgencia", "Agência", 80},
          {"cmeNumConta", "Núm. Conta", 110}, {"Vinculado", "Vinc. à Zorpa", 90}}},
        {"Representação", RegistroRepresentacao(), formClassInfo<TfrmCadastraisRepresentacaoDet>(),
         {{"repRua", "Endereço", 200}, {"RepBairro", "Bairro", 100}, {"repCidade", "Cidade", 100}, {"repUF", "UF", 40},
          {"paisNome", "País", 80}, {"repCEP", "CEP", 70}, {"repDDD", "DDD", 40}, {"repTelefone", "Telefone", 80},
          {"repFax", "Fax", 80}, {"repEmail", "E-mail", 150}}},
        {"ApoliceResponsabilidadeCivil", RegistroApolices(), formClassInfo<TfrmCadastraisApoliceRespCivilDet>(),
         {{"arcNumero", "Número", 90}, {"sgsNome", "Seguradora", 200}, {"arcValorSegurado", "Valor Segurado", 110},
          {"arcFranquia", "Franquia", 90}, {"arcVigenciaIni", "Início Vigência", 90}, {"arcVigenciaFim", "Fim Vigência", 90}}},
    };
    // The page name picks one table entry; a name not in the table gives nullptr.
    for (const Comum &c : comuns)
        if (nomePagina == QString::fromUtf8(c.pagina))
            return new RegistroPagina(pagina(nomePagina), c.descritor, c.dialogo, c.colunas, frame);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Regions

void JanelaCadastral::criaRegioes(QWidget *pai, int x, int y)
{
    grpRegioes = new QGroupBox(QStringLiteral("Regiões em que Opera"), pai);
    grpRegioes->setObjectName(QStringLiteral("grpRegioes"));
    grpRegioes->setGeometry(x, y, 400, 110);
    for (int i = 0; i < 8; ++i) {
        auto *c = new QCheckBox(QStringLiteral("Região %1").arg(i + 1), grpRegioes);
        c->setObjectName(QStringLiteral("chkRegiao%1").arg(i + 1));
        // Eight boxes in two rows of four: box i sits at x 8 + (i % 4) × 95, y 22 + (i / 4) × 24,
        // so i = 5 lands at x 103, y 46.
        c->setGeometry(8 + (i % 4) * 95, 22 + (i / 4) * 24, 90, 21);
        chkRegioes << c;
        connect(c, &QCheckBox::clicked, this, [this, c, i] {
            db::Query *r = m_dm->sqlRegioes1;
            if (!r->isActive())
                return;
            // The regions row is put in edit only from Browse; a tick writes -1 and an untick 0.
            if (r->state() == db::DatasetState::Browse)
                r->edit();
            r->setValue(QStringLiteral("rgoRegiao%1").arg(i + 1), c->isChecked() ? QVariant(-1) : QVariant(0));
        });
    }
    RotuloCadastro(grpRegioes, QStringLiteral("Processo Nº"), 8, 76, 80);
    edtProcessoRegioes = new QLineEdit(grpRegioes);
    edtProcessoRegioes->setObjectName(QStringLiteral("edtProcessoRegioes"));
    edtProcessoRegioes->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    edtProcessoRegioes->setGeometry(90, 76, 170, 21);
}

void JanelaCadastral::CarregaRegioes()
{
    m_dm->CarregaRegioes(m_sel.empresa, m_sel.mes);
    db::Query *r = m_dm->sqlRegioes1;
    for (int i = 0; i < chkRegioes.size(); ++i) {
        QSignalBlocker b(chkRegioes[i]);
        const QVariant v = r->value(QStringLiteral("rgoRegiao%1").arg(i + 1));
        // A value counts as ticked unless it is null, empty, "0" or "false" in any case; -1 is
        // ticked.
        chkRegioes[i]->setChecked(!v.isNull() && v.toString() != QLatin1String("0") && !v.toString().isEmpty()
                                  && v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
    }
    edtProcessoRegioes->setText(r->value(QStringLiteral("rgoNumProcesso")).toString());
}

// ---------------------------------------------------------------------------
// DPVAT ombudsman

void JanelaCadastral::criaPaginaOuvidoria(QWidget *p)
{
    CbOuvDPVAT = new QCheckBox(QStringLiteral("Ouvidoria DPVAT"), p);
    CbOuvDPVAT->setObjectName(QStringLiteral("CbOuvDPVAT"));
    CbOuvDPVAT->setGeometry(8, 8, 200, 22);
    connect(CbOuvDPVAT, &QCheckBox::clicked, this, [this] { protegido([this] { ouvidoriaClicada(); }); });
    auto *proc = new QGroupBox(QStringLiteral("Processo ZORPA Nº"), p);
    proc->setGeometry(8, 36, 600, 60);
    edtNumProcesso = new QLineEdit(proc);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    edtNumProcesso->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    edtNumProcesso->setGeometry(8, 24, 170, 21);
    RotuloCadastro(proc, QStringLiteral("Carta Gabinete"), 190, 24, 90);
    edtCartaGab = new QLineEdit(proc);
    edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
    edtCartaGab->setInputMask(QStringLiteral("99999/99;_"));
    edtCartaGab->setGeometry(280, 24, 90, 21);
    RotuloCadastro(proc, QStringLiteral("Data"), 390, 24, 40);
    dteDataRec = new QLineEdit(proc);
    dteDataRec->setObjectName(QStringLiteral("dteDataRec"));
    dteDataRec->setInputMask(QStringLiteral("99/99/9999;_"));
    dteDataRec->setGeometry(430, 24, 100, 21);
    auto *dados = new QGroupBox(QStringLiteral("Dados da Ouvidoria"), p);
    dados->setGeometry(8, 104, 600, 200);
    const char *titulos[] = {"Nome", "Endereço", "Cidade", "UF", "Bairro", "CEP", "DDD", "Telefone", "Site"};
    const char *campos[] = {"OvdNome", "OvdEndereco", "OvdCidade", "OvdUf", "OvdBairro", "OvdCep", "OvdDDD", "OvdTelefone", "OvdSite"};
    for (int i = 0; i < 9; ++i) {
        const int col = i < 5 ? 0 : 1;
        const int lin = i < 5 ? i : i - 5;
        RotuloCadastro(dados, QString::fromUtf8(titulos[i]), 8 + col * 300, 22 + lin * 28, 60);
        auto *e = new QLineEdit(dados);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(campos[i]));
        // The field name stays on the edit, which ouvidoriaClicada reads to fill it.
        e->setProperty("campo", QLatin1String(campos[i]));
        e->setGeometry(70 + col * 300, 22 + lin * 28, 220, 21);
        e->setReadOnly(true);
        e->setBackgroundRole(QPalette::Button);
        edtsOuvidor << e;
    }
    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("BtnDesfazer3"));
    desfazer->setGeometry(8, 312, 90, 27);
    connect(desfazer, &QPushButton::clicked, this, [this] {
        protegido([this] {
            // Desfazer cancels the row, reloads the controls, rereads the process and applies the
            // box state again.
            m_dm->CancelaEntidade();
            carregaControles();
            mostraProcessoDPVAT();
            ouvidoriaClicada();
        });
    });
}

void JanelaCadastral::mostraProcessoDPVAT()
{
    // The process is read by company only, not by month; an invalid date shows blank.
    const ProcessoDPVAT pr = LeProcessoDPVAT(m_dm->conexao(), m_sel.empresa);
    edtNumProcesso->setText(pr.numero);
    edtCartaGab->setText(pr.carta);
    dteDataRec->setText(pr.data.isValid() ? FormataData(pr.data) : QString());
}

void JanelaCadastral::ouvidoriaClicada()
{
    const bool marcado = CbOuvDPVAT->isChecked();
    db::Query *t = m_dm->tblEntidades;
    if (t->isActive() && !t->isEmpty() && !m_carregando) {
        const bool gravado = campoLigado(t->value(QStringLiteral("entOuvDPVAT")));
        // The row is edited only when the box and the stored value differ.
        if (gravado != marcado) {
            m_dm->EditaEntidade();
            t->setValue(QStringLiteral("entOuvDPVAT"), marcado);
        }
        // The process row serves every month that ticks the box: giving it up
        // for them all is the user's choice.
        m_excluiProcessoDPVAT = !marcado && gravado && ProcessoDPVATCompartilhado(m_dm->conexao(), m_sel.empresa, m_sel.mes)
            && askYesNo(QString::fromUtf8(kPerguntaProcessoCompartilhado));
    }
    for (QLineEdit *e : {edtNumProcesso, edtCartaGab, dteDataRec}) {
        // The process fields follow the box and are cleared when it is unticked.
        HabilitaControleCadastro(e, marcado);
        if (!marcado)
            e->clear();
    }
    // The ombudsman fields are cleared every time and filled again for the month only while the
    // box is ticked and the data exist.
    m_dm->QrydadosOuvidor->close();
    for (QLineEdit *e : std::as_const(edtsOuvidor))
        e->clear();
    if (marcado) {
        m_dm->AbreDadosOuvidor(m_sel.mes);
        if (!m_dm->QrydadosOuvidor->isEmpty())
            for (QLineEdit *e : std::as_const(edtsOuvidor))
                e->setText(m_dm->QrydadosOuvidor->value(e->property("campo").toString()).toString());
    }
}

void JanelaCadastral::GravaProcesso()
{
    // Only a selection whose prefix is '0' has a DPVAT process.
    if (m_sel.prefixo() != QLatin1Char('0'))
        return;
    try {
        GravaProcessoDPVAT(m_dm->conexao(), m_sel.empresa, m_sel.mes, CbOuvDPVAT->isChecked(), edtNumProcesso->text(),
                           dteDataRec->text(), edtCartaGab->text(), m_excluiProcessoDPVAT);
    } catch (const EQorError &) {
        // An EQorError from the write brings up the ombudsman page with its caption before the
        // error goes on; other exceptions pass without moving the page.
        SelecionaItem(itemOuvidoria());
        pnlNomePagina->setText(QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"));
        mostraPagina(QStringLiteral("OuvidoriaDPVAT"));
        throw;
    }
}

} // namespace qor
