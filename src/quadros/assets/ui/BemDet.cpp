/*
 * Builds the detail dialogs that edit one asset row: bonds, shares, other applications, real
 * estate, and a page of asset totals. ClasseDialogo hands out a factory that picks the dialog by
 * page type. Each dialog lays its controls into one grid through linha. FormShow fills the group
 * and type lists, stamps defaults on insert, then calls mostraLinha to copy the row into the
 * controls. Combo choices write straight back through grava. On post, DBNavigatorQor1BeforeAction
 * flushes typed dates, validates entrada() with VerificaBem, lets completaLinha store the
 * remaining values, and on insert stamps the keys and the next bmvID.
 */
#include "quadros/assets/ui/BemDet.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "quadros/assets/ui/CadImoveis.h"

#include <QButtonGroup>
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

using namespace ativos;

// Returns a non-MDI form descriptor. Its create callback captures the page type and the member by
// value, so each call builds a fresh dialog of the matching subclass.
FormClassInfo ClasseDialogo(TipoPagina tipo, const MembroDialogo &membro)
{
    FormClassInfo i;
    i.className = membro.classe;
    i.mdi = false;
    i.chaveInstancia = [] { return TFormQOR::ChaveInstancia(); };
    i.create = [tipo, membro](QWidget *parent) -> TFormQOR * {
        switch (tipo) {
        case TipoPagina::Titulos: return new TfrmBemTituloDet(membro, parent);
        case TipoPagina::Acoes: return new TfrmBemAcaoDet(membro, parent);
        case TipoPagina::Outras: return new TfrmBemOutrasDet(membro, parent);
        case TipoPagina::Imoveis: return new TfrmBemImovelDet(membro, parent);
        case TipoPagina::AtivosTotais: return new TfrmAtivoTotalDet(membro, parent);
        }
        // A page type not handled in the switch yields nullptr, so the caller gets no form.
        return nullptr;
    };
    return i;
}

namespace {

// Strips one leading 'T', so "TfrmBemTituloDet" becomes "frmBemTituloDet". A name without a
// leading T is returned unchanged.
QString sem(const QString &classe) { return classe.startsWith(QLatin1Char('T')) ? classe.mid(1) : classe; }

// Invalid, null and whitespace-only values all count as empty. A numeric 0 does not, since its
// text is "0".
bool vazio(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

QString textoNumero(const QVariant &v, int casas)
{
    // The pattern takes casas zeros after the point, e.g. casas 4 gives ",#0.0000". An empty value
    // gives empty text, so the edit stays blank instead of showing 0.
    return vazio(v) ? QString() : FormataValor(v.toDouble(), QStringLiteral(",#0.") + QString(casas, QLatin1Char('0')));
}

// A number edit's value, Null while empty or not a number.
QVariant valorDe(const QLineEdit *e)
{
    // Blank or unparsable text gives an invalid QVariant, so callers can test isValid() and
    // substitute 0.0 where the row needs a number.
    double v = 0;
    if (e->text().trimmed().isEmpty() || !LeNumero(e->text(), &v))
        return QVariant();
    return v;
}

// Items are found by their key's text, whatever type the row gives it.
void seleciona(QComboBox *c, const QVariant &chave)
{
    // Blocked so that a programmatic selection emits no index-change signals from the combo.
    QSignalBlocker b(c);
    int i = -1;
    // A null or invalid key leaves i at -1 and clears the selection. When keys repeat, the first
    // match wins, e.g. an int 5 matches item data "5".
    if (chave.isValid() && !chave.isNull())
        for (int k = 0; k < c->count() && i < 0; ++k)
            if (c->itemData(k).toString() == chave.toString())
                i = k;
    c->setCurrentIndex(i);
}

// Only an 8-character string is masked, e.g. "12345678" becomes "12.345-678". Any other length is
// returned as given.
QString cep(const QString &t) { return t.size() == 8 ? t.left(2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('-') + t.mid(5) : t; }

} // namespace

// ===========================================================================
// TfrmBemDet
// ===========================================================================
TfrmBemDet::TfrmBemDet(const MembroDialogo &membro, Classe classe, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_membro(membro)
    , m_classe(classe)
{
    setObjectName(sem(membro.classe));
    setWindowTitle(membro.titulo);
    setQuadroBase(membro.quadro);
    setValidaQuadros(QString::number(membro.quadro));
    setPosicionarCentro(true);
    corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnlCampos"));
    grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 6, 10, 10);
    // Column 1 takes the spare width, so the inputs grow while the labels in column 0 keep their
    // size.
    grade->setColumnStretch(1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 40, 0, 0);
    lay->addWidget(corpo);
    lay->addStretch(1);
    // Post closes the dialog. Moving to another row re-runs mostraLinha, because the combos and
    // number edits are filled by hand rather than bound to the row.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            Close();
        else if (b == NavigateBtn::nbFirst || b == NavigateBtn::nbPrior || b == NavigateBtn::nbNext || b == NavigateBtn::nbLast)
            mostraLinha();
    });
}

// True only while DataSource1's query is in Insert or Edit state. A missing query counts as not
// editing, and grava depends on this.
bool TfrmBemDet::editando() const
{
    db::Query *q = DataSource1();
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

bool TfrmBemDet::inserindo() const
{
    db::Query *q = DataSource1();
    return q && q->state() == db::DatasetState::Insert;
}

// Connection, company and reference month are read from the global selection on every call, not
// kept in the dialog.
db::Connection &TfrmBemDet::conexao() const { return *selecao().ConexaoPrincipal(); }
QString TfrmBemDet::empresa() const { return selecao().EmpresaSelecionada(); }
QDate TfrmBemDet::mes() const { return selecao().MesReferenciaSelecionado(); }

// Returns an invalid QVariant when there is no query, the query is closed, or the field is absent.
// The same code can therefore read tables that lack some columns.
QVariant TfrmBemDet::valor(const char *campo) const
{
    db::Query *q = DataSource1();
    return q && q->isActive() && q->findField(QLatin1String(campo)) ? q->value(QLatin1String(campo)) : QVariant();
}

void TfrmBemDet::grava(const char *campo, const QVariant &v)
{
    // Writes are silently dropped unless the row is being edited and has the field, so refreshing
    // code run while browsing never changes the row.
    if (editando() && DataSource1()->findField(QLatin1String(campo)))
        DataSource1()->setValue(QLatin1String(campo), v);
}

// Appends one grid row: an optional label in column 0, and in column 1 either w alone or w
// followed by w2, which takes the stretch.
void TfrmBemDet::linha(const QString &titulo, QWidget *w, QWidget *w2)
{
    // rowCount is the next free row, because every builder here appends at the bottom.
    const int r = grade->rowCount();
    if (!titulo.isEmpty())
        grade->addWidget(new QLabel(titulo, corpo), r, 0);
    if (w2) {
        auto *h = new QWidget(corpo);
        auto *hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(w);
        hl->addWidget(w2, 1);
        grade->addWidget(h, r, 1);
    } else {
        grade->addWidget(w, r, 1);
    }
}

// cinza(w, true) passes false to DefineCorControle, the same flag the read-only display edits are
// given.
void TfrmBemDet::cinza(QWidget *w, bool c) { DefineCorControle(w, !c); }

// A display edit that is read-only and takes no focus, so Tab skips it.
QLineEdit *TfrmBemDet::somenteLeitura(const char *nome)
{
    auto *e = new QLineEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
    return e;
}

// Number edits are not added to m_controles here. Callers register them under their field name
// when a validation error must find them.
TZORPAFloatEdit *TfrmBemDet::numero(const char *nome, int casas)
{
    auto *e = new TZORPAFloatEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setDecimalPlaces(casas);
    e->setAlignmentProp(Qt::AlignRight);
    return e;
}

// Data-aware edits are registered under the lowercase field name. FormShow uses that key for the
// hints, and focaCampo uses it to focus the control a failed check names. A tamanho of 0 or less
// keeps the default maximum length.
TZORPADBEdit *TfrmBemDet::texto(const char *nome, const char *campo, int tamanho)
{
    auto *e = new TZORPADBEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setDataField(QLatin1String(campo));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    m_controles.insert(QString::fromLatin1(campo).toLower(), e);
    return e;
}

TZORPADBCPFCNPJ *TfrmBemDet::cnpj(const char *nome, const char *campo)
{
    auto *e = new TZORPADBCPFCNPJ(corpo);
    e->setObjectName(QLatin1String(nome));
    e->SetMode(TPFPJMode::mCNPJ);
    e->setDataField(QLatin1String(campo));
    m_controles.insert(QString::fromLatin1(campo).toLower(), e);
    return e;
}

TZORPADBDateEdit *TfrmBemDet::data(const char *nome, const char *campo)
{
    auto *e = new TZORPADBDateEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setDataField(QLatin1String(campo));
    m_controles.insert(QString::fromLatin1(campo).toLower(), e);
    return e;
}

void TfrmBemDet::criaGrupoETipo()
{
    // The group row exists only when the member has some grouping. Group items carry the code as
    // data and the name at UserRole+1.
    if (m_membro.grupos != EscolhaGrupo::SemGrupo) {
        cmbGrupo = new QComboBox(corpo);
        cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
        txtGrupo = somenteLeitura("txtGrupo");
        txtGrupo->setToolTip(QStringLiteral("Nome do Grupo"));
        linha(QStringLiteral("Grupo:"), cmbGrupo, txtGrupo);
        // A new group reloads the type list, then writes the group and that group's first type.
        // m_guarda is held true only around those writes.
        connect(cmbGrupo, &QComboBox::activated, this, [this] {
            txtGrupo->setText(cmbGrupo->currentData(Qt::UserRole + 1).toString());
            m_guarda = true;
            carregaTipos();
            if (editando()) {
                grava("grpCodigo", cmbGrupo->currentData());
                grava("bemCodigo", m_tipos.isEmpty() ? QVariant() : QVariant(m_tipos.first().codigo));
            }
            m_guarda = false;
            // Selecting the first type comes after the writes and runs outside editing too, so the
            // combos never show a type from the previous group.
            seleciona(cmbBem, m_tipos.isEmpty() ? QVariant() : QVariant(m_tipos.first().codigo));
            txtBem->setText(tipoAtual().nome);
            tipoMudou();
        });
    }
    cmbBem = new QComboBox(corpo);
    cmbBem->setObjectName(QStringLiteral("cmbBem"));
    cmbBem->view()->setMinimumWidth(270);
    // The code shows in the box, the name beside it.
    cmbBem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbBem->setMinimumContentsLength(12);
    txtBem = somenteLeitura("txtBem");
    txtBem->setToolTip(QStringLiteral("Nome do Bem"));
    linha(QStringLiteral("Bem:"), cmbBem, txtBem);
    m_controles.insert(QStringLiteral("bemcodigo"), cmbBem);
    // A type choice is written at once, and tipoMudou lets each subclass retitle and enable its
    // fields for the new type.
    connect(cmbBem, &QComboBox::activated, this, [this] {
        txtBem->setText(tipoAtual().nome);
        grava("bemCodigo", cmbBem->currentData());
        tipoMudou();
    });
}

void TfrmBemDet::carregaGrupos()
{
    // Without a group combo (SemGrupo) there is nothing to fill.
    if (!cmbGrupo)
        return;
    const QList<Grupo> gs = Grupos(conexao(), m_classe, mes(), m_membro.grupos == EscolhaGrupo::PorEra);
    QSignalBlocker b(cmbGrupo);
    cmbGrupo->clear();
    for (const Grupo &g : gs) {
        cmbGrupo->addItem(g.codigo, g.codigo);
        cmbGrupo->setItemData(cmbGrupo->count() - 1, g.nome, Qt::UserRole + 1);
    }
    // From the single-group era on, and in the free register, the group is fixed.
    const bool fixo = m_membro.grupos == EscolhaGrupo::GrupoZero || mes() >= InicioGrupoUnico();
    const QString atual = valor("grpCodigo").toString();
    int i = cmbGrupo->findData(atual);
    // A row group not in the list falls back to the first item, or to -1 when the list is empty.
    // For example, group "07" against items "01","02" shows "01" without writing it.
    cmbGrupo->setCurrentIndex(i >= 0 ? i : (cmbGrupo->count() > 0 ? 0 : -1));
    // Choosable only while editing and while the group is not fixed.
    cmbGrupo->setEnabled(editando() && !fixo);
    txtGrupo->setText(cmbGrupo->currentData(Qt::UserRole + 1).toString());
}

void TfrmBemDet::carregaTipos()
{
    // With no group combo or no selection the group is "0". A background register then replaces
    // any group with an empty string before asking TiposDoGrupo.
    QString grupo = cmbGrupo && cmbGrupo->currentIndex() >= 0 ? cmbGrupo->currentData().toString() : QStringLiteral("0");
    if (m_membro.registroDeFundo)
        grupo.clear();
    m_tipos = TiposDoGrupo(conexao(), m_classe, grupo, mes());
    // Types in the member's tiposFora are removed before the combo is filled, so they can't be
    // picked and are never the first-type default.
    m_tipos.removeIf([this](const TipoBem &t) { return m_membro.tiposFora.contains(t.codigo); });
    QSignalBlocker b(cmbBem);
    cmbBem->clear();
    for (const TipoBem &t : m_tipos)
        cmbBem->addItem(t.codigo + QStringLiteral(" - ") + t.nome, t.codigo);
}

TipoBem TfrmBemDet::tipoAtual() const
{
    // Linear search for the selected code. It returns a default TipoBem with an empty code and
    // name when nothing is selected or the code came from the out-of-force entry mostraLinha adds.
    const QString c = cmbBem->currentData().toString();
    for (const TipoBem &t : m_tipos)
        if (t.codigo == c)
            return t;
    return {};
}

void TfrmBemDet::FormShow()
{
    // Order matters: the lists are filled before the defaults so the first group and type exist to
    // be written, and the defaults come before mostraLinha so the controls show them.
    if (!DataSource1())
        return;
    // The controls' catalogue fields, for the hints and the rules popup.
    const QString tabela = m_membro.quadro == 62 ? QStringLiteral("AtivosLivres") : QStringLiteral("BensVinculados");
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it)
        if (!it.value()->objectName().isEmpty())
            RegisterControlInfo(it.value()->objectName(), tabela, it.key(), QString(), 0);
    carregaGrupos();
    carregaTipos();
    // A new row is stamped with company, month, operation, plan situation, group and first type,
    // then the subclass adds its own defaults.
    if (inserindo()) {
        grava("entCodigo", empresa());
        grava("mrfMesAno", mes());
        grava("bmvOperacaoVinculada", m_membro.operacao);
        grava("bmvSituPlano", m_membro.situacao);
        grava("grpCodigo", cmbGrupo && cmbGrupo->currentIndex() >= 0 ? cmbGrupo->currentData() : QVariant(QStringLiteral("0")));
        grava("bemCodigo", m_tipos.isEmpty() ? QVariant() : QVariant(m_tipos.first().codigo));
        // Fund fields are written only for background registers or members carrying a fund CNPJ.
        // entCodigoFundo takes the selected company in both cases.
        if (m_membro.registroDeFundo || !m_membro.funCGC.isEmpty()) {
            if (!m_membro.funCGC.isEmpty())
                grava("funCGC", m_membro.funCGC);
            grava("entCodigoFundo", empresa());
            if (!m_membro.cnpjfiqe.isEmpty())
                grava("cnpjfiqe", m_membro.cnpjfiqe);
        }
        defaultsNovo();
    }
    mostraLinha();
}

void TfrmBemDet::mostraLinha()
{
    if (cmbGrupo) {
        seleciona(cmbGrupo, valor("grpCodigo"));
        txtGrupo->setText(cmbGrupo->currentData(Qt::UserRole + 1).toString());
    }
    const QVariant bem = valor("bemCodigo");
    seleciona(cmbBem, bem);
    // The stale-kind entry is added only while browsing. While editing, an unlisted code leaves
    // the combo empty, so it can't be kept by choosing it.
    if (cmbBem->currentIndex() < 0 && !vazio(bem) && !editando()) {
        // A kind no longer in force still shows its stored name.
        cmbBem->addItem(bem.toString() + QStringLiteral(" - ") + valor("bemNome").toString(), bem.toString());
        seleciona(cmbBem, bem);
    }
    // The name comes from the type list when the code is known there, otherwise from the row's
    // stored bemNome.
    txtBem->setText(tipoAtual().nome.isEmpty() ? valor("bemNome").toString() : tipoAtual().nome);
    tipoMudou();
}

EntradaBem TfrmBemDet::entrada() const
{
    EntradaBem e;
    e.bemCodigo = cmbBem->currentData().toString();
    // tipoConhecido asks the database whether the code is in force for the month, and only when a
    // code is selected.
    e.tipoConhecido = !e.bemCodigo.isEmpty() && TipoVigente(conexao(), m_classe, e.bemCodigo, mes());
    e.fundo = tipoAtual().fundo;
    return e;
}

void TfrmBemDet::focaCampo(const QString &campo)
{
    // Keys are lowercase, so the lookup ignores case. An unregistered field focuses nothing.
    if (QWidget *w = m_controles.value(campo.toLower()))
        w->setFocus();
}

void TfrmBemDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base action runs first. Only a post made while editing goes on to the checks and writes
    // below.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    // Dates typed but not yet left reach the row too (read all first: a
    // write reloads the other edits).
    QList<std::pair<QString, QVariant>> datas;
    // Only writable date edits with pending text are flushed. A typed text that is not a valid
    // date is stored as null.
    for (TZORPADBDateEdit *d : findChildren<TZORPADBDateEdit *>())
        if (d->hasPendingText() && !d->isReadOnly())
            datas.append({d->DataField(), d->Date().isValid() ? QVariant(d->Date()) : QVariant()});
    for (const auto &[campo, v] : datas)
        DataSource1()->setValue(campo, v);
    // Validation runs before any value is stored. A failure shows the message, focuses the named
    // control and throws EAbortNavegacao to stop the post.
    const ErroCampo e = VerificaBem(m_classe, entrada());
    if (!e.ok()) {
        showError(e.mensagem);
        focaCampo(e.campo);
        throw EAbortNavegacao();
    }
    // The type is written again from the combo, so an unchanged selection still reaches the row
    // before the subclass completes it.
    grava("bemCodigo", cmbBem->currentData());
    completaLinha();
    if (inserindo()) {
        grava("entCodigo", empresa());
        grava("mrfMesAno", mes());
        grava("bmvOperacaoVinculada", m_membro.operacao);
        grava("bmvSituPlano", m_membro.situacao);
        // An empty group is stored as "0".
        if (vazio(valor("grpCodigo")))
            grava("grpCodigo", QStringLiteral("0"));
        // bmvID is assigned last, per company and month for the member's table. Share members use
        // the share numbering, all others the general one.
        grava("bmvID", m_membro.numeraComoAcoes ? ProximoBmvIDAcoes(conexao(), empresa(), mes(), m_membro.tabela)
                                                : ProximoBmvID(conexao(), empresa(), mes(), m_membro.tabela));
    }
}

// ===========================================================================
// TfrmBemValorDet
// ===========================================================================
TfrmBemValorDet::TfrmBemValorDet(const MembroDialogo &membro, Classe classe, QWidget *parent)
    : TfrmBemDet(membro, classe, parent)
{
}

void TfrmBemValorDet::criaNegociacao(const QString &titulo)
{
    // The negotiation box spans both grid columns.
    auto *g = new QGroupBox(titulo, corpo);
    g->setObjectName(QStringLiteral("gbxnegociacao"));
    auto *h = new QHBoxLayout(g);
    h->addWidget(new QLabel(QStringLiteral("Código:"), g));
    DlCbNegociacao = new QComboBox(g);
    DlCbNegociacao->setObjectName(QStringLiteral("DlCbNegociacao"));
    DlCbNegociacao->view()->setMinimumWidth(270);
    edtnegociacao = new QLineEdit(g);
    edtnegociacao->setObjectName(QStringLiteral("edtnegociacao"));
    edtnegociacao->setReadOnly(true);
    edtnegociacao->setFocusPolicy(Qt::NoFocus);
    edtnegociacao->setToolTip(QStringLiteral("Descrição do Tipo de Negociação"));
    DefineCorControle(edtnegociacao, false);
    h->addWidget(DlCbNegociacao);
    h->addWidget(edtnegociacao, 1);
    grade->addWidget(g, grade->rowCount(), 0, 1, 2);
    // The type list excludes the member's negociacaoFora. Item text is the numeric id, with the
    // description at UserRole+1.
    m_negociacao = TiposNegociacao(conexao(), m_membro.negociacaoFora);
    for (const TipoCodigo &t : m_negociacao) {
        DlCbNegociacao->addItem(QString::number(t.id), t.id);
        DlCbNegociacao->setItemData(DlCbNegociacao->count() - 1, t.descricao, Qt::UserRole + 1);
    }
    // A choice writes Tpnid and calls negociacaoMudou, so the bond dialog can enable or disable
    // marking.
    connect(DlCbNegociacao, &QComboBox::activated, this, [this] {
        edtnegociacao->setText(DlCbNegociacao->currentData(Qt::UserRole + 1).toString());
        grava("Tpnid", DlCbNegociacao->currentData());
        negociacaoMudou();
    });
}

void TfrmBemValorDet::criaValores(const QString &rotuloUnit)
{
    // The quantity label is a member so tipoMudou can retitle it.
    lblQtd = new QLabel(QStringLiteral("Quantidade de Títulos:"), corpo);
    lblQtd->setObjectName(QStringLiteral("lblQtd"));
    txtQtd = numero("txtQtd", 2);
    const int r = grade->rowCount();
    grade->addWidget(lblQtd, r, 0);
    grade->addWidget(txtQtd, r, 1);
    m_controles.insert(QStringLiteral("bmvquantidade"), txtQtd);
    txtValorUnit = numero("txtValorUnit", 6);
    linha(rotuloUnit, txtValorUnit);
    m_controles.insert(QStringLiteral("bmvvalorunitario"), txtValorUnit);
    txtAval = numero("txtAval", 2);
    txtAval->setReadOnly(true);
    txtAval->setFocusPolicy(Qt::NoFocus);
    txtAval->setProperty("qorDesignReadOnly", true);
    linha(QStringLiteral("Valor de Avaliação:"), txtAval);
    // Every keystroke in quantity or unit price recomputes the valuation. recalcula itself does
    // nothing while browsing.
    connect(txtQtd, &QLineEdit::textChanged, this, [this] { recalcula(); });
    connect(txtValorUnit, &QLineEdit::textChanged, this, [this] { recalcula(); });
}

void TfrmBemValorDet::criaVaR()
{
    // Members without VaR get no VaR row, and TxtPerVar stays unset for the later checks.
    if (!m_membro.temVaR)
        return;
    TxtPerVar = numero("TxtPerVar", 2);
    linha(m_membro.rotuloVaR, TxtPerVar);
    m_controles.insert(QStringLiteral("bmvvar"), TxtPerVar);
}

void TfrmBemValorDet::criaRendimento(const char *painel, const char *hint, const char *taxa)
{
    auto *pre = new QGroupBox(QStringLiteral("Pré/Pós Fixado"), corpo);
    pre->setObjectName(QLatin1String(painel));
    pre->setToolTip(QString::fromUtf8(hint));
    auto *ph = new QHBoxLayout(pre);
    rbPre = new QRadioButton(QStringLiteral("Pré"), pre);
    rbPre->setObjectName(QStringLiteral("rbPre"));
    rbPos = new QRadioButton(QStringLiteral("Pós"), pre);
    rbPos->setObjectName(QStringLiteral("rbPos"));
    ph->addWidget(rbPre);
    ph->addWidget(rbPos);
    grade->addWidget(pre, grade->rowCount(), 0, 1, 2);
    // The Pré button stands for the bmvtipofixado field, so a failed check on that field focuses
    // it.
    m_controles.insert(QStringLiteral("bmvtipofixado"), rbPre);
    txtTaxa = numero(taxa, 4);
    txtTaxa->setMaxLength(10);
    linha(QStringLiteral("Taxa de Juros / Indexador:"), txtTaxa);
    m_controles.insert(QStringLiteral("bmvtaxajuros"), txtTaxa);
}

// Builds three date columns. The purchase date is skipped when semDataCompra is set, and coluna
// advances only for added dates. For example, without it, Emissão is column 0 and Vencimento
// column 1. The suffix makes names such as "txtDataEmissaoTitulos".
void TfrmBemValorDet::criaDatas(const QString &sufixo)
{
    auto *gd = new QGroupBox(QStringLiteral("Datas"), corpo);
    auto *hd = new QGridLayout(gd);
    const QList<std::pair<const char *, const char *>> datas{
        {"Emissão", "bmvDataEmissao"}, {"Compra", "bmvDataAquisicao"}, {"Vencimento", "bmvDataVencimento"}};
    const QStringList nomes{QStringLiteral("txtDataEmissao"), QStringLiteral("txtDataCompra"), QStringLiteral("txtDataVencimento")};
    int coluna = 0;
    for (int i = 0; i < datas.size(); ++i) {
        if (i == 1 && m_membro.semDataCompra)
            continue;
        hd->addWidget(new QLabel(QString::fromUtf8(datas[i].first), gd), 0, coluna);
        hd->addWidget(data((nomes[i] + sufixo).toLatin1().constData(), datas[i].second), 1, coluna);
        ++coluna;
    }
    grade->addWidget(gd, grade->rowCount(), 0, 1, 2);
}

void TfrmBemValorDet::recalcula()
{
    // Nothing is computed while browsing or before the quantity edit exists.
    if (!editando() || !txtQtd)
        return;
    DefineCorControle(txtAval, false);
    // A blank quantity stores a valuation of 0 and shows "0,00" or similar through FormataValor.
    if (txtQtd->text().trimmed().isEmpty()) {
        grava("bmvValorAvaliacao", 0.0);
        txtAval->setText(FormataValor(0, QStringLiteral(",#0.00")));
        return;
    }
    double q = 0, u = 0;
    // If either number fails to parse, the stored valuation and its display are left as they were.
    if (!LeNumero(txtQtd->text(), &q) || !LeNumero(txtValorUnit->text(), &u))
        return;
    const double v = Avaliacao(q, u);
    grava("bmvValorAvaliacao", v);
    txtAval->setText(FormataValor(v, QStringLiteral(",#0.00")));
}

void TfrmBemValorDet::mostraLinha()
{
    TfrmBemDet::mostraLinha();
    const int tpn = valor("Tpnid").toInt();
    // A Tpnid that is empty, zero or kSemNegociacao shows no negotiation selected.
    seleciona(DlCbNegociacao, vazio(valor("Tpnid")) || tpn == 0 || tpn == kSemNegociacao ? QVariant() : QVariant(tpn));
    edtnegociacao->setText(DlCbNegociacao->currentData(Qt::UserRole + 1).toString());
    {
        // Blocked so filling the two edits does not trigger recalcula twice. The single call at
        // the end covers both.
        QSignalBlocker b1(txtQtd), b2(txtValorUnit);
        txtQtd->setText(textoNumero(valor("bmvQuantidade"), txtQtd->DecimalPlaces()));
        txtValorUnit->setText(textoNumero(valor("bmvValorUnitario"), txtValorUnit->DecimalPlaces()));
    }
    txtAval->setText(textoNumero(valor("bmvValorAvaliacao"), 2));
    // Computed, never typed.
    txtAval->setReadOnly(true);
    cinza(txtAval, true);
    if (TxtPerVar)
        TxtPerVar->setText(textoNumero(valor("bmvVAR"), 2));
    if (rbPre) {
        const QString f = valor("bmvTipoFixado").toString().toUpper();
        // Auto-exclusion is turned off so both buttons can end up unchecked when the stored value
        // is neither PRE nor POS. The comparison ignores case.
        rbPre->setAutoExclusive(false);
        rbPos->setAutoExclusive(false);
        rbPre->setChecked(f == QLatin1String("PRE"));
        rbPos->setChecked(f == QLatin1String("POS"));
        rbPre->setAutoExclusive(true);
        rbPos->setAutoExclusive(true);
        txtTaxa->setText(textoNumero(valor("bmvTaxaJuros"), 4));
    }
    // Binding a row recomputes its valuation from what it holds.
    recalcula();
    negociacaoMudou();
}

void TfrmBemValorDet::defaultsNovo()
{
    // A new row starts with the first allowed negotiation, no marking, a null quantity and a zero
    // unit price.
    grava("Tpnid", m_negociacao.isEmpty() ? QVariant() : QVariant(m_negociacao.first().id));
    grava("Tpmid", kSemMarcacao);
    grava("bmvQuantidade", QVariant());
    grava("bmvValorUnitario", 0.0);
}

void TfrmBemValorDet::tipoMudou()
{
    const TipoBem t = tipoAtual();
    if (lblQtd) {
        // Fund types count quotas with 9 decimals; other types count titles with 2.
        lblQtd->setText(t.fundo ? QStringLiteral("Quantidade de Quotas:") : QStringLiteral("Quantidade de Títulos:"));
        txtQtd->setDecimalPlaces(t.fundo ? 9 : 2);
        if (!txtQtd->text().trimmed().isEmpty()) {
            try {
                // Existing text is re-formatted to the new decimals. A failure is ignored and the
                // text stays as typed.
                txtQtd->FormataTexto();
            } catch (const std::exception &) {
            }
        }
    }
    if (TxtPerVar) {
        // VaR is allowed only for type codes listed in tiposVaR, compared as integers, so a
        // non-numeric code compares as 0.
        const bool varOk = m_membro.tiposVaR.contains(t.codigo.toInt());
        if (editando()) {
            TxtPerVar->setReadOnly(!varOk);
            TxtPerVar->setEnabled(varOk);
            cinza(TxtPerVar, !varOk);
            // For a known type without VaR, the value is cleared from both the edit and the row.
            // With no type selected, it is kept.
            if (!varOk && !t.codigo.isEmpty()) {
                TxtPerVar->clear();
                grava("bmvVAR", QVariant());
            }
        }
    }
}

EntradaBem TfrmBemValorDet::entrada() const
{
    EntradaBem e = TfrmBemDet::entrada();
    // Quantity and unit price go to VerificaBem as raw text, so the check sees exactly what was
    // typed.
    e.quantidade = txtQtd->text();
    e.unitario = txtValorUnit->text();
    if (rbPre) {
        // Neither button checked is reported as an empty string.
        e.tipoFixado = rbPre->isChecked() ? QStringLiteral("PRE") : rbPos->isChecked() ? QStringLiteral("POS") : QString();
        e.emissao = valor("bmvDataEmissao").toDate();
        e.aquisicao = valor("bmvDataAquisicao").toDate();
        // Dates are reported only by dialogs that have the fixed-rate panel.
        e.vencimento = valor("bmvDataVencimento").toDate();
    }
    return e;
}

void TfrmBemValorDet::completaLinha()
{
    // The shown quantity, as re-formatted to its decimals, is what is stored.
    try {
        if (!txtQtd->text().trimmed().isEmpty())
            txtQtd->FormataTexto();
    } catch (const std::exception &) {
    }
    // A blank or unparsable quantity is stored as 0.0, while a blank unit price is stored as null.
    grava("bmvQuantidade", valorDe(txtQtd).isValid() ? valorDe(txtQtd) : QVariant(0.0));
    grava("bmvValorUnitario", valorDe(txtValorUnit));
    recalcula();
    // VaR is stored only while its edit is writable, so a type without VaR keeps the null
    // tipoMudou wrote.
    if (TxtPerVar && !TxtPerVar->isReadOnly())
        grava("bmvVAR", valorDe(TxtPerVar));
    // No negotiation chosen is stored as kSemNegociacao.
    if (DlCbNegociacao->currentIndex() < 0)
        grava("Tpnid", kSemNegociacao);
    else
        grava("Tpnid", DlCbNegociacao->currentData());
    if (rbPre) {
        // Here neither button checked is stored as POS. VerificaBem already received the empty
        // value from entrada before this runs.
        grava("bmvTipoFixado", rbPre->isChecked() ? QStringLiteral("PRE") : QStringLiteral("POS"));
        grava("bmvTaxaJuros", valorDe(txtTaxa));
    }
}

// ===========================================================================
// Bonds
// ===========================================================================
TfrmBemTituloDet::TfrmBemTituloDet(const MembroDialogo &membro, QWidget *parent)
    : TfrmBemValorDet(membro, Classe::Titulos, parent)
{
    // Builds group/type, fixed-rate panel, negotiation, marking, values, optional purchase price,
    // dates and SELIC code, in that order.
    resize(520, 560);
    criaGrupoETipo();
    criaRendimento("pnlPrefixadoTitulos", "Opções de rendimento", "txtTaxaTitulos");
    criaNegociacao(QStringLiteral("Tipo de Negociação "));

    auto *gm = new QGroupBox(QStringLiteral("Tipo de Marcação"), corpo);
    gm->setObjectName(QStringLiteral("gbxmarcacao"));
    auto *hm = new QHBoxLayout(gm);
    hm->addWidget(new QLabel(QStringLiteral("Código"), gm));
    DlCbMarcacao = new QComboBox(gm);
    DlCbMarcacao->setObjectName(QStringLiteral("DlCbMarcacao"));
    edtmarcacao = new QLineEdit(gm);
    edtmarcacao->setObjectName(QStringLiteral("edtmarcacao"));
    edtmarcacao->setReadOnly(true);
    edtmarcacao->setFocusPolicy(Qt::NoFocus);
    edtmarcacao->setToolTip(QStringLiteral("Descrição do Tipo de Marcação"));
    DefineCorControle(edtmarcacao, false);
    hm->addWidget(DlCbMarcacao);
    hm->addWidget(edtmarcacao, 1);
    grade->addWidget(gm, grade->rowCount(), 0, 1, 2);
    // Marking items show the numeric id and carry the description at UserRole+1.
    m_marcacao = TiposMarcacao(conexao());
    for (const TipoCodigo &t : m_marcacao) {
        DlCbMarcacao->addItem(QString::number(t.id), t.id);
        DlCbMarcacao->setItemData(DlCbMarcacao->count() - 1, t.descricao, Qt::UserRole + 1);
    }
    // A marking choice only writes Tpmid. Nothing else depends on it.
    connect(DlCbMarcacao, &QComboBox::activated, this, [this] {
        edtmarcacao->setText(DlCbMarcacao->currentData(Qt::UserRole + 1).toString());
        grava("Tpmid", DlCbMarcacao->currentData());
    });

    criaValores(QStringLiteral("Preço Unitário:"));
    // The purchase price row exists only for members with valorCompra.
    if (m_membro.valorCompra) {
        txtValorCompra = numero("txtValorCompra", 6);
        linha(QStringLiteral("Preço de Compra:"), txtValorCompra);
    }
    criaDatas(QStringLiteral("Titulos"));
    linha(QStringLiteral("Código SELIC/CETIP:"), texto("txtSelicCetipTitulos", "bmvCodSelicCetip", 12));
}

void TfrmBemTituloDet::mostraLinha()
{
    TfrmBemValorDet::mostraLinha();
    // Zero, empty or kSemMarcacao shows no marking selected.
    const int tpm = valor("Tpmid").toInt();
    seleciona(DlCbMarcacao, vazio(valor("Tpmid")) || tpm == 0 || tpm == kSemMarcacao ? QVariant() : QVariant(tpm));
    edtmarcacao->setText(DlCbMarcacao->currentData(Qt::UserRole + 1).toString());
    if (txtValorCompra)
        txtValorCompra->setText(textoNumero(valor("bmvValorCompra"), 6));
    // A new bond starts from a zero quantity.
    if (inserindo() && txtQtd->text().isEmpty())
        txtQtd->setText(FormataValor(0, QStringLiteral(",#0.00")));
    // The base mostraLinha already ran negociacaoMudou, but before the marking was selected. This
    // second call applies the type-1 rule to the selection just made.
    negociacaoMudou();
}

void TfrmBemTituloDet::defaultsNovo()
{
    TfrmBemValorDet::defaultsNovo();
    // A new bond starts as negotiation type 1, which takes no marking.
    grava("Tpnid", 1);
    if (m_membro.valorCompra)
        grava("bmvValorCompra", 0.0);
}

void TfrmBemTituloDet::negociacaoMudou()
{
    // Does nothing until the marking combo has been built.
    if (!DlCbMarcacao)
        return;
    const bool tipo1 = DlCbNegociacao->currentData().toInt() == 1;
    // Negotiation type 1 clears and locks the marking. Other types unlock it while editing and, if
    // none is chosen, pick and write the first marking.
    if (tipo1) {
        DlCbMarcacao->setCurrentIndex(-1);
        edtmarcacao->clear();
        DlCbMarcacao->setEnabled(false);
        cinza(DlCbMarcacao, true);
    } else {
        DlCbMarcacao->setEnabled(editando());
        cinza(DlCbMarcacao, !editando());
        if (editando() && DlCbMarcacao->currentIndex() < 0 && DlCbMarcacao->count() > 0) {
            DlCbMarcacao->setCurrentIndex(0);
            edtmarcacao->setText(DlCbMarcacao->currentData(Qt::UserRole + 1).toString());
            grava("Tpmid", DlCbMarcacao->currentData());
        }
    }
    if (txtValorCompra) {
        // The purchase price is writable only for negotiation type 1 while editing.
        const bool pode = tipo1 && editando();
        txtValorCompra->setReadOnly(!pode);
        cinza(txtValorCompra, !pode);
    }
}

EntradaBem TfrmBemTituloDet::entrada() const
{
    EntradaBem e = TfrmBemValorDet::entrada();
    // A blank unit price is reported as "0".
    e.unitario = txtValorUnit->text().trimmed().isEmpty() ? QStringLiteral("0") : txtValorUnit->text();
    return e;
}

void TfrmBemTituloDet::completaLinha()
{
    TfrmBemValorDet::completaLinha();
    const bool tipo1 = DlCbNegociacao->currentData().toInt() == 1;
    // Type 1 or no marking stores kSemMarcacao. The purchase price keeps its parsed value (0.0 if
    // blank) only for type 1; any other type stores 0.0.
    grava("Tpmid", tipo1 || DlCbMarcacao->currentIndex() < 0 ? QVariant(kSemMarcacao) : DlCbMarcacao->currentData());
    if (txtValorCompra)
        grava("bmvValorCompra", tipo1 ? (valorDe(txtValorCompra).isValid() ? valorDe(txtValorCompra) : QVariant(0.0)) : QVariant(0.0));
}

// ===========================================================================
// Shares
// ===========================================================================
TfrmBemAcaoDet::TfrmBemAcaoDet(const MembroDialogo &membro, QWidget *parent)
    : TfrmBemValorDet(membro, Classe::Acoes, parent)
{
    // Builds group/type, share, issuer, negotiation and values, with VaR last.
    resize(520, 470);
    criaGrupoETipo();
    auto *ga = new QGroupBox(QStringLiteral("Ação"), corpo);
    ga->setObjectName(QStringLiteral("pnlAcoes"));
    auto *ha = new QGridLayout(ga);
    ha->addWidget(new QLabel(QStringLiteral("Código"), ga), 0, 0);
    ha->addWidget(new QLabel(QStringLiteral("Nome"), ga), 0, 1);
    ha->addWidget(new QLabel(QStringLiteral("Tipo"), ga), 0, 2);
    cmbAcao = new QComboBox(ga);
    cmbAcao->setObjectName(QStringLiteral("cmbAcao"));
    cmbAcao->view()->setMinimumWidth(250);
    txtNomeAcao = new QLineEdit(ga);
    txtNomeAcao->setObjectName(QStringLiteral("txtNomeAcao"));
    txtPapel = new QLineEdit(ga);
    txtPapel->setObjectName(QStringLiteral("txtPapel"));
    for (QLineEdit *e : {txtNomeAcao, txtPapel}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        DefineCorControle(e, false);
    }
    ha->addWidget(cmbAcao, 1, 0);
    ha->addWidget(txtNomeAcao, 1, 1);
    ha->addWidget(txtPapel, 1, 2);
    grade->addWidget(ga, grade->rowCount(), 0, 1, 2);
    m_controles.insert(QStringLiteral("accodigo"), cmbAcao);
    // Shares in force for the month: code as data, name at UserRole+1, paper at UserRole+2.
    for (const Acao &a : AcoesVigentes(conexao(), mes())) {
        cmbAcao->addItem(a.codigo + QStringLiteral(" - ") + a.nome, a.codigo);
        cmbAcao->setItemData(cmbAcao->count() - 1, a.nome, Qt::UserRole + 1);
        cmbAcao->setItemData(cmbAcao->count() - 1, a.papel, Qt::UserRole + 2);
    }
    // A share choice writes acCodigo, then mostraAcao re-reads the row. Outside editing the write
    // is dropped and the row's own share is shown again.
    connect(cmbAcao, &QComboBox::activated, this, [this] {
        grava("acCodigo", cmbAcao->currentData());
        mostraAcao();
    });

    pnlEmitente = new QGroupBox(QStringLiteral("Emitente"), corpo);
    pnlEmitente->setObjectName(QStringLiteral("pnlEmitente"));
    auto *he = new QGridLayout(pnlEmitente);
    he->addWidget(new QLabel(QStringLiteral("CNPJ:"), pnlEmitente), 0, 0);
    auto *c = cnpj("ZORPADBCPFCNPJ1", "bmvCGCEmitente");
    // Moved into the issuer panel; its m_controles entry still points at it.
    c->setParent(pnlEmitente);
    he->addWidget(c, 0, 1);
    he->addWidget(new QLabel(QStringLiteral("Nome:"), pnlEmitente), 1, 0);
    auto *n = texto("txtNomeEmitente", "bmvNomeEmitente", 50);
    n->setParent(pnlEmitente);
    he->addWidget(n, 1, 1);
    grade->addWidget(pnlEmitente, grade->rowCount(), 0, 1, 2);
    criaNegociacao(QStringLiteral("Tipo de Negociação "));
    criaValores(QStringLiteral("Valor Unitário:"));
    // The unit price takes 15 characters for operation "T", otherwise 10.
    txtValorUnit->setMaxLength(m_membro.operacao == QLatin1String("T") ? 15 : 10);
    criaVaR();
}

void TfrmBemAcaoDet::mostraAcao()
{
    // Display follows the row's acCodigo, not the combo. An empty code clears the selection and
    // both names.
    const QString ac = valor("acCodigo").toString();
    seleciona(cmbAcao, ac.isEmpty() ? QVariant() : QVariant(ac));
    txtNomeAcao->setText(cmbAcao->currentData(Qt::UserRole + 1).toString());
    txtPapel->setText(cmbAcao->currentData(Qt::UserRole + 2).toString());
}

void TfrmBemAcaoDet::mostraLinha()
{
    TfrmBemValorDet::mostraLinha();
    mostraAcao();
    // A new share position waits for its quantity to be typed.
    if (inserindo())
        txtQtd->clear();
}

void TfrmBemAcaoDet::defaultsNovo()
{
    TfrmBemValorDet::defaultsNovo();
    grava("bmvQuantidade", 0.0);
}

void TfrmBemAcaoDet::tipoMudou()
{
    TfrmBemValorDet::tipoMudou();
    const TipoBem t = tipoAtual();
    // Replaces the base's "Títulos" label; fund types are headed as administrator rather than
    // issuer.
    lblQtd->setText(t.fundo ? QStringLiteral("Quantidade de Quotas:") : QStringLiteral("Quantidade de Ações:"));
    pnlEmitente->setTitle(t.fundo ? QStringLiteral("Administrador") : QStringLiteral("Emitente"));
    // Fund types carry no share: the code is cleared while editing and the share combo is locked.
    if (t.fundo) {
        if (editando() && !vazio(valor("acCodigo")))
            grava("acCodigo", QVariant());
        cmbAcao->setEnabled(false);
        cinza(cmbAcao, true);
    } else {
        cmbAcao->setEnabled(editando());
        cinza(cmbAcao, !editando());
        // A share kind in a row without a paper takes the one the list stands on.
        if (editando() && vazio(valor("acCodigo")) && cmbAcao->count() > 0)
            grava("acCodigo", cmbAcao->itemData(cmbAcao->currentIndex() >= 0 ? cmbAcao->currentIndex() : 0));
    }
    mostraAcao();
}

EntradaBem TfrmBemAcaoDet::entrada() const
{
    EntradaBem e = TfrmBemValorDet::entrada();
    // A blank unit price is reported as "0", and the share code comes from the row.
    e.unitario = txtValorUnit->text().trimmed().isEmpty() ? QStringLiteral("0") : txtValorUnit->text();
    e.acCodigo = valor("acCodigo").toString();
    return e;
}

// ===========================================================================
// Other applications
// ===========================================================================
TfrmBemOutrasDet::TfrmBemOutrasDet(const MembroDialogo &membro, QWidget *parent)
    : TfrmBemValorDet(membro, Classe::Outras, parent)
{
    // Builds group/type, fixed-rate panel, negotiation, issuer with fund CNPJ, values, dates,
    // CETIP code and VaR.
    resize(540, 600);
    criaGrupoETipo();
    criaRendimento("pnlPrefixadoOutros", "Opções de Rendimento", "txtTaxaOutros");
    criaNegociacao(QStringLiteral("Tipo de Negociação "));

    pnlEmitente = new QGroupBox(QStringLiteral("Emitente"), corpo);
    pnlEmitente->setObjectName(QStringLiteral("pnlEmitenteOutros"));
    auto *he = new QGridLayout(pnlEmitente);
    he->addWidget(new QLabel(QStringLiteral("CNPJ:"), pnlEmitente), 0, 0);
    auto *c = cnpj("txtCGC", "bmvCGCEmitente");
    c->setParent(pnlEmitente);
    he->addWidget(c, 0, 1);
    he->addWidget(new QLabel(QStringLiteral("CNPJ do Fundo:"), pnlEmitente), 1, 0);
    txtCGCFundo = cnpj("txtCGCFundo", "bmvCGCFundo");
    txtCGCFundo->setParent(pnlEmitente);
    he->addWidget(txtCGCFundo, 1, 1);
    he->addWidget(new QLabel(QStringLiteral("Nome:"), pnlEmitente), 2, 0);
    auto *n = texto("txtNome", "bmvNomeEmitente", 50);
    n->setParent(pnlEmitente);
    he->addWidget(n, 2, 1);
    grade->addWidget(pnlEmitente, grade->rowCount(), 0, 1, 2);

    criaValores(QStringLiteral("Valor Unitário:"));
    // The renames take effect in the hint registration, because FormShow reads object names at
    // show time and m_controles still holds these same edits.
    txtQtd->setObjectName(QStringLiteral("txtQtdOutros"));
    txtValorUnit->setObjectName(QStringLiteral("txtValorUnitOutros"));
    // Both start at 9 decimals. tipoMudou then sets 9 for fund types and 6 for the others.
    txtQtd->setDecimalPlaces(9);
    txtValorUnit->setDecimalPlaces(9);
    criaDatas(QStringLiteral("Outros"));
    linha(QStringLiteral("Código CETIP/SELIC:"), texto("txtSelicCetipOutros", "bmvCodSelicCetip", 12));
    criaVaR();
}

void TfrmBemOutrasDet::defaultsNovo()
{
    TfrmBemValorDet::defaultsNovo();
    // New rows start with zero quantity and zero valuation, overriding the base's null quantity.
    grava("bmvQuantidade", 0.0);
    grava("bmvValorAvaliacao", 0.0);
}

void TfrmBemOutrasDet::tipoMudou()
{
    TfrmBemValorDet::tipoMudou();
    const TipoBem t = tipoAtual();
    pnlEmitente->setTitle(t.fundo ? QStringLiteral("Administrador") : QStringLiteral("Emitente"));
    // Both quantity and unit price switch together, e.g. from 6 to 9 decimals when a fund type is
    // chosen, re-formatting any text already present.
    const int casas = t.fundo ? 9 : 6;
    for (TZORPAFloatEdit *e : {txtQtd, txtValorUnit}) {
        e->setDecimalPlaces(casas);
        if (!e->text().trimmed().isEmpty()) {
            try {
                e->FormataTexto();
            } catch (const std::exception &) {
            }
        }
    }
    // The fund CNPJ is writable only for fund types while editing. A non-fund row has any stored
    // fund CNPJ cleared.
    const bool fundoEditavel = t.fundo && editando();
    txtCGCFundo->setReadOnly(!fundoEditavel);
    cinza(txtCGCFundo, !fundoEditavel);
    if (!t.fundo && editando() && !vazio(valor("bmvCGCFundo")))
        grava("bmvCGCFundo", QVariant());
}

EntradaBem TfrmBemOutrasDet::entrada() const
{
    EntradaBem e = TfrmBemValorDet::entrada();
    // A read-only fund CNPJ is reported as "-"; otherwise the row's value is used.
    e.cnpjFundo = txtCGCFundo->isReadOnly() ? QStringLiteral("-") : valor("bmvCGCFundo").toString();
    return e;
}

void TfrmBemOutrasDet::completaLinha()
{
    TfrmBemValorDet::completaLinha();
    // Other applications never carry a marking.
    grava("Tpmid", kSemMarcacao);
}

// ===========================================================================
// Real estate
// ===========================================================================
TfrmBemImovelDet::TfrmBemImovelDet(const MembroDialogo &membro, QWidget *parent)
    : TfrmBemDet(membro, Classe::Imoveis, parent)
{
    resize(560, 470);
    criaGrupoETipo();
    cmbRGI = new QComboBox(corpo);
    cmbRGI->setObjectName(QStringLiteral("cmbRGI"));
    cmbRGI->view()->setMinimumWidth(350);
    btnIncluiImovel = new QToolButton(corpo);
    btnIncluiImovel->setObjectName(QStringLiteral("btnIncluiImovel"));
    btnIncluiImovel->setToolTip(QStringLiteral("Cadastrar novo imóvel"));
    btnIncluiImovel->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    // The RGI combo shares its row with the button that registers a new property.
    linha(QStringLiteral("Número do RGI:"), cmbRGI, btnIncluiImovel);
    m_controles.insert(QStringLiteral("imocodigo"), cmbRGI);
    connect(cmbRGI, &QComboBox::activated, this, [this] {
        grava("imoCodigo", cmbRGI->currentData());
        mostraImovel();
    });
    // The click runs through ExecutaProtegido.
    connect(btnIncluiImovel, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiImovelClick(); }); });
    txtValor = numero("txtValor", 2);
    // The value takes 15 characters for operation "T" or members without groups, otherwise 10.
    txtValor->setMaxLength(m_membro.operacao == QLatin1String("T") || m_membro.grupos == EscolhaGrupo::SemGrupo ? 15 : 10);
    linha(QStringLiteral("Valor do Imóvel"), txtValor);
    m_controles.insert(QStringLiteral("bmvvaloravaliacao"), txtValor);
    txtDataAvaliacao = data("txtDataAvaliacao", "bmvDataAvaliacao");
    linha(QStringLiteral("Última avaliação"), txtDataAvaliacao);
    // The coverage row exists only for members with valorCobertura.
    if (m_membro.valorCobertura) {
        txtValorCobertura = numero("txtValorCobertura", 2);
        linha(QStringLiteral("Valor de Cobertura"), txtValorCobertura);
    }
    gbxImovel = new QGroupBox(QStringLiteral("Dados do imóvel"), corpo);
    gbxImovel->setObjectName(QStringLiteral("gbxImovel"));
    auto *g = new QGridLayout(gbxImovel);
    const QStringList rotulos{QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                              QStringLiteral("CEP"), QStringLiteral("Metragem"), QStringLiteral("Cartório"), QStringLiteral("Aquisição")};
    // Eight display edits in label/edit pairs, two pairs per grid row: row i/2, label column
    // (i%2)*2. For example, i=5 (Metragem) sits in row 2 with its label in column 2 and the edit
    // in column 3. The order must match the dados list, since mostraImovel maps by index.
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *e = new QLineEdit(gbxImovel);
        e->setObjectName(QStringLiteral("txtImovel") + QString::number(i));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("qorDesignReadOnly", true);
        DefineCorControle(e, false);
        g->addWidget(new QLabel(rotulos[i], gbxImovel), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        m_dadosImovel << e;
    }
    grade->addWidget(gbxImovel, grade->rowCount(), 0, 1, 2);
}

void TfrmBemImovelDet::carregaImoveis(int selecionar)
{
    QSignalBlocker b(cmbRGI);
    cmbRGI->clear();
    QList<Imovel> lista;
    // While editing, the list is the company's available properties for the month, given
    // m_imoAtual.
    if (editando()) {
        lista = ImoveisDisponiveis(conexao(), empresa(), mes(), m_imoAtual);
    } else if (!vazio(valor("imoCodigo"))) {
        // A read-only view offers the row's own property alone.
        const QString dono = vazio(valor("entCodigoImovel")) ? valor("entCodigo").toString() : valor("entCodigoImovel").toString();
        // The owner is entCodigoImovel, or entCodigo when that is empty. Only a property with a
        // positive code is listed.
        const Imovel m = LeImovel(conexao(), dono, valor("imoCodigo").toInt());
        if (m.codigo > 0)
            lista << m;
    }
    for (const Imovel &m : std::as_const(lista)) {
        cmbRGI->addItem(m.rgi + QStringLiteral(" - ") + m.endereco, m.codigo);
        // Each item keeps its details as a string list at UserRole+1, with the CEP masked and the
        // area formatted.
        const QStringList dados{m.endereco, m.bairro, m.cidade, m.uf, m.cep.isEmpty() ? QString() : cep(m.cep),
                                vazio(m.metragem) ? QString() : FormataValor(m.metragem.toDouble(), QStringLiteral(",#0.00")),
                                m.cartorio, FormataData(m.aquisicao)};
        cmbRGI->setItemData(cmbRGI->count() - 1, dados, Qt::UserRole + 1);
    }
    const int i = cmbRGI->findData(selecionar);
    // The selection is the requested code if listed. Failing that, the first item is chosen only
    // when no code was requested and the row is being inserted; otherwise nothing. For example,
    // inserting with -1 and three properties picks the first.
    cmbRGI->setCurrentIndex(i >= 0 ? i : (selecionar < 0 && cmbRGI->count() > 0 && inserindo() ? 0 : -1));
}

void TfrmBemImovelDet::mostraImovel()
{
    const QStringList dados = cmbRGI->currentData(Qt::UserRole + 1).toStringList();
    for (int i = 0; i < m_dadosImovel.size(); ++i)
        m_dadosImovel[i]->setText(dados.value(i));
}

void TfrmBemImovelDet::FormShow()
{
    if (!DataSource1())
        return;
    // Captured before the base FormShow writes any defaults, so it holds the code the row was
    // loaded with, or -1 when it has none.
    m_imoAtual = vazio(valor("imoCodigo")) ? -1 : valor("imoCodigo").toInt();
    TfrmBemDet::FormShow();
    // A new property can be registered only while editing.
    btnIncluiImovel->setEnabled(editando());
}

void TfrmBemImovelDet::defaultsNovo()
{
    // Real estate takes no marking or negotiation, and the property's owner is the selected
    // company. The first available property becomes the default.
    grava("Tpmid", kSemMarcacao);
    grava("Tpnid", kSemNegociacao);
    grava("entCodigoImovel", empresa());
    carregaImoveis(-1);
    grava("imoCodigo", cmbRGI->currentIndex() >= 0 ? cmbRGI->currentData() : QVariant());
}

void TfrmBemImovelDet::mostraLinha()
{
    TfrmBemDet::mostraLinha();
    // An empty property code asks for no particular item.
    carregaImoveis(vazio(valor("imoCodigo")) ? -1 : valor("imoCodigo").toInt());
    mostraImovel();
    txtValor->setText(textoNumero(valor("bmvValorAvaliacao"), 2));
    if (txtValorCobertura) {
        txtValorCobertura->setText(textoNumero(valor("bmvValorCobertura"), 2));
        // For members without coverageEditavel the coverage stays read-only and greyed.
        if (!m_membro.coberturaEditavel) {
            txtValorCobertura->setReadOnly(true);
            txtValorCobertura->setProperty("qorDesignReadOnly", true);
            cinza(txtValorCobertura, true);
        }
    }
}

void TfrmBemImovelDet::btnIncluiImovelClick()
{
    QString ent;
    int codigo = 0;
    // IncluiImovel fills the owner and code. When it returns false, nothing changes.
    if (!TfrmCadImoveis::IncluiImovel(ent, codigo))
        return;
    // Reloads the list so the new property can be selected, then stores it with its owner.
    carregaImoveis(codigo);
    grava("imoCodigo", codigo);
    grava("entCodigoImovel", ent);
    mostraImovel();
}

EntradaBem TfrmBemImovelDet::entrada() const
{
    EntradaBem e = TfrmBemDet::entrada();
    // Real estate has no units, so quantity and unit price are reported as "0".
    e.quantidade = QStringLiteral("0");
    e.unitario = QStringLiteral("0");
    return e;
}

void TfrmBemImovelDet::completaLinha()
{
    // A chosen property is written before the check, so the check sees the combo's choice.
    if (cmbRGI->currentIndex() >= 0)
        grava("imoCodigo", cmbRGI->currentData());
    // Only a new row requires a positive property code. Both failures below throw EQorError after
    // focusing the offending edit.
    if (inserindo() && (vazio(valor("imoCodigo")) || valor("imoCodigo").toInt() <= 0)) {
        cmbRGI->setFocus();
        throw EQorError(QStringLiteral("O número do RGI do imóvel deve ser preenchido"));
    }
    double v = 0;
    // The value must parse and be non-negative.
    if (!LeNumero(txtValor->text(), &v) || v < 0) {
        txtValor->setFocus();
        throw EQorError(QStringLiteral("\"%1\" não é um valor válido para o valor do imóvel.").arg(txtValor->text().trimmed()));
    }
    grava("bmvValorAvaliacao", valorDe(txtValor));
    // Coverage is checked and stored only while its edit is writable.
    if (txtValorCobertura && !txtValorCobertura->isReadOnly()) {
        double c = 0;
        if (!LeNumero(txtValorCobertura->text(), &c) || c < 0) {
            txtValorCobertura->setFocus();
            throw EQorError(
                QStringLiteral("\"%1\" não é um valor válido para o valor de cobertura.").arg(txtValorCobertura->text().trimmed()));
        }
        grava("bmvValorCobertura", valorDe(txtValorCobertura));
    }
    if (inserindo()) {
        grava("Tpmid", kSemMarcacao);
        grava("Tpnid", kSemNegociacao);
        grava("entCodigoImovel", empresa());
    }
}

// ===========================================================================
// Quadro 21
// ===========================================================================
TfrmAtivoTotalDet::TfrmAtivoTotalDet(const MembroDialogo &membro, QWidget *parent)
    : TfrmBemDet(membro, Classe::Titulos, parent)
{
    // Builds no group or type rows; its own kind list comes from TiposQ21 for the month.
    resize(560, 260);
    cmbBemAtivos = new QComboBox(corpo);
    cmbBemAtivos->setObjectName(QStringLiteral("cmbBemAtivos"));
    cmbBemAtivos->setToolTip(QStringLiteral("Tipo de Bem"));
    cmbBemAtivos->view()->setMinimumWidth(600);
    cmbBemAtivos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbBemAtivos->setMinimumContentsLength(12);
    txtBemAtivos = somenteLeitura("txtBemAtivos");
    txtBemAtivos->setToolTip(QStringLiteral("Nome do Bem "));
    linha(QStringLiteral("Bem:"), cmbBemAtivos, txtBemAtivos);
    txtTipoNome = somenteLeitura("txtTipoNome");
    txtTipoNome->setToolTip(QStringLiteral("Nome da Página"));
    linha(QString(), txtTipoNome);
    m_controles.insert(QStringLiteral("bemcodigo"), cmbBemAtivos);
    txtAtivoCobertura = numero("txtAtivoCobertura", 2);
    txtAtivoLivreCobertura = numero("txtAtivoLivreCobertura", 2);
    txtTotal = numero("txtTotal", 2);
    for (TZORPAFloatEdit *e : {txtAtivoCobertura, txtAtivoLivreCobertura, txtTotal})
        e->setMaxLength(25);
    linha(QStringLiteral("Valor do Ativo de Cobertura:"), txtAtivoCobertura);
    linha(QStringLiteral("Valor do Ativo Livre:"), txtAtivoLivreCobertura);
    linha(QStringLiteral("Valor Total do Ativo:"), txtTotal);
    m_controles.insert(QStringLiteral("atlcobertura"), txtAtivoCobertura);
    m_controles.insert(QStringLiteral("atllivrecobertura"), txtAtivoLivreCobertura);
    m_controles.insert(QStringLiteral("atltotal"), txtTotal);
    m_tiposQ21 = TiposQ21(conexao(), mes());
    for (const TipoQ21 &t : std::as_const(m_tiposQ21)) {
        // Items read "code - name - page name", with the name at UserRole+1 and the page name at
        // UserRole+2.
        cmbBemAtivos->addItem(t.codigo + QStringLiteral(" - ") + t.nome + QStringLiteral(" - ") + NomePagina(t.indicador), t.codigo);
        cmbBemAtivos->setItemData(cmbBemAtivos->count() - 1, t.nome, Qt::UserRole + 1);
        cmbBemAtivos->setItemData(cmbBemAtivos->count() - 1, NomePagina(t.indicador), Qt::UserRole + 2);
    }
    connect(cmbBemAtivos, &QComboBox::activated, this, [this] {
        grava("bemCodigo", cmbBemAtivos->currentData());
        mostraNomes();
    });
    // This dialog has no group and no position kind list of its own.
    cmbBem = new QComboBox(this);
    // Hidden placeholders, so base code that reads cmbBem and txtBem has objects to work on.
    cmbBem->hide();
    txtBem = new QLineEdit(this);
    txtBem->hide();
}

void TfrmAtivoTotalDet::mostraNomes()
{
    // A listed kind shows its names from the item. An unlisted stored code shows the row's bemNome
    // and page, and no code clears both.
    if (cmbBemAtivos->currentIndex() >= 0) {
        txtBemAtivos->setText(cmbBemAtivos->currentData(Qt::UserRole + 1).toString());
        txtTipoNome->setText(cmbBemAtivos->currentData(Qt::UserRole + 2).toString());
    } else if (!vazio(valor("bemCodigo"))) {
        // A kind no longer in force shows its stored names.
        txtBemAtivos->setText(valor("bemNome").toString());
        txtTipoNome->setText(NomePagina(valor("bemIndicador").toString()));
    } else {
        txtBemAtivos->clear();
        txtTipoNome->clear();
    }
}

void TfrmAtivoTotalDet::defaultsNovo()
{
    // A new row takes the member's plan situation and the first kind.
    grava("atlSituPlano", m_membro.situacao);
    grava("bemCodigo", m_tiposQ21.isEmpty() ? QVariant() : QVariant(m_tiposQ21.first().codigo));
}

void TfrmAtivoTotalDet::mostraLinha()
{
    // Does not call the base, so only the kind and the three values are shown.
    seleciona(cmbBemAtivos, valor("bemCodigo"));
    mostraNomes();
    txtAtivoCobertura->setText(textoNumero(valor("atlCobertura"), 2));
    txtAtivoLivreCobertura->setText(textoNumero(valor("atlLivreCobertura"), 2));
    txtTotal->setText(textoNumero(valor("atlTotal"), 2));
}

void TfrmAtivoTotalDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // Replaces the base's VerificaBem check. Each falha throws, so nothing after a failure runs.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    auto falha = [this](const QString &m, QWidget *w) {
        showError(m);
        if (w)
            w->setFocus();
        throw EAbortNavegacao();
    };
    // Fails only when there is neither a selection nor a stored kind.
    if (cmbBemAtivos->currentIndex() < 0 && vazio(valor("bemCodigo")))
        falha(QStringLiteral("Selecione o tipo de bem."), cmbBemAtivos);
    const QList<std::pair<TZORPAFloatEdit *, const char *>> valores{
        {txtAtivoCobertura, "atlCobertura"}, {txtAtivoLivreCobertura, "atlLivreCobertura"}, {txtTotal, "atlTotal"}};
    for (const auto &[e, campo] : valores) {
        double v = 0;
        // Each value must parse before it is stored. The writes happen in the listed order, so an
        // earlier value may already be in the row when a later one fails.
        if (!LeNumero(e->text(), &v))
            falha(QStringLiteral("\"%1\" não é um valor válido.").arg(e->text().trimmed()), e);
        grava(campo, valorDe(e));
    }
    if (cmbBemAtivos->currentIndex() >= 0)
        grava("bemCodigo", cmbBemAtivos->currentData());
    if (inserindo()) {
        grava("entCodigo", empresa());
        grava("mrfMesAno", mes());
        grava("atlSituPlano", m_membro.situacao);
        // On insert only, after the keys are written: a row already present for the same company,
        // month, kind and situation stops the post.
        if (Q21JaInformado(conexao(), empresa(), mes(), valor("bemCodigo").toString(), m_membro.situacao))
            falha(QStringLiteral("Os valores deste ativo já foram informados"), cmbBemAtivos);
    }
}

} // namespace qor
