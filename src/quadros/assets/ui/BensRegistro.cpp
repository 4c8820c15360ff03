/*
 * Shows an asset register as a list of pages on the left and a stack of list frames on the right,
 * with one frame and one query per page descriptor of a MembroRegistro, plus a last page saying
 * the quadro is outside its validity period. Choosing a row runs outlineClick, which checks the
 * page's quadro against the selection's valid quadros and shows either the frame or that notice.
 * The frames' insert, edit and delete actions go to insere, edita and exclui, which run the dialog
 * or the deletion and then reopen that page's query. m_ultimo is written by each query's afterPost
 * and keeps the key of the last posted row, so the reopened list can stand on it again.
 * DoChangeFilter refreshes or rebuilds the pages, cancels pending edits and reopens every page for
 * the selected company and month.
 */
#include "quadros/assets/ui/BensRegistro.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/assets/Imoveis.h"
#include "quadros/assets/ui/BemDet.h"
#include "quadros/assets/ui/MolduraPaginas.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace ativos;

namespace {

// Quadro 21 pages list the code, the name and the three coverage amounts. Every other kind starts
// with the code and the name and then adds its own identifying columns.
void colunas(TZORPADBGrid *g, TipoPagina t)
{
    if (t == TipoPagina::AtivosTotais) {
        g->addColumn(QStringLiteral("bemCodigo"), QStringLiteral("Código"), 60);
        g->addColumn(QStringLiteral("bemNome"), QStringLiteral("Tipo"), 220);
        g->addColumn(QStringLiteral("atlCobertura"), QStringLiteral("Val. Ativo Cobertura"), 120);
        g->addColumn(QStringLiteral("atlLivreCobertura"), QStringLiteral("Val. Ativo Livre"), 120);
        g->addColumn(QStringLiteral("atlTotal"), QStringLiteral("Valor Total"), 120);
        return;
    }
    g->addColumn(QStringLiteral("bemCodigo"), QStringLiteral("Código"), 60);
    g->addColumn(QStringLiteral("bemNome"), QStringLiteral("Tipo"), 220);
    switch (t) {
    case TipoPagina::Titulos: g->addColumn(QStringLiteral("bmvCodSelicCetip"), QStringLiteral("CETIP/SELIC"), 120); break;
    case TipoPagina::Acoes:
        g->addColumn(QStringLiteral("acCodigo"), QStringLiteral("Ação"), 90);
        g->addColumn(QStringLiteral("bmvCGCEmitenteFmt"), QStringLiteral("Emitente/administrador"), 150);
        break;
    case TipoPagina::Imoveis:
        g->addColumn(QStringLiteral("imoRGI"), QStringLiteral("RGI"), 100);
        g->addColumn(QStringLiteral("imoEndereco"), QStringLiteral("Endereço"), 250);
        break;
    case TipoPagina::Outras: g->addColumn(QStringLiteral("bmvCGCEmitenteFmt"), QStringLiteral("Emitente / administrador"), 150); break;
    // Not reached, because AtivosTotais returned above; the case only keeps the switch complete.
    case TipoPagina::AtivosTotais: break;
    }
}

// Quadro 21 rows are identified by bemCodigo and all other rows by bmvID. The same column is used
// to remember the last posted row and to locate it after a reopen.
QString chaveDe(TipoPagina t) { return t == TipoPagina::AtivosTotais ? QStringLiteral("bemCodigo") : QStringLiteral("bmvID"); }

} // namespace

TFrmBensRegistro::TFrmBensRegistro(const MembroRegistro &membro, QWidget *parent)
    : TFormQORMDI(parent)
    , m_membro(membro)
{
    // Drops the first character of the class name, so a name such as "TFrmBensLivres" becomes
    // "FrmBensLivres".
    setObjectName(membro.classe.mid(1));
    setWindowTitle(membro.caption.trimmed());
    setQuadroBase(membro.quadroBase);
    setValidaQuadros(membro.validaQuadros);
    resize(759, 432);

    // The pieces of the frame are kept as members. m_direita is the layout into which
    // adicionaAcimaDasPaginas inserts widgets.
    const MolduraPaginas m = CriaMolduraPaginas(this, 205, QStringLiteral("pnlNomePagina"), QStringLiteral("Notebook1"));
    outPaginas = m.outline;
    btnValidar = m.validar;
    btnSair = m.sair;
    pnlNomePagina = m.titulo;
    pnlNomePagina->setAutoFillBackground(true);
    Notebook1 = m.paginas;
    m_direita = m.direita;

    // The out-of-period notice is one more page of Notebook1. montaPaginas adds it after the page
    // frames, and outlineClick switches to it when the quadro is not valid.
    m_vigencia = new QWidget(this);
    m_vigencia->setObjectName(QStringLiteral("Vigencia"));
    auto *lv = new QVBoxLayout(m_vigencia);
    lblVigencia = new QLabel(QStringLiteral("Este quadro encontra - se fora do período de vigência"), m_vigencia);
    lblVigencia->setObjectName(QStringLiteral("lblVigencia"));
    lblVigencia->setWordWrap(true);
    lblVigencia->setAlignment(Qt::AlignCenter);
    lblVigencia->setStyleSheet(QStringLiteral("color: maroon; font-size: 20pt; font-weight: bold;"));
    lv->addWidget(lblVigencia);

    // A click or the arrow keys choose the page.
    connect(outPaginas, &QListWidget::currentRowChanged, this, [this] { ExecutaProtegido([this] { outlineClick(); }); });
    // Validates the register's quadros through the configuration dialog, run inside
    // ExecutaProtegido like the outline click.
    connect(btnValidar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { TfrmConfigValidacao::Executa(ValidaQuadros()); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    // No list row is current yet, so no page is shown until SelecionaLinha runs or the user
    // clicks.
    montaPaginas(membro);
}

void TFrmBensRegistro::montaPaginas(const MembroRegistro &m)
{
    // The old frames and queries leave the stack. deleteLater defers their deletion until control
    // returns to the event loop.
    for (Pagina &p : m_paginas) {
        Notebook1->removeWidget(p.frame);
        p.frame->deleteLater();
        p.dataset->deleteLater();
    }
    // The notice is taken out here and added again at the end, so it always follows the page
    // frames.
    Notebook1->removeWidget(m_vigencia);
    m_paginas.clear();
    m_membro = m;
    // Keeps clear() and addItem from emitting currentRowChanged, so outlineClick cannot run while
    // m_paginas is half built.
    QSignalBlocker bloqueio(outPaginas);
    outPaginas->clear();
    for (int i = 0; i < m.paginas.size(); ++i) {
        const PaginaRegistro &d = m.paginas.at(i);
        Pagina p;
        p.desc = d;
        // Each page gets its own query on the main connection, owned by the form.
        p.dataset = new db::Query(selecao().ConexaoPrincipal(), this);
        p.dataset->setObjectName(QStringLiteral("cdsPagina%1").arg(i));
        p.frame = new TFrameFiltroCadastro(Notebook1);
        p.frame->setObjectName(QStringLiteral("FrameFiltroCadastro%1").arg(i));
        p.frame->SpeedButton1->hide();
        p.frame->setDataset(p.dataset);
        // The page's quadro number, as text, is what the frame validates. ClasseDetalhe is the
        // dialog class of the page's kind.
        p.frame->QuadrosValidacao = QString::number(d.quadro);
        p.frame->ClasseDetalhe = ClasseDialogo(d.tipo, d.dialogo);
        colunas(p.frame->grdCadastro, d.tipo);
        // The callbacks capture the index i rather than the Pagina, because m_paginas holds copies
        // and can be rebuilt.
        p.frame->onInsere = [this, i] { insere(i); };
        p.frame->onEdita = [this, i] { edita(i); };
        p.frame->onDeleta = [this, i] { exclui(i); };
        // The key of a row just written, to stand on it afterwards.
        connect(p.dataset, &db::Query::afterPost, this, [this, i] {
            // value() yields a default Pagina when i is out of range, so the check keeps a stale
            // index from being dereferenced.
            db::Query *q = m_paginas.value(i).dataset;
            if (q)
                m_ultimo = q->value(chaveDe(m_paginas.at(i).desc.tipo));
        });
        Notebook1->addWidget(p.frame);
        outPaginas->addItem(d.linha);
        m_paginas << p;
    }
    Notebook1->addWidget(m_vigencia);
}

TFrameFiltroCadastro *TFrmBensRegistro::frame(int pagina) const { return m_paginas.value(pagina).frame; }
db::Query *TFrmBensRegistro::dataset(int pagina) const { return m_paginas.value(pagina).dataset; }
bool TFrmBensRegistro::mostrandoVigencia() const { return Notebook1->currentWidget() == m_vigencia; }
QString TFrmBensRegistro::tituloPagina() const { return pnlNomePagina->text().trimmed(); }
int TFrmBensRegistro::linhaAtual() const { return outPaginas->currentRow(); }

void TFrmBensRegistro::FormShow() { setWindowTitle(m_membro.caption.trimmed()); }

// A page still in insert or edit is cancelled before its query closes, so closing the form never
// posts a pending row.
void TFrmBensRegistro::FormClose(CloseAction &action)
{
    for (Pagina &p : m_paginas) {
        if (p.dataset->state() == db::DatasetState::Insert || p.dataset->state() == db::DatasetState::Edit)
            p.dataset->cancel();
        p.dataset->close();
    }
    action = CloseAction::Free;
}

// Quadro 21 pages open through AbreListaQ21, filtered by the page's situacaoQ21. Every other page
// opens its fatia through AbreFatia. Both use the selected company and reference month.
void TFrmBensRegistro::reabre(int i)
{
    Pagina &p = m_paginas[i];
    // Setting the connection on each reopen makes the query follow whatever ConexaoPrincipal
    // returns now.
    p.dataset->setConnection(selecao().ConexaoPrincipal());
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    if (p.desc.tipo == TipoPagina::AtivosTotais)
        AbreListaQ21(*p.dataset, empresa, mes, p.desc.situacaoQ21);
    else
        AbreFatia(*p.dataset, p.desc.fatia, empresa, mes);
}

// Position 1 puts the widget just after the first item of the right-hand layout.
void TFrmBensRegistro::adicionaAcimaDasPaginas(QWidget *w) { m_direita->insertWidget(1, w); }

// If the page labels differ in count, order or text, for example ["A","B"] against ["A","B","C"],
// all pages are rebuilt. Otherwise the frames and queries are kept and only the descriptors and
// dialog classes are replaced.
void TFrmBensRegistro::aplicaDescritor(const MembroRegistro &atual)
{
    QStringList antes, depois;
    for (const Pagina &p : std::as_const(m_paginas))
        antes << p.desc.linha;
    for (const PaginaRegistro &p : atual.paginas)
        depois << p.linha;
    if (antes != depois) {
        montaPaginas(atual);
        return;
    }
    // Equal label lists imply equal counts, so atual.paginas.at(i) is in range for each i.
    m_membro = atual;
    for (int i = 0; i < m_paginas.size(); ++i) {
        m_paginas[i].desc = atual.paginas.at(i);
        m_paginas[i].frame->ClasseDetalhe = ClasseDialogo(atual.paginas.at(i).tipo, atual.paginas.at(i).dialogo);
    }
}

void TFrmBensRegistro::reabreTodas()
{
    for (int i = 0; i < m_paginas.size(); ++i)
        reabre(i);
}

// The descriptor is applied first, because a rebuild replaces the queries that are then cancelled
// and reopened. Pending edits are cancelled before the reopen.
void TFrmBensRegistro::DoChangeFilter()
{
    aplicaDescritor(descritorAtual());
    for (Pagina &p : m_paginas)
        if (p.dataset->state() == db::DatasetState::Insert || p.dataset->state() == db::DatasetState::Edit)
            p.dataset->cancel();
    reabreTodas();
    SelecionaLinha(0);
}

// setCurrentRow emits only on a change. For the row already current, outlineClick is called
// directly so the title and the validity check are refreshed anyway. Rows out of range are
// ignored.
void TFrmBensRegistro::SelecionaLinha(int linha)
{
    if (linha < 0 || linha >= outPaginas->count())
        return;
    if (outPaginas->currentRow() == linha)
        outlineClick();
    else
        outPaginas->setCurrentRow(linha);
}

bool TFrmBensRegistro::verificaVigencia(int linha)
{
    // A row out of range looks up quadro 0. The button is enabled only when ListaQuadrosVigentes
    // contains the quadro's number, for example "17" for quadro 17.
    const int quadro = linha >= 0 && linha < m_paginas.size() ? m_paginas.at(linha).desc.quadro : 0;
    const bool vigente = selecao().ListaQuadrosVigentes().contains(QString::number(quadro));
    btnValidar->setEnabled(vigente);
    return vigente;
}

void TFrmBensRegistro::outlineClick()
{
    Espera espera;
    const int linha = outPaginas->currentRow();
    // currentRow is -1 when the list is empty, so nothing is shown.
    if (linha < 0 || linha >= m_paginas.size())
        return;
    if (verificaVigencia(linha))
        Notebook1->setCurrentWidget(m_paginas.at(linha).frame);
    else
        Notebook1->setCurrentWidget(m_vigencia);
    const PaginaRegistro &d = m_paginas.at(linha).desc;
    // The page's own title wins. Otherwise the title comes from TituloPagina using the list line
    // and the register's caption.
    const QString titulo = d.tituloProprio.isEmpty() ? TituloPagina(d.linha, m_membro.caption) : d.tituloProprio;
    pnlNomePagina->setText(QLatin1Char(' ') + titulo);
}

void TFrmBensRegistro::localiza(int i, const QVariant &chave)
{
    db::Query *q = m_paginas.at(i).dataset;
    // Does nothing when there is no key (invalid or null) or when the query is closed.
    if (!chave.isValid() || chave.isNull() || !q->isActive())
        return;
    q->locate(chaveDe(m_paginas.at(i).desc.tipo), chave);
}

void TFrmBensRegistro::insere(int i)
{
    TFrameFiltroCadastro *f = m_paginas.at(i).frame;
    // Keeps the key from before the dialog, so a failure returns to that row even if afterPost
    // changed m_ultimo during the attempt.
    const QVariant antes = m_ultimo;
    try {
        f->btnInsereClick();
    } catch (...) {
        reabre(i);
        localiza(i, antes);
        throw;
    }
    // m_ultimo holds the new row's key if one was posted, or the earlier key if not, so the list
    // stands on one of them after the reopen.
    reabre(i);
    localiza(i, m_ultimo);
}

void TFrmBensRegistro::edita(int i)
{
    db::Query *q = m_paginas.at(i).dataset;
    if (!q->isActive() || q->isEmpty())
        return;
    // The current row's key is stored first so that the reopened list stands on the edited row.
    m_ultimo = q->value(chaveDe(m_paginas.at(i).desc.tipo));
    try {
        m_paginas.at(i).frame->btnEditaClick();
    } catch (...) {
        reabre(i);
        localiza(i, m_ultimo);
        throw;
    }
    reabre(i);
    localiza(i, m_ultimo);
}

void TFrmBensRegistro::exclui(int i)
{
    db::Query *q = m_paginas.at(i).dataset;
    if (!q->isActive() || q->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    // The company and month are read from the row itself. Quadro 21 rows are deleted by code and
    // plan situation, and other rows by bmvID in the table of the page's fatia.
    const QString empresa = q->value(QStringLiteral("entCodigo")).toString();
    const QDate mes = q->value(QStringLiteral("mrfMesAno")).toDate();
    try {
        if (m_paginas.at(i).desc.tipo == TipoPagina::AtivosTotais)
            ExcluiQ21(selecao().conexao(), empresa, mes, q->value(QStringLiteral("bemCodigo")).toString(),
                      q->value(QStringLiteral("atlSituPlano")).toString());
        else
            ExcluiBem(selecao().conexao(), empresa, mes, q->value(QStringLiteral("bmvID")).toInt(), m_paginas.at(i).desc.fatia.tabela);
    } catch (const std::exception &e) {
        // Reopens before raising the error, so the list shows what the database now holds.
        reabre(i);
        throw EQorError(QStringLiteral("Não foi possível excluir o registro; nenhuma alteração foi gravada.\n") + TextoErro(e));
    }
    reabre(i);
}

// ===========================================================================
TFrmBensVinculadosPn::TFrmBensVinculadosPn(QWidget *parent) : TFrmBensRegistro(RegistroVinculadosNovos(), parent) {}
// Each register is a TFrmBensRegistro built on its own descriptor: new-plan linked, blocked-plan
// linked, free and total assets.
TFrmBensVinculadosPn *TFrmBensVinculadosPn::Abre() { return ShowOrCreateForm<TFrmBensVinculadosPn>(); }

TFrmBensVinculadosPb::TFrmBensVinculadosPb(QWidget *parent) : TFrmBensRegistro(RegistroVinculadosBloqueados(), parent) {}
TFrmBensVinculadosPb *TFrmBensVinculadosPb::Abre() { return ShowOrCreateForm<TFrmBensVinculadosPb>(); }

TFrmBensLivres::TFrmBensLivres(QWidget *parent) : TFrmBensRegistro(RegistroLivres(), parent) {}
TFrmBensLivres *TFrmBensLivres::Abre() { return ShowOrCreateForm<TFrmBensLivres>(); }

TFrmAtivosTotais::TFrmAtivosTotais(QWidget *parent) : TFrmBensRegistro(RegistroAtivosTotais(selecao().EmpresaEspecial()), parent) {}
TFrmAtivosTotais *TFrmAtivosTotais::Abre() { return ShowOrCreateForm<TFrmAtivosTotais>(); }
// The quadro 21 descriptor depends on EmpresaEspecial and is rebuilt here, so DoChangeFilter picks
// up a change of that value.
MembroRegistro TFrmAtivosTotais::descritorAtual() const { return RegistroAtivosTotais(selecao().EmpresaEspecial()); }

} // namespace qor
