/*
 * An MDI form for entering a company's balance sheets and statements for the selected month. A
 * tree of nodes (m_nos, from NosBalanco) on the left drives a stacked widget on the right. The
 * stack holds a notice page, the non-operating liabilities rows built one by one, two record lists
 * backed by db::Query, and one PainelQuadroCampos per quadro id, each created on demand. Moving to
 * another node first saves the panel that was loaded (GravaPagina); if that fails, the selection
 * returns to the previous node. m_trocando stops tree-change signals from being handled while the
 * tree is rebuilt or the selection is moved back, and DoChangeFilter rebuilds everything for a new
 * company or month.
 */
#include "quadros/accounting/ui/Balanco.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/accounting/PassivoNaoOperacional.h"
#include "quadros/accounting/BalancoListas.h"
#include "quadros/accounting/ui/BalancoListas.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Query.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

TfrmBalanco::TfrmBalanco(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmBalanco"));
    setWindowTitle(QStringLiteral("Balanços / Demonstrações"));
    setQuadroBase(kQuadroBalanco);
    setValidaQuadros(QString::fromLatin1(kValidaQuadrosBalanco));
    resize(825, 460);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);
    outPaginas = new QTreeWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setHeaderHidden(true);
    // Nodes cannot be collapsed, so every heading always shows its quadros.
    outPaginas->setItemsExpandable(false);
    outPaginas->setRootIsDecorated(false);
    outPaginas->setCursor(Qt::PointingHandCursor);
    outPaginas->setFixedWidth(300);
    corpo->addWidget(outPaginas);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    direita->addWidget(pnlNomePagina);
    grpLRS = new QGroupBox(QStringLiteral("Código LRS"), this);
    grpLRS->setObjectName(QStringLiteral("grpLRS"));
    auto *ll = new QHBoxLayout(grpLRS);
    cmbLRS = new QComboBox(grpLRS);
    cmbLRS->setObjectName(QStringLiteral("cmbLRS"));
    cmbLRS->setMinimumWidth(220);
    ll->addWidget(cmbLRS);
    ll->addStretch();
    // Both selector boxes start hidden; outPaginasClick shows the one that the selected quadro
    // uses.
    grpLRS->hide();
    direita->addWidget(grpLRS);
    grpItemMut = new QGroupBox(QStringLiteral("Item:  "), this);
    grpItemMut->setObjectName(QStringLiteral("grpItemMut"));
    auto *li = new QHBoxLayout(grpItemMut);
    cmbItemMut = new QComboBox(grpItemMut);
    cmbItemMut->setObjectName(QStringLiteral("cmbItemMut"));
    cmbItemMut->setMinimumWidth(380);
    li->addWidget(cmbItemMut);
    li->addStretch();
    grpItemMut->hide();
    direita->addWidget(grpItemMut);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    // The notice page, shown with a text when the selected node cannot be edited.
    m_pagAviso = new QWidget(bokDados);
    auto *al = new QVBoxLayout(m_pagAviso);
    lblAviso = new QLabel(m_pagAviso);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignCenter);
    al->addWidget(lblAviso);
    bokDados->addWidget(m_pagAviso);
    pnlPassivo = new QWidget(bokDados);
    pnlPassivo->setObjectName(QStringLiteral("PassivoNaoOperacional"));
    auto *pl = new QVBoxLayout(pnlPassivo);
    pl->setContentsMargins(0, 0, 0, 0);
    auto *cab = new QHBoxLayout;
    for (const auto &[texto, largura] : {std::pair{QStringLiteral("Nome da Conta"), 382}, std::pair{QStringLiteral("Societária"), 95},
                                         std::pair{QStringLiteral("Justificativa"), 73}}) {
        auto *h = new QLabel(texto, pnlPassivo);
        h->setFrameShape(QFrame::Panel);
        h->setFrameShadow(QFrame::Raised);
        h->setFixedWidth(largura);
        cab->addWidget(h);
    }
    cab->addStretch();
    pl->addLayout(cab);
    auto *rolagem = new QScrollArea(pnlPassivo);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    m_linhasPassivo = new QWidget(rolagem);
    // The grid is created empty here. MontaPassivoNaoOperacional fills it, and its static_cast to
    // QGridLayout depends on this being a grid layout.
    new QGridLayout(m_linhasPassivo);
    rolagem->setWidget(m_linhasPassivo);
    pl->addWidget(rolagem, 1);
    bokDados->addWidget(pnlPassivo);

    // The connection is set each time the list is reopened by reabreLista. Each list carries its
    // own insert, update and delete SQL.
    cdsLigadas = new db::Query(nullptr, this);
    cdsLigadas->setInsertSql(SqlEmpresasLigadas().insere);
    cdsLigadas->setUpdateSql(SqlEmpresasLigadas().altera);
    cdsLigadas->setDeleteSql(SqlEmpresasLigadas().exclui);
    // A display-only field: CNPJ is pesCPFCGC formatted, computed for each row and not stored.
    cdsLigadas->addCalculatedField(QStringLiteral("CNPJ"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("pesCPFCGC")).toString()));
    });
    FrameFiltroCadastro1 = novaLista(QStringLiteral("FrameFiltroCadastro1"), cdsLigadas, [this] { AbreEmpresasLigadas(); });
    FrameFiltroCadastro1->setClasseDetalhe<TfrmBalancoEmpLigDet>();
    FrameFiltroCadastro1->QuadrosValidacao = QString::number(kQuadroEmpresasLigadas);
    TZORPADBGrid *gl = FrameFiltroCadastro1->grdCadastro;
    // The columns fit the page's width: no sideways scrolling for three columns.
    gl->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 120);
    gl->addColumn(QStringLiteral("pesRazaoSocial"), QStringLiteral("Razão Social"), 255);
    gl->addColumn(QStringLiteral("entlGrauRel"), QStringLiteral("Relacionamento"), 100);
    cdsCartAcoes = new db::Query(nullptr, this);
    cdsCartAcoes->setInsertSql(SqlCarteiraAcoes().insere);
    cdsCartAcoes->setUpdateSql(SqlCarteiraAcoes().altera);
    cdsCartAcoes->setDeleteSql(SqlCarteiraAcoes().exclui);
    FrameFiltroCadastro2 = novaLista(QStringLiteral("FrameFiltroCadastro2"), cdsCartAcoes, [this] { AbreCarteiraAcoes(); });
    FrameFiltroCadastro2->setClasseDetalhe<TfrmBalancoAcoesDet>();
    FrameFiltroCadastro2->QuadrosValidacao = QString::number(kQuadroCarteiraAcoes);
    TZORPADBGrid *ga = FrameFiltroCadastro2->grdCadastro;
    ga->addColumn(QStringLiteral("acCodigo"), QStringLiteral("Ação"), 65);
    ga->addColumn(QStringLiteral("acBolsa"), QStringLiteral("Bolsa"), 70);
    ga->addColumn(QStringLiteral("acNomeFantasia"), QStringLiteral("Empresa"), 105);
    ga->addColumn(QStringLiteral("carQtdAcPossuidas"), QStringLiteral("Quantidade Possuída"), 125);
    ga->addColumn(QStringLiteral("carCustoContabil"), QStringLiteral("Custo Contábil"), 110);
    direita->addWidget(bokDados, 1);
    corpo->addLayout(direita, 1);

    auto *botoes = new LinhaBotoes(this);
    // Both delete buttons clear the current panel. They stay hidden until outPaginasClick selects
    // an LRS or mutations quadro.
    BtnApagar2 = botoes->apagar([this] { BtnApagar2Click(); }, QStringLiteral("BtnApagar2"));
    BtnApagar2->hide();
    btnApaga = botoes->apagar([this] { btnApagaClick(); }, QStringLiteral("btnApaga"));
    btnApaga->hide();
    btnDesfazer = botoes->desfazer([this] { btnDesfazerClick(); }, QStringLiteral("btnDesfazer"));
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);

    // Connected to activated, not to index changes, so the setCurrentIndex calls in DoChangeFilter
    // do not trigger a save and reload.
    connect(cmbLRS, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbLRSClick(); }); });
    connect(cmbItemMut, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbItemMutClick(); }); });
    // currentItemChanged also fires on clear and on programmatic selection. The guard ignores it
    // while montaArvore runs and while outPaginasClick moves back after a failed save.
    connect(outPaginas, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_trocando)
            ExecutaProtegido([this] { outPaginasClick(); });
    });
}

TfrmBalanco *TfrmBalanco::Abre()
{
    // Both checks run before the form is shown, so a missing database or reference month raises
    // EQorError and no window appears.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!ExisteMesReferencia(*c, selecao().MesReferenciaSelecionado()))
        throw EQorError(QString::fromUtf8(kMsgSemItensBalanco));
    return ShowOrCreateForm<TfrmBalanco>();
}

NoBalanco TfrmBalanco::noDoItem(const QTreeWidgetItem *it) const
{
    // The node number is stored in UserRole. A null item reads as 0, and a number that is not in
    // m_nos gives a default NoBalanco.
    const int no = it ? it->data(0, Qt::UserRole).toInt() : 0;
    for (const NoBalanco &n : m_nos)
        if (n.no == no)
            return n;
    return {};
}

int TfrmBalanco::noAtual() const { return noDoItem(outPaginas->currentItem()).no; }

PainelQuadroCampos *TfrmBalanco::painelAtual() const
{
    return qobject_cast<PainelQuadroCampos *>(bokDados->currentWidget());
}

void TfrmBalanco::selecionaNo(int no)
{
    // Selects the first item in tree order that carries the number. If none does, the current
    // selection stays as it is.
    QTreeWidgetItemIterator it(outPaginas);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == no) {
            outPaginas->setCurrentItem(*it);
            return;
        }
}

void TfrmBalanco::montaArvore()
{
    m_trocando = true;
    outPaginas->clear();
    QTreeWidgetItem *cabeca = nullptr;
    for (const NoBalanco &n : m_nos) {
        // A heading becomes a top-level item and later non-heading nodes go under the most recent
        // heading. Nodes that come before any heading are top-level.
        auto *it = n.titulo || !cabeca ? new QTreeWidgetItem(outPaginas, {n.texto}) : new QTreeWidgetItem(cabeca, {n.texto});
        it->setData(0, Qt::UserRole, n.no);
        if (n.titulo)
            cabeca = it;
    }
    outPaginas->expandAll();
    m_trocando = false;
}

PainelQuadroCampos *TfrmBalanco::painelDe(int quaID)
{
    // Panels are cached by quadro id, so each is created once and stays in the stack. Its grid's
    // object name depends on the kind of quadro: LRS, mutations, a fixed list of statement ids, or
    // otherwise balance sheet.
    if (PainelQuadroCampos *p = m_paineis.value(quaID))
        return p;
    auto *p = new PainelQuadroCampos(DescritorBalanco(quaID), this, bokDados);
    const bool demonst = quaID == 38 || quaID == 40 || quaID == 41 || quaID == 223 || quaID == 338 || quaID == 370;
    p->grade()->setObjectName(QuadroPorLRS(quaID)     ? QStringLiteral("grpSSPE")
                              : QuadroMutacoes(quaID) ? QStringLiteral("grpQMutacoes")
                              : demonst               ? QStringLiteral("grpQDemonst")
                                                      : QStringLiteral("grpQBalPatri"));
    // Any edit enables undo; CarregaPagina disables it again.
    p->aoAlterar = [this] { btnDesfazer->setEnabled(true); };
    bokDados->addWidget(p);
    m_paineis.insert(quaID, p);
    return p;
}

void TfrmBalanco::GravaPagina()
{
    // Only the panel last loaded by CarregaPagina is saved. The notice, list and liabilities pages
    // leave m_carregado null, so leaving them saves nothing.
    if (m_carregado)
        m_carregado->grava();
}

void TfrmBalanco::CarregaPagina()
{
    // Undo is disabled before the early returns, so it is off even when nothing loads.
    btnDesfazer->setEnabled(false);
    db::Connection *c = selecao().ConexaoPrincipal();
    const NoBalanco no = noDoItem(outPaginas->currentItem());
    const int id = IdDoNo(no, selecao().mercado(), m_semFins);
    // Nothing loads when there is no connection, when the node maps to no quadro id for the
    // current market, or when the node has no grid.
    if (!c || id == 0 || !no.grade)
        return;
    PainelQuadroCampos *p = painelDe(id);
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // The default extra key is "N"; LRS and mutations quadros replace it with the data of the
    // selected combo entry.
    k.extras = {QStringLiteral("N")};
    k.quadroVigente = true;
    if (QuadroPorLRS(id)) {
        // Without an LRS in the month the grid shows the fields, read-only.
        k.extras = {cmbLRS->currentIndex() >= 0 ? cmbLRS->currentData() : QVariant(0)};
        k.quadroVigente = cmbLRS->currentIndex() >= 0;
    } else if (QuadroMutacoes(id)) {
        // Without an item in the month the grid shows the columns, read-only.
        k.extras = {cmbItemMut->currentIndex() >= 0 ? cmbItemMut->currentData() : QVariant(0)};
        k.quadroVigente = cmbItemMut->currentIndex() >= 0;
    }
    p->carrega(*c, k);
    // Set only after carrega returns, so a failed load leaves m_carregado as it was.
    m_carregado = p;
    bokDados->setCurrentWidget(p);
}

void TfrmBalanco::outPaginasClick()
{
    NoBalanco no = noDoItem(outPaginas->currentItem());
    if (no.titulo) {
        // A heading stands for its first quadro.
        selecionaNo(no.no + 1);
        return;
    }
    if (no.no == 0)
        return;
    const int mercado = selecao().mercado();
    const int id = IdDoNo(no, mercado, m_semFins);
    // The notice is computed from the current LRS list; a notice of Nenhum means the node is
    // editable.
    const AvisoBalanco aviso = AvisoDoNo(no, id, selecao().ListaQuadrosVigentes(), selecao().MesReferenciaSelecionado(), mercado,
                                         cmbLRS->count() == 0);
    m_trocando = true;
    // The destructor resets m_trocando on every exit from this method, including an exception.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_trocando};
    try {
        // The previous page is saved before anything changes. On failure the selection returns to
        // m_noAnterior, which the guard ignores, and the error reaches ExecutaProtegido while the
        // old page stays shown with its values.
        GravaPagina();
    } catch (...) {
        // Back to the node whose values are still pending.
        selecionaNo(m_noAnterior);
        throw;
    }
    m_carregado = nullptr;
    // The liabilities rows are removed on every switch and rebuilt only when the node is that
    // quadro.
    LiberaPassivoNaoOperacional();
    // Updated only after the save has succeeded.
    m_noAnterior = no.no;
    pnlNomePagina->setText(QLatin1Char(' ') + no.texto);
    btnValidar->setEnabled(aviso == AvisoBalanco::Nenhum);
    const bool porLRS = QuadroPorLRS(id) && aviso == AvisoBalanco::Nenhum;
    grpLRS->setVisible(porLRS);
    // The box is shown but disabled when the month has no LRS. The delete button is enabled only
    // when there is at least one LRS.
    grpLRS->setEnabled(cmbLRS->count() > 0);
    BtnApagar2->setVisible(porLRS);
    BtnApagar2->setEnabled(porLRS && cmbLRS->count() > 0);
    const bool mutacoes = QuadroMutacoes(id) && aviso == AvisoBalanco::Nenhum;
    grpItemMut->setVisible(mutacoes);
    grpItemMut->setEnabled(cmbItemMut->count() > 0);
    btnApaga->setVisible(mutacoes);
    btnApaga->setEnabled(mutacoes && cmbItemMut->count() > 0);
    // Undo is hidden for the two lists, which write through their own insert and delete.
    btnDesfazer->setVisible(no.no != kNoEmpresasLigadas && no.no != kNoCarteiraAcoes);
    if (aviso != AvisoBalanco::Nenhum) {
        lblAviso->setText(TextoAviso(aviso));
        bokDados->setCurrentWidget(m_pagAviso);
        btnDesfazer->setEnabled(false);
        return;
    }
    SetWaitCursor(true);
    // The destructor restores the cursor even if loading throws.
    struct Libera {
        TfrmBalanco *f;
        ~Libera() { f->SetWaitCursor(false); }
    } libera{this};
    if (no.no == kNoEmpresasLigadas || no.no == kNoCarteiraAcoes) {
        TFrameFiltroCadastro *lista = no.no == kNoEmpresasLigadas ? FrameFiltroCadastro1 : FrameFiltroCadastro2;
        // The lists are reread each time they are shown.
        if (no.no == kNoEmpresasLigadas)
            AbreEmpresasLigadas();
        else
            AbreCarteiraAcoes();
        bokDados->setCurrentWidget(lista);
        return;
    }
    if (id == kQuadroPassivoNaoOp) {
        // Both no connection and no rows show the validity notice.
        if (!MontaPassivoNaoOperacional()) {
            lblAviso->setText(TextoAviso(AvisoBalanco::Vigencia));
            bokDados->setCurrentWidget(m_pagAviso);
        }
        return;
    }
    CarregaPagina();
}

void TfrmBalanco::LiberaPassivoNaoOperacional()
{
    QLayout *l = m_linhasPassivo->layout();
    // Every item is taken out of the layout. Widgets are removed with deleteLater, so the removal
    // happens once control returns to the event loop.
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
}

bool TfrmBalanco::MontaPassivoNaoOperacional()
{
    LiberaPassivoNaoOperacional();
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return false;
    const QList<LinhaPassivo> linhas =
        LinhasPassivoNaoOperacional(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    if (linhas.isEmpty())
        return false;
    // This cast depends on the QGridLayout created in the constructor.
    auto *g = static_cast<QGridLayout *>(m_linhasPassivo->layout());
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPassivo &x = linhas[i];
        auto *rotulo = new QLabel(x.titulo, m_linhasPassivo);
        // Labels and buttons are named by row, counting from 1, and edits by field id. The tooltip
        // lookup below finds each edit as pnoVal<cmpID>.
        rotulo->setObjectName(QStringLiteral("pnoDes%1").arg(i + 1));
        rotulo->setFixedWidth(372);
        g->addWidget(rotulo, i, 0);
        auto *e = new TZORPAFloatEdit(m_linhasPassivo);
        e->setObjectName(QStringLiteral("pnoVal%1").arg(x.cmpID));
        e->setProperty("cmpID", x.cmpID);
        e->setFixedWidth(94);
        e->setDecimalPlaces(2);
        if (x.valor.isNull())
            e->clear(); // a new edit says "0"
        else
            e->setValue(x.valor.toDouble());
        // Calculated rows are read-only, and DefineCorControle receives the matching editable
        // flag.
        e->setReadOnly(x.calculado);
        DefineCorControle(e, !x.calculado);
        // Each editingFinished writes the value straight to the database without going through
        // m_carregado, so undo does not affect these rows.
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ExecutaProtegido([this, e] { ValorPassivoExit(e); }); });
        g->addWidget(e, i, 1);
        if (x.justifica) {
            auto *b = new QToolButton(m_linhasPassivo);
            b->setObjectName(QStringLiteral("pnoBtn%1").arg(i + 1));
            b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
            b->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
            b->setFixedSize(24, 24);
            const int id = x.cmpID;
            connect(b, &QToolButton::clicked, this, [this, id] { ExecutaProtegido([this, id] { btnIncluiContadorClick(id); }); });
            g->addWidget(b, i, 2);
        }
    }
    // Stretching the row after the last one and column 3 keeps the rows packed at the top left.
    g->setRowStretch(linhas.size(), 1);
    g->setColumnStretch(3, 1);
    // The rules popup of each value comes with the field hints; the row's
    // own hint (its id and help) stays.
    for (const LinhaPassivo &x : linhas)
        RegisterControlInfo(QStringLiteral("pnoVal%1").arg(x.cmpID), QStringLiteral("ValoresBalanDemon"), x.cmpNome,
                            x.tituloCampo, 0);
    // The hints are applied after every row is registered. The tooltips are set afterwards so that
    // each row's own id and help text replace the generic hint.
    qorContext().applyFieldHints(this);
    for (const LinhaPassivo &x : linhas)
        if (auto *e = m_linhasPassivo->findChild<TZORPAFloatEdit *>(QStringLiteral("pnoVal%1").arg(x.cmpID)))
            e->setToolTip(QStringLiteral("CmpId: %1\n%2").arg(x.cmpID).arg(x.helpText));
    bokDados->setCurrentWidget(pnlPassivo);
    return true;
}

void TfrmBalanco::ValorPassivoExit(TZORPAFloatEdit *edit)
{
    // An emptied value writes nothing: the stored one stays.
    if (!edit || edit->isReadOnly() || edit->text().trimmed().isEmpty())
        return;
    // The text is converted by QuadroCampos::ConverteTexto, with the field's "CmpId: n" label
    // passed along, and the result is written as a double.
    const QVariant v = QuadroCampos::ConverteTexto(edit->text(), QStringLiteral("CmpId: %1").arg(edit->property("cmpID").toInt()));
    GravaValorBalanco(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                      edit->property("cmpID").toInt(), v.toDouble());
}

void TfrmBalanco::btnIncluiContadorClick(int cmpID)
{
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // The dialog opens holding the stored justification text.
    auto *d = new TfrmJustificativaPassivo(cmpID, AbreJustificativa(c, empresa, mes, cmpID), DonoDasCaixas());
    struct Libera {
        TfrmJustificativaPassivo *d;
        // deleteLater runs however ExecutaModal ends, including by exception.
        ~Libera() { d->deleteLater(); }
    } libera{d};
    ExecutaModal(d);
    // The question is asked after the dialog closes, whichever way it was closed; a yes saves the
    // memo text.
    if (askYesNo(QString::fromUtf8(kMsgGravaJustificativa)))
        GravaJustificativa(c, empresa, mes, cmpID, d->memo->toPlainText());
}

TfrmJustificativaPassivo::TfrmJustificativaPassivo(int cmpID, const QString &texto, QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmJustificativa"));
    setWindowFlag(Qt::Dialog);
    setWindowTitle(QStringLiteral("Justificativa - Parcela PEL %1").arg(cmpID));
    resize(400, 250);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    memo = new QPlainTextEdit(texto, this);
    memo->setObjectName(QStringLiteral("memo"));
    l->addWidget(memo);
}

void TfrmBalanco::DoChangeFilter()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    // What was typed belongs to the company and month it was loaded for.
    try {
        // A save failure is shown but not rethrown, so the change of filter goes ahead and
        // m_carregado is cleared.
        GravaPagina();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    m_carregado = nullptr;
    // Remembers the current node, or node 2 when nothing is selected.
    const int anterior = noAtual() > 0 ? noAtual() : 2;
    // m_semFins is set first because NosBalanco and recarregaItensMut both read it.
    m_semFins = SemFinsLucrativos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    m_nos = NosBalanco(selecao().MesReferenciaSelecionado(), selecao().mercado(), m_semFins);
    cmbLRS->clear();
    for (const ItemLRS &l : ListaLRS(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
        cmbLRS->addItem(l.codigo, l.infID);
    // The first LRS is preselected; an empty list leaves the index at -1.
    cmbLRS->setCurrentIndex(cmbLRS->count() > 0 ? 0 : -1);
    recarregaItensMut();
    AbreCarteiraAcoes();
    AbreEmpresasLigadas();
    // The tree is rebuilt last because selecting a node in it loads a page, and that load reads
    // the combos and lists prepared above.
    montaArvore();
    // Reset so that no node number from the old tree is used to move back.
    m_noAnterior = 0;
    // Selecting the node runs outPaginasClick, since the guard is now off. If the remembered node
    // is missing from the new tree, node 2 is selected instead.
    selecionaNo(anterior);
    if (noAtual() != anterior || !outPaginas->currentItem())
        selecionaNo(2);
}

// Reloads the page from the database, which discards typed values that were not saved.
void TfrmBalanco::btnDesfazerClick() { CarregaPagina(); }

void TfrmBalanco::recarregaItensMut()
{
    cmbItemMut->clear();
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    // The items of 24A for a for-profit pension company, else those of 24.
    const int quadro = IdDoNo(NoBalanco{16, {}, {}, 37}, selecao().mercado(), m_semFins);
    for (const ItemMutacao &i : ItensMutacoes(*c, quadro, selecao().MesReferenciaSelecionado()))
        cmbItemMut->addItem(i.titulo, i.cmpID);
    cmbItemMut->setCurrentIndex(cmbItemMut->count() > 0 ? 0 : -1);
}

void TfrmBalanco::cmbItemMutClick()
{
    // The values typed belong to the item they were loaded for.
    GravaPagina();
    CarregaPagina();
}

void TfrmBalanco::btnApagaClick()
{
    if (PainelQuadroCampos *p = painelAtual())
        p->limpa();
}

TFrameFiltroCadastro *TfrmBalanco::novaLista(const QString &nome, db::Query *q, const std::function<void()> &reabre)
{
    auto *f = new TFrameFiltroCadastro(bokDados);
    f->setObjectName(nome);
    f->setDataset(q);
    f->SpeedButton1->hide();
    // The list is read again after an insert or a delete, also a failed one.
    f->onInsere = [f, reabre] {
        struct Reabre {
            // Refers to the copy of reabre captured by the enclosing lambda, which lives as long
            // as that lambda.
            const std::function<void()> &r;
            ~Reabre() { r(); }
        } depois{reabre};
        f->btnInsereClick();
    };
    f->onDeleta = [f, reabre] {
        f->btnDeletaClick();
        reabre();
    };
    bokDados->addWidget(f);
    return f;
}

namespace {

void reabreLista(db::Query *q, const QString &sql)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    // A row still being inserted or edited is cancelled before the close, so its unposted values
    // are discarded.
    if (q->isActive() && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit))
        q->cancel();
    q->close();
    q->setConnection(c);
    q->setSql(sql);
    q->setParam(QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), db::FieldType::String);
    q->setParam(QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    q->open();
}

void formataListaBalanco(db::Query *q, const QStringList &campos, const QString &formato)
{
    // Fields not present in the dataset are skipped.
    for (const QString &campo : campos)
        if (db::Field *f = q->findField(campo))
            f->setDisplayFormat(formato);
}

} // namespace

void TfrmBalanco::AbreEmpresasLigadas()
{
    reabreLista(cdsLigadas, SqlEmpresasLigadas().selecao);
    formataListaBalanco(cdsLigadas,
                        {QStringLiteral("entlDireitos"), QStringLiteral("entlObrigacoes"), QStringLiteral("entlReceitas"),
                         QStringLiteral("entlDespesas")},
                        QStringLiteral(",#0.00"));
    // entlTotal gets its own display format, different from that of the four value fields.
    formataListaBalanco(cdsLigadas, {QStringLiteral("entlTotal")}, QStringLiteral(",#.00"));
    // A field the catalogue requires cannot be posted empty from the dialog;
    // the refusal names it by its title.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*cdsLigadas, kQuadroEmpresasLigadas);
}

void TfrmBalanco::AbreCarteiraAcoes()
{
    reabreLista(cdsCartAcoes, SqlCarteiraAcoes().selecao);
    formataListaBalanco(cdsCartAcoes,
                        {QStringLiteral("carQtdAcPossuidas"), QStringLiteral("carCustoContabil"), QStringLiteral("carCustoMedio"),
                         QStringLiteral("carValorCotMedia"), QStringLiteral("carValorMercado"),
                         QStringLiteral("carValorLucroPerda")},
                        QStringLiteral(",#0.00"));
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*cdsCartAcoes, kQuadroCarteiraAcoes);
}

void TfrmBalanco::cmbLRSClick()
{
    // The values typed belong to the LRS they were loaded for.
    GravaPagina();
    CarregaPagina();
}

void TfrmBalanco::BtnApagar2Click()
{
    if (PainelQuadroCampos *p = painelAtual())
        p->limpa();
}

void TfrmBalanco::btnValidarClick()
{
    // Saves the page first so that validation sees the stored values, then turns undo off before
    // running the dialog for ValidaQuadros.
    GravaPagina();
    btnDesfazer->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmBalanco::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // Closing saves the current page and then frees the liabilities rows. A failed save is not
    // caught here.
    GravaPagina();
    LiberaPassivoNaoOperacional();
}

} // namespace qor
