/*
 * The list window of the selected company's properties and its detail dialog. The list reads its
 * rows through AbreListaImoveis on the main connection. Insert, edit and delete each re-read those
 * rows afterwards, whether the step succeeded or threw. IncluiImovel runs the same detail dialog
 * on a private query and picks up the new key through the query's post signals. The dialog binds
 * most edits to fields. CEP, UF and area are unbound: mostra copies them in on show and on record
 * moves, and DBNavigatorQor1BeforeAction writes them back, validates, and assigns the key before a
 * post.
 */
#include "quadros/assets/ui/CadImoveis.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Database.h"
#include "quadros/assets/Imoveis.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace ativos;

namespace {

// The quadro number both windows pass to setQuadroBase; the list window also passes it, as text,
// to setValidaQuadros.
constexpr int kQuadroImoveis = 3;

// Every typed letter in upper case, the cursor kept.
void maiusculas(QLineEdit *e)
{
    // textEdited fires only on user edits, not on the setText below, so the handler does not call
    // itself again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        // The comparison skips setText when nothing changed. setText clears the undo history and
        // moves the cursor to the end, so the cursor position is saved and restored around it.
        if (u != t) {
            const int c = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(c);
        }
    });
}

} // namespace

// ===========================================================================
TfrmCadImoveis::TfrmCadImoveis(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadImoveis"));
    setWindowTitle(QStringLiteral("Cadastro de Imóveis"));
    setQuadroBase(kQuadroImoveis);
    setValidaQuadros(QString::number(kQuadroImoveis));
    fraFiltroCadastro->SpeedButton1->hide();
    fraFiltroCadastro->grdCadastro->addColumn(QStringLiteral("imoRGI"), QStringLiteral("RGI"), 120);
    fraFiltroCadastro->grdCadastro->addColumn(QStringLiteral("imoEndereco"), QStringLiteral("Endereço"), 466);
    // Abre sets the detail class again on the window ShowOrCreateForm returns, which can be null,
    // hence the check there.
    fraFiltroCadastro->setClasseDetalhe<TfrmCadImoveisDet>();
}

TfrmCadImoveis *TfrmCadImoveis::Abre()
{
    TfrmCadImoveis *f = ShowOrCreateForm<TfrmCadImoveis>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadImoveisDet>();
    return f;
}

void TfrmCadImoveis::DoChangeFilter()
{
    // The connection is set on every call, so each re-read follows the current selection's main
    // connection and selected company.
    sqlCadastro->setConnection(selecao().ConexaoPrincipal());
    AbreListaImoveis(*sqlCadastro, selecao().EmpresaSelecionada());
}

void TfrmCadImoveis::fraFiltroCadastrobtnInsereClick()
{
    // The catch re-reads and rethrows, so the list is refreshed whether the base dialog succeeds
    // or fails; the edit handler below follows the same pattern.
    try {
        TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    } catch (...) {
        DoChangeFilter();
        throw;
    }
    DoChangeFilter();
}

void TfrmCadImoveis::fraFiltroCadastrobtnEditaClick()
{
    try {
        TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    } catch (...) {
        DoChangeFilter();
        throw;
    }
    DoChangeFilter();
}

void TfrmCadImoveis::fraFiltroCadastrobtnDeletaClick()
{
    // With a closed or empty list there is no current row to delete.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    // The key is read before anything else, because DoChangeFilter re-opens the query and the
    // current row is lost.
    const QString empresa = sqlCadastro->value(QStringLiteral("entCodigo")).toString();
    const int codigo = sqlCadastro->value(QStringLiteral("imoCodigo")).toInt();
    // A non-empty reason blocks the delete with an error, before the user is asked to confirm.
    const QString motivo = MotivoNaoExcluirImovel(selecao().conexao(), empresa, codigo);
    if (!motivo.isEmpty()) {
        showError(motivo);
        return;
    }
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    // The list is re-read after the delete, and also when it throws, so it never shows a row that
    // is gone or hides one that remains.
    try {
        ExcluiImovel(selecao().conexao(), empresa, codigo);
    } catch (...) {
        DoChangeFilter();
        throw;
    }
    DoChangeFilter();
}

bool TfrmCadImoveis::IncluiImovel(QString &entCodigo, int &imoCodigo)
{
    // The dialog runs on a list of its own: the user's register window, if
    // open, stays as it is and only re-reads its rows.
    db::Query lista(selecao().ConexaoPrincipal());
    AbreListaImoveis(lista, selecao().EmpresaSelecionada());
    bool incluido = false;
    QString ent;
    int codigo = 0;
    // The key is captured only while inserting. For a new row DBNavigatorQor1BeforeAction has
    // already set entCodigo and imoCodigo at this point. The lambdas hold locals by reference;
    // lista is their context object, so the connections end with it.
    QObject::connect(&lista, &db::Query::beforePost, &lista, [&] {
        if (lista.state() == db::DatasetState::Insert) {
            ent = lista.value(QStringLiteral("entCodigo")).toString();
            codigo = lista.value(QStringLiteral("imoCodigo")).toInt();
        }
    });
    // A post whose code is 0 or less does not count as an insertion.
    QObject::connect(&lista, &db::Query::afterPost, &lista, [&] { incluido = codigo > 0; });
    // The dialog opens on a fresh pending row.
    lista.insert();
    TfrmNovoModelCadDetalhe *ref = nullptr;
    try {
        TfrmNovoModelCadDetalhe::Executa(&lista, formClassInfo<TfrmCadImoveisDet>(), ref);
    } catch (...) {
        // A pending insertion left by a throwing dialog is cancelled before the error goes on.
        if (lista.state() == db::DatasetState::Insert)
            lista.cancel();
        throw;
    }
    // Closing the dialog without posting leaves the row in Insert state; it is discarded here.
    if (lista.state() == db::DatasetState::Insert)
        lista.cancel();
    // Only an open register window with the current instance key is re-read; its position and
    // filter are left as they are.
    if (auto *aberta = qobject_cast<TfrmCadImoveis *>(FindOpenForm(QStringLiteral("qor::TfrmCadImoveis"), TFormQOR::ChaveInstancia())))
        aberta->DoChangeFilter();
    // When false is returned, entCodigo and imoCodigo are left untouched.
    if (!incluido)
        return false;
    entCodigo = ent;
    imoCodigo = codigo;
    return true;
}

// ===========================================================================
TfrmCadImoveisDet::TfrmCadImoveisDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadImoveisDet"));
    setWindowTitle(QStringLiteral("Cadastro de Imóveis"));
    setQuadroBase(kQuadroImoveis);
    setPosicionarCentro(true);
    resize(560, 400);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 44, 8, 8);
    auto *gEnd = new QGroupBox(this);
    auto *g1 = new QGridLayout(gEnd);
    auto *gReg = new QGroupBox(this);
    auto *g2 = new QGridLayout(gReg);
    lay->addWidget(gEnd);
    lay->addWidget(gReg);
    lay->addStretch(1);

    // texto builds an edit bound to one field, with a maximum length and upper-case typing.
    auto texto = [](QWidget *pai, const char *nome, const char *campo, int tamanho) {
        auto *e = new TZORPADBEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setDataField(QLatin1String(campo));
        e->setMaxLength(tamanho);
        maiusculas(e);
        return e;
    };
    // poe adds a row at g->rowCount(), so each call puts a label and its control below the rows
    // already added.
    auto poe = [](QGridLayout *g, const QString &rotulo, QWidget *w) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, w->parentWidget()), r, 0);
        g->addWidget(w, r, 1);
    };
    txtEndereco = texto(gEnd, "txtEndereco", "imoEndereco", 60);
    poe(g1, QStringLiteral("Endereço:"), txtEndereco);
    txtBairro = texto(gEnd, "txtBairro", "imoBairro", 20);
    poe(g1, QStringLiteral("Bairro:"), txtBairro);
    // The CEP edit is unbound. Its mask separators and '_' blanks are removed before storing, so
    // "12.345-678" is saved as "12345678".
    txtCEP = new QLineEdit(gEnd);
    txtCEP->setObjectName(QStringLiteral("txtCEP"));
    txtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    poe(g1, QStringLiteral("CEP:"), txtCEP);
    txtCidade = texto(gEnd, "txtCidade", "imoCidade", 20);
    poe(g1, QStringLiteral("Cidade:"), txtCidade);
    cmbUF = new QComboBox(gEnd);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    poe(g1, QStringLiteral("UF:"), cmbUF);
    txtRGI = texto(gReg, "txtRGI", "imoRGI", 15);
    poe(g2, QStringLiteral("RGI:"), txtRGI);
    txtCartorio = texto(gReg, "txtCartorio", "imoCartorio", 40);
    poe(g2, QStringLiteral("Nome do cartório de registro:"), txtCartorio);
    // The area edit is unbound; mostra loads it from imoValorM2 and the post writes it back.
    txtMetragem = new TZORPAFloatEdit(gReg);
    txtMetragem->setObjectName(QStringLiteral("txtMetragem"));
    txtMetragem->setMaxLength(40);
    txtMetragem->setAlignmentProp(Qt::AlignRight);
    poe(g2, QStringLiteral("Metragem quadrada:"), txtMetragem);
    ZORPADBDateEdit1 = new TZORPADBDateEdit(gReg);
    ZORPADBDateEdit1->setObjectName(QStringLiteral("ZORPADBDateEdit1"));
    ZORPADBDateEdit1->setDataField(QStringLiteral("imoDataAquisicao"));
    poe(g2, QStringLiteral("Data de aquisição:"), ZORPADBDateEdit1);
    ZORPADBDateEdit2 = new TZORPADBDateEdit(gReg);
    ZORPADBDateEdit2->setObjectName(QStringLiteral("ZORPADBDateEdit2"));
    ZORPADBDateEdit2->setDataField(QStringLiteral("imoDataVenda"));
    poe(g2, QStringLiteral("Data de venda:"), ZORPADBDateEdit2);

    // Each item's data is the UF code, which mostra looks up with findData. A stored UF that is
    // not in this month's list gives index -1, leaves the combo empty, and is saved as null on the
    // next post.
    for (const QString &uf : UFsVigentes(selecao().conexao(), selecao().MesReferenciaSelecionado()))
        cmbUF->addItem(uf, uf);
    RegisterControlInfo(QStringLiteral("cmbUF"), QStringLiteral("UFS"), QStringLiteral("ufSigla"), QString(), 0);
    // A post closes the dialog. A move to another record re-copies the unbound controls, which the
    // data binding does not refresh.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            Close();
        else if (b == NavigateBtn::nbFirst || b == NavigateBtn::nbPrior || b == NavigateBtn::nbNext || b == NavigateBtn::nbLast)
            mostra();
    });
}

void TfrmCadImoveisDet::FormShow() { mostra(); }

void TfrmCadImoveisDet::mostra()
{
    // With no dataset, or an inactive one, the controls keep what they show.
    db::Query *q = DataSource1();
    if (!q || !q->isActive())
        return;
    const QString uf = q->value(QStringLiteral("ufSigla")).toString();
    cmbUF->setCurrentIndex(cmbUF->findData(uf));
    txtCEP->setText(q->value(QStringLiteral("imoCEP")).toString());
    const QVariant m = q->value(QStringLiteral("imoValorM2"));
    // A null area shows as an empty field rather than as zero.
    txtMetragem->setText(m.isNull() || !m.isValid() ? QString() : FormataValor(m.toDouble(), QStringLiteral(",#0.00")));
}

// The base action runs first; only a post goes on to the checks. Each failed check throws
// EAbortNavegacao, which stops the post and leaves focus on the bad field. Values written before
// the throw stay on the pending row.
void TfrmCadImoveisDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    if (button != NavigateBtn::nbPost || !q)
        return;
    const bool novo = q->state() == db::DatasetState::Insert;
    q->setValue(QStringLiteral("ufSigla"), cmbUF->currentIndex() >= 0 ? cmbUF->currentData() : QVariant());
    QString cep = txtCEP->text();
    cep.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    cep = cep.trimmed();
    q->setValue(QStringLiteral("imoCEP"), cep.isEmpty() ? QVariant() : QVariant(cep));
    double m = 0;
    // Unreadable or negative areas are rejected. Text that is empty after trimming is stored as
    // null below.
    if (!LeNumero(txtMetragem->text(), &m) || m < 0) {
        showError(QStringLiteral("\"%1\" não é um valor válido para a metragem quadrada.").arg(txtMetragem->text().trimmed()));
        txtMetragem->setFocus();
        throw EAbortNavegacao();
    }
    q->setValue(QStringLiteral("imoValorM2"), txtMetragem->text().trimmed().isEmpty() ? QVariant() : QVariant(m));
    const ErroCampo e = VerificaImovel(q->value(QStringLiteral("ufSigla")).toString(), q->value(QStringLiteral("imoRGI")).toString());
    if (!e.ok()) {
        showWarning(e.mensagem);
        (e.campo == QLatin1String("ufSigla") ? static_cast<QWidget *>(cmbUF) : txtRGI)->setFocus();
        throw EAbortNavegacao();
    }
    const QString empresa = selecao().EmpresaSelecionada();
    // Only a new row gets the company and the next code, so an edit keeps its key. This is also
    // the code that IncluiImovel's beforePost handler reads.
    if (novo) {
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("imoCodigo"), ProximoImoCodigo(selecao().conexao(), empresa));
    }
    // A new row passes -1 because its code is not stored yet. An edited row passes its own code,
    // so it is not counted as its own duplicate.
    const int proprio = novo ? -1 : q->value(QStringLiteral("imoCodigo")).toInt();
    const int n = ContaRGI(selecao().conexao(), empresa, q->value(QStringLiteral("imoRGI")).toString(), proprio);
    // When other rows share the RGI, the user is asked. Answering yes keeps the duplicate;
    // answering no stops the post.
    if (n > 0 && !askYesNo(PerguntaRGIDuplicado(n))) {
        txtRGI->setFocus();
        throw EAbortNavegacao();
    }
}

} // namespace qor
