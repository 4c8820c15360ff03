/*
 * Implements three windows over ouvidoria records for the selected company and reference month: a
 * list, a detail form that edits one record, and a dialog for the homologation process. The list
 * fills its grid from SqlListaOuvidorias with three calculated columns and reloads through
 * DoChangeFilter after each insert, edit, delete or homologation. The detail form copies a row
 * into its widgets in mostraLinha, where m_carregando keeps the type buttons from reloading the
 * person lists. On post it builds an Ouvidoria from the widgets, saves it, drops the dataset's
 * pending row and closes. The static OuvidoriaGravada carries the saved id back so the list can
 * move its cursor to it.
 */
#include "registration/ui/CadOuvidoria.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/EmiteRelatorio.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Database.h"
#include "registration/Colegiados.h"
#include "registration/Ouvidorias.h"
#include "registration/Participacoes.h"
#include "registration/Pessoas.h"
#include "registration/RelCadOuvidoria.h"
#include "registration/ui/CadPessoas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

// Written only by the detail form's post, with the id returned by GravaOuvidoria. The list zeroes
// it before opening the detail, so it stays 0 when the detail closes without posting.
int TfrmCadOuvidoria::OuvidoriaGravada = 0;

namespace {

// Reads a column as a flag. An empty value (per vazio) is false; otherwise the trimmed,
// lower-cased text must be neither "0" nor "false". For example " FALSE " gives false, while "1"
// or "S" give true.
bool marcado(const QVariant &v)
{
    if (vazio(v))
        return false;
    const QString s = v.toString().trimmed().toLower();
    return s != QLatin1String("0") && s != QLatin1String("false");
}

// Refills the combo with signals blocked, so no change signal fires while the list is half built.
// With vazioPrimeiro a first row with an invalid QVariant is added; escolheChave, mostraDocumentos
// and ouvidoria() all treat that row as "no person".
void preencheComboOuv(QComboBox *c, const QList<ItemLista> &itens, bool vazioPrimeiro = false)
{
    QSignalBlocker b(c);
    c->clear();
    if (vazioPrimeiro)
        c->addItem(QString(), QVariant());
    for (const ItemLista &i : itens)
        c->addItem(i.texto, i.chave);
}

// Selects the row whose data equals the key; a key that is not in the list gives index -1.
void escolheChave(QComboBox *c, const QVariant &chave)
{
    QSignalBlocker b(c);
    // An empty key selects row 0 only when that row is the blank entry (invalid data); otherwise
    // it clears the selection to -1. For a responsible combo filled with vazioPrimeiro, an empty
    // key therefore selects the blank row.
    c->setCurrentIndex(vazio(chave) ? (c->count() > 0 && !c->itemData(0).isValid() ? 0 : -1) : c->findData(chave));
}

// Builds the UF choices for the selected month with an empty entry first. mostraLinha falls back
// to index 0, this blank, when a stored UF is not found.
QStringList siglasUF()
{
    QStringList l{QString()};
    for (const ItemLista &i : ListaUFs(selecao().conexao(), selecao().MesReferenciaSelecionado()))
        l << i.chave.toString();
    return l;
}

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadOuvidoria::TfrmCadOuvidoria(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadOuvidoria"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias"));
    setQuadroBase(0);
    resize(760, 420);
    // Calculated columns are computed per row from other fields of the query; the grid binds to
    // them by name below.
    sqlCadastro->addCalculatedField(QStringLiteral("lkpTipoOuvidoria"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(NomeTipoOuvidoria(q.value(QStringLiteral("Tipo")).toString()));
    });
    // Depends on m_mesAtual, which is read through this. DoChangeFilter refreshes it before
    // reopening the query, so rows are judged against the current month's value. OuvidoriaAtual
    // combines the row's Omrfmesano, its ouvAtual flag read by marcado, and that month.
    sqlCadastro->addCalculatedField(QStringLiteral("lkpSituacao"), db::FieldType::String, [this](const db::Query &q) {
        const bool atual = OuvidoriaAtual(q.value(QStringLiteral("Omrfmesano")).toDate(),
                                          marcado(q.value(QStringLiteral("ouvAtual"))), m_mesAtual);
        return QVariant(atual ? QStringLiteral("Sim") : QStringLiteral("Não"));
    });
    sqlCadastro->addCalculatedField(QStringLiteral("lkpCPFCGC"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("pesCPFCGC")).toString()));
    });
    // Column names must match query fields or the calculated fields above (the lkp* names).
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("pesrazaosocial"), QStringLiteral("Ouvidor/Ouvidoria"), 376);
    g->addColumn(QStringLiteral("lkpCPFCGC"), QStringLiteral("CPF/CGC"), 130);
    g->addColumn(QStringLiteral("lkpTipoOuvidoria"), QStringLiteral("Tipo"), 100);
    g->addColumn(QStringLiteral("lkpSituacao"), QStringLiteral("Atual"), 45);
    fraFiltroCadastro->setClasseDetalhe<TfrmCadOuvidoriaDet>();
    fraFiltroCadastro->SpeedButton1->hide();

    // Panel1 and btnHomolog are placed by hand in resizeEvent, not by a layout, and only while
    // they are visible.
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setTextFormat(Qt::PlainText);
    btnHomolog = new QPushButton(QStringLiteral("Homologação"), this);
    btnHomolog->setObjectName(QStringLiteral("btnHomolog"));
    btnHomolog->setToolTip(QStringLiteral("Homologação Zorpa"));
    connect(btnHomolog, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnHomologClick(); }); });
    // Runs now so that visibility and placement match the market before the first show.
    ajustaMercado();
}

// The null check covers ShowOrCreateForm returning no form; the detail class is set again on the
// form it returns.
TfrmCadOuvidoria *TfrmCadOuvidoria::Abre()
{
    auto *f = ShowOrCreateForm<TfrmCadOuvidoria>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadOuvidoriaDet>();
    return f;
}

void TfrmCadOuvidoria::resizeEvent(QResizeEvent *e)
{
    TfrmNovoModelCad::resizeEvent(e);
    // When the homologation button is visible, the top 46 pixels are reserved. The filter frame
    // moves below them, Panel1 spans the width minus 160, and the button sits 140 pixels from the
    // right. At a width of 760, Panel1 runs from x=8 to x=608 and the button from x=620 to x=720.
    // When the button is hidden the base class geometry is left untouched.
    const bool m5 = btnHomolog->isVisible();
    if (m5) {
        fraFiltroCadastro->setGeometry(0, 46, width(), height() - 46);
        Panel1->setGeometry(8, 4, width() - 160, 38);
        btnHomolog->setGeometry(width() - 140, 10, 100, 26);
    }
}

void TfrmCadOuvidoria::ajustaMercado()
{
    const bool m5 = selecao().mercado() == kMercadoAutorregulador;
    btnHomolog->setVisible(m5);
    Panel1->setVisible(m5);
    resizeEvent(nullptr);
}

// The order matters: market visibility first, then the process text, then m_mesAtual, and only
// after that the query is reopened, because opening evaluates lkpSituacao with m_mesAtual.
// Visualiza is enabled only when the reopened list has rows.
void TfrmCadOuvidoria::DoChangeFilter()
{
    ajustaMercado();
    db::Connection &c = selecao().conexao();
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    const ProcessoOuvidoria prc = LeProcessoOuvidoria(c, empresa);
    // An invalid homologation date leaves the text after "Data da Homologação : " empty.
    Panel1->setText(QStringLiteral("Nº do Processo : %1\nData da Homologação : %2")
                        .arg(prc.numero, prc.data.isValid() ? prc.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    m_mesAtual = MesOuvidoriaAtual(c, empresa);
    sqlCadastro->close();
    sqlCadastro->setConnection(&c);
    sqlCadastro->setSql(SqlListaOuvidorias());
    // Only the first five characters of the selected company are bound. For example, "12345-XYZ"
    // is sent as "12345".
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), empresa.left(5), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), mes, ftDateTime);
    sqlCadastro->open();
    fraFiltroCadastro->btnVisualiza->setEnabled(!sqlCadastro->isEmpty());
}

// OuvidoriaGravada is zeroed first, so a nonzero value after the base call can come only from the
// detail's post. The list is reloaded, and the cursor is moved to that ouvID.
void TfrmCadOuvidoria::fraFiltroCadastrobtnInsereClick()
{
    OuvidoriaGravada = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
    if (OuvidoriaGravada != 0)
        sqlCadastro->locate(QStringLiteral("ouvID"), OuvidoriaGravada);
}

// No action on an empty or closed list. The record number is saved before the detail opens and
// restored after the reload, but only while it is at least 0 and below recordCount. When the list
// shrank past it, the cursor stays wherever the reopen left it.
void TfrmCadOuvidoria::fraFiltroCadastrobtnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    m_linha = sqlCadastro->recNo();
    OuvidoriaGravada = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    if (m_linha >= 0 && m_linha < sqlCadastro->recordCount())
        sqlCadastro->setRecNo(m_linha);
}

// No reload here, since viewing does not write. Only the cursor position from before the detail
// opened is restored, with the same range check as in edit.
void TfrmCadOuvidoria::fraFiltroCadastrobtnVisualizaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    m_linha = sqlCadastro->recNo();
    TfrmNovoModelCad::fraFiltroCadastrobtnVisualizaClick();
    if (m_linha >= 0 && m_linha < sqlCadastro->recordCount())
        sqlCadastro->setRecNo(m_linha);
}

// Asks for confirmation with the framework's standard message, then deletes by the selected
// company plus the row's own Omrfmesano and ouvID (not the selected month), and reloads.
void TfrmCadOuvidoria::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    ExcluiOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada(), sqlCadastro->value(QStringLiteral("Omrfmesano")).toDate(),
                    sqlCadastro->value(QStringLiteral("ouvID")).toInt());
    DoChangeFilter();
}

// The inner block destroys the dialog before the reload. The list is reloaded whatever the
// dialog's result, which refreshes Panel1's process text.
void TfrmCadOuvidoria::btnHomologClick()
{
    {
        TfrmCadOuvidoriaProc d;
        d.ShowModal();
    }
    DoChangeFilter();
}

// The report is built from the current selection. EmiteRelatorio receives whether it has
// information, the preview flag, and the message shown when it is empty.
void TfrmRelCadOuvidoria::Imprime(bool preview)
{
    TfrmRelCadOuvidoria rel(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), selecao().mercado(),
                            &selecao().conexao());
    EmiteRelatorio(rel, !rel.semInformacoes(), preview, QStringLiteral("Relatório sem informações."));
}

// ===========================================================================
// Detail
// ===========================================================================
TfrmCadOuvidoriaDet::TfrmCadOuvidoriaDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    // The outer layout leaves a 40-pixel band free at the top, above corpo.
    setObjectName(QStringLiteral("frmCadOuvidoriaDet"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias "));
    setProperty("Tag", 278);
    resize(600, 520);
    auto *corpo = new QWidget(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 40, 0, 0);
    lay->addWidget(corpo);
    auto *v = new QVBoxLayout(corpo);
    v->setContentsMargins(10, 4, 10, 10);

    dbrTipo = new QGroupBox(QStringLiteral(" Tipo de Ouvidor/Ouvidoria : "), corpo);
    dbrTipo->setObjectName(QStringLiteral("dbrTipo"));
    dbrTipo->setToolTip(QStringLiteral("Ouvidoria Própria/Pessoa Física, Ouvidoria Coletiva/Pessoa Jurídica e Ouvidoria "
                                       "Terceirizada/Pessoa Jurídica"));
    auto *ht = new QHBoxLayout(dbrTipo);
    rbPropria = new QRadioButton(QStringLiteral("Própria"), dbrTipo);
    rbColetiva = new QRadioButton(QStringLiteral("Coletiva"), dbrTipo);
    rbTerceirizada = new QRadioButton(QStringLiteral("Terceirizada"), dbrTipo);
    // All three buttons share dbrTipo as parent, so they are mutually exclusive.
    for (QRadioButton *r : {rbPropria, rbColetiva, rbTerceirizada}) {
        ht->addWidget(r);
        // toggled fires for the button being unchecked as well, so only the newly checked one (on)
        // reacts. Nothing runs while m_carregando is set, so changes made by setTipo or
        // mostraLinha do not reload the person lists.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_carregando)
                ExecutaProtegido([this] { dbrTipoChange(); });
        });
    }
    ht->addStretch(1);
    v->addWidget(dbrTipo);

    grbOuvidor = new QGroupBox(QStringLiteral(" Ouvidoria : "), corpo);
    grbOuvidor->setObjectName(QStringLiteral("grbOuvidor"));
    auto *go = new QGridLayout(grbOuvidor);
    dbcPessoas = new QComboBox(grbOuvidor);
    dbcPessoas->setObjectName(QStringLiteral("dbcPessoas"));
    btnPessoa = new QToolButton(grbOuvidor);
    btnPessoa->setObjectName(QStringLiteral("btnPessoa"));
    btnPessoa->setText(QStringLiteral("+"));
    btnPessoa->setToolTip(QStringLiteral("Cadastro de Pessoas"));
    // CarregaPessoas switches this label between CPF and CNPJ according to the natureza.
    lblCpfCnpj = new QLabel(QStringLiteral("CPF:"), grbOuvidor);
    edtCpfCnpj = new QLineEdit(grbOuvidor);
    edtCpfCnpj->setObjectName(QStringLiteral("edtCpfCnpj"));
    edtCpfCnpj->setReadOnly(true);
    DefineCorControle(edtCpfCnpj, false);
    cbxAtual = new QCheckBox(QStringLiteral("Atual"), grbOuvidor);
    cbxAtual->setObjectName(QStringLiteral("cbxAtual"));
    cbxAtual->setToolTip(QStringLiteral("Ouvidor/Ouvidoria atual"));
    go->addWidget(new QLabel(QStringLiteral("Nome:"), grbOuvidor), 0, 0);
    go->addWidget(dbcPessoas, 0, 1, 1, 3);
    go->addWidget(btnPessoa, 0, 4);
    go->addWidget(lblCpfCnpj, 1, 0);
    go->addWidget(edtCpfCnpj, 1, 1);
    go->addWidget(cbxAtual, 1, 3);
    go->setColumnStretch(1, 1);
    go->setColumnStretch(2, 1);
    v->addWidget(grbOuvidor);

    grpCargo = new QGroupBox(QStringLiteral(" Cargo (Área de Atuação) "), corpo);
    auto *gc = new QHBoxLayout(grpCargo);
    CmbCargosOuvidoria = new QComboBox(grpCargo);
    CmbCargosOuvidoria->setObjectName(QStringLiteral("CmbCargosOuvidoria"));
    CbxAcumulaCargo = new QCheckBox(QStringLiteral("Acumula cargo"), grpCargo);
    CbxAcumulaCargo->setObjectName(QStringLiteral("CbxAcumulaCargo"));
    gc->addWidget(CmbCargosOuvidoria, 1);
    gc->addWidget(CbxAcumulaCargo);
    v->addWidget(grpCargo);

    grpResponsavel = new QGroupBox(QStringLiteral("Responsável pela Ouvidoria"), corpo);
    grpResponsavel->setObjectName(QStringLiteral("grpResponsavel"));
    auto *gr = new QGridLayout(grpResponsavel);
    dbcPessoasResponsavel = new QComboBox(grpResponsavel);
    dbcPessoasResponsavel->setObjectName(QStringLiteral("dbcPessoasResponsavel"));
    btnPessoaResponsavel = new QToolButton(grpResponsavel);
    btnPessoaResponsavel->setObjectName(QStringLiteral("btnPessoaResponsavel"));
    btnPessoaResponsavel->setText(QStringLiteral("+"));
    btnPessoaResponsavel->setToolTip(QStringLiteral("Cadastro de Pessoas"));
    edtCPF = new QLineEdit(grpResponsavel);
    edtCPF->setObjectName(QStringLiteral("edtCPF"));
    edtCPF->setReadOnly(true);
    DefineCorControle(edtCPF, false);
    gr->addWidget(new QLabel(QStringLiteral("Nome:"), grpResponsavel), 0, 0);
    gr->addWidget(dbcPessoasResponsavel, 0, 1);
    gr->addWidget(btnPessoaResponsavel, 0, 2);
    gr->addWidget(new QLabel(QStringLiteral("CPF.:"), grpResponsavel), 1, 0);
    gr->addWidget(edtCPF, 1, 1);
    v->addWidget(grpResponsavel);

    pgcCanais = new QTabWidget(corpo);
    pgcCanais->setObjectName(QStringLiteral("pgcCanais"));
    pgcCanais->setDocumentMode(true);
    // A max of 0 or less leaves the default length limit in place.
    auto texto = [](QWidget *pai, const char *nome, int max) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    auto *cx = new QWidget;
    cx->setObjectName(QStringLiteral("CAIXAPOSTAL"));
    auto *fc = new QFormLayout(cx);
    edtCxPostal = texto(cx, "edtCxPostal", 20);
    edtCepCxPostal = texto(cx, "edtCepCxPostal", 8);
    edtCidadeCxPostal = texto(cx, "edtCidadeCxPostal", 20);
    cmbUFCxPostal = new QComboBox(cx);
    cmbUFCxPostal->setObjectName(QStringLiteral("cmbUFCxPostal"));
    fc->addRow(QStringLiteral("Número"), edtCxPostal);
    fc->addRow(QStringLiteral("Cep"), edtCepCxPostal);
    fc->addRow(QStringLiteral("Cidade"), edtCidadeCxPostal);
    fc->addRow(QStringLiteral("UF"), cmbUFCxPostal);
    pgcCanais->addTab(cx, QStringLiteral("Caixa Postal"));
    auto *en = new QWidget;
    en->setObjectName(QStringLiteral("ENDERECO"));
    auto *fe = new QFormLayout(en);
    edtEndereco = texto(en, "edtEndereco", 60);
    edtCepEndereco = texto(en, "edtCepEndereco", 8);
    edtBairro = texto(en, "edtBairro", 20);
    edtCidade = texto(en, "edtCidade", 20);
    cmbUF = new QComboBox(en);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    edtEmail = texto(en, "edtEmail", 80);
    edtfax = texto(en, "edtfax", 12);
    fe->addRow(QStringLiteral("Rua"), edtEndereco);
    fe->addRow(QStringLiteral("Cep"), edtCepEndereco);
    fe->addRow(QStringLiteral("Bairro"), edtBairro);
    fe->addRow(QStringLiteral("Cidade"), edtCidade);
    fe->addRow(QStringLiteral("UF"), cmbUF);
    fe->addRow(QStringLiteral("E-Mail"), edtEmail);
    fe->addRow(QStringLiteral("Fax"), edtfax);
    pgcCanais->addTab(en, QStringLiteral("Endereço"));
    auto *si = new QWidget;
    si->setObjectName(QStringLiteral("SITE"));
    auto *fs = new QFormLayout(si);
    edtsite = texto(si, "edtsite", 50);
    fs->addRow(QStringLiteral("Site"), edtsite);
    pgcCanais->addTab(si, QStringLiteral("Site"));
    auto *te = new QWidget;
    te->setObjectName(QStringLiteral("TELEFONES"));
    auto *gt = new QGridLayout(te);
    gt->addWidget(new QLabel(QStringLiteral(" DDD\\Telefone:"), te), 0, 1, 1, 2);
    // These are label texts only; nothing in this file enforces that Tel.1 is filled.
    const char *notas[] = {"(obrigatório)", "(opcional)", "(opcional)"};
    // The arrays hold pointers to the member fields so that the loop can create and store each
    // pair. For i=0 the loop fills edtDDD1 and edtTel1 and puts them on grid row 1.
    QLineEdit **ddds[] = {&edtDDD1, &edtDDD2, &edtDDD3};
    QLineEdit **tels[] = {&edtTel1, &edtTel2, &edtTel3};
    // Area codes and numbers take digits only.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The single digits-only validator is parented to the form and shared by all six edits.
    for (int i = 0; i < 3; ++i) {
        *ddds[i] = texto(te, QStringLiteral("edtDDD%1").arg(i + 1).toLatin1().constData(), 4);
        *tels[i] = texto(te, QStringLiteral("edtTel%1").arg(i + 1).toLatin1().constData(), 12);
        (*ddds[i])->setValidator(digitos);
        (*tels[i])->setValidator(digitos);
        (*ddds[i])->setMaximumWidth(60);
        gt->addWidget(new QLabel(QStringLiteral("Tel.%1").arg(i + 1), te), i + 1, 0);
        gt->addWidget(*ddds[i], i + 1, 1);
        gt->addWidget(*tels[i], i + 1, 2);
        gt->addWidget(new QLabel(QString::fromUtf8(notas[i]), te), i + 1, 3);
    }
    gt->setColumnStretch(2, 1);
    gt->setRowStretch(4, 1);
    pgcCanais->addTab(te, QStringLiteral("Telefones"));
    v->addWidget(pgcCanais, 1);

    // The process values are read once, when the form is built. A homologation saved while this
    // form is open is not reflected here. FormShow shows the panel only for
    // kMercadoAutorregulador.
    Panel3 = new QGroupBox(corpo);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *fp = new QFormLayout(Panel3);
    const ProcessoOuvidoria prc = LeProcessoOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada());
    fp->addRow(QStringLiteral("Número do Processo"), new QLabel(prc.numero, Panel3));
    fp->addRow(QStringLiteral("Data da Homologação"),
               new QLabel(prc.data.isValid() ? prc.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), Panel3));
    fp->addRow(QStringLiteral("Carta Gabinete"), new QLabel(prc.carta, Panel3));
    v->addWidget(Panel3);

    // activated is emitted only for user choices. Code that changes the selection calls
    // mostraDocumentos itself.
    connect(dbcPessoas, &QComboBox::activated, this, [this] { mostraDocumentos(); });
    connect(dbcPessoasResponsavel, &QComboBox::activated, this, [this] { mostraDocumentos(); });
    connect(btnPessoa, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiPessoaClick(); }); });
    connect(btnPessoaResponsavel, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnPessoaResponsavelClick(); }); });
    // Only the four move buttons reload the widgets from the new row. Post is handled in
    // DBNavigatorQor1BeforeAction.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbFirst || b == NavigateBtn::nbPrior || b == NavigateBtn::nbNext || b == NavigateBtn::nbLast)
            ExecutaProtegido([this] { mostraLinha(); });
    });
}

// True in Insert or Edit state; false when there is no data source.
bool TfrmCadOuvidoriaDet::editando() const
{
    db::Query *q = DataSource1();
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

bool TfrmCadOuvidoriaDet::inserindo() const
{
    db::Query *q = DataSource1();
    return q && q->state() == db::DatasetState::Insert;
}

// Maps the checked button to its code: C, T or P. Returns an empty string when no button is
// checked.
QString TfrmCadOuvidoriaDet::tipo() const
{
    if (rbColetiva->isChecked())
        return QStringLiteral("C");
    if (rbTerceirizada->isChecked())
        return QStringLiteral("T");
    if (rbPropria->isChecked())
        return QStringLiteral("P");
    return QString();
}

// Sets m_carregando around the setChecked calls so the toggled handler does not run dbrTipoChange.
// The previous value is restored, not cleared, so a call made inside mostraLinha keeps the flag
// set until mostraLinha's own guard resets it.
void TfrmCadOuvidoriaDet::setTipo(const QString &t)
{
    const bool antes = m_carregando;
    m_carregando = true;
    rbPropria->setChecked(t == QLatin1String("P"));
    rbColetiva->setChecked(t == QLatin1String("C"));
    rbTerceirizada->setChecked(t == QLatin1String("T"));
    m_carregando = antes;
}

// The UF and cargo combos are filled before mostraLinha because mostraLinha selects the stored
// values in them.
void TfrmCadOuvidoriaDet::FormShow()
{
    const bool m5 = selecao().mercado() == kMercadoAutorregulador;
    Panel3->setVisible(m5);
    pgcCanais->setCurrentIndex(0);
    const QStringList l = siglasUF();
    for (QComboBox *c : {cmbUFCxPostal, cmbUF}) {
        QSignalBlocker b(c);
        c->clear();
        c->addItems(l);
    }
    preencheComboOuv(CmbCargosOuvidoria, CargosOuvidoria(selecao().conexao()));
    mostraLinha();
}

// The Fim guard clears m_carregando on every exit, including an exception thrown by LeOuvidoria.
void TfrmCadOuvidoriaDet::mostraLinha()
{
    db::Query *q = DataSource1();
    m_carregando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_carregando};
    Ouvidoria o;
    // A new record defaults to type P, marked atual, with no accumulated cargo and the first cargo
    // in the list. An existing row is read in full by LeOuvidoria using the row's own month. With
    // no row and no insert, o keeps its defaults.
    if (inserindo()) {
        m_ouvID = 0;
        o.tipo = QStringLiteral("P");
        o.atual = true;
        o.acumulaCargo = false;
        if (CmbCargosOuvidoria->count() > 0)
            o.cgoid = CmbCargosOuvidoria->itemData(0);
    } else if (q && q->isActive() && !q->isEmpty()) {
        m_ouvID = q->value(QStringLiteral("ouvID")).toInt();
        o = LeOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada(), q->value(QStringLiteral("Omrfmesano")).toDate(), m_ouvID);
    }
    setTipo(o.tipo);
    // Must follow setTipo, because the person list depends on the natureza derived from the type
    // and the selected month.
    CarregaPessoas(NaturezaOuvidor(o.tipo, selecao().MesReferenciaSelecionado()));
    if (inserindo()) {
        if (dbcPessoas->count() > 0)
            dbcPessoas->setCurrentIndex(0);
    } else {
        escolheChave(dbcPessoas, o.pesID);
        escolheChave(dbcPessoasResponsavel, o.pesIDResponsavel);
    }
    cbxAtual->setChecked(o.atual);
    escolheChave(CmbCargosOuvidoria, o.cgoid);
    CbxAcumulaCargo->setChecked(o.acumulaCargo);
    const QPair<QLineEdit *, QString> textos[] = {
        {edtCxPostal, o.cxPostal}, {edtCepCxPostal, o.cepCxPostal}, {edtCidadeCxPostal, o.cidadeCxPostal},
        {edtEndereco, o.endereco}, {edtCepEndereco, o.cepEndereco}, {edtBairro, o.bairro},
        {edtCidade, o.cidade},     {edtEmail, o.email},             {edtfax, o.fax},
        {edtsite, o.site},         {edtDDD1, o.ddd1},               {edtTel1, o.tel1},
        {edtDDD2, o.ddd2},         {edtTel2, o.tel2},               {edtDDD3, o.ddd3},
        {edtTel3, o.tel3}};
    for (const auto &t : textos)
        t.first->setText(t.second);
    // A UF that is not found gives findText -1, and qMax turns that into 0, the blank entry from
    // siglasUF.
    cmbUFCxPostal->setCurrentIndex(qMax(0, cmbUFCxPostal->findText(o.ufCxPostal)));
    cmbUF->setCurrentIndex(qMax(0, cmbUF->findText(o.uf)));
    mostraDocumentos();
    // Runs last because it reads tipo() and, during insert, may clear the responsible person.
    travaPorEstado();
}

// Both current keys are saved before the refill and selected again afterwards. The responsible
// list is always loaded with natureza "F" and has the blank row first.
void TfrmCadOuvidoriaDet::CarregaPessoas(const QString &natureza)
{
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    const QVariant atual = dbcPessoas->currentData();
    const QVariant resp = dbcPessoasResponsavel->currentData();
    preencheComboOuv(dbcPessoas, PessoasOuvidoria(selecao().conexao(), empresa, mes, natureza));
    preencheComboOuv(dbcPessoasResponsavel, PessoasOuvidoria(selecao().conexao(), empresa, mes, QStringLiteral("F")), true);
    escolheChave(dbcPessoas, atual);
    // During insert, when the previous person is not in the new list (for example after switching
    // type from P to C), the first person is chosen.
    if (dbcPessoas->currentIndex() < 0 && inserindo() && dbcPessoas->count() > 0)
        dbcPessoas->setCurrentIndex(0);
    escolheChave(dbcPessoasResponsavel, resp);
    lblCpfCnpj->setText(natureza == QLatin1String("F") ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    grbOuvidor->setTitle(QStringLiteral(" Ouvidoria : "));
    mostraDocumentos();
}

// Looks up each selected person's document through LeContatoPessoa. With no selection or the blank
// row, the text is cleared without a database read.
void TfrmCadOuvidoriaDet::mostraDocumentos()
{
    auto doc = [](QComboBox *c) {
        const int i = c->currentIndex();
        return i < 0 || !c->itemData(i).isValid() ? QString()
                                                  : LeContatoPessoa(selecao().conexao(), selecao().EmpresaSelecionada(),
                                                                    selecao().MesReferenciaSelecionado(), c->itemData(i))
                                                        .documento;
    };
    edtCpfCnpj->setText(doc(dbcPessoas));
    edtCPF->setText(doc(dbcPessoasResponsavel));
}

// Type buttons, the ouvidor person and its add button are enabled only while inserting. Atual is
// enabled whenever editing. Cargo and every channel field are enabled only while editing outside
// kMercadoAutorregulador. The responsible group is enabled only while editing a type T record.
void TfrmCadOuvidoriaDet::travaPorEstado()
{
    const bool ed = editando();
    const bool ins = inserindo();
    const bool m5 = selecao().mercado() == kMercadoAutorregulador;
    for (QRadioButton *r : {rbPropria, rbColetiva, rbTerceirizada})
        r->setEnabled(ins);
    grbOuvidor->setEnabled(true);
    dbcPessoas->setEnabled(ins);
    btnPessoa->setEnabled(ins);
    DefineCorControle(dbcPessoas, ins);
    cbxAtual->setEnabled(ed);
    CmbCargosOuvidoria->setEnabled(ed && !m5);
    DefineCorControle(CmbCargosOuvidoria, ed && !m5);
    CbxAcumulaCargo->setEnabled(ed && !m5);
    const bool terceirizada = tipo() == QLatin1String("T");
    grpResponsavel->setEnabled(ed && terceirizada);
    // While inserting a type other than T, any responsible person and its CPF are cleared so that
    // none is saved.
    if (ins && !terceirizada) {
        escolheChave(dbcPessoasResponsavel, QVariant());
        edtCPF->clear();
    }
    const bool canais = ed && !m5;
    for (QLineEdit *e : {edtCxPostal, edtCepCxPostal, edtCidadeCxPostal, edtEndereco, edtCepEndereco, edtBairro, edtCidade,
                         edtEmail, edtfax, edtsite, edtDDD1, edtTel1, edtDDD2, edtTel2, edtDDD3, edtTel3}) {
        e->setReadOnly(!canais);
        DefineCorControle(e, canais);
    }
    for (QComboBox *c : {cmbUFCxPostal, cmbUF}) {
        c->setEnabled(canais);
        DefineCorControle(c, canais);
    }
}

// Runs only for user changes, because loads set m_carregando. It reloads the people for the new
// type's natureza and reapplies the locks, which may clear the responsible person.
void TfrmCadOuvidoriaDet::dbrTipoChange()
{
    CarregaPessoas(NaturezaOuvidor(tipo(), selecao().MesReferenciaSelecionado()));
    travaPorEstado();
}

// The type is captured before the person dialog opens. If IncluiPessoa returns false, nothing
// changes.
void TfrmCadOuvidoriaDet::btnIncluiPessoaClick()
{
    QString emp = selecao().EmpresaSelecionada();
    QDate m = selecao().MesReferenciaSelecionado();
    int pesID = -1;
    const QString t = tipo();
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QString(), pesID))
        return;
    CarregaPessoas(NaturezaOuvidor(t, selecao().MesReferenciaSelecionado()));
    // The new person may not be in the list for this natureza, so it is appended by name so it can
    // still be selected.
    if (dbcPessoas->findData(pesID) < 0)
        dbcPessoas->addItem(NomePessoa(selecao().conexao(), emp, m, pesID), pesID);
    escolheChave(dbcPessoas, pesID);
    // Reapplies the captured type without triggering dbrTipoChange, since m_carregando is set
    // inside setTipo.
    setTipo(t);
    mostraDocumentos();
}

// Adding a responsible person forces type T, because the responsible group is enabled only for T.
// The people are then reloaded with T's natureza, and the new person is appended if absent.
void TfrmCadOuvidoriaDet::btnPessoaResponsavelClick()
{
    QString emp = selecao().EmpresaSelecionada();
    QDate m = selecao().MesReferenciaSelecionado();
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QString(), pesID))
        return;
    setTipo(QStringLiteral("T"));
    CarregaPessoas(NaturezaOuvidor(QStringLiteral("T"), m));
    if (dbcPessoasResponsavel->findData(pesID) < 0)
        dbcPessoasResponsavel->addItem(NomePessoa(selecao().conexao(), emp, m, pesID), pesID);
    escolheChave(dbcPessoasResponsavel, pesID);
    // Enables the responsible group under the forced type before the documents are shown.
    travaPorEstado();
    mostraDocumentos();
}

// Snapshot of the widgets used by the save. The person and cargo keys are invalid QVariants when
// nothing is selected. The responsible key is invalid for the blank row. UFs are taken as text, so
// the blank entry saves an empty string.
Ouvidoria TfrmCadOuvidoriaDet::ouvidoria() const
{
    Ouvidoria o;
    o.ouvID = m_ouvID;
    o.pesID = dbcPessoas->currentIndex() >= 0 ? dbcPessoas->currentData() : QVariant();
    o.tipo = tipo();
    o.atual = cbxAtual->isChecked();
    o.cgoid = CmbCargosOuvidoria->currentIndex() >= 0 ? CmbCargosOuvidoria->currentData() : QVariant();
    o.acumulaCargo = CbxAcumulaCargo->isChecked();
    o.pesIDResponsavel = dbcPessoasResponsavel->currentData();
    o.cxPostal = edtCxPostal->text();
    o.cepCxPostal = edtCepCxPostal->text();
    o.cidadeCxPostal = edtCidadeCxPostal->text();
    o.ufCxPostal = cmbUFCxPostal->currentText();
    o.endereco = edtEndereco->text();
    o.cepEndereco = edtCepEndereco->text();
    o.bairro = edtBairro->text();
    o.cidade = edtCidade->text();
    o.uf = cmbUF->currentText();
    o.email = edtEmail->text();
    o.fax = edtfax->text();
    o.site = edtsite->text();
    o.ddd1 = edtDDD1->text();
    o.tel1 = edtTel1->text();
    o.ddd2 = edtDDD2->text();
    o.tel2 = edtTel2->text();
    o.ddd3 = edtDDD3->text();
    o.tel3 = edtTel3->text();
    return o;
}

// Acts only on Post while the dataset is in Insert or Edit; the base handler runs first for every
// button.
void TfrmCadOuvidoriaDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    dbrTipo->setFocus();
    // The engine stores office, process, log and flags at once; the list
    // reads them back, so the dataset's pending row is dropped.
    const int id = GravaOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                  selecao().mercado(), ouvidoria());
    // If GravaOuvidoria throws, none of the following lines run: the id is not published, the row
    // stays pending and the form stays open.
    TfrmCadOuvidoria::OuvidoriaGravada = id;
    DataSource1()->cancel();
    Close();
    // The exception ends the handling of this click after the form has closed.
    throw EAbortNavegacao();
}

// ===========================================================================
// Homologation
// ===========================================================================
TfrmCadOuvidoriaProc::TfrmCadOuvidoriaProc(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmCadOuvidoriaProc"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias - Homolagação Zorpa"));
    resize(420, 170);
    auto *f = new QFormLayout(this);
    edtProcesso = new QLineEdit(this);
    edtProcesso->setObjectName(QStringLiteral("edtProcesso"));
    // The masks allow digits only, in fixed positions, and show unfilled positions as underscores.
    edtProcesso->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    edtProcesso->setToolTip(QStringLiteral(" Cmpid: 5578\n Número do Processo ZORPA\n Formato válido: 99999.999999/9999-99\n"
                                           " Campo de preenchimento obrigatório "));
    edtCarta = new QLineEdit(this);
    edtCarta->setObjectName(QStringLiteral("edtCarta"));
    edtCarta->setInputMask(QStringLiteral("99999/99;_"));
    edtCarta->setToolTip(QStringLiteral(" Cmpid: 5580\n Carta Gabinete"));
    dteHomologacao = new QDateEdit(this);
    dteHomologacao->setObjectName(QStringLiteral("dteHomologacao"));
    dteHomologacao->setCalendarPopup(true);
    dteHomologacao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum date together with a blank special-value text displays as an empty field. A
    // stored invalid date is shown as that minimum, and btnOkClick maps the minimum back to a null
    // QDate.
    dteHomologacao->setMinimumDate(QDate(1900, 1, 1));
    dteHomologacao->setSpecialValueText(QStringLiteral(" "));
    dteHomologacao->setToolTip(QStringLiteral(" Cmpid: 5579\n Data do Processo"));
    f->addRow(QStringLiteral("Processo ZORPA Nº :"), edtProcesso);
    f->addRow(QStringLiteral("Carta Gabinete:"), edtCarta);
    f->addRow(QStringLiteral("Data da Homologação::"), dteHomologacao);
    auto *b = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Confirmar alteração"));
    btnCancela = new QPushButton(QStringLiteral("&Sair"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setToolTip(QStringLiteral("Sair"));
    b->addStretch(1);
    b->addWidget(btnOk);
    b->addWidget(btnCancela);
    f->addRow(b);
    const ProcessoOuvidoria p = LeProcessoOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada());
    edtProcesso->setText(p.numero);
    edtCarta->setText(p.carta);
    dteHomologacao->setDate(p.data.isValid() ? p.data : dteHomologacao->minimumDate());
    connect(btnOk, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOkClick(); }); });
    // Leaves without saving anything.
    connect(btnCancela, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// VerificaNumeroProcesso returns an error text; an empty text means the number is accepted. On
// error, focus returns to the number field and nothing is saved.
void TfrmCadOuvidoriaProc::btnOkClick()
{
    const QString numero = edtProcesso->text();
    const QString erro = VerificaNumeroProcesso(numero);
    if (!erro.isEmpty()) {
        edtProcesso->setFocus();
        showError(erro);
        return;
    }
    // A date left at 01/01/1900, which displays blank, is saved as a null QDate rather than as
    // that date.
    const QDate d = dteHomologacao->date() == dteHomologacao->minimumDate() ? QDate() : dteHomologacao->date();
    // Saved under the selected company and month. The list's Panel1 picks up the new values when
    // btnHomologClick reloads it.
    GravaProcessoOuvidoria(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), numero, d,
                           edtCarta->text());
    setModalResult(mrOk);
}

} // namespace qor
