/*
 * Lists the selected company's reinsurance contracts for the reference month and edits one
 * contract at a time in a tabbed dialog. Both the list and the dialog come in two variants chosen
 * by Geracao: PorRamo (by line) and PorGrupo (by group), which differ in captions, pages and a few
 * rules. The list reads rows through sqlCadastro. The dialog loads the current row into an
 * in-memory contract, m_k, and binds its controls to columns through m_campos. Handlers change
 * m_k, queue any deletions the user confirms, and on Post the dialog writes m_k itself and tells
 * the list which id to reselect.
 */
#include "quadros/reinsurance/ui/CadContratosRsg.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/ui/ListaMarcavel.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

// Every database call in this file goes through the main connection of selecao(), dereferenced
// here.
db::Connection &conexaoContratos() { return *selecao().ConexaoPrincipal(); }

// Warning shown, and the form refused or closed, when the month has no lines of operation.
const QString kSemRamos = QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.");
const QString kSemGrupos = QStringLiteral("Não existem Grupos de Resseguros cadastrados.");

// Turns a column value into edit text. Both a null value and one whose text is empty give an empty
// string, so an unfilled number shows blank rather than 0; any other value is formatted with casas
// decimals.
QString textoNumero(const QVariant &v, int casas = 2)
{
    return v.isNull() || v.toString().isEmpty() ? QString() : FormataValorCasas(v.toDouble(), casas);
}

// Inverse of textoNumero. Blank or whitespace-only text becomes a null QVariant, so clearing an
// edit stores null in the contract; any other text is trimmed and converted by TextoParaValor.
QVariant numeroDoTexto(const QString &t)
{
    if (t.trimmed().isEmpty())
        return {};
    return TextoParaValor(t.trimmed());
}

// Each option's key is stored as item data, so mostraCampos can select an item with findData on
// the column value and leCampos can read it back with currentData.
void preencheOpcoes(QComboBox *cb, const QList<ItemMarcado> &itens)
{
    cb->clear();
    for (const ItemMarcado &i : itens)
        cb->addItem(i.nome, i.chave);
    // No item is preselected; an unset column then shows an empty combo.
    cb->setCurrentIndex(-1);
}

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadContratosRsg::TfrmCadContratosRsg(QWidget *parent)
    : TfrmCadContratosRsg(Geracao::PorRamo, parent)
{
}

// Sets up the list for one generation. Object name, base quadro and the detail class all depend on
// g. The calculated columns turn stored codes into text, and a row is shown per contract.
TfrmCadContratosRsg::TfrmCadContratosRsg(Geracao geracao, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_geracao(geracao)
{
    const Geracao g = geracao;
    const bool porRamo = g == Geracao::PorRamo;
    setObjectName(porRamo ? QStringLiteral("frmCadContratosRsg") : QStringLiteral("frmCadContratosRsgR"));
    setWindowTitle(QStringLiteral("Cadastro de contratos de resseguro"));
    setQuadroBase(Esquema(g).quadro);
    setValidaQuadros(QString::number(Esquema(g).quadro));
    resize(760, 420);
    // The query is made writable here; deletion still goes through ExcluiContrato, and insert and
    // edit through the detail dialog.
    sqlCadastro->setReadOnly(false);
    sqlCadastro->addCalculatedField(QStringLiteral("Operacao"), db::FieldType::String,
                                    [](const db::Query &q) { return TextoOperacao(q.value(QStringLiteral("crsOperacao"))); });
    sqlCadastro->addCalculatedField(QStringLiteral("TipoCont"), db::FieldType::String, [](const db::Query &q) {
        return TextoTipoContrato(q.value(QStringLiteral("crsCessaoAceite")));
    });
    // g is captured by value because the lambda is called for every row long after the constructor
    // has returned.
    sqlCadastro->addCalculatedField(QStringLiteral("CoberturaRamos"), db::FieldType::String, [g](const db::Query &q) {
        return TextoCobertura(q.value(QStringLiteral("crsRamosCobertura")), g);
    });
    // Reads m_ramoRetMax each time a row is computed, so releLista must fill the map before it
    // opens the query.
    sqlCadastro->addCalculatedField(QStringLiteral("RamoRetMax"), db::FieldType::String, [this](const db::Query &q) {
        // A contract whose crsRamosCobertura is "G" has no single line or group with the largest
        // retention; it shows "----", and so does a contract missing from the map.
        if (q.value(QStringLiteral("crsRamosCobertura")).toString() == QLatin1String("G"))
            return QStringLiteral("----");
        return m_ramoRetMax.value(q.value(QStringLiteral("crsID")).toInt(), QStringLiteral("----"));
    });
    TZORPADBGrid *grade = fraFiltroCadastro->grdCadastro;
    grade->addColumn(QStringLiteral("crsNumero"), QStringLiteral("Código do contrato"), 140);
    grade->addColumn(QStringLiteral("Operacao"), QStringLiteral("Operação"), 90);
    grade->addColumn(QStringLiteral("TipoCont"), QStringLiteral("Tipo"), 80);
    grade->addColumn(QStringLiteral("CoberturaRamos"), QStringLiteral("Cobertura"), 150);
    // Same column in both generations; only the caption says line or group.
    grade->addColumn(QStringLiteral("RamoRetMax"),
                 porRamo ? QStringLiteral("Ramo com maior Retenção Máxima") : QStringLiteral("Grupo com maior Retenção Máxima"), 240);
    // The grid's validation uses the quadros just set on the form, so this must come after
    // setValidaQuadros.
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    // Insert and edit open the detail class of the same generation, so a by-group list never opens
    // the by-line dialog.
    if (porRamo)
        fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosRsgDet>();
    else
        fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosRsgRDet>();

    // A strip for the locate edit; resizeEvent finds it by this object name and pins it to the
    // bottom of the form.
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlLocaliza"));
    auto *h = new QHBoxLayout(painel);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(new QLabel(QStringLiteral("Localizar por código"), painel));
    edtLocaliza = new QLineEdit(painel);
    edtLocaliza->setObjectName(QStringLiteral("edtLocaliza"));
    edtLocaliza->setMaxLength(20);
    h->addWidget(edtLocaliza);
    h->addStretch();
    // textEdited fires only on user typing, not on setText, so clearing the edit from code does
    // not move the cursor.
    connect(edtLocaliza, &QLineEdit::textEdited, this, [this] { edtLocalizaChange(); });
}

// Gives the grid frame everything except a 30-pixel strip at the bottom for the locate panel. With
// a 420-pixel-high form, the frame takes 0..390 and the strip 390..420.
void TfrmCadContratosRsg::resizeEvent(QResizeEvent *e)
{
    TfrmNovoModelCad::resizeEvent(e);
    const int alto = 30;
    fraFiltroCadastro->setGeometry(0, 0, width(), height() - alto);
    if (auto *p = findChild<QWidget *>(QStringLiteral("pnlLocaliza")))
        p->setGeometry(0, height() - alto, width(), alto);
    // Keeps the exit button drawn above the frame that has just been resized over it.
    btnSair->raise();
}

// Refuses to open when the company has no lines of operation for the month, returning nullptr
// after the warning.
TfrmCadContratosRsg *TfrmCadContratosRsg::Abre()
{
    if (ContaRamosOperacao(conexaoContratos(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()) == 0) {
        showWarning(kSemRamos);
        return nullptr;
    }
    return ShowOrCreateForm<TfrmCadContratosRsg>();
}

// Re-reads the list for the current company and month and, when crsID is not 0, puts the cursor on
// that contract.
void TfrmCadContratosRsg::releLista(int crsID)
{
    // Any insert or edit still pending on the query is discarded before it is closed and reopened
    // with fresh data.
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Without a main connection the query is left closed, so the grid shows nothing.
    if (!selecao().ConexaoPrincipal())
        return;
    // Filled before open so the RamoRetMax calculated field already finds its values when the rows
    // are computed.
    m_ramoRetMax = RamosMaiorRetencao(conexaoContratos(), empresa, mes, m_geracao);
    sqlCadastro->setConnection(&conexaoContratos());
    sqlCadastro->setSql(SqlListaContratos(m_geracao));
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), empresa, ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), mes, db::FieldType::Date);
    sqlCadastro->open();
    // Required-field marking is applied only to the by-line list.
    if (m_geracao == Geracao::PorRamo)
        validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, 126);
    // With crsID 0 the cursor stays where open left it.
    if (crsID != 0)
        sqlCadastro->locate(QStringLiteral("crsID"), crsID);
}

// Runs when the company or month filter changes. The list is re-read first; then, if the new
// selection has no lines of operation, the form warns and closes.
void TfrmCadContratosRsg::DoChangeFilter()
{
    releLista(0);
    if (!selecao().ConexaoPrincipal())
        return;
    if (ContaRamosOperacao(conexaoContratos(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()) == 0) {
        showWarning(kSemRamos);
        Close();
    }
}

// Called by the detail dialog after it writes a contract, with the contract's id.
void TfrmCadContratosRsg::contratoGravado(int crsID) { m_gravado = crsID; }

// m_gravado is cleared, then the base handler runs the detail dialog. If the dialog called
// contratoGravado while it ran, the list is re-read and positioned on the saved contract. If the
// dialog was cancelled, m_gravado stays 0 and the list is left as it was.
void TfrmCadContratosRsg::fraFiltroCadastrobtnInsereClick()
{
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    if (m_gravado != 0)
        releLista(m_gravado);
}

// Same pattern as insert: only a save reported through contratoGravado re-reads the list.
void TfrmCadContratosRsg::fraFiltroCadastrobtnEditaClick()
{
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    if (m_gravado != 0)
        releLista(m_gravado);
}

// Deletes the current contract after a yes/no question, then re-reads the list without
// positioning.
void TfrmCadContratosRsg::fraFiltroCadastrobtnDeletaClick()
{
    // Nothing to delete on a closed or empty list.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão do registro ?")))
        return;
    // Deletion goes through ExcluiContrato with the row's crsID, not through the query, and the
    // generation tells it which schema to use.
    ExcluiContrato(conexaoContratos(), m_geracao, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                   sqlCadastro->value(QStringLiteral("crsID")).toInt());
    releLista(0);
}

// The by-group list reuses the whole by-line list with Geracao::PorGrupo.
TfrmCadContratosRsgR::TfrmCadContratosRsgR(QWidget *parent)
    : TfrmCadContratosRsg(Geracao::PorGrupo, parent)
{
}

// Only months after kUltimoMesTodosGrupos require the company to have groups of operation; for
// earlier months the form always opens.
TfrmCadContratosRsgR *TfrmCadContratosRsgR::Abre()
{
    const QDate mes = selecao().MesReferenciaSelecionado();
    if (mes > kUltimoMesTodosGrupos && !TemGruposOperacao(conexaoContratos(), selecao().EmpresaSelecionada(), mes)) {
        showWarning(kSemGrupos);
        return nullptr;
    }
    return ShowOrCreateForm<TfrmCadContratosRsgR>();
}

// On a filter change the by-group list checks ContaGruposResseguros, not the company's groups of
// the month as Abre does, and closes when the count is zero.
void TfrmCadContratosRsgR::DoChangeFilter()
{
    releLista(0);
    if (!selecao().ConexaoPrincipal())
        return;
    if (ContaGruposResseguros(conexaoContratos()) == 0) {
        showWarning(kSemGrupos);
        Close();
    }
}

// Moves the cursor to the first row whose contract code starts with the typed text, compared
// case-sensitively. For example, typing "RS" over the rows "AB1", "RS-01" and "RS-02" stops on
// "RS-01".
void TfrmCadContratosRsg::edtLocalizaChange()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    const QString t = edtLocaliza->text();
    // Clearing the edit returns to the first row.
    if (t.isEmpty()) {
        sqlCadastro->first();
        return;
    }
    // Linear scan in list order; the first prefix match wins and the cursor stays on it.
    for (int i = 0; i < sqlCadastro->recordCount(); ++i) {
        sqlCadastro->setRecNo(i);
        if (sqlCadastro->value(QStringLiteral("crsNumero")).toString().startsWith(t, Qt::CaseSensitive))
            return;
    }
    // No match also goes back to the first row.
    sqlCadastro->first();
}

// ===========================================================================
// Dialog
// ===========================================================================
TfrmCadContratosRsgDet::TfrmCadContratosRsgDet(QWidget *parent)
    : TfrmCadContratosRsgDet(Geracao::PorRamo, parent)
{
}

// Builds the dialog for one generation. The generation decides the object name, the base quadro,
// and which pages and rows montaPaginas creates.
TfrmCadContratosRsgDet::TfrmCadContratosRsgDet(Geracao g, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_geracao(g)
{
    setObjectName(g == Geracao::PorRamo ? QStringLiteral("frmCadContratosRsgDet") : QStringLiteral("frmCadContratosRsgRDet"));
    setWindowTitle(QStringLiteral("Contratos de Resseguros"));
    setQuadroBase(Esquema(g).quadro);
    // Only the by-group dialog sets validation quadros here.
    if (g == Geracao::PorGrupo)
        setValidaQuadros(QStringLiteral("334"));
    resize(760, 600);
    // All controls are created and connected here, once; FormShow fills them.
    montaPaginas();
}

// The by-group dialog is the same class built with Geracao::PorGrupo.
TfrmCadContratosRsgRDet::TfrmCadContratosRsgRDet(QWidget *parent)
    : TfrmCadContratosRsgDet(Geracao::PorGrupo, parent)
{
}

// Finds a control by object name. This is why montaPaginas names every control: VerificaContrato
// reports the offending control by name, and DBNavigatorQor1BeforeAction uses this to focus it.
QWidget *TfrmCadContratosRsgDet::controle(const QString &nome) const { return findChild<QWidget *>(nome); }

namespace {

// The captions and hints in which the two generations' dialogs differ.
struct TextosDialogo {
    // Captions and hints for the group boxes, pages and detail label, in that order of use.
    QString ramosCobertos, porRamos, paginaRamos, relacaoPorRamos, relacaoGlobal, rotuloRamo, dicaRamo;
    // One header and one hint per value column of the line list. PorRamo has three columns,
    // including Percentual; PorGrupo has two.
    QStringList colunasRamos, dicasColunas;
    // Confirmation texts for unmarking a line or group and for switching to global cover.
    QString perguntaRamo, perguntaGlobal;
};

// Both text sets are built once, on the first call, and returned by reference for the dialog's
// lifetime.
const TextosDialogo &textosDialogo(Geracao g)
{
    // By-line texts.
    static const TextosDialogo ramo{
        QStringLiteral("Ramos cobertos"),
        QStringLiteral("Cobertura por ramos"),
        QStringLiteral("Ramos"),
        QStringLiteral("Relação de Cobertura por Ramos"),
        QStringLiteral("Relação para Ramos de Cobertura Global"),
        QStringLiteral("Ramo:"),
        QStringLiteral("Ramo selecionado para \r o contrato ou identificado"),
        {QStringLiteral("Retenção Mínima"), QStringLiteral("Retenção Máxima"), QStringLiteral("Percentual")},
        {QStringLiteral("Retenção Mínima do ramo de seguro coberto pelo contrato ou facultativo."),
         QStringLiteral("Retenção Máxima do ramo coberto pelo contrato ou facultativo.\r Campo obrigatório para cada ramo de seguro "
                        "coberto."),
         QStringLiteral("Percentual do ramo coberto pelo contrato ou facultativo.\r Campo obrigatório para cada ramo de seguro coberto.")},
        QStringLiteral("As informações de Participação e Movimentação Financeira relacionadas com esse Ramo de Seguro serão removidas! "
                       "Confirma remoção do Ramo de Seguro?"),
        QStringLiteral("As informações de Movimentação Financeira, Retenção por Ramo de Seguro e Participação serão removidas. "
                       "Confirma mudança da cobertura para global?")};
    // By-group texts; there is no percentual column, so only two headers and two hints.
    static const TextosDialogo grupo{
        QStringLiteral("Grupos cobertos"),
        QStringLiteral("Cobertura por Grupos"),
        QStringLiteral("Grupos"),
        QStringLiteral("Relação de Cobertura por Grupos"),
        QStringLiteral("Relação para Grupos de Cobertura Global"),
        QStringLiteral("Grupo:"),
        QStringLiteral("Grupo selecionado para \r o contrato ou identificado"),
        {QStringLiteral("Retenção Mínima"), QStringLiteral("Retenção Máxima")},
        {QStringLiteral("Retenção Mínima do Grupo de Resseguro coberto pelo contrato ou facultativo."),
         QStringLiteral("Retenção Máxima do Grupo coberto pelo contrato ou facultativo.\r Campo obrigatório para cada Grupo de Resseguro "
                        "coberto.")},
        QStringLiteral("As informações de Participação e Movimentação Financeira relacionadas com esse Grupo de Resseguros serão "
                       "removidas! Confirma remoção do Grupo de Resseguro?"),
        QStringLiteral("As informações de Movimentação Financeira, Retenção por Grupo de Resseguro e Participação serão removidas. "
                       "Confirma mudança da cobertura para global?")};
    // Any generation other than PorRamo gets the group texts.
    return g == Geracao::PorRamo ? ramo : grupo;
}

// Sets the tooltip and returns the same pointer with its own type, so it can wrap a creation
// inside an assignment.
template <class W>
W *comDica(W *w, const QString &dica)
{
    w->setToolTip(dica);
    return w;
}

// One labelled row of a form; a row without control is one the other
// generation has and is left out; a row without label spans the form.
struct LinhaForm {
    // Empty rotulo means the control spans the whole row.
    QString rotulo;
    QWidget *controle;
};

// Builds a form layout on caixa from the rows in order.
QFormLayout *formulario(QWidget *caixa, std::initializer_list<LinhaForm> linhas)
{
    auto *f = new QFormLayout(caixa);
    for (const LinhaForm &l : linhas) {
        // A null control drops the row. This is how rows built as "porRamo ? ... : nullptr"
        // disappear in the by-group dialog.
        if (!l.controle)
            continue;
        if (l.rotulo.isEmpty())
            f->addRow(l.controle);
        else
            f->addRow(l.rotulo, l.controle);
    }
    return f;
}

// Creates a titled group box with a form of the given rows; nome names the box only when it is not
// empty.
QGroupBox *grupoForm(const QString &titulo, std::initializer_list<LinhaForm> linhas, const char *nome = "")
{
    auto *g = new QGroupBox(titulo);
    // Tests the first character, so the default "" leaves the box unnamed.
    if (*nome)
        g->setObjectName(QLatin1String(nome));
    formulario(g, linhas);
    return g;
}

// A horizontal strip of controls (radio buttons, check boxes, a combo with
// its button).
QWidget *faixa(std::initializer_list<QWidget *> controles, QWidget *caixa = nullptr)
{
    // When caixa is given, such as a group box, the strip is laid out inside it and keeps the
    // layout's default margins; a new plain widget gets zero margins so it lines up with form
    // rows.
    QWidget *w = caixa ? caixa : new QWidget;
    auto *h = new QHBoxLayout(w);
    if (!caixa)
        h->setContentsMargins(0, 0, 0, 0);
    // Null entries are skipped, so the by-line dialog's null btnLimparCorretora leaves only the
    // combo.
    for (QWidget *c : controles)
        if (c)
            h->addWidget(c);
    // The trailing stretch packs the controls to the left.
    h->addStretch();
    return w;
}

// A wrapping, plain-text label whose text FormShow sets from RotulosDoMes.
QLabel *legendaTipos(const char *nome)
{
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Creates the tabs in the order they appear. Each control is named, and each one tied to a column
// is recorded in m_campos. All signals are wired here. Generation differences show up as null
// controls and omitted rows.
void TfrmCadContratosRsgDet::montaPaginas()
{
    const bool porRamo = m_geracao == Geracao::PorRamo;
    const TextosDialogo &tx = textosDialogo(m_geracao);
    // Names a control and returns it with its own type, so creation, naming and assignment fit in
    // one expression.
    auto nomeia = [](auto *w, const char *nome) {
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    // Controls bound to a column of the contract row.
    auto vincula = [this](QWidget *w, const char *coluna) {
        // m_campos is the single list mostraCampos writes from and leCampos reads into; a control
        // not added here is not loaded or saved by them.
        m_campos << Vinculo{w, QLatin1String(coluna)};
        return w;
    };
    // Number edits start blank instead of with a formatted zero; casas sets both the shown
    // decimals and how mostraCampos formats the loaded value.
    auto numero = [&](const char *nome, const char *coluna, int casas = 2) {
        auto *e = nomeia(new TZORPAFloatEdit, nome);
        e->setDecimalPlaces(casas);
        e->setText(QString());
        if (*coluna)
            vincula(e, coluna);
        return e;
    };
    // Date edits are always bound to a column.
    auto data = [&](const char *nome, const char *coluna) {
        auto *e = nomeia(new TZORPADateEdit, nome);
        vincula(e, coluna);
        return e;
    };
    // A check box is bound only when a column name is given.
    auto marca = [&](const char *nome, const QString &texto, const char *coluna) {
        auto *c = nomeia(new QCheckBox(texto), nome);
        if (*coluna)
            vincula(c, coluna);
        return c;
    };
    // Combos get their items later in FormShow; the column holds the item data value.
    auto combo = [&](const char *nome, const char *coluna) {
        auto *c = nomeia(new QComboBox, nome);
        vincula(c, coluna);
        return c;
    };
    // Radio buttons are not bound; crsOperacao and crsRamosCobertura are read and written by hand.
    auto radio = [&](const char *nome, const QString &texto) { return nomeia(new QRadioButton(texto), nome); };
    // Tabs are added in creation order, which is therefore the order shown.
    auto pagina = [&](const char *nome, const QString &titulo) {
        QWidget *p = nomeia(new QWidget, nome);
        bokResseguros->addTab(p, titulo);
        return p;
    };

    // The content panel is placed 40 pixels from the top of the dialog at a fixed size.
    auto *raiz = nomeia(new QWidget(this), "pnlContrato");
    raiz->setGeometry(4, 40, 752, 556);
    auto *v = new QVBoxLayout(raiz);
    v->setContentsMargins(0, 0, 0, 0);
    // The contract code, bound to crsNumero and limited to 20 characters, matching the locate
    // edit's limit in the list.
    txtNumero = nomeia(new QLineEdit, "txtNumero");
    txtNumero->setMaxLength(20);
    vincula(txtNumero, "crsNumero");
    // The tip explains the two contract types offered below.
    cmbTipContrato = comDica(nomeia(new QComboBox, "cmbTipContrato"),
                             QStringLiteral("Tipo do Contrato cadastrado.\r* Repasse, Contratos repassados para Resseguradoras, "
                                            "preenchimento dos valores no quadro 51\r* Aceites, Contratos aceitos de outras "
                                            "Resseguradoras/Seguradoras, preenchimento dos valores no quadro 51A."));
    // The item index is the stored crsCessaoAceite value: 0 is Repasse and 1 is Aceite. It is not
    // bound through m_campos; mostraCampos and leCampos map it directly.
    cmbTipContrato->addItems({QStringLiteral("Repasse"), QStringLiteral("Aceite")});
    // The LRS flag sits on the top strip, outside the tabs.
    DBLRS = marca("DBLRS", QStringLiteral("Letra de Risco de Seguros"), "crsLRS");
    v->addWidget(faixa({new QLabel(QStringLiteral("Código do contrato:")), txtNumero, new QLabel(QStringLiteral("Tipo de Contrato ")),
                        cmbTipContrato, DBLRS}));
    // Every page is a tab of this widget; hiding a page means hiding its tab.
    bokResseguros = nomeia(new QTabWidget(raiz), "bokResseguros");
    v->addWidget(bokResseguros);

    // --- Cobertura ---------------------------------------------------------
    pagCobertura = pagina("pagCobertura", QStringLiteral("Cobertura"));
    {
        // Contract and Facultativo are exclusive inside grpOperacao and set crsOperacao to "C" or
        // "F" through their clicked handlers.
        rbContrato = radio("rbContrato", QStringLiteral("Contrato"));
        rbFacultativo = radio("rbFacultativo", QStringLiteral("Facultativo"));
        grpOperacao = nomeia(new QGroupBox(QStringLiteral("Operação")), "grpOperacao");
        faixa({rbContrato, rbFacultativo}, grpOperacao);
        chkPais = marca("chkPais", QStringLiteral("País"), "crsAmbitoCoberturaPais");
        chkExterior = marca("chkExterior", QStringLiteral("Exterior"), "crsAmbitoCoberturaExterior");
        chkPartFixa = marca("chkPartFixa", QStringLiteral("Participações Fixas"), "crsPartFixa");
        // The modality list starts with no value columns; mostraCampos fills its rows from
        // m_k.modalidades.
        grpTipoResseguro = nomeia(new ListaMarcavel({}), "grpTipoResseguro");
        rbPorRamos = radio("rbPorRamos", tx.porRamos);
        rbGlobal = radio("rbGlobal", QStringLiteral("Cobertura global da carteira"));
        // Global-cover retentions live in the coverage box. They are editable only under the rules
        // of ajustaCobertura and ajustaRetencoesGlobais.
        grpRamosCobertos = grupoForm(tx.ramosCobertos,
                                     {{QString(), rbPorRamos},
                                      {QString(), rbGlobal},
                                      {QStringLiteral("Retenção mínima:"), txtRetencaoMinima = numero("txtRetencaoMinima", "crsRetencaoMinima")},
                                      {QStringLiteral("Retenção máxima:"), txtRetencaoMaxima = numero("txtRetencaoMaxima", "crsRetencaoMaxima")}},
                                     "grpRamosCobertos");
        // The left column holds currency, operation, scope and fixed participation at row 0 and
        // modality at row 1; the cover-amplitude box spans both rows in column 1.
        auto *g = new QGridLayout(pagCobertura);
        auto *esquerda = new QWidget;
        formulario(esquerda, {{QStringLiteral("Moeda:"), cmbMoeda = combo("cmbMoeda", "moeCodigo")},
                              {QString(), grpOperacao},
                              {QString(), faixa({chkPais, chkExterior}, new QGroupBox(QStringLiteral("Âmbito")))},
                              {QString(), chkPartFixa}});
        g->addWidget(esquerda, 0, 0);
        auto *mod = new QGroupBox(QStringLiteral("Modalidade - Tipo de resseguro"));
        (new QVBoxLayout(mod))->addWidget(grpTipoResseguro);
        g->addWidget(mod, 1, 0);
        // Proportional cession and stop loss are editable only when ajustaModalidades finds the
        // matching modality marked.
        g->addWidget(grupoForm(QStringLiteral("Amplitude de Cobertura"),
                               {{QStringLiteral("Valor ressegurado total:"), txtValorRessegurado = numero("txtValorRessegurado", "crsValorRessegurado")},
                                {QStringLiteral("Limite de indenização:"), txtLimiteIndenizacao = numero("txtLimiteIndenizacao", "crsLimiteIndenizacao")},
                                {QStringLiteral("Prêmio estimado:"), txtPremioEstimado = numero("txtPremioEstimado", "crsPremioEstimado")},
                                {QString(), grpRamosCobertos},
                                {QStringLiteral("Cessão  Proporcional:"), txtCessaoProp = numero("txtCessaoProp", "crsCessaoProp")},
                                {QStringLiteral("Stop Loss:"), txtStopLoss = numero("txtStopLoss", "crsStopLoss")},
                                {QStringLiteral("Base indenitária"), cmbBaseIndenitaria = combo("cmbBaseIndenitaria", "tcrID")}}),
                     0, 1, 2, 1);
    }

    // --- Informações adicionais ---------------------------------------------
    pagInformacoes = pagina("pagInformacoes", QStringLiteral("Informações adicionais"));
    {
        // chkFinalizado, like chkTransferencia and chkIntermediacao, also re-runs
        // ajustaTransferencias when clicked.
        chkFinalizado = comDica(marca("chkFinalizado", QStringLiteral("Contrato finalizado"), "crsFinalizado"),
                                QStringLiteral("Seleciona-se quando o contrato ou facultatio tenha encerrado e não haja mais riscos "
                                               "em \r vigor que possa gerar demandas desta operação."));
        chkAdiantamento = comDica(marca("chkAdiantamento", QStringLiteral("Adiantamento de sinistro"), "crsClausulaAdiantamento"),
                                  QStringLiteral("Seleciona-se se existir cláusula de adiantamento de sinistros em \r situação "
                                                 "anterior à prestação de contas periódicas."));
        chkArbitragem = comDica(marca("chkArbitragem", QStringLiteral("Arbitragem"), "crsClausulaArbitragem"),
                                QStringLiteral("Seleciona-se se existir cláusula de arbitragem em caso de \rdivergências quanto ao "
                                               "previsto contratualmente."));
        chkParticipacaoLucros = comDica(marca("chkParticipacaoLucros", QStringLiteral("Participação nos lucros"), "crsParticipacaoLucros"),
                                        QStringLiteral(" Existência de cláusula de participação nos lucros em \r caso de "
                                                       "performance positiva do contrato ou facultativo."));
        chkIntermediacao = comDica(marca("chkIntermediacao", QStringLiteral("Intermediação"), "crsClausulaIntermediacao"),
                                   QStringLiteral("Seleciona-se se existir cláusula de intermediação em que a corretora \r de "
                                                  "resseguros receba e repasse os prêmios de resseguro, recuperação \r de sinistros e "
                                                  "demais valores referentes ao contrato ou facultativo."));
        // Broker combo bound to brkId; only the by-group dialog gets a button that clears it.
        cmbCorretora = combo("cmbCorretora", "brkId");
        // btnLimparCorretora stays unset for PorRamo, and the code after this tests it before
        // connecting.
        if (!porRamo) {
            btnLimparCorretora = nomeia(new QToolButton, "btnLimparCorretora");
            btnLimparCorretora->setText(QStringLiteral("Limpar"));
        }
        auto *g = new QGridLayout(pagInformacoes);
        // Dates box; the average policy term row exists only for PorRamo, because numero is not
        // called otherwise and the null control drops the row.
        g->addWidget(grupoForm(QStringLiteral("Datas"),
                               {{QStringLiteral("Formalização contratual:"), txtFormalizacao = data("txtFormalizacao", "crsFormalizacao")},
                                {QStringLiteral("Nota de Cobertura:"), txtNotaCobertura = data("txtNotaCobertura", "crsDataNotaCobertura")},
                                {QStringLiteral("Modificação contratual:"), txtModificacao = data("txtModificacao", "crsDataModificacao")},
                                {QStringLiteral("Início de vigência:"), txtInicioVigencia = data("txtInicioVigencia", "crsInicioVigenciaCobertura")},
                                {QStringLiteral("Término de vigência:"), txtFimVigencia = data("txtFimVigencia", "crsFimVigenciaCobertura")},
                                {QStringLiteral("Cancelamento:"), txtCancelamento = data("txtCancelamento", "crsCancelVigenciaCobertura")},
                                {QStringLiteral("Vigência média das apólices:"),
                                 txtVigenciaMedia = porRamo ? numero("txtVigenciaMedia", "crsVigenciaMediaApolices", 0) : nullptr},
                                {QString(), chkFinalizado}}),
                     0, 0, 2, 1);
        g->addWidget(grupoForm(QStringLiteral("Cláusulas"),
                               {{QString(), chkAdiantamento},
                                {QString(), chkArbitragem},
                                {QString(), chkParticipacaoLucros},
                                {QString(), chkIntermediacao},
                                {QStringLiteral("Prazo prestação de contas:"), cmbPrestacaoContas = combo("cmbPrestacaoContas", "tpcID")},
                                {QStringLiteral("Cláusula de reintegração"), cmbReintegracao = combo("cmbReintegracao", "crcrID")},
                                {QStringLiteral("Número de reintegrações:"), txtNumReintegracoes = numero("txtNumReintegracoes", "crsNumIntegracoes", 0)}}),
                     0, 1);
        g->addWidget(grupoForm(QStringLiteral("Corretagem"),
                               {{QStringLiteral("Corretora:"), faixa({cmbCorretora, btnLimparCorretora})},
                                {QStringLiteral("Comissão mínima:"), txtComissaoCorretagemMin = numero("txtComissaoCorretagemMin", "crsComissaoCorretagemMin")},
                                {QStringLiteral("Comissão máxima:"), txtComissaoCorretagemMax = numero("txtComissaoCorretagemMax", "crsComissaoCorretagemMax")}}),
                     1, 1);
        // Reinsurance commission box spanning both columns; the provisional commission row exists
        // only for PorRamo.
        g->addWidget(grupoForm(QStringLiteral("Comissão de resseguro"),
                               {{QStringLiteral("Mínima:"), txtComissaoRessegMin = numero("txtComissaoRessegMin", "crsComissaoRessegMin")},
                                {QStringLiteral("Máxima:"), txtComissaoRessegMax = numero("txtComissaoRessegMax", "crsComissaoRessegMax")},
                                {QStringLiteral("Comissão provisóaria (contratos proporcionais):"),
                                 txtComissProv = porRamo ? numero("txtComissProv", "crsComissProv") : nullptr}}),
                     2, 0, 1, 2);
    }

    // --- Prêmios (by line only) ----------------------------------------------
    if (porRamo) {
        // The premiums page, its buttons and grid exist only in the by-line dialog; aplicaRegras
        // and exibePremios test pagPremios and grdPremios before using them.
        pagPremios = pagina("pagPremios", QStringLiteral("Prêmios"));
        auto botao = [&](const char *nome, const QString &texto, const QString &dica) {
            auto *b = comDica(nomeia(new QToolButton, nome), dica);
            b->setText(texto);
            return b;
        };
        // Buttons run their handlers through ExecutaProtegido, like the other actions that can
        // stop with a message.
        btnInserePremio = botao("btnInserePremio", QStringLiteral("+"), QStringLiteral("Insere prêmio"));
        btnDeletaPremio = botao("btnDeletaPremio", QStringLiteral("−"), QStringLiteral("Exclui prêmio"));
        auto *vp = new QVBoxLayout(pagPremios);
        vp->addWidget(faixa({new QLabel(QStringLiteral("Prêmio Mínimo:")), txtPremioMinimo = numero("txtPremioMinimo", "crsPremioMinimo"),
                             new QLabel(QStringLiteral("Data:")), txtDataPremMin = data("txtDataPremMin", "crsDataPremMin"),
                             btnInserePremio, btnDeletaPremio}));
        // Three read-only columns: type, value and date. Rows are selected whole, so excluiPremio
        // can use the current row.
        grdPremios = nomeia(new QTableWidget(0, 3), "grdPremios");
        grdPremios->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Data")});
        grdPremios->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grdPremios->verticalHeader()->setVisible(false);
        // Premiums are never edited in place, only added through the premium dialog and removed.
        grdPremios->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdPremios->setSelectionBehavior(QAbstractItemView::SelectRows);
        vp->addWidget(grdPremios);
        // inserePremio and excluiPremio check editando() themselves, so clicking outside edit mode
        // does nothing.
        connect(btnInserePremio, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { inserePremio(); }); });
        connect(btnDeletaPremio, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { excluiPremio(); }); });
    }

    // --- Ramos (Grupos): the global list and the list with retentions ---------
    auto paginaLista = [&](const char *nome, const QString &titulo, ListaMarcavel *lista) {
        // Both line pages share the caption tx.paginaRamos; ajustaCobertura shows only one of them
        // at a time.
        QWidget *p = pagina(nome, tx.paginaRamos);
        auto *vr = new QVBoxLayout(p);
        vr->addWidget(new QLabel(titulo));
        vr->addWidget(lista);
        return p;
    };
    // Global-cover line list: names and marks only, no value columns.
    grpRamosSelecionadosGlobais = nomeia(new ListaMarcavel({}), "grpRamosSelecionadosGlobais");
    pagRamosGlobais = paginaLista("pagRamosGlobais", tx.relacaoGlobal, grpRamosSelecionadosGlobais);
    // By-cover line list with retention (and, for PorRamo, percentual) columns; its rows match
    // m_k.ramos by index, as do the rows of the global list.
    grpRamosSelecionados = nomeia(new ListaMarcavel(tx.colunasRamos), "grpRamosSelecionados");
    // Header item i+1 gets hint i, so column 0 of the widget is the name and mark column, and
    // value i sits in column i+1.
    for (int i = 0; i < tx.dicasColunas.size(); ++i)
        grpRamosSelecionados->horizontalHeaderItem(i + 1)->setToolTip(tx.dicasColunas.at(i));
    pagRamos = paginaLista("pagRamos", tx.relacaoPorRamos, grpRamosSelecionados);

    // --- Resseguradoras (Companhias) ------------------------------------------
    pagResseguradoras = pagina("pagResseguradoras", QStringLiteral("Resseguradoras"));
    {
        auto *vr = new QVBoxLayout(pagResseguradoras);
        // Caption and legend text depend on the month and are set in FormShow.
        vr->addWidget(lblResseguradoras = nomeia(new QLabel, "lblResseguradoras"));
        vr->addWidget(grpResseguradoras = comDica(nomeia(new ListaMarcavel({}), "grpResseguradoras"),
                                                  QStringLiteral("Seleção das seguradoras, resseguradoras locais, admitidas e "
                                                                 "eventuais, da base de dados da ZORPA, que seja participantes do "
                                                                 "contrato ou facultativo.")));
        // The same legend appears on the participation page as lbltipResseg2.
        vr->addWidget(lbltipResseg1 = legendaTipos("lbltipResseg1"));
    }

    // --- Participação ----------------------------------------------------------
    pagParticipacao = pagina("pagParticipacao", QStringLiteral("Participação"));
    {
        auto *vp = new QVBoxLayout(pagParticipacao);
        vp->addWidget(lbltipResseg2 = legendaTipos("lbltipResseg2"));
        // Participation grid: one row per company and one column per line or group of the matrix,
        // rebuilt by exibeParticipacao.
        grdParticipacao = nomeia(new QTableWidget, "grdParticipacao");
        // Columns are at least 80 pixels wide and grow to fit their content.
        grdParticipacao->horizontalHeader()->setDefaultSectionSize(80);
        grdParticipacao->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grdParticipacao->horizontalHeader()->setMinimumSectionSize(80);
        vp->addWidget(grdParticipacao, 1);
        // txtRamo, txtResseguradora and txtParticipacao only echo the current grid cell; FormShow
        // makes them read-only.
        txtRamo = comDica(nomeia(new QLineEdit, "txtRamo"), tx.dicaRamo);
        txtResseguradora = comDica(nomeia(new QLineEdit, "txtResseguradora"),
                                   QStringLiteral("Nome da resseguradora selecionada \rque participa do contrato ou facultativo "
                                                  "identificado"));
        txtParticipacao = comDica(nomeia(new TZORPAFloatEdit, "txtParticipacao"),
                                  QStringLiteral("Percentual de participação no risco da resseguradora selecionada.\r Seu "
                                                 "preenchimento deve ser feito conforme o exemplo a seguir:\rEx.\r3% = deve ser "
                                                 "preenchido com o número 3\r80% = deve ser preenchido com o número 80"));
        // Starts blank rather than with a formatted zero.
        txtParticipacao->setText(QString());
        // Detail box for the current cell, hidden by ajustaCobertura for a by-line global
        // contract.
        grpDetalheParticipacao = grupoForm(QString(),
                                           {{tx.rotuloRamo, txtRamo},
                                            {QStringLiteral("Companhia:"), txtResseguradora},
                                            {QStringLiteral("Participação:"), txtParticipacao}},
                                           "grpDetalheParticipacao");
        vp->addWidget(grpDetalheParticipacao);
        vp->addWidget(new QLabel(QStringLiteral("Justificativa da Participação:")));
        // Justification text; it is cleared and locked while chkPartFixa is checked.
        txtJustificativa = nomeia(new QPlainTextEdit, "txtJustificativa");
        txtJustificativa->setMaximumHeight(60);
        // Bound like the edits, so mostraCampos and leCampos move crsJustificativa.
        vincula(txtJustificativa, "crsJustificativa");
        vp->addWidget(txtJustificativa);
    }

    // --- Transferências ------------------------------------------------------
    pagTransferencias = pagina("pagTransferencias", QStringLiteral("Transferências"));
    {
        auto *vt = new QVBoxLayout(pagTransferencias);
        // The transfer list is shown only while this box is checked.
        chkTransferencia = comDica(marca("chkTransferencia", QStringLiteral("Transferência de outros contratos"), "crsTransferencia"),
                                   QStringLiteral("Seleciona-se caso tenha havido transferência de provisão de prêmios\rou sinistro "
                                                  "de algum contrato de resseguro já cadastrado."));
        vt->addWidget(chkTransferencia);
        // The stack shows either the transfer list or the "no cancelled contracts" label, chosen
        // in ajustaTransferencias.
        pnlTransferencias = nomeia(new QStackedWidget, "pnlTransferencias");
        grpTransferencias = nomeia(new ListaMarcavel({QStringLiteral("Carteira de prêmios:"), QStringLiteral("Carteira de sinistros:")}),
                                   "grpTransferencias");
        grpTransferencias->horizontalHeaderItem(1)->setToolTip(
            QStringLiteral("Valor de carteira de prêmios dos contratos de resseguros dos quais \rhouve a transfêrencia de provisão de "
                           "prêmio ou sinistros."));
        grpTransferencias->horizontalHeaderItem(2)->setToolTip(
            QStringLiteral("Valor de carteira de sinistros dos contratos de resseguros dos quais \rhouve a transfêrencia de provisão "
                           "de prêmio ou sinistros."));
        // Shown in place of the list when m_k.transferencias is empty.
        lblSemCancelados = nomeia(new QLabel(QStringLiteral("Não existem contratos cancelados.")), "lblSemCancelados");
        lblSemCancelados->setAlignment(Qt::AlignCenter);
        // Pages are added in this order, list first, but ajustaTransferencias always picks the
        // current one explicitly.
        pnlTransferencias->addWidget(grpTransferencias);
        pnlTransferencias->addWidget(lblSemCancelados);
        vt->addWidget(pnlTransferencias);
    }

    // --- Reactions -------------------------------------------------------------
    auto protegido = [this](auto fn) { return [this, fn](auto... a) { ExecutaProtegido([&] { fn(a...); }); }; };
    // Marking changes in the lists go to handlers that may ask to confirm deleting dependent data
    // and may undo the mark; each handler runs inside ExecutaProtegido through the protegido
    // wrapper, which forwards the signal's arguments.
    connect(grpResseguradoras, &ListaMarcavel::marcacaoAlterada, this,
            protegido([this](int l, bool m) { participanteMarcado(l, m); }));
    connect(grpRamosSelecionados, &ListaMarcavel::marcacaoAlterada, this,
            protegido([this](int l, bool m) { ramoMarcado(l, m, false); }));
    connect(grpRamosSelecionadosGlobais, &ListaMarcavel::marcacaoAlterada, this,
            protegido([this](int l, bool m) { ramoMarcado(l, m, true); }));
    connect(grpTipoResseguro, &ListaMarcavel::marcacaoAlterada, this, protegido([this](int l, bool m) { modalidadeMarcada(l, m); }));
    // Retention and percentual edits in the line list go straight into m_k.ramos: value column 0
    // is the minimum, 1 the maximum, and any other column the percentual. No confirmation is
    // asked.
    connect(grpRamosSelecionados, &ListaMarcavel::valorAlterado, this, [this](int l, int c) {
        QVariant v = numeroDoTexto(grpRamosSelecionados->valor(l, c));
        // The list row is the index into m_k.ramos, because mostraCampos builds both from the same
        // list in order.
        RamoContrato &r = m_k.ramos[l];
        (c == 0 ? r.retencaoMinima : c == 1 ? r.retencaoMaxima : r.percentual) = v;
    });
    // Transfer marks and amounts update m_k.transferencias directly; value column 0 is the premium
    // portfolio and the other column the claims portfolio.
    connect(grpTransferencias, &ListaMarcavel::marcacaoAlterada, this, [this](int l, bool m) { m_k.transferencias[l].marcado = m; });
    connect(grpTransferencias, &ListaMarcavel::valorAlterado, this, [this](int l, int c) {
        (c == 0 ? m_k.transferencias[l].premio : m_k.transferencias[l].sinistro) = numeroDoTexto(grpTransferencias->valor(l, c));
    });
    // activated fires only on a user choice, so mostraCampos setting the index does not trigger
    // the type-change confirmation.
    connect(cmbTipContrato, &QComboBox::activated, this, protegido([this](int i) { tipoContratoEscolhido(i); }));
    // A click on either cover radio can be declined in coberturaEscolhida, which then restores the
    // previous radio.
    connect(rbPorRamos, &QRadioButton::clicked, this, [this] { ExecutaProtegido([this] { coberturaEscolhida(false); }); });
    connect(rbGlobal, &QRadioButton::clicked, this, [this] { ExecutaProtegido([this] { coberturaEscolhida(true); }); });
    // A contract operation has no insured total: the edit is locked and, when editing, cleared
    // together with crsValorRessegurado in m_k.
    connect(rbContrato, &QRadioButton::clicked, this, [this] {
        m_k.campos[QStringLiteral("crsOperacao")] = QStringLiteral("C");
        travaEdit(txtValorRessegurado, false, QStringLiteral("crsValorRessegurado"));
    });
    // A facultativo operation unlocks the insured total only in edit mode and clears nothing.
    connect(rbFacultativo, &QRadioButton::clicked, this, [this] {
        m_k.campos[QStringLiteral("crsOperacao")] = QStringLiteral("F");
        travaEdit(txtValorRessegurado, editando());
    });
    // Clearing the broker also clears both brokerage commissions; outside edit mode it does
    // nothing.
    if (btnLimparCorretora)
        connect(btnLimparCorretora, &QToolButton::clicked, this, [this] {
            if (!editando())
                return;
            cmbCorretora->setCurrentIndex(-1);
            txtComissaoCorretagemMin->clear();
            txtComissaoCorretagemMax->clear();
        });
    // Fixed participation locks and empties the justification; unchecking it unlocks it again.
    // This applies only in edit mode.
    connect(chkPartFixa, &QCheckBox::clicked, this, [this](bool fixa) {
        if (!editando())
            return;
        txtJustificativa->setReadOnly(fixa);
        DefineCorControle(txtJustificativa, !fixa);
        if (fixa)
            txtJustificativa->clear();
    });
    // Each of these boxes re-runs ajustaTransferencias on click.
    for (QCheckBox *c : {chkTransferencia, chkFinalizado, chkIntermediacao})
        connect(c, &QCheckBox::clicked, this, [this] { ajustaTransferencias(); });
    // The participation grid is rebuilt from m_k each time its page becomes current, so it
    // reflects marks made on other pages.
    connect(bokResseguros, &QTabWidget::currentChanged, this, [this] {
        if (bokResseguros->currentWidget() == pagParticipacao)
            exibeParticipacao();
    });
    // m_guarda is raised while code fills or rewrites cells, so only user edits reach
    // celulaParticipacaoAlterada.
    connect(grdParticipacao, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // An invalid entry throws from celulaParticipacaoAlterada inside ExecutaProtegido, after
        // the cell has been restored.
        if (!m_guarda)
            ExecutaProtegido([&] { celulaParticipacaoAlterada(it->row(), it->column()); });
    });
    // A global contract has no line (group) per cell.
    connect(grdParticipacao, &QTableWidget::currentCellChanged, this, [this](int l, int c) {
        // Grid indexes start at 0 and matrix indexes at 1, so cell (0,0) shows matrix entry (1,1).
        txtRamo->setText(m_k.global() ? QString() : m_k.matriz.tituloColuna(c + 1));
        txtResseguradora->setText(m_k.matriz.nomeLinha(l + 1));
        txtParticipacao->setText(m_k.matriz.texto(l + 1, c + 1));
    });
}

// True only while the bound query is inserting or editing; most locks and every deletion prompt
// depend on it.
bool TfrmCadContratosRsgDet::editando() const
{
    return DataSource1() && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

// Prepares the dialog each time it is shown: option lists, month-dependent captions, then the data
// of the current row.
void TfrmCadContratosRsgDet::FormShow()
{
    m_criando = false;
    // Every show starts on the coverage page.
    bokResseguros->setCurrentWidget(pagCobertura);
    // When the record changes outside edit mode, the dialog reloads; while editing, scrolling does
    // not overwrite the user's input. m_criando also suppresses the reload.
    if (DataSource1())
        connect(DataSource1(), &db::Query::afterScroll, this, [this] {
            if (!m_criando && !editando())
                ExecutaProtegido([this] { CarregaDados(); });
        });
    // Options are loaded before CarregaDados, because mostraCampos selects combo items with
    // findData and finds nothing in an empty combo.
    preencheOpcoes(cmbMoeda, Opcoes(conexaoContratos(), Consulta::Moedas));
    preencheOpcoes(cmbBaseIndenitaria, Opcoes(conexaoContratos(), Consulta::BaseIndenitaria));
    preencheOpcoes(cmbPrestacaoContas, Opcoes(conexaoContratos(), Consulta::PrestacaoContas));
    preencheOpcoes(cmbReintegracao, Opcoes(conexaoContratos(), Consulta::Reintegracao));
    preencheOpcoes(cmbCorretora, Opcoes(conexaoContratos(), Consulta::Corretoras));
    // The participants' page caption, label and both legends depend on the reference month.
    const RotulosParticipantes r = RotulosDoMes(selecao().MesReferenciaSelecionado());
    bokResseguros->setTabText(bokResseguros->indexOf(pagResseguradoras), r.pagina);
    lblResseguradoras->setText(r.rotulo);
    lbltipResseg1->setText(r.legenda);
    lbltipResseg2->setText(r.legenda);
    // Loads and shows the current row and applies the lock rules.
    CarregaDados();
    // The detail of the current cell only shows it (the framework made
    // every number edit writable).
    for (QLineEdit *e : {txtRamo, txtResseguradora, static_cast<QLineEdit *>(txtParticipacao)}) {
        // Read-only and colored as not editable; the grid's current cell is the only way to change
        // what they show.
        e->setReadOnly(true);
        DefineCorControle(e, false);
    }
    txtNumero->setFocus();
}

// Builds m_k from the current row, or from defaults for a new one, then shows it and applies the
// rules.
void TfrmCadContratosRsgDet::CarregaDados()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    // A new record starts with defaults instead of the query's empty fields.
    const bool novo = q->state() == db::DatasetState::Insert;
    QVariantMap campos;
    int id = 0;
    // New contracts start with these nine flags unchecked, partial cover ("P") and fixed
    // participation checked, so the justification starts locked.
    if (novo) {
        for (const char *c : {"crsAmbitoCoberturaPais", "crsAmbitoCoberturaExterior", "crsClausulaArbitragem", "crsClausulaAdiantamento",
                              "crsParticipacaoLucros", "crsClausulaIntermediacao", "crsFinalizado", "crsTransferencia", "crsLRS"})
            campos[QLatin1String(c)] = false;
        campos[QStringLiteral("crsRamosCobertura")] = QStringLiteral("P");
        campos[QStringLiteral("crsPartFixa")] = true;
    } else if (q->isActive() && !q->isEmpty()) {
        // Existing record: every contract column of this generation is copied from the row. A
        // closed or empty query leaves campos empty and id 0.
        id = q->value(QStringLiteral("crsID")).toInt();
        for (const QString &c : ColunasContrato(m_geracao))
            campos[c] = q->value(c);
    }
    // The market of the selection can force the contract type, which is the combo index.
    const int mercado = selecao().mercado();
    // Market 4 always forces type 1 (Aceite) and market 2 always forces type 0 (Repasse),
    // overriding what the row holds; for market 3 only a new group contract defaults to type 1.
    if (mercado == 4)
        campos[QStringLiteral("crsCessaoAceite")] = 1;
    else if (mercado == 2)
        campos[QStringLiteral("crsCessaoAceite")] = 0;
    else if (novo && m_geracao == Geracao::PorGrupo && mercado == 3)
        campos[QStringLiteral("crsCessaoAceite")] = 1; // a reinsurer's group contract is usually accepted
    // CarregaContrato completes the contract with its lists (modalities, lines, participants,
    // transfers, premiums) and the participation matrix for id; id 0 gives a contract without
    // stored data.
    m_k = CarregaContrato(conexaoContratos(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), id, campos,
                          m_geracao);
    // The type can be changed only while editing and only when the market does not force it.
    cmbTipContrato->setEnabled(editando() && mercado != 4 && mercado != 2);
    // Shown before the rules run, because aplicaRegras reads the radios, check boxes and type
    // combo that mostraCampos sets.
    mostraCampos();
    aplicaRegras();
}

// Copies m_k into the controls: bound columns by control kind, then type and operation, then every
// list.
void TfrmCadContratosRsgDet::mostraCampos()
{
    // Raised while controls are filled and lowered at the end.
    m_guarda = true;
    // Each control class is tested in turn. TZORPAFloatEdit and TZORPADateEdit come before
    // QLineEdit, since the float edit is a QLineEdit too and would otherwise get raw text.
    for (const Vinculo &v : std::as_const(m_campos)) {
        const QVariant valor = m_k.campo(v.coluna);
        if (auto *f = qobject_cast<TZORPAFloatEdit *>(v.controle))
            f->setText(textoNumero(valor, f->DecimalPlaces()));
        else if (auto *d = qobject_cast<TZORPADateEdit *>(v.controle))
            d->setDate(valor.toDate());
        else if (auto *e = qobject_cast<QLineEdit *>(v.controle))
            e->setText(valor.toString());
        else if (auto *c = qobject_cast<QCheckBox *>(v.controle))
            c->setChecked(valor.toBool());
        else if (auto *cb = qobject_cast<QComboBox *>(v.controle))
            cb->setCurrentIndex(valor.isNull() ? -1 : cb->findData(valor));
        else if (auto *p = qobject_cast<QPlainTextEdit *>(v.controle))
            p->setPlainText(valor.toString());
    }
    // The type column is the combo index; null or empty text selects nothing.
    const QVariant tipo = m_k.campo(QStringLiteral("crsCessaoAceite"));
    // For example, a stored 1 selects Aceite and a null selects no item.
    cmbTipContrato->setCurrentIndex(tipo.isNull() || tipo.toString().isEmpty() ? -1 : tipo.toInt());
    const QString op = m_k.campo(QStringLiteral("crsOperacao")).toString();
    rbContrato->setChecked(op == QLatin1String("C"));
    rbFacultativo->setChecked(op == QLatin1String("F"));
    // An auto-exclusive radio button cannot be unchecked while checked, so exclusivity is turned
    // off to clear both buttons when the operation is unset, and then turned back on.
    if (op.isEmpty()) {
        rbContrato->setAutoExclusive(false);
        rbFacultativo->setAutoExclusive(false);
        rbContrato->setChecked(false);
        rbFacultativo->setChecked(false);
        rbContrato->setAutoExclusive(true);
        rbFacultativo->setAutoExclusive(true);
    }
    // Exactly one cover radio is checked, following m_k.global().
    rbGlobal->setChecked(m_k.global());
    rbPorRamos->setChecked(!m_k.global());

    // One row list per widget; rows keep the order of the m_k lists, so handler row numbers index
    // those lists.
    QList<ListaMarcavel::Linha> mod, ram, glob, rsg, trf;
    for (const ItemMarcado &m : std::as_const(m_k.modalidades))
        mod << ListaMarcavel::Linha{m.nome, m.marcado, {}};
    for (const RamoContrato &r : std::as_const(m_k.ramos)) {
        // Value columns match tx.colunasRamos: minimum and maximum, plus percentual for PorRamo
        // only.
        QStringList valores{textoNumero(r.retencaoMinima), textoNumero(r.retencaoMaxima)};
        if (m_geracao == Geracao::PorRamo)
            valores << textoNumero(r.percentual);
        ram << ListaMarcavel::Linha{r.nome, r.marcado, valores};
        // The global list carries the same marks without values, so both lists stay in step row by
        // row.
        glob << ListaMarcavel::Linha{r.nome, r.marcado, {}};
    }
    for (const ItemMarcado &p : std::as_const(m_k.participantes))
        rsg << ListaMarcavel::Linha{p.nome, p.marcado, {}};
    for (const TransferenciaContrato &t : std::as_const(m_k.transferencias))
        trf << ListaMarcavel::Linha{t.numero, t.marcado, {textoNumero(t.premio), textoNumero(t.sinistro)}};
    // Setting rows replaces each widget's previous content.
    grpTipoResseguro->defineLinhas(mod);
    grpRamosSelecionados->defineLinhas(ram);
    grpRamosSelecionadosGlobais->defineLinhas(glob);
    grpResseguradoras->defineLinhas(rsg);
    grpTransferencias->defineLinhas(trf);
    const bool e = editando();
    // Lists accept marks and values only in edit mode.
    for (ListaMarcavel *l : {grpTipoResseguro, grpRamosSelecionados, grpRamosSelecionadosGlobais, grpResseguradoras, grpTransferencias})
        l->defineEditavel(e);
    // Premium rows are refreshed too; exibePremios returns at once in the by-group dialog.
    exibePremios();
    m_guarda = false;
}

// Reads every bound control back into m_k.campos, turning blanks into null, then the type index
// and the operation radios.
void TfrmCadContratosRsgDet::leCampos()
{
    // Same class order as mostraCampos, for the same reason.
    for (const Vinculo &v : std::as_const(m_campos)) {
        QVariant valor;
        if (auto *f = qobject_cast<TZORPAFloatEdit *>(v.controle))
            valor = numeroDoTexto(f->text());
        else if (auto *d = qobject_cast<TZORPADateEdit *>(v.controle))
            valor = d->Date().isValid() ? QVariant(d->Date()) : QVariant();
        else if (auto *e = qobject_cast<QLineEdit *>(v.controle))
            valor = e->text().isEmpty() ? QVariant() : QVariant(e->text());
        else if (auto *c = qobject_cast<QCheckBox *>(v.controle))
            valor = c->isChecked();
        else if (auto *cb = qobject_cast<QComboBox *>(v.controle))
            valor = cb->currentIndex() < 0 ? QVariant() : cb->currentData();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(v.controle))
            valor = p->toPlainText().isEmpty() ? QVariant() : QVariant(p->toPlainText());
        // Every bound column is overwritten, so a value cleared by a lock handler is stored as
        // null.
        m_k.campos[v.coluna] = valor;
    }
    // Nothing selected stores null; otherwise the index (0 Repasse, 1 Aceite).
    m_k.campos[QStringLiteral("crsCessaoAceite")] = cmbTipContrato->currentIndex() < 0 ? QVariant() : QVariant(cmbTipContrato->currentIndex());
    // "C" or "F" from the radios, or null when neither is checked.
    m_k.campos[QStringLiteral("crsOperacao")] = rbContrato->isChecked() ? QVariant(QStringLiteral("C"))
        : rbFacultativo->isChecked()                                   ? QVariant(QStringLiteral("F"))
                                                                       : QVariant();
}

// Locks or unlocks an edit and colors it to match. Only QLineEdit descendants are handled;
// anything else is ignored.
void TfrmCadContratosRsgDet::travaEdit(QWidget *w, bool editavel, const QString &limpaColuna)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    e->setReadOnly(!editavel);
    DefineCorControle(e, editavel);
    // Clearing happens only when locking during edit and a column is given. Locks without a column
    // keep the value in both the edit and m_k.
    if (!editavel && editando() && !limpaColuna.isEmpty()) {
        e->clear();
        m_k.campos[limpaColuna] = QVariant();
    }
}

// Applies every lock rule that depends on the loaded values; called after each load.
void TfrmCadContratosRsgDet::aplicaRegras()
{
    // Insured total: editable only for a facultativo in edit mode, and cleared only when the
    // operation is contract.
    const bool e = editando();
    // Operation.
    travaEdit(txtValorRessegurado, e && rbFacultativo->isChecked(),
              rbContrato->isChecked() ? QStringLiteral("crsValorRessegurado") : QString());
    // Modalities.
    ajustaModalidades();
    // Fixed participation keeps the justification locked after a reload in edit mode.
    if (e && chkPartFixa->isChecked()) {
        txtJustificativa->setReadOnly(true);
        DefineCorControle(txtJustificativa, false);
    }
    // Premium buttons and grid follow edit mode, in the by-line dialog only.
    if (pagPremios) {
        btnInserePremio->setEnabled(e);
        btnDeletaPremio->setEnabled(e);
        DefineCorControle(grdPremios, e);
    }
    // Cover rules first, then the transfer panel.
    ajustaCobertura();
    ajustaTransferencias();
}

// Switches pages, retention locks and the participation detail between per-line cover and global
// cover.
void TfrmCadContratosRsgDet::ajustaCobertura()
{
    // m_k.global() decides the cover; the radios were set from it in mostraCampos.
    const bool global = m_k.global();
    // Per-line cover takes retentions per line, so the global retention edits are locked without
    // clearing their values, and the detail box is shown.
    if (!global) {
        travaEdit(txtRetencaoMinima, false);
        travaEdit(txtRetencaoMaxima, false);
        grpDetalheParticipacao->setVisible(true);
    } else {
        // The per-line page is about to be hidden, so the dialog leaves it first.
        if (bokResseguros->currentWidget() == pagRamos)
            bokResseguros->setCurrentWidget(pagCobertura);
        // Global retentions follow the contract type, as in ajustaRetencoesGlobais.
        ajustaRetencoesGlobais();
        // The group dialog keeps the detail: it still names the company.
        grpDetalheParticipacao->setVisible(m_geracao == Geracao::PorGrupo);
    }
    // A hidden page is also disabled: the tab bar's keys skip it.
    for (auto [pagina, visivel] : {std::pair{pagRamosGlobais, global}, std::pair{pagRamos, !global}}) {
        // For example, a global contract shows the global lines page and hides the per-line page.
        bokResseguros->setTabVisible(bokResseguros->indexOf(pagina), visivel);
        bokResseguros->setTabEnabled(bokResseguros->indexOf(pagina), visivel);
    }
    // Participation depends on the cover too, so its tab is rechecked.
    atualizaAbaParticipacao();
}

// Shows the participation tab only when there is something to fill and keeps the matrix in step
// with the marks.
void TfrmCadContratosRsgDet::atualizaAbaParticipacao()
{
    // Global cover needs at least one marked company; per-line cover also needs at least one
    // marked line or group. For example, per-line cover with a marked company but no marked line
    // hides the tab.
    const bool visivel = m_k.global() ? m_k.algumParticipante() : m_k.algumParticipante() && m_k.algumRamo();
    // The page is left before its tab is hidden.
    if (!visivel && bokResseguros->currentWidget() == pagParticipacao)
        bokResseguros->setCurrentWidget(pagCobertura);
    bokResseguros->setTabVisible(bokResseguros->indexOf(pagParticipacao), visivel);
    bokResseguros->setTabEnabled(bokResseguros->indexOf(pagParticipacao), visivel);
    // Synchronized even when the tab is hidden, so the matrix follows every mark change.
    m_k.sincronizaMatriz();
    if (bokResseguros->currentWidget() == pagParticipacao)
        exibeParticipacao();
}

// Rebuilds the grid from m_k.matriz: headers from its titles and names, one right-aligned item per
// entry.
void TfrmCadContratosRsgDet::exibeParticipacao()
{
    // Synchronized first, so marks made since the last display become rows or columns.
    m_k.sincronizaMatriz();
    const MatrizParticipacao &m = m_k.matriz;
    m_guarda = true;
    // clear() also drops the previous header labels, which are set again below.
    grdParticipacao->clear();
    grdParticipacao->setRowCount(m.linhas());
    grdParticipacao->setColumnCount(m.colunas());
    QStringList titulos, nomes;
    for (int c = 1; c <= m.colunas(); ++c)
        titulos << m.tituloColuna(c);
    for (int l = 1; l <= m.linhas(); ++l)
        nomes << m.nomeLinha(l);
    grdParticipacao->setHorizontalHeaderLabels(titulos);
    grdParticipacao->setVerticalHeaderLabels(nomes);
    for (int l = 1; l <= m.linhas(); ++l)
        for (int c = 1; c <= m.colunas(); ++c) {
            auto *it = new QTableWidgetItem(m.texto(l, c));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Outside edit mode, items can be selected but not edited.
            if (!editando())
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdParticipacao->setItem(l - 1, c - 1, it);
        }
    // The guard is lowered before selecting (0,0), so the detail edits show the first cell.
    m_guarda = false;
    // An empty matrix selects nothing and leaves the detail edits as they were.
    if (m.linhas() > 0 && m.colunas() > 0)
        grdParticipacao->setCurrentCell(0, 0);
}

// Validates and stores a user edit to one participation cell.
void TfrmCadContratosRsgDet::celulaParticipacaoAlterada(int linha, int coluna)
{
    QTableWidgetItem *it = grdParticipacao->item(linha, coluna);
    if (!it)
        return;
    // MatrizParticipacao::converte gives no value for text it cannot read.
    const std::optional<double> v = MatrizParticipacao::converte(it->text());
    m_guarda = true;
    // Rejected text is replaced by the matrix's current text for that cell; the guard is lowered
    // before the throw, so later edits are still handled.
    if (!v) {
        const QString texto = it->text();
        it->setText(m_k.matriz.texto(linha + 1, coluna + 1));
        m_guarda = false;
        throw EQorError(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto));
    }
    // Matrix indexes start at 1, so the cell is shifted by one in each direction.
    m_k.matriz.defineValor(linha + 1, coluna + 1, *v);
    // The cell shows the matrix's own formatting of the stored value rather than the typed text.
    it->setText(m_k.matriz.texto(linha + 1, coluna + 1));
    txtParticipacao->setText(it->text());
    m_guarda = false;
}

// The panel is visible only while chkTransferencia is checked; it shows the list, or the label
// when there are no transfers.
void TfrmCadContratosRsgDet::ajustaTransferencias()
{
    pnlTransferencias->setVisible(chkTransferencia->isChecked());
    pnlTransferencias->setCurrentWidget(m_k.transferencias.isEmpty() ? static_cast<QWidget *>(lblSemCancelados)
                                                                     : static_cast<QWidget *>(grpTransferencias));
}

// Rebuilds the premium grid from m_k.premios, one row each, overwriting the items.
void TfrmCadContratosRsgDet::exibePremios()
{
    // The by-group dialog has no premium grid.
    if (!grdPremios)
        return;
    // Setting the row count also drops the rows left over after a deletion.
    grdPremios->setRowCount(int(m_k.premios.size()));
    for (int i = 0; i < m_k.premios.size(); ++i) {
        const PremioContrato &p = m_k.premios[i];
        grdPremios->setItem(i, 0, new QTableWidgetItem(p.tipo));
        // Value with two decimals and a thousands separator, right-aligned; the date as
        // dd/MM/yyyy.
        auto *v = new QTableWidgetItem(FormataValor(p.valor, QStringLiteral(",#0.00")));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPremios->setItem(i, 1, v);
        grdPremios->setItem(i, 2, new QTableWidgetItem(p.data.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

// Adds the premium returned by the modal premium dialog; a cancelled dialog adds nothing.
void TfrmCadContratosRsgDet::inserePremio()
{
    if (!editando())
        return;
    if (const auto p = TfrmCadContratosRsgPremios::Executa()) {
        m_k.premios << *p;
        exibePremios();
    }
}

// Removes the current premium row after a yes/no question; only in edit mode and only when there
// is one.
void TfrmCadContratosRsgDet::excluiPremio()
{
    if (!editando() || m_k.premios.isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão do registro ?")))
        return;
    // With no current row (-1), the first premium is removed.
    const int linha = std::max(0, grdPremios->currentRow());
    // The row is capped at the last premium. For example, 3 premiums with current row 2 remove
    // index 2.
    m_k.premios.removeAt(std::min(linha, int(m_k.premios.size()) - 1));
    exibePremios();
}

// Asks about a deletion only when ContaExclusao finds dependent data. With none, it returns true
// without asking and queues nothing. When the user accepts, the exclusion is queued in
// m_k.exclusoes and carried out when the contract is saved.
bool TfrmCadContratosRsgDet::confirmaExclusao(const ExclusaoPendente &e, const QString &pergunta, bool okCancel)
{
    const int n = ContaExclusao(conexaoContratos(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_k.crsID, e,
                                m_geracao);
    if (n == 0)
        return true;
    // okCancel picks an OK/Cancel dialog instead of yes/no.
    if (!(okCancel ? askOkCancel(pergunta) : askYesNo(pergunta)))
        return false;
    m_k.exclusoes << e;
    return true;
}

// Marks or unmarks a participating company; unmarking one that has participation or movement data
// needs confirmation.
void TfrmCadContratosRsgDet::participanteMarcado(int linha, bool marcado)
{
    ItemMarcado &p = m_k.participantes[linha];
    if (!marcado
        && !confirmaExclusao({ExclusaoPendente::Participante, p.chave, 0},
                             QStringLiteral("As informações de Participação e Movimentação Financeira relacionadas com essa Resseguradora "
                                            "serão removidas! Confirma remoção da resseguradora?"))) {
        // Declining puts the mark back in the list, and m_k stays unchanged.
        grpResseguradoras->defineMarcado(linha, true);
        return;
    }
    p.marcado = marcado;
    atualizaAbaParticipacao();
}

// Marks or unmarks a line or group from either list; on acceptance the mark is copied to the other
// list so both stay in step.
void TfrmCadContratosRsgDet::ramoMarcado(int linha, bool marcado, bool global)
{
    RamoContrato &r = m_k.ramos[linha];
    ListaMarcavel *lista = global ? grpRamosSelecionadosGlobais : grpRamosSelecionados;
    // The type sent with the exclusion is 1 for Aceite and 0 otherwise, including when no type is
    // selected.
    const int tipo = cmbTipContrato->currentIndex() == 1 ? 1 : 0;
    // Global and per-line lists queue different exclusion kinds for the same line key.
    if (!marcado
        && !confirmaExclusao({global ? ExclusaoPendente::RamoGlobal : ExclusaoPendente::RamoParcial, r.chave, tipo},
                             textosDialogo(m_geracao).perguntaRamo)) {
        // A declined unmark is undone in the list that was clicked.
        lista->defineMarcado(linha, true);
        return;
    }
    // The participation tab and matrix follow the new mark.
    r.marcado = marcado;
    (global ? grpRamosSelecionados : grpRamosSelecionadosGlobais)->defineMarcado(linha, marcado);
    atualizaAbaParticipacao();
}

// Marks or unmarks a modality; the confirmation names the movement quadro of the market, type and
// generation.
void TfrmCadContratosRsgDet::modalidadeMarcada(int linha, bool marcado)
{
    ItemMarcado &m = m_k.modalidades[linha];
    const int tipo = cmbTipContrato->currentIndex() == 1 ? 1 : 0;
    // Only unmarking can ask; marking always passes.
    if (!marcado
        && !confirmaExclusao({ExclusaoPendente::Modalidade, m.chave, tipo},
                             QStringLiteral("Os valores informados no quadro %1 relacionado a esta Modalidade serão removidos! "
                                            "Confirma remoção da Modalidade selecionada?")
                                 .arg(QuadroMovimento(selecao().mercado(), tipo, m_geracao)))) {
        grpTipoResseguro->defineMarcado(linha, true);
        return;
    }
    m.marcado = marcado;
    ajustaModalidades();
}

// Proportional cession and stop loss are editable only while their modality, as given by the
// contract's schema, is marked. Otherwise, in edit mode, they are cleared with their columns.
void TfrmCadContratosRsgDet::ajustaModalidades()
{
    const bool e = editando();
    const EsquemaContrato &q = m_k.esquema();
    // For example, unmarking the stop-loss modality while editing clears txtStopLoss and
    // crsStopLoss.
    travaEdit(txtCessaoProp, e && m_k.temModalidade(q.modalidadeCessaoProporcional), QStringLiteral("crsCessaoProp"));
    travaEdit(txtStopLoss, e && m_k.temModalidade(q.modalidadeStopLoss), QStringLiteral("crsStopLoss"));
}

// Records a new contract type chosen by the user. When an existing record's stored type differs
// from the choice, dependent movement data may need confirmation first.
void TfrmCadContratosRsgDet::tipoContratoEscolhido(int indice)
{
    // Only a record in Edit state has a stored type to compare with; on insert nothing is asked.
    const QVariant guardado = DataSource1() && DataSource1()->state() == db::DatasetState::Edit
        ? DataSource1()->value(QStringLiteral("crsCessaoAceite"))
        : QVariant();
    // For example, stored 0 and a choice of 1 asks about the quadro of type 0.
    if (!guardado.isNull() && guardado.toString() != QString() && guardado.toInt() != indice) {
        const int anterior = guardado.toInt();
        // The question is asked at most once per load: after a TipoContrato exclusion has been
        // queued, later changes pass without asking.
        const bool jaConfirmado = std::any_of(m_k.exclusoes.begin(), m_k.exclusoes.end(), [](const ExclusaoPendente &e) {
            return e.tipo == ExclusaoPendente::TipoContrato;
        });
        if (!jaConfirmado
            && !confirmaExclusao({ExclusaoPendente::TipoContrato, {}, anterior},
                                 QStringLiteral("Os Valores informados no Quadro %1 relacionado a este Contrato serão removidos! "
                                                "Confirma a alteração do Tipo de Contrato?")
                                     .arg(QuadroMovimento(selecao().mercado(), anterior, m_geracao)))) {
            // Declining brings the combo back to the stored type.
            cmbTipContrato->setCurrentIndex(anterior);
            return;
        }
    }
    // The combo index becomes crsCessaoAceite in m_k.
    m_k.campos[QStringLiteral("crsCessaoAceite")] = indice;
    // Under global cover the retention locks depend on the type, so they are recomputed.
    if (m_k.global())
        ajustaRetencoesGlobais();
}

void TfrmCadContratosRsgDet::ajustaRetencoesGlobais()
{
    // Only a ceded contract has a maximum retention; a group contract keeps
    // its minimum either way.
    const bool e = editando();
    // Any index other than 0, including none selected, counts as not Repasse.
    const bool repasse = cmbTipContrato->currentIndex() == 0;
    // The minimum is locked without clearing; the maximum is cleared with its column when it is
    // locked during edit.
    travaEdit(txtRetencaoMinima, e && (repasse || m_geracao == Geracao::PorGrupo));
    travaEdit(txtRetencaoMaxima, e && repasse, QStringLiteral("crsRetencaoMaxima"));
}

// Switches the contract between global and per-line cover after confirming the loss of dependent
// data; a declined switch restores the previous radio and changes nothing.
void TfrmCadContratosRsgDet::coberturaEscolhida(bool global)
{
    // Clicking the radio that is already in effect does nothing.
    if (global == m_k.global())
        return;
    const QDate mes = selecao().MesReferenciaSelecionado();
    const QString empresa = selecao().EmpresaSelecionada();
    db::Connection &c = conexaoContratos();
    // Going to per-line cover: asks when there is stored data to delete or when any matrix row
    // holds a value of 0 or more in column 1.
    if (!global) {
        bool valor = false;
        for (int l = 1; l <= m_k.matriz.linhas(); ++l)
            valor = valor || m_k.matriz.valor(l, 1) >= 0;
        const ExclusaoPendente e{ExclusaoPendente::CoberturaParcial, {}, 0};
        if (ContaExclusao(c, empresa, mes, m_k.crsID, e, m_geracao) > 0 || valor) {
            if (!askOkCancel(QStringLiteral("As informações de Participação serão removidas. Confirma mudança da cobertura para "
                                            "parcial?"))) {
                // Declining brings back the global radio.
                rbGlobal->setChecked(true);
                return;
            }
            m_k.exclusoes << e;
        }
        // Per-line cover drops the global retentions from both m_k and the edits.
        m_k.campos[QStringLiteral("crsRamosCobertura")] = QStringLiteral("P");
        m_k.campos[QStringLiteral("crsRetencaoMinima")] = QVariant();
        m_k.campos[QStringLiteral("crsRetencaoMaxima")] = QVariant();
        txtRetencaoMinima->clear();
        txtRetencaoMaxima->clear();
    } else {
        // Going to global: asks when there is stored data, any line or group is marked, or the
        // matrix holds any value.
        const ExclusaoPendente e{ExclusaoPendente::CoberturaGlobal, {}, 0};
        if (ContaExclusao(c, empresa, mes, m_k.crsID, e, m_geracao) > 0 || m_k.algumRamo() || m_k.matriz.temValor()) {
            if (!askOkCancel(textosDialogo(m_geracao).perguntaGlobal)) {
                rbPorRamos->setChecked(true);
                return;
            }
            m_k.exclusoes << e;
        }
        // Global cover unmarks every line or group in m_k and in both lists and blanks their
        // retentions and percentual.
        m_k.campos[QStringLiteral("crsRamosCobertura")] = QStringLiteral("G");
        for (int i = 0; i < m_k.ramos.size(); ++i) {
            m_k.ramos[i].marcado = false;
            m_k.ramos[i].retencaoMinima = m_k.ramos[i].retencaoMaxima = m_k.ramos[i].percentual = QVariant();
            grpRamosSelecionados->defineMarcado(i, false);
            grpRamosSelecionadosGlobais->defineMarcado(i, false);
            // Value columns start after the name column, so columnCount() - 1 of them are cleared
            // for each row.
            for (int k = 0; k < grpRamosSelecionados->columnCount() - 1; ++k)
                grpRamosSelecionados->defineValor(i, k, QString());
        }
    }
    // The matrix is rebuilt for the new cover before pages and tabs are adjusted.
    m_k.remontaMatriz();
    ajustaCobertura();
}

// On Post while editing, validates m_k and writes it with GravaContrato instead of letting the
// query post; each path ends by throwing EAbortNavegacao.
void TfrmCadContratosRsgDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base handler runs first for every button.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // Any other button, or a Post outside edit mode, goes on as usual.
    if (button != NavigateBtn::nbPost || !editando())
        return;
    // Collects the controls into m_k before checking, so validation sees the user's latest input.
    leCampos();
    db::Connection &c = conexaoContratos();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Synchronizes the matrix so checks and saving see the current marks.
    m_k.sincronizaMatriz();
    // A refusal brings the offending control to the front, shows the message and stops the Post.
    auto recusa = [this](const QString &mensagem, const QString &nome) {
        // Walks up from the control until an ancestor is a tab page and selects that tab; a name
        // that finds no control only shows the message.
        if (QWidget *w = controle(nome)) {
            for (QWidget *p = w; p; p = p->parentWidget())
                if (const int i = bokResseguros->indexOf(p); i >= 0) {
                    bokResseguros->setCurrentIndex(i);
                    break;
                }
            w->setFocus();
        }
        showInformation(mensagem);
        throw EAbortNavegacao();
    };
    // The first refusal returned by VerificaContrato stops the save.
    if (const Recusa r = VerificaContrato(c, empresa, mes, m_k))
        recusa(r.mensagem, r.controle);
    // Each non-empty question about the coverage note or formalization date lets the user go back.
    // Yes selects the additional-information page, focuses the date and stops the save; No
    // continues.
    for (const auto &[pergunta, nome] : {std::pair{PerguntaNotaCobertura(m_k), QStringLiteral("txtNotaCobertura")},
                                         std::pair{PerguntaFormalizacao(m_k, mes), QStringLiteral("txtFormalizacao")}}) {
        if (!pergunta.isEmpty() && askYesNo(pergunta)) {
            bokResseguros->setCurrentWidget(pagInformacoes);
            controle(nome)->setFocus();
            throw EAbortNavegacao();
        }
    }
    // GravaContrato writes the contract with its lists and queued exclusions and returns its id.
    const int id = GravaContrato(c, empresa, mes, m_k);
    // The list owning the query, when it is a contract list, learns the id so it can reselect the
    // contract after the dialog closes.
    if (auto *lista = qobject_cast<TfrmCadContratosRsg *>(DataSource1()->parent()))
        lista->contratoGravado(id);
    // The query's own insert or edit is cancelled, because the data has already been written
    // through GravaContrato.
    DataSource1()->cancel();
    Close();
    // Thrown last so the navigator does not carry on with its own Post.
    throw EAbortNavegacao();
}

// ===========================================================================
// Premium dialog
// ===========================================================================
TfrmCadContratosRsgPremios::TfrmCadContratosRsgPremios(QWidget *parent)
    : TFormQOR(parent)
{
    // Small modal form for one premium: type, value and date.
    setObjectName(QStringLiteral("frmCadContratosRsgPremios"));
    setWindowTitle(QStringLiteral("Cadastro de Contrato de Resseguros - Prêmios"));
    resize(360, 170);
    auto *f = new QFormLayout(this);
    cmbTipoPremio = new QComboBox(this);
    cmbTipoPremio->setObjectName(QStringLiteral("cmbTipoPremio"));
    // Types come from the database with their id as item data; none is preselected, so the user
    // must choose one.
    preencheOpcoes(cmbTipoPremio, TiposPremio(conexaoContratos()));
    f->addRow(QStringLiteral("Tipo:"), cmbTipoPremio);
    txtValorPremio = new TZORPAFloatEdit(this);
    txtValorPremio->setObjectName(QStringLiteral("txtValorPremio"));
    // The value starts at "0,00", so it is blank only if the user clears it.
    txtValorPremio->setText(QStringLiteral("0,00"));
    f->addRow(QStringLiteral("Valor:"), txtValorPremio);
    txtDataPremio = new TZORPADateEdit(this);
    txtDataPremio->setObjectName(QStringLiteral("txtDataPremio"));
    f->addRow(QStringLiteral("Data:"), txtDataPremio);
    auto *h = new QHBoxLayout;
    btnSalvar = new QToolButton(this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setText(QStringLiteral("Salvar"));
    btnSalvar->setToolTip(QStringLiteral("Grava prêmio"));
    btnAbortar = new QToolButton(this);
    btnAbortar->setObjectName(QStringLiteral("btnAbortar"));
    btnAbortar->setText(QStringLiteral("Cancelar"));
    btnAbortar->setToolTip(QStringLiteral("Aborta todas as ações realizadas na tela atual"));
    h->addStretch();
    h->addWidget(btnSalvar);
    h->addWidget(btnAbortar);
    f->addRow(h);
    // Saving validates through ExecutaProtegido, so a missing field stops the close.
    connect(btnSalvar, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnSalvarClick(); }); });
    // Cancel closes with mrCancel, so Executa returns no premium.
    connect(btnAbortar, &QToolButton::clicked, this, [this] {
        setModalResult(mrCancel);
        Close();
    });
}

// Checks type, value and date in that order; the first missing one gets focus and stops the save
// with its message.
void TfrmCadContratosRsgPremios::btnSalvarClick()
{
    if (cmbTipoPremio->currentIndex() < 0) {
        cmbTipoPremio->setFocus();
        throw EQorError(QStringLiteral("O campo Tipo deve ser preenchido."));
    }
    if (txtValorPremio->text().trimmed().isEmpty()) {
        txtValorPremio->setFocus();
        throw EQorError(QStringLiteral("O campo Valor deve ser preenchido."));
    }
    if (!txtDataPremio->Date().isValid()) {
        txtDataPremio->setFocus();
        throw EQorError(QStringLiteral("O campo Data deve ser preenchido."));
    }
    // Only a complete form closes with mrOk.
    setModalResult(mrOk);
    Close();
}

// Runs the dialog modally and builds the premium from its fields; anything other than mrOk gives
// std::nullopt.
std::optional<PremioContrato> TfrmCadContratosRsgPremios::Executa()
{
    // The form lives on the stack, so its fields are read after ShowModal returns and before it is
    // destroyed.
    TfrmCadContratosRsgPremios f;
    if (f.ShowModal() != mrOk)
        return std::nullopt;
    PremioContrato p;
    // tppID comes from the item data, and tipo from the visible text that exibePremios shows.
    p.tppID = f.cmbTipoPremio->currentData().toInt();
    p.tipo = f.cmbTipoPremio->currentText();
    p.valor = TextoParaValor(f.txtValorPremio->text());
    p.data = f.txtDataPremio->Date();
    return p;
}

} // namespace qor
