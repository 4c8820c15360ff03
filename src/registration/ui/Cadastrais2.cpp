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
#include "registration/ui/CadPessoas.h"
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

const QDate kInicioJanela(2014, 5, 1);

void habilita(QWidget *w, bool editavel)
{
    w->setEnabled(editavel);
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(!editavel);
    DefineCorControle(w, editavel);
}

// A box that only shows a value: readable, never typed into.
void somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
}

QLabel *rotulo(QWidget *pai, const QString &t, int x, int y, int w = 120)
{
    auto *l = new QLabel(t, pai);
    l->setGeometry(x, y, w, 21);
    return l;
}

bool ligado(const QVariant &v) { return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0); }

SelecaoCadastro SelecaoAtual()
{
    SelecaoCadastro s;
    s.empresa = selecao().EmpresaSelecionada();
    s.mes = selecao().MesReferenciaSelecionado();
    s.mercado = selecao().mercado();
    s.operacoes = quint16(selecao().OperacoesEmpresa().toInt());
    s.previdenciaBloqueada = selecao().PrevidenciaBloqueada();
    s.quadrosVigentes = qorContext().quadrosVigentes();
    return s;
}

} // namespace

TfrmDadosCadastrais2::TfrmDadosCadastrais2(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmDadosCadastrais2"));
    setWindowTitle(QStringLiteral("Dados Cadastrais"));
    setQuadroBase(139);
    setValidaQuadros(QStringLiteral("12,13,14,9,412,11,410,64,411,139,305,314,315,313,320,335,368,414,415,424,425,427,435,434"));
    resize(830, 600);

    m_dm = std::make_unique<TdmCadastrais2>(*qor::selecao().ConexaoPrincipal());

    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    outPaginas = new QTreeWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setHeaderHidden(true);
    outPaginas->setFixedWidth(200);
    QHash<int, QTreeWidgetItem *> itens;
    for (const ItemCadastro &i : ItensCadastro()) {
        QTreeWidgetItem *pai = i.pai ? itens.value(i.pai) : nullptr;
        auto *t = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(outPaginas);
        t->setText(0, QString::fromUtf8(i.texto));
        t->setData(0, Qt::UserRole, i.item);
        itens.insert(i.item, t);
    }
    raiz->addWidget(outPaginas);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setFrameShape(QFrame::Panel);
    pnlNomePagina->setFrameShadow(QFrame::Sunken);
    QFont fonte = pnlNomePagina->font();
    fonte.setBold(true);
    pnlNomePagina->setFont(fonte);
    pnlNomePagina->setFixedHeight(24);
    direita->addWidget(pnlNomePagina);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    direita->addWidget(bokDados, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnValidar = new QPushButton(QStringLiteral("Validar"), this);
    btnValidar->setObjectName(QStringLiteral("btnValidar"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    direita->addLayout(botoes);
    raiz->addLayout(direita, 1);

    for (const QString &p : PaginasAviso()) {
        QWidget *w = pagina(p);
        auto *l = new QLabel(TextoAviso(p), w);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        auto *lay = new QVBoxLayout(w);
        lay->addWidget(l);
    }
    criaPaginaCadastro();
    criaPaginaOperacoes();
    criaPaginaDadosBasicos();
    criaPaginaRamos();
    criaPaginaGrupos();
    criaPaginaOuvidoria();
    // The pages of the statutory bodies, shareholdings and other registers.
    for (const ItemCadastro &i : ItensCadastro())
        if (*i.pagina)
            pagina(QString::fromUtf8(i.pagina));
    criaPaginasRegistros();
    // Whether an administrator was confirmed is this window's own.
    TfrmCadastraisAdminDet::AdministradorConfirmado = false;

    // A click or the arrow keys: the outline's current item changed.
    connect(outPaginas, &QTreeWidget::currentItemChanged, this, [this] { protegido([this] { outPaginasClick(); }); });
    connect(btnValidar, &QPushButton::clicked, this, [this] { protegido([this] { btnValidarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });

    auto recarrega = [this] { carregaControles(); };
    connect(m_dm->tblEntidades, &db::Query::afterOpen, this, recarrega);
    connect(m_dm->tblEntidades, &db::Query::afterCancel, this, recarrega);
    connect(m_dm->tblEntidades, &db::Query::afterPost, this, recarrega);
}

TfrmDadosCadastrais2::~TfrmDadosCadastrais2() = default;

TfrmDadosCadastrais2 *TfrmDadosCadastrais2::Abre() { return ShowOrCreateForm<TfrmDadosCadastrais2>(); }

void TfrmDadosCadastrais2::protegido(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

QWidget *TfrmDadosCadastrais2::pagina(const QString &nome)
{
    if (QWidget *w = m_paginas.value(nome))
        return w;
    auto *w = new QWidget(bokDados);
    w->setObjectName(nome);
    bokDados->addWidget(w);
    m_paginas.insert(nome, w);
    return w;
}

void TfrmDadosCadastrais2::mostraPagina(const QString &nome)
{
    if (QWidget *w = m_paginas.value(nome))
        bokDados->setCurrentWidget(w);
}

QString TfrmDadosCadastrais2::paginaAtual() const
{
    return bokDados->currentWidget() ? bokDados->currentWidget()->objectName() : QString();
}

// ---------------------------------------------------------------------------
// Binding of the plain controls to the Entidades row

void TfrmDadosCadastrais2::posicionaCombo(QComboBox *c, const QVariant &v)
{
    QSignalBlocker b(c);
    int i = v.isNull() ? -1 : c->findData(v);
    if (i < 0 && !v.isNull())
        i = c->findData(v.toString());
    c->setCurrentIndex(i);
}

void TfrmDadosCadastrais2::gravaCombo(QComboBox *c, const QString &campo)
{
    if (m_carregando)
        return;
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, c->currentIndex() < 0 ? QVariant() : c->currentData());
}

void TfrmDadosCadastrais2::gravaNumero(QLineEdit *e, const QString &campo, bool inteiro)
{
    if (m_carregando || !e->isEnabled() || e->isReadOnly())
        return;
    const QString t = e->text().trimmed();
    QVariant v;
    if (!t.isEmpty()) {
        try {
            const double d = TextoParaValor(t);
            v = inteiro ? QVariant(qlonglong(d)) : QVariant(d);
        } catch (const std::exception &) {
            showError(QStringLiteral("\"%1\" não é um número válido.").arg(t));
            carregaControles();
            return;
        }
    }
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, v);
}

void TfrmDadosCadastrais2::carregaControles()
{
    db::Query *t = m_dm->tblEntidades;
    const bool temLinha = t->isActive() && !t->isEmpty();
    auto valor = [&](const QString &c) { return temLinha ? t->value(c) : QVariant(); };
    const bool antes = m_carregando;
    m_carregando = true;
    for (auto it = m_camposCombo.constBegin(); it != m_camposCombo.constEnd(); ++it)
        posicionaCombo(static_cast<QComboBox *>(it.key()), valor(it.value()));
    for (auto it = m_camposNumero.constBegin(); it != m_camposNumero.constEnd(); ++it) {
        auto *e = static_cast<QLineEdit *>(it.key());
        const QVariant v = valor(it.value());
        e->setText(v.isNull() ? QString() : FormataValor(v.toDouble(), e->property("mascara").toString()));
    }
    for (auto it = m_camposCaixa.constBegin(); it != m_camposCaixa.constEnd(); ++it) {
        auto *c = static_cast<QCheckBox *>(it.key());
        QSignalBlocker b(c);
        c->setChecked(ligado(valor(it.value())));
    }
    {
        const QString tipo = valor(QStringLiteral("entFinsLucrativos")).toString();
        QSignalBlocker b1(rbComFins), b2(rbSemFins);
        rbComFins->setChecked(tipo == QLatin1String("C"));
        rbSemFins->setChecked(tipo == QLatin1String("S"));
    }
    {
        const QString cap = valor(QStringLiteral("pdeTipoCapital")).toString();
        QSignalBlocker b(cmbTipoCapital);
        cmbTipoCapital->setCurrentIndex(cap == QLatin1String("A") ? 0 : cap == QLatin1String("F") ? 1 : -1);
    }
    for (QComboBox *c : {CbRamo, CbRegiao}) {
        const QString v = valor(c == CbRamo ? QStringLiteral("entAbRamo") : QStringLiteral("entAbRegiao")).toString();
        QSignalBlocker b(c);
        c->setCurrentIndex(v == QLatin1String("S") ? 0 : v == QLatin1String("N") ? 1 : -1);
    }
    auto nomeDe = [](db::Query *q, const QString &chave, const QString &nome, const QVariant &v) {
        if (v.isNull() || !q->isActive())
            return QString();
        for (int r = 0; r < q->recordCount(); ++r)
            if (q->value(r, q->fieldIndex(chave)).toString().compare(v.toString(), Qt::CaseInsensitive) == 0)
                return q->value(r, q->fieldIndex(nome)).toString();
        return QString();
    };
    txtAtivEcon->setText(nomeDe(m_dm->sqlAtvEconomica, QStringLiteral("aecCodigo"), QStringLiteral("aecNome"),
                                valor(QStringLiteral("aecCodigo"))));
    txtGrupo->setText(nomeDe(m_dm->sqlGrpEconomico, QStringLiteral("gecCodigo"), QStringLiteral("gecNome"),
                             valor(QStringLiteral("gecCodigo"))));
    txtNomeEstatuto->setText(m_dm->NomeEstatuto());
    {
        QSignalBlocker b(CbOuvDPVAT);
        CbOuvDPVAT->setChecked(ligado(valor(QStringLiteral("entOuvDPVAT"))));
    }
    m_carregando = antes;
}

void TfrmDadosCadastrais2::preencheListas()
{
    auto enche = [](QComboBox *c, const QList<ItemLista> &l, bool comCodigo) {
        QSignalBlocker b(c);
        c->clear();
        for (const ItemLista &i : l)
            c->addItem(comCodigo ? i.chave.toString() + QStringLiteral(" - ") + i.texto : i.texto, i.chave);
    };
    enche(cmbAtivEcon, ItensDe(*m_dm->sqlAtvEconomica, QStringLiteral("aecCodigo"), QStringLiteral("aecNome")), true);
    enche(cmbGrupo, ItensDe(*m_dm->sqlGrpEconomico, QStringLiteral("gecCodigo"), QStringLiteral("gecNome")), true);
    enche(cmbVinculo, ItensDe(*m_dm->sqlTipoVinculacao, QStringLiteral("vinCodigo"), QStringLiteral("vinDescricao")), false);
    enche(cmbUF, ItensDe(*m_dm->sqlUF, QStringLiteral("ufSigla"), QStringLiteral("ufSigla")), false);
    enche(dblkcbbentpais, ItensDe(*m_dm->qrycdspaises, QStringLiteral("paisID"), QStringLiteral("paisNome")), false);
    enche(cmbAtoAutorizacao, ItensDe(*m_dm->sqlAtosNormativos, QStringLiteral("atnID"), QStringLiteral("atnDescricao")), false);
    const QList<ItemLista> pessoas = ItensDe(*m_dm->sqlPessoas, QStringLiteral("pesID"), QStringLiteral("pesRazaoSocial"));
    for (QComboBox *c : {cmbContador, cmbAtuario, cmbAuditor})
        enche(c, pessoas, false);
    const QString grupo = m_grupoRamo;
    enche(cmbGrupoRamo, ItensDe(*m_dm->qryGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome")), false);
    QSignalBlocker b(cmbGrupoRamo);
    const int i = cmbGrupoRamo->findData(grupo);
    cmbGrupoRamo->setCurrentIndex(i >= 0 ? i : (cmbGrupoRamo->count() ? 0 : -1));
    m_grupoRamo = cmbGrupoRamo->currentData().toString();
}

// ---------------------------------------------------------------------------
// Pages

void TfrmDadosCadastrais2::criaPaginaCadastro()
{
    QWidget *p = pagina(QStringLiteral("Cadastro"));
    PageControl1 = new QTabWidget(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(PageControl1, 1);
    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancel1"));
    lay->addWidget(desfazer, 0, Qt::AlignRight);
    db::Query *t = m_dm->tblEntidades;

    auto *aba1 = new QWidget;
    aba1->setObjectName(QStringLiteral("tabAba1"));
    PageControl1->addTab(aba1, QStringLiteral("Aba 1"));
    auto dbEdit = [t](QWidget *pai, const char *nome, const char *campo, int x, int y, int w, int max) {
        auto *e = new TZORPADBEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setDataset(t);
        e->setDataField(QLatin1String(campo));
        e->setGeometry(x, y, w, 21);
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    auto combo = [this](QWidget *pai, const char *nome, const char *campo, int x, int y, int w) {
        auto *c = new QComboBox(pai);
        c->setObjectName(QLatin1String(nome));
        c->setGeometry(x, y, w, 22);
        if (campo) {
            m_camposCombo.insert(c, QLatin1String(campo));
            const QString f = QLatin1String(campo);
            connect(c, &QComboBox::activated, this, [this, c, f] { protegido([&] { gravaCombo(c, f); }); });
        }
        return c;
    };
    rotulo(aba1, QStringLiteral("CNPJ/CPF:"), 8, 10);
    txtCNPJ = new TZORPADBCPFCNPJ(aba1);
    txtCNPJ->setObjectName(QStringLiteral("txtCNPJ"));
    txtCNPJ->SetMode(TPFPJMode::mCNPJ);
    txtCNPJ->setDataset(t);
    txtCNPJ->setDataField(QStringLiteral("entCGC"));
    txtCNPJ->setGeometry(130, 10, 150, 21);
    rotulo(aba1, QStringLiteral("Ativ. Econ.:"), 8, 38);
    cmbAtivEcon = combo(aba1, "cmbAtivEcon", "aecCodigo", 130, 38, 140);
    txtAtivEcon = new QLineEdit(aba1);
    txtAtivEcon->setObjectName(QStringLiteral("txtAtivEcon"));
    txtAtivEcon->setGeometry(276, 38, 270, 21);
    somenteLeitura(txtAtivEcon);
    rotulo(aba1, QStringLiteral("Grupo:"), 8, 66);
    cmbGrupo = combo(aba1, "cmbGrupo", "gecCodigo", 130, 66, 140);
    txtGrupo = new QLineEdit(aba1);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    txtGrupo->setGeometry(276, 66, 270, 21);
    somenteLeitura(txtGrupo);
    rotulo(aba1, QStringLiteral("Vínculo:"), 8, 94);
    cmbVinculo = combo(aba1, "cmbVinculo", "vinCodigo", 130, 94, 200);
    rotulo(aba1, QStringLiteral("Nº da Portaria:"), 8, 122);
    txtNumPortaria = dbEdit(aba1, "txtNumPortaria", "entNumPortaria", 130, 122, 200, 40);
    rotulo(aba1, QStringLiteral("E-Mail Res 241/11:"), 8, 150);
    txtEmailRes = dbEdit(aba1, "txtEmailRes", "entemailresolucao24111", 130, 150, 300, 80);

    pnlTipoSociedade = new QGroupBox(QStringLiteral("Tipo de Sociedade"), aba1);
    pnlTipoSociedade->setObjectName(QStringLiteral("pnlTipoSociedade"));
    pnlTipoSociedade->setGeometry(440, 94, 170, 76);
    rbComFins = new QRadioButton(QStringLiteral("Com fins lucrativos"), pnlTipoSociedade);
    rbComFins->setObjectName(QStringLiteral("rbComFins"));
    rbComFins->setGeometry(8, 22, 160, 21);
    rbSemFins = new QRadioButton(QStringLiteral("Sem fins lucrativos"), pnlTipoSociedade);
    rbSemFins->setObjectName(QStringLiteral("rbSemFins"));
    rbSemFins->setGeometry(8, 46, 160, 21);
    connect(rbComFins, &QRadioButton::clicked, this, [this] { protegido([this] { tipoSociedadeEscolhido(QStringLiteral("C")); }); });
    connect(rbSemFins, &QRadioButton::clicked, this, [this] { protegido([this] { tipoSociedadeEscolhido(QStringLiteral("S")); }); });

    auto *end = new QGroupBox(QStringLiteral("Endereço"), aba1);
    end->setObjectName(QStringLiteral("grpEndereco"));
    end->setGeometry(4, 178, 606, 200);
    rotulo(end, QStringLiteral("Endereço:"), 8, 22, 80);
    dbEdit(end, "txtEndereco", "entEndereco", 90, 22, 500, 60);
    rotulo(end, QStringLiteral("Bairro:"), 8, 50, 80);
    dbEdit(end, "txtBairro", "entBairro", 90, 50, 200, 20);
    rotulo(end, QStringLiteral("CEP:"), 300, 50, 40);
    txtCEP = dbEdit(end, "txtCEP", "entCEP", 340, 50, 100, 10);
    rotulo(end, QStringLiteral("Cidade:"), 8, 78, 80);
    dbEdit(end, "txtCidade", "entCidade", 90, 78, 200, 20);
    rotulo(end, QStringLiteral("UF:"), 300, 78, 40);
    cmbUF = combo(end, "cmbUF", "ufSigla", 340, 78, 70);
    rotulo(end, QStringLiteral("País:"), 8, 106, 80);
    dblkcbbentpais = combo(end, "dblkcbbentpais", "entpais", 90, 106, 200);
    connect(dblkcbbentpais, &QComboBox::activated, this, [this] { protegido([this] { AjustaEnderecoPais(true); }); });
    rotulo(end, QStringLiteral("DDI:"), 300, 106, 40);
    txtDDI = dbEdit(end, "txtDDI", "entDDI", 340, 106, 50, 3);
    rotulo(end, QStringLiteral("Est. Estrangeiro:"), 400, 106, 100);
    txtEstEstrangeiro = dbEdit(end, "txtEstEstrangeiro", "entEstEstrangeiro", 500, 106, 90, 30);
    rotulo(end, QStringLiteral("DDD:"), 8, 134, 80);
    dbEdit(end, "txtDDD", "entDDD", 90, 134, 50, 4);
    rotulo(end, QStringLiteral("Telefone:"), 150, 134, 60);
    dbEdit(end, "txtTelefone", "entTelefone", 210, 134, 130, 25);
    rotulo(end, QStringLiteral("Fax:"), 350, 134, 40);
    dbEdit(end, "txtFax", "entFax", 390, 134, 100, 10);
    rotulo(end, QStringLiteral("E-Mail:"), 8, 162, 80);
    txtEmail = dbEdit(end, "txtEmail", "entInternet", 90, 162, 250, 120);
    rotulo(end, QStringLiteral("Site:"), 350, 162, 40);
    dbEdit(end, "txtSite", "entSite", 390, 162, 200, 80);

    auto *aba2 = new QWidget;
    aba2->setObjectName(QStringLiteral("tabAba2"));
    PageControl1->addTab(aba2, QStringLiteral("Aba 2"));
    rotulo(aba2, QStringLiteral("Fundação:"), 8, 10, 80);
    dteFundacao = new TZORPADBDateEdit(aba2);
    dteFundacao->setObjectName(QStringLiteral("dteFundacao"));
    dteFundacao->setDataset(t);
    dteFundacao->setDataField(QStringLiteral("pdeDataFundacao"));
    dteFundacao->setGeometry(90, 10, 110, 21);
    rotulo(aba2, QStringLiteral("Publicação:"), 220, 10, 80);
    dtePublicacao = new TZORPADBDateEdit(aba2);
    dtePublicacao->setObjectName(QStringLiteral("dtePublicacao"));
    dtePublicacao->setDataset(t);
    dtePublicacao->setDataField(QStringLiteral("pdeDataAssembleia"));
    dtePublicacao->setGeometry(300, 10, 110, 21);
    auto *ato = new QGroupBox(QStringLiteral("Ato governamental de autorização"), aba2);
    ato->setGeometry(4, 40, 606, 56);
    cmbAtoAutorizacao = combo(ato, "cmbAtoAutorizacao", "atnID", 8, 24, 300);
    rotulo(ato, QStringLiteral("Número:"), 320, 24, 60);
    dbEdit(ato, "txtCartaPatente", "pdeCartaPatente", 380, 24, 200, 30);
    rotulo(aba2, QStringLiteral("Tipo capital:"), 8, 106, 100);
    cmbTipoCapital = combo(aba2, "cmbTipoCapital", nullptr, 130, 106, 120);
    cmbTipoCapital->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    connect(cmbTipoCapital, &QComboBox::activated, this, [this](int i) {
        if (m_carregando)
            return;
        m_dm->EditaEntidade();
        m_dm->tblEntidades->setValue(QStringLiteral("pdeTipoCapital"), i == 0 ? QStringLiteral("A") : QStringLiteral("F"));
    });
    auto numero = [this](QWidget *pai, const char *nome, const char *campo, int x, int y, int w, bool inteiro) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setGeometry(x, y, w, 21);
        e->setAlignment(Qt::AlignRight);
        e->setProperty("mascara", inteiro ? QStringLiteral("0") : QStringLiteral("#,##0.00"));
        if (campo) {
            m_camposNumero.insert(e, QLatin1String(campo));
            const QString f = QLatin1String(campo);
            connect(e, &QLineEdit::editingFinished, this, [this, e, f, inteiro] { gravaNumero(e, f, inteiro); });
        }
        return e;
    };
    rotulo(aba2, QStringLiteral("Capital social Aprovado:"), 8, 134, 170);
    txtCapital = numero(aba2, "txtCapital", "pdeValorCapitalSocial", 180, 134, 150, false);
    rotulo(aba2, QStringLiteral("Fundo de constituição:"), 340, 134, 150);
    txtFundo = numero(aba2, "txtFundo", nullptr, 490, 134, 120, false);
    connect(txtFundo, &QLineEdit::editingFinished, this,
            [this] { gravaNumero(txtFundo, QStringLiteral("pdeValorCapitalSocial"), false); });
    rotulo(aba2, QStringLiteral("Capital social (em Aprovação):"), 8, 162, 170);
    txtCapitalAprov = numero(aba2, "txtCapitalAprov", "pdeValorCapitalSocialAprov", 180, 162, 150, false);
    rotulo(aba2, QStringLiteral("Autorizado:"), 8, 190, 100);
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
        const QString f = m_camposCaixa.value(c);
        connect(c, &QCheckBox::clicked, this, [this, c, f] {
            if (m_carregando)
                return;
            m_dm->EditaEntidade();
            m_dm->tblEntidades->setValue(f, c->isChecked());
        });
    }
    rotulo(aba2, QStringLiteral("Estatuto Social:"), 8, 218, 100);
    txtNomeEstatuto = new QLineEdit(aba2);
    txtNomeEstatuto->setObjectName(QStringLiteral("txtNomeEstatuto"));
    txtNomeEstatuto->setGeometry(130, 218, 300, 21);
    somenteLeitura(txtNomeEstatuto);
    btEstatuto = new QPushButton(QStringLiteral("Carregar..."), aba2);
    btEstatuto->setObjectName(QStringLiteral("btEstatuto"));
    btEstatuto->setGeometry(436, 216, 84, 25);
    btnVisualiza = new QPushButton(QStringLiteral("Visualizar"), aba2);
    btnVisualiza->setObjectName(QStringLiteral("btnVisualiza"));
    btnVisualiza->setGeometry(526, 216, 84, 25);
    connect(btEstatuto, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Estatuto Social"), QString(),
                                                       QStringLiteral("Arquivo PDF (*.PDF *.pdf)"));
        if (!f.isEmpty())
            protegido([&] { CarregaEstatutoDeArquivo(f); });
    });
    connect(btnVisualiza, &QPushButton::clicked, this, [this] { protegido([this] { VisualizaEstatuto(); }); });

    grpRegioes = new QGroupBox(QStringLiteral("Regiões em que Opera"), aba2);
    grpRegioes->setObjectName(QStringLiteral("grpRegioes"));
    grpRegioes->setGeometry(4, 250, 400, 110);
    for (int i = 0; i < 8; ++i) {
        auto *c = new QCheckBox(QStringLiteral("Região %1").arg(i + 1), grpRegioes);
        c->setObjectName(QStringLiteral("chkRegiao%1").arg(i + 1));
        c->setGeometry(8 + (i % 4) * 95, 22 + (i / 4) * 24, 90, 21);
        chkRegioes << c;
        connect(c, &QCheckBox::clicked, this, [this, c, i] {
            db::Query *r = m_dm->sqlRegioes1;
            if (!r->isActive())
                return;
            if (r->state() == db::DatasetState::Browse)
                r->edit();
            r->setValue(QStringLiteral("rgoRegiao%1").arg(i + 1), c->isChecked() ? QVariant(-1) : QVariant(0));
        });
    }
    rotulo(grpRegioes, QStringLiteral("Processo Nº"), 8, 76, 80);
    edtProcessoRegioes = new QLineEdit(grpRegioes);
    edtProcessoRegioes->setObjectName(QStringLiteral("edtProcessoRegioes"));
    edtProcessoRegioes->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    edtProcessoRegioes->setGeometry(90, 76, 170, 21);

    auto *opin = new QGroupBox(QStringLiteral("OPIN"), aba2);
    opin->setGeometry(410, 250, 200, 110);
    txtNomeOpin = new QLineEdit(opin);
    txtNomeOpin->setObjectName(QStringLiteral("txtNomeOpin"));
    txtNomeOpin->setGeometry(8, 22, 184, 21);
    rotulo(opin, QStringLiteral("Data de Início"), 8, 48, 90);
    txtInicioOpin = new QLineEdit(opin);
    txtInicioOpin->setGeometry(100, 48, 92, 21);
    rotulo(opin, QStringLiteral("Data de Fim"), 8, 74, 90);
    txtFimOpin = new QLineEdit(opin);
    txtFimOpin->setGeometry(100, 74, 92, 21);
    for (QLineEdit *e : {txtNomeOpin, txtInicioOpin, txtFimOpin})
        somenteLeitura(e);

    connect(desfazer, &QPushButton::clicked, this, [this] {
        protegido([this] {
            m_dm->CancelaEntidade();
            carregaControles();
            CarregaRegioes();
        });
    });
}

void TfrmDadosCadastrais2::criaPaginaOperacoes()
{
    QWidget *p = pagina(QStringLiteral("Operações"));
    struct Def {
        QCheckBox **box;
        const char *nome, *texto, *campo;
    };
    const Def defs[] = {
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
    };
    int y = 12;
    for (const Def &d : defs) {
        auto *c = new QCheckBox(QString::fromUtf8(d.texto), p);
        c->setObjectName(QLatin1String(d.nome));
        c->setGeometry(16, y, 420, 22);
        y += 28;
        *d.box = c;
        m_camposCaixa.insert(c, QLatin1String(d.campo));
        connect(c, &QCheckBox::clicked, this, [this, c] { protegido([this, c] { flagClicada(c); }); });
    }
    auto *desfazer = new QPushButton(QStringLiteral("Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("btnCancel2"));
    desfazer->setGeometry(16, y + 10, 90, 27);
    connect(desfazer, &QPushButton::clicked, this, [this] { protegido([this] { m_dm->CancelaEntidade(); carregaControles(); }); });
}

void TfrmDadosCadastrais2::criaPaginaDadosBasicos()
{
    QWidget *p = pagina(QStringLiteral("Dados Básicos"));
    PageControl2 = new QTabWidget(p);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(PageControl2);
    db::Query *t = m_dm->tblEntidades;

    auto *aba1 = new QWidget;
    PageControl2->addTab(aba1, QStringLiteral("Aba 1"));
    rotulo(aba1, QStringLiteral("Qtd. funcionários:"), 8, 10);
    txtQtdFuncionarios = new QLineEdit(aba1);
    txtQtdFuncionarios->setObjectName(QStringLiteral("txtQtdFuncionarios"));
    txtQtdFuncionarios->setGeometry(130, 10, 100, 21);
    txtQtdFuncionarios->setMaxLength(10);
    txtQtdFuncionarios->setAlignment(Qt::AlignRight);
    txtQtdFuncionarios->setProperty("mascara", QStringLiteral("0"));
    m_camposNumero.insert(txtQtdFuncionarios, QStringLiteral("pdeQtdFuncionarios"));
    connect(txtQtdFuncionarios, &QLineEdit::editingFinished, this,
            [this] { gravaNumero(txtQtdFuncionarios, QStringLiteral("pdeQtdFuncionarios"), true); });

    grpResponsaveis = new QGroupBox(QStringLiteral("Responsáveis"), aba1);
    grpResponsaveis->setObjectName(QStringLiteral("grpResponsaveis"));
    grpResponsaveis->setGeometry(4, 38, 606, 110);
    struct Resp {
        QComboBox **combo;
        TZORPADBEdit **reg;
        QPushButton **btn;
        const char *titulo, *nomeCombo, *campo, *nomeReg, *campoReg, *tituloReg, *nomeBtn;
    };
    const Resp resp[] = {
        {&cmbContador, &txtRegContador, &btnIncluiContador, "Contador:", "cmbContador", "pesIDContador", "txtRegContador",
         "pdeNumRegContador", "Registro:", "btnIncluiContador"},
        {&cmbAtuario, &txtRegAtuario, &btnIncluiAtuario, "Atuário:", "cmbAtuario", "pesIDAtuario", "txtRegAtuario",
         "pdeNumRegAtuario", "Nr MIBA:", "btnIncluiAtuario"},
        {&cmbAuditor, &txtRegAuditor, &btnIncluiAuditor, "Auditor:", "cmbAuditor", "pesIDAuditor", "txtRegAuditor",
         "pdeNumRegAudiInde", "Registro:", "btnIncluiAuditor"},
    };
    int y = 22;
    int qual = 0;
    for (const Resp &r : resp) {
        rotulo(grpResponsaveis, QString::fromUtf8(r.titulo), 8, y, 70);
        auto *c = new QComboBox(grpResponsaveis);
        c->setObjectName(QLatin1String(r.nomeCombo));
        c->setGeometry(80, y, 260, 22);
        m_camposCombo.insert(c, QLatin1String(r.campo));
        const QString f = QLatin1String(r.campo);
        connect(c, &QComboBox::activated, this, [this, c, f] { protegido([&] { gravaCombo(c, f); }); });
        *r.combo = c;
        auto *b = new QPushButton(QStringLiteral("+"), grpResponsaveis);
        b->setObjectName(QLatin1String(r.nomeBtn));
        b->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
        b->setGeometry(344, y, 24, 22);
        connect(b, &QPushButton::clicked, this, [this, qual] { protegido([&] { IncluiResponsavel(qual); }); });
        *r.btn = b;
        rotulo(grpResponsaveis, QString::fromUtf8(r.tituloReg), 380, y, 70);
        auto *e = new TZORPADBEdit(grpResponsaveis);
        e->setObjectName(QLatin1String(r.nomeReg));
        e->setDataset(t);
        e->setDataField(QLatin1String(r.campoReg));
        e->setMaxLength(13);
        e->setGeometry(450, y, 140, 21);
        *r.reg = e;
        y += 28;
        ++qual;
    }

    grpAbertura = new QGroupBox(QStringLiteral("Premios Sinistros Retidos - Abertura por"), aba1);
    grpAbertura->setObjectName(QStringLiteral("grpAbertura"));
    grpAbertura->setGeometry(4, 152, 606, 52);
    rotulo(grpAbertura, QStringLiteral("Ramo"), 8, 22, 40);
    CbRamo = new QComboBox(grpAbertura);
    CbRamo->setObjectName(QStringLiteral("CbRamo"));
    CbRamo->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
    CbRamo->setGeometry(50, 22, 100, 22);
    rotulo(grpAbertura, QStringLiteral("Região"), 170, 22, 50);
    CbRegiao = new QComboBox(grpAbertura);
    CbRegiao->setObjectName(QStringLiteral("CbRegiao"));
    CbRegiao->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
    CbRegiao->setGeometry(220, 22, 100, 22);
    connect(CbRamo, &QComboBox::activated, this, [this] { protegido([this] { aberturaClicada(CbRamo); }); });
    connect(CbRegiao, &QComboBox::activated, this, [this] { protegido([this] { aberturaClicada(CbRegiao); }); });

    auto *contatos = new QGroupBox(QStringLiteral("Contatos:"), aba1);
    contatos->setObjectName(QStringLiteral("grpContatos"));
    contatos->setGeometry(4, 208, 606, 200);
    rotulo(contatos, QStringLiteral("Tipo de Contato:"), 8, 22, 100);
    cmbTipoContato = new QComboBox(contatos);
    cmbTipoContato->setObjectName(QStringLiteral("cmbTipoContato"));
    cmbTipoContato->setGeometry(110, 22, 300, 22);
    connect(cmbTipoContato, &QComboBox::activated, this, [this] { protegido([this] { carregaContatos(); }); });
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
    for (int i = 0; i < 3; ++i) {
        rotulo(func, QString::fromUtf8(titulos[i]), 8, 22 + i * 28, 170);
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
            m_dm->GravaEntidade();
        });
    });
}

void TfrmDadosCadastrais2::criaPaginaRamos()
{
    QWidget *p = pagina(QStringLiteral("Ramos em que Opera"));
    rotulo(p, QStringLiteral("Grupos de Ramos"), 8, 8, 120);
    cmbGrupoRamo = new QComboBox(p);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setGeometry(130, 8, 300, 22);
    grpRamosSelecionados = new TZORPADBCtrlGridQORTipo2(p);
    grpRamosSelecionados->setObjectName(QStringLiteral("grpRamosSelecionados"));
    grpRamosSelecionados->setGeometry(8, 38, 560, 440);
    grpRamosSelecionados->setParamSQLSource(m_dm->sqlRamosSeguros);
    grpRamosSelecionados->setParamSQLInsert(m_dm->sqlInsereRamosSelecionados);
    grpRamosSelecionados->setParamSQLDelete(m_dm->sqlDeletaRamo);
    grpRamosSelecionados->setKeyField(QStringLiteral("ramCodigo"));
    grpRamosSelecionados->setKeyType(TKeyType::ktString);
    grpRamosSelecionados->LabelField = QStringLiteral("ramNome");
    grpRamosSelecionados->ChkField = QStringLiteral("chkRamCodigo");
    grpRamosSelecionados->FormatField = QStringLiteral("cmpFormatacao");
    grpRamosSelecionados->OnClick = [this](QCheckBox *c) { protegido([this, c] { ramoClicado(c); }); };
    connect(cmbGrupoRamo, &QComboBox::activated, this, [this] {
        protegido([this] {
            GravaRamos();
            m_grupoRamo = cmbGrupoRamo->currentData().toString();
            CarregaRamos();
        });
    });
}

void TfrmDadosCadastrais2::criaPaginaGrupos()
{
    QWidget *p = pagina(QStringLiteral("GruposEmQueOpera"));
    rotulo(p, QStringLiteral("Grupos em que Opera:"), 8, 8, 200);
    grpGruposSelecionados = new TZORPADBCtrlGridQORTipo2(p);
    grpGruposSelecionados->setObjectName(QStringLiteral("grpGruposSelecionados"));
    grpGruposSelecionados->setGeometry(8, 34, 560, 440);
    grpGruposSelecionados->setParamSQLSource(m_dm->sqlExibeGrupos);
    grpGruposSelecionados->setParamSQLInsert(m_dm->sqlInsereGrupos);
    grpGruposSelecionados->setParamSQLDelete(m_dm->sqlDeletaGrupos);
    grpGruposSelecionados->setKeyField(QStringLiteral("GRRCODIGO"));
    grpGruposSelecionados->setKeyType(TKeyType::ktString);
    grpGruposSelecionados->LabelField = QStringLiteral("GRRNOME");
    grpGruposSelecionados->ChkField = QStringLiteral("CHKGRRCODIGO");
    grpGruposSelecionados->FormatField = QStringLiteral("CMPFORMATACAO");
    grpGruposSelecionados->OnClick = [this](QCheckBox *c) { protegido([this, c] { grupoClicado(c); }); };
}

void TfrmDadosCadastrais2::criaPaginaOuvidoria()
{
    QWidget *p = pagina(QStringLiteral("OuvidoriaDPVAT"));
    CbOuvDPVAT = new QCheckBox(QStringLiteral("Ouvidoria DPVAT"), p);
    CbOuvDPVAT->setObjectName(QStringLiteral("CbOuvDPVAT"));
    CbOuvDPVAT->setGeometry(8, 8, 200, 22);
    connect(CbOuvDPVAT, &QCheckBox::clicked, this, [this] { protegido([this] { ouvidoriaClicada(); }); });
    auto *proc = new QGroupBox(QStringLiteral("Processo ZORPA Nº"), p);
    proc->setGeometry(8, 36, 600, 60);
    edtNumProcesso = new QLineEdit(proc);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    edtNumProcesso->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    edtNumProcesso->setGeometry(8, 24, 170, 21);
    rotulo(proc, QStringLiteral("Carta Gabinete"), 190, 24, 90);
    edtCartaGab = new QLineEdit(proc);
    edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
    edtCartaGab->setInputMask(QStringLiteral("99999/99;_"));
    edtCartaGab->setGeometry(280, 24, 90, 21);
    rotulo(proc, QStringLiteral("Data"), 390, 24, 40);
    dteDataRec = new QLineEdit(proc);
    dteDataRec->setObjectName(QStringLiteral("dteDataRec"));
    dteDataRec->setInputMask(QStringLiteral("99/99/9999;_"));
    dteDataRec->setGeometry(430, 24, 100, 21);
    auto *dados = new QGroupBox(QStringLiteral("Dados da Ouvidoria"), p);
    dados->setGeometry(8, 104, 600, 200);
    const char *titulos[] = {"Nome", "Endereço", "Cidade", "UF", "Bairro", "CEP", "DDD", "Telefone", "Site"};
    const char *campos[] = {"OvdNome", "OvdEndereco", "OvdCidade", "OvdUf", "OvdBairro", "OvdCep", "OvdDDD", "OvdTelefone", "OvdSite"};
    for (int i = 0; i < 9; ++i) {
        const int col = i < 5 ? 0 : 1;
        const int lin = i < 5 ? i : i - 5;
        rotulo(dados, QString::fromUtf8(titulos[i]), 8 + col * 300, 22 + lin * 28, 60);
        auto *e = new QLineEdit(dados);
        e->setObjectName(QStringLiteral("edt") + QLatin1String(campos[i]));
        e->setProperty("campo", QLatin1String(campos[i]));
        e->setGeometry(70 + col * 300, 22 + lin * 28, 220, 21);
        e->setReadOnly(true);
        e->setBackgroundRole(QPalette::Button);
        edtsOuvidor << e;
    }
    auto *desfazer = new QPushButton(QStringLiteral("&Desfazer"), p);
    desfazer->setObjectName(QStringLiteral("BtnDesfazer3"));
    desfazer->setGeometry(8, 312, 90, 27);
    connect(desfazer, &QPushButton::clicked, this, [this] {
        protegido([this] {
            m_dm->CancelaEntidade();
            carregaControles();
            const ProcessoDPVAT pr = LeProcessoDPVAT(m_dm->conexao(), m_sel.empresa);
            edtNumProcesso->setText(pr.numero);
            edtCartaGab->setText(pr.carta);
            dteDataRec->setText(FormataData(pr.data));
            ouvidoriaClicada();
        });
    });
}

// ---------------------------------------------------------------------------
// Loading, page switch, save points

void TfrmDadosCadastrais2::FormShow()
{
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
    const int m = m_sel.mercado;
    auto em = [m](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); };
    chkOperSeguros->setEnabled(em({2, 3, 4, 7, 8}));
    chkOperCorretor->setEnabled(m != 8);
    chkOperPrev->setEnabled(em({1, 2}));
    chkOperPrevBloq->setEnabled(em({1, 2}));
    chkOperVida->setEnabled(m == 2);
    chkOperPGBL->setEnabled(em({1, 2}));
    chkOperVGBL->setEnabled(m == 2);
    for (QCheckBox *c : {chkOperDPVAT, chkSSPE, CHKCoopSing, chkCoopCentral, chkConfSeg})
        c->setEnabled(m == 2);
}

void TfrmDadosCadastrais2::DoChangeFilter()
{
    if (m_refresh)
        return;
    Espera espera;
    // The pending work belongs to the selection it was typed for.
    if (m_dm->tblEntidades->isActive())
        SalvaPendencias();
    m_sel = SelecaoAtual();
    if (m_sel.mes.isValid() && m_sel.mes < kInicioJanela) {
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    habilitaFlagsPorMercado();
    m_carregando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_carregando};
    m_dm->AbreListas(m_sel.mes);
    m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
    m_dm->AbreOpin(m_sel.empresa);
    preencheListas();
    m_dm->AbreEntidade(m_sel.empresa, m_sel.mes);
    // A field the catalogue requires for the Cadastro or Dados Básicos page
    // cannot be written empty; the refusal names it by its caption.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*m_dm->tblEntidades, 410);
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*m_dm->tblEntidades, 411);
    const QString aviso = m_dm->AplicaRegrasTipoSociedade(m_sel);
    if (!aviso.isEmpty())
        showWarning(aviso);
    carregaControles();
    AjustaEnderecoPais(false);
    aplicaRegrasResponsaveis(true);
    db::Query *opin = m_dm->sqlEntidadesOpinCadastrais;
    const bool temOpin = opin->isActive() && !opin->isEmpty();
    txtNomeOpin->setText(temOpin ? opin->value(QStringLiteral("NomeOpin")).toString() : QString());
    txtInicioOpin->setText(temOpin ? FormataData(opin->value(QStringLiteral("DataInicio")).toDate()) : QString());
    txtFimOpin->setText(temOpin ? FormataData(opin->value(QStringLiteral("DataFim")).toDate()) : QString());
    // Regions: markets 1, 2 and 6 only.
    const bool regioes = m_sel.mercado == 1 || m_sel.mercado == 2 || m_sel.mercado == 6;
    grpRegioes->setEnabled(regioes);
    habilita(edtProcessoRegioes, regioes);
    if (regioes)
        CarregaRegioes();
    else
        edtProcessoRegioes->setText(QString());
    // DPVAT ombudsman process of the company.
    const ProcessoDPVAT pr = LeProcessoDPVAT(m_dm->conexao(), m_sel.empresa);
    edtNumProcesso->setText(pr.numero);
    edtCartaGab->setText(pr.carta);
    dteDataRec->setText(pr.data.isValid() ? FormataData(pr.data) : QString());
    m_carregando = false;
    ouvidoriaClicada();
    if (m_itemAtual == 4)
        CarregaRamos();
    if (m_itemAtual < 0 && outPaginas->currentItem() == nullptr && outPaginas->topLevelItem(0)) {
        QSignalBlocker b(outPaginas);
        outPaginas->setCurrentItem(outPaginas->topLevelItem(0));
    }
    outPaginasClick();
}

void TfrmDadosCadastrais2::aplicaRegrasCadastro()
{
    const int m = m_sel.mercado;
    const bool semFins = m_dm->tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
    habilita(txtCapitalAprov, !(m == 4 || m == 8));
    for (QWidget *w : {static_cast<QWidget *>(chkAutDPVAT), static_cast<QWidget *>(chkAutMicro),
                       static_cast<QWidget *>(btEstatuto), static_cast<QWidget *>(btnVisualiza)})
        w->setEnabled(m != 5);
    somenteLeitura(txtNomeEstatuto);
    habilita(txtEmailRes, m == 3 || m == 4);
    pnlTipoSociedade->setEnabled(m == 1);
    // The capital edit is the foundation fund for a non-profit company.
    habilita(txtCapital, !semFins);
    habilita(txtFundo, semFins);
    if (semFins) {
        txtFundo->setText(txtCapital->text());
        txtCapital->clear();
    } else {
        txtFundo->clear();
    }
}

void TfrmDadosCadastrais2::aplicaRegrasResponsaveis(bool recarga)
{
    const int m = m_sel.mercado;
    const bool grupo = !(m == 4 || m == 8);
    grpResponsaveis->setEnabled(grupo);
    for (QWidget *w : {static_cast<QWidget *>(cmbContador), static_cast<QWidget *>(txtRegContador)})
        habilita(w, grupo);
    const bool atuario = grupo && m != 5;
    habilita(cmbAtuario, atuario);
    habilita(txtRegAtuario, atuario);
    btnIncluiAtuario->setEnabled(atuario);
    const bool semAuditor = (m == 1 || m == 2 || m == 3 || m == 6) && m_sel.mes >= QDate(2015, 6, 1);
    habilita(cmbAuditor, grupo && !semAuditor);
    habilita(txtRegAuditor, grupo && !semAuditor);
    btnIncluiAuditor->setEnabled(grupo && !semAuditor);
    db::Query *t = m_dm->tblEntidades;
    if (recarga && semAuditor && t->isActive() && !t->isEmpty()
        && (!t->value(QStringLiteral("pesIDAuditor")).isNull() || !t->value(QStringLiteral("pdeNumRegAudiInde")).isNull())) {
        m_dm->EditaEntidade();
        t->setValue(QStringLiteral("pesIDAuditor"), QVariant());
        t->setValue(QStringLiteral("pdeNumRegAudiInde"), QVariant());
        carregaControles();
    }
    if (recarga && (m == 4 || m == 8))
        habilita(txtCapitalAprov, false);
    for (QLineEdit *e : {txtNumDirAdm, txtNumDirFisc, txtNumDirJul})
        habilita(e, m == 5);
    grpAbertura->setVisible(m_sel.mes <= QDate(2015, 12, 1));
    grpAbertura->setEnabled(m == 3);
}

void TfrmDadosCadastrais2::SelecionaItem(int item)
{
    QTreeWidgetItemIterator it(outPaginas);
    while (*it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == item) {
            QSignalBlocker b(outPaginas);
            outPaginas->setCurrentItem(*it);
            break;
        }
        ++it;
    }
    protegido([this] { outPaginasClick(); });
}

bool TfrmDadosCadastrais2::VerificaPagina()
{
    QTreeWidgetItem *t = outPaginas->currentItem();
    const int item = t ? t->data(0, Qt::UserRole).toInt() : 1;
    const bool semFins = m_dm->tblEntidades->isActive()
        && m_dm->tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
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
    if (item == 6) {
        SelecionaItem(7);
        return;
    }
    Espera espera;
    if (item == 1)
        aplicaRegrasCadastro();
    if (item == 3)
        aplicaRegrasResponsaveis(false);
    const bool semFins = m_dm->tblEntidades->isActive()
        && m_dm->tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString() == QLatin1String("S");
    const PaginaResolvida r = ResolvePagina(item, m_sel, semFins);
    btnValidar->setEnabled(r.disponivel);
    m_trocandoPagina = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_trocandoPagina};
    const int anterior = m_itemAtual;
    try {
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
        if (anterior != item)
            gravaRegistros();
        m_dm->GravaEntidade();
        if (anterior == 1 && anterior != item && m_dm->sqlRegioes1->isActive()) {
            m_dm->GravaRegioes(edtProcessoRegioes->text());
            CarregaRegioes();
        }
    } catch (...) {
        // Back to the page whose work could not be written.
        m_trocandoPagina = false;
        if (anterior > 0 && anterior != item) {
            QTreeWidgetItemIterator it(outPaginas);
            while (*it) {
                if ((*it)->data(0, Qt::UserRole).toInt() == anterior) {
                    QSignalBlocker b(outPaginas);
                    outPaginas->setCurrentItem(*it);
                }
                ++it;
            }
        }
        throw;
    }
    if (r.disponivel) {
        m_itemAtual = r.item;
        setProperty("helpContext", ItemCadastroDe(r.item)->ajuda);
        if (item == 3) {
            PageControl2->setCurrentIndex(0);
            m_dm->AbreTiposContatos(m_sel.mes, m_sel.mercado);
            QSignalBlocker b(cmbTipoContato);
            cmbTipoContato->clear();
            for (const ItemLista &i : ItensDe(*m_dm->sqlTiposContatos, QStringLiteral("tpcID"), QStringLiteral("tpcDescricao")))
                cmbTipoContato->addItem(i.texto, i.chave);
            cmbTipoContato->setCurrentIndex(cmbTipoContato->findData(m_sel.mercado == 5 ? 1 : 0));
            carregaContatos();
        }
        if (item == 4 && r.pagina == QLatin1String("Ramos em que Opera"))
            CarregaRamos();
        if (item == 15 && r.pagina == QLatin1String("GruposEmQueOpera"))
            CarregaGrupos();
        if (item == 1 && grpRegioes->isEnabled() && !m_dm->sqlRegioes1->isActive())
            CarregaRegioes();
        carregaRegistros(r.item);
    }
    mostraPagina(r.pagina);
    pnlNomePagina->setText(TituloPainel(r.titulo));
}

void TfrmDadosCadastrais2::SalvaPendencias()
{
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

void TfrmDadosCadastrais2::btnValidarClick()
{
    SalvaPendencias();
    GravaProcesso();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmDadosCadastrais2::btnSairClick() { Close(); }

void TfrmDadosCadastrais2::FormClose(CloseAction &action)
{
    m_fechando = true;
    try {
        SalvaPendencias();
        GravaProcesso();
    } catch (...) {
        m_fechando = false;
        throw;
    }
    m_dm->FechaTudo();
    action = CloseAction::Free;
}

// ---------------------------------------------------------------------------
// Cadastro

void TfrmDadosCadastrais2::AjustaEnderecoPais(bool clique)
{
    db::Query *t = m_dm->tblEntidades;
    if (!t->isActive() || t->isEmpty())
        return;
    if (clique)
        gravaCombo(dblkcbbentpais, QStringLiteral("entpais"));
    const QVariant pais = t->value(QStringLiteral("entpais"));
    if (pais.isNull())
        return;
    const bool exterior = pais.toInt() != 29 || m_sel.prefixo() == QLatin1Char('4');
    const bool editando = m_dm->entidadeEditando();
    if (exterior) {
        if (!t->value(QStringLiteral("entCEP")).isNull() || !t->value(QStringLiteral("ufSigla")).isNull()) {
            m_dm->EditaEntidade();
            t->setValue(QStringLiteral("entCEP"), QVariant());
            t->setValue(QStringLiteral("ufSigla"), QVariant());
        }
        habilita(txtCEP, false);
        cmbUF->setEnabled(false);
        posicionaCombo(cmbUF, QVariant());
        habilita(txtEstEstrangeiro, true);
    } else {
        habilita(txtCEP, true);
        cmbUF->setEnabled(true);
        habilita(txtEstEstrangeiro, !editando ? false : false);
    }
    if (clique && m_dm->entidadeEditando()) {
        t->setValue(QStringLiteral("entDDI"), QVariant());
        for (const ItemLista &i : ItensDe(*m_dm->qrycdspaises, QStringLiteral("paisID"), QStringLiteral("paisNome"), QStringLiteral("paisDDI")))
            if (i.chave.toInt() == pais.toInt())
                t->setValue(QStringLiteral("entDDI"), i.extra.left(3));
        t->setValue(QStringLiteral("entEstEstrangeiro"), QVariant());
        if (!exterior)
            txtEmail->setFocus();
    }
    habilita(txtDDI, false);
}

void TfrmDadosCadastrais2::CarregaEstatutoDeArquivo(const QString &caminho)
{
    m_dm->CarregaEstatuto(caminho);
    txtNomeEstatuto->setText(caminho);
}

QString TfrmDadosCadastrais2::VisualizaEstatuto()
{
    const QByteArray dados = m_dm->Estatuto();
    if (dados.isEmpty())
        return QString();
    const QString arquivo = GravaEstatutoTemporario(dados, m_dm->NomeEstatuto());
    // A desktop without a PDF program simply opens nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    return arquivo;
}

void TfrmDadosCadastrais2::CarregaRegioes()
{
    m_dm->CarregaRegioes(m_sel.empresa, m_sel.mes);
    db::Query *r = m_dm->sqlRegioes1;
    for (int i = 0; i < chkRegioes.size(); ++i) {
        QSignalBlocker b(chkRegioes[i]);
        const QVariant v = r->value(QStringLiteral("rgoRegiao%1").arg(i + 1));
        chkRegioes[i]->setChecked(!v.isNull() && v.toString() != QLatin1String("0") && !v.toString().isEmpty()
                                  && v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
    }
    edtProcessoRegioes->setText(r->value(QStringLiteral("rgoNumProcesso")).toString());
}

// ---------------------------------------------------------------------------
// Operações

void TfrmDadosCadastrais2::flagClicada(QCheckBox *box)
{
    if (m_carregando || !m_dm->tblEntidades->isActive() || m_dm->tblEntidades->isEmpty())
        return;
    const QString campo = m_camposCaixa.value(box);
    if (box == chkOperPGBL && !box->isChecked() && !m_fechando && m_sel.mercado == 2
        && PgblGravado(m_dm->conexao(), m_sel.empresa, m_sel.mes) && Questao16UsaPgbl(m_dm->conexao(), m_sel.empresa, m_sel.mes)) {
        showError(QString::fromUtf8(kMsgPgblQuestao16));
        QSignalBlocker b(box);
        box->setChecked(true);
        return;
    }
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, box->isChecked());
    if (box == chkOperCorretor)
        return;
    const FlagsCadastro f = m_dm->Flags();
    ReconstroiMenuPrincipal(f);
    emit flagsAlteradas(f);
    if (box == chkOperVida) {
        m_refresh = true;
        struct Fim {
            bool &b;
            ~Fim() { b = false; }
        } fim{m_refresh};
        RefreshOpenForms();
    }
}

void TfrmDadosCadastrais2::tipoSociedadeEscolhido(const QString &escolhido)
{
    QString tipo = escolhido;
    if (m_sel.mercado == 5)
        tipo = QStringLiteral("S");
    else if (!m_carregando && tipo == QLatin1String("S") && ExistemAcionistasDiretos(m_dm->conexao(), m_sel.empresa, m_sel.mes)) {
        messages().show(MsgKind::Confirmation,
                        QStringLiteral("Não é possível mudar a opção para \"Sem fins lucrativos\" pois a entidade possui "
                                       "acionistas cadastrados."),
                        MsgButtons::Ok);
        tipo = QStringLiteral("C");
    }
    if (m_carregando || !m_dm->tblEntidades->isActive() || m_dm->tblEntidades->isEmpty())
        return;
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(QStringLiteral("entFinsLucrativos"), tipo);
    carregaControles();
    aplicaRegrasCadastro();
    const FlagsCadastro f = m_dm->Flags();
    ReconstroiMenuPrincipal(f);
    emit flagsAlteradas(f);
}

// ---------------------------------------------------------------------------
// Dados Básicos

void TfrmDadosCadastrais2::IncluiResponsavel(int qual)
{
    QString empresa = m_sel.empresa;
    QDate mes = m_sel.mes;
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(empresa, mes, QString(), pesID))
        return;
    m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
    const bool antes = m_carregando;
    m_carregando = true;
    preencheListas();
    m_carregando = antes;
    static const char *campos[] = {"pesIDContador", "pesIDAtuario", "pesIDAuditor"};
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(QLatin1String(campos[qual]), pesID);
    carregaControles();
}

void TfrmDadosCadastrais2::aberturaClicada(QComboBox *combo)
{
    const QString campo = combo == CbRamo ? QStringLiteral("entAbRamo") : QStringLiteral("entAbRegiao");
    const QString valor = combo->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    auto grava = [this, campo, valor] {
        m_dm->EditaEntidade();
        m_dm->tblEntidades->setValue(campo, valor);
        m_dm->GravaEntidade();
    };
    if (TemPremiosSinistrosRetidos(m_dm->conexao(), m_sel.empresa, m_sel.mes)) {
        if (!askYesNo(QString::fromUtf8(kPerguntaRemoveQ91))) {
            carregaControles();
            return;
        }
        // Quadro 91 goes together with the new breakdown, or neither does.
        try {
            ExcluiPremiosSinistrosRetidos(m_dm->conexao(), m_sel.empresa, m_sel.mes, grava);
        } catch (...) {
            m_dm->CancelaEntidade();
            throw;
        }
        return;
    }
    m_dm->EditaEntidade();
    m_dm->tblEntidades->setValue(campo, valor);
}

void TfrmDadosCadastrais2::carregaContatos()
{
    m_dm->AbreContatos(m_sel.empresa, m_sel.mes, cmbTipoContato->currentData().toInt());
}

// ---------------------------------------------------------------------------
// Lines and groups

void TfrmDadosCadastrais2::CarregaRamos()
{
    if (m_grupoRamo.isEmpty() && cmbGrupoRamo->count())
        m_grupoRamo = cmbGrupoRamo->itemData(0).toString();
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("entCodigo"), m_sel.empresa, ftString);
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("mrfMesAno"), m_sel.mes, ftDateTime);
    grpRamosSelecionados->AdicionaParametro(QStringLiteral("graCodigo"), m_grupoRamo, ftString);
    grpRamosSelecionados->Carrega();
}

void TfrmDadosCadastrais2::GravaRamos()
{
    if (grpRamosSelecionados->HasChanged())
        grpRamosSelecionados->Grava();
}

void TfrmDadosCadastrais2::CarregaGrupos()
{
    grpGruposSelecionados->AdicionaParametro(QStringLiteral("ENTCODIGO"), m_sel.empresa, ftString);
    grpGruposSelecionados->AdicionaParametro(QStringLiteral("MRFMESANO"), m_sel.mes, ftDateTime);
    grpGruposSelecionados->Carrega();
}

void TfrmDadosCadastrais2::GravaGrupos()
{
    if (grpGruposSelecionados->HasChanged())
        grpGruposSelecionados->Grava();
}

void TfrmDadosCadastrais2::ramoClicado(QCheckBox *box)
{
    if (box->isChecked())
        return;
    const QString ramo = grpRamosSelecionados->ChaveAtual().toList().value(0).toString();
    db::Connection &c = m_dm->conexao();
    if (!RamoTemDependentes(c, m_sel.empresa, m_sel.mes, ramo, m_grupoRamo))
        return;
    if (!askYesNo(QString::fromUtf8(kPerguntaRemoveRamo))) {
        box->setChecked(true);
        return;
    }
    try {
        ExcluiDependentesRamo(c, m_sel.empresa, m_sel.mes, ramo, m_grupoRamo, [this] { grpRamosSelecionados->Grava(); });
    } catch (...) {
        box->setChecked(true);
        throw;
    }
    CarregaRamos();
}

void TfrmDadosCadastrais2::grupoClicado(QCheckBox *box)
{
    db::Connection &c = m_dm->conexao();
    if (!box->isChecked()) {
        const QString grupo = grpGruposSelecionados->ChaveAtual().toList().value(0).toString();
        if (GrupoTemDependentes(c, m_sel.empresa, m_sel.mes, grupo)) {
            if (!askYesNo(QString::fromUtf8(kPerguntaRemoveGrupo))) {
                box->setChecked(true);
                return;
            }
            try {
                ExcluiDependentesGrupo(c, m_sel.empresa, m_sel.mes, grupo, [this] { grpGruposSelecionados->Grava(); });
            } catch (...) {
                box->setChecked(true);
                throw;
            }
            CarregaGrupos();
            return;
        }
    }
    grpGruposSelecionados->Grava();
    CarregaGrupos();
}

// ---------------------------------------------------------------------------
// DPVAT ombudsman

void TfrmDadosCadastrais2::ouvidoriaClicada()
{
    const bool marcado = CbOuvDPVAT->isChecked();
    db::Query *t = m_dm->tblEntidades;
    if (t->isActive() && !t->isEmpty() && !m_carregando) {
        const bool gravado = ligado(t->value(QStringLiteral("entOuvDPVAT")));
        if (gravado != marcado) {
            m_dm->EditaEntidade();
            t->setValue(QStringLiteral("entOuvDPVAT"), marcado);
        }
    }
    for (QLineEdit *e : {edtNumProcesso, edtCartaGab, dteDataRec}) {
        habilita(e, marcado);
        if (!marcado)
            e->clear();
    }
    m_dm->QrydadosOuvidor->close();
    for (QLineEdit *e : std::as_const(edtsOuvidor))
        e->clear();
    if (marcado) {
        m_dm->AbreDadosOuvidor(m_sel.mes);
        if (!m_dm->QrydadosOuvidor->isEmpty())
            for (QLineEdit *e : std::as_const(edtsOuvidor))
                e->setText(m_dm->QrydadosOuvidor->value(e->property("campo").toString()).toString());
    }
}

void TfrmDadosCadastrais2::GravaProcesso()
{
    if (m_sel.prefixo() != QLatin1Char('0'))
        return;
    try {
        GravaProcessoDPVAT(m_dm->conexao(), m_sel.empresa, m_sel.mes, CbOuvDPVAT->isChecked(), edtNumProcesso->text(),
                           dteDataRec->text(), edtCartaGab->text());
    } catch (const EQorError &) {
        SelecionaItem(10);
        pnlNomePagina->setText(QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"));
        mostraPagina(QStringLiteral("OuvidoriaDPVAT"));
        throw;
    }
}

} // namespace qor
