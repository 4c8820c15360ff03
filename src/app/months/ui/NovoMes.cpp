/*
 * Builds the two-page new month dialog shared by both generations and drives a creation from it.
 * Inicia stores the company, and btnCriarClick reads the typed month and asks MesOrigem for the
 * source month. When the new month does not follow that source, the month is created at once
 * without copying. Otherwise PreparaOpcoes fills m_estados, and the copy page shows one checkbox
 * per option. Every click on a box, or on the mark-all buttons, recomputes m_estados through the
 * option rules, and atualizaCaixas pushes the result back to the boxes. criaMes sends a PedidoMes
 * to CriacaoMes behind a delayed progress dialog and records the created month in a per-generation
 * slot, which the static Executa functions return.
 */
#include "app/months/ui/NovoMes.h"

#include "app/months/ManutencaoMes.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor::meses {

namespace {

// Place of each group on the copy page: grid cell, spans and the number of
// columns its boxes are laid in.
struct LugarGrupo {
    // Object name of the group, matched against DefGrupo::nome by the defGrupo lookup in
    // montaPaginaCopia.
    const char *grupo;
    int linha, coluna, linhas, colunas, colunasCaixas;
};

// Layout for generation one. A group missing from TabelaGrupos, or not flagged for the generation,
// is skipped and leaves its cell empty.
const LugarGrupo kLugaresPrimeira[] = {
    {"pnlEmpresas", 0, 0, 1, 3, 3},
    {"pnlCadastros", 1, 0, 1, 1, 1},
    {"pnlBens", 1, 1, 1, 1, 1},
    {"pnlBensLivres", 1, 2, 1, 1, 1},
    {"pnlOperacoes", 2, 0, 1, 2, 1},
    {"PnlDerivativos", 2, 2, 1, 1, 1},
    {"PnlFundos", 3, 0, 1, 1, 1},
    {"PnlAtivosTotais", 3, 1, 1, 1, 1},
    {"pnlOuvidoria", 3, 2, 1, 1, 1},
    {"PnlCompFundos", 4, 0, 1, 3, 2},
    {"pnlSinPremProjetados", 5, 0, 1, 2, 1},
    {"grpAdmFundos", 5, 2, 1, 1, 1},
};

const LugarGrupo kLugaresSegunda[] = {
    {"pnlEmpresas", 0, 0, 1, 3, 3},
    {"pnlCadastros", 1, 0, 1, 1, 1},
    {"pnlBens", 1, 1, 1, 1, 1},
    {"pnlBensLivres", 1, 2, 1, 1, 1},
    {"pnlOperacoes", 2, 0, 1, 1, 1},
    {"PnlDerivativos", 2, 1, 1, 1, 1},
    {"pnlOuvidoria", 2, 2, 1, 1, 1},
    {"PnlFundos", 3, 0, 1, 1, 1},
    {"PnlAtivosTotais", 3, 1, 1, 1, 1},
    {"grpAdmFundos", 3, 2, 1, 1, 1},
    {"pnlOperacaoFundo", 4, 0, 1, 1, 1},
    {"GrpPlanoFiscalizacao", 4, 1, 1, 1, 1},
    {"pnlPatrimonioLiquido", 4, 2, 1, 1, 1},
};

// A fixed window size and, for the copy page, the place the window is moved to; -1 marks a place
// that is never read, since the data page is not moved.
struct Tamanho {
    int largura, altura, esquerda, topo;
};

// Data page and copy page of each generation.
const Tamanho kDados[2] = {{234, 130, -1, -1}, {240, 130, -1, -1}};
// Both tables are indexed by IndiceGeracao of the dialog's generation.
const Tamanho kCopia[2] = {{703, 665, 64, 57}, {722, 510, 638, 153}};

// Month most recently created by each generation's dialog since the start.
QDate g_ultimoMes[2];

} // namespace

// montaPaginaCopia must run before the connects below, because it creates btnCopiar, btnNaoCopiar,
// BtnTodos and btnDesmarcaTodos.
TfrmNovoMesBase::TfrmNovoMesBase(Geracao g, QWidget *parent) : TFormQOR(parent), m_geracao(g)
{
    setPosicionarCentro(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pgcPaginas = new QStackedWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    raiz->addWidget(pgcPaginas);

    // Data page
    pgData = new QWidget(pgcPaginas);
    pgData->setObjectName(QStringLiteral("pgData"));
    auto *ld = new QGridLayout(pgData);
    auto *lblMes = new QLabel(QStringLiteral("Novo Mês:"), pgData);
    txtMesAno = new QLineEdit(pgData);
    txtMesAno->setObjectName(QStringLiteral("txtMesAno"));
    // The blank character is a space, so an untouched field still has text; btnCriarClick
    // therefore tests it for digits rather than for emptiness.
    txtMesAno->setInputMask(QStringLiteral("99/9999; "));
    txtMesAno->setMaxLength(7);
    txtMesAno->setFixedWidth(70);
    lblMes->setBuddy(txtMesAno);
    btnCriar = new QPushButton(QStringLiteral("C&riar"), pgData);
    btnCriar->setObjectName(QStringLiteral("btnCriar"));
    btnCriar->setToolTip(QStringLiteral("Cria um novo mês de referência"));
    btnCriar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), pgData);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Aborta todas as ações realizadas na tela"));
    btnCancelar->setAutoDefault(false);
    ld->addWidget(lblMes, 0, 0);
    ld->addWidget(txtMesAno, 0, 1, Qt::AlignLeft);
    auto *bd = new QHBoxLayout;
    bd->addWidget(btnCriar);
    bd->addWidget(btnCancelar);
    ld->addLayout(bd, 1, 0, 1, 2);
    pgcPaginas->addWidget(pgData);

    // Copy page
    pgCheck = new QWidget(pgcPaginas);
    pgCheck->setObjectName(QStringLiteral("pgCheck"));
    pgcPaginas->addWidget(pgCheck);
    montaPaginaCopia();

    // Sized for the data page before the first showing, so the window is
    // centred by its real size.
    mostraPaginaDados();

    // AtivaEspera(false) turns any wait indication off before the error message is shown.
    connect(btnCriar, &QPushButton::clicked, this, [this] {
        try {
            btnCriarClick();
        } catch (const Exception &e) {
            AtivaEspera(false);
            showError(e.message());
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btnNaoCopiar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
    connect(BtnTodos, &QPushButton::clicked, this, [this] { BtnTodosClick(); });
    connect(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { btnDesmarcaTodosClick(); });
}

void TfrmNovoMesBase::montaPaginaCopia()
{
    // gi selects the generation's entry in the legend and flag arrays of the option tables.
    const int gi = IndiceGeracao(m_geracao);
    // Some seventy options share the page at the size it was designed for:
    // the small font of that design keeps them all in view.
    QFont fonte = pgCheck->font();
    fonte.setPointSizeF(qMin(fonte.pointSizeF(), 8.0));
    pgCheck->setFont(fonte);
    auto *lc = new QVBoxLayout(pgCheck);
    lc->setContentsMargins(6, 6, 6, 6);
    lc->setSpacing(4);

    pnlCopiar = new QGroupBox(QStringLiteral("Copiar os seguintes dados do mês anterior "), pgCheck);
    pnlCopiar->setObjectName(QStringLiteral("pnlCopiar"));
    auto *lp = new QVBoxLayout(pnlCopiar);
    lp->setContentsMargins(0, 0, 0, 0);
    // The groups fit the window as designed; where the fonts make them wider
    // or taller than the window, they scroll rather than being cut.
    auto *rolagem = new QScrollArea(pnlCopiar);
    rolagem->setObjectName(QStringLiteral("rolagemCopiar"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    auto *interno = new QWidget(rolagem);
    auto *grade = new QGridLayout(interno);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(2);
    grade->setVerticalSpacing(2);
    rolagem->setWidget(interno);
    lp->addWidget(rolagem);
    lc->addWidget(pnlCopiar, 1);

    // Boxes fill a group column by column: porColuna = ceil(boxes / columns), so 7 boxes in 3
    // columns gives 3 per column, placing boxes 0–2 in column 0, 3–5 in column 1 and 6 in column
    // 2. Every box starts checked and is registered by name in m_caixas.
    auto criaGrupo = [&](const DefGrupo &dg, QWidget *pai, int colunasCaixas) {
        auto *gb = new QGroupBox(QString::fromUtf8(dg.legenda), pai);
        gb->setObjectName(QString::fromLatin1(dg.nome));
        auto *gl = new QGridLayout(gb);
        gl->setContentsMargins(3, 1, 3, 1);
        gl->setVerticalSpacing(0);
        gl->setHorizontalSpacing(4);
        const QStringList nomes = CaixasDoGrupo(QString::fromLatin1(dg.nome), m_geracao);
        // qMax(1, …) keeps a column count of zero from dividing by zero.
        const int porColuna = (nomes.size() + colunasCaixas - 1) / qMax(1, colunasCaixas);
        for (int i = 0; i < nomes.size(); ++i) {
            const DefCaixa *d = DefinicaoCaixa(nomes[i]);
            // A null legend for this generation falls back to the generation-one text.
            const char *legenda = d->legenda[gi] ? d->legenda[gi] : d->legenda[0];
            auto *cb = new QCheckBox(QString::fromUtf8(legenda), gb);
            cb->setObjectName(nomes[i]);
            cb->setChecked(true);
            gl->addWidget(cb, i % qMax(1, porColuna), i / qMax(1, porColuna));
            m_caixas.insert(nomes[i], cb);
            const QString nome = nomes[i];
            // clicked fires only on user action, so boxes changed by atualizaCaixas never feed
            // back into caixaClicada.
            connect(cb, &QCheckBox::clicked, this, [this, nome](bool v) { caixaClicada(nome, v); });
        }
        m_grupos.insert(QString::fromLatin1(dg.nome), gb);
        return gb;
    };
    // Linear search of TabelaGrupos by name; it returns null when the name is absent, and callers
    // skip that case.
    auto defGrupo = [](const char *nome) -> const DefGrupo * {
        for (const DefGrupo &g : TabelaGrupos())
            if (qstrcmp(g.nome, nome) == 0)
                return &g;
        return nullptr;
    };

    const auto colocaGrupos = [&](const auto &lugares) {
        for (const LugarGrupo &l : lugares) {
            const DefGrupo *dg = defGrupo(l.grupo);
            if (!dg || !dg->geracao[gi])
                continue;
            grade->addWidget(criaGrupo(*dg, interno, l.colunasCaixas), l.linha, l.coluna, l.linhas, l.colunas);
        }
    };
    if (m_geracao == Geracao::Primeira)
        colocaGrupos(kLugaresPrimeira);
    else
        colocaGrupos(kLugaresSegunda);
    // An empty stretching row after the last group keeps the groups packed at the top of the
    // scroll area.
    grade->setRowStretch(grade->rowCount(), 1);

    // The FIE assets sit outside the copy group, beside the buttons.
    auto *base = new QHBoxLayout;
    // This group is added whenever TabelaGrupos has it, without the generation flag test used for
    // the grid groups.
    if (const DefGrupo *fie = defGrupo("GroupBox1"))
        base->addWidget(criaGrupo(*fie, pgCheck, 3));
    base->addStretch();
    auto *botoes = new QGridLayout;
    btnCopiar = new QPushButton(QStringLiteral("&Copiar"), pgCheck);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setToolTip(QStringLiteral("Copia dados do mês anterior para o novo mês de referência."));
    btnNaoCopiar = new QPushButton(QStringLiteral("C&ancelar"), pgCheck);
    btnNaoCopiar->setObjectName(QStringLiteral("btnNaoCopiar"));
    btnNaoCopiar->setToolTip(QStringLiteral("Cancela criação do mês."));
    btnNaoCopiar->setAutoDefault(false);
    BtnTodos = new QPushButton(QStringLiteral("Marca todos"), pgCheck);
    BtnTodos->setObjectName(QStringLiteral("BtnTodos"));
    BtnTodos->setToolTip(QStringLiteral("Marca todas as opções"));
    BtnTodos->setAutoDefault(false);
    btnDesmarcaTodos = new QPushButton(QStringLiteral("Desmarca todos"), pgCheck);
    btnDesmarcaTodos->setObjectName(QStringLiteral("btnDesmarcaTodos"));
    btnDesmarcaTodos->setToolTip(QStringLiteral("Desmarca todas as opções"));
    btnDesmarcaTodos->setAutoDefault(false);
    botoes->addWidget(BtnTodos, 0, 0);
    botoes->addWidget(btnDesmarcaTodos, 0, 1);
    botoes->addWidget(btnCopiar, 1, 0);
    botoes->addWidget(btnNaoCopiar, 1, 1);
    base->addLayout(botoes);
    lc->addLayout(base);

    // These are the states before any month is typed; btnCriarClick replaces them through
    // PreparaOpcoes.
    m_estados = EstadosIniciais(m_geracao);
}

bool TfrmNovoMesBase::paginaCopia() const { return pgcPaginas->currentWidget() == pgCheck; }

void TfrmNovoMesBase::mostraPaginaDados()
{
    // The data page's place fields are unused, so the window keeps its position here.
    const Tamanho &t = kDados[IndiceGeracao(m_geracao)];
    // The hidden page must not impose its size on the window.
    pgCheck->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pgData->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pgcPaginas->setCurrentWidget(pgData);
    setFixedSize(t.largura, t.altura);
}

void TfrmNovoMesBase::mostraPaginaCopia()
{
    const Tamanho &t = kCopia[IndiceGeracao(m_geracao)];
    pgData->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pgCheck->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pgcPaginas->setCurrentWidget(pgCheck);
    setFixedSize(t.largura, t.altura);
    // Only a top-level window is moved; an embedded form keeps its place.
    if (isWindow()) {
        // The designed place, pulled back inside a screen too small for it.
        QPoint p(t.esquerda, t.topo);
        if (const QScreen *tela = screen()) {
            const QRect area = tela->availableGeometry();
            // The designed point is clamped so the whole window fits. For example, with an
            // available area whose right edge is 1279, width 722 and left 638, x becomes max(0,
            // min(638, 1280 − 722)) = 558.
            p.setX(qMax(area.left(), qMin(p.x(), area.right() + 1 - t.largura)));
            p.setY(qMax(area.top(), qMin(p.y(), area.bottom() + 1 - t.altura)));
        }
        move(p);
    }
    // Enter now triggers Copiar instead of Criar.
    btnCopiar->setDefault(true);
    btnCopiar->setFocus();
}

void TfrmNovoMesBase::Inicia(const QString &codigo, const QString &nome, const QString &cnpj)
{
    m_codigo = codigo;
    m_nome = nome;
    m_cnpj = cnpj;
    db::Connection &c = selecao().conexao();
    // A company with no months has nothing to copy, so the whole copy group is disabled. The group
    // placed beside the buttons lies outside pnlCopiar and is not affected.
    pnlCopiar->setEnabled(ContaMeses(c, codigo) > 0);
    // The copy engine chooses contracts by line or by group from the market
    // of the company being created; the boxes follow the same market.
    m_mercadoContratos = MercadoDaEntidade(c, codigo);
}

void TfrmNovoMesBase::FormShow()
{
    // A reused form starts again on the data page with no month counted as created.
    mostraPaginaDados();
    txtMesAno->setFocus();
    m_criado = false;
}

void TfrmNovoMesBase::FormClose(CloseAction &action)
{
    action = CloseAction::Free;
}

void TfrmNovoMesBase::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        (paginaCopia() ? btnNaoCopiar : btnCancelar)->click();
        return;
    }
    TFormQOR::keyPressEvent(e);
}

void TfrmNovoMesBase::validaMes()
{
    try {
        // Any std::exception from parsing or from MesOrigem becomes the single "Digite um mês
        // válido." error. On success the field is rewritten in MM/yyyy form.
        m_novoMes = LeMesDigitado(txtMesAno->text());
        txtMesAno->setText(m_novoMes.toString(QStringLiteral("MM/yyyy")));
        m_mesOrigem = MesOrigem(selecao().conexao(), m_codigo, m_novoMes);
    } catch (const std::exception &) {
        txtMesAno->setFocus();
        throw EQorError(QStringLiteral("Digite um mês válido."));
    }
}

void TfrmNovoMesBase::btnCriarClick()
{
    // With spaces as blanks, the field counts as empty only when it holds no digit; a partly typed
    // month goes on to validaMes and fails there.
    bool vazio = true;
    for (const QChar ch : txtMesAno->text())
        if (ch.isDigit())
            vazio = false;
    if (vazio) {
        showInformation(QStringLiteral("Preencha o novo mês."));
        return;
    }
    validaMes();

    // When the new month does not directly follow the source month, there is nothing to copy. The
    // month is created at once, and a failed creation leaves the data page open.
    if (!MesSegueOrigem(m_novoMes, m_mesOrigem)) {
        m_copiar = false;
        if (criaMes())
            setModalResult(mrOk);
        return;
    }
    {
        // The wait indication covers only the option preparation and ends before the page switch.
        Espera espera;
        m_estados = PreparaOpcoes(selecao().conexao(), m_codigo, m_geracao, m_novoMes, m_mesOrigem, m_mercadoContratos);
    }
    atualizaCaixas();
    mostraPaginaCopia();
}

void TfrmNovoMesBase::btnCopiarClick()
{
    m_copiar = true;
    // A failed creation wrote nothing: the page stays so the user can change
    // the options or cancel.
    if (criaMes())
        setModalResult(mrOk);
}

void TfrmNovoMesBase::BtnTodosClick()
{
    // The option rules get the contract market, so marking all follows the same market rules as a
    // single click.
    MarcaTodos(m_geracao, m_estados, m_mercadoContratos);
    atualizaCaixas();
}

void TfrmNovoMesBase::btnDesmarcaTodosClick()
{
    DesmarcaTodos(m_geracao, m_estados, m_mercadoContratos);
    atualizaCaixas();
}

void TfrmNovoMesBase::caixaClicada(const QString &nome, bool marcada)
{
    MarcaCaixa(m_geracao, m_estados, nome, marcada, m_mercadoContratos);
    atualizaCaixas();
}

void TfrmNovoMesBase::atualizaCaixas()
{
    // States for boxes that are not on the page are skipped.
    for (auto it = m_estados.cbegin(); it != m_estados.cend(); ++it) {
        QCheckBox *cb = m_caixas.value(it.key(), nullptr);
        if (!cb)
            continue;
        // The blocker stops the programmatic check and enable changes from emitting the box's
        // signals.
        const QSignalBlocker bloqueio(cb);
        cb->setChecked(it.value().marcada);
        cb->setEnabled(it.value().habilitada);
    }
}

bool TfrmNovoMesBase::criaMes()
{
    PedidoMes p;
    p.entidade = m_codigo;
    p.nome = m_nome;
    p.cnpj = m_cnpj;
    p.novoMes = m_novoMes;
    p.mesOrigem = m_mesOrigem;
    p.copiar = m_copiar;
    p.geracao = m_geracao;
    // The chosen boxes are sent only for a copying creation.
    if (m_copiar)
        p.caixas = CaixasEscolhidas(m_geracao, m_estados);

    // A range of 0 to 0 shows a busy indicator until a report brings a maximum. The dialog stays
    // hidden until 400 ms have passed, and auto close and reset are off so it is hidden explicitly
    // on every path.
    QProgressDialog progresso(QStringLiteral("Criando o mês de referência..."), QStringLiteral("Cancelar"), 0, 0, this);
    progresso.setObjectName(QStringLiteral("dlgProgressoNovoMes"));
    progresso.setWindowTitle(QStringLiteral("Novo Mês de Referência"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setAutoClose(false);
    progresso.setAutoReset(false);
    progresso.setMinimumDuration(0);
    progresso.hide();
    QElapsedTimer relogio;
    relogio.start();
    Progresso prog;
    // A report with maximo ≤ 0 changes only the text. processEvents repaints the dialog and lets a
    // Cancel click be seen, which cancelar then reads.
    prog.aviso = [&](const QString &texto, int posicao, int maximo) {
        progresso.setLabelText(texto);
        if (maximo > 0) {
            progresso.setMaximum(maximo);
            progresso.setValue(qMin(posicao, maximo));
        }
        // Short creations finish before the window would even paint.
        if (!progresso.isVisible() && relogio.elapsed() > 400)
            progresso.show();
        QCoreApplication::processEvents();
    };
    prog.cancelar = [&] { return progresso.wasCanceled(); };

    // prog's callbacks capture progresso and relogio by reference, so the creation must not
    // outlive this function.
    CriacaoMes criacao(selecao().conexao(), prog);
    try {
        Espera espera;
        criacao.CriaMes(p);
    } catch (const ECancelado &e) {
        progresso.hide();
        showInformation(e.message());
        return false;
    } catch (const EQorError &e) {
        progresso.hide();
        mostraPaginaDados();
        txtMesAno->setFocus();
        showError(e.message());
        return false;
    } catch (const std::exception &e) {
        progresso.hide();
        showError(TextoErro(e));
        return false;
    }
    progresso.hide();
    m_criado = true;
    // Stored as the first day of the month, whatever day m_novoMes carries.
    ultimoMesCriado() = QDate(m_novoMes.year(), m_novoMes.month(), 1);
    // Warnings collected by the creation are shown only after a successful one, joined one per
    // line.
    if (!criacao.avisos().isEmpty())
        showWarning(criacao.avisos().join(QLatin1Char('\n')));
    return true;
}

QDate &TfrmNovoMesBase::ultimoMesCriado() { return g_ultimoMes[IndiceGeracao(m_geracao)]; }

bool TfrmNovoMesBase::executa(TfrmNovoMesBase *form, const QString &codigo, const QString &nome, const QString &cnpj)
{
    // The form is freed on close, so f may read null after ShowModal.
    QPointer<TfrmNovoMesBase> f(form);
    if (!f)
        return false;
    try {
        f->Inicia(codigo, nome, cnpj);
    } catch (...) {
        f->Release();
        throw;
    }
    const int r = f->ShowModal();
    const bool criado = f && f->m_criado;
    // Either a recorded creation or an mrOk result counts; when the form was already freed, only r
    // is left to decide.
    return criado || r == mrOk;
}

// ---------------------------------------------------------------------------

TfrmNovoMes::TfrmNovoMes(QWidget *parent) : TfrmNovoMesBase(Geracao::Primeira, parent)
{
    setObjectName(QStringLiteral("frmNovoMes"));
    setWindowTitle(QStringLiteral("Novo Mês de Referência"));
}

QDate TfrmNovoMes::UltimoMes() { return g_ultimoMes[0]; }

bool TfrmNovoMes::Executa(const QString &codigo, const QString &nome, QDate &mes, const QString &cnpj)
{
    // mes is set even when nothing was created: it is then the month from an earlier run, or an
    // invalid date.
    const bool r = executa(ShowOrCreateForm<TfrmNovoMes>(), codigo, nome, cnpj);
    mes = UltimoMes();
    return r;
}

TfrmNovoMes2::TfrmNovoMes2(QWidget *parent) : TfrmNovoMesBase(Geracao::Segunda, parent)
{
    setObjectName(QStringLiteral("frmNovoMes2"));
    setWindowTitle(QStringLiteral("-"));
}

QDate TfrmNovoMes2::UltimoMes() { return g_ultimoMes[1]; }

bool TfrmNovoMes2::Executa(const QString &codigo, const QString &nome, QDate &mes, const QString &cnpj)
{
    const bool r = executa(ShowOrCreateForm<TfrmNovoMes2>(), codigo, nome, cnpj);
    mes = UltimoMes();
    return r;
}

} // namespace qor::meses
