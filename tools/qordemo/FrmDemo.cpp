/*
 * Builds the demo windows. One is the companies-of-the-month register with its detail form. The
 * other is the quadro 16 form, a field-row grid backed by source, insert and delete queries.
 * FrmDemo opens the database, defines the global selection and a memory context, and then opens
 * both forms as MDI children. The forms read the connection, company and month from selecao(), so
 * the selection must be defined before they are created. The destructor closes the forms before
 * the context and connection are released.
 */
#include "FrmDemo.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/ui/ZORPADBGrid.h"
#include "framework/ConsultasDemo.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "platform/Database.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace qor {

namespace {
// These values feed both the global selection and m_ctx, so the two agree on the company and
// month.
const char *kEmpresaDemo = "01001";
const QDate kMesDemo(2024, 1, 1);
}

// ---------------------------------------------------------------------------
TfrmDemoEmpresaDetalhe::TfrmDemoEmpresaDetalhe(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setWindowTitle(QStringLiteral("Empresa"));
    // Each label sits at x=12 on the same y as its edit, which starts at x=100.
    auto rotulo = [this](const QString &t, int y) {
        auto *l = new QLabel(t, this);
        l->setGeometry(12, y, 90, 21);
    };
    rotulo(QStringLiteral("Código"), 52);
    rotulo(QStringLiteral("Nome"), 82);
    rotulo(QStringLiteral("CNPJ"), 112);
    auto *cod = new TZORPADBEdit(this);
    cod->setObjectName(QStringLiteral("txtCodigo"));
    cod->setDataField(QStringLiteral("entCodigo"));
    // entCodigo is one of the register's key fields (see setKeyFields below), and the edit is
    // read-only.
    cod->setReadOnly(true);
    cod->setGeometry(100, 52, 80, 21);
    auto *nome = new TZORPADBEdit(this);
    nome->setObjectName(QStringLiteral("txtNome"));
    nome->setDataField(QStringLiteral("entNome"));
    nome->setGeometry(100, 82, 340, 21);
    auto *cnpj = new TZORPADBCPFCNPJ(this);
    cnpj->setObjectName(QStringLiteral("txtCNPJ"));
    cnpj->SetMode(TPFPJMode::mCNPJ);
    cnpj->setDataField(QStringLiteral("entCGC"));
    cnpj->setGeometry(100, 112, 160, 21);
}

// ---------------------------------------------------------------------------
TfrmDemoEmpresas::TfrmDemoEmpresas(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmDemoEmpresas"));
    setWindowTitle(QStringLiteral("Empresas do mês"));
    sqlCadastro->setSql(demo::SqlEmpresasDoMes());
    // The key pairs the company code with the month, because the same company appears once per
    // reference month.
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")});
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("entCodigo"), QStringLiteral("Código"), 70);
    g->addColumn(QStringLiteral("entNome"), QStringLiteral("Nome"), 330);
    g->addColumn(QStringLiteral("entCGC"), QStringLiteral("CNPJ"), 140);
    fraFiltroCadastro->setClasseDetalhe<TfrmDemoEmpresaDetalhe>();
    // Quadro "1" is one of the quadros in force that FrmDemo sets on the context.
    fraFiltroCadastro->QuadrosValidacao = QStringLiteral("1");
}

void TfrmDemoEmpresas::DoChangeFilter()
{
    // Rebinds the selected reference month and reopens the query, so a change of month reloads the
    // list.
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), ftDateTime);
    sqlCadastro->open();
}

// ---------------------------------------------------------------------------
TfrmDemoQuadro16::TfrmDemoQuadro16(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmDemoQuadro16"));
    setWindowTitle(QStringLiteral("Quadro 16 - Necessidade de Cobertura das Provisões Técnicas"));
    // QuadroBase() is later passed as quaID in DoChangeFilter, and ValidaQuadros() is what the
    // Validar button validates. Both use quadro 33, which is also among the quadros in force.
    setQuadroBase(33);
    setValidaQuadros(QStringLiteral("33"));
    resize(560, 260);
    // All three queries use the connection held by the global selection, so FrmDemo must define
    // the selection before this form is built.
    db::Connection *con = selecao().ConexaoPrincipal();
    m_fonte = new db::Query(con, this);
    m_insere = new db::Query(con, this);
    m_apaga = new db::Query(con, this);
    m_fonte->setSql(demo::SqlValoresProvTec());
    m_insere->setSql(demo::SqlInsereValorProvTec());
    m_apaga->setSql(demo::SqlApagaValorProvTec());

    auto *titulo = new QLabel(QStringLiteral("Planos novos"), this);
    titulo->setGeometry(8, 6, 300, 20);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);

    grdValores = new TZORPADBCtrlGridQORTipo1(this);
    grdValores->setObjectName(QStringLiteral("grdValores"));
    grdValores->setGeometry(0, 26, 560, 190);
    grdValores->setParamSQLSource(m_fonte);
    grdValores->setParamSQLInsert(m_insere);
    grdValores->setParamSQLDelete(m_apaga);
    // For each control the grid loads, the control's name is registered with cmpNome and cmpTitulo
    // read from m_fonte's current record.
    grdValores->AfterEachLoad = [this](QWidget *w) {
        RegisterControlInfo(w->objectName(), QStringLiteral("ValoresProvTec"),
                            m_fonte->field(QStringLiteral("cmpNome")).asString(),
                            m_fonte->field(QStringLiteral("cmpTitulo")).asString(), 0);
    };

    auto *gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    gravar->setObjectName(QStringLiteral("btnGravar"));
    gravar->setGeometry(360, 224, 90, 28);
    gravar->setEnabled(false);
    // Gravar stays disabled until the grid reports a change. It is disabled again only after Grava
    // succeeds. On an exception the error is shown and the button stays enabled, so the user can
    // retry.
    grdValores->OnChange = [gravar](TZORPADBCtrlGridQOR *) { gravar->setEnabled(true); };
    connect(gravar, &QPushButton::clicked, this, [this, gravar] {
        try {
            grdValores->Grava();
            gravar->setEnabled(false);
        } catch (const Exception &e) {
            showError(e.message());
        }
    });
    auto *validar = new QPushButton(QStringLiteral("&Validar"), this);
    validar->setGeometry(456, 224, 90, 28);
    connect(validar, &QPushButton::clicked, this, [this] { TfrmConfigValidacao::Executa(ValidaQuadros()); });
}

void TfrmDemoQuadro16::DoChangeFilter()
{
    grdValores->AdicionaParametro(QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    grdValores->AdicionaParametro(QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), ftDateTime);
    grdValores->AdicionaParametro(QStringLiteral("quaID"), QuadroBase(), ftInteger);
    // The "N" filter selects the new plans named in the title label.
    grdValores->AdicionaParametro(QStringLiteral("valSituPlano"), QStringLiteral("N"), ftString);
    grdValores->Carrega();
}

void TfrmDemoQuadro16::FormClose(CloseAction &action)
{
    // Typed values are saved on close; a failed save keeps the window open.
    if (grdValores->HasChanged())
        grdValores->Grava();
    action = CloseAction::Free;
}

// ---------------------------------------------------------------------------
FrmDemo::FrmDemo(const QString &databasePath, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("QORZORPA 2.2"));
    resize(1180, 720);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);

    // If open throws DbError, construction stops and main reports the error.
    m_con = std::make_unique<db::Connection>(db::ConnectionString::forFile(databasePath));
    m_con->open();
    EstadoSelecao sel;
    sel.ConexaoPrincipal = m_con.get();
    sel.EmpresaSelecionada = QString::fromLatin1(kEmpresaDemo);
    sel.MesReferenciaSelecionado = kMesDemo;
    sel.MercadoEmpresa = Mercado::Seguros;
    selecao().define(sel);

    m_ctx.setEmpresa(sel.EmpresaSelecionada);
    m_ctx.setMesReferencia(kMesDemo);
    m_ctx.setMercado(2);
    m_ctx.setQuadrosVigentes({QStringLiteral("1"), QStringLiteral("33"), QStringLiteral("150")});
    m_ctx.setMdiArea(m_mdi);
    setQorContext(&m_ctx);

    show();
    // ShowOrCreateForm can return null, so each result is checked before its subwindow is moved.
    if (auto *empresas = ShowOrCreateForm<TfrmDemoEmpresas>()) {
        if (QMdiSubWindow *sw = empresas->mdiSubWindow())
            sw->move(10, 10); // the register keeps its design size, toolbar buttons included
    }
    if (auto *q16 = ShowOrCreateForm<TfrmDemoQuadro16>()) {
        if (QMdiSubWindow *sw = q16->mdiSubWindow())
            sw->move(420, 300);
    }
}

FrmDemo::~FrmDemo()
{
    // Forms close first, while the context and connection they use are still valid. The connection
    // is then removed from the selection before m_con is destroyed along with the members.
    CloseAllForms();
    setQorContext(nullptr);
    selecao().esqueceConexao(m_con.get());
}

} // namespace qor
