/*
 * Implements the person register: a list window whose query reads one company's persons for one
 * month, and a detail dialog bound to that same query that fits its controls to the person's type
 * and country and checks the row before posting. The list takes its company and month from the
 * current selection, or from its caller after setEmpresaMes, and DoChangeFilter must run to
 * (re)open the query. The static PessoaGravada flag carries the dialog's outcome back: a navigator
 * post sets it, while cancel and exit clear it. IncluiPessoa reads that flag after driving the
 * insert of a list it never shows. Edit and delete first consult guards that can refuse the
 * person.
 */
#include "registration/ui/CadPessoas.h"
#include "validation/ProcessaValidacao.h"

#include "framework/ui/DBNavigatorQor.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace qor {

using namespace cadastro;

// Shared by every list and dialog. IncluiPessoa clears it before and after reading it, so a true
// left over from an earlier dialog is not taken as a new save.
bool TfrmCadPessoas::PessoaGravada = false;

namespace {

// The paisID for which the UF combo applies. Any other non-null country switches the dialog to the
// foreign-state field instead.
const int kPaisDomestico = 29;

// Shows each item's text and keeps its key as item data, so currentData yields the key that
// VinculaCampo binds to the field.
void preenche(QComboBox *c, const QList<ItemLista> &itens)
{
    c->clear();
    for (const ItemLista &i : itens)
        c->addItem(i.texto, i.chave);
}

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadPessoas::TfrmCadPessoas(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadPessoas"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
    setQuadroBase(1);
    // Validation frame 1, the same number DoChangeFilter passes to MarcaCamposObrigatorios.
    setValidaQuadros(QStringLiteral("1"));
    resize(687, 411);

    sqlCadastro->setUpdateTable(QStringLiteral("Pessoas"));
    // The key is company, month and pesID together, so the same pesID can recur in other companies
    // or months.
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("pesID")});
    sqlCadastro->setInsertSql(SqlInserePessoa());
    sqlCadastro->setUpdateSql(SqlAlteraPessoa());
    // The grid shows this formatted copy while pesCPFCGC keeps the bare letters and digits that
    // the detail's post stores.
    sqlCadastro->addCalculatedField(QStringLiteral("CPFCGC"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("pesCPFCGC")).toString()));
    });

    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome/Razão Social"), 300);
    g->addColumn(QStringLiteral("CPFCGC"), QStringLiteral("CNPJ/CPF"), 112);
    g->addColumn(QStringLiteral("aecNome"), QStringLiteral("Atividade Econômica"), 200);
    // Abre repeats this and the next step on the window that ShowOrCreateForm returns, which may
    // be one already open.
    fraFiltroCadastro->setClasseDetalhe<TfrmCadPessoasDet>();
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();

    // Laid over the filter frame at a fixed position; resizeEvent raises it again after each
    // relayout so the frame does not cover it.
    cmbBusca = new QComboBox(fraFiltroCadastro);
    cmbBusca->setObjectName(QStringLiteral("cmbBusca"));
    cmbBusca->addItems({QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")});
    cmbBusca->setGeometry(140, 8, 120, 22);
    // activated fires only on a user's choice, not when the index is set in code.
    connect(cmbBusca, &QComboBox::activated, this, [this](int i) {
        fraFiltroCadastro->executaComando([this, i] { cmbBuscaChange(i); });
    });
}

void TfrmCadPessoas::resizeEvent(QResizeEvent *e)
{
    TfrmNovoModelCad::resizeEvent(e);
    cmbBusca->raise();
}

TfrmCadPessoas *TfrmCadPessoas::Abre()
{
    auto *f = ShowOrCreateForm<TfrmCadPessoas>();
    if (f) {
        f->fraFiltroCadastro->QuadrosValidacao = f->ValidaQuadros();
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadPessoasDet>();
    }
    return f;
}

void TfrmCadPessoas::setEmpresaMes(const QString &empresa, const QDate &mes)
{
    m_empresa = empresa;
    m_mes = mes;
    // From now on DoChangeFilter keeps this company and month instead of reading the current
    // selection.
    m_fixo = true;
}

void TfrmCadPessoas::DoChangeFilter()
{
    if (!m_fixo) {
        m_empresa = selecao().EmpresaSelecionada();
        m_mes = selecao().MesReferenciaSelecionado();
    }
    sqlCadastro->close();
    sqlCadastro->setSql(SqlListaPessoas(m_filtro));
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), m_empresa, ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), m_mes, ftDateTime);
    sqlCadastro->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, 1);
}

// Example: index 1 ("Físicas") gives filter "F" and titles "Nome"/"CPF". Index 0 gives an empty
// filter and the combined titles. An index outside 0..2, or a grid with fewer than two columns,
// leaves the titles unchanged, and any index other than 1 or 2 gives an empty filter.
void TfrmCadPessoas::cmbBuscaChange(int indice)
{
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    QList<TZORPADBGrid::Column> cols = g->Columns();
    static const char *titulos[3][2] = {{"Nome/Razão Social", "CPF/CNPJ"}, {"Nome", "CPF"}, {"Razão Social", "CNPJ"}};
    m_filtro = indice == 1 ? QStringLiteral("F") : indice == 2 ? QStringLiteral("J") : QString();
    if (indice >= 0 && indice < 3 && cols.size() >= 2) {
        cols[0].title = QString::fromUtf8(titulos[indice][0]);
        cols[1].title = QString::fromUtf8(titulos[indice][1]);
        g->setColumns(cols);
    }
    DoChangeFilter();
}

void TfrmCadPessoas::fraFiltroCadastrobtnInsereClick()
{
    PessoaGravada = false;
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    // The base insert has returned by now, so the re-read picks up a row the dialog may have
    // added.
    DoChangeFilter();
}

void TfrmCadPessoas::fraFiltroCadastrobtnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    // A non-empty reason blocks editing and is shown to the user as the error.
    const QString motivo = MotivoNaoAlterar(*selecao().ConexaoPrincipal(), m_empresa, m_mes,
                                            sqlCadastro->value(QStringLiteral("pesID")).toInt());
    if (!motivo.isEmpty()) {
        showError(motivo);
        return;
    }
    // Saved before the re-read, because reopening the query moves the cursor; locate then returns
    // to the edited row.
    const int pesID = sqlCadastro->value(QStringLiteral("pesID")).toInt();
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    sqlCadastro->locate(QStringLiteral("pesID"), pesID);
}

void TfrmCadPessoas::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    const int pesID = sqlCadastro->value(QStringLiteral("pesID")).toInt();
    // A row with pesID 0 is refused with kMsgPessoaEmpresa before any confirmation is asked.
    if (pesID == 0) {
        showError(QString::fromUtf8(kMsgPessoaEmpresa));
        return;
    }
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    // If ExcluiPessoa throws EQorError, its message is shown and the list is not re-read.
    try {
        ExcluiPessoa(*selecao().ConexaoPrincipal(), m_empresa, m_mes, pesID);
    } catch (const EQorError &e) {
        showError(e.message());
        return;
    }
    DoChangeFilter();
}

bool TfrmCadPessoas::IncluiPessoa(QString &empresa, QDate &mes, const QString &tipo, int &pesID)
{
    Q_UNUSED(tipo);
    // An empty company or an invalid month falls back to the current selection. The caller's
    // arguments are written back only after a save.
    const QString emp = empresa.isEmpty() ? selecao().EmpresaSelecionada() : empresa;
    const QDate m = mes.isValid() ? mes : selecao().MesReferenciaSelecionado();
    // A register of its own, never shown: the user's open list (if any)
    // stays as it is and only re-reads its rows.
    TfrmCadPessoas lista;
    lista.setEmpresaMes(emp, m);
    lista.DoChangeFilter();
    PessoaGravada = false;
    // Drives the detail dialog through the hidden list's insert; the flag is read as soon as this
    // call returns.
    lista.fraFiltroCadastro->btnInsereClick();
    const bool gravou = PessoaGravada;
    PessoaGravada = false;
    if (!gravou)
        return false;
    empresa = emp;
    mes = m;
    // The company's last pesID for the month is taken as the key of the person just saved. The
    // method reports success only when it is not negative.
    pesID = UltimoPesID(*selecao().ConexaoPrincipal(), emp, m);
    // Re-reads a list the user already has open under this instance key, so that list shows the
    // new person.
    if (auto *aberta = qobject_cast<TfrmCadPessoas *>(FindOpenForm(QStringLiteral("qor::TfrmCadPessoas"), TFormQOR::ChaveInstancia())))
        aberta->DoChangeFilter();
    return pesID >= 0;
}

// ===========================================================================
// Detail
// ===========================================================================
TfrmCadPessoasDet::TfrmCadPessoasDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadPessoasDet"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas Físicas/Jurídicas"));
    resize(600, 380);

    // Makes a 110×21 label at the given spot. The name is optional and is needed only when the
    // label is kept for later use.
    auto rotulo = [this](const QString &t, int x, int y, const char *nome = nullptr) {
        auto *l = new QLabel(t, this);
        if (nome)
            l->setObjectName(QLatin1String(nome));
        l->setGeometry(x, y, 110, 21);
        return l;
    };
    // Makes an edit bound to the named field. A max of 0 or less leaves the length unlimited.
    auto edit = [this](const char *nome, const char *campo, int x, int y, int w, int max) {
        auto *e = new TZORPADBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDataField(QLatin1String(campo));
        e->setGeometry(x, y, w, 21);
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    // The lookup lists below are filled once, here, from this connection.
    db::Connection &c = *selecao().ConexaoPrincipal();

    rotulo(QStringLiteral("Tipo:"), 12, 48);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // The item data "J" and "F" are the values written to pesNatureza, and aplicaTipo tests for
    // them.
    cmbTipo->addItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
    cmbTipo->addItem(QStringLiteral("Física"), QStringLiteral("F"));
    cmbTipo->setGeometry(110, 48, 120, 22);
    VinculaCampo(cmbTipo, QStringLiteral("pesNatureza"));

    lblCPFCNPJ = rotulo(QStringLiteral("CPF/CNPJ:"), 250, 48, "lblCPFCNPJ");
    txtCPFCNPJ = new TZORPADBCPFCNPJ(this);
    txtCPFCNPJ->setObjectName(QStringLiteral("txtCPFCNPJ"));
    txtCPFCNPJ->SetMode(TPFPJMode::mBoth);
    txtCPFCNPJ->setDataField(QStringLiteral("pesCPFCGC"));
    txtCPFCNPJ->setGeometry(320, 48, 160, 21);

    rotulo(QStringLiteral("Nome:"), 12, 76);
    txtNome = edit("txtNome", "pesRazaoSocial", 110, 76, 470, 120);
    rotulo(QStringLiteral("Mãe:"), 12, 104);
    txtNomeMae = edit("txtNomeMae", "pesNomeMae", 110, 104, 470, 120);

    rotulo(QStringLiteral("Ativ. Econ.:"), 12, 132);
    cmbAtivEcon = new QComboBox(this);
    cmbAtivEcon->setObjectName(QStringLiteral("cmbAtivEcon"));
    cmbAtivEcon->setGeometry(110, 132, 80, 22);
    txtNomeAtivEcon = new QLineEdit(this);
    txtNomeAtivEcon->setObjectName(QStringLiteral("txtNomeAtivEcon"));
    txtNomeAtivEcon->setReadOnly(true);
    txtNomeAtivEcon->setGeometry(196, 132, 384, 21);
    DefineCorControle(txtNomeAtivEcon, false);
    // Shows only the activity code; the currentIndexChanged handler below puts the matching name
    // in the read-only box.
    for (const ItemLista &i : ListaAtividades(c))
        cmbAtivEcon->addItem(i.chave.toString(), i.chave);
    VinculaCampo(cmbAtivEcon, QStringLiteral("aecCodigo"));

    rotulo(QStringLiteral("País:"), 12, 160);
    cmbPais = new QComboBox(this);
    cmbPais->setObjectName(QStringLiteral("cmbPais"));
    cmbPais->setGeometry(110, 160, 200, 22);
    const QList<ItemLista> paises = ListaPaises(c);
    for (const ItemLista &i : paises) {
        cmbPais->addItem(i.texto, i.chave);
        // Keeps each country's extra value under UserRole + 1; aplicaPais copies it into pesDDI
        // when the user picks a country.
        cmbPais->setItemData(cmbPais->count() - 1, i.extra, Qt::UserRole + 1);
    }
    VinculaCampo(cmbPais, QStringLiteral("paisID"));
    rotulo(QStringLiteral("DDI:"), 330, 160);
    txtDDI = edit("txtDDI", "pesDDI", 380, 160, 60, 4);
    txtDDI->setReadOnly(true);
    DefineCorControle(txtDDI, false);

    rotulo(QStringLiteral("UF:"), 12, 188);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->setGeometry(110, 188, 70, 22);
    // UFs of the month selected when the dialog is built, not of the row's month.
    preenche(cmbUF, ListaUFs(c, selecao().MesReferenciaSelecionado()));
    VinculaCampo(cmbUF, QStringLiteral("ufSigla"));
    rotulo(QStringLiteral("Est. Estrangeiro:"), 200, 188);
    txtEstEstrangeiro = edit("txtEstEstrangeiro", "pesestEstrangeiro", 310, 188, 270, 30);

    rotulo(QStringLiteral("Endereço:"), 12, 216);
    edit("txtEndereco", "pesEndereco", 110, 216, 470, 60);
    rotulo(QStringLiteral("Bairro:"), 12, 244);
    edit("txtBairro", "pesBairro", 110, 244, 180, 60);
    rotulo(QStringLiteral("Cidade:"), 300, 244);
    edit("txtCidade", "pesCidade", 360, 244, 220, 60);
    rotulo(QStringLiteral("CEP:"), 12, 272);
    txtCEP = edit("txtCEP", "pesCEP", 110, 272, 90, 8);
    rotulo(QStringLiteral("DDD:"), 210, 272);
    edit("txtDDD", "pesDDD", 250, 272, 50, 4);
    rotulo(QStringLiteral("Telefone:"), 310, 272);
    edit("txtTelefone", "pestel", 380, 272, 110, 12);
    rotulo(QStringLiteral("Ramal:"), 12, 300);
    edit("txtRamal", "pesRamal", 110, 300, 70, 6);
    rotulo(QStringLiteral("Fax:"), 210, 300);
    edit("txtFax", "pesFax", 250, 300, 110, 12);
    rotulo(QStringLiteral("E-mail:"), 12, 328);
    edit("txtEmail", "pesemail", 110, 328, 470, 80);

    // Writes the choice to the field only while editing, then passes true so aplicaTipo clears the
    // document typed for the other type.
    connect(cmbTipo, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        const QString n = cmbTipo->currentData().toString();
        DataSource1()->setValue(QStringLiteral("pesNatureza"), n);
        aplicaTipo(n, true);
    });
    connect(cmbPais, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        DataSource1()->setValue(QStringLiteral("paisID"), cmbPais->currentData());
        aplicaPais(true);
    });
    // Fetches the activity list again on each change and takes the text whose key matches. No data
    // or no match leaves the name empty.
    connect(cmbAtivEcon, &QComboBox::currentIndexChanged, this, [this](int) {
        const QVariant k = cmbAtivEcon->currentData();
        QString nome;
        if (k.isValid())
            for (const ItemLista &i : ListaAtividades(*selecao().ConexaoPrincipal()))
                if (i.chave == k)
                    nome = i.texto;
        txtNomeAtivEcon->setText(nome);
    });
    // A post closes the dialog and marks the person as saved for the list and for IncluiPessoa.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost) {
            TfrmCadPessoas::PessoaGravada = true;
            Close();
        }
    });
}

// Insert or Edit state only; a missing dataset counts as not editing.
bool TfrmCadPessoasDet::editando() const
{
    db::Query *q = DataSource1();
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

// Example: while editing, "F" with limpaDocumento gives the label "CPF:", a cleared document, the
// CPF mask and an editable mother's name. "J" also clears any mother's name already entered. Any
// other value leaves the label and mask as they are and locks the mother's name.
void TfrmCadPessoasDet::aplicaTipo(const QString &natureza, bool limpaDocumento)
{
    const bool juridica = natureza == QLatin1String("J");
    const bool fisica = natureza == QLatin1String("F");
    if (juridica || fisica) {
        lblCPFCNPJ->setText(juridica ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
        if (limpaDocumento && editando()) {
            DataSource1()->setValue(QStringLiteral("pesCPFCGC"), QVariant());
            txtCPFCNPJ->clear();
        }
        txtCPFCNPJ->SetMode(juridica ? TPFPJMode::mCNPJ : TPFPJMode::mCPF);
    }
    if (juridica && editando() && !DataSource1()->value(QStringLiteral("pesNomeMae")).isNull())
        DataSource1()->setValue(QStringLiteral("pesNomeMae"), QVariant());
    const bool maeEditavel = fisica && editando();
    txtNomeMae->setEnabled(maeEditavel);
    txtNomeMae->setReadOnly(!maeEditavel);
    DefineCorControle(txtNomeMae, maeEditavel);
}

// escolhido is true only after the user picks a country. It copies the DDI and clears the field
// that no longer applies: for paisID 29 pesestEstrangeiro is cleared, for any other country
// ufSigla is. A null country leaves UF editable and locks the foreign state.
void TfrmCadPessoasDet::aplicaPais(bool escolhido)
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    const QVariant pais = q->value(QStringLiteral("paisID"));
    const bool domestico = !pais.isNull() && pais.toInt() == kPaisDomestico;
    if (escolhido && editando()) {
        q->setValue(QStringLiteral("pesDDI"), cmbPais->currentData(Qt::UserRole + 1));
        if (domestico)
            q->setValue(QStringLiteral("pesestEstrangeiro"), QVariant());
        else
            q->setValue(QStringLiteral("ufSigla"), QVariant());
    }
    const bool ufEditavel = editando() && (pais.isNull() || domestico);
    cmbUF->setEnabled(ufEditavel);
    const bool estEditavel = editando() && !pais.isNull() && !domestico;
    txtEstEstrangeiro->setReadOnly(!estEditavel);
    DefineCorControle(txtEstEstrangeiro, estEditavel);
}

void TfrmCadPessoasDet::atualiza()
{
    // The flag stops re-entry, because aplicaTipo and aplicaPais set field values that emit
    // fieldChanged, which calls this method again.
    if (m_ajustando || !DataSource1())
        return;
    m_ajustando = true;
    const QString n = DataSource1()->value(QStringLiteral("pesNatureza")).toString();
    aplicaTipo(n, false);
    aplicaPais(false);
    // The type can change only while editing. This enabled state is also passed to VerificaPessoa
    // at post.
    cmbTipo->setEnabled(editando());
    m_ajustando = false;
}

void TfrmCadPessoasDet::FormShow()
{
    atualiza();
    // From here on, every field change on the bound query reapplies the type and country rules.
    if (db::Query *q = DataSource1())
        connect(q, &db::Query::fieldChanged, this, [this](const QString &) { atualiza(); });
}

void TfrmCadPessoasDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // Cancel clears the flag before the base class handles the action.
    if (button == NavigateBtn::nbCancel)
        TfrmCadPessoas::PessoaGravada = false;
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // Only a post goes on to normalize and check the row.
    if (button != NavigateBtn::nbPost)
        return;
    db::Query *q = DataSource1();
    if (!q)
        return;
    // A blank document is stored as null. Otherwise only letters and digits are kept, uppercased,
    // e.g. "12.345.678/0001-90" becomes "12345678000190".
    if (q->value(QStringLiteral("pesCPFCGC")).toString().trimmed().isEmpty())
        q->setValue(QStringLiteral("pesCPFCGC"), QVariant());
    // The typed digits only, whatever the mask shows.
    else
    {
        QString doc;
        for (const QChar ch : q->value(QStringLiteral("pesCPFCGC")).toString())
            if (ch.isLetterOrNumber())
                doc += ch.toUpper();
        q->setValue(QStringLiteral("pesCPFCGC"), doc);
    }
    db::Connection &c = *selecao().ConexaoPrincipal();
    // Company and month come from the row. When they are blank, they come from the parent list
    // (which setEmpresaMes may have fixed), or else from the current selection.
    auto *lista = qobject_cast<TfrmCadPessoas *>(parentWidget());
    const QString empresa = q->value(QStringLiteral("entCodigo")).toString().isEmpty()
        ? (lista ? lista->empresa() : selecao().EmpresaSelecionada())
        : q->value(QStringLiteral("entCodigo")).toString();
    const QDate mes = q->value(QStringLiteral("mrfMesAno")).isNull()
        ? (lista ? lista->mes() : selecao().MesReferenciaSelecionado())
        : q->value(QStringLiteral("mrfMesAno")).toDate();
    const bool inserindo = q->state() == db::DatasetState::Insert;
    // A new row gets the company, the month and the next pesID. If ProximoPesID returns 0,
    // throwing EAbortNavegacao stops the post.
    if (inserindo) {
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("mrfMesAno"), mes);
        const int id = ProximoPesID(c, empresa, mes);
        if (id == 0)
            throw EAbortNavegacao();
        q->setValue(QStringLiteral("pesID"), id);
    }
    // A failed check shows a warning or an error depending on aviso, and aborts the post either
    // way. Focus moves to the control whose data-field property matches erro.campo, ignoring case;
    // an empty campo moves no focus.
    const ErroPessoa erro = VerificaPessoa(c, empresa, mes, *q, inserindo, cmbTipo->isEnabled());
    if (!erro.ok()) {
        if (erro.aviso)
            showWarning(erro.mensagem);
        else
            showError(erro.mensagem);
        for (QWidget *w : findChildren<QWidget *>())
            if (w->property(kPropDataField).toString().compare(erro.campo, Qt::CaseInsensitive) == 0 && !erro.campo.isEmpty())
                w->setFocus();
        throw EAbortNavegacao();
    }
}

void TfrmCadPessoasDet::btnSairClick()
{
    // Leaving without posting must not be seen as a save by the list or by IncluiPessoa.
    TfrmCadPessoas::PessoaGravada = false;
    TfrmNovoModelCadDetalhe::btnSairClick();
}

void TfrmCadPessoasDet::FormClose(CloseAction &action)
{
    // Puts back the accepts-both mode set at construction, undoing the CPF-only or CNPJ-only mode
    // that aplicaTipo may have set.
    txtCPFCNPJ->SetMode(TPFPJMode::mBoth);
    TfrmNovoModelCadDetalhe::FormClose(action);
}

} // namespace qor
