/*
 * Builds and runs the fund composition windows and the asset dialog they open. The window
 * constructor lays out, for each class of the descriptor, a heading row and four page rows in the
 * order of kTiposPagina. Each page gets its own fund combo. The Futuros, Opcoes and Ativos pages
 * list positions through a db::Query in a TFrameFiltroCadastro, and the Valores page edits values
 * in a PainelQuadroCampos. Every place that shows other data first saves the changed values panels
 * with gravaValores: a page switch, a fund pick, a filter change and closing. Pages are stored in
 * m_paginas in construction order, and the index and outline-row formulas below depend on that
 * order.
 */
#include "quadros/funds/ui/ComposicaoFundos.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/assets/Bens.h"
#include "quadros/funds/ResOutrosValores.h"
#include "quadros/funds/ui/Derivativos.h"
#include "quadros/funds/ui/EmEdicao.h"
#include "quadros/pension/ui/Fundos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace fundos;

namespace {

// Page order inside each class. pagina() reads m_paginas at classe*4 + tipo, and outPaginasClick
// turns row%5-1 into a tipo, so this order must match the enum's values.
constexpr PaginaComposicao kTiposPagina[] = {PaginaComposicao::Futuros, PaginaComposicao::Opcoes, PaginaComposicao::Ativos,
                                             PaginaComposicao::Valores};

// An empty date counts as the earliest of all in these checks.
QDate dataOuZero(const QDate &d) { return d.isValid() ? d : QDate(1899, 12, 30); }

// Descriptor of the Quadro 80 asset dialog. With porClasse (more than one class) the class name
// and title carry the class suffix; otherwise the single-window names are used.
ativos::MembroDialogo membroAtivos(const ClasseComposicao &c, bool porClasse)
{
    ativos::MembroDialogo m;
    // For example, with sufixo "B" and porClasse the class name is "TFrmComposicaoFundosAtivosB".
    m.classe = porClasse ? QStringLiteral("TFrmComposicaoFundosAtivos") + c.sufixo : QStringLiteral("TFrmDerivativosDet");
    m.titulo = porClasse ? QStringLiteral("Quadro 80%1 - Ativos").arg(c.sufixo) : QStringLiteral("Quadro 80 - Composição dos Fundos - Ativos");
    m.quadro = c.quadroAtivos;
    m.operacao = c.codAtivos;
    m.grupos = ativos::EscolhaGrupo::SemGrupo;
    m.numeraComoAcoes = true;
    m.negociacaoFora = {ativos::kSemNegociacao};
    m.valorCompra = true;
    return m;
}

// Descriptor of a derivative dialog. The Futuros type takes the futures names, and any other type
// takes the swap names. The fund callback is stored, not called, so each dialog reads the page's
// fund when it needs it.
MembroDerivativo membroDerivativo(const ClasseComposicao &c, bool porClasse, PaginaComposicao tipo, std::function<QString()> fundo)
{
    const bool futuros = tipo == PaginaComposicao::Futuros;
    MembroDerivativo m;
    if (porClasse)
        m.classe = (futuros ? QStringLiteral("TFrmCompFundosFuturos") : QStringLiteral("TFrmCompFundosSwap")) + c.sufixo;
    else
        m.classe = futuros ? QStringLiteral("TFrmDerFundosDet") : QStringLiteral("TFrmDerFundosSwapDet");
    // Both titles append c.sufixo whether or not porClasse is set.
    m.titulo = futuros ? QStringLiteral("Quadro 78%1 - Futuros e Swaps").arg(c.sufixo) : QStringLiteral("Quadro 79%1 - Opções").arg(c.sufixo);
    m.quadro = c.quadro(tipo);
    m.operacao = c.codigo(tipo);
    m.bem = c.bemDerivativo;
    m.fundo = std::move(fundo);
    return m;
}

} // namespace

// ===========================================================================
// Asset dialog
// ===========================================================================
TFrmDerivativosDet::TFrmDerivativosDet(const ativos::MembroDialogo &membro, std::function<QString()> fundo, QWidget *parent)
    : TfrmBemTituloDet(membro, parent)
    , m_fundo(std::move(fundo))
{
    // A bold line naming the fund above the dialog body. Its text is set on every show, not here.
    grpCNPJ = new QLabel(corpo);
    grpCNPJ->setObjectName(QStringLiteral("grpCNPJ"));
    grpCNPJ->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grpCNPJ->setContentsMargins(10, 0, 0, 0);
    // The label is placed first only when the dialog's layout is a QVBoxLayout.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(0, grpCNPJ);
    resize(520, 590);
}

void TFrmDerivativosDet::FormShow()
{
    // The fund is read through the callback at show time, so it follows the page's current combo
    // choice. With no callback, an empty CNPJ is formatted.
    grpCNPJ->setText(QStringLiteral("CNPJ do Fundo: ") + FormataCPFCNPJ(m_fundo ? m_fundo() : QString()));
    TfrmBemTituloDet::FormShow();
}

void TFrmDerivativosDet::defaultsNovo()
{
    TfrmBemTituloDet::defaultsNovo();
    // The first type of the list is proposed, and no marking until the
    // negotiation type asks for one.
    grava("Tpnid", m_negociacao.isEmpty() ? QVariant() : QVariant(m_negociacao.first().id));
    // Clears the marking of a new row.
    grava("Tpmid", QVariant());
}

ativos::EntradaBem TFrmDerivativosDet::entrada() const
{
    ativos::EntradaBem e = TfrmBemTituloDet::entrada();
    // An issue date with no purchase (or maturity) date is refused like an
    // issue after it.
    if (e.emissao.isValid()) {
        // With emissao valid and aquisicao empty, aquisicao becomes the 1899 date, which is
        // earlier than any issue date, so the base check sees an issue after purchase.
        e.aquisicao = dataOuZero(e.aquisicao);
        e.vencimento = dataOuZero(e.vencimento);
    }
    return e;
}

void TFrmDerivativosDet::completaLinha()
{
    // The marking is read before the base call, which may overwrite Tpmid, so it can be put back
    // for negotiation type 1.
    const QVariant marcacao = valor("Tpmid");
    TfrmBemTituloDet::completaLinha();
    // Negotiation type 1 takes no marking: the row keeps the one it had.
    if (DlCbNegociacao->currentData().toInt() == 1)
        grava("Tpmid", marcacao);
    // The fund is written only on insert, so an edited row keeps the fund it was entered under.
    if (inserindo() && m_fundo)
        grava("bmvCGCFundo", m_fundo());
}

// ===========================================================================
// Window
// ===========================================================================
TFrmComposicaoFundosBase::TFrmComposicaoFundosBase(const JanelaComposicao &janela, QWidget *parent)
    : TFrmPaginasQuadros(300, QStringLiteral("pnlNomePagina"), parent)
    , m_janela(janela)
{
    // The object name drops the first character of the descriptor's class name.
    setObjectName(janela.classe.mid(1));
    setWindowTitle(janela.caption);
    setQuadroBase(janela.quadroBase);
    setValidaQuadros(janela.validaQuadros);
    resize(880, 480);
    // Outline rows come out as heading then four pages per class: class 0 uses rows 0 to 4 and
    // class 1 uses rows 5 to 9, which is the row = classe*5 + 1 + tipo layout used everywhere
    // else.
    for (int c = 0; c < m_janela.classes.size(); ++c) {
        adicionaLinha(m_janela.classes.at(c).cabecalho);
        for (PaginaComposicao t : kTiposPagina) {
            adicionaLinha(m_janela.classes.at(c).linha(t));
            criaPagina(c, t);
        }
    }
    // carregaFundos runs only after every page exists, because it fills each page's combo and
    // button.
    fechaPaginas();
    carregaFundos();
    // Row 1 is class 0's first page, not its heading.
    SelecionaLinha(1);
}

void TFrmComposicaoFundosBase::validar()
{
    // Typed values are saved before the base validation so that it checks what is on screen.
    gravaValores();
    TFrmPaginasQuadros::validar();
}

void TFrmComposicaoFundosBase::criaPagina(int classe, PaginaComposicao tipo)
{
    const ClasseComposicao &cl = m_janela.classes.at(classe);
    const bool porClasse = m_janela.classes.size() > 1;
    Pagina p;
    p.classe = classe;
    p.tipo = tipo;
    // Same formula as linhaDe: class 1's first page sits at row 5*1+1 = 6.
    p.linha = classe * 5 + 1 + static_cast<int>(tipo);
    p.widget = new QWidget(bokDados);
    auto *v = new QVBoxLayout(p.widget);
    v->setContentsMargins(0, 0, 0, 0);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("CNPJ do Fundo:"), p.widget));
    p.cmbFundo = new QComboBox(p.widget);
    p.cmbFundo->setMinimumWidth(180);
    p.btnIncluiFundo = new QToolButton(p.widget);
    p.btnIncluiFundo->setText(QStringLiteral("+"));
    p.btnIncluiFundo->setToolTip(QStringLiteral("Incluir Fundo de Investimento"));
    topo->addWidget(p.cmbFundo);
    topo->addWidget(p.btnIncluiFundo);
    topo->addStretch(1);
    v->addLayout(topo);
    const QString x = cl.sufixo;
    // The page's future index in m_paginas. The lambdas capture this index instead of a reference
    // to p, because p is a local copy and the list may reallocate as pages are appended.
    const int indice = m_paginas.size();
    // Named as the pages of the quadros 78 to 81 window, the class letter
    // after the names of the class pages B to D.
    const QString letra = classe == 0 ? QString() : x;
    switch (tipo) {
    case PaginaComposicao::Futuros:
        p.cmbFundo->setObjectName(QStringLiteral("cmbCNPJFuturos") + letra);
        p.btnIncluiFundo->setObjectName(QStringLiteral("btnIncluiFundo") + letra);
        break;
    case PaginaComposicao::Opcoes:
        p.cmbFundo->setObjectName(QStringLiteral("cmbCNPJOpcoes") + letra);
        p.btnIncluiFundo->setObjectName(QStringLiteral("BtnIncluiFundosOpcoes") + letra);
        break;
    case PaginaComposicao::Ativos:
        p.cmbFundo->setObjectName(QStringLiteral("cmbCNPJAtivos") + letra);
        p.btnIncluiFundo->setObjectName(QStringLiteral("BtnIncluiFundoAtivo") + letra);
        break;
    case PaginaComposicao::Valores:
        p.cmbFundo->setObjectName(QStringLiteral("CmbResFundos") + letra);
        p.btnIncluiFundo->setObjectName(QStringLiteral("BtnIncluiFundoValores") + letra);
        break;
    }
    // Reads the combo of the stored page at call time. Dialogs hold this lambda, so it stays valid
    // while the window lives.
    auto fundoDaPagina = [this, indice] { return m_paginas.at(indice).cmbFundo->currentData().toString(); };

    if (tipo == PaginaComposicao::Valores) {
        p.painel = new PainelQuadroCampos(DescritorValoresComposicao(cl), this, p.widget);
        // Values panels are named grpQ2 for class 0, then GrpQ3, GrpQ4 and so on, from classe + 2.
        p.painel->setObjectName(classe == 0 ? QStringLiteral("grpQ2") : QStringLiteral("GrpQ%1").arg(classe + 2));
        v->addWidget(p.painel, 1);
        auto *baixo = new QHBoxLayout;
        p.btnDesfazer = new QPushButton(QStringLiteral("&Desfazer"), p.widget);
        p.btnDesfazer->setObjectName(classe == 0 ? QStringLiteral("btnDesfazer1") : QStringLiteral("BtnDesfazer") + x);
        p.btnDesfazer->setToolTip(QStringLiteral("Volta a última ação executada"));
        // Undo starts disabled and is enabled only by a panel change. Reloading and saving disable
        // it again.
        p.btnDesfazer->setEnabled(false);
        p.btnApaga = new QPushButton(QStringLiteral("Apagar"), p.widget);
        p.btnApaga->setObjectName(classe == 0 ? QStringLiteral("btnApaga") : QStringLiteral("BtnApaga") + x);
        p.btnApaga->setToolTip(QStringLiteral("Limpar todos os campos digitados"));
        baixo->addStretch(1);
        baixo->addWidget(p.btnDesfazer);
        baixo->addWidget(p.btnApaga);
        v->addLayout(baixo);
        // Any edit in the panel makes the undo button available for that page only.
        p.painel->aoAlterar = [this, indice] { m_paginas[indice].btnDesfazer->setEnabled(true); };
        connect(p.btnDesfazer, &QPushButton::clicked, this, [this, indice] { ExecutaProtegido([&] { desfaz(m_paginas[indice]); }); });
        connect(p.btnApaga, &QPushButton::clicked, this, [this, indice] { ExecutaProtegido([&] { apaga(m_paginas[indice]); }); });
    } else {
        // Each position page owns its query. Its connection is reset on every reopen, because the
        // selected database can change.
        p.cds = new db::Query(selecao().ConexaoPrincipal(), this);
        p.frame = new TFrameFiltroCadastro(p.widget);
        // Frames are numbered with three position pages per class, because the values page has no
        // frame.
        p.frame->setObjectName(QStringLiteral("FrameFiltroCadastro%1").arg(classe * 3 + 1 + static_cast<int>(tipo)));
        p.frame->setDataset(p.cds);
        // The frame's own extra button is hidden on every position page.
        p.frame->SpeedButton1->hide();
        TZORPADBGrid *g = p.frame->grdCadastro;
        if (tipo == PaginaComposicao::Futuros) {
            p.frame->ClasseDetalhe = ClasseFuturos(membroDerivativo(cl, porClasse, tipo, fundoDaPagina));
            g->addColumn(QStringLiteral("TpdId"), QStringLiteral("Código"), 60);
            g->addColumn(QStringLiteral("TpDDescricao"), QStringLiteral("Tipo"), 120);
            g->addColumn(QStringLiteral("bmvDataVencimento"), QStringLiteral("Vencimento"), 100);
            g->addColumn(QStringLiteral("bmvQuantidade"), QStringLiteral("Quantidade"), 100);
        } else if (tipo == PaginaComposicao::Opcoes) {
            p.frame->ClasseDetalhe = ClasseOpcoes(membroDerivativo(cl, porClasse, tipo, fundoDaPagina));
            g->addColumn(QStringLiteral("bmvCodSelicCetip"), QStringLiteral("SELIC/CETIP"), 100);
            g->addColumn(QStringLiteral("TpBDescricao"), QStringLiteral("Bolsa"), 100);
            g->addColumn(QStringLiteral("bmvPosicao"), QStringLiteral("Posição"), 60);
            g->addColumn(QStringLiteral("bmvDataVencimento"), QStringLiteral("Data Vencimento"), 110);
            g->addColumn(QStringLiteral("bmvQuantidade"), QStringLiteral("Quantidade"), 100);
        } else {
            // The Ativos page has no detail class like the other two, so its FormClassInfo builds
            // a TFrmDerivativosDet over the asset descriptor and the page's fund callback.
            const ativos::MembroDialogo m = membroAtivos(cl, porClasse);
            FormClassInfo i;
            i.className = m.classe;
            // The asset dialog is not opened as an MDI child.
            i.mdi = false;
            i.chaveInstancia = [] { return TFormQOR::ChaveInstancia(); };
            i.create = [m, fundoDaPagina](QWidget *parent) -> TFormQOR * { return new TFrmDerivativosDet(m, fundoDaPagina, parent); };
            p.frame->ClasseDetalhe = i;
            g->addColumn(QStringLiteral("bemCodigo"), QStringLiteral("Código"), 60);
            g->addColumn(QStringLiteral("bemNome"), QStringLiteral("Tipo"), 220);
            g->addColumn(QStringLiteral("bmvCodSelicCetip"), QStringLiteral("CETIP/SELIC"), 100);
        }
        v->addWidget(p.frame, 1);
        // The frame's insert, edit and delete go through this window, which adds the fund check,
        // the reopen and the repositioning on the written row.
        p.frame->onInsere = [this, indice] { insere(m_paginas[indice]); };
        p.frame->onEdita = [this, indice] { edita(m_paginas[indice]); };
        p.frame->onDeleta = [this, indice] { exclui(m_paginas[indice]); };
        // The key of a row just written, to stand on it afterwards.
        connect(p.cds, &db::Query::afterPost, this, [this, indice] { m_ultimo = m_paginas.at(indice).cds->value(QStringLiteral("bmvID")); });
    }
    // Only activation by the user triggers a reload. Setting the index from code does not emit
    // activated, which is why escolheFundo calls fundoEscolhido itself.
    connect(p.cmbFundo, &QComboBox::activated, this, [this, indice] { ExecutaProtegido([&] { fundoEscolhido(m_paginas[indice]); }); });
    connect(p.btnIncluiFundo, &QToolButton::clicked, this, [this, indice] { ExecutaProtegido([&] { incluiFundo(m_paginas[indice]); }); });
    bokDados->addWidget(p.widget);
    m_paginas.append(p);
}

TFrmComposicaoFundosBase::Pagina &TFrmComposicaoFundosBase::pagina(int classe, PaginaComposicao tipo)
{
    // Holds only while criaPagina appends four pages per class in kTiposPagina order. For example,
    // class 1's values page is at index 1*4 + the Valores value.
    return m_paginas[classe * 4 + static_cast<int>(tipo)];
}

int TFrmComposicaoFundosBase::linhaDe(int classe, PaginaComposicao tipo) const { return classe * 5 + 1 + static_cast<int>(tipo); }

QString TFrmComposicaoFundosBase::FundoSelecionado(int classe, PaginaComposicao tipo) const
{
    return m_paginas.at(classe * 4 + static_cast<int>(tipo)).cmbFundo->currentData().toString();
}

void TFrmComposicaoFundosBase::escolheFundo(int classe, PaginaComposicao tipo, const QString &cnpj)
{
    Pagina &p = pagina(classe, tipo);
    // findData matches the CNPJ stored as item data, not the formatted text shown.
    const int i = p.cmbFundo->findData(cnpj);
    if (i < 0)
        throw EQorError(QStringLiteral("O fundo %1 não está na lista.").arg(FormataCPFCNPJ(cnpj)));
    p.cmbFundo->setCurrentIndex(i);
    fundoEscolhido(p);
}

void TFrmComposicaoFundosBase::outPaginasClick()
{
    // -1 means no row is selected, and nothing is shown.
    int linha = outPaginas->currentRow();
    if (linha < 0)
        return;
    // A heading stands for its class's first quadro.
    if (linha % 5 == 0) {
        // Blocking signals keeps the row change from re-entering this handler.
        QSignalBlocker b(outPaginas);
        outPaginas->setCurrentRow(++linha);
    }
    const int classe = linha / 5;
    // For example, row 9 gives classe 1 and tipo value 9%5-1 = 3. A heading row has already been
    // moved to its next row, so the tipo is never -1.
    const auto tipo = static_cast<PaginaComposicao>(linha % 5 - 1);
    const ClasseComposicao &cl = m_janela.classes.at(classe);
    Pagina &p = pagina(classe, tipo);
    // Pages of a quadro not in force are only shown: nothing is saved or reloaded for them, and
    // m_linhaAnterior keeps the last in-force row.
    if (quadroVigente(cl.quadro(tipo))) {
        // What was typed on the page left is saved first; a refused save
        // keeps that page on screen.
        try {
            gravaValores();
        } catch (...) {
            // -1 after a filter change means there is no previous row to return to, so the
            // selection stays where it is.
            if (m_linhaAnterior >= 0) {
                QSignalBlocker b(outPaginas);
                outPaginas->setCurrentRow(m_linhaAnterior);
            }
            // The error goes on to the caller, and the page is not switched.
            throw;
        }
        if (p.painel)
            atualizaValores(p);
        else
            reabre(p);
        // Undo history belongs to values that are now saved, so every page's undo is disabled.
        for (const Pagina &q : std::as_const(m_paginas))
            if (q.btnDesfazer)
                q.btnDesfazer->setEnabled(false);
        m_linhaAnterior = linha;
    }
    mostraQuadro(cl.quadro(tipo), p.widget, cl.linha(tipo), cl.cabecalho);
}

void TFrmComposicaoFundosBase::carregaFundos()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Without a main connection every combo is emptied.
    const QStringList fundos = c ? FundosComposicao(*c, m_janela, selecao().EmpresaSelecionada(), mes) : QStringList();
    const bool cadastrados = FundosCadastrados(m_janela, mes);
    for (Pagina &p : m_paginas) {
        ListaFundosNoCombo(p.cmbFundo, fundos);
        // The "+" button is enabled or disabled by FundosCadastrados for the month, the same for
        // every page.
        p.btnIncluiFundo->setEnabled(cadastrados);
    }
}

void TFrmComposicaoFundosBase::reabre(Pagina &p)
{
    // The connection is reset before each open, because the selection may have switched databases
    // since the query was created.
    p.cds->setConnection(selecao().ConexaoPrincipal());
    const ClasseComposicao &cl = m_janela.classes.at(p.classe);
    // With no fund chosen the page lists nothing.
    AbrePosicoes(*p.cds, p.tipo, cl.codigo(p.tipo), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                 p.cmbFundo->currentData().toString());
}

void TFrmComposicaoFundosBase::atualizaValores(Pagina &p)
{
    // Without a main connection the panel keeps what it shows.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    const QString fundo = p.cmbFundo->currentData().toString();
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.extras = ExtrasValoresComposicao(m_janela.classes.at(p.classe), k.empresa, fundo);
    // The quadro counts as in force when its quadroValores number is in the selected list of
    // in-force quadros.
    k.quadroVigente = selecao().ListaQuadrosVigentes().contains(QString::number(m_janela.classes.at(p.classe).quadroValores));
    // A fund with some values of the quadro gets the others as 0.
    if (!fundo.isEmpty())
        CompletaComZeros(*c, p.painel->motor().descritor(), k);
    // The key holds the company, month, class extras and fund. A later grava or apaga works on
    // this loaded key.
    p.painel->carrega(*c, k);
    // With no fund chosen, the panel and "Apagar" stay disabled, so nothing can be typed without a
    // fund.
    p.painel->setEnabled(!fundo.isEmpty());
    p.btnApaga->setEnabled(!fundo.isEmpty());
    p.btnDesfazer->setEnabled(false);
    qorContext().applyFieldHints(this);
}

void TFrmComposicaoFundosBase::gravaValores()
{
    // Only panels that are loaded and changed are saved, and all of them are saved in one
    // gravaJuntos call. With none, nothing is written.
    QList<PainelQuadroCampos *> paineis;
    for (const Pagina &p : std::as_const(m_paginas))
        if (p.painel && p.painel->carregado() && p.painel->alterado())
            paineis << p.painel;
    if (!paineis.isEmpty())
        PainelQuadroCampos::gravaJuntos(paineis);
}

void TFrmComposicaoFundosBase::fundoEscolhido(Pagina &p)
{
    if (p.painel) {
        // The values typed belong to the fund they were loaded with.
        p.painel->grava();
        atualizaValores(p);
    } else {
        reabre(p);
    }
}

void TFrmComposicaoFundosBase::DoChangeFilter()
{
    // A filter change during an insert dialog is ignored. insere's cleanup reopens the page when
    // the dialog ends.
    if (m_inserindo)
        return;
    Espera espera;
    try {
        // A failed save is reported, and the reload below goes ahead anyway.
        gravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    carregaFundos();
    for (Pagina &p : m_paginas) {
        if (p.cds) {
            // Pending edits are cancelled so the query can be reopened for the new selection.
            if (emEdicao(p.cds))
                p.cds->cancel();
            reabre(p);
        } else {
            atualizaValores(p);
        }
    }
    // Cleared so that a refused save in outPaginasClick does not jump back to a row chosen under
    // the old filter. outPaginasClick then reloads and shows the current page.
    m_linhaAnterior = -1;
    outPaginasClick();
}

void TFrmComposicaoFundosBase::insere(Pagina &p)
{
    // Positions are always entered under a fund. Without one, no dialog opens.
    if (p.cmbFundo->currentData().toString().isEmpty())
        throw EQorError(QStringLiteral("Escolha um CNPJ"));
    // The destructor runs whether the dialog returns or throws. It clears m_inserindo, reopens the
    // page and stands on the row written, if there is one.
    struct Reabre {
        TFrmComposicaoFundosBase *f;
        Pagina &p;
        ~Reabre()
        {
            f->m_inserindo = false;
            f->reabre(p);
            if (f->m_ultimo.isValid())
                p.cds->locate(QStringLiteral("bmvID"), f->m_ultimo);
        }
    } depois{this, p};
    m_inserindo = true;
    // Cleared so that a cancelled dialog does not relocate to a row from an earlier insert.
    // afterPost fills it when a row is written.
    m_ultimo = QVariant();
    p.frame->btnInsereClick();
}

void TFrmComposicaoFundosBase::edita(Pagina &p)
{
    // Does nothing when the query is closed or empty, so there is no row to edit.
    if (!p.cds->isActive() || p.cds->isEmpty())
        return;
    // The current row's key is kept so the same row can be selected again after the dialog and the
    // reopen.
    m_ultimo = p.cds->value(QStringLiteral("bmvID"));
    struct Reabre {
        TFrmComposicaoFundosBase *f;
        Pagina &p;
        ~Reabre()
        {
            f->reabre(p);
            p.cds->locate(QStringLiteral("bmvID"), f->m_ultimo);
        }
    } depois{this, p};
    p.frame->btnEditaClick();
}

void TFrmComposicaoFundosBase::exclui(Pagina &p)
{
    if (!p.cds->isActive() || p.cds->isEmpty())
        return;
    // Deletion happens only after the standard confirmation. It uses the current row's company
    // code, month and bmvID, and then the list is reopened.
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    ativos::ExcluiBem(selecao().conexao(), p.cds->value(QStringLiteral("entCodigo")).toString(),
                      p.cds->value(QStringLiteral("mrfMesAno")).toDate(), p.cds->value(QStringLiteral("bmvID")).toInt());
    reabre(p);
}

void TFrmComposicaoFundosBase::incluiFundo(Pagina &p)
{
    QString empresa, fundo;
    // A cancelled registration changes nothing.
    if (!TfrmFundos::IncluiFundo(empresa, fundo))
        return;
    // Typed values are saved first, because the combos are refilled and the panel is reloaded
    // below.
    if (p.painel)
        p.painel->grava();
    carregaFundos();
    // The fund just registered is the page's.
    const int i = p.cmbFundo->findData(fundo);
    // If the new fund is not in the refreshed list, the page keeps whatever fund the refilled
    // combo shows.
    if (i >= 0)
        p.cmbFundo->setCurrentIndex(i);
    if (p.painel)
        atualizaValores(p);
    else
        reabre(p);
}

void TFrmComposicaoFundosBase::desfaz(Pagina &p)
{
    // Undo is allowed once. The button is disabled until the next edit.
    p.painel->desfaz();
    p.btnDesfazer->setEnabled(false);
}

void TFrmComposicaoFundosBase::apaga(Pagina &p)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Does nothing without a connection, a fund or a loaded panel.
    if (!c || p.cmbFundo->currentData().toString().isEmpty() || !p.painel->carregado())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão de todos os valores deste fundo no quadro?")))
        return;
    // Deletes by the panel's loaded key and then reloads that same key, so the panel shows what is
    // left.
    ApagaValores(*c, p.painel->motor().descritor(), p.painel->motor().chave());
    p.painel->carrega(*c, p.painel->motor().chave());
    p.btnDesfazer->setEnabled(false);
}

void TFrmComposicaoFundosBase::FormClose(CloseAction &action)
{
    try {
        gravaValores();
    } catch (const std::exception &e) {
        // Nothing typed is lost: the window stays with the entry.
        showError(TextoErro(e));
        // CloseAction::None keeps the window open.
        action = CloseAction::None;
        return;
    }
    // A fund left with some values of a quadro gets the others as 0.
    db::Connection *c = selecao().ConexaoPrincipal();
    for (Pagina &p : m_paginas) {
        // Only panels whose loaded key has a non-empty third extra are completed.
        if (p.painel && c && p.painel->carregado() && !p.painel->motor().chave().extras.value(2).toString().isEmpty())
            CompletaComZeros(*c, p.painel->motor().descritor(), p.painel->motor().chave());
        if (p.cds) {
            // Pending position edits are cancelled before each query is closed.
            if (emEdicao(p.cds))
                p.cds->cancel();
            p.cds->close();
        }
    }
    // CloseAction::Free ends the window after the save and the completion.
    action = CloseAction::Free;
}

// ===========================================================================
TfrmFundosExclusivos::TfrmFundosExclusivos(QWidget *parent) : TFrmComposicaoFundosBase(FundosExclusivos(), parent) {}

TfrmFundosExclusivos *TfrmFundosExclusivos::Abre()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Without a database nothing opens, and the caller gets the error.
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    // When AbreFundosExclusivos refuses the selection, the caller gets nullptr and no window is
    // created.
    if (!AbreFundosExclusivos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), selecao().ListaQuadrosVigentes()))
        return nullptr;
    return ShowOrCreateForm<TfrmFundosExclusivos>();
}

void TfrmFundosExclusivos::DoChangeFilter()
{
    // A month whose positions name no fund leaves nothing to show.
    db::Connection *c = selecao().ConexaoPrincipal();
    // A missing connection counts the same as a refused selection.
    bool fica = c != nullptr;
    try {
        fica = fica && AbreFundosExclusivos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                            selecao().ListaQuadrosVigentes());
    } catch (const EQorError &e) {
        // An EQorError from the check is shown as a warning and closes the window. Any other
        // exception goes on to the caller.
        showWarning(TextoErro(e));
        fica = false;
    }
    if (!fica) {
        try {
            // Values typed under the old selection are saved before the window closes.
            gravaValores();
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
        // The close is posted to the event loop, so it runs after this filter-change handling has
        // returned.
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    // With a valid selection, the common reload runs: save, refill funds, reopen every page.
    TFrmComposicaoFundosBase::DoChangeFilter();
}

// Built over the ComposicaoPorClasse descriptor. Its Abre goes straight to ShowOrCreateForm, with
// no opening check.
TFrmComposicaoFundos::TFrmComposicaoFundos(QWidget *parent) : TFrmComposicaoFundosBase(ComposicaoPorClasse(), parent) {}

} // namespace qor
