/*
 * Shows one quadro's field rows in a grid and passes the user's edits to a QuadroCampos engine
 * (m_motor). carrega has the engine read the rows, then points the grid's query at the engine's
 * own statement and parameters and fills each number edit from the engine's values. After filling,
 * it stores every displayed text in m_textosCarga. alterado and coleta compare the live texts with
 * that snapshot, so only edits whose text differs reach the engine through defineTexto. grava and
 * gravaJuntos write through the engine and then refresh the snapshot with marcaGravado.
 * TfrmQuadroCampos is the window around one panel: it saves before a reload, a validation, a print
 * or closing.
 */
#include "components/ui/PainelQuadroCampos.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/RelQuadroCampos.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/EmiteRelatorio.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace qor {

// ===========================================================================
// PainelQuadroCampos
// ===========================================================================
PainelQuadroCampos::PainelQuadroCampos(DescritorQuadro descritor, TFormQOR *janela, QWidget *parent)
    : QWidget(parent)
    , m_motor(std::move(descritor))
    , m_janela(janela)
{
    // Zero margins let the grid fill the whole panel.
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // A Tipo3 grid shows a second number on each row, read from the field named in EditField2.
    // Every other descriptor gets the one-number Tipo1 grid.
    if (m_motor.descritor().grade == TipoGradeCampos::Tipo3) {
        auto *g = new TZORPADBCtrlGridQORTipo3(this);
        g->EditField2 = QStringLiteral("vdrValor2");
        m_grade = g;
    } else {
        m_grade = new TZORPADBCtrlGridQORTipo1(this);
    }
    // The grid's name also goes into each edit's name. For example, quaID 12 gives "grp12", so the
    // first edit of a row is named "c1_grp12" plus the row name.
    m_grade->setObjectName(QStringLiteral("grp") + QString::number(m_motor.descritor().quaID));
    m_grade->setKeyField(QStringLiteral("cmpID"));
    m_grade->setKeyType(TKeyType::ktInteger);
    // aoAlterar is checked when the grid reports a change, not when the lambda is created, so a
    // window may set it after construction.
    m_grade->OnChange = [this](TZORPADBCtrlGridQOR *) {
        if (aoAlterar)
            aoAlterar();
    };
    l->addWidget(m_grade);
    // A page loaded before it was first shown builds its rows at a
    // provisional width: the numbers follow the grid's right edge.
    m_grade->viewport()->installEventFilter(this);
    // The query has no connection or SQL until carrega provides them.
    m_fonte = new db::Query(nullptr, this);
    m_grade->setParamSQLSource(m_fonte);
}

PainelQuadroCampos::~PainelQuadroCampos() = default;

// On each viewport resize, puts the row edits back at the right edge. x starts 20 px inside the
// right edge, and each edit is placed so it ends at x, with a 20 px gap before the next column.
// Example: viewport 600 and edits 97 wide give column 2 at 483 and column 1 at 366. Only rows in
// the last load's snapshot are moved, so before carrega nothing moves. The event is then passed on
// as usual.
bool PainelQuadroCampos::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grade->viewport() && e->type() == QEvent::Resize) {
        const int direita = m_grade->viewport()->width() - 20;
        // There is a second column only when the descriptor names colunaValor2.
        const int colunas = m_motor.descritor().colunaValor2.isEmpty() ? 1 : 2;
        for (int i = 0; i < m_textosCarga.size(); ++i) {
            int x = direita;
            for (int col = colunas; col >= 1; --col) {
                if (TZORPAFloatEdit *ed = edit(i, col)) {
                    x -= ed->width();
                    ed->move(x, ed->y());
                    x -= 20;
                }
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

int PainelQuadroCampos::linhas() const { return m_motor.linhas().size(); }

TZORPAFloatEdit *PainelQuadroCampos::edit(int linha, int coluna) const
{
    // Only a Tipo3 grid has column 2. A Tipo1 grid returns null for any column other than 1, and
    // any other grid type returns null.
    if (auto *g = qobject_cast<TZORPADBCtrlGridQORTipo3 *>(m_grade))
        return coluna == 2 ? g->edit2(linha) : g->edit1(linha);
    if (auto *g = qobject_cast<TZORPADBCtrlGridQORTipo1 *>(m_grade))
        return coluna == 1 ? g->edit(linha) : nullptr;
    return nullptr;
}

QString PainelQuadroCampos::texto(int linha, int coluna) const
{
    TZORPAFloatEdit *e = edit(linha, coluna);
    return e ? e->text() : QString();
}

// The engine reads first, because sqlFonte and parametrosFonte come from that read. The connection
// is kept for later saves, reprints and reloads.
void PainelQuadroCampos::carrega(db::Connection &c, const ChaveQuadro &chave)
{
    m_motor.carrega(c, chave);
    m_conexao = &c;
    // NumberLabel must be set before the grid's Carrega, because the grid reads it while it builds
    // each row's title.
    if (auto *g = qobject_cast<TZORPADBCtrlGridQORTipo1 *>(m_grade))
        g->NumberLabel = m_motor.numeraTitulos();
    else if (auto *g3 = qobject_cast<TZORPADBCtrlGridQORTipo3 *>(m_grade))
        g3->NumberLabel = m_motor.numeraTitulos();
    // The grid shows the same statement the engine read, row for row.
    m_fonte->setConnection(&c);
    m_fonte->setSql(m_motor.sqlFonte());
    for (const db::Param &p : m_motor.parametrosFonte(chave))
        m_grade->AdicionaParametro(p.name, p.value, p.type);
    // The grid rebuilds its rows from the same statement, so grid row i matches engine row i.
    m_grade->Carrega();
    const int colunas = m_motor.descritor().colunaValor2.isEmpty() ? 1 : 2;
    m_textosCarga.clear();
    const QList<LinhaCampo> &linhas = m_motor.linhas();
    // The loop stops at the shorter of the engine rows and the grid rows, so the snapshot only
    // covers rows present in both.
    for (int i = 0; i < linhas.size() && i < m_grade->RowCount(); ++i) {
        QStringList textos;
        for (int col = 1; col <= colunas; ++col) {
            TZORPAFloatEdit *e = edit(i, col);
            if (!e)
                continue;
            // Decimal places are set before the value is written into the edit.
            e->setDecimalPlaces(linhas[i].casasDecimais);
            const QVariant v = col == 1 ? linhas[i].valor : linhas[i].valor2;
            if (v.isNull())
                e->clear();
            else
                e->setValue(v.toDouble());
            // This only ever makes an edit read-only. Other rows keep the read-only state the grid
            // gave them when it created the row.
            if (linhas[i].somenteLeitura)
                e->setReadOnly(true);
            DefineCorControle(e, !linhas[i].somenteLeitura);
            // Registers each edit under the quadro's table, the row's field name and its title, so
            // the window can attach hints to it.
            if (m_janela)
                m_janela->RegisterControlInfo(e->objectName(), m_motor.descritor().tabela, linhas[i].cmpNome,
                                              linhas[i].titulo, 0);
            // The snapshot keeps the edit's displayed text, so a later retype that shows the same
            // text does not count as a change.
            textos << e->text();
        }
        m_textosCarga << textos;
    }
    // Hints are applied once, after every row's edit has been registered.
    if (m_janela)
        qorContext().applyFieldHints(m_janela);
}

void PainelQuadroCampos::defineDescritor(const DescritorQuadro &descritor)
{
    // A fresh engine and an empty snapshot: until the next carrega, coleta and marcaGravado have
    // no rows, and the grid still shows the old rows.
    m_motor = QuadroCampos(descritor);
    m_textosCarga.clear();
}

// Hands the engine only the texts that differ from the snapshot, passing column 1 or 2 to
// defineTexto.
void PainelQuadroCampos::coleta()
{
    const int colunas = m_motor.descritor().colunaValor2.isEmpty() ? 1 : 2;
    for (int i = 0; i < m_textosCarga.size(); ++i)
        for (int col = 1; col <= colunas; ++col) {
            const QString t = texto(i, col);
            // value() gives an empty string when the snapshot row holds fewer entries than the
            // columns.
            if (t != m_textosCarga[i].value(col - 1))
                m_motor.defineTexto(i, t, col);
        }
}

// True as soon as any edit differs from its snapshot text. Otherwise the result is the engine's
// own alterado.
bool PainelQuadroCampos::alterado() const
{
    if (!carregado())
        return false;
    for (int i = 0; i < m_textosCarga.size(); ++i)
        for (int col = 1; col <= m_textosCarga[i].size(); ++col)
            if (texto(i, col) != m_textosCarga[i].value(col - 1))
                return true;
    return m_motor.alterado();
}

// marcaGravado runs only when the engine's grava returns. If the write fails, the snapshot keeps
// the loaded texts and the typed values still count as changes.
void PainelQuadroCampos::grava()
{
    if (!carregado() || !alterado())
        return;
    coleta();
    m_motor.grava(*m_conexao);
    marcaGravado();
}

// coleta runs for every changed panel before any write, so a bad value in any panel stops the save
// before anything reaches the database.
void PainelQuadroCampos::gravaJuntos(const QList<PainelQuadroCampos *> &paineis)
{
    QList<PainelQuadroCampos *> alterados;
    for (PainelQuadroCampos *p : paineis)
        if (p->carregado() && p->alterado())
            alterados << p;
    if (alterados.isEmpty())
        return;
    for (PainelQuadroCampos *p : alterados)
        p->coleta();
    // All panels are written on the connection of the first changed panel.
    db::Connection &c = *alterados.first()->m_conexao;
    {
        // A transaction is opened only when none is active on the connection. Inside a caller's
        // transaction, the commit is left to that caller.
        std::optional<db::Transaction> t;
        if (!c.inTransaction())
            t.emplace(c);
        for (PainelQuadroCampos *p : alterados)
            p->m_motor.escreve(c);
        // The commit is reached only when every escreve returns without throwing.
        if (t)
            t->commit();
    }
    // Panels are marked as saved only after all of them were written.
    for (PainelQuadroCampos *p : alterados) {
        p->m_motor.confirmaGravacao();
        p->marcaGravado();
    }
}

void PainelQuadroCampos::marcaGravado()
{
    for (int i = 0; i < m_textosCarga.size(); ++i)
        for (int col = 1; col <= m_textosCarga[i].size(); ++col)
            m_textosCarga[i][col - 1] = texto(i, col);
}

// Read-only rows keep their values. Only rows covered by both the engine and the snapshot are
// cleared.
void PainelQuadroCampos::limpa()
{
    const QList<LinhaCampo> &linhas = m_motor.linhas();
    for (int i = 0; i < linhas.size() && i < m_textosCarga.size(); ++i) {
        if (linhas[i].somenteLeitura)
            continue;
        for (int col = 1; col <= m_textosCarga[i].size(); ++col)
            if (TZORPAFloatEdit *e = edit(i, col))
                e->clear();
    }
    // aoAlterar also fires when there was nothing to clear.
    if (aoAlterar)
        aoAlterar();
}

// The report is built from the engine's rows, not from the edits, so text typed since the last
// save is not printed.
bool PainelQuadroCampos::imprime(const QString &titulo, bool preview, const QStringList &colunas)
{
    if (!carregado())
        return false;
    TRptQuadroCampos rel(titulo, m_conexao);
    return EmiteRelatorio(rel, rel.Prepara(m_motor, colunas), preview);
}

void PainelQuadroCampos::desfaz()
{
    // Reloads with the same keys and drops any typed text.
    if (carregado())
        carrega(*m_conexao, m_motor.chave());
}

// ===========================================================================
// TfrmQuadroCampos
// ===========================================================================
TfrmQuadroCampos::TfrmQuadroCampos(const DescritorQuadro &descritor, const QString &titulo, QWidget *parent)
    : TFormQORMDI(parent)
{
    setWindowTitle(titulo);
    resize(640, 440);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    pnlNomePagina = new QLabel(QLatin1Char(' ') + titulo, this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    l->addWidget(pnlNomePagina);
    // The window is both the parent and the janela that receives the rows' control records.
    m_painel = new PainelQuadroCampos(descritor, this, this);
    m_painel->setObjectName(QStringLiteral("pnlValores"));
    // Stretch factor 1 gives the grid all the extra height.
    l->addWidget(m_painel, 1);

    auto *botoes = new LinhaBotoes(this);
    btnApaga = botoes->apagar([this] { btnApagaClick(); });
    btnDesfaz = botoes->desfazer([this] { btnDesfazClick(); });
    btnImprimir = botoes->adiciona(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"),
                                   QStringLiteral("Imprime o quadro"), [this] { btnImprimirClick(); });
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    l->addLayout(botoes);

    // Any typed change enables Desfazer. Reloading, undoing, validating and printing disable it
    // again.
    m_painel->aoAlterar = [this] { btnDesfaz->setEnabled(true); };
}

bool TfrmQuadroCampos::quadroVigente(int quaID) const
{
    // The id is matched as its decimal text against the list of quadros in force.
    return selecao().ListaQuadrosVigentes().contains(QString::number(quaID));
}

void TfrmQuadroCampos::recarrega()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.extras = extrasAtuais();
    // Checks whether the quadro id of the descriptor's era for the selected month is in force.
    k.quadroVigente = quadroVigente(m_painel->motor().descritor().eraDoMes(k.mes).quaID);
    m_painel->carrega(*c, k);
    // A reload starts with nothing to undo.
    btnDesfaz->setEnabled(false);
}

void TfrmQuadroCampos::insereAcimaDaGrade(QWidget *w)
{
    auto *l = qobject_cast<QVBoxLayout *>(layout());
    // Needs the QVBoxLayout set in the constructor. Each widget inserted here goes straight above
    // the panel, so it lands below the title and below any earlier insertions.
    l->insertWidget(l->indexOf(m_painel), w);
}

void TfrmQuadroCampos::DoChangeFilter()
{
    SetWaitCursor(true);
    // Libera's destructor turns the wait cursor off on every way out, including exceptions thrown
    // by recarrega.
    struct Libera {
        TfrmQuadroCampos *f;
        ~Libera() { f->SetWaitCursor(false); }
    } libera{this};
    // What was typed belongs to the keys it was loaded with.
    try {
        Grava();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The reload runs even after a failed save, so in that case the typed text is dropped after
    // the error has been shown.
    recarrega();
}

// Exceptions from the panel's grava reach the caller.
void TfrmQuadroCampos::Grava() { m_painel->grava(); }

void TfrmQuadroCampos::btnApagaClick() { m_painel->limpa(); }

void TfrmQuadroCampos::btnDesfazClick()
{
    m_painel->desfaz();
    btnDesfaz->setEnabled(false);
}

void TfrmQuadroCampos::btnValidarClick()
{
    Grava();
    btnDesfaz->setEnabled(false);
    // Validation runs on the values that were just saved.
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmQuadroCampos::btnImprimirClick()
{
    Grava();
    btnDesfaz->setEnabled(false);
    m_painel->imprime(windowTitle(), true);
}

void TfrmQuadroCampos::FormClose(CloseAction &action)
{
    // Closing is not vetoed here.
    Q_UNUSED(action);
    Grava();
}

} // namespace qor
