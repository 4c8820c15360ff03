/*
 * Shows derivative rows on two list pages, futures and swaps on page 0 and options on page 1, each
 * a filter frame over its own query, chosen from an outline whose rows map through kQuadroDaLinha
 * and kLinhas. The frame buttons are routed to insere, edita and exclui, and these re-read the
 * page afterwards, standing on the bmvID that the afterPost connection kept. The row dialogs share
 * TFrmDerivativoDet. On show it fills a new row's keys, and at post it writes pending dates and
 * the position, runs the subclass's verificaECompleta and numbers a new row. TFrmDerivativosOpDet
 * opens or closes the swap fields by the chosen type, and TFrmDerivativosSwapDet stores the
 * option's quantity as a number.
 */
#include "quadros/funds/ui/Derivativos.h"
#include "quadros/funds/ui/EmEdicao.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/funds/Derivativos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace fundos;

namespace {

using fundos::emEdicao;

// Indexed by outline row, parallel to kLinhas. Row 0 is the heading, and outPaginasClick always
// moves it to row 1, so entry 0 repeats row 1's quadro.
const int kQuadroDaLinha[] = {kQuadroFuturos, kQuadroFuturos, kQuadroOpcoes};
// The two quadro lines start with a tab, and that tab also reaches the title given to
// mostraQuadro.
const char *kLinhas[] = {"Derivativos", "\tQuadro 76 - Futuros e Swaps", "\tQuadro 77 - Opções"};

// Each item's data is the id and its Qt::UserRole + 1 slot holds the description, which the
// description edits and swap() read. With comCodigo an item {id 3} shows "3"; without it the item
// shows the description.
void carregaTipos(QComboBox *c, const QList<ativos::TipoCodigo> &l, bool comCodigo)
{
    // Blocked so that clearing and refilling the combo fires none of its signals.
    QSignalBlocker b(c);
    c->clear();
    for (const ativos::TipoCodigo &t : l) {
        c->addItem(comCodigo ? QString::number(t.id) : t.descricao, t.id);
        c->setItemData(c->count() - 1, t.descricao, Qt::UserRole + 1);
    }
}

// Selects the item whose id equals the value. A null or invalid value, or an id not in the list
// (findData gives -1), leaves nothing selected.
void seleciona(QComboBox *c, const QVariant &v)
{
    QSignalBlocker b(c);
    c->setCurrentIndex(v.isNull() || !v.isValid() ? -1 : c->findData(v.toInt()));
}

// The "Posição" pair: "Comprada" (C) and "Vendida" (V).
QGroupBox *posicao(QWidget *pai, QRadioButton *&c, QRadioButton *&v)
{
    // The box's object name is what controles() registers for the position, reached through
    // rbComprada->parentWidget().
    auto *g = new QGroupBox(QStringLiteral("Posição"), pai);
    g->setObjectName(QStringLiteral("DbPosicao"));
    auto *h = new QHBoxLayout(g);
    c = new QRadioButton(QStringLiteral("Comprada"), g);
    v = new QRadioButton(QStringLiteral("Vendida"), g);
    // The group, owned by the box, makes the two buttons exclusive.
    auto *grupo = new QButtonGroup(g);
    grupo->addButton(c);
    grupo->addButton(v);
    h->addWidget(c);
    h->addWidget(v);
    return g;
}

QString posicaoEscolhida(const QRadioButton *c, const QRadioButton *v)
{
    // Gives an empty string when neither button is checked, and that is written to bmvPosicao as
    // it is.
    return c->isChecked() ? QStringLiteral("C") : v->isChecked() ? QStringLiteral("V") : QString();
}

void mostraPosicao(QRadioButton *c, QRadioButton *v, const QString &p)
{
    for (QRadioButton *r : {c, v}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Any value other than "C" or "V" leaves both buttons as the loop above left them.
    if (p == QLatin1String("C"))
        c->setChecked(true);
    else if (p == QLatin1String("V"))
        v->setChecked(true);
}

// A failed check: the focus on its control, then the message.
[[noreturn]] void recusa(const ativos::ErroCampo &erro, const QMap<QString, QWidget *> &controles)
{
    // The maps built by the callers use lower-case field names, so the error's field is lowered to
    // match. A field with no entry moves no focus, but the error is thrown all the same.
    if (QWidget *w = controles.value(erro.campo.toLower()))
        w->setFocus();
    // The throw leaves DBNavigatorQor1BeforeAction before bemCodigo and bmvID are written.
    throw EQorError(erro.mensagem);
}

// Dates typed but not yet left, read before anything is written (a write
// reloads the other edits), to reach the row at the post.
QList<std::pair<QString, QVariant>> datasPendentes(QWidget *dialogo)
{
    // Pairs of a field name and a value. An invalid typed date becomes a null QVariant, so the
    // field is cleared rather than kept.
    QList<std::pair<QString, QVariant>> datas;
    // Only edits with text not yet committed and not read-only count.
    for (TZORPADBDateEdit *d : dialogo->findChildren<TZORPADBDateEdit *>())
        if (d->hasPendingText() && !d->isReadOnly())
            datas.append({d->DataField(), d->Date().isValid() ? QVariant(d->Date()) : QVariant()});
    return datas;
}

// The controls' catalogue fields, for the hints and the rules popup.
void registraControles(TFormQOR *f, const QList<std::pair<QWidget *, const char *>> &controles)
{
    // Every control is catalogued under the table "BensVinculados", with its own field name; the
    // last two arguments are always empty and 0.
    for (const auto &[w, campo] : controles)
        f->RegisterControlInfo(w->objectName(), QStringLiteral("BensVinculados"), QLatin1String(campo), QString(), 0);
}

} // namespace

// ===========================================================================
// Window
// ===========================================================================
TfrmDerivativos::TfrmDerivativos(QWidget *parent)
    : TFrmPaginasQuadros(200, QStringLiteral("PnlNomePag"), parent)
{
    setObjectName(QStringLiteral("frmDerivativos"));
    setWindowTitle(QStringLiteral("Derivativos"));
    setQuadroBase(kQuadroDerivativos);
    setValidaQuadros(QStringLiteral("262,263"));
    resize(720, 420);
    for (const char *l : kLinhas)
        adicionaLinha(QString::fromUtf8(l));

    // Both queries are children of the window and use the main connection until reabre sets it
    // again.
    cdsFuturos = new db::Query(selecao().ConexaoPrincipal(), this);
    cdsOpcoes = new db::Query(selecao().ConexaoPrincipal(), this);
    // The frames live in bokDados and are added to it in the loop below, page 0 first.
    FrameFiltroCadastro1 = new TFrameFiltroCadastro(bokDados);
    FrameFiltroCadastro1->setObjectName(QStringLiteral("FrameFiltroCadastro1"));
    FrameFiltroCadastro1->setDataset(cdsFuturos);
    // Inserting or editing on page 0 opens the futures and swaps dialog, and on page 1 the options
    // dialog.
    FrameFiltroCadastro1->setClasseDetalhe<TFrmDerivativosOpDet>();
    // Each column gives a query field, its caption and its width.
    FrameFiltroCadastro1->grdCadastro->addColumn(QStringLiteral("TpdId"), QStringLiteral("Código"), 60);
    FrameFiltroCadastro1->grdCadastro->addColumn(QStringLiteral("TpDDescricao"), QStringLiteral("Tipo"), 120);
    FrameFiltroCadastro1->grdCadastro->addColumn(QStringLiteral("bmvDataVencimento"), QStringLiteral("Data Vencimento"), 110);
    FrameFiltroCadastro1->grdCadastro->addColumn(QStringLiteral("bmvQuantidade"), QStringLiteral("Quantidade"), 100);
    FrameFiltroCadastro2 = new TFrameFiltroCadastro(bokDados);
    FrameFiltroCadastro2->setObjectName(QStringLiteral("FrameFiltroCadastro2"));
    FrameFiltroCadastro2->setDataset(cdsOpcoes);
    FrameFiltroCadastro2->setClasseDetalhe<TFrmDerivativosSwapDet>();
    FrameFiltroCadastro2->grdCadastro->addColumn(QStringLiteral("bmvCodSelicCetip"), QStringLiteral("SELIC/CETIP"), 100);
    FrameFiltroCadastro2->grdCadastro->addColumn(QStringLiteral("TpBDescricao"), QStringLiteral("Bolsa"), 100);
    FrameFiltroCadastro2->grdCadastro->addColumn(QStringLiteral("bmvPosicao"), QStringLiteral("Posição"), 60);
    FrameFiltroCadastro2->grdCadastro->addColumn(QStringLiteral("bmvDataVencimento"), QStringLiteral("Data Vencimento"), 110);
    FrameFiltroCadastro2->grdCadastro->addColumn(QStringLiteral("bmvQuantidade"), QStringLiteral("Quantidade"), 100);
    // Page i uses frame(i) and dataset(i), which is outline row i + 1.
    for (int i = 0; i < 2; ++i) {
        TFrameFiltroCadastro *f = frame(i);
        f->SpeedButton1->hide();
        // The buttons go through the window so the page is re-read after the dialog, whatever it
        // did.
        f->onInsere = [this, i] { insere(i); };
        f->onEdita = [this, i] { edita(i); };
        f->onDeleta = [this, i] { exclui(i); };
        bokDados->addWidget(f);
        // The key of a row just written, to stand on it afterwards.
        connect(dataset(i), &db::Query::afterPost, this, [this, i] { m_ultimo = dataset(i)->value(QStringLiteral("bmvID")); });
    }
    // Starts on the quadro 76 line.
    fechaPaginas();
    SelecionaLinha(1);
}

void TfrmDerivativos::outPaginasClick()
{
    // A row of -1 (no selection) is handled like the heading.
    int linha = outPaginas->currentRow();
    // The heading stands for its first quadro.
    if (linha <= 0) {
        // Blocked so that setting the row does not re-enter this handler. For example, clicking
        // the heading (row 0) shows quadro 76 with frame(0) and "\tQuadro 76 - Futuros e Swaps".
        QSignalBlocker b(outPaginas);
        outPaginas->setCurrentRow(1);
        linha = 1;
    }
    mostraQuadro(kQuadroDaLinha[linha], frame(linha - 1), QString::fromUtf8(kLinhas[linha]), QString::fromUtf8(kLinhas[0]));
}

void TfrmDerivativos::reabre(int pagina)
{
    db::Query *q = dataset(pagina);
    // The connection is set again before opening, so a change of the main connection takes effect.
    // Rows are read for the selected company and reference month.
    q->setConnection(selecao().ConexaoPrincipal());
    if (pagina == 0)
        AbreFuturos(*q, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    else
        AbreOpcoes(*q, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
}

void TfrmDerivativos::DoChangeFilter()
{
    Espera espera;
    for (int i = 0; i < 2; ++i) {
        // An unsaved edit is dropped before its query is reopened for the new selection.
        if (emEdicao(dataset(i)))
            dataset(i)->cancel();
        reabre(i);
    }
    // Shows the current page again over the reopened queries.
    outPaginasClick();
}

void TfrmDerivativos::insere(int pagina)
{
    // The destructor runs however the function is left, including when the insert throws, so the
    // page is always re-read. It then stands on m_ultimo, which holds the bmvID of the last row
    // posted on either page.
    struct Reabre {
        TfrmDerivativos *f;
        int p;
        ~Reabre()
        {
            f->reabre(p);
            if (f->m_ultimo.isValid())
                f->dataset(p)->locate(QStringLiteral("bmvID"), f->m_ultimo);
        }
    } reabre{this, pagina};
    // The frame opens the dialog set by setClasseDetalhe for this page.
    frame(pagina)->btnInsereClick();
}

void TfrmDerivativos::edita(int pagina)
{
    db::Query *q = dataset(pagina);
    // With no open query or no row there is nothing to edit.
    if (!q->isActive() || q->isEmpty())
        return;
    // The current key is kept before the dialog opens, so the same row is found again even when
    // the dialog posts nothing.
    m_ultimo = q->value(QStringLiteral("bmvID"));
    struct Reabre {
        TfrmDerivativos *f;
        int p;
        ~Reabre()
        {
            f->reabre(p);
            // Unlike insere, the location is unconditional, since m_ultimo was just set from the
            // current row.
            f->dataset(p)->locate(QStringLiteral("bmvID"), f->m_ultimo);
        }
    } reabre{this, pagina};
    frame(pagina)->btnEditaClick();
}

void TfrmDerivativos::exclui(int pagina)
{
    db::Query *q = dataset(pagina);
    if (!q->isActive() || q->isEmpty())
        return;
    // Declining the confirmation leaves the row and the page as they are.
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    // The row is removed by its company, month and bmvID through selecao().conexao(), not through
    // the page's query.
    ativos::ExcluiBem(selecao().conexao(), q->value(QStringLiteral("entCodigo")).toString(), q->value(QStringLiteral("mrfMesAno")).toDate(),
                      q->value(QStringLiteral("bmvID")).toInt());
    // Re-reads the page; no row is located afterwards.
    reabre(pagina);
}

void TfrmDerivativos::FormClose(CloseAction &action)
{
    for (int i = 0; i < 2; ++i) {
        // A pending edit is cancelled first so that close() does not meet a dataset in edit or
        // insert state.
        if (emEdicao(dataset(i)))
            dataset(i)->cancel();
        dataset(i)->close();
    }
    // The window is freed when closed.
    action = CloseAction::Free;
}

// ===========================================================================
// Members
// ===========================================================================
MembroDerivativo MembroFuturos()
{
    // A new quadro 76 row gets operation "D", asset kBemDerivativo and no fund.
    return {QStringLiteral("TFrmDerivativosOpDet"), QStringLiteral("Quadro 76 - Futuros e Swaps"), kQuadroFuturos, QStringLiteral("D"),
            kBemDerivativo, {}};
}

MembroDerivativo MembroOpcoes()
{
    // Same as MembroFuturos, except for operation "O" and quadro 77.
    return {QStringLiteral("TFrmDerivativosSwapDet"), QStringLiteral("Quadro 77 - Opções"), kQuadroOpcoes, QStringLiteral("O"),
            kBemDerivativo, {}};
}

namespace {

// The factory lambda captures the member by value, so its fund function is still available when a
// page creates the dialog later. The dialog is not MDI and uses the default instance key.
template <class T>
FormClassInfo classeDoMembro(const MembroDerivativo &m)
{
    FormClassInfo i;
    i.className = m.classe;
    i.mdi = false;
    i.chaveInstancia = [] { return TFormQOR::ChaveInstancia(); };
    i.create = [m](QWidget *parent) -> TFormQOR * { return new T(m, parent); };
    return i;
}

} // namespace

FormClassInfo ClasseFuturos(const MembroDerivativo &m) { return classeDoMembro<TFrmDerivativosOpDet>(m); }
FormClassInfo ClasseOpcoes(const MembroDerivativo &m) { return classeDoMembro<TFrmDerivativosSwapDet>(m); }

// ===========================================================================
// Common part
// ===========================================================================
TFrmDerivativoDet::TFrmDerivativoDet(const MembroDerivativo &membro, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_membro(membro)
{
    // Drops the first character of the class name, so "TFrmDerivativosOpDet" becomes
    // "FrmDerivativosOpDet".
    setObjectName(membro.classe.mid(1));
    setWindowTitle(membro.titulo);
    setQuadroBase(membro.quadro);
    // The dialog validates only its own quadro, given as text.
    setValidaQuadros(QString::number(membro.quadro));
    corpo = new QWidget(this);
    grade = new QGridLayout(corpo);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 40, 8, 8);
    lay->addWidget(corpo);
    lay->addStretch(1);
    // A post that reaches the navigator closes the dialog. After any other button except cancel,
    // the row is shown again if the dataset is open, so moving between rows refreshes the
    // controls.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            Close();
        else if (b != NavigateBtn::nbCancel && DataSource1() && DataSource1()->isActive())
            mostraLinha();
    });
}

bool TFrmDerivativoDet::editando() const { return emEdicao(DataSource1()); }

QGroupBox *TFrmDerivativoDet::criaPosicao(QWidget *pai) { return posicao(pai, rbComprada, rbVendida); }

// Without a dataset nothing is filled or registered.
void TFrmDerivativoDet::FormShow()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    // A new row gets its company, month, asset, operation and a bought position before the
    // subclass's defaults, so that mostraLinha below shows them.
    if (q->state() == db::DatasetState::Insert) {
        q->setValue(QStringLiteral("entCodigo"), selecao().EmpresaSelecionada());
        q->setValue(QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado());
        q->setValue(QStringLiteral("bemCodigo"), m_membro.bem);
        q->setValue(QStringLiteral("bmvOperacaoVinculada"), m_membro.operacao);
        q->setValue(QStringLiteral("bmvPosicao"), QStringLiteral("C"));
        // Only members that carry a fund function write bmvCGCFundo.
        if (m_membro.fundo)
            q->setValue(QStringLiteral("bmvCGCFundo"), m_membro.fundo());
        defaultsNovo();
    }
    mostraLinha();
    registraControles(this, controles());
}

void TFrmDerivativoDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The dates are read before the base action because a write reloads the other edits and would
    // lose text not yet committed.
    const auto datas = datasPendentes(this);
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // The base action runs for every button; the rest applies only to a post while the row is
    // being edited or inserted.
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    for (const auto &[campo, v] : datas)
        q->setValue(campo, v);
    // Written before verificaECompleta, because both subclasses read bmvPosicao from the query. An
    // empty value means neither button is checked.
    q->setValue(QStringLiteral("bmvPosicao"), posicaoEscolhida(rbComprada, rbVendida));
    // May throw, which stops the post with the focus on the failing control.
    verificaECompleta(q);
    q->setValue(QStringLiteral("bemCodigo"), m_membro.bem);
    // A changed position keeps its number; a new one takes its number when
    // it is stored, after every other register's of the month (0 in an
    // empty month).
    if (q->state() == db::DatasetState::Insert)
        q->setValue(QStringLiteral("bmvID"),
                    ativos::ProximoBmvIDAcoes(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()));
}

// ===========================================================================
// Futures and swaps
// ===========================================================================
TFrmDerivativosOpDet::TFrmDerivativosOpDet(QWidget *parent) : TFrmDerivativosOpDet(MembroFuturos(), parent) {}

TFrmDerivativosOpDet::TFrmDerivativosOpDet(const MembroDerivativo &membro, QWidget *parent)
    : TFrmDerivativoDet(membro, parent)
{
    // The grid has 4 columns: the type box in row 0, position and due date in row 1, contracts in
    // row 2, and the swap box in row 3.
    resize(470, 330);
    QGridLayout *g = grade;
    auto *gt = new QGroupBox(QStringLiteral("Tipo de Derivativos"), corpo);
    auto *ht = new QHBoxLayout(gt);
    ht->addWidget(new QLabel(QStringLiteral("Código:"), gt));
    DlCbNegociacao = new QComboBox(gt);
    DlCbNegociacao->setObjectName(QStringLiteral("DlCbNegociacao"));
    edtDerivativo = new QLineEdit(gt);
    edtDerivativo->setObjectName(QStringLiteral("edtDerivativo"));
    edtDerivativo->setReadOnly(true);
    edtDerivativo->setToolTip(QStringLiteral("Descrição do Tipo de Derivativo"));
    // The description edits are read-only and coloured as not editable.
    DefineCorControle(edtDerivativo, false);
    ht->addWidget(DlCbNegociacao);
    ht->addWidget(edtDerivativo, 1);
    g->addWidget(gt, 0, 0, 1, 4);
    g->addWidget(criaPosicao(corpo), 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), corpo), 1, 2);
    DbVencimento = new TZORPADBDateEdit(corpo);
    DbVencimento->setObjectName(QStringLiteral("DbVencimento"));
    DbVencimento->setDataField(QStringLiteral("bmvDataVencimento"));
    g->addWidget(DbVencimento, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade de Contratos:"), corpo), 2, 0, 1, 2);
    edtQuantidade = new TZORPADBEdit(corpo);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setDataField(QStringLiteral("bmvQuantidade"));
    edtQuantidade->setMaxLength(15);
    g->addWidget(edtQuantidade, 2, 2, 1, 2);

    auto *gs = new QGroupBox(QStringLiteral("Swap"), corpo);
    auto *s = new QGridLayout(gs);
    s->addWidget(new QLabel(QStringLiteral("Principal:"), gs), 0, 0);
    EdtPrincipal = new TZORPAFloatEdit(gs);
    EdtPrincipal->setObjectName(QStringLiteral("EdtPrincipal"));
    // Starts at "0,00" until mostraLinha shows a row's principal or clears the field.
    EdtPrincipal->setText(QStringLiteral("0,00"));
    s->addWidget(EdtPrincipal, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("Data Inicial:"), gs), 0, 2);
    DbDateAquisicao = new TZORPADBDateEdit(gs);
    DbDateAquisicao->setObjectName(QStringLiteral("DbDateAquisicao"));
    DbDateAquisicao->setDataField(QStringLiteral("bmvDataAquisicao"));
    s->addWidget(DbDateAquisicao, 0, 3);
    s->addWidget(new QLabel(QStringLiteral("Índice:"), gs), 1, 0);
    cmbIndice = new QComboBox(gs);
    cmbIndice->setObjectName(QStringLiteral("cmbIndice"));
    EdtIndice = new QLineEdit(gs);
    EdtIndice->setObjectName(QStringLiteral("EdtIndice"));
    EdtIndice->setReadOnly(true);
    EdtIndice->setToolTip(QStringLiteral("Descrição do Índice de correção da Operação de Swap"));
    DefineCorControle(EdtIndice, false);
    s->addWidget(cmbIndice, 1, 1);
    s->addWidget(EdtIndice, 1, 2, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Taxa: "), gs), 2, 0);
    EdtTaxa = new TZORPADBEdit(gs);
    EdtTaxa->setObjectName(QStringLiteral("EdtTaxa"));
    EdtTaxa->setDataField(QStringLiteral("bmvTaxaJuros"));
    EdtTaxa->setMaxLength(10);
    s->addWidget(EdtTaxa, 2, 1);
    g->addWidget(gs, 3, 0, 1, 4);

    // Without a main connection the type and index combos stay empty.
    if (db::Connection *c = selecao().ConexaoPrincipal()) {
        carregaTipos(DlCbNegociacao, TiposDerivativo(*c), true);
        carregaTipos(cmbIndice, IndicesDerivativo(*c), true);
    }
    // activated fires only on a user choice, so the programmatic changes made by seleciona and
    // carregaTipos do not run this handler. ExecutaProtegido wraps the call.
    connect(DlCbNegociacao, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { DlCbNegociacaoClick(); }); });
    connect(cmbIndice, &QComboBox::activated, this, [this] {
        // The index description is shown always; Tid is written only while editing.
        EdtIndice->setText(cmbIndice->currentData(Qt::UserRole + 1).toString());
        if (editando())
            DataSource1()->setValue(QStringLiteral("Tid"), cmbIndice->currentData());
    });
}

bool TFrmDerivativosOpDet::swap() const
{
    // Decides by the type's description, trimmed and compared without case. mostraLinha decides by
    // the row's TpdId against kTipoSwap instead.
    return DlCbNegociacao->currentData(Qt::UserRole + 1).toString().trimmed().compare(kDescricaoSwap, Qt::CaseInsensitive) == 0;
}

void TFrmDerivativosOpDet::DlCbNegociacaoClick()
{
    // The description is shown even when viewing; the row and the enabled controls change only
    // while editing.
    edtDerivativo->setText(DlCbNegociacao->currentData(Qt::UserRole + 1).toString());
    db::Query *q = DataSource1();
    if (!editando())
        return;
    q->setValue(QStringLiteral("TpdId"), DlCbNegociacao->currentData());
    const bool s = swap();
    // A non-swap type clears the row's four swap fields and the swap controls.
    if (!s) {
        for (const char *c : {"bmvPrincipal", "Tid", "bmvDataAquisicao", "bmvTaxaJuros"})
            q->setValue(QLatin1String(c), QVariant());
        EdtPrincipal->clear();
        seleciona(cmbIndice, QVariant());
        EdtIndice->clear();
    } else {
        // The row's own index, or the first one.
        if (cmbIndice->currentIndex() < 0 && cmbIndice->count() > 0) {
            QSignalBlocker b(cmbIndice);
            cmbIndice->setCurrentIndex(0);
        }
        // A swap takes the index shown and clears the contract count, which a swap does not use.
        q->setValue(QStringLiteral("Tid"), cmbIndice->currentData());
        EdtIndice->setText(cmbIndice->currentData(Qt::UserRole + 1).toString());
        q->setValue(QStringLiteral("bmvQuantidade"), QVariant());
    }
    // Contracts are read-only for a swap, and the four swap controls are enabled only for a swap.
    edtQuantidade->setReadOnly(s);
    DefineCorControle(edtQuantidade, !s);
    for (QWidget *w : {static_cast<QWidget *>(EdtPrincipal), static_cast<QWidget *>(DbDateAquisicao), static_cast<QWidget *>(cmbIndice),
                       static_cast<QWidget *>(EdtTaxa)}) {
        w->setEnabled(s);
        DefineCorControle(w, s);
    }
    EdtPrincipal->setReadOnly(!s);
    EdtTaxa->setReadOnly(!s);
}

void TFrmDerivativosOpDet::mostraLinha()
{
    db::Query *q = DataSource1();
    seleciona(DlCbNegociacao, q->value(QStringLiteral("TpdId")));
    edtDerivativo->setText(DlCbNegociacao->currentData(Qt::UserRole + 1).toString());
    mostraPosicao(rbComprada, rbVendida, q->value(QStringLiteral("bmvPosicao")).toString());
    // In view mode the index and principal are shown only for a swap row; for others they are
    // cleared.
    const bool s = q->value(QStringLiteral("TpdId")).toInt() == kTipoSwap;
    seleciona(cmbIndice, s ? q->value(QStringLiteral("Tid")) : QVariant());
    EdtIndice->setText(s ? cmbIndice->currentData(Qt::UserRole + 1).toString() : QString());
    const QVariant principal = q->value(QStringLiteral("bmvPrincipal"));
    // A null principal clears the edit rather than showing 0.
    if (s && !principal.isNull())
        EdtPrincipal->setValue(principal.toDouble());
    else
        EdtPrincipal->clear();
}

void TFrmDerivativosOpDet::defaultsNovo()
{
    // A new row starts with the first type's id. An empty combo leaves TpdId unset.
    if (DlCbNegociacao->count() > 0)
        DataSource1()->setValue(QStringLiteral("TpdId"), DlCbNegociacao->itemData(0));
}

void TFrmDerivativosOpDet::FormShow()
{
    TFrmDerivativoDet::FormShow();
    // While editing, the type handler runs once so that the enabled controls and the cleared
    // fields match the row's type. For a swap it also clears bmvQuantidade.
    if (editando())
        DlCbNegociacaoClick();
}

QList<std::pair<QWidget *, const char *>> TFrmDerivativosOpDet::controles() const
{
    // The position is catalogued through its group box; the field names are given in the
    // catalogue's own case.
    return {{DlCbNegociacao, "TpDid"},        {rbComprada->parentWidget(), "BmvPosicao"}, {DbVencimento, "bmvDataVencimento"},
            {EdtPrincipal, "BmvPrincipal"},   {edtQuantidade, "bmvQuantidade"},           {DbDateAquisicao, "bmvDataAquisicao"},
            {cmbIndice, "Tid"},               {EdtTaxa, "bmvTaxaJuros"}};
}

void TFrmDerivativosOpDet::verificaECompleta(db::Query *q)
{
    EntradaFuturo e;
    // With no type selected, the check receives an empty description.
    e.tipoDescricao = DlCbNegociacao->currentIndex() >= 0 ? DlCbNegociacao->currentData(Qt::UserRole + 1).toString() : QString();
    e.posicao = q->value(QStringLiteral("bmvPosicao")).toString();
    e.vencimento = q->value(QStringLiteral("bmvDataVencimento")).toDate();
    e.inicial = q->value(QStringLiteral("bmvDataAquisicao")).toDate();
    // The principal and the contracts are checked as typed text, not as the row's values.
    e.principal = EdtPrincipal->text();
    e.tid = q->value(QStringLiteral("Tid"));
    e.taxa = q->value(QStringLiteral("bmvTaxaJuros"));
    e.contratos = edtQuantidade->text();
    const ativos::ErroCampo erro = VerificaFuturo(e);
    if (!erro.ok())
        recusa(erro, {{QStringLiteral("tpdid"), DlCbNegociacao}, {QStringLiteral("bmvposicao"), rbComprada},
                      {QStringLiteral("bmvdatavencimento"), DbVencimento}, {QStringLiteral("bmvdataaquisicao"), DbDateAquisicao},
                      {QStringLiteral("bmvprincipal"), EdtPrincipal}, {QStringLiteral("tid"), cmbIndice},
                      {QStringLiteral("bmvtaxajuros"), EdtTaxa}, {QStringLiteral("bmvquantidade"), edtQuantidade}});
    // Decided by the type at post time, so a type changed after editing began still clears the
    // fields of the other kind.
    if (swap()) {
        double principal = 0;
        ativos::LeNumero(EdtPrincipal->text(), &principal);
        // Blank principal text is stored as null, otherwise as the parsed number.
        q->setValue(QStringLiteral("bmvPrincipal"), EdtPrincipal->text().trimmed().isEmpty() ? QVariant() : QVariant(principal));
        q->setValue(QStringLiteral("bmvQuantidade"), QVariant());
    } else {
        // Futures keep only the contract count, converted by ContratosInteiros, and all four swap
        // fields are cleared.
        q->setValue(QStringLiteral("bmvQuantidade"), ContratosInteiros(edtQuantidade->text()));
        for (const char *c : {"bmvDataAquisicao", "bmvPrincipal", "Tid", "bmvTaxaJuros"})
            q->setValue(QLatin1String(c), QVariant());
    }
}

// ===========================================================================
// Options
// ===========================================================================
TFrmDerivativosSwapDet::TFrmDerivativosSwapDet(QWidget *parent) : TFrmDerivativosSwapDet(MembroOpcoes(), parent) {}

TFrmDerivativosSwapDet::TFrmDerivativosSwapDet(const MembroDerivativo &membro, QWidget *parent)
    : TFrmDerivativoDet(membro, parent)
{
    // The grid has 2 columns, one row each for position, exchange, SELIC/CETIP code, due date and
    // quantity.
    resize(430, 250);
    QGridLayout *g = grade;
    g->addWidget(criaPosicao(corpo), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bolsa:"), corpo), 1, 0);
    DbBolsa = new QComboBox(corpo);
    DbBolsa->setObjectName(QStringLiteral("DbBolsa"));
    g->addWidget(DbBolsa, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Código SELIC/CETIP :"), corpo), 2, 0);
    EdtCodigo = new TZORPADBEdit(corpo);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setDataField(QStringLiteral("bmvCodSelicCetip"));
    EdtCodigo->setMaxLength(12);
    g->addWidget(EdtCodigo, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Vencimento:"), corpo), 3, 0);
    DbVenvimento = new TZORPADBDateEdit(corpo);
    DbVenvimento->setObjectName(QStringLiteral("DbVenvimento"));
    DbVenvimento->setDataField(QStringLiteral("bmvDataVencimento"));
    g->addWidget(DbVenvimento, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), corpo), 4, 0);
    DBEdit1 = new TZORPADBEdit(corpo);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("bmvQuantidade"));
    DBEdit1->setMaxLength(15);
    g->addWidget(DBEdit1, 4, 1);
    if (db::Connection *c = selecao().ConexaoPrincipal())
        carregaTipos(DbBolsa, BolsasNegociacao(*c), false);
    connect(DbBolsa, &QComboBox::activated, this, [this] {
        // Like the index combo, TpbId is written only on a user choice while editing.
        if (editando())
            DataSource1()->setValue(QStringLiteral("TpbId"), DbBolsa->currentData());
    });
}

void TFrmDerivativosSwapDet::defaultsNovo()
{
    // A new option starts on the default exchange, with the focus on the bought position.
    DataSource1()->setValue(QStringLiteral("TpbId"), kBolsaPadrao);
    rbComprada->setFocus();
}

void TFrmDerivativosSwapDet::mostraLinha()
{
    seleciona(DbBolsa, DataSource1()->value(QStringLiteral("TpbId")));
    mostraPosicao(rbComprada, rbVendida, DataSource1()->value(QStringLiteral("bmvPosicao")).toString());
}

QList<std::pair<QWidget *, const char *>> TFrmDerivativosSwapDet::controles() const
{
    return {{rbComprada->parentWidget(), "bmvPosicao"},
            {EdtCodigo, "bmvCodSelicCetip"},
            {DbVenvimento, "bmvDataVencimento"},
            {DBEdit1, "bmvQuantidade"},
            {DbBolsa, "TpBId"}};
}

void TFrmDerivativosSwapDet::verificaECompleta(db::Query *q)
{
    EntradaOpcao e;
    e.posicao = q->value(QStringLiteral("bmvPosicao")).toString();
    // With no exchange selected, the check receives a null value.
    e.bolsa = DbBolsa->currentIndex() >= 0 ? DbBolsa->currentData() : QVariant();
    e.codigo = EdtCodigo->text();
    e.vencimento = q->value(QStringLiteral("bmvDataVencimento")).toDate();
    e.quantidade = DBEdit1->text();
    const ativos::ErroCampo erro = VerificaOpcao(e);
    if (!erro.ok())
        recusa(erro, {{QStringLiteral("bmvposicao"), rbComprada}, {QStringLiteral("tpbid"), DbBolsa},
                      {QStringLiteral("bmvcodseliccetip"), EdtCodigo}, {QStringLiteral("bmvdatavencimento"), DbVenvimento},
                      {QStringLiteral("bmvquantidade"), DBEdit1}});
    double quantidade = 0;
    // Even after VerificaOpcao passes, the quantity must parse as a number; if it does not, the
    // focus goes to it and the post is refused with the trimmed text in the message.
    if (!ativos::LeNumero(DBEdit1->text(), &quantidade)) {
        DBEdit1->setFocus();
        throw EQorError(QStringLiteral("\"%1\" não é um valor válido para a quantidade.").arg(DBEdit1->text().trimmed()));
    }
    q->setValue(QStringLiteral("bmvQuantidade"), quantidade);
    // The code is stored trimmed, so "  ABC123 " is written as "ABC123". The exchange stored is
    // the one that was checked.
    q->setValue(QStringLiteral("bmvCodSelicCetip"), EdtCodigo->text().trimmed());
    q->setValue(QStringLiteral("TpbId"), e.bolsa);
}

} // namespace qor
