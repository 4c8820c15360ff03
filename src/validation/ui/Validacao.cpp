/*
 * Runs a validation for the selected company and month and shows its findings on four tab pages:
 * field errors, cross-rule errors, field warnings and cross-rule warnings. Both entry points call
 * prepara and then executa. executa runs the processing module, moves its results into Resultados,
 * fills the grids through preencheGrades, and shows the window modally or as an MDI child. Each
 * grid row stores its entry index plus one, which EntradaDaLinha maps back to an entry. In send
 * mode, typing in a page's memo marks that page and row as pending. GravaJustificativa writes the
 * pending text when the memo loses focus, the row changes, a button is used or the window closes.
 */
#include "validation/ui/Validacao.h"

#include "components/ui/StringGridColunas.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Trace.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Database.h"
#include "platform/report/Output.h"
#include "validation/DadosJanelaValidacao.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ui/AgValidacao.h"
#include "validation/ui/RelValidacao.h"
#include "validation/ui/ValidacaoDetalhe.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor::validation {

namespace {

// The guarded pointer turns null when the window is destroyed, so Aberta never returns a dangling
// window. g_podeProsseguir is reset in prepara and set only by executa and btnIncluirClick.
// g_dataInvalida is overwritten by every run.
QPointer<TfrmValidacao> g_aberta;
bool g_podeProsseguir = false;
bool g_dataInvalida = false;

// Prefers the processing module's connection and falls back to the selection's main connection.
// Throws when neither exists, so callers always get a usable reference.
db::Connection &conexao()
{
    db::Connection *c = dmProcessaValidacao().Conexao();
    if (!c)
        c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Não há conexão com o banco de dados."));
    return *c;
}

// Builds read-only columns in the order that preencheGrades fills with SetCell. n must equal the
// size of the chosen table: 4 for fields, 6 with operands.
void criaColunas(TZorpaStringGridEx *g, bool comOperandos)
{
    struct Col {
        const char *titulo;
        int largura;
        Qt::Alignment alinhamento;
    };
    static const Col campos[] = {{"Regra", 45, Qt::AlignLeft},
                                 {"Campo", 250, Qt::AlignLeft},
                                 {"Descrição", 250, Qt::AlignLeft},
                                 {"Tipo de Erro", 145, Qt::AlignLeft}};
    static const Col cruzamento[] = {{"Regra", 42, Qt::AlignLeft},
                                     {"Texto do Primeiro Operando", 198, Qt::AlignLeft},
                                     {"Valor", 90, Qt::AlignRight},
                                     {"Operador", 68, Qt::AlignHCenter},
                                     {"Valor", 90, Qt::AlignRight},
                                     {"Texto do segundo Operando", 198, Qt::AlignLeft}};
    const Col *cols = comOperandos ? cruzamento : campos;
    const int n = comOperandos ? 6 : 4;
    for (int i = 0; i < n; ++i) {
        TKGridColumn *c = g->Columns().Add();
        c->setCaption(QString::fromUtf8(cols[i].titulo));
        c->setWidth(cols[i].largura);
        c->setAlignment(cols[i].alinhamento | Qt::AlignVCenter);
        c->setReadOnly(true);
    }
    g->setEditing(false);
}

// Line ends are stored as CRLF. CarregaJustificativa turns them back into LF when loading, so text
// round-trips unchanged.
QString textoMemo(const QPlainTextEdit *m)
{
    QString t = m->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace

// A process-wide flag. When set, executa makes the OK button depend on the confirmation checkbox
// for cross-rule warnings, then clears the flag.
bool &ConfirmaAlertasPendente()
{
    static bool pendente = false;
    return pendente;
}

bool TfrmValidacao::PodeProsseguir() { return g_podeProsseguir; }
bool TfrmValidacao::DataInvalidaEncontrada() { return g_dataInvalida; }
TfrmValidacao *TfrmValidacao::Aberta() { return g_aberta.data(); }

TfrmValidacao::TfrmValidacao(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmValidacao"));
    setWindowTitle(QStringLiteral("Validação de dados"));
    setMinimumSize(745, 450);
    resize(760, 520);
    setPosicionarCentro(true);
    // Registers the window for Aberta as soon as it exists.
    g_aberta = this;

    bokValidacao = new QTabWidget(this);
    bokValidacao->setObjectName(QStringLiteral("bokValidacao"));

    // The array index p is the page number later passed to Grade, Memo and Lista. The order must
    // therefore follow those page numbers. The two warning pages have no caption label.
    struct Def {
        QWidget **pagina;
        const char *nomePagina, *titulo;
        TZorpaStringGridEx **grade;
        const char *nomeGrade;
        QPlainTextEdit **memo;
        const char *nomeMemo;
        QLabel **rotulo;
        bool comOperandos;
    } defs[] = {
        {&tabCampos, "tabCampos", "Validação de campos", &grdValidacaoCampos, "grdValidacaoCampos",
         &txtJustificativaCampos, "txtJustificativaCampos", &lblJustificativaCampos, false},
        {&tabRegras, "tabRegras", "Cruzamento de dados", &grdValidacao, "grdValidacao", &txtJustificativa,
         "txtJustificativa", &lblJustificativa, true},
        {&TabAlertaC, "TabAlertaC", "Alertas - Validação de campos", &GrdAlertaC, "GrdAlertaC",
         &TxtJustificativaAlertaC, "TxtJustificativaAlertaC", nullptr, false},
        {&TabAlertaV, "TabAlertaV", "Alertas - Cruzamento de dados", &grdAlertaV, "grdAlertaV",
         &TxtJustificativaAlertaV, "TxtJustificativaAlertaV", nullptr, true},
    };
    for (int p = 0; p < 4; ++p) {
        Def &d = defs[p];
        auto *pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(d.nomePagina));
        *d.pagina = pagina;
        auto *grade = new TZorpaStringGridEx(pagina);
        grade->setObjectName(QString::fromLatin1(d.nomeGrade));
        criaColunas(grade, d.comOperandos);
        *d.grade = grade;
        auto *memo = new QPlainTextEdit(pagina);
        memo->setObjectName(QString::fromLatin1(d.nomeMemo));
        memo->setMaximumHeight(80);
        // Lets eventFilter write a pending justification when this memo loses focus.
        memo->installEventFilter(this);
        *d.memo = memo;
        auto *v = new QVBoxLayout(pagina);
        v->addWidget(grade, 1);
        if (d.rotulo) {
            auto *l = new QLabel(QStringLiteral("Justificativa"), pagina);
            // Builds the label name from the memo name without its first three characters; e.g.
            // txtJustificativaCampos gives lblJustificativaCampos.
            l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(d.nomeMemo).mid(3));
            *d.rotulo = l;
            v->addWidget(l);
        }
        v->addWidget(memo);
        bokValidacao->addTab(pagina, QString::fromUtf8(d.titulo));

        // Text set while loading is ignored. Typed text records the page and the grid row current
        // at that moment, so the text is written to that row even after the row moves.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, p] {
            if (m_carregando)
                return;
            m_paginaPendente = p;
            m_linhaPendente = Grade(p)->GetRow();
        });
        // Signals that do not change the row are ignored. On a real move, the old row's pending
        // text is written before the new row's text replaces the memo.
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, p](const QModelIndex &atual, const QModelIndex &anterior) {
                    if (atual.row() == anterior.row())
                        return;
                    // What was typed belongs to the row selected while typing.
                    GravaJustificativa(p);
                    CarregaJustificativa(p);
                });
    }
    // Only the cross-rule grids open a detail on double click.
    connect(grdValidacao, &QTableView::doubleClicked, this, [this] { DetalheErro(); });
    connect(grdAlertaV, &QTableView::doubleClicked, this, [this] { DetalheAlerta(); });
    connect(bokValidacao, &QTabWidget::currentChanged, this, &TfrmValidacao::mudouPagina);

    auto botao = [this](QWidget *pai, const char *nome, const char *texto, const char *dica) {
        auto *b = new QPushButton(QString::fromUtf8(texto), pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    // Two button bars: NORMAL for browsing and GERA for sending. prepara selects one of them.
    bok = new QStackedWidget(this);
    bok->setObjectName(QStringLiteral("bok"));
    pagNormal = new QWidget;
    pagNormal->setObjectName(QStringLiteral("NORMAL"));
    btnRelatorio = botao(pagNormal, "btnRelatorio", "&Relatório", "Relatório de regras de validação");
    btnDetalhe = botao(pagNormal, "btnDetalhe", "&Detalhe", "Visualizar detalhamento de validação");
    btnSair = botao(pagNormal, "btnSair", "Sai&r", "Fecha a tela");
    auto *hn = new QHBoxLayout(pagNormal);
    hn->addWidget(btnRelatorio);
    hn->addWidget(btnDetalhe);
    hn->addStretch();
    hn->addWidget(btnSair);
    pagGera = new QWidget;
    pagGera->setObjectName(QStringLiteral("GERA"));
    btnImprimeGeraDisco = botao(pagGera, "btnImprimeGeraDisco", "&Relatório", "Relatório de regras de validação");
    btnIncluir = botao(pagGera, "btnIncluir", "&OK", "Procede transmissão, mesmo com erros");
    // OK starts disabled. executa or the confirmation checkbox enables it.
    btnIncluir->setEnabled(false);
    btnCancelar = botao(pagGera, "btnCancelar", "&Cancelar", "Cancela transmissão");
    auto *hg = new QHBoxLayout(pagGera);
    hg->addWidget(btnImprimeGeraDisco);
    hg->addStretch();
    hg->addWidget(btnIncluir);
    hg->addWidget(btnCancelar);
    bok->addWidget(pagNormal);
    bok->addWidget(pagGera);

    // The confirmation checkbox and text stay hidden unless executa finds cross-rule warnings
    // while a confirmation is pending.
    cbConfirmaW = new QCheckBox(this);
    cbConfirmaW->setObjectName(QStringLiteral("cbConfirmaW"));
    cbConfirmaW->setVisible(false);
    lblConfirmaW = new QLabel(
        QStringLiteral("Confirmo que os alertas novos relevantes no mês foram justificados no campo devido, e os não "
                       "justificados referem-se às operações normais da companhia, não representando erros de "
                       "preenchimento."),
        this);
    lblConfirmaW->setObjectName(QStringLiteral("lblConfirmaW"));
    lblConfirmaW->setWordWrap(true);
    QFont negrito = lblConfirmaW->font();
    negrito.setBold(true);
    lblConfirmaW->setFont(negrito);
    lblConfirmaW->setVisible(false);
    connect(cbConfirmaW, &QCheckBox::toggled, this, [this](bool marcado) { btnIncluir->setEnabled(marcado); });

    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    // Cancel leaves g_podeProsseguir false, as prepara set it.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); Close(); });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmValidacao::btnIncluirClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmValidacao::btnRelatorioClick);
    connect(btnImprimeGeraDisco, &QPushButton::clicked, this, &TfrmValidacao::btnRelatorioClick);
    connect(btnDetalhe, &QPushButton::clicked, this, &TfrmValidacao::btnDetalheClick);

    auto *confirma = new QHBoxLayout;
    confirma->addWidget(cbConfirmaW, 0, Qt::AlignTop);
    confirma->addWidget(lblConfirmaW, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(bokValidacao, 1);
    v->addLayout(confirma);
    v->addWidget(bok);
}

TfrmValidacao::~TfrmValidacao() = default;

// Any index other than the first three maps to the cross-rule warnings, as Grade and Memo do.
const TListaRegra &TfrmValidacao::Lista(int pagina) const
{
    switch (pagina) {
    case pgCampos: return Resultados.ErrosSemOperandos;
    case pgRegras: return Resultados.ErrosComOperandos;
    case pgAlertaC: return Resultados.AlertasSemOperandos;
    default: return Resultados.AlertasComOperandos;
    }
}

TZorpaStringGridEx *TfrmValidacao::Grade(int pagina) const
{
    switch (pagina) {
    case pgCampos: return grdValidacaoCampos;
    case pgRegras: return grdValidacao;
    case pgAlertaC: return GrdAlertaC;
    default: return grdAlertaV;
    }
}

QPlainTextEdit *TfrmValidacao::Memo(int pagina) const
{
    switch (pagina) {
    case pgCampos: return txtJustificativaCampos;
    case pgRegras: return txtJustificativa;
    case pgAlertaC: return TxtJustificativaAlertaC;
    default: return TxtJustificativaAlertaV;
    }
}

// Returns null for a row outside the grid, or when the row object is zero or beyond the list.
// Example: row object 3 gives list entry 2.
const TInfoRegra *TfrmValidacao::EntradaDaLinha(int pagina, int linha) const
{
    const TListaRegra &l = Lista(pagina);
    TZorpaStringGridEx *g = Grade(pagina);
    if (linha < 0 || linha >= g->RowCount())
        return nullptr;
    const auto indice = qsizetype(reinterpret_cast<quintptr>(g->RowObject(linha))) - 1;
    if (indice < 0 || indice >= qsizetype(l.size()))
        return nullptr;
    return &l[size_t(indice)];
}

// Gives -1 for any object that is not one of the four memos.
int TfrmValidacao::paginaDoMemo(QObject *obj) const
{
    for (int p = 0; p < 4; ++p)
        if (Memo(p) == obj)
            return p;
    return -1;
}

bool TfrmValidacao::eventFilter(QObject *obj, QEvent *e)
{
    // Only focus loss of a memo writes. The event is always passed on.
    if (e->type() == QEvent::FocusOut) {
        const int p = paginaDoMemo(obj);
        if (p >= 0)
            GravaJustificativa(p);
    }
    return TFormQOR::eventFilter(obj, e);
}

// ---------------------------------------------------------------- opening

int TfrmValidacao::Valida(const QString &quadros, bool semLista)
{
    // The guard deletes the window if executa throws while the window is hidden, then rethrows the
    // exception. semLista is passed to prepara as its modal flag.
    TfrmValidacao *f = ShowOrCreateForm<TfrmValidacao>();
    QPointer<TfrmValidacao> guarda(f);
    f->prepara(quadros, false, semLista);
    try {
        return f->executa();
    } catch (...) {
        if (guarda && !guarda->isVisible())
            delete guarda.data();
        throw;
    }
}

// Always modal and in send mode. Libera deletes the window on every exit; the QPointer keeps it
// from deleting a window that is already freed. The result is whatever executa or the OK button
// left in g_podeProsseguir.
bool TfrmValidacao::ValidaEnvio(const QString &quadros, bool transmissao)
{
    TfrmValidacao *f = ShowOrCreateForm<TfrmValidacao>();
    QPointer<TfrmValidacao> guarda(f);
    struct Libera {
        QPointer<TfrmValidacao> &g;
        ~Libera() { delete g.data(); }
    } libera{guarda};
    f->prepara(quadros, true, true);
    f->ParaTransmissao = transmissao;
    f->executa();
    TraceLine(QStringLiteral("V;Fim de validação"));
    return g_podeProsseguir;
}

void TfrmValidacao::prepara(const QString &quadros, bool envio, bool modal)
{
    // A browsing validation of all quadros that runs modally closes the other windows first.
    if (quadros.trimmed().isEmpty() && modal && !envio)
        CloseOtherForms(this);
    Quadros = quadros.trimmed();
    ModoEnvio = envio;
    Modal = modal;
    bok->setCurrentWidget(envio ? pagGera : pagNormal);
    g_podeProsseguir = false;
    // Every tab is shown again before the run; preencheGrades later hides the empty ones. Memos
    // and the two captions show only in send mode.
    for (int p = 0; p < 4; ++p)
        bokValidacao->setTabVisible(p, true);
    for (int p = 0; p < 4; ++p)
        Memo(p)->setVisible(envio);
    for (QLabel *l : {lblJustificativaCampos, lblJustificativa})
        l->setVisible(envio);
    // The company code is cut to five characters, as the reports do.
    Empresa = selecao().EmpresaSelecionada().left(5);
    MesReferencia = selecao().MesReferenciaSelecionado();
    m_paginaPendente = -1;
    m_linhaPendente = -1;
}

int TfrmValidacao::executa()
{
    // self becomes null if the window is destroyed during the run.
    QPointer<TfrmValidacao> self(this);
    TdmProcessaValidacao &dm = dmProcessaValidacao();
    int total = 0;
    {
        Espera espera;
        ContextoValidacao ctx;
        ctx.Empresa = Empresa;
        ctx.MesReferencia = MesReferencia;
        ctx.Quadros = Quadros;
        // An empty quadro list means every quadro.
        ctx.TodosQuadros = Quadros.isEmpty();
        ctx.Regra = 0;
        ctx.Inicio = [](int n) { TfrmAgValidacao::Inicio(n); };
        ctx.Passo = [](int tipo, const QString &passo) { TfrmAgValidacao::Passo(tipo, passo); };
        ctx.Fim = [] { TfrmAgValidacao::Fim(); };
        ctx.Cancelado = [] { return TfrmAgValidacao::CancelamentoPedido(); };
        // The main menu's validation shows each rule that could not run.
        if (Modal && !ModoEnvio)
            ctx.MostraErroRegra = [](const QString &m) { showError(m); };
        // The results of a full validation for sending are stored by the run
        // itself, in the transaction of its rounding and statements.
        ctx.GravaResultados = ModoEnvio && Quadros.isEmpty();
        // Clears a cancel request left over from an earlier run.
        TfrmAgValidacao::LimpaCancelamento();
        // The progress window lets events through, and with them a close of
        // this window: the run fills results of its own.
        ResultadosValidacao resultados;
        total = dm.ExecutaValidacao(ctx, resultados);
        g_dataInvalida = resultados.DataInvalida;
        // The window was destroyed meanwhile, so no member is touched.
        if (!self)
            return total;
        Resultados = std::move(resultados);

        // A cancelled run closes the window without showing results.
        if (dm.Cancelado()) {
            Close();
            return total;
        }
    }

    // With no findings, send mode offers the certificate and always allows proceeding, even if
    // printing fails. Otherwise the window shows a message and closes.
    if (total == 0) {
        if (ModoEnvio) {
            if (messages().show(MsgKind::Information,
                                QStringLiteral("Não há erros de validação. Deseja imprimir o relatório de nada consta?"),
                                MsgButtons::YesNo) == MsgResult::Yes) {
                try {
                    TRptNadaConsta::Imprime();
                } catch (const report::ReportError &e) {
                    showError(e.message());
                }
            }
            g_podeProsseguir = true;
        } else {
            messages().show(MsgKind::Information, QStringLiteral("Não há erros de validação"));
            Close();
        }
        return 0;
    }

    // Stays disabled until mudouPagina runs at the end of preencheGrades.
    btnDetalhe->setEnabled(false);
    preencheGrades();
    // Only cross-rule warnings require the checkbox. With none, OK is enabled at once; with some,
    // OK waits for the checkbox to be ticked. The flag is consumed here.
    if (ConfirmaAlertasPendente()) {
        const bool alertas = !Resultados.AlertasComOperandos.empty();
        btnIncluir->setEnabled(!alertas);
        cbConfirmaW->setChecked(false);
        btnIncluir->setEnabled(!alertas);
        cbConfirmaW->setVisible(alertas);
        lblConfirmaW->setVisible(alertas);
        ConfirmaAlertasPendente() = false;
    }
    // After a modal run returns, the window is closed if it is still visible.
    if (Modal) {
        ExecutaModal(this);
        if (self && isVisible())
            Close();
    } else {
        ShowAsMDIChild(this);
    }
    return total;
}

void TfrmValidacao::preencheGrades()
{
    // Suppresses pending marks while the memos are cleared and reloaded.
    m_carregando = true;
    for (int p = 0; p < 4; ++p) {
        const TListaRegra &l = Lista(p);
        TZorpaStringGridEx *g = Grade(p);
        const bool comOperandos = p == pgRegras || p == pgAlertaV;
        // Keeps the row changes made while filling from triggering a save or a load.
        QSignalBlocker bloqueio(g->selectionModel());
        g->Clear();
        g->SetRowCount(int(l.size()));
        for (int i = 0; i < int(l.size()); ++i) {
            const TInfoRegra &e = l[size_t(i)];
            // Stores index plus one, so a zero row object means no entry.
            g->SetRowObject(i, reinterpret_cast<void *>(quintptr(i + 1)));
            g->SetCell(0, i, QString::number(e.RegId));
            if (comOperandos) {
                // The pivot text is appended after a space only when present; e.g. "Ativo" with
                // pivot "X" shows "Ativo X", and with no pivot shows "Ativo".
                const QString pivo = e.TextoPivot.isEmpty() ? QString() : QLatin1Char(' ') + e.TextoPivot;
                g->SetCell(1, i, e.TextoOp1 + pivo);
                // Each entry's own precision sets its decimals, unlike the reports, which always
                // use 2.
                g->SetCell(2, i, FormataValorOperando(e.ValorOp1, e.Precisao));
                g->SetCell(3, i, e.TextoOperador);
                g->SetCell(4, i, FormataValorOperando(e.ValorOp2, e.Precisao));
                g->SetCell(5, i, e.TextoOp2 + pivo);
            } else {
                QString detalhe = e.Detalhe;
                // CRLF line ends become spaces so the detail fits on one grid line.
                detalhe.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                g->SetCell(1, i, e.Titulo);
                g->SetCell(2, i, detalhe);
                g->SetCell(3, i, e.Problema);
            }
        }
        Memo(p)->clear();
    }
    m_carregando = false;
    // Only the pages with findings show; the first of them is selected.
    for (int p = 0; p < 4; ++p)
        bokValidacao->setTabVisible(p, !Lista(p).empty());
    for (int p = 0; p < 4; ++p)
        if (!Lista(p).empty()) {
            bokValidacao->setCurrentIndex(p);
            break;
        }
    // Each page with findings starts on row 0 with that row's justification loaded. The blocker
    // stops the row signal from running a save.
    for (int p = 0; p < 4; ++p)
        if (!Lista(p).empty()) {
            QSignalBlocker bloqueio(Grade(p)->selectionModel());
            Grade(p)->SetRow(0);
            CarregaJustificativa(p);
        }
    // Discards any pending mark set while loading, so nothing is written without a user edit.
    m_paginaPendente = -1;
    m_linhaPendente = -1;
    // Sets the detail button for the page just selected.
    mudouPagina(bokValidacao->currentIndex());
}

// ---------------------------------------------------------- justifications

void TfrmValidacao::CarregaJustificativa(int pagina)
{
    // m_carregando stays true for the whole call and is reset by Fim on every return path. The
    // field page memo is always cleared first. Loading happens only in send mode with a visible
    // memo. It looks up by rule id and sequence, then turns CRLF into LF.
    QPlainTextEdit *memo = Memo(pagina);
    m_carregando = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_carregando};
    if (pagina == pgCampos)
        memo->clear();
    if (!ModoEnvio || memo->isHidden())
        return;
    const TInfoRegra *e = EntradaDaLinha(pagina, Grade(pagina)->GetRow());
    if (!e)
        return;
    QString texto = LeJustificativa(conexao(), Empresa, MesReferencia, e->RegId, e->Sequencia);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(texto);
}

void TfrmValidacao::GravaJustificativa(int pagina)
{
    // Acts only when this page holds the pending mark. The mark is cleared on every path past this
    // point, so one edit is written at most once.
    if (m_paginaPendente != pagina || m_linhaPendente < 0)
        return;
    if (Lista(pagina).empty() || Memo(pagina)->isHidden() || !ModoEnvio) {
        m_paginaPendente = m_linhaPendente = -1;
        return;
    }
    // Uses the row recorded while typing, not the grid's current row.
    const TInfoRegra *e = EntradaDaLinha(pagina, m_linhaPendente);
    m_paginaPendente = m_linhaPendente = -1;
    if (!e)
        return;
    validation::GravaJustificativa(conexao(), Empresa, MesReferencia, e->RegId, e->Sequencia, textoMemo(Memo(pagina)));
}

// Writes whichever page is pending, if any.
void TfrmValidacao::GravaPendentes()
{
    if (m_paginaPendente >= 0)
        GravaJustificativa(m_paginaPendente);
}

void TfrmValidacao::FormClose(CloseAction &action)
{
    // A justification typed just before closing is not lost.
    GravaPendentes();
    // The window is freed after it closes.
    action = CloseAction::Free;
}

// ---------------------------------------------------------------- buttons

bool TfrmValidacao::verificaOrganogramas()
{
    // Passes when the market and month need no organograms, or when the situation gives no
    // message. Otherwise the user is asked whether to go ahead anyway.
    if (!ExigeOrganogramas(selecao().mercado(), selecao().MesReferenciaSelecionado()))
        return true;
    const QString msg = MensagemOrganogramas(SituacaoOrganogramas(conexao(), Empresa, MesReferencia));
    if (msg.isEmpty())
        return true;
    return messages().show(MsgKind::Confirmation,
                           msg + QStringLiteral(" Deseja ") + AcaoEnvio(ParaTransmissao) + QStringLiteral(" assim mesmo?"),
                           MsgButtons::YesNo) == MsgResult::Yes;
}

// Pending text is written first. A refusal shows its text and blocks; a question asks the user;
// any other decision proceeds. The window always closes with mrOk, and the caller reads the
// outcome from g_podeProsseguir.
void TfrmValidacao::btnIncluirClick()
{
    GravaPendentes();
    bool pode = verificaOrganogramas();
    if (pode) {
        const DecisaoEnvio d = DecideEnvio(Resultados, ParaTransmissao);
        if (d.tipo == DecisaoEnvio::Tipo::Recusa) {
            messages().show(MsgKind::Confirmation, d.texto, MsgButtons::Ok);
            pode = false;
        } else if (d.tipo == DecisaoEnvio::Tipo::Pergunta) {
            pode = messages().show(MsgKind::Confirmation, d.texto, MsgButtons::YesNo) == MsgResult::Yes;
        }
    }
    g_podeProsseguir = pode;
    setModalResult(mrOk);
    Close();
}

void TfrmValidacao::btnRelatorioClick()
{
    GravaPendentes();
    // Without a printer nothing is printed.
    const bool impressora = HaImpressora();
    if (!impressora) {
        showError(QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique sua "
                                 "impressora"));
        return;
    }
    // Prints the four lists in order; each empty list is skipped. A report error stops the reports
    // after it.
    try {
        TrptRelValidacaoCampos::Imprime(Empresa, Resultados.ErrosSemOperandos, MesReferencia);
        TrptRelValidacaoCamposW::Imprime(Empresa, Resultados.AlertasSemOperandos, MesReferencia);
        TRptValidacao::Imprime(Empresa, Resultados.ErrosComOperandos, MesReferencia);
        TRptValidacaoW::Imprime(Empresa, Resultados.AlertasComOperandos, MesReferencia);
    } catch (const report::ReportError &e) {
        showError(e.message());
    }
}

// Detail is enabled only when both cross-rule tabs are visible and one of them is current.
void TfrmValidacao::mudouPagina(int indice)
{
    const bool ambas = bokValidacao->isTabVisible(pgRegras) && bokValidacao->isTabVisible(pgAlertaV);
    btnDetalhe->setEnabled(ambas && (indice == pgRegras || indice == pgAlertaV));
}

void TfrmValidacao::btnDetalheClick()
{
    // Nothing opens when there are no cross-rule errors. Any page other than the cross-rule errors
    // opens the warning detail.
    if (Resultados.ErrosComOperandos.empty())
        return;
    if (bokValidacao->currentIndex() == pgRegras)
        DetalheErro();
    else
        DetalheAlerta();
}

void TfrmValidacao::DetalheErro()
{
    if (Resultados.ErrosComOperandos.empty())
        return;
    // The detail opens only for a row that maps to an entry.
    if (const TInfoRegra *e = EntradaDaLinha(pgRegras, grdValidacao->GetRow()))
        TfrmValidacaoDetalhe::MostraErro(*e, Empresa, MesReferencia);
}

void TfrmValidacao::DetalheAlerta()
{
    if (Resultados.AlertasComOperandos.empty())
        return;
    if (const TInfoRegra *e = EntradaDaLinha(pgAlertaV, grdAlertaV->GetRow()))
        TfrmValidacaoDetalhe::MostraAlerta(*e, Empresa, MesReferencia);
}

// ---------------------------------------------------------------- validator

void ValidadorQOR::Valida(const QList<int> &quadros, bool todos)
{
    QStringList ids;
    for (int q : quadros)
        ids << QString::number(q);
    TfrmValidacao::Valida(ids.join(QLatin1Char(',')), todos);
}

void RegistraValidadorQOR()
{
    // The validator is static, so the registered address stays valid for the whole run, and
    // repeated calls register the same object.
    static ValidadorQOR validador;
    RegistraValidador(&validador);
}

} // namespace qor::validation
