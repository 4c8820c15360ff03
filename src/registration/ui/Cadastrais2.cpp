/*
 * Builds and runs the registration window for company months from May 2014 on, on top of the
 * JanelaCadastral frame. The constructor creates the outline, then the Cadastro, Operações and
 * Dados Básicos pages, then the shared pages, then the register pages. The per-market hooks read
 * m_sel.mercado to enable or hide controls. outPaginasClick is the main save point: it writes the
 * work of the page being left, then shows and loads the page the outline now points at.
 * SalvaPendencias writes everything at once. Fields of the Entidades row are changed only after
 * m_dm->EditaEntidade().
 */
#include "registration/ui/Cadastrais2.h"
#include "registration/ui/CadastraisAdminDet.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/DMCad2.h"
#include "registration/Estatuto.h"
#include "registration/Operacoes.h"
#include "registration/PaginasCadastro.h"
#include "registration/Pessoas.h"
#include "registration/Regioes.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <QUrl>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// First month this window accepts; mesDaJanela compares with >=, so 2014-05-01 is accepted and
// 2014-04-01 is not.
const QDate kInicioJanela(2014, 5, 1);

} // namespace

TfrmDadosCadastrais2::TfrmDadosCadastrais2(QWidget *parent)
    : JanelaCadastral(TdmCadastrais2::Geracao::Atual, parent)
{
    setObjectName(QStringLiteral("frmDadosCadastrais2"));
    setQuadroBase(139);
    setValidaQuadros(QStringLiteral("12,13,14,9,412,11,410,64,411,139,305,314,315,313,320,335,368,414,415,424,425,427,435,434"));
    resize(830, 600);
    criaOutline(ItensCadastro());
    criaPaginaCadastro();
    // Each entry gives the member that receives the check box, its object name, its caption and a
    // field name; "btnCancel2" is the object name of that page's undo button.
    criaPaginaOperacoes({
        {&chkOperSeguros, "chkOperSeguros", "Opera com seguros / resseguros de danos / ABGF", "pdeOperSeguros"},
        {&chkOperPrevBloq, "chkOperPrevBloq", "Opera com previdência (planos bloqueados)", "pdeOperPrevidenciaBloq"},
        {&chkOperPrev, "chkOperPrev", "Opera com previdência (planos novos)", "pdeOperPrevidencia"},
        {&chkOperCorretor, "chkOperCorretor", "Trabalha com corretora / corretores", "pdeOperCorretor"},
        {&chkOperVida, "chkOperVida", "Opera com vida", "pdeOperVida"},
        {&chkOperVGBL, "chkOperVGBL", "Opera com VGBL/VAGP/VRGP/VRSA/PRI", "pdeOperVGBL"},
        {&chkOperPGBL, "chkOperPGBL", "Opera com PGBL/PAGP/PRGP/PRSA/PRI", "pdeOperPGBL"},
        {&chkOperDPVAT, "chkOperDPVAT", "É o Consórcio DPVAT", "PDEOPERDPVAT"},
        {&chkSSPE, "chkSSPE", "SSPE", "ENTOPERASSPE"},
        {&CHKCoopSing, "CHKCoopSing", "Cooperativa singular de seguros", "ENTOPERACOOPSING"},
        {&chkCoopCentral, "chkCoopCentral", "Cooperativa central de seguros", "ENTOPERACOOPCENT"},
        {&chkConfSeg, "chkConfSeg", "Confederação de cooperativas de seguros", "ENTOPERACONFCENT"},
    }, "btnCancel2");
    criaPaginaDadosBasicos();
    criaPaginasComuns();
    // The pages of the statutory bodies, shareholdings and other registers.
    for (const ItemCadastro &i : ItensCadastro())
        if (*i.pagina)
            pagina(QString::fromUtf8(i.pagina));
    // Must run after criaPaginaDadosBasicos, because criaPaginasRegistros uses
    // FrameFiltroCadastro3, which is created there.
    criaPaginasRegistros();
    botoesNoFimDaTabulacao();
    // Whether an administrator was confirmed is this window's own.
    TfrmCadastraisAdminDet::AdministradorConfirmado = false;
}

TfrmDadosCadastrais2::~TfrmDadosCadastrais2() = default;

TfrmDadosCadastrais2 *TfrmDadosCadastrais2::Abre() { return ShowOrCreateForm<TfrmDadosCadastrais2>(); }

// ---------------------------------------------------------------------------
// Pages

void TfrmDadosCadastrais2::criaPaginaCadastro()
{
    QWidget *p = pagina(QStringLiteral("Cadastro"));
    // The tab widget takes all the page's stretch, and the undo button sits right-aligned below
    // it.
    PageControl1 = new QTabWidget(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(PageControl1, 1);
    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancel1"));
    lay->addWidget(desfazer, 0, Qt::AlignRight);

    auto *aba1 = new QWidget;
    aba1->setObjectName(QStringLiteral("tabAba1"));
    PageControl1->addTab(aba1, QStringLiteral("Aba 1"));
    RotuloCadastro(aba1, QStringLiteral("CNPJ/CPF:"), 8, 10);
    txtCNPJ = cnpjCampo(aba1, "txtCNPJ", 130, 10);
    criaAtividadeGrupo(aba1, 38, 28, 130, 140, 270, 120);
    RotuloCadastro(aba1, QStringLiteral("Vínculo:"), 8, 94);
    cmbVinculo = comboCampo(aba1, "cmbVinculo", "vinCodigo", 130, 94, 200);
    RotuloCadastro(aba1, QStringLiteral("Nº da Portaria:"), 8, 122);
    txtNumPortaria = editCampo(aba1, "txtNumPortaria", "entNumPortaria", 130, 122, 200, 40);
    RotuloCadastro(aba1, QStringLiteral("E-Mail Res 241/11:"), 8, 150);
    txtEmailRes = editCampo(aba1, "txtEmailRes", "entemailresolucao24111", 130, 150, 300, 80);

    criaTipoSociedade(aba1, 440, 94);

    criaEndereco(aba1, QStringLiteral("Endereço:"), 4, 178);

    auto *aba2 = new QWidget;
    aba2->setObjectName(QStringLiteral("tabAba2"));
    PageControl1->addTab(aba2, QStringLiteral("Aba 2"));
    RotuloCadastro(aba2, QStringLiteral("Fundação:"), 8, 10, 80);
    dteFundacao = dataCampo(aba2, "dteFundacao", "pdeDataFundacao", 90, 10, 110);
    RotuloCadastro(aba2, QStringLiteral("Publicação:"), 220, 10, 80);
    dtePublicacao = dataCampo(aba2, "dtePublicacao", "pdeDataAssembleia", 300, 10, 110);
    auto *ato = new QGroupBox(QStringLiteral("Ato governamental de autorização"), aba2);
    ato->setGeometry(4, 40, 606, 56);
    cmbAtoAutorizacao = comboCampo(ato, "cmbAtoAutorizacao", "atnID", 8, 24, 300);
    RotuloCadastro(ato, QStringLiteral("Número:"), 320, 24, 60);
    editCampo(ato, "txtCartaPatente", "pdeCartaPatente", 380, 24, 200, 30);
    RotuloCadastro(aba2, QStringLiteral("Tipo capital:"), 8, 106, 100);
    criaTipoCapital(aba2, 130, 106);
    RotuloCadastro(aba2, QStringLiteral("Capital social Aprovado:"), 8, 134, 170);
    txtCapital = numeroCampo(aba2, "txtCapital", "pdeValorCapitalSocial", 180, 134, 150, false);
    RotuloCadastro(aba2, QStringLiteral("Fundo de constituição:"), 340, 134, 150);
    // Created with no field, so it is not bound by numeroCampo. The handler below writes it to the
    // same pdeValorCapitalSocial field as txtCapital, and mostraCapitalOuFundo decides which of
    // the two is shown.
    txtFundo = numeroCampo(aba2, "txtFundo", nullptr, 490, 134, 120, false);
    connect(txtFundo, &QLineEdit::editingFinished, this,
            [this] { gravaNumero(txtFundo, QStringLiteral("pdeValorCapitalSocial"), false); });
    RotuloCadastro(aba2, QStringLiteral("Capital social (em Aprovação):"), 8, 162, 170);
    txtCapitalAprov = numeroCampo(aba2, "txtCapitalAprov", "pdeValorCapitalSocialAprov", 180, 162, 150, false);
    RotuloCadastro(aba2, QStringLiteral("Autorizado:"), 8, 190, 100);
    // Creates a 21-pixel-high check box and records its field in m_camposCaixa only when a field
    // name is given.
    auto caixa = [this](QWidget *pai, const char *nome, const QString &texto, const char *campo, int x, int y, int w) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(QLatin1String(nome));
        c->setGeometry(x, y, w, 21);
        if (campo)
            m_camposCaixa.insert(c, QLatin1String(campo));
        return c;
    };
    chkAutDPVAT = caixa(aba2, "chkAutDPVAT", QStringLiteral("DPVAT"), "entAutDPVAT", 130, 190, 100);
    chkAutMicro = caixa(aba2, "chkAutMicro", QStringLiteral("Microsseguros"), "entAutMicro", 240, 190, 140);
    for (QCheckBox *c : {chkAutDPVAT, chkAutMicro}) {
        // The field is looked up once and captured by value, so the handler does not search
        // m_camposCaixa on every click.
        const QString f = m_camposCaixa.value(c);
        connect(c, &QCheckBox::clicked, this, [this, c, f] {
            // Skipped while the row is being loaded, so that filling the boxes does not put the
            // row into edit mode.
            if (m_carregando)
                return;
            m_dm->EditaEntidade();
            m_dm->tblEntidades->setValue(f, c->isChecked());
        });
    }
    RotuloCadastro(aba2, QStringLiteral("Estatuto Social:"), 8, 218, 100);
    txtNomeEstatuto = new QLineEdit(aba2);
    txtNomeEstatuto->setObjectName(QStringLiteral("txtNomeEstatuto"));
    txtNomeEstatuto->setGeometry(130, 218, 300, 21);
    // Only the load (carregaControlesProprios) and the Carregar button fill this name; the user
    // cannot type into it.
    SomenteLeituraCadastro(txtNomeEstatuto);
    btEstatuto = new QPushButton(QStringLiteral("Carregar..."), aba2);
    btEstatuto->setObjectName(QStringLiteral("btEstatuto"));
    btEstatuto->setGeometry(436, 216, 84, 25);
    btnVisualiza = new QPushButton(QStringLiteral("Visualizar"), aba2);
    btnVisualiza->setObjectName(QStringLiteral("btnVisualiza"));
    btnVisualiza->setGeometry(526, 216, 84, 25);
    connect(btEstatuto, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Estatuto Social"), QString(),
                                                       QStringLiteral("Arquivo PDF (*.PDF *.pdf)"));
        // A cancelled dialog returns an empty path, and in that case nothing is loaded.
        if (!f.isEmpty())
            protegido([&] { CarregaEstatutoDeArquivo(f); });
    });
    connect(btnVisualiza, &QPushButton::clicked, this, [this] { protegido([this] { VisualizaEstatuto(); }); });

    criaRegioes(aba2, 4, 250);

    auto *opin = new QGroupBox(QStringLiteral("OPIN"), aba2);
    opin->setGeometry(410, 250, 200, 110);
    txtNomeOpin = new QLineEdit(opin);
    txtNomeOpin->setObjectName(QStringLiteral("txtNomeOpin"));
    txtNomeOpin->setGeometry(8, 22, 184, 21);
    RotuloCadastro(opin, QStringLiteral("Data de Início"), 8, 48, 90);
    txtInicioOpin = new QLineEdit(opin);
    txtInicioOpin->setGeometry(100, 48, 92, 21);
    RotuloCadastro(opin, QStringLiteral("Data de Fim"), 8, 74, 90);
    txtFimOpin = new QLineEdit(opin);
    txtFimOpin->setGeometry(100, 74, 92, 21);
    // The three OPIN fields are display only and are filled in carregaSelecaoPropria.
    for (QLineEdit *e : {txtNomeOpin, txtInicioOpin, txtFimOpin})
        SomenteLeituraCadastro(e);

    connect(desfazer, &QPushButton::clicked, this, [this] {
        protegido([this] {
            // Cancelling comes first so that the controls and regions reload from the restored
            // row; reloading before it would show the discarded edits again.
            m_dm->CancelaEntidade();
            carregaControles();
            CarregaRegioes();
        });
    });
}

void TfrmDadosCadastrais2::criaPaginaDadosBasicos()
{
    QWidget *p = pagina(QStringLiteral("Dados Básicos"));
    PageControl2 = new QTabWidget(p);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(PageControl2);

    auto *aba1 = new QWidget;
    PageControl2->addTab(aba1, QStringLiteral("Aba 1"));
    RotuloCadastro(aba1, QStringLiteral("Qtd. funcionários:"), 8, 10);
    txtQtdFuncionarios = numeroCampo(aba1, "txtQtdFuncionarios", "pdeQtdFuncionarios", 130, 10, 100, true);
    // Also caps the typed count at 10 characters.
    txtQtdFuncionarios->setMaxLength(10);

    criaResponsaveis(aba1, 4, 38, 606);
    criaAbertura(aba1, 4, 152, 606);

    auto *contatos = new QGroupBox(QStringLiteral("Contatos:"), aba1);
    contatos->setObjectName(QStringLiteral("grpContatos"));
    contatos->setGeometry(4, 208, 606, 200);
    RotuloCadastro(contatos, QStringLiteral("Tipo de Contato:"), 8, 22, 100);
    cmbTipoContato = new QComboBox(contatos);
    cmbTipoContato->setObjectName(QStringLiteral("cmbTipoContato"));
    cmbTipoContato->setGeometry(110, 22, 300, 22);
    // The base class reaches the contact type through m_tipoContato; this line makes it point at
    // the same combo.
    m_tipoContato = cmbTipoContato;
    // activated fires only on a user choice, so filling the combo with signals blocked in
    // outPaginasClick does not reopen the contacts.
    connect(cmbTipoContato, &QComboBox::activated, this, [this] { protegido([this] { abreContatos(); }); });
    FrameFiltroCadastro3 = new TFrameFiltroCadastro(contatos);
    FrameFiltroCadastro3->setObjectName(QStringLiteral("FrameFiltroCadastro3"));
    FrameFiltroCadastro3->setGeometry(4, 48, 598, 148);
    FrameFiltroCadastro3->setDataset(m_dm->sqlPessoasContatos);
    FrameFiltroCadastro3->SpeedButton1->hide();
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), 250);
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("tpcDescricao"), QStringLiteral("Tipo"), 200);
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("UFSigla"), QStringLiteral("UF"), 40);

    auto *aba2 = new QWidget;
    PageControl2->addTab(aba2, QStringLiteral("Aba 2"));
    // Builds a 290x230 group on the second tab holding a check grid bound to its show, insert and
    // delete queries, with a string key by default.
    auto grade = [this, aba2](const char *nome, const QString &titulo, int x, const ListaSelecao &, db::Query *f, db::Query *i,
                              db::Query *d, const char *chave, const char *label, const char *chk) {
        auto *g = new QGroupBox(titulo, aba2);
        g->setGeometry(x, 4, 290, 230);
        auto *grid = new TZORPADBCtrlGridQORTipo2(g);
        grid->setObjectName(QLatin1String(nome));
        grid->setGeometry(6, 20, 278, 204);
        grid->setParamSQLSource(f);
        grid->setParamSQLInsert(i);
        grid->setParamSQLDelete(d);
        grid->setKeyField(QLatin1String(chave));
        grid->setKeyType(TKeyType::ktString);
        grid->LabelField = QLatin1String(label);
        grid->ChkField = QLatin1String(chk);
        grid->FormatField = QStringLiteral("CMPFORMATACAO");
        return grid;
    };
    grpTiposSelecionados = grade("grpTiposSelecionados", QStringLiteral(" Tipo de Atividade de Corretagem "), 4,
                                 ListaTiposCorretagem(), m_dm->sqlExibeTipos, m_dm->sqlInsereTipos, m_dm->sqlDeletaTipos,
                                 "TACID", "TACDESCRICAO", "CHKTACID");
    // The brokerage types are keyed by integer TACID, so this replaces the ktString set inside
    // grade; the areas keep the string key UfSigla.
    grpTiposSelecionados->setKeyType(TKeyType::ktInteger);
    grpAreasSelecionadas = grade("grpAreasSelecionadas", QStringLiteral(" Área Geografica "), 300, ListaAreasGeograficas(),
                                 m_dm->sqlExibeArea, m_dm->sqlInsereArea, m_dm->sqlDeletaArea, "UfSigla", "UfSigla",
                                 "CHKUfSigla");
    auto *func = new QGroupBox(QStringLiteral(" Número de Funcionários "), aba2);
    func->setGeometry(4, 240, 586, 110);
    const char *nomes[] = {"txtNumDirAdm", "txtNumDirFisc", "txtNumDirJul"};
    const char *campos[] = {"entNumDirAdm", "entNumDirFisc", "entNumDirJul"};
    const char *titulos[] = {"Diretoria Administrativa:", "Diretoria de Fiscalização:", "Diretoria de Julgamentos:"};
    QLineEdit **edits[] = {&txtNumDirAdm, &txtNumDirFisc, &txtNumDirJul};
    // Three rows 28 pixels apart: i = 2 gives y = 22 + 56 = 78. Each edit is recorded in
    // m_camposNumero and written to its field when editing finishes.
    for (int i = 0; i < 3; ++i) {
        RotuloCadastro(func, QString::fromUtf8(titulos[i]), 8, 22 + i * 28, 170);
        auto *e = new QLineEdit(func);
        e->setObjectName(QLatin1String(nomes[i]));
        e->setGeometry(180, 22 + i * 28, 80, 21);
        e->setProperty("mascara", QStringLiteral("0"));
        m_camposNumero.insert(e, QLatin1String(campos[i]));
        const QString f = QLatin1String(campos[i]);
        connect(e, &QLineEdit::editingFinished, this, [this, e, f] { gravaNumero(e, f, true); });
        *edits[i] = e;
    }
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int aba) {
        protegido([this, aba] {
            if (m_carregando)
                return;
            // Index 1 is the second tab. For market 5 the grids are written before they are
            // reloaded, so unsaved check changes are not lost. Editing stays enabled only for
            // market 5.
            if (aba == 1) {
                if (m_sel.mercado == 5) {
                    grpTiposSelecionados->Grava();
                    grpAreasSelecionadas->Grava();
                }
                for (TZORPADBCtrlGridQORTipo2 *g : {grpTiposSelecionados, grpAreasSelecionadas}) {
                    g->AdicionaParametro(QStringLiteral("ENTCODIGO"), m_sel.empresa, ftString);
                    g->AdicionaParametro(QStringLiteral("MRFMESANO"), m_sel.mes, ftDateTime);
                    g->Carrega();
                    g->SetEnableCtrls(m_sel.mercado == 5);
                }
            }
            // Every tab change, on either tab, ends by writing the Entidades row.
            m_dm->GravaEntidade();
        });
    });
}

// ---------------------------------------------------------------------------
// Loading, page switch, save points

void TfrmDadosCadastrais2::FormShow()
{
    // Runs once per window. The first item is selected with signals blocked, so outPaginasClick
    // does not fire; the load shows the page later.
    if (m_mostrando)
        return;
    m_mostrando = true;
    if (QTreeWidgetItem *primeiro = outPaginas->topLevelItem(0)) {
        QSignalBlocker b(outPaginas);
        outPaginas->expandAll();
        outPaginas->setCurrentItem(primeiro);
    }
}

void TfrmDadosCadastrais2::habilitaFlagsPorMercado()
{
    JanelaCadastral::habilitaFlagsPorMercado();
    const int m = m_sel.mercado;
    // The base rules run first. These five boxes are then enabled only for market 2.
    for (QCheckBox *c : {chkOperDPVAT, chkSSPE, CHKCoopSing, chkCoopCentral, chkConfSeg})
        c->setEnabled(m == 2);
}

bool TfrmDadosCadastrais2::mesDaJanela(const QDate &mes) const { return mes >= kInicioJanela; }

void TfrmDadosCadastrais2::abreListasProprias() { m_dm->AbreOpin(m_sel.empresa); }

void TfrmDadosCadastrais2::carregaSelecaoPropria()
{
    // Called with recarga = true, so a stored auditor can be cleared for the months and markets
    // that no longer take one.
    aplicaRegrasResponsaveis(true);
    db::Query *opin = m_dm->sqlEntidadesOpinCadastrais;
    // When the OPIN query is closed or empty, the three fields are cleared rather than left with
    // the previous company's values.
    const bool temOpin = opin->isActive() && !opin->isEmpty();
    txtNomeOpin->setText(temOpin ? opin->value(QStringLiteral("NomeOpin")).toString() : QString());
    txtInicioOpin->setText(temOpin ? FormataData(opin->value(QStringLiteral("DataInicio")).toDate()) : QString());
    txtFimOpin->setText(temOpin ? FormataData(opin->value(QStringLiteral("DataFim")).toDate()) : QString());
    // Regions: markets 1, 2 and 6 only.
    const bool regioes = m_sel.mercado == 1 || m_sel.mercado == 2 || m_sel.mercado == 6;
    grpRegioes->setEnabled(regioes);
    HabilitaControleCadastro(edtProcessoRegioes, regioes);
    // Regions are loaded only when enabled; otherwise the process number is cleared.
    if (regioes)
        CarregaRegioes();
    else
        edtProcessoRegioes->setText(QString());
}

void TfrmDadosCadastrais2::depoisDeCarregar()
{
    // Item 4 is the lines page; its check list is reloaded after every load.
    if (m_itemAtual == 4)
        CarregaRamos();
    // When no page was chosen yet and the outline has no current item, the first item is selected
    // without firing outPaginasClick.
    if (m_itemAtual < 0 && outPaginas->currentItem() == nullptr && outPaginas->topLevelItem(0)) {
        QSignalBlocker b(outPaginas);
        outPaginas->setCurrentItem(outPaginas->topLevelItem(0));
    }
}

void TfrmDadosCadastrais2::aplicaRegrasCadastro()
{
    const int m = m_sel.mercado;
    // Markets 4 and 8 have no capital under approval.
    HabilitaControleCadastro(txtCapitalAprov, !(m == 4 || m == 8));
    for (QWidget *w : {static_cast<QWidget *>(chkAutDPVAT), static_cast<QWidget *>(chkAutMicro),
                       static_cast<QWidget *>(btEstatuto), static_cast<QWidget *>(btnVisualiza)})
        w->setEnabled(m != 5);
    SomenteLeituraCadastro(txtNomeEstatuto);
    HabilitaControleCadastro(txtEmailRes, m == 3 || m == 4);
    pnlTipoSociedade->setEnabled(m == 1);
    mostraCapitalOuFundo(txtCapital, txtFundo);
}

void TfrmDadosCadastrais2::aplicaRegrasResponsaveis(bool recarga)
{
    const int m = m_sel.mercado;
    // Markets 4 and 8 get no responsible persons. The actuary is also excluded for market 5.
    const bool grupo = !(m == 4 || m == 8);
    grpResponsaveis->setEnabled(grupo);
    for (QWidget *w : {static_cast<QWidget *>(cmbContador), static_cast<QWidget *>(txtRegContador)})
        HabilitaControleCadastro(w, grupo);
    const bool atuario = grupo && m != 5;
    HabilitaControleCadastro(cmbAtuario, atuario);
    HabilitaControleCadastro(txtRegAtuario, atuario);
    btnIncluiAtuario->setEnabled(atuario);
    // For markets 1, 2, 3 and 6, the month 2015-05-01 keeps the auditor and 2015-06-01 drops it.
    const bool semAuditor = (m == 1 || m == 2 || m == 3 || m == 6) && m_sel.mes >= QDate(2015, 6, 1);
    HabilitaControleCadastro(cmbAuditor, grupo && !semAuditor);
    HabilitaControleCadastro(txtRegAuditor, grupo && !semAuditor);
    btnIncluiAuditor->setEnabled(grupo && !semAuditor);
    db::Query *t = m_dm->tblEntidades;
    // On a reload, a row that still holds an auditor or its registration number has both set to
    // null in edit mode. The controls are then refilled to show the change.
    if (recarga && semAuditor && t->isActive() && !t->isEmpty()
        && (!t->value(QStringLiteral("pesIDAuditor")).isNull() || !t->value(QStringLiteral("pdeNumRegAudiInde")).isNull())) {
        m_dm->EditaEntidade();
        t->setValue(QStringLiteral("pesIDAuditor"), QVariant());
        t->setValue(QStringLiteral("pdeNumRegAudiInde"), QVariant());
        carregaControles();
    }
    // This repeats the capital rule of aplicaRegrasCadastro, because a reload does not pass
    // through it.
    if (recarga && (m == 4 || m == 8))
        HabilitaControleCadastro(txtCapitalAprov, false);
    for (QLineEdit *e : {txtNumDirAdm, txtNumDirFisc, txtNumDirJul})
        HabilitaControleCadastro(e, m == 5);
    // Shown only for months up to 2015-12-01 and editable only in market 3.
    grpAbertura->setVisible(m_sel.mes <= QDate(2015, 12, 1));
    grpAbertura->setEnabled(m == 3);
}

bool TfrmDadosCadastrais2::VerificaPagina()
{
    QTreeWidgetItem *t = outPaginas->currentItem();
    // With no current item, item 1 is assumed.
    const int item = t ? t->data(0, Qt::UserRole).toInt() : 1;
    const bool semFins = m_dm->tblEntidades->isActive()
        && m_dm->tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
    // ResolvePagina can turn the item into another page. When the item is unavailable, its
    // fallback page is shown, Validar is disabled, and false is returned.
    const PaginaResolvida r = ResolvePagina(item, m_sel, semFins);
    if (!r.disponivel)
        mostraPagina(r.pagina);
    btnValidar->setEnabled(r.disponivel);
    return r.disponivel;
}

void TfrmDadosCadastrais2::outPaginasClick()
{
    // The outline may move before the first load (the tree picks its first
    // item when shown); the load shows the page then.
    if (m_trocandoPagina || !m_dm->tblEntidades->isActive())
        return;
    QTreeWidgetItem *t = outPaginas->currentItem();
    int item = t ? t->data(0, Qt::UserRole).toInt() : 1;
    // Item 6 has no page of its own and leads to item 7. The outline is re-marked on the next
    // event loop turn, after the key that moved it has marked item 6.
    if (item == 6) {
        SelecionaItem(7);
        // The key that moved the outline marks its own item once this returns.
        QTimer::singleShot(0, this, [this] { MarcaItemOutline(outPaginas, 7); });
        return;
    }
    Espera espera;
    // The rules run before the page is resolved, so the page opens with the controls already
    // enabled or disabled.
    if (item == 1)
        aplicaRegrasCadastro();
    if (item == 3)
        aplicaRegrasResponsaveis(false);
    const bool semFins = m_dm->tblEntidades->isActive()
        && m_dm->tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
    const PaginaResolvida r = ResolvePagina(item, m_sel, semFins);
    btnValidar->setEnabled(r.disponivel);
    // m_trocandoPagina stays set while the writes and loads below run, so outline changes they
    // cause are ignored by the guard above.
    Ligado trocando(m_trocandoPagina);
    const int anterior = m_itemAtual;
    try {
        // The previous page's check lists are written only when moving to an available, different
        // page: groups for 15, lines for 4, and the market 5 grids for 3.
        if (r.disponivel && anterior != item) {
            if (anterior == 15)
                GravaGrupos();
            if (anterior == 4)
                GravaRamos();
            if (anterior == 3 && m_sel.mercado == 5) {
                grpTiposSelecionados->Grava();
                grpAreasSelecionadas->Grava();
            }
        }
        // Registers are written on any change of item, even when the new page is unavailable. The
        // Entidades row is written on every click.
        if (anterior != item)
            gravaRegistros();
        m_dm->GravaEntidade();
        // Regions are written when leaving item 1, only if they were opened, and are reloaded
        // afterwards.
        if (anterior == 1 && anterior != item && m_dm->sqlRegioes1->isActive()) {
            m_dm->GravaRegioes(edtProcessoRegioes->text());
            CarregaRegioes();
        }
    } catch (...) {
        // Back to the page whose work could not be written.
        m_trocandoPagina = false;
        if (anterior > 0 && anterior != item)
            MarcaItemOutline(outPaginas, anterior);
        throw;
    }
    // Shown before it is filled, so that its lists take the page's width.
    mostraPagina(r.pagina);
    if (r.disponivel) {
        // Stores the resolved item, which can differ from the one clicked.
        m_itemAtual = r.item;
        setProperty("helpContext", ItemCadastroDe(r.item)->ajuda);
        if (item == 3) {
            PageControl2->setCurrentIndex(0);
            m_dm->AbreTiposContatos(m_sel.mes, m_sel.mercado);
            QSignalBlocker b(cmbTipoContato);
            cmbTipoContato->clear();
            for (const ItemLista &i : ItensDe(*m_dm->sqlTiposContatos, QStringLiteral("tpcID"), QStringLiteral("tpcDescricao")))
                cmbTipoContato->addItem(i.texto, i.chave);
            // Market 5 preselects the type with key 1, and the others preselect key 0; if findData
            // finds no such key it returns -1 and the combo shows no choice.
            cmbTipoContato->setCurrentIndex(cmbTipoContato->findData(m_sel.mercado == 5 ? 1 : 0));
            abreContatos();
        }
        // The loads depend on the resolved page name, because ResolvePagina may substitute another
        // page for items 4 and 15.
        if (item == 4 && r.pagina == QLatin1String("Ramos em que Opera"))
            CarregaRamos();
        if (item == 15 && r.pagina == QLatin1String("GruposEmQueOpera"))
            CarregaGrupos();
        if (item == 1 && grpRegioes->isEnabled() && !m_dm->sqlRegioes1->isActive())
            CarregaRegioes();
        // The title below is set even when the page was unavailable.
        carregaRegistros(r.item);
    }
    pnlNomePagina->setText(TituloPainel(r.titulo));
}

void TfrmDadosCadastrais2::SalvaPendencias()
{
    // Writes every pending list whatever page is current, in the same order as a page switch, with
    // the Entidades row written before the regions.
    gravaRegistros();
    GravaGrupos();
    GravaRamos();
    if (m_sel.mercado == 5) {
        grpTiposSelecionados->Grava();
        grpAreasSelecionadas->Grava();
    }
    m_dm->GravaEntidade();
    if (m_dm->sqlRegioes1->isActive())
        m_dm->GravaRegioes(edtProcessoRegioes->text());
}

void TfrmDadosCadastrais2::btnSairClick() { Close(); }

// ---------------------------------------------------------------------------
// Cadastro

void TfrmDadosCadastrais2::CarregaEstatutoDeArquivo(const QString &caminho)
{
    // The name is shown only when the data module stored the file without an error.
    m_dm->CarregaEstatuto(caminho);
    txtNomeEstatuto->setText(caminho);
}

QString TfrmDadosCadastrais2::VisualizaEstatuto()
{
    const QByteArray dados = m_dm->Estatuto();
    // Nothing is stored, so no file is written and an empty path is returned.
    if (dados.isEmpty())
        return QString();
    const QString arquivo = GravaEstatutoTemporario(dados, m_dm->NomeEstatuto());
    // A desktop without a PDF program simply opens nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    return arquivo;
}

// ---------------------------------------------------------------------------
// Operações

bool TfrmDadosCadastrais2::desmarcarRecusado(QCheckBox *box)
{
    // The cheap checks come first, so the two database queries run only for the PGBL box of market
    // 2 outside closing. True refuses the unchecking and shows the message.
    if (box != chkOperPGBL || m_fechando || m_sel.mercado != 2 || !PgblGravado(m_dm->conexao(), m_sel.empresa, m_sel.mes)
        || !Questao16UsaPgbl(m_dm->conexao(), m_sel.empresa, m_sel.mes))
        return false;
    showError(QString::fromUtf8(kMsgPgblQuestao16));
    return true;
}

void TfrmDadosCadastrais2::carregaControlesProprios()
{
    txtNomeEstatuto->setText(m_dm->NomeEstatuto());
    // Checked against null because this may run before the Cadastro page has created its controls.
    if (txtCapital)
        mostraCapitalOuFundo(txtCapital, txtFundo);
}

} // namespace qor
