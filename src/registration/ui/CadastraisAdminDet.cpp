#include "registration/ui/CadastraisAdminDet.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "registration/Administradores.h"
#include "registration/Pessoas.h"
#include "registration/ui/CadPessoas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace qor {

using namespace cadastro;

bool TfrmCadastraisAdminDet::AdministradorConfirmado = false;

namespace {

QToolButton *botaoPessoa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Cadastra uma nova pessoa física"));
    return b;
}

QGroupBox *simNao(QWidget *pai, const char *nome, const QString &titulo, QRadioButton *&sim, QRadioButton *&nao)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    auto *l = new QHBoxLayout(g);
    sim = new QRadioButton(QStringLiteral("Sim"), g);
    nao = new QRadioButton(QStringLiteral("Não"), g);
    l->addWidget(sim);
    l->addWidget(nao);
    l->addStretch(1);
    return g;
}

} // namespace

TfrmCadastraisAdminDet::TfrmCadastraisAdminDet(int geracao, QWidget *parent)
    : TfrmRegistroDet(parent)
    , m_geracao(geracao)
{
    setObjectName(geracao >= 4 ? QStringLiteral("frmCadastraisAdminDet4") : QStringLiteral("frmCadastraisAdminDet3"));
    setWindowTitle(TituloAdministrador(geracao));
    resize(560, geracao >= 4 ? 520 : 470);

    cmbAdmNome = combo("cmbAdmNome", "pesID", QStringLiteral("Nome:"), {});
    btnIncluiPessoa = botaoPessoa(corpo, "btnIncluiPessoa");
    grade->addWidget(btnIncluiPessoa, grade->rowCount() - 1, 2);
    txtAdmCPF = somenteLeitura("txtAdmCPF", QStringLiteral("CPF:"));
    txtAdmOrgao = combo("txtAdmOrgao", "orgCodigo", QStringLiteral("Órgão"), {});
    txtAdmCargo = combo("txtAdmCargo", "cgsID", QStringLiteral("Cargo"), {});
    txtFuncao = combo("txtFuncao", "funcid", QStringLiteral("Função"), {});
    dteInicio = data("dteInicioMandato", "dirInicioMandato", QStringLiteral("Mandato - Início"));
    dteFim = data("dteFimMandato", "dirFimMandato", QStringLiteral("Mandato - Fim"));
    dtePosse = data("dtePosse", geracao >= 4 ? "dirDataPosse" : "dirInicioPosse",
                    geracao >= 4 ? QStringLiteral("Data da Posse") : QStringLiteral("Data da homologação"));
    edtNumProcesso = new QLineEdit(corpo);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    edtNumProcesso->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    linha(QStringLiteral("Nº Processo"), edtNumProcesso);
    rghomo = simNao(corpo, "rghomo", geracao >= 4 ? QStringLiteral("Empossado?") : QStringLiteral(" Homologado? "), rbHomoSim,
                    rbHomoNao);
    linha(QString(), rghomo);
    RGComite = simNao(corpo, "RGComite", QStringLiteral("Possui Comitê de Auditoria?"), rbComiteSim, rbComiteNao);
    linha(QString(), RGComite);
    cmbProcurador = combo("cmbProcurador", "PesIDProcurador", QStringLiteral("Procurador"), {});
    BtnIncluirProcurador = botaoPessoa(corpo, "BtnIncluirProcurador");
    grade->addWidget(BtnIncluirProcurador, grade->rowCount() - 1, 2);
    dbLider = caixa("dbLider", "dirlider", QStringLiteral("Empresa lider do Conglomerado"));

    connect(txtAdmOrgao, &QComboBox::activated, this, [this] { executa([this] { txtAdmOrgaoClick(); }); });
    connect(cmbAdmNome, &QComboBox::activated, this, [this] { executa([this] { cmbAdmNomeClick(); }); });
    connect(rbHomoSim, &QRadioButton::clicked, this, [this] { rghomoClick(); });
    connect(rbHomoNao, &QRadioButton::clicked, this, [this] { rghomoClick(); });
    connect(btnIncluiPessoa, &QToolButton::clicked, this, [this] { executa([this] { btnIncluiPessoaClick(); }); });
    connect(BtnIncluirProcurador, &QToolButton::clicked, this, [this] { executa([this] { BtnIncluirProcuradorClick(); }); });
}

DescritorRegistro TfrmCadastraisAdminDet::descritor() const { return RegistroAdministradores(); }

void TfrmCadastraisAdminDet::setValor(const QString &campo, const QVariant &v)
{
    if (editando())
        DataSource1()->setValue(campo, v);
}

void TfrmCadastraisAdminDet::FormShow()
{
    m_mostrando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_mostrando};
    db::Connection &c = *selecao().ConexaoPrincipal();
    preenche(cmbAdmNome, PessoasFisicas(c, empresa(), mes()));
    preenche(txtAdmOrgao, OrgaosAdministrador(c, m_geracao, mes()));
    CarregaCampos();
    if (inserindo()) {
        setValor(QStringLiteral("dirlider"), false);
        QSignalBlocker b1(rbHomoSim), b2(rbComiteNao);
        rbHomoSim->setChecked(true);
        rbComiteNao->setChecked(true);
    }
    const bool novo = inserindo();
    btnIncluiPessoa->setEnabled(novo);
    cmbAdmNome->setEnabled(novo);
    DefineCorControle(cmbAdmNome, novo);
    if (editando() && !novo)
        txtAdmOrgaoClick(true);
    atualiza();
}

void TfrmCadastraisAdminDet::atualiza()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    CarregaCampos();
    const bool ed = editando();
    if (!inserindo()) {
        const QString colHomo = m_geracao >= 4 ? QStringLiteral("dirEmpossado") : QStringLiteral("dirHomologado");
        const bool homo = q->value(colHomo).toString() == QLatin1String("Sim");
        const bool comite = q->value(QStringLiteral("dircomite")).toString() == QLatin1String("Sim");
        rbHomoSim->setChecked(homo);
        rbHomoNao->setChecked(!homo);
        rbComiteSim->setChecked(comite);
        rbComiteNao->setChecked(!comite);
        edtNumProcesso->setText(q->value(QStringLiteral("dirprocesso")).toString());
        if (!ed) {
            // The lists show the names of the stored keys.
            db::Connection &c = *selecao().ConexaoPrincipal();
            const QString org = q->value(QStringLiteral("orgCodigo")).toString();
            preenche(txtAdmCargo, CargosDoOrgao(c, org, mes()));
            preenche(txtFuncao, FuncoesDoOrgao(c, org, mes()));
            preenche(cmbProcurador, PessoasFisicas(c, empresa(), mes()));
            CarregaCampos();
        }
    }
    txtAdmCPF->setText(FormataCPFCNPJ(LeResumoPessoa(*selecao().ConexaoPrincipal(), empresa(), mes(),
                                                     q->value(QStringLiteral("pesID")))
                                          .documento));
    RGComite->setVisible(m_geracao >= 3);
    txtFuncao->setEnabled(ed && m_geracao >= 3 && txtFuncao->count() > 0);
    dbLider->setVisible(m_geracao >= 3);
    if (inserindo() && txtAdmOrgao->currentIndex() < 0) {
        txtAdmCargo->setEnabled(false);
        txtFuncao->setEnabled(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(rbHomoSim), static_cast<QWidget *>(rbHomoNao),
                       static_cast<QWidget *>(rbComiteSim), static_cast<QWidget *>(rbComiteNao),
                       static_cast<QWidget *>(edtNumProcesso)})
        w->setEnabled(ed);
    if (!ed) {
        cmbProcurador->setEnabled(false);
        BtnIncluirProcurador->setEnabled(false);
        dtePosse->setEnabled(false);
        DefineCorControle(dtePosse, false);
    } else {
        rghomoClick();
        regraProcurador();
    }
}

void TfrmCadastraisAdminDet::txtAdmOrgaoClick(bool abrindo)
{
    db::Query *q = DataSource1();
    if (!q || !editando())
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QString org = txtAdmOrgao->currentData().toString();
    const QVariant cargoAtual = q->value(QStringLiteral("cgsID"));
    const QVariant funcAtual = q->value(QStringLiteral("funcid"));
    const QList<ItemLista> cargos = org.isEmpty() ? QList<ItemLista>{} : CargosDoOrgao(c, org, mes());
    preenche(txtAdmCargo, cargos);
    txtAdmCargo->setEnabled(!org.isEmpty() && !cargos.isEmpty());
    // A row opened for editing keeps its position when it is still in
    // force; a new organ starts at its first position.
    auto escolhe = [](const QList<ItemLista> &l, const QVariant &atual, bool manter) -> QVariant {
        if (manter && !atual.isNull())
            for (const ItemLista &i : l)
                if (i.chave.toString() == atual.toString())
                    return i.chave;
        return l.isEmpty() ? QVariant() : l.first().chave;
    };
    setValor(QStringLiteral("cgsID"), escolhe(cargos, cargoAtual, abrindo));
    regraProcurador();
    if (m_geracao >= 3) {
        const QList<ItemLista> funcoes = org.isEmpty() ? QList<ItemLista>{} : FuncoesDoOrgao(c, org, mes());
        preenche(txtFuncao, funcoes);
        txtFuncao->setEnabled(!funcoes.isEmpty());
        setValor(QStringLiteral("funcid"), escolhe(funcoes, funcAtual, abrindo));
    }
    CarregaCampos();
}

void TfrmCadastraisAdminDet::cmbAdmNomeClick()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    txtAdmCPF->setText(FormataCPFCNPJ(
        LeResumoPessoa(*selecao().ConexaoPrincipal(), empresa(), mes(), q->value(QStringLiteral("pesID"))).documento));
    regraProcurador();
}

void TfrmCadastraisAdminDet::regraProcurador()
{
    if (m_geracao < 2)
        return;
    db::Query *q = DataSource1();
    if (!q || !editando())
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QVariant pes = q->value(QStringLiteral("pesID"));
    const ResumoPessoa r = LeResumoPessoa(c, empresa(), mes(), pes);
    const bool exige = ExigeProcurador(m_geracao, txtAdmOrgao->currentData().toString(), !vazio(pes), r.pais);
    if (!exige) {
        cmbProcurador->setEnabled(false);
        BtnIncluirProcurador->setEnabled(false);
        DefineCorControle(cmbProcurador, false);
        return;
    }
    const QList<ItemLista> l = Procuradores(c, empresa(), mes());
    preenche(cmbProcurador, l);
    cmbProcurador->setEnabled(!l.isEmpty());
    BtnIncluirProcurador->setEnabled(true);
    DefineCorControle(cmbProcurador, !l.isEmpty());
    const QVariant atual = q->value(QStringLiteral("PesIDProcurador"));
    bool manter = false;
    for (const ItemLista &i : l)
        manter = manter || (!atual.isNull() && i.chave.toString() == atual.toString());
    if (!manter)
        setValor(QStringLiteral("PesIDProcurador"), l.isEmpty() ? QVariant() : l.first().chave);
    CarregaCampos(QStringLiteral("PesIDProcurador"));
}

void TfrmCadastraisAdminDet::rghomoClick()
{
    const bool nao = rbHomoNao->isChecked();
    edtNumProcesso->setEnabled(editando());
    if (nao) {
        dtePosse->setDate(dtePosse->minimumDate());
        setValor(ColunaPosse(m_geracao), QVariant());
        dtePosse->setEnabled(false);
        DefineCorControle(dtePosse, false);
    } else {
        dtePosse->setEnabled(editando());
        DefineCorControle(dtePosse, editando());
    }
}

void TfrmCadastraisAdminDet::btnIncluiPessoaClick()
{
    QString emp = empresa();
    QDate m = mes();
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("F"), pesID))
        return;
    preenche(cmbAdmNome, PessoasFisicas(*selecao().ConexaoPrincipal(), empresa(), mes()));
    if (DataSource1()->state() == db::DatasetState::Browse)
        DataSource1()->edit();
    setValor(QStringLiteral("pesID"), pesID);
    CarregaCampos(QStringLiteral("pesID"));
    cmbAdmNomeClick();
}

void TfrmCadastraisAdminDet::BtnIncluirProcuradorClick()
{
    QString emp = empresa();
    QDate m = mes();
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("F"), pesID))
        return;
    regraProcurador();
}

void TfrmCadastraisAdminDet::completaLinha()
{
    const QString colHomo = m_geracao >= 4 ? QStringLiteral("dirEmpossado") : QStringLiteral("dirHomologado");
    setValor(colHomo, rbHomoNao->isChecked() ? QStringLiteral("Não") : QStringLiteral("Sim"));
    if (m_geracao >= 3)
        setValor(QStringLiteral("dircomite"), rbComiteSim->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    setValor(QStringLiteral("dirprocesso"), edtNumProcesso->text());
}

ErroCampo TfrmCadastraisAdminDet::verifica(const QVariantMap &linha, bool)
{
    ErroCampo e = VerificaAdministrador(m_geracao, linha, edtNumProcesso->isEnabled(), edtNumProcesso->text());
    if (e.campo == QLatin1String("dirprocesso"))
        edtNumProcesso->setFocus();
    return e;
}

void TfrmCadastraisAdminDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    if (m_geracao >= 4) {
        if (button == NavigateBtn::nbPost)
            AdministradorConfirmado = true;
        else if (button == NavigateBtn::nbCancel)
            AdministradorConfirmado = false;
    }
    TfrmRegistroDet::DBNavigatorQor1BeforeAction(button);
}

void TfrmCadastraisAdminDet::btnSairClick()
{
    if (m_geracao >= 4)
        AdministradorConfirmado = false;
    TfrmRegistroDet::btnSairClick();
}

} // namespace qor
