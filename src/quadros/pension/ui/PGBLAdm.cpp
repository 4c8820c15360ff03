/*
 * Keeps the dated list of administrators of each fund for the selected company and month. A combo
 * picks the fund, and the form shows one entry of that fund's list at a time, treating the last
 * entry as the current administrator. m_modo holds one of three states: current view, history
 * editing and inclusion. Each switch between them sets the pages of bokAdmin and bokEstado, calls
 * mostra to load a row into the edits, and calls AjustaEdicao to enable them. Every action that
 * leaves a row first goes through gravaPendente, so typed data is either posted through
 * GravaAdministrador or the move is refused, and releLista rereads the list after each post or
 * deletion.
 */
#include "quadros/pension/ui/PGBLAdm.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/ui/Comum.h"
#include "registration/ui/Busca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Page indices of the two stacked widgets; they must follow the order of the addWidget calls in
// the constructor: atual, hist, ins for bokAdmin, and incl, atual and an empty widget for
// bokEstado.
enum PaginaAdmin { pgAdmAtual = 0, pgAdmHistorico = 1, pgAdmInclusao = 2 };
enum PaginaEstado { pgEstInclusao = 0, pgEstAtual = 1, pgEstNada = 2 };

// Creates a named button with a tooltip, owned by dono and placed in l; callers connect the
// returned pointer to their own handler.
QPushButton *botaoAdm(QWidget *dono, QLayout *l, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    l->addWidget(b);
    return b;
}

} // namespace

TfrmPGBLAdm::TfrmPGBLAdm(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmPGBLAdm"));
    setWindowTitle(QStringLiteral("Administradores de Fundos"));
    // btnValidarClick hands this list to the validation screen through ValidaQuadros.
    setValidaQuadros(QStringLiteral("30"));
    setQuadroBase(kQuadro30);
    auto *raiz = new QVBoxLayout(this);

    auto *grpFundo = new QGroupBox(QStringLiteral("CNPJ do fundo:   "), this);
    auto *lf = new QHBoxLayout(grpFundo);
    cmbCGCFundo = new QComboBox(grpFundo);
    cmbCGCFundo->setObjectName(QStringLiteral("cmbCGCFundo"));
    cmbCGCFundo->setMinimumWidth(170);
    lf->addWidget(cmbCGCFundo);
    lf->addStretch(1);
    raiz->addWidget(grpFundo);

    auto *dados = new QFormLayout;
    txtData = new TZORPADateEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setMaximumWidth(110);
    txtCGCAdmin = new TZORPADBCPFCNPJ(this);
    txtCGCAdmin->setObjectName(QStringLiteral("txtCGCAdmin"));
    txtCGCAdmin->SetMode(TPFPJMode::mCNPJ);
    txtNomeAdmin = new QLineEdit(this);
    txtNomeAdmin->setObjectName(QStringLiteral("txtNomeAdmin"));
    txtNomeAdmin->setMaxLength(40);
    cmbTiposPlanos = new QComboBox(this);
    cmbTiposPlanos->setObjectName(QStringLiteral("cmbTiposPlanos"));
    dados->addRow(QStringLiteral("Data:"), txtData);
    dados->addRow(QStringLiteral("CNPJ do administrador:"), txtCGCAdmin);
    dados->addRow(QStringLiteral("Nome do administrador:"), txtNomeAdmin);
    dados->addRow(QStringLiteral("Plano:"), cmbTiposPlanos);
    raiz->addLayout(dados);

    chkDelegacao = new QCheckBox(QStringLiteral("Delegação"), this);
    chkDelegacao->setObjectName(QStringLiteral("chkDelegacao"));
    raiz->addWidget(chkDelegacao);
    pnlDelegacao = new QGroupBox(this);
    pnlDelegacao->setObjectName(QStringLiteral("pnlDelegacao"));
    auto *dl = new QFormLayout(pnlDelegacao);
    txtCGCDeleg = new TZORPADBCPFCNPJ(pnlDelegacao);
    txtCGCDeleg->setObjectName(QStringLiteral("txtCGCDeleg"));
    txtCGCDeleg->SetMode(TPFPJMode::mCNPJ);
    txtNomeDeleg = new QLineEdit(pnlDelegacao);
    txtNomeDeleg->setObjectName(QStringLiteral("txtNomeDeleg"));
    txtNomeDeleg->setMaxLength(40);
    txtCPFEstatu = new TZORPADBCPFCNPJ(pnlDelegacao);
    txtCPFEstatu->setObjectName(QStringLiteral("txtCPFEstatu"));
    txtCPFEstatu->SetMode(TPFPJMode::mCPF);
    txtNomeEstatu = new QLineEdit(pnlDelegacao);
    txtNomeEstatu->setObjectName(QStringLiteral("txtNomeEstatu"));
    txtNomeEstatu->setMaxLength(40);
    dl->addRow(QStringLiteral("CNPJ do delegado:"), txtCGCDeleg);
    dl->addRow(QStringLiteral("Delegado:"), txtNomeDeleg);
    dl->addRow(QStringLiteral("CPF do estatutário:"), txtCPFEstatu);
    dl->addRow(QStringLiteral("Estatutário:"), txtNomeEstatu);
    raiz->addWidget(pnlDelegacao);

    auto *acoes = new QHBoxLayout;
    bokAdmin = new QStackedWidget(this);
    bokAdmin->setObjectName(QStringLiteral("bokAdmin"));
    {
        // Page pgAdmAtual holds only the button that turns the row shown into history editing.
        auto *atual = new QWidget;
        auto *l = new QHBoxLayout(atual);
        l->setContentsMargins(0, 0, 0, 0);
        btnEditaAdmin = botaoAdm(atual, l, "btnEditaAdmin", QStringLiteral("Edita dados históricos"),
                                 QStringLiteral("Editar dados armazenados"));
        connect(btnEditaAdmin, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnEditaAdminClick(); }); });
        // Page pgAdmHistorico holds Busca plus the navEdita strip; its Gravar and the one on the
        // inclusion page both call the same Grava.
        auto *hist = new QWidget;
        auto *h = new QHBoxLayout(hist);
        h->setContentsMargins(0, 0, 0, 0);
        btnBusca = botaoAdm(hist, h, "btnBusca", QStringLiteral("Busca"), QStringLiteral("Selecionar um Administrador de PGBL"));
        connect(btnBusca, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnBuscaClick(); }); });
        auto *nav = new QWidget(hist);
        nav->setObjectName(QStringLiteral("navEdita"));
        h->addWidget(nav);
        h = new QHBoxLayout(nav);
        h->setContentsMargins(0, 0, 0, 0);
        connect(botaoAdm(nav, h, "btnAnterior", QStringLiteral("<"), QStringLiteral("Anterior")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Anterior(); }); });
        connect(botaoAdm(nav, h, "btnProximo", QStringLiteral(">"), QStringLiteral("Próximo")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Proximo(); }); });
        connect(botaoAdm(nav, h, "btnExclui", QStringLiteral("Excluir"), QStringLiteral("Excluir")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Exclui(); }); });
        connect(botaoAdm(nav, h, "btnGravaHist", QStringLiteral("Gravar"), QStringLiteral("Gravar")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Grava(); }); });
        connect(botaoAdm(nav, h, "btnCancelaHist", QStringLiteral("Cancelar"), QStringLiteral("Cancelar")), &QPushButton::clicked,
                this, [this] { ExecutaProtegido([this] { Cancela(); }); });
        // Page pgAdmInclusao holds only posting and cancelling of the new row.
        auto *ins = new QWidget;
        ins->setObjectName(QStringLiteral("navInsere"));
        auto *i = new QHBoxLayout(ins);
        i->setContentsMargins(0, 0, 0, 0);
        connect(botaoAdm(ins, i, "btnGrava", QStringLiteral("Gravar"), QStringLiteral("Gravar")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Grava(); }); });
        connect(botaoAdm(ins, i, "btnCancela", QStringLiteral("Cancelar"), QStringLiteral("Cancelar")), &QPushButton::clicked, this,
                [this] { ExecutaProtegido([this] { Cancela(); }); });
        bokAdmin->addWidget(atual);
        bokAdmin->addWidget(hist);
        bokAdmin->addWidget(ins);
    }
    bokEstado = new QStackedWidget(this);
    bokEstado->setObjectName(QStringLiteral("bokEstado"));
    {
        // bokEstado page 0 offers a new administrator, and page 1 returns to the current one. Page
        // 2 is empty and is used when the fund has no stored row, so there is nothing to return
        // to.
        auto *incl = new QWidget;
        auto *l = new QHBoxLayout(incl);
        l->setContentsMargins(0, 0, 0, 0);
        btnNovoAdmin = botaoAdm(incl, l, "btnNovoAdmin", QStringLiteral("&Novo administrador"),
                                QStringLiteral("Incluir um novo administrador"));
        connect(btnNovoAdmin, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnNovoAdminClick(); }); });
        auto *atual = new QWidget;
        auto *a = new QHBoxLayout(atual);
        a->setContentsMargins(0, 0, 0, 0);
        btnAtual = botaoAdm(atual, a, "btnAtual", QStringLiteral("&Administrador atual"),
                            QStringLiteral("Colocar em evidência o Adminstrador Atual"));
        connect(btnAtual, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnAtualClick(); }); });
        bokEstado->addWidget(incl);
        bokEstado->addWidget(atual);
        bokEstado->addWidget(new QWidget);
    }
    acoes->addWidget(bokAdmin);
    acoes->addStretch(1);
    acoes->addWidget(bokEstado);
    raiz->addLayout(acoes);

    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);

    // activated is emitted for a user's choice, not for the setCurrentIndex calls made in this
    // class, so cmbCGCFundoCloseUp runs only for picks made on screen.
    connect(cmbCGCFundo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbCGCFundoCloseUp(); }); });
    // toggled also fires on the setChecked calls in mostra and btnNovoAdminClick, which is why
    // mostra raises m_ajustandoDelegacao around its call.
    connect(chkDelegacao, &QCheckBox::toggled, this, [this] { ExecutaProtegido([this] { chkDelegacaoClick(); }); });
    // Wide enough for the history's row of buttons.
    resize(600, 440);
}

TfrmPGBLAdm *TfrmPGBLAdm::Abre()
{
    // When HaFundosAdm reports false for the selected company, no form is shown; EQorError with
    // kMsgAdmSemPlanos is raised instead.
    if (!HaFundosAdm(conexaoPrincipal(), selecao().EmpresaSelecionada()))
        throw EQorError(QString::fromUtf8(kMsgAdmSemPlanos));
    return ShowOrCreateForm<TfrmPGBLAdm>();
}

void TfrmPGBLAdm::AjustaEdicao()
{
    // The five main edits follow editando(). The delegation group is then recomputed by
    // chkDelegacaoClick, since it depends on chkDelegacao being both checked and enabled.
    const bool e = editando();
    for (QWidget *w : std::initializer_list<QWidget *>{txtData, txtCGCAdmin, txtNomeAdmin, cmbTiposPlanos, chkDelegacao}) {
        w->setEnabled(e);
        DefineCorControle(w, e);
    }
    chkDelegacaoClick();
}

void TfrmPGBLAdm::chkDelegacaoClick()
{
    // Outside editing chkDelegacao is disabled, so the four delegation fields stay disabled even
    // when the stored row has a delegate.
    const bool ativo = chkDelegacao->isChecked() && chkDelegacao->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{txtCGCDeleg, txtNomeDeleg, txtCPFEstatu, txtNomeEstatu}) {
        w->setEnabled(ativo);
        DefineCorControle(w, ativo);
    }
    // Unchecked by the user while typing: the delegation goes with it.
    if (!m_ajustandoDelegacao && editando() && !chkDelegacao->isChecked()) {
        txtCGCDeleg->clear();
        txtNomeDeleg->clear();
        txtCPFEstatu->clear();
        txtNomeEstatu->clear();
    }
}

void TfrmPGBLAdm::mostra(int indice)
{
    // An index outside the list, such as -1 from btnNovoAdminClick or from an empty list, loads a
    // default-constructed Administrador and blanks every field.
    m_indice = indice;
    const Administrador a = indice >= 0 && indice < m_lista.size() ? m_lista[indice] : Administrador{};
    txtData->setDate(a.data);
    txtCGCAdmin->setText(FormataCPFCNPJ(a.cnpj));
    txtNomeAdmin->setText(a.nome);
    txtCGCDeleg->setText(FormataCPFCNPJ(a.cnpjDelegado));
    txtNomeDeleg->setText(a.nomeDelegado);
    txtCPFEstatu->setText(FormataCPFCNPJ(a.cpfEstatutario));
    txtNomeEstatu->setText(a.nomeEstatutario);
    // A null plan code leaves the combo with no selection; a code missing from the combo also
    // gives -1 through findData.
    cmbTiposPlanos->setCurrentIndex(a.tpCodigo.isNull() ? -1 : cmbTiposPlanos->findData(a.tpCodigo));
    // The date as loaded is kept apart from txtData, so Grava can hand GravaAdministrador the
    // row's stored date even after the user edits the date.
    m_dataOriginal = a.data;
    // setChecked emits toggled, which runs chkDelegacaoClick; the flag keeps that call from
    // clearing the delegation fields that were just filled.
    m_ajustandoDelegacao = true;
    chkDelegacao->setChecked(!a.cnpjDelegado.trimmed().isEmpty());
    m_ajustandoDelegacao = false;
}

void TfrmPGBLAdm::releLista()
{
    // With no fund selected the list is emptied without a query.
    m_lista = m_fundo.isEmpty() ? QList<Administrador>() : AdministradoresDoFundo(conexaoPrincipal(), m_empresa, m_mes, m_fundo);
}

void TfrmPGBLAdm::mostraAtual()
{
    m_modo = Modo::Atual;
    bokAdmin->setCurrentIndex(pgAdmAtual);
    bokEstado->setCurrentIndex(pgEstInclusao);
    // Shows the list's last entry as the current administrator; with an empty list this passes -1
    // and shows blank fields.
    mostra(int(m_lista.size()) - 1);
    AjustaEdicao();
}

void TfrmPGBLAdm::novoSeVazio()
{
    if (m_lista.isEmpty()) {
        btnNovoAdminClick();
        // btnNovoAdminClick has just shown the Administrador atual page; this hides it, because a
        // fund with no stored row has no current administrator to go back to.
        bokEstado->setCurrentIndex(pgEstNada);
    } else {
        mostraAtual();
    }
}

void TfrmPGBLAdm::DoChangeFilter()
{
    // Espera lives until the function returns, so it spans every query below.
    Espera espera;
    // What was being typed belongs to the company and month that are gone.
    m_modo = Modo::Atual;
    const EstadoSelecao s = selecao().estado();
    m_empresa = s.EmpresaSelecionada;
    m_mes = s.MesReferenciaSelecionado;
    const QStringList fundos = FundosAdm(conexaoPrincipal(), m_empresa, m_mes, s.OperacoesEmpresa);
    {
        // Repopulating with signals blocked emits no change signals while the old fund's state is
        // still loaded.
        const QSignalBlocker b(cmbCGCFundo);
        cmbCGCFundo->clear();
        for (const QString &f : fundos)
            cmbCGCFundo->addItem(FormataCPFCNPJ(f), f);
        cmbCGCFundo->setCurrentIndex(fundos.isEmpty() ? -1 : 0);
    }
    // value(0) gives an empty string when the month has no fund. The plan types and the list then
    // come out empty, and novoSeVazio opens an inclusion.
    m_fundo = fundos.value(0);
    preencheCombo(cmbTiposPlanos, m_fundo.isEmpty() ? QList<Opcao>() : TiposPlanoDoFundo(conexaoPrincipal(), m_empresa, m_fundo));
    releLista();
    novoSeVazio();
}

void TfrmPGBLAdm::cmbCGCFundoCloseUp()
{
    const QString fundo = cmbCGCFundo->currentData().toString();
    // Re-choosing the fund already shown does nothing, so no pending edit is posted.
    if (fundo == m_fundo)
        return;
    if (!gravaPendente()) {
        // The refused row stays on screen under its own fund.
        const QSignalBlocker b(cmbCGCFundo);
        cmbCGCFundo->setCurrentIndex(cmbCGCFundo->findData(m_fundo));
        return;
    }
    // Switching the fund reloads both the plan types offered and that fund's list before a row is
    // shown.
    m_fundo = fundo;
    preencheCombo(cmbTiposPlanos, TiposPlanoDoFundo(conexaoPrincipal(), m_empresa, m_fundo));
    releLista();
    novoSeVazio();
}

Administrador TfrmPGBLAdm::digitado() const
{
    Administrador a;
    a.data = txtData->Date();
    // CPF/CNPJ values come trimmed from numero(); names are kept as typed.
    a.cnpj = txtCGCAdmin->numero().trimmed();
    a.nome = txtNomeAdmin->text();
    a.cnpjDelegado = txtCGCDeleg->numero().trimmed();
    a.nomeDelegado = txtNomeDeleg->text();
    a.cpfEstatutario = txtCPFEstatu->numero().trimmed();
    a.nomeEstatutario = txtNomeEstatu->text();
    a.tpCodigo = cmbTiposPlanos->currentData();
    return a;
}

bool TfrmPGBLAdm::Grava()
{
    // Nothing is being typed, so there is nothing to post and callers may go on.
    if (!editando())
        return true;
    try {
        // An inclusion passes a null date; other modes pass m_dataOriginal, the date the row had
        // when loaded. The checkbox state is passed separately from the delegate fields.
        GravaAdministrador(conexaoPrincipal(), m_empresa, m_mes, m_fundo, digitado(),
                           m_modo == Modo::Inclusao ? QDate() : m_dataOriginal, chkDelegacao->isChecked());
    } catch (const ERecusaAdm &e) {
        QWidget *foco = nullptr;
        // Each refused field moves the cursor to its edit; CampoAdm::Nenhum only shows the
        // message.
        switch (e.campo()) {
        case CampoAdm::Data: foco = txtData; break;
        case CampoAdm::CNPJ: foco = txtCGCAdmin; break;
        case CampoAdm::CNPJDelegado: foco = txtCGCDeleg; break;
        case CampoAdm::NomeDelegado: foco = txtNomeDeleg; break;
        case CampoAdm::CPFEstatutario: foco = txtCPFEstatu; break;
        case CampoAdm::NomeEstatutario: foco = txtNomeEstatu; break;
        case CampoAdm::Nenhum: break;
        }
        if (foco)
            foco->setFocus();
        // A refused, unreadable date gets a warning box titled Atenção, and every other refusal
        // uses showError. Returning false makes gravaPendente's callers stay on the row.
        if (e.campo() == CampoAdm::Data && !txtData->Date().isValid())
            messages().show(MsgKind::Warning, e.message(), MsgButtons::Ok, QStringLiteral("Atenção"));
        else
            showError(e.message());
        return false;
    }
    // The saved date and the mode are read now because releLista replaces m_lista, after which
    // m_indice may no longer point at the saved row.
    const QDate gravada = txtData->Date();
    const Modo antes = m_modo;
    releLista();
    if (antes == Modo::Historico) {
        // After a history edit, the row carrying the saved date is shown again; if none matches,
        // the last row is shown instead (with 3 rows, mostra(2)). Inclusion and current edits go
        // back to the current view.
        int i = 0;
        while (i < m_lista.size() && m_lista[i].data != gravada)
            ++i;
        mostra(i < m_lista.size() ? i : int(m_lista.size()) - 1);
        AjustaEdicao();
    } else {
        mostraAtual();
    }
    return true;
}

bool TfrmPGBLAdm::gravaPendente()
{
    // Returns true when there is nothing to post, so callers proceed; it returns false only when
    // Grava refused the data.
    if (!editando())
        return true;
    return Grava();
}

void TfrmPGBLAdm::Cancela()
{
    // In history editing the typed changes are dropped by reloading the row at m_indice from
    // m_lista, and the mode stays Historico.
    if (m_modo == Modo::Historico) {
        mostra(m_indice);
        return;
    }
    // From inclusion or current editing, falls back to the current row, or to a fresh inclusion if
    // the fund has none.
    m_modo = Modo::Atual;
    novoSeVazio();
}

void TfrmPGBLAdm::btnNovoAdminClick()
{
    // A refused post of the row being typed keeps that row on screen and starts nothing.
    if (!gravaPendente())
        return;
    m_modo = Modo::Inclusao;
    bokEstado->setCurrentIndex(pgEstAtual);
    bokAdmin->setCurrentIndex(pgAdmInclusao);
    mostra(-1);
    AjustaEdicao();
    txtData->setFocus();
    // Checked after AjustaEdicao has enabled the checkbox, so the delegation fields open enabled
    // for the new row, and nothing is cleared because the box ends up checked.
    chkDelegacao->setChecked(true);
}

void TfrmPGBLAdm::btnEditaAdminClick()
{
    // Turns the row already shown into history editing without rereading it; with no stored row
    // there is nothing to edit.
    if (m_lista.isEmpty())
        return;
    m_modo = Modo::Historico;
    bokAdmin->setCurrentIndex(pgAdmHistorico);
    bokEstado->setCurrentIndex(pgEstAtual);
    AjustaEdicao();
    txtData->setFocus();
}

void TfrmPGBLAdm::btnAtualClick()
{
    if (!gravaPendente())
        return;
    if (m_lista.isEmpty()) {
        novoSeVazio();
        return;
    }
    mostraAtual();
}

void TfrmPGBLAdm::btnBuscaClick()
{
    // Search works only in history editing, and the row being typed is posted first; a refused
    // post cancels the search.
    if (m_modo != Modo::Historico || m_lista.isEmpty() || !Grava())
        return;
    db::Query adms(&conexaoPrincipal());
    AbreAdministradoresDoFundo(adms, m_empresa, m_mes, m_fundo);
    // Positions the query on the shown row's date so the search dialog opens on it.
    if (m_indice >= 0 && m_indice < m_lista.size())
        adms.locate(QStringLiteral("pbadDataAlteracao"), m_lista[m_indice].data);
    const BuscaAdministradores b = BuscaAdministradoresDoFundo(m_fundo);
    if (!TfrmBusca::Executa(&adms, b.tabela, true, true, b.chaves, b.colunas, b.condicao))
        return;
    // The choice is matched back to m_lista by date; if no entry carries that date, the row shown
    // does not change.
    const QDate escolhida = adms.value(QStringLiteral("pbadDataAlteracao")).toDate();
    for (int i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].data == escolhida) {
            mostra(i);
            AjustaEdicao();
            txtData->setFocus();
            return;
        }
}

void TfrmPGBLAdm::Anterior()
{
    // Moving stops at the first row, and a refused post keeps the current row on screen.
    if (m_modo != Modo::Historico || m_indice <= 0 || !Grava())
        return;
    mostra(m_indice - 1);
    AjustaEdicao();
}

void TfrmPGBLAdm::Proximo()
{
    // Same rules as Anterior, bounded by the last row.
    if (m_modo != Modo::Historico || m_indice + 1 >= m_lista.size() || !Grava())
        return;
    mostra(m_indice + 1);
    AjustaEdicao();
}

void TfrmPGBLAdm::Exclui()
{
    // Deletion applies only to a stored row shown in history editing, and it asks for confirmation
    // first.
    if (m_modo != Modo::Historico || m_indice < 0 || m_indice >= m_lista.size())
        return;
    if (!askYesNo(QString::fromUtf8(kMsgAdmExclui)))
        return;
    ExcluiAdministrador(conexaoPrincipal(), m_empresa, m_mes, m_fundo, m_lista[m_indice].data);
    // The old position is kept because releLista shrinks the list. The same index is shown again,
    // clamped to the new end: deleting index 2 of 3 rows shows index 1.
    const int i = m_indice;
    releLista();
    // Deleting the fund's only row leaves nothing to show, so the form goes back to Atual and
    // novoSeVazio opens an inclusion.
    if (m_lista.isEmpty()) {
        m_modo = Modo::Atual;
        novoSeVazio();
        return;
    }
    mostra(qMin(i, int(m_lista.size()) - 1));
    AjustaEdicao();
}

void TfrmPGBLAdm::btnValidarClick()
{
    // Pending data is posted before validation runs, so the check sees what is on screen; a
    // refused post skips validation.
    if (!gravaPendente())
        return;
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmPGBLAdm::FormClose(CloseAction &action)
{
    // A new administrator with nothing typed is no loss; anything else is
    // kept, and a refused post keeps the window open on it.
    if (m_modo == Modo::Inclusao) {
        const Administrador a = digitado();
        // All fields blank, with names compared after trimming, means nothing was typed, and the
        // window closes with action untouched.
        if (!a.data.isValid() && a.cnpj.isEmpty() && a.nome.trimmed().isEmpty() && a.cnpjDelegado.isEmpty()
            && a.nomeDelegado.trimmed().isEmpty() && a.cpfEstatutario.isEmpty() && a.nomeEstatutario.trimmed().isEmpty())
            return;
    }
    // gravaPendente returns true when nothing is being edited, so closing from the current view
    // posts nothing.
    if (!gravaPendente())
        action = CloseAction::None;
}

} // namespace qor
