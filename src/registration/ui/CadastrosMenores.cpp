/*
 * Holds small registers on a shared list window, together with their detail dialogs. They cover
 * two contract kinds sharing TfrmCadContratoDet, the reload control, and corporate-act processes.
 * TfrmCadRegistroMenor drives each list from a record descriptor. abreLista reloads the grid for
 * the selected company and month, and exclui deletes the current row by company, sequence and
 * month in its own transaction. Insert, edit and delete run through RegistroPagina::comRecarga
 * with DoChangeFilter as the reload step. The corporate-act register replaces both functions with
 * company-wide versions, and its dialog numbers new rows itself when posting.
 */
#include "registration/ui/CadastrosMenores.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"
#include "registration/Pessoas.h"
#include "registration/ui/CadPessoas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// setText does not emit textEdited, so the upper-casing does not retrigger itself. The cursor
// position is restored because setText would move it to the end.
void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

// Built once on first call as a function-local static. Its three editable columns are the act, the
// process number and the process date.
const DescritorRegistro &RegistroAtosSocietarios()
{
    static const DescritorRegistro d = [] {
        DescritorRegistro r;
        r.tabela = QStringLiteral("AtoSocietarioProcesso");
        r.colSeq = QStringLiteral("ATSID");
        r.primeiro = 1;
        r.colunas = {QStringLiteral("ATOID"), QStringLiteral("ATSNUMPROCESSO"), QStringLiteral("ATSDATAPROCESSO")};
        r.sqlLista = SqlListaAtosSocietarios();
        return r;
    }();
    return d;
}

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadRegistroMenor::TfrmCadRegistroMenor(const DescritorRegistro &d, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_d(d)
{
    fraFiltroCadastro->SpeedButton1->hide();
    // The connection is set on every reload, so a changed selection is picked up.
    abreLista = [this] {
        sqlCadastro->setConnection(&selecao().conexao());
        AbreLista(*sqlCadastro, m_d, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    };
    // The row is found by company, its sequence column and month, and the delete is committed at
    // once.
    exclui = [this](db::Connection &c, const QVariantMap &linha) {
        TransacaoPropria t(c);
        c.execute(SqlExclui(m_d), {db::Param(QStringLiteral("entCodigo"), ftString, selecao().EmpresaSelecionada()),
                                   db::Param(QStringLiteral("seq"), valorDe(linha, m_d.colSeq)),
                                   db::Param(QStringLiteral("mrfMesAno"), ftDateTime, selecao().MesReferenciaSelecionado())});
        t.commit();
    };
}

void TfrmCadRegistroMenor::DoChangeFilter() { abreLista(); }

void TfrmCadRegistroMenor::fraFiltroCadastrobtnInsereClick()
{
    // The list reloads through DoChangeFilter after the base action.
    RegistroPagina::comRecarga([this] { TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick(); }, [this] { DoChangeFilter(); });
}

void TfrmCadRegistroMenor::fraFiltroCadastrobtnEditaClick()
{
    RegistroPagina::comRecarga([this] { TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick(); }, [this] { DoChangeFilter(); });
}

void TfrmCadRegistroMenor::fraFiltroCadastrobtnDeletaClick()
{
    // A closed or empty list has no row to delete; otherwise the standard confirmation is asked
    // first.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    RegistroPagina::comRecarga([this] { exclui(selecao().conexao(), LinhaAtual(*sqlCadastro)); }, [this] { DoChangeFilter(); });
}

TfrmCadContratosMicrosseguro::TfrmCadContratosMicrosseguro(QWidget *parent)
    : TfrmCadRegistroMenor(RegistroContratos(TipoContrato::Microsseguro), parent)
{
    setObjectName(QStringLiteral("frmCadContratosMicrosseguro"));
    setWindowTitle(QStringLiteral("Cadastro de Contratos de Microsseguro"));
    setQuadroBase(383);
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("pesCPFCGC"), QStringLiteral("CNPJ"), 130);
    g->addColumn(QStringLiteral("PESRAZAOSOCIAL"), QStringLiteral("Razão Social"), 300);
    g->addColumn(QStringLiteral("cmsNumeroContrato"), QStringLiteral("Número do Contrato"), 180);
    fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosMicrosseguroDet>();
}

TfrmCadContratosMicrosseguro *TfrmCadContratosMicrosseguro::Abre()
{
    // A reused window gets its detail class set again. f may be null, hence the test.
    auto *f = ShowOrCreateForm<TfrmCadContratosMicrosseguro>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosMicrosseguroDet>();
    return f;
}

TfrmCadContratosRepSeguros::TfrmCadContratosRepSeguros(QWidget *parent)
    : TfrmCadRegistroMenor(RegistroContratos(TipoContrato::RepresentanteSeguros), parent)
{
    setObjectName(QStringLiteral("frmCadContratosRepSeguros"));
    setWindowTitle(QStringLiteral("Cadastro de Contratos de Representantes de Seguros"));
    setQuadroBase(418);
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("pesCPFCGC"), QStringLiteral("CNPJ"), 130);
    g->addColumn(QStringLiteral("PESRAZAOSOCIAL"), QStringLiteral("Razão Social"), 300);
    g->addColumn(QStringLiteral("crsNumeroContrato"), QStringLiteral("Número do Contrato"), 180);
    fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosRepSegurosDet>();
}

TfrmCadContratosRepSeguros *TfrmCadContratosRepSeguros::Abre()
{
    auto *f = ShowOrCreateForm<TfrmCadContratosRepSeguros>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadContratosRepSegurosDet>();
    return f;
}

TFrmCadControleRecarga::TFrmCadControleRecarga(QWidget *parent)
    : TfrmCadRegistroMenor(RegistroControleRecarga(), parent)
{
    setObjectName(QStringLiteral("FrmCadControleRecarga"));
    setWindowTitle(QStringLiteral("Controle de Recarga"));
    setQuadroBase(429);
    setValidaQuadros(QStringLiteral("429"));
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("identificacaoRecarga"), QStringLiteral("Identificação da Recarga"), 200);
    g->addColumn(QStringLiteral("MesRef"), QStringLiteral("Mês de Referência"), 140);
    // A display column built from mrfmesano as dd/MM/yyyy text.
    sqlCadastro->addCalculatedField(QStringLiteral("MesRef"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(q.value(QStringLiteral("mrfmesano")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    fraFiltroCadastro->setClasseDetalhe<TFrmCadControleRecargaDet>();
}

TFrmCadControleRecarga *TFrmCadControleRecarga::Abre()
{
    auto *f = ShowOrCreateForm<TFrmCadControleRecarga>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TFrmCadControleRecargaDet>();
    return f;
}

TfrmCadAtoSocietario::TfrmCadAtoSocietario(QWidget *parent)
    : TfrmCadRegistroMenor(RegistroAtosSocietarios(), parent)
{
    setObjectName(QStringLiteral("frmCadAtoSocietario"));
    setWindowTitle(QStringLiteral("Filtro de Processo do Ato Societário"));
    setQuadroBase(312);
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("ATSID"), QStringLiteral("Código"), 60);
    g->addColumn(QStringLiteral("atodescricao"), QStringLiteral("Ato Societário"), 260);
    g->addColumn(QStringLiteral("ATSNUMPROCESSO"), QStringLiteral("Nº do Processo"), 160);
    g->addColumn(QStringLiteral("DataAto"), QStringLiteral("Data do Ato Societário"), 130);
    sqlCadastro->addCalculatedField(QStringLiteral("DataAto"), db::FieldType::String, [](const db::Query &q) {
        const QVariant v = q.value(QStringLiteral("ATSDATAPROCESSO"));
        // A null or empty date shows as empty text instead of a converted date.
        return QVariant(vazio(v) ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    fraFiltroCadastro->setClasseDetalhe<TfrmCadAtoSocietarioDet>();
    // Kept per company: every month shows the same processes.
    abreLista = [this] {
        sqlCadastro->setConnection(&selecao().conexao());
        AbreListaAtosSocietarios(*sqlCadastro, selecao().EmpresaSelecionada());
    };
    // Removal by company and ATSID only, with no month.
    exclui = [](db::Connection &c, const QVariantMap &linha) {
        ExcluiAtoSocietario(c, selecao().EmpresaSelecionada(), valorDe(linha, QStringLiteral("ATSID")).toInt());
    };
}

TfrmCadAtoSocietario *TfrmCadAtoSocietario::Abre()
{
    auto *f = ShowOrCreateForm<TfrmCadAtoSocietario>();
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmCadAtoSocietarioDet>();
    return f;
}

// ===========================================================================
// Contract dialogs
// ===========================================================================
TfrmCadContratoDet::TfrmCadContratoDet(TipoContrato tipo, QWidget *parent)
    : TfrmRegistroDet(parent)
    , m_tipo(tipo)
{
    // This flag selects the names, title, size, columns and the service group used only by
    // microinsurance.
    const bool micro = tipo == TipoContrato::Microsseguro;
    setObjectName(micro ? QStringLiteral("frmCadContratosMicrosseguroDet") : QStringLiteral("frmCadContratosRepSegurosDet"));
    setWindowTitle(micro ? QStringLiteral("Cadastro de Contratos de Correspondentes de Microsseguro")
                         : QStringLiteral("Cadastro de Contratos de Representantes de Seguros"));
    setQuadroBase(micro ? 383 : 418);
    resize(micro ? 720 : 520, micro ? 470 : 200);
    cmbRazaoSocial = combo(micro ? "cmbCmsRazaoSocial" : "cmbCrsRazaoSocial", "pesID", QStringLiteral("Razão Social:"), {});
    btnIncluiPessoa = new QToolButton(corpo);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    btnIncluiPessoa->setText(QStringLiteral("+"));
    btnIncluiPessoa->setToolTip(QStringLiteral("Cadastra uma nova pessoa física"));
    grade->addWidget(btnIncluiPessoa, grade->rowCount() - 1, 2);
    txtCNPJ = somenteLeitura("txtCNPJ", QStringLiteral("CNPJ:"));
    txtNumeroContrato = texto(micro ? "txtCmsNumeroContrato" : "txtCrsNumeroContrato",
                              micro ? "cmsNumeroContrato" : "crsNumeroContrato", QStringLiteral("Número do Contrato:"), 50);
    maiusculas(txtNumeroContrato);
    if (micro) {
        auto *g = new QGroupBox(QStringLiteral(" Serviço Prestado "), corpo);
        g->setObjectName(QStringLiteral("grpServicos"));
        auto *v = new QVBoxLayout(g);
        for (const ServicoMicrosseguro &s : ServicosMicrosseguro()) {
            auto *c = new QCheckBox(QString::fromUtf8(s.titulo), g);
            // The name is "chk" plus the column name without its first three characters. The full
            // column name stays in the "coluna" property for FormShow and completaLinha.
            c->setObjectName(QStringLiteral("chk") + QLatin1String(s.coluna).mid(3));
            c->setProperty("coluna", QLatin1String(s.coluna));
            v->addWidget(c);
            servicos << c;
        }
        // The service group takes a new grid row spanning all three columns.
        grade->addWidget(g, grade->rowCount(), 0, 1, 3);
    }
    // Choosing a company refreshes its CNPJ.
    connect(cmbRazaoSocial, &QComboBox::activated, this, [this] { atualiza(); });
    connect(btnIncluiPessoa, &QToolButton::clicked, this, [this] { executa([this] { btnIncluiPessoaClick(); }); });
}

DescritorRegistro TfrmCadContratoDet::descritor() const { return RegistroContratos(m_tipo); }

void TfrmCadContratoDet::FormShow()
{
    preenche(cmbRazaoSocial, PessoasJuridicas(selecao().conexao(), empresa(), mes()));
    db::Query *q = DataSource1();
    if (inserindo()) {
        for (QCheckBox *c : std::as_const(servicos))
            c->setChecked(false);
    } else if (q) {
        for (QCheckBox *c : std::as_const(servicos)) {
            // Checked when the text is non-empty, not "0" and not "false" in any case; null reads
            // as empty, so it stays unchecked.
            const QString v = q->value(c->property("coluna").toString()).toString().trimmed();
            c->setChecked(!v.isEmpty() && v != QLatin1String("0") && v.toLower() != QLatin1String("false"));
        }
    }
    // The stored contract number, from the descriptor's second column, is kept for verifica to
    // compare against. A new row gives whatever the fresh row holds.
    m_numeroAnterior = q ? q->value(descritor().colunas.at(1)).toString() : QString();
    CarregaCampos();
    const bool novo = inserindo();
    btnIncluiPessoa->setEnabled(novo);
    cmbRazaoSocial->setEnabled(novo);
    DefineCorControle(cmbRazaoSocial, novo);
    for (QCheckBox *c : std::as_const(servicos))
        c->setEnabled(editando());
    // The base FormShow runs after the services and bound fields are loaded.
    TfrmRegistroDet::FormShow();
}

void TfrmCadContratoDet::atualiza()
{
    // The CNPJ is the extra value of the list entry whose key matches the selection. With nothing
    // selected it stays empty.
    const int i = cmbRazaoSocial->currentIndex();
    QString cnpj;
    if (i >= 0) {
        for (const ItemLista &p : PessoasJuridicas(selecao().conexao(), empresa(), mes()))
            if (p.chave == cmbRazaoSocial->itemData(i))
                cnpj = p.extra;
    }
    txtCNPJ->setText(FormataCPFCNPJ(cnpj));
    // The raw value is kept apart from the formatted text for verifica.
    txtCNPJ->setProperty("cnpj", cnpj);
}

void TfrmCadContratoDet::btnIncluiPessoaClick()
{
    QString emp = empresa();
    QDate m = mes();
    int pesID = -1;
    // Type "J" here, because this register holds companies.
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("J"), pesID))
        return;
    preenche(cmbRazaoSocial, PessoasJuridicas(selecao().conexao(), empresa(), mes()));
    if (DataSource1()->state() == db::DatasetState::Browse)
        DataSource1()->edit();
    DataSource1()->setValue(QStringLiteral("pesID"), pesID);
    CarregaCampos(QStringLiteral("pesID"));
    atualiza();
}

void TfrmCadContratoDet::completaLinha()
{
    // Services are stored as "1" or "0" text.
    for (QCheckBox *c : std::as_const(servicos))
        DataSource1()->setValue(c->property("coluna").toString(), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

ErroCampo TfrmCadContratoDet::verifica(const QVariantMap &linha, bool novo)
{
    // Refreshes the CNPJ property first, so the check sees the current choice.
    atualiza();
    return VerificaContrato(selecao().conexao(), m_tipo, empresa(), mes(), linha, txtCNPJ->property("cnpj").toString(), novo,
                            m_numeroAnterior);
}

// ===========================================================================
// Reload control
// ===========================================================================
TFrmCadControleRecargaDet::TFrmCadControleRecargaDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("FrmCadControleRecargaDet"));
    setWindowTitle(QStringLiteral("Controle de Recarga"));
    setQuadroBase(429);
    resize(420, 150);
    edtIdentificacao = texto("edtIdentificacao", "identificacaoRecarga", QStringLiteral("Identificação da Recarga:"), 9);
    // The identification is a whole number.
    edtIdentificacao->setValidator(new QIntValidator(0, 999999999, edtIdentificacao));
    edtMes = somenteLeitura("edtMes", QStringLiteral("Mês de Referência:"));
}

// Shows the selected month, not a value from the row.
void TFrmCadControleRecargaDet::atualiza() { edtMes->setText(mes().toString(QStringLiteral("dd/MM/yyyy"))); }

ErroCampo TFrmCadControleRecargaDet::verifica(const QVariantMap &linha, bool)
{
    return VerificaControleRecarga(linha);
}

// ===========================================================================
// Corporate-act processes
// ===========================================================================
TfrmCadAtoSocietarioDet::TfrmCadAtoSocietarioDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadAtoSocietarioDet"));
    setWindowTitle(QStringLiteral("Cadastro de Processo do Ato Societário"));
    setQuadroBase(312);
    resize(480, 190);
    cmbAto = combo("cmbAto", "ATOID", QStringLiteral("Ato Societário"), {});
    edtNumero = texto("edtNumero", "ATSNUMPROCESSO", QStringLiteral("Número do Processo"), 50);
    dteData = data("dteData", "ATSDATAPROCESSO", QStringLiteral("Data do Ato Societário"));
}

DescritorRegistro TfrmCadAtoSocietarioDet::descritor() const { return RegistroAtosSocietarios(); }

void TfrmCadAtoSocietarioDet::FormShow()
{
    preenche(cmbAto, AtosSocietarios(selecao().conexao()));
    CarregaCampos();
    TfrmRegistroDet::FormShow();
}

void TfrmCadAtoSocietarioDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // Keyed over the whole table, not by company and month: the register
    // base's numbering does not apply.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // Only a post needs the checks and numbering below.
    if (button != NavigateBtn::nbPost)
        return;
    db::Query *q = DataSource1();
    if (!q)
        return;
    // No selection stores null, and the minimum date stands for no date, so VerificaAtoSocietario
    // reports these fields as missing.
    if (cmbAto->currentIndex() < 0)
        q->setValue(QStringLiteral("ATOID"), QVariant());
    if (dteData->date() == dteData->minimumDate())
        q->setValue(QStringLiteral("ATSDATAPROCESSO"), QVariant());
    const ErroCampo e = VerificaAtoSocietario(LinhaAtual(*q));
    if (!e.ok()) {
        showError(e.mensagem);
        if (e.campo == QLatin1String("ATOID"))
            cmbAto->setFocus();
        else if (e.campo == QLatin1String("ATSNUMPROCESSO"))
            edtNumero->setFocus();
        else
            dteData->setFocus();
        // The exception stops the post after the error is shown and focus is placed on the failing
        // field.
        throw EAbortNavegacao();
    }
    // Only inserts get the next ATSID and the company; an edited row keeps both.
    if (q->state() == db::DatasetState::Insert) {
        q->setValue(QStringLiteral("ATSID"), ProximoAtoSocietario(selecao().conexao()));
        q->setValue(QStringLiteral("entCodigo"), empresa());
    }
}

} // namespace qor
