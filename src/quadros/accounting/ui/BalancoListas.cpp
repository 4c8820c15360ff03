/*
 * Two detail dialogs edit one row each of the balance lists: a share held in the month and a
 * linked company. Each constructor builds its widgets and fills its combo from the month's
 * catalogue. FormShow copies the current row of DataSource1 into the editors, or clears them when
 * a row is being inserted. On a post, DBNavigatorQor1BeforeAction validates the editors, requires
 * the month to be open and writes the values back into the row, and any exception thrown there
 * aborts the post. The helpers in the anonymous namespace are shared by both dialogs, and
 * fechaAoGravar closes a dialog after a post click.
 */
#include "quadros/accounting/ui/BalancoListas.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/QuadroCampos.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Query.h"
#include "quadros/accounting/BalancoListas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

// Hook for registering a new legal person. It receives the company and the month by reference and
// returns true with the new pesID. While it is empty, the add-person button does nothing.
std::function<bool(QString &, QDate &, int &)> TfrmBalancoEmpLigDet::incluiPessoa;

namespace {

// Letters stored in carEstadoDireito, matched by index to the three radio buttons built in the
// share dialog's constructor, so the letter at index 0 checks the first button.
const char *kEstadosDireito = "DBS";

// Amount editor with two decimals, right-aligned, limited to tamanho characters and at least 150
// pixels wide.
TZORPAFloatEdit *numeroDet(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new TZORPAFloatEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDecimalPlaces(2);
    e->setAlignmentProp(Qt::AlignRight);
    e->setMaxLength(tamanho);
    e->setMinimumWidth(150);
    return e;
}

// Display-only field that cannot take the focus.
QLineEdit *somenteLeituraDet(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
    return e;
}

// A NULL column shows as an empty editor rather than as zero.
void mostraNumero(TZORPAFloatEdit *e, const QVariant &v)
{
    if (v.isNull())
        e->clear();
    else
        e->setValue(v.toDouble());
}

// The typed amount as the row's value; a clear message with the field's
// caption and the focus on it when it is no number or too large.
QVariant numeroDigitado(TZORPAFloatEdit *e, const QString &titulo)
{
    try {
        return QuadroCampos::ConverteTexto(e->text(), titulo);
    } catch (...) {
        // Because the exception is rethrown, the caller stops at this field and the amounts after
        // it are not read.
        e->setFocus();
        throw;
    }
}

// A null query counts as not editing. Only the Insert and Edit states let a post write the editors
// into the row.
bool editandoLinha(const db::Query *q)
{
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

// A dialog closes once its row was written.
void fechaAoGravar(TfrmNovoModelCadDetalhe *d)
{
    // The lambda is tied to the dialog's lifetime by its context object. Clicks on any button
    // other than post leave the dialog open.
    QObject::connect(d->DBNavigatorQor1, &TDBNavigatorQor::navClick, d, [d](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            d->Close();
    });
}

} // namespace

// ===========================================================================
// Share
// ===========================================================================
TfrmBalancoAcoesDet::TfrmBalancoAcoesDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmBalancoAcoesDet"));
    setWindowTitle(QStringLiteral("Ação"));
    setQuadroBase(kQuadroCarteiraAcoes);
    resize(560, 440);

    auto *corpo = new QWidget(this);
    corpo->setGeometry(8, 44, 544, 370);
    auto *v = new QVBoxLayout(corpo);
    v->setContentsMargins(0, 0, 0, 0);

    auto *grpAcao = new QGroupBox(QStringLiteral("Ação"), corpo);
    auto *ga = new QGridLayout(grpAcao);
    ga->addWidget(new QLabel(QStringLiteral("Código"), grpAcao), 0, 0);
    cmbAcoes = new QComboBox(grpAcao);
    cmbAcoes->setObjectName(QStringLiteral("cmbAcoes"));
    cmbAcoes->setMinimumWidth(200);
    ga->addWidget(cmbAcoes, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Bolsa de referência"), grpAcao), 1, 0);
    txtBolsa = somenteLeituraDet(grpAcao, "txtBolsa");
    ga->addWidget(txtBolsa, 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("Empresa"), grpAcao), 2, 0);
    txtEmpresaAcao = somenteLeituraDet(grpAcao, "txtEmpresaAcao");
    ga->addWidget(txtEmpresaAcao, 2, 1);
    grpEstDireito = new QGroupBox(QStringLiteral("Estado de direito"), grpAcao);
    grpEstDireito->setObjectName(QStringLiteral("grpEstDireito"));
    auto *ge = new QHBoxLayout(grpEstDireito);
    // The order of these buttons must match kEstadosDireito, because loading and saving pair
    // button i with letter i.
    for (const QString &t : {QStringLiteral("Dividendos"), QStringLiteral("Bonificação"), QStringLiteral("Subscrição")}) {
        auto *r = new QRadioButton(t, grpEstDireito);
        estados << r;
        ge->addWidget(r);
    }
    ga->addWidget(grpEstDireito, 3, 0, 1, 2);
    v->addWidget(grpAcao);

    auto *linhaQtd = new QHBoxLayout;
    linhaQtd->addWidget(new QLabel(QStringLiteral("Quantidade possuída:"), corpo));
    txtQtdAcoes = numeroDet(corpo, "txtQtdAcoes", 25);
    linhaQtd->addWidget(txtQtdAcoes);
    linhaQtd->addStretch();
    v->addLayout(linhaQtd);

    auto *grupos = new QHBoxLayout;
    auto *grpCusto = new QGroupBox(QStringLiteral("Custo"), corpo);
    auto *gc = new QGridLayout(grpCusto);
    gc->addWidget(new QLabel(QStringLiteral("Contábil"), grpCusto), 0, 0);
    txtCustoContab = numeroDet(grpCusto, "txtCustoContab", 25);
    gc->addWidget(txtCustoContab, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Médio"), grpCusto), 1, 0);
    txtCustoMedio = numeroDet(grpCusto, "txtCustoMedio", 25);
    gc->addWidget(txtCustoMedio, 1, 1);
    grupos->addWidget(grpCusto);
    auto *grpCotacao = new QGroupBox(QStringLiteral("Cotação"), corpo);
    auto *gt = new QGridLayout(grpCotacao);
    gt->addWidget(new QLabel(QStringLiteral("Data"), grpCotacao), 0, 0);
    txtCotacaoData = new TZORPADateEdit(grpCotacao);
    txtCotacaoData->setObjectName(QStringLiteral("txtCotacaoData"));
    gt->addWidget(txtCotacaoData, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Valor"), grpCotacao), 1, 0);
    txtCotacaoValor = numeroDet(grpCotacao, "txtCotacaoValor", 10);
    gt->addWidget(txtCotacaoValor, 1, 1);
    grupos->addWidget(grpCotacao);
    v->addLayout(grupos);

    auto *valores = new QGridLayout;
    valores->addWidget(new QLabel(QStringLiteral("Valor de mercado:"), corpo), 0, 0);
    txtValorAcao = numeroDet(corpo, "txtValorAcao", 10);
    valores->addWidget(txtValorAcao, 0, 1);
    valores->addWidget(new QLabel(QStringLiteral("Valor de Lucro/Perda:"), corpo), 1, 0);
    txtLucroAcao = numeroDet(corpo, "txtLucroAcao", 10);
    valores->addWidget(txtLucroAcao, 1, 1);
    valores->setColumnStretch(2, 1);
    v->addLayout(valores);
    v->addStretch();

    // Only the shares valid in the month are offered.
    if (db::Connection *c = selecao().ConexaoPrincipal())
        for (const AcaoCatalogo &a : AcoesDoMes(*c, selecao().MesReferenciaSelecionado())) {
            // The item's text shows code, name, exchange and kind, and its default data is the
            // code that gets saved. UserRole+1 holds the exchange and the company name that fill
            // the two read-only fields.
            cmbAcoes->addItem(QStringLiteral("%1 - %2 - %3 - %4").arg(a.codigo, a.nome, a.bolsa, a.especie), a.codigo);
            cmbAcoes->setItemData(cmbAcoes->count() - 1, QStringList{a.bolsa, a.nome}, Qt::UserRole + 1);
        }
    // The combo starts with nothing chosen. The signal is connected only after this, so filling
    // and resetting the combo does not call cmbAcoesChange.
    cmbAcoes->setCurrentIndex(-1);
    connect(cmbAcoes, &QComboBox::currentIndexChanged, this, [this] { cmbAcoesChange(); });
    fechaAoGravar(this);
}

void TfrmBalancoAcoesDet::cmbAcoesChange()
{
    // With no selection, the list is empty and value() returns empty strings, so both display
    // fields are cleared.
    const QStringList d = cmbAcoes->currentIndex() >= 0 ? cmbAcoes->currentData(Qt::UserRole + 1).toStringList() : QStringList();
    txtBolsa->setText(d.value(0));
    txtEmpresaAcao->setText(d.value(1));
}

void TfrmBalancoAcoesDet::FormShow()
{
    TfrmNovoModelCadDetalhe::FormShow();
    db::Query *q = DataSource1();
    if (!q)
        return;
    const bool inserindo = q->state() == db::DatasetState::Insert;
    // The loaded code is remembered so that a post can skip the repeat check while the code is
    // unchanged.
    m_codigoCarregado = inserindo ? QString() : q->value(QStringLiteral("acCodigo")).toString();
    cmbAcoes->setCurrentIndex(inserindo ? -1 : cmbAcoes->findData(m_codigoCarregado.trimmed()));
    // The fallback item has no UserRole+1 data, so the exchange and company fields stay empty for
    // it.
    if (!inserindo && cmbAcoes->currentIndex() < 0 && !m_codigoCarregado.isEmpty()) {
        // A share no longer in the catalogue of the month still shows its code.
        cmbAcoes->addItem(m_codigoCarregado, m_codigoCarregado);
        cmbAcoes->setCurrentIndex(cmbAcoes->count() - 1);
    }
    cmbAcoesChange();
    const QString estado = inserindo ? QString() : q->value(QStringLiteral("carEstadoDireito")).toString().toUpper();
    // Only the first letter of the stored state is compared, after upper-casing. An empty or
    // unknown state leaves all three buttons unchecked.
    for (int i = 0; i < estados.size(); ++i)
        estados[i]->setChecked(!estado.isEmpty() && estado.at(0) == QLatin1Char(kEstadosDireito[i]));
    mostraNumero(txtQtdAcoes, inserindo ? QVariant() : q->value(QStringLiteral("carQtdAcPossuidas")));
    mostraNumero(txtCustoContab, inserindo ? QVariant() : q->value(QStringLiteral("carCustoContabil")));
    mostraNumero(txtCustoMedio, inserindo ? QVariant() : q->value(QStringLiteral("carCustoMedio")));
    txtCotacaoData->setDate(inserindo ? QDate() : q->value(QStringLiteral("carDataCotMedia")).toDate());
    mostraNumero(txtCotacaoValor, inserindo ? QVariant() : q->value(QStringLiteral("carValorCotMedia")));
    mostraNumero(txtValorAcao, inserindo ? QVariant() : q->value(QStringLiteral("carValorMercado")));
    mostraNumero(txtLucroAcao, inserindo ? QVariant() : q->value(QStringLiteral("carValorLucroPerda")));
}

void TfrmBalancoAcoesDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base handler runs first. Checks happen only on a post of a row being inserted or edited,
    // and other buttons pass through untouched.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    if (button != NavigateBtn::nbPost || !editandoLinha(q))
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    const QString codigo = cmbAcoes->currentIndex() >= 0 ? cmbAcoes->currentData().toString() : QString();
    if (codigo.isEmpty()) {
        showError(QString::fromUtf8(kMsgAcaoVazia));
        cmbAcoes->setFocus();
        throw EAbortNavegacao();
    }
    // The duplicate check runs only when the code differs from the one loaded, so saving a row
    // with its own code does not flag it against itself.
    if (codigo != m_codigoCarregado) {
        try {
            VerificaAcaoRepetida(c, empresa, mes, codigo);
        } catch (...) {
            cmbAcoes->setFocus();
            throw;
        }
    }
    // All amounts are converted before anything is written, so a bad amount leaves the row
    // unchanged.
    const QVariant qtd = numeroDigitado(txtQtdAcoes, QStringLiteral("Quantidade possuída"));
    const QVariant contab = numeroDigitado(txtCustoContab, QStringLiteral("Custo contábil"));
    const QVariant medio = numeroDigitado(txtCustoMedio, QStringLiteral("Custo médio"));
    const QVariant cotacao = numeroDigitado(txtCotacaoValor, QStringLiteral("Valor da cotação"));
    const QVariant mercado = numeroDigitado(txtValorAcao, QStringLiteral("Valor de mercado"));
    const QVariant lucro = numeroDigitado(txtLucroAcao, QStringLiteral("Valor de Lucro/Perda"));
    QString estado;
    // When several buttons are checked, the last one wins. When none is checked the state stays
    // empty, and NULL is written further down.
    for (int i = 0; i < estados.size(); ++i)
        if (estados[i]->isChecked())
            estado = QString(QLatin1Char(kEstadosDireito[i]));
    // The open-month check comes after every field has passed, and before any value goes into the
    // row.
    ExigeMesAberto(c, empresa, mes);
    // The company and month keys are set only on insert. An edited row keeps the keys it was
    // loaded with.
    if (q->state() == db::DatasetState::Insert) {
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("mrfMesAno"), mes);
    }
    q->setValue(QStringLiteral("acCodigo"), codigo);
    q->setValue(QStringLiteral("carEstadoDireito"), estado.isEmpty() ? QVariant() : QVariant(estado));
    q->setValue(QStringLiteral("carQtdAcPossuidas"), qtd);
    q->setValue(QStringLiteral("carCustoContabil"), contab);
    q->setValue(QStringLiteral("carCustoMedio"), medio);
    q->setValue(QStringLiteral("carDataCotMedia"), txtCotacaoData->Date().isValid() ? QVariant(txtCotacaoData->Date()) : QVariant());
    q->setValue(QStringLiteral("carValorCotMedia"), cotacao);
    q->setValue(QStringLiteral("carValorMercado"), mercado);
    q->setValue(QStringLiteral("carValorLucroPerda"), lucro);
    // Every post, an edit too, takes the month's next sequence.
    q->setValue(QStringLiteral("carSeq"), ProximaSequenciaAcao(c, empresa, mes));
}

// ===========================================================================
// Linked company
// ===========================================================================
TfrmBalancoEmpLigDet::TfrmBalancoEmpLigDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmBalancoEmpLigDet"));
    setWindowTitle(QStringLiteral("Empresas Ligadas"));
    setQuadroBase(kQuadroEmpresasLigadas);
    resize(560, 330);

    auto *corpo = new QWidget(this);
    corpo->setGeometry(8, 44, 544, 280);
    auto *v = new QVBoxLayout(corpo);
    v->setContentsMargins(0, 0, 0, 0);
    pnlEntLig = new QWidget(corpo);
    pnlEntLig->setObjectName(QStringLiteral("pnlEntLig"));
    auto *ge = new QGridLayout(pnlEntLig);
    ge->addWidget(new QLabel(QStringLiteral("Empresa ligada"), pnlEntLig), 0, 0);
    cmbEntLigada = new QComboBox(pnlEntLig);
    cmbEntLigada->setObjectName(QStringLiteral("cmbEntLigada"));
    cmbEntLigada->setMinimumWidth(320);
    ge->addWidget(cmbEntLigada, 0, 1);
    btnIncluiPessoa = new QToolButton(pnlEntLig);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    btnIncluiPessoa->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnIncluiPessoa->setToolTip(QStringLiteral("Incluir pessoa jurídica no cadastro"));
    ge->addWidget(btnIncluiPessoa, 0, 2);
    ge->addWidget(new QLabel(QStringLiteral("Nome"), pnlEntLig), 1, 0);
    txtNomeEntLigada = somenteLeituraDet(pnlEntLig, "txtNomeEntLigada");
    txtNomeEntLigada->setStyleSheet(QStringLiteral("background-color: #C8D0D4;"));
    ge->addWidget(txtNomeEntLigada, 1, 1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Grau de relacionamento"), pnlEntLig), 2, 0);
    cmbRelacionamento = new QComboBox(pnlEntLig);
    cmbRelacionamento->setObjectName(QStringLiteral("cmbRelacionamento"));
    cmbRelacionamento->addItems(GrausRelacionamento());
    ge->addWidget(cmbRelacionamento, 2, 1);
    v->addWidget(pnlEntLig);

    pnlValEntLig = new QWidget(corpo);
    pnlValEntLig->setObjectName(QStringLiteral("pnlValEntLig"));
    auto *gv = new QGridLayout(pnlValEntLig);
    // The labels, the object names and the edits array are matched by index. The total accepts 11
    // characters and the other four accept 10.
    const std::pair<const char *, const char *> rotulos[] = {{"Direitos:", "txtDireitos"},     {"Obrigações:", "txtObrigacoes"},
                                                             {"Receitas:", "txtReceitas"},     {"Despesas:", "txtDespesas"},
                                                             {"Total do investimento:", "txtTotal"}};
    TZORPAFloatEdit **edits[] = {&txtDireitos, &txtObrigacoes, &txtReceitas, &txtDespesas, &txtTotal};
    for (int i = 0; i < 5; ++i) {
        gv->addWidget(new QLabel(QString::fromUtf8(rotulos[i].first), pnlValEntLig), i, 0);
        *edits[i] = numeroDet(pnlValEntLig, rotulos[i].second, i == 4 ? 11 : 10);
        gv->addWidget(*edits[i], i, 1);
    }
    gv->setColumnStretch(2, 1);
    v->addWidget(pnlValEntLig);
    v->addStretch();

    // The list is filled before the signal is connected, and carregaPessoas also blocks signals
    // while it runs.
    carregaPessoas();
    connect(cmbEntLigada, &QComboBox::currentIndexChanged, this, [this] { cmbEntLigadaChange(); });
    connect(btnIncluiPessoa, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiPessoaClick(); }); });
    fechaAoGravar(this);
}

void TfrmBalancoEmpLigDet::carregaPessoas()
{
    // With signals blocked, clearing and refilling do not refresh the name field. FormShow and
    // btnIncluiPessoaClick set the index afterwards, and that updates it.
    const QSignalBlocker b(cmbEntLigada);
    cmbEntLigada->clear();
    if (db::Connection *c = selecao().ConexaoPrincipal())
        for (const PessoaJuridica &p : PessoasJuridicas(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado())) {
            // The default data is the pesID that gets saved, and UserRole+1 holds the company name
            // shown in the read-only field.
            cmbEntLigada->addItem(FormataCPFCNPJ(p.cnpj) + QStringLiteral(" - ") + p.razaoSocial, p.pesID);
            cmbEntLigada->setItemData(cmbEntLigada->count() - 1, p.razaoSocial, Qt::UserRole + 1);
        }
    cmbEntLigada->setCurrentIndex(-1);
}

void TfrmBalancoEmpLigDet::cmbEntLigadaChange()
{
    txtNomeEntLigada->setText(cmbEntLigada->currentIndex() >= 0 ? cmbEntLigada->currentData(Qt::UserRole + 1).toString()
                                                                : QString());
}

void TfrmBalancoEmpLigDet::FormShow()
{
    TfrmNovoModelCadDetalhe::FormShow();
    db::Query *q = DataSource1();
    if (!q)
        return;
    const bool inserindo = q->state() == db::DatasetState::Insert;
    // On insert the loaded id is 0, so the duplicate check at post time always runs for a new row.
    m_pesCarregado = inserindo ? 0 : q->value(QStringLiteral("pesID")).toInt();
    // A stored pesID that is not in the month's list leaves the combo with no choice and the name
    // empty. Unlike the share dialog, no fallback item is added.
    cmbEntLigada->setCurrentIndex(inserindo ? -1 : cmbEntLigada->findData(m_pesCarregado));
    cmbEntLigadaChange();
    if (!inserindo) {
        // A relationship that is none of the four leaves the list as it was.
        const int grau = GrausRelacionamento().indexOf(q->value(QStringLiteral("entlGrauRel")).toString());
        if (grau >= 0)
            cmbRelacionamento->setCurrentIndex(grau);
    }
    mostraNumero(txtDireitos, inserindo ? QVariant() : q->value(QStringLiteral("entlDireitos")));
    mostraNumero(txtObrigacoes, inserindo ? QVariant() : q->value(QStringLiteral("entlObrigacoes")));
    mostraNumero(txtReceitas, inserindo ? QVariant() : q->value(QStringLiteral("entlReceitas")));
    mostraNumero(txtDespesas, inserindo ? QVariant() : q->value(QStringLiteral("entlDespesas")));
    mostraNumero(txtTotal, inserindo ? QVariant() : q->value(QStringLiteral("entlTotal")));
    // When the row is only being browsed, just the add-person button is disabled and nothing more
    // is set up.
    if (!editandoLinha(q)) {
        btnIncluiPessoa->setEnabled(false);
        return;
    }
    // Without a legal person in the month the user registers one first.
    const bool semPessoas = cmbEntLigada->count() == 0;
    // With no legal person in the month, both panels are disabled. A post then stops silently on
    // the disabled combo.
    HabilitaControles(pnlEntLig, !semPessoas);
    HabilitaControles(pnlValEntLig, !semPessoas);
    btnIncluiPessoa->setEnabled(true);
    // This is set again after HabilitaControles, so the name field stays display-only.
    txtNomeEntLigada->setReadOnly(true);
}

void TfrmBalancoEmpLigDet::btnIncluiPessoaClick()
{
    // Nothing happens unless a row is being inserted or edited and the hook is set.
    if (!editandoLinha(DataSource1()) || !incluiPessoa)
        return;
    QString empresa = selecao().EmpresaSelecionada();
    QDate mes = selecao().MesReferenciaSelecionado();
    int pesID = 0;
    // When the hook returns false, the list and the panels are left as they were.
    if (!incluiPessoa(empresa, mes, pesID))
        return;
    // The list is reloaded and both panels are enabled, since a person has just been registered.
    carregaPessoas();
    HabilitaControles(pnlEntLig, true);
    HabilitaControles(pnlValEntLig, true);
    btnIncluiPessoa->setEnabled(true);
    txtNomeEntLigada->setReadOnly(true);
    // The signals are no longer blocked here, so selecting the new person also fills the name
    // field. If the id is not in the reloaded list, no person is chosen.
    cmbEntLigada->setCurrentIndex(cmbEntLigada->findData(pesID));
}

void TfrmBalancoEmpLigDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // Here the checks run before the base handler, so an abort also skips the base handler's work
    // on the post.
    db::Query *q = DataSource1();
    if (button == NavigateBtn::nbPost && editandoLinha(q)) {
        // No message is shown here. The combo is disabled only when the month had no legal person,
        // and the panel already shows that.
        if (!cmbEntLigada->isEnabled())
            throw EAbortNavegacao();
        if (cmbEntLigada->currentIndex() < 0) {
            showError(QString::fromUtf8(kMsgLigadaVazia));
            cmbEntLigada->setFocus();
            throw EAbortNavegacao();
        }
        db::Connection &c = *selecao().ConexaoPrincipal();
        const QString empresa = selecao().EmpresaSelecionada();
        const QDate mes = selecao().MesReferenciaSelecionado();
        const int pesID = cmbEntLigada->currentData().toInt();
        // The duplicate check is skipped while the person is the one loaded, so re-saving an
        // unchanged row does not flag it against itself.
        if (pesID != m_pesCarregado) {
            try {
                VerificaLigadaRepetida(c, empresa, mes, pesID);
            } catch (...) {
                cmbEntLigada->setFocus();
                throw;
            }
        }
        // All amounts are converted before the month check and before any write, so a bad amount
        // aborts with the row untouched.
        const QVariant direitos = numeroDigitado(txtDireitos, QStringLiteral("Direitos"));
        const QVariant obrigacoes = numeroDigitado(txtObrigacoes, QStringLiteral("Obrigações"));
        const QVariant receitas = numeroDigitado(txtReceitas, QStringLiteral("Receitas"));
        const QVariant despesas = numeroDigitado(txtDespesas, QStringLiteral("Despesas"));
        const QVariant total = numeroDigitado(txtTotal, QStringLiteral("Total do investimento"));
        ExigeMesAberto(c, empresa, mes);
        if (q->state() == db::DatasetState::Insert) {
            q->setValue(QStringLiteral("entCodigo"), empresa);
            q->setValue(QStringLiteral("mrfMesAno"), mes);
        }
        q->setValue(QStringLiteral("pesID"), pesID);
        // The grade is stored as the combo's text, the same text FormShow looks up when it loads
        // the row.
        q->setValue(QStringLiteral("entlGrauRel"), cmbRelacionamento->currentText());
        q->setValue(QStringLiteral("entlDireitos"), direitos);
        q->setValue(QStringLiteral("entlObrigacoes"), obrigacoes);
        q->setValue(QStringLiteral("entlReceitas"), receitas);
        q->setValue(QStringLiteral("entlDespesas"), despesas);
        q->setValue(QStringLiteral("entlTotal"), total);
    }
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
}

} // namespace qor
