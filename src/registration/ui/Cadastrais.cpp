/*
 * Builds and runs the older "Dados Cadastrais" window, whose pages are tied to numbered outline
 * items. The constructor creates every page and registers a loader per item in m_cargaItem.
 * outPaginasClick maps the chosen item to a page through ResolvePaginaAntiga, writes what is
 * pending, shows the page and then runs its loader. The DPVAT checkboxes are not bound to fields;
 * CbDPVATClick and cbTermoClick keep them in step with the tblEntidades row, and m_carregando
 * makes them only adjust enablement while a load is under way. Market rules enable or disable
 * groups on each load and page switch, and closing checks the order of the DPVAT dates.
 */
#include "registration/ui/Cadastrais.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Database.h"
#include "registration/Administradores.h"
#include "registration/Dependencias.h"
#include "registration/Operacoes.h"
#include "registration/Organogramas.h"
#include "registration/PaginasDadosCadastrais.h"
#include "registration/Participacoes.h"
#include "registration/Pessoas.h"
#include "registration/Regioes.h"
#include "registration/RegistrosMercado.h"
#include "registration/ui/CadastraisAdminDet.h"
#include "registration/ui/OperacaoCompanhias.h"
#include "registration/ui/PaginaAcionistasLista.h"
#include "registration/ui/PaginaChaveApolice.h"
#include "registration/ui/PaginaColigadas.h"
#include "registration/ui/PaginaOrganograma.h"
#include "registration/ui/PaginaParticipacoes.h"
#include "registration/ui/RegistroPagina.h"
#include "registration/ui/RegistrosCadastroDet.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace qor {

using namespace cadastro;

namespace {

// Stored as the value of entProcessoDPVAT to mark the adhesion term; mostraDPVAT checks cbTermo
// when the trimmed column equals this text.
inline constexpr const char *kTermoAdesao = "TERMO DE ADESÃO AO CONVÊNIO";

// A null value counts as off. A Bool is read as is; anything else is read as an integer, so
// QVariant("1") is on and QVariant(0) or a non-numeric string is off.
bool valorLigado(const QVariant &v) { return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0); }

} // namespace

// Builds the outline first and then the pages. Each page builder also registers the loaders that
// outPaginasClick runs for its items.
TfrmDadosCadastrais::TfrmDadosCadastrais(QWidget *parent)
    : JanelaCadastral(TdmCadastrais2::Geracao::Antiga, parent)
{
    setObjectName(QStringLiteral("frmDadosCadastrais"));
    setQuadroBase(139);
    setValidaQuadros(QStringLiteral("12,13,14,9,10,11,63,64,65,132,139,260,304,305,308,314,315,313,320,335,368"));
    // Not resizable: every page is laid out for this size.
    setFixedSize(840, 560);
    criaOutline(ItensDadosCadastrais());

    criaPaginaCadastro();
    // Each entry gives the checkbox member to fill, its object name, its caption and the entity
    // column it edits. The last argument names the page's cancel button.
    criaPaginaOperacoes({
        {&chkOperVida, "chkOperVida", "Operou com vida", "pdeOperVida"},
        {&chkOperPGBL, "chkOperPGBL", "Operou com PGBL/PAGP/PRGP/PRSA/PRI", "pdeOperPGBL"},
        {&chkOperVGBL, "chkOperVGBL", "Operou com VGBL/VAGP/VRGP/VRSA/PRI", "pdeOperVGBL"},
        {&chkOperSeguros, "chkOperSeguros", "Operou com seguros / resseguros de danos / ABGF", "pdeOperSeguros"},
        {&chkOperPrevBloq, "chkOperPrevBloq", "Operou com previdência (planos bloqueados)", "pdeOperPrevidenciaBloq"},
        {&chkOperPrev, "chkOperPrev", "Operou com previdência (planos novos)", "pdeOperPrevidencia"},
        {&chkOperCorretor, "chkOperCorretor", "Trabalha com corretora / corretores", "pdeOperCorretor"},
    }, "btnCancel1");
    criaPaginaDadosBasicos();
    criaPaginasComuns();
    criaPaginaContatos();
    criaPaginaResseguradoras();
    criaPaginaRegioes();
    criaPaginasRegistros();
    // Runs after all pages and their controls exist.
    botoesNoFimDaTabulacao();
    // The static flag on the administrator dialog class is cleared on every construction of this
    // window.
    TfrmCadastraisAdminDet::AdministradorConfirmado = false;
}

TfrmDadosCadastrais::~TfrmDadosCadastrais() = default;

// Returns the window already open if there is one; otherwise a new one is created and shown.
TfrmDadosCadastrais *TfrmDadosCadastrais::Abre() { return ShowOrCreateForm<TfrmDadosCadastrais>(); }

// ---------------------------------------------------------------------------
// Pages

void TfrmDadosCadastrais::criaPaginaCadastro()
{
    QWidget *p = pagina(QStringLiteral("Cadastro"));
    RotuloCadastro(p, QStringLiteral("CNPJ/CPF:"), 8, 8, 80);
    txtCGC = cnpjCampo(p, "txtCGC", 90, 8);
    RotuloCadastro(p, QStringLiteral("Vínculo:"), 260, 8, 60);
    cmbVinculo = comboCampo(p, "cmbVinculo", "vinCodigo", 320, 8, 180);
    criaAtividadeGrupo(p, 34, 26, 90, 110, 294, 80);
    criaTipoSociedade(p, 430, 292);

    criaEndereco(p, QStringLiteral("Rua:"), 4, 86);
    // Created at the origin and hidden, but still bound to entNumPortaria through editCampo.
    txtNumPortaria = editCampo(p, "txtNumPortaria", "entNumPortaria", 0, 0, 10, 40);
    txtNumPortaria->hide();

    // The five controls in this group are enabled only while CbDPVAT is both enabled (market rule)
    // and checked; see CbDPVATClick.
    auto *dpvat = new QGroupBox(QStringLiteral("DPVAT"), p);
    dpvat->setObjectName(QStringLiteral("grpDPVAT"));
    dpvat->setGeometry(4, 292, 416, 134);
    CbDPVAT = new QCheckBox(QStringLiteral("DPVAT"), dpvat);
    CbDPVAT->setObjectName(QStringLiteral("CbDPVAT"));
    CbDPVAT->setGeometry(8, 20, 80, 21);
    cbTermo = new QCheckBox(QStringLiteral("Termo de Adesão ao Convênio"), dpvat);
    cbTermo->setObjectName(QStringLiteral("cbTermo"));
    cbTermo->setGeometry(100, 20, 220, 21);
    LblNumProc = RotuloCadastro(dpvat, QStringLiteral("Processo:"), 8, 48, 70);
    LblNumProc->setObjectName(QStringLiteral("LblNumProc"));
    txtNumProcesso = editCampo(dpvat, "txtNumProcesso", "entProcessoDPVAT", 70, 48, 214, 50);
    RotuloCadastro(dpvat, QStringLiteral("Nº Carta:"), 290, 48, 56);
    txtCarta = editCampo(dpvat, "txtCarta", "entCarta", 346, 48, 62, 20);
    RotuloCadastro(dpvat, QStringLiteral("Entrada:"), 8, 78, 60);
    dteEntradaDPVAT = dataCampo(dpvat, "dteEntradaDPVAT", "entDataEntradaDPVAT", 8, 100, 100);
    RotuloCadastro(dpvat, QStringLiteral("Início:"), 140, 78, 60);
    dteInicioDPVAT = dataCampo(dpvat, "dteInicioDPVAT", "entDataInicioDPVAT", 140, 100, 100);
    RotuloCadastro(dpvat, QStringLiteral("Saída:"), 272, 78, 60);
    dteSaidaDPVAT = dataCampo(dpvat, "dteSaidaDPVAT", "entDataSaidaDPVAT", 272, 100, 100);
    // QCheckBox::clicked is emitted only on user interaction, not by setChecked, so loading the
    // checkboxes from the row never writes back through these handlers.
    connect(CbDPVAT, &QCheckBox::clicked, this, [this] { protegido([this] { CbDPVATClick(); }); });
    connect(cbTermo, &QCheckBox::clicked, this, [this] { protegido([this] { cbTermoClick(); }); });

    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancel2"));
    desfazer->setToolTip(QStringLiteral("Volta a última ação feita"));
    desfazer->setGeometry(8, 434, 90, 27);
    // The checkboxes are not data-bound. After the row's edits are cancelled and the bound
    // controls reloaded, mostraDPVAT must re-derive them from the restored row.
    connect(desfazer, &QPushButton::clicked, this, [this] {
        protegido([this] {
            m_dm->CancelaEntidade();
            carregaControles();
            mostraDPVAT();
        });
    });
}

void TfrmDadosCadastrais::criaPaginaDadosBasicos()
{
    QWidget *p = pagina(QStringLiteral("Dados Básicos"));
    auto *ato = new QGroupBox(QStringLiteral("Ato governamental de autorização"), p);
    ato->setGeometry(4, 4, 600, 52);
    cmbAtoAutorizacao = comboCampo(ato, "txtAtoNormativo", "atnID", 8, 22, 300);
    RotuloCadastro(ato, QStringLiteral("."), 318, 22, 10);
    editCampo(ato, "txtCartaPatente", "pdeCartaPatente", 330, 22, 200, 30);
    RotuloCadastro(p, QStringLiteral("Fundação"), 8, 62, 70);
    txtDataFundacao = dataCampo(p, "txtDataFundacao", "pdeDataFundacao", 80, 62, 100);
    RotuloCadastro(p, QStringLiteral("Publicação"), 200, 62, 70);
    txtDataAssembleia = dataCampo(p, "txtDataAssembleia", "pdeDataAssembleia", 272, 62, 100);
    RotuloCadastro(p, QStringLiteral("Tipo capital"), 390, 62, 80);
    criaTipoCapital(p, 470, 62);
    RotuloCadastro(p, QStringLiteral("Qtd. funcionários"), 8, 88, 110);
    txtQtdFuncionarios = numeroCampo(p, "txtQtdFuncionarios", "pdeQtdFuncionarios", 120, 88, 80, true);
    txtQtdFuncionarios->setMaxLength(10);
    RotuloCadastro(p, QStringLiteral("Capital social Aprovado"), 210, 88, 150);
    txtCapitalSocial = numeroCampo(p, "txtCapitalSocial", "pdeValorCapitalSocial", 360, 88, 120, false);
    RotuloCadastro(p, QStringLiteral("Fundo de constituição"), 210, 114, 150);
    // This field has no column of its own. On editingFinished its text goes to
    // pdeValorCapitalSocial, the same column as txtCapitalSocial, and mostraCapitalOuFundo decides
    // which of the two is shown.
    txtFundoConst = numeroCampo(p, "txtFundoConst", nullptr, 360, 114, 120, false);
    connect(txtFundoConst, &QLineEdit::editingFinished, this,
            [this] { gravaNumero(txtFundoConst, QStringLiteral("pdeValorCapitalSocial"), false); });
    RotuloCadastro(p, QStringLiteral("Capital social (em Aprovação)"), 8, 140, 200);
    txtCapitalSocialAprov = numeroCampo(p, "txtCapitalSocialAprov", "pdeValorCapitalSocialAprov", 210, 140, 120, false);

    auto *acoes = new QGroupBox(QStringLiteral("Ações"), p);
    acoes->setObjectName(QStringLiteral("pnlAcoes"));
    acoes->setGeometry(4, 166, 600, 108);
    pnlAcoes = acoes;
    // Share grid: 2 share types × 3 origins × (quantity, percentage) gives 12 edits, each bound by
    // hand to a column whose name is built below.
    const char *origens[] = {"Nac. privada", "Nac. estatal", "Estrangeira"};
    const char *sufixos[] = {"EmpNacPri", "EmpNacEst", "EmpEstr"};
    for (int o = 0; o < 3; ++o) {
        RotuloCadastro(acoes, QString::fromUtf8(origens[o]), 150 + o * 150, 14, 140);
        RotuloCadastro(acoes, QStringLiteral("Qtd.:"), 150 + o * 150, 32, 60);
        RotuloCadastro(acoes, QStringLiteral("Perc.:"), 222 + o * 150, 32, 60);
    }
    const char *tipos[] = {"Ações ordinárias", "Ações preferenciais"};
    const char *chaves[] = {"AcOrd", "AcPref"};
    for (int k = 0; k < 2; ++k) {
        RotuloCadastro(acoes, QString::fromUtf8(tipos[k]), 8, 52 + k * 26, 140);
        for (int o = 0; o < 3; ++o)
            for (int q = 0; q < 2; ++q) {
                // For k=0, o=1, q=1 the column is "pdePerAcOrdEmpNacEst". mid(3) drops "pde", so
                // the edit is named "txtPerAcOrdEmpNacEst" and placed at x = 150 + 150 + 72 = 372,
                // y = 52.
                const QByteArray campo = QByteArray(q == 0 ? "pdeQtd" : "pdePer") + chaves[k] + sufixos[o];
                const QByteArray nome = QByteArray("txt") + campo.mid(3);
                auto *e = numeroCampo(acoes, nome.constData(), nullptr, 150 + o * 150 + q * 72, 52 + k * 26, 68, q == 0);
                e->setMaxLength(40);
                // Registered in m_camposNumero and edtsAcoes so that loading and the enable rules
                // of aplicaRegrasCadastro reach all twelve edits. Quantities (q == 0) are
                // integers; percentages are not.
                m_camposNumero.insert(e, QString::fromLatin1(campo));
                const QString f = QString::fromLatin1(campo);
                const bool inteiro = q == 0;
                connect(e, &QLineEdit::editingFinished, this, [this, e, f, inteiro] { gravaNumero(e, f, inteiro); });
                edtsAcoes << e;
            }
    }
    criaResponsaveis(p, 4, 280, 600);
    criaAbertura(p, 4, 392, 600);
    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancel3"));
    desfazer->setToolTip(QStringLiteral("Voltar a última ação feita na tela"));
    desfazer->setGeometry(514, 448, 90, 27);
    // Only the row's pending edits are cancelled here. The bound controls are not reloaded by this
    // handler.
    connect(desfazer, &QPushButton::clicked, this, [this] { protegido([this] { m_dm->CancelaEntidade(); }); });
}

void TfrmDadosCadastrais::criaPaginaContatos()
{
    // colunaPagina returns the page's vertical layout; its parent widget is the page, used as
    // parent for the widgets added below.
    QVBoxLayout *lay = colunaPagina(QStringLiteral("Contatos"));
    QWidget *p = lay->parentWidget();
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo Contato:"), p));
    txtTipoContato = new QComboBox(p);
    txtTipoContato->setObjectName(QStringLiteral("txtTipoContato"));
    txtTipoContato->setMinimumWidth(300);
    topo->addWidget(txtTipoContato);
    topo->addStretch(1);
    lay->addLayout(topo);
    // The grid lists the sqlPessoasContatos dataset with the four columns added below; the frame's
    // SpeedButton1 stays hidden on this page.
    FrameFiltroCadastro3 = new TFrameFiltroCadastro(p);
    FrameFiltroCadastro3->setObjectName(QStringLiteral("FrameFiltroCadastro3"));
    FrameFiltroCadastro3->setDataset(m_dm->sqlPessoasContatos);
    FrameFiltroCadastro3->SpeedButton1->hide();
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("pesCPFCGC"), QStringLiteral("CPF"), 110);
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), 220);
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("tpcDescricao"), QStringLiteral("Contato"), 160);
    FrameFiltroCadastro3->grdCadastro->addColumn(QStringLiteral("UFSigla"), QStringLiteral("UF"), 40);
    lay->addWidget(FrameFiltroCadastro3, 1);
    m_tipoContato = txtTipoContato;
    // activated fires only on a user choice, so the programmatic refill in the loader below does
    // not reload the contacts twice.
    connect(txtTipoContato, &QComboBox::activated, this, [this] { protegido([this] { CarregaContatos(); }); });

    ligaContatos(FrameFiltroCadastro3, [this] { CarregaContatos(); });
    m_cargaItem.insert(7, [this] {
        m_dm->AbreTiposContatos(m_sel.mes, m_sel.mercado);
        QSignalBlocker b(txtTipoContato);
        txtTipoContato->clear();
        for (const ItemLista &i : ItensDe(*m_dm->sqlTiposContatos, QStringLiteral("tpcID"), QStringLiteral("tpcDescricao")))
            txtTipoContato->addItem(i.chave.toInt() == 0 ? QStringLiteral("TODOS") : i.texto, i.chave);
        txtTipoContato->setCurrentIndex(0);
        CarregaContatos();
    });
}

void TfrmDadosCadastrais::criaPaginaResseguradoras()
{
    // The page holds two alternatives in one column, the reinsurer check grid and the companies
    // page; CarregaResseguradoras shows only one of them, depending on the month.
    QVBoxLayout *lay = colunaPagina(QString::fromUtf8(kPagResseguradoras));
    QWidget *p = lay->parentWidget();
    grpResseguradoras = new TZORPADBCtrlGridQORTipo2(p);
    grpResseguradoras->setObjectName(QStringLiteral("grpResseguradoras"));
    grpResseguradoras->setParamSQLSource(m_dm->sqlSourceResseguradoras);
    grpResseguradoras->setParamSQLInsert(m_dm->sqlInsereResseguradoras);
    grpResseguradoras->setParamSQLDelete(m_dm->sqlDeletaUm);
    grpResseguradoras->setKeyField(QStringLiteral("rsgID"));
    grpResseguradoras->setKeyType(TKeyType::ktInteger);
    grpResseguradoras->LabelField = QStringLiteral("rsgNome");
    grpResseguradoras->ChkField = QStringLiteral("chkRSGID");
    grpResseguradoras->FormatField = QStringLiteral("cmpFormatacao");
    // Run for each row the grid inserts. The parameters come from the company and the first
    // element of the current key; an empty key gives id 0 through value(0).
    grpResseguradoras->BeforeInsert = [this](db::Query &q) {
        const InsercaoResseguradora v = ValoresInsercaoResseguradora(m_dm->conexao(), m_sel.empresa,
                                                                      grpResseguradoras->ChaveAtual().toList().value(0).toInt());
        q.setParam(QStringLiteral("RSSID"), v.rssID, db::FieldType::Integer);
        q.setParam(QStringLiteral("ENTCODIGORSGEVENT"), v.entCodigoEventual, ftString);
        q.setParam(QStringLiteral("RSEID"), v.rseID, db::FieldType::Integer);
    };
    // Only unchecking is handled. With no dependents the uncheck simply waits for the next Grava.
    // With dependents the user confirms; a No re-checks the box. A Yes deletes the dependents and
    // saves the grid through the callback.
    grpResseguradoras->OnClick = [this](QCheckBox *box) {
        protegido([this, box] {
            if (box->isChecked())
                return;
            const int id = grpResseguradoras->ChaveAtual().toList().value(0).toInt();
            if (!ResseguradoraTemDependentes(m_dm->conexao(), m_sel.empresa, m_sel.mes, id))
                return;
            if (!askYesNo(QString::fromUtf8(kPerguntaRemoveResseguradora))) {
                box->setChecked(true);
                return;
            }
            try {
                ExcluiDependentesResseguradora(m_dm->conexao(), m_sel.empresa, m_sel.mes, id,
                                               [this] { grpResseguradoras->Grava(); });
            } catch (...) {
                box->setChecked(true);
                throw;
            }
            // Reloaded after the deletion so that the grid reflects what was written.
            CarregaResseguradoras();
        });
    };
    lay->addWidget(grpResseguradoras, 1);
    PaginaEmpresasOperadas = new PaginaCompanhias(LocalCompanhias::PaginaCadastro, p);
    lay->addWidget(PaginaEmpresasOperadas, 1);
}

void TfrmDadosCadastrais::CarregaResseguradoras()
{
    // ListaDeCompanhias(month) chooses the mode. In companies mode the grid is hidden and never
    // loaded, and GravaResseguradoras skips it too.
    const bool companhias = ListaDeCompanhias(m_sel.mes);
    grpResseguradoras->setVisible(!companhias);
    PaginaEmpresasOperadas->setVisible(companhias);
    if (companhias) {
        PaginaEmpresasOperadas->carrega(m_sel.empresa, m_sel.mes, m_sel.mercado);
        return;
    }
    // The grid's source query is filtered by company code and month before Carrega.
    grpResseguradoras->AdicionaParametro(QStringLiteral("ENTCODIGO"), m_sel.empresa, ftString);
    grpResseguradoras->AdicionaParametro(QStringLiteral("MRFMESANO"), m_sel.mes, ftDateTime);
    grpResseguradoras->Carrega();
}

void TfrmDadosCadastrais::GravaResseguradoras()
{
    // Writes only in grid mode and only when the grid reports a change, so leaving the page
    // without edits does not touch the table.
    if (!ListaDeCompanhias(m_sel.mes) && grpResseguradoras->HasChanged())
        grpResseguradoras->Grava();
}

void TfrmDadosCadastrais::criaPaginaRegioes()
{
    QWidget *p = pagina(QString::fromUtf8(kPagRegioes));
    criaRegioes(p, 8, 8);
    auto *desfazer = new QPushButton(QStringLiteral("Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancelRegioes"));
    desfazer->setGeometry(8, 126, 90, 27);
    // Undo here re-reads the regions from the database, discarding the edits made on the page.
    connect(desfazer, &QPushButton::clicked, this, [this] { protegido([this] { CarregaRegioes(); }); });
    m_cargaItem.insert(18, [this] { CarregaRegioes(); });
}

void TfrmDadosCadastrais::criaPaginasRegistros()
{
    // The dialog of the month's generation; quadro 10 names the required fields.
    criaRegistroAdministradores(6, RegistroAdministradoresAntigo(),
                                {{"CPF", "CPF", 110}, {"RazaoSocial", "Nome", 250}, {"DescCargo", "Cargo", 180}},
                                [this] {
                                    // The administrator dialog class depends on the month; the
                                    // columns above are the ones listed for the chosen record.
                                    return DialogoAdministradorAntigo2(m_sel.mes) ? formClassInfo<TfrmCadastraisAdminDet2>()
                                                                                  : formClassInfo<TfrmCadastraisAdminDet1>();
                                },
                                10);
    {
        QVBoxLayout *lay = colunaPagina(QStringLiteral("Acionistas"));
        QWidget *p = lay->parentWidget();
        pgcAcionistas = new QStackedWidget(p);
        PaginaAcionistas = new PaginaAcionistasLista(pgcAcionistas);
        PaginaOrgAcionistas = new PaginaParticipacoes(pgcAcionistas);
        pgcAcionistas->addWidget(PaginaAcionistas);
        pgcAcionistas->addWidget(PaginaOrgAcionistas);
        lay->addWidget(pgcAcionistas);
        // Items 9 (shareholders) and 10 (holdings) share one stacked page. Months where
        // AcionistasEmLista holds use the list page; the others use the organogram of
        // participations.
        for (int item : {9, 10})
            m_cargaItem.insert(item, [this, item] {
                const ModoParticipacao modo = item == 9 ? ModoParticipacao::Acionistas : ModoParticipacao::Participadas;
                if (AcionistasEmLista(m_sel.mes)) {
                    pgcAcionistas->setCurrentWidget(PaginaAcionistas);
                    PaginaAcionistasLista *l = PaginaAcionistas;
                    // The totals and quantity edits of the list page are registered with this
                    // window; the last argument is 0 for item 9 and 1 for item 10.
                    RegistraCamposAcoes(this, {l->txtTotalAcoesON, l->txtTotalAcoesPNSV, l->txtTotalAcoesPNCV},
                                        {l->txtQtdAcoesON, l->txtQtdAcoesPNSV, l->txtQtdAcoesPNCV}, item == 9 ? 0 : 1);
                    PaginaAcionistas->CarregaEmpresas(modo, m_sel.empresa, m_sel.mes);
                } else {
                    pgcAcionistas->setCurrentWidget(PaginaOrgAcionistas);
                    PaginaOrgAcionistas->carrega(item == 9 ? Organograma::Acionistas : Organograma::Participadas, m_sel.empresa,
                                                 m_sel.mes, TituloPainel(ResolvePaginaAntiga(item, m_sel, estadoPagina()).titulo));
                }
            });
    }
    {
        QVBoxLayout *lay = colunaPagina(QString::fromUtf8(kPagEmpresaOrganograma));
        QWidget *p = lay->parentWidget();
        PaginaEmpresa = new PaginaOrganograma(p);
        lay->addWidget(PaginaEmpresa);
        // Items 14 and 15 share the organogram page; 14 loads the company's units and 15 the
        // holding's. The panel title comes from the resolved page.
        for (int item : {14, 15})
            m_cargaItem.insert(item, [this, item] {
                PaginaEmpresa->carrega(item == 14 ? TipoOrganogramaUnidades::Empresa : TipoOrganogramaUnidades::Holding,
                                       m_sel.empresa, m_sel.mes, TituloPainel(ResolvePaginaAntiga(item, m_sel, estadoPagina()).titulo));
            });
    }
    {
        QVBoxLayout *lay = colunaPagina(QString::fromUtf8(kPagApoliceEndosso));
        QWidget *p = lay->parentWidget();
        PaginaApolice = new PaginaChaveApolice(p);
        lay->addWidget(PaginaApolice);
        // Setting m_chaveCarregada lets SalvaPendencias write the policy numbering only after this
        // page has been loaded for the current selection; novaSelecao clears it again.
        m_cargaItem.insert(16, [this] {
            PaginaApolice->carrega(m_sel.empresa, m_sel.mes);
            m_chaveCarregada = true;
        });
    }
    // Item 24 is built by a shared helper; items 4, 12 and 23 only get loaders because their pages
    // come from criaPaginasComuns.
    PaginaEmpresasColigadas = criaPaginaColigadas(24);
    m_cargaItem.insert(4, [this] { CarregaRamos(); });
    m_cargaItem.insert(12, [this] { CarregaResseguradoras(); });
    m_cargaItem.insert(23, [this] { CarregaGrupos(); });

    const struct {
        int item;
        const char *pagina, *frame;
    } comuns[] = {{11, "Dependências", "FrameFiltroCadastro1"},
                  {19, "RatingRessegAdmitidas", "FrameFiltroCadastro4"},
                  {20, "ContasMoedaEstrangeira", "FrameFiltroCadastro6"},
                  {21, "Representação", "FrameFiltroCadastro7"},
                  {22, "ApoliceResponsabilidadeCivil", "FrameFiltroCadastro8"}};
    // Each common register page is kept in m_registros under its page name, and its item loads it
    // for the selected company and month.
    for (const auto &c : comuns) {
        RegistroPagina *r = criaRegistroComum(QString::fromUtf8(c.pagina), QString::fromLatin1(c.frame));
        // The branches' list is validated with the window; the others alone.
        if (c.item != 11)
            r->frame->SpeedButton1->show();
        m_registros.insert(QString::fromUtf8(c.pagina), r);
        m_cargaItem.insert(c.item, [this, r] { r->carrega(m_sel.empresa, m_sel.mes); });
    }
}

// ---------------------------------------------------------------------------
// DPVAT group of "Cadastro"

void TfrmDadosCadastrais::mostraDPVAT()
{
    // Derives both checkboxes from the current row, with no row meaning both unchecked. The
    // adhesion term is recognised by the trimmed text of entProcessoDPVAT.
    db::Query *t = m_dm->tblEntidades;
    const bool temLinha = t->isActive() && !t->isEmpty();
    {
        // Blocks toggled signals while the states are set; the handlers are then run explicitly
        // below.
        QSignalBlocker b1(CbDPVAT), b2(cbTermo);
        CbDPVAT->setChecked(temLinha && valorLigado(t->value(QStringLiteral("entDPVAT"))));
        cbTermo->setChecked(temLinha && t->value(QStringLiteral("entProcessoDPVAT")).toString().trimmed()
                                            == QString::fromUtf8(kTermoAdesao));
    }
    // The previous value is restored rather than false, so a call made during an outer load leaves
    // that load's flag set. The handlers run with m_carregando set and so only adjust enablement
    // and the label.
    const bool antes = m_carregando;
    m_carregando = true;
    CbDPVATClick();
    cbTermoClick();
    m_carregando = antes;
}

// With no open row nothing happens, not even enablement. The five DPVAT fields and cbTermo follow
// CbDPVAT's enabled and checked states together.
void TfrmDadosCadastrais::CbDPVATClick()
{
    db::Query *t = m_dm->tblEntidades;
    if (!t->isActive() || t->isEmpty())
        return;
    const bool marcado = CbDPVAT->isChecked();
    const bool grupo = CbDPVAT->isEnabled();
    for (QWidget *w : {static_cast<QWidget *>(dteEntradaDPVAT), static_cast<QWidget *>(dteInicioDPVAT),
                       static_cast<QWidget *>(dteSaidaDPVAT), static_cast<QWidget *>(txtNumProcesso),
                       static_cast<QWidget *>(txtCarta)})
        HabilitaControleCadastro(w, grupo && marcado);
    cbTermo->setEnabled(grupo && marcado);
    if (m_carregando)
        return;
    // A user click puts the row in edit mode and writes entDPVAT. Unchecking also unchecks the
    // term with signals blocked and clears the five DPVAT columns, so no dates or process number
    // stay behind a DPVAT flag that is off.
    m_dm->EditaEntidade();
    t->setValue(QStringLiteral("entDPVAT"), marcado);
    if (!marcado) {
        {
            QSignalBlocker b(cbTermo);
            cbTermo->setChecked(false);
        }
        for (const char *campo : {"entDataEntradaDPVAT", "entDataSaidaDPVAT", "entDataInicioDPVAT", "entProcessoDPVAT", "entCarta"})
            t->setValue(QLatin1String(campo), QVariant());
    }
}

// Checked term: the process field holds the term text, so the label reads "Termo:" and both the
// number and letter edits are locked. Unchecked with DPVAT still checked: both edits return to
// CbDPVAT's enabled state. With neither checked, CbDPVATClick has already disabled them.
void TfrmDadosCadastrais::cbTermoClick()
{
    db::Query *t = m_dm->tblEntidades;
    if (!t->isActive() || t->isEmpty())
        return;
    const bool termo = cbTermo->isChecked();
    if (termo) {
        LblNumProc->setText(QStringLiteral("Termo:"));
        HabilitaControleCadastro(txtNumProcesso, false);
        HabilitaControleCadastro(txtCarta, false);
    } else if (CbDPVAT->isChecked()) {
        LblNumProc->setText(QStringLiteral("Processo:"));
        HabilitaControleCadastro(txtNumProcesso, CbDPVAT->isEnabled());
        HabilitaControleCadastro(txtCarta, CbDPVAT->isEnabled());
    }
    if (m_carregando)
        return;
    // The user's check writes the term text and clears entCarta. Unchecking it while DPVAT is on
    // clears both, so the term text does not remain as a process number.
    if (termo) {
        m_dm->EditaEntidade();
        t->setValue(QStringLiteral("entProcessoDPVAT"), QString::fromUtf8(kTermoAdesao));
        t->setValue(QStringLiteral("entCarta"), QVariant());
    } else if (CbDPVAT->isChecked()) {
        m_dm->EditaEntidade();
        t->setValue(QStringLiteral("entProcessoDPVAT"), QVariant());
        t->setValue(QStringLiteral("entCarta"), QVariant());
    }
}

// ---------------------------------------------------------------------------
// Loading, page switch, save points

void TfrmDadosCadastrais::FormShow()
{
    // Runs only once per window. Selecting the first item with signals blocked keeps the tree from
    // triggering its own switch; the single switch is the explicit call at the end.
    if (m_mostrando)
        return;
    m_mostrando = true;
    outPaginas->expandAll();
    // The first item is shown by the load, once the row is open.
    if (QTreeWidgetItem *primeiro = outPaginas->topLevelItem(0)) {
        QSignalBlocker b(outPaginas);
        outPaginas->setCurrentItem(primeiro);
    }
    outPaginasClick();
}

cadastro::EstadoPaginaAntiga TfrmDadosCadastrais::estadoPagina() const
{
    db::Query *t = m_dm->tblEntidades;
    // With no open row the state keeps its defaults. Non-profit means entFinsLucrativos is exactly
    // "S"; operaSeguros follows valorLigado on pdeOperSeguros.
    EstadoPaginaAntiga e;
    if (t->isActive() && !t->isEmpty()) {
        e.semFinsLucrativos = t->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
        e.operaSeguros = valorLigado(t->value(QStringLiteral("pdeOperSeguros")));
    }
    return e;
}

// Months before kInicioCadastroAtual belong to this window.
bool TfrmDadosCadastrais::mesDaJanela(const QDate &mes) const { return mes < kInicioCadastroAtual; }

void TfrmDadosCadastrais::novaSelecao()
{
    // A new company or month starts with the policy page unloaded, and the text of outline item 12
    // is redone for the month.
    m_chaveCarregada = false;
    for (QTreeWidgetItemIterator it(outPaginas); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 12)
            (*it)->setText(0, TextoItemResseguradoras(m_sel.mes));
}

// SalvaPendencias writes regions only while sqlRegioes1 is active, so after this call regions are
// not written until the query is opened again.
void TfrmDadosCadastrais::abreListasProprias() { m_dm->sqlRegioes1->close(); }

void TfrmDadosCadastrais::carregaSelecaoPropria() { aplicaRegrasResponsaveis(); }

// The rules come first because mostraDPVAT reads CbDPVAT's enabled state, which
// aplicaRegrasCadastro sets.
void TfrmDadosCadastrais::depoisDeCarregar()
{
    aplicaRegrasCadastro();
    mostraDPVAT();
}

void TfrmDadosCadastrais::aplicaRegrasCadastro()
{
    // The rules depend on the market code of the selection: 1 enables the company type, 2 the
    // DPVAT group, 3 the branch and region combos.
    const int m = m_sel.mercado;
    const bool semFins = estadoPagina().semFinsLucrativos;
    pnlTipoSociedade->setEnabled(m == 1);
    // The DPVAT group belongs to the insurers.
    const bool dpvat = m == 2;
    CbDPVAT->setEnabled(dpvat);
    for (QCheckBox *c : {CbDPVAT, cbTermo}) {
        QPalette pal = c->palette();
        // Outside market 2 the DPVAT captions are drawn in a grey, while in market 2 they are
        // black.
        pal.setColor(QPalette::WindowText, dpvat ? Qt::black : QColor(0xC8, 0xD0, 0xD4));
        c->setPalette(pal);
    }
    // Only disabling happens here. Re-enabling the DPVAT fields in market 2 is left to
    // CbDPVATClick, which also requires CbDPVAT to be checked.
    if (!dpvat) {
        cbTermo->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(dteEntradaDPVAT), static_cast<QWidget *>(dteInicioDPVAT),
                           static_cast<QWidget *>(dteSaidaDPVAT), static_cast<QWidget *>(txtNumProcesso),
                           static_cast<QWidget *>(txtCarta)})
            HabilitaControleCadastro(w, false);
    }
    for (QComboBox *c : {CbRamo, CbRegiao}) {
        c->setEnabled(m == 3);
        DefineCorControle(c, m == 3);
    }
    // Shares are locked only for market 1 with a non-profit row; for example m = 1 and
    // entFinsLucrativos "S" gives acoes = false.
    const bool acoes = !(m == 1 && semFins);
    pnlAcoes->setEnabled(acoes);
    for (QLineEdit *e : std::as_const(edtsAcoes))
        HabilitaControleCadastro(e, acoes);
    mostraCapitalOuFundo(txtCapitalSocial, txtFundoConst);
}

void TfrmDadosCadastrais::carregaControlesProprios()
{
    // Guarded because this can run before the Dados Básicos page has created the field.
    if (txtCapitalSocial)
        mostraCapitalOuFundo(txtCapitalSocial, txtFundoConst);
}

void TfrmDadosCadastrais::aplicaRegrasResponsaveis()
{
    const int m = m_sel.mercado;
    // Markets 4 and 8 lock the responsibles group, the registration numbers and the approved
    // capital field; the opening group is shown only for months up to December 2015.
    const bool grupo = !(m == 4 || m == 8);
    grpResponsaveis->setEnabled(grupo);
    for (QWidget *w : {static_cast<QWidget *>(cmbContador), static_cast<QWidget *>(cmbAtuario), static_cast<QWidget *>(cmbAuditor),
                       static_cast<QWidget *>(txtRegContador), static_cast<QWidget *>(txtRegAtuario),
                       static_cast<QWidget *>(txtRegAuditor), static_cast<QWidget *>(txtCapitalSocialAprov)})
        HabilitaControleCadastro(w, grupo);
    grpAbertura->setVisible(m_sel.mes <= QDate(2015, 12, 1));
}

bool TfrmDadosCadastrais::selecionaNaArvore(int item)
{
    // Returns false, with no later re-mark, when the item is not in the outline.
    if (!MarcaItemOutline(outPaginas, item))
        return false;
    // A key that moved the outline selects its own item once this handler
    // returns: the item shown is marked again afterwards.
    QTimer::singleShot(0, this, [this, item] { MarcaItemOutline(outPaginas, item); });
    return true;
}

bool TfrmDadosCadastrais::VerificaPaginaDisponivel()
{
    // With no current item, item 1 is assumed. When the resolved item differs, the outline is
    // moved to it. An unavailable item only shows its resolved page, and no loader runs.
    QTreeWidgetItem *t = outPaginas->currentItem();
    const int item = t ? t->data(0, Qt::UserRole).toInt() : 1;
    const PaginaAntiga r = ResolvePaginaAntiga(item, m_sel, estadoPagina());
    if (r.item != item)
        selecionaNaArvore(r.item);
    if (!r.disponivel)
        mostraPagina(r.pagina);
    btnValidar->setEnabled(r.disponivel);
    return r.disponivel;
}

void TfrmDadosCadastrais::voltaParaItem(int item)
{
    // Nothing happens for item 0 or below, or when the item is not in the outline. An item whose
    // page name is empty only moves the selection.
    if (item <= 0 || !selecionaNaArvore(item))
        return;
    const ItemCadastro *i = ItemDadosCadastraisDe(item);
    if (i && *i->pagina)
        mostraPagina(QString::fromUtf8(i->pagina));
}

void TfrmDadosCadastrais::outPaginasClick()
{
    // The outline may move before the first load (the tree picks its first
    // item when shown); the load shows the page then.
    if (m_trocandoPagina || !m_dm->tblEntidades->isActive())
        return;
    QTreeWidgetItem *t = outPaginas->currentItem();
    const int escolhido = t ? t->data(0, Qt::UserRole).toInt() : 1;
    Espera espera;
    aplicaRegrasCadastro();
    const PaginaAntiga r = ResolvePaginaAntiga(escolhido, m_sel, estadoPagina());
    // The resolved item may differ from the chosen one, for example when the page does not apply
    // to the month or market; the outline is then moved to it.
    if (r.item != escolhido)
        selecionaNaArvore(r.item);
    btnValidar->setEnabled(r.disponivel);
    Ligado trocando(m_trocandoPagina);
    const int anterior = m_itemAtual;
    // In the organogram mode of items 9 and 10, a preparation page is shown and painted, without
    // taking user input, before the save and load that follow.
    if (r.disponivel && (r.item == 9 || r.item == 10) && !AcionistasEmLista(m_sel.mes)) {
        mostraPagina(QString::fromUtf8(kPagPreparacao));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    try {
        // What the page being left holds goes to the database first.
        if (anterior != r.item)
            SalvaPendencias();
        else
            m_dm->GravaEntidade();
    } catch (...) {
        // The flag is cleared before going back, so the return to the previous item is not stopped
        // by the guard. m_itemAtual is left unchanged and the error is rethrown.
        m_trocandoPagina = false;
        if (anterior != r.item)
            voltaParaItem(anterior);
        throw;
    }
    m_itemAtual = r.item;
    // The help context comes from the item table entry of the resolved item.
    setProperty("helpContext", ItemDadosCadastraisDe(r.item)->ajuda);
    if (r.item == 3)
        aplicaRegrasResponsaveis();
    // Shown before it is filled, so that its lists take the page's width.
    mostraPagina(r.pagina);
    // Only resolved items marked to load run a loader. Items with no registered loader get an
    // empty function from value() and are skipped.
    if (r.carrega)
        if (auto fn = m_cargaItem.value(r.item))
            fn();
    pnlNomePagina->setText(TituloPainel(r.titulo));
}

void TfrmDadosCadastrais::SalvaPendencias()
{
    // Order of writes: the three list grids, the entity row, the shareholders' quantities, the
    // policy numbering when loaded for this selection, and the regions when their query is open,
    // with the process number typed on the regions page.
    GravaGrupos();
    GravaRamos();
    GravaResseguradoras();
    m_dm->GravaEntidade();
    PaginaAcionistas->GravaQuantidades();
    if (m_chaveCarregada)
        PaginaApolice->grava();
    if (m_dm->sqlRegioes1->isActive())
        m_dm->GravaRegioes(edtProcessoRegioes->text());
}

void TfrmDadosCadastrais::verificaAntesDeFechar()
{
    db::Query *t = m_dm->tblEntidades;
    if (!t->isActive() || t->isEmpty())
        return;
    // Null, invalid or at-or-before 1899-12-30 values become an invalid QDate, which is passed to
    // the check as no date.
    auto data = [t](const char *campo) {
        const QDate d = t->value(QLatin1String(campo)).toDate();
        return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
    };
    const QString erro = VerificaDatasDPVAT(data("entDataEntradaDPVAT"), data("entDataInicioDPVAT"), data("entDataSaidaDPVAT"));
    // A non-empty message from VerificaDatasDPVAT is thrown as EQorError, which stops the close.
    if (!erro.isEmpty())
        throw EQorError(erro);
}

} // namespace qor
