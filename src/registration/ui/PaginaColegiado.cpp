/*
 * Builds one collegiate body's page from a DescritorColegiado. Tab 1 holds the body's person, its
 * document, the descriptor's text fields and a read-only address. Tab 2 holds the responsible
 * person with document, phone and e-mail, a RegistroPagina of members and an undo button. Abre
 * saves the previous company's edits before loading the body row, and Grava writes only when
 * m_pendente or m_novo is set. TfrmMembrosColegiadoDet is the member editor, reaching the same
 * descriptor through the item number.
 */
#include "registration/ui/PaginaColegiado.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"
#include "registration/ui/CadPessoas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }

// Read-only boxes take no focus and get their colour from DefineCorControle with false.
QLineEdit *leitura(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
    return e;
}

// An empty key, or one the combo does not hold, selects index 0, the blank item, with signals
// blocked.
void escolhe(QComboBox *c, const QVariant &chave)
{
    QSignalBlocker b(c);
    const int i = vazio(chave) ? 0 : c->findData(chave);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// Index 0 is the blank item and reads as a null key, which Grava then writes as no person.
QVariant chaveDe(const QComboBox *c) { return c->currentIndex() > 0 ? c->currentData() : QVariant(); }

} // namespace

PaginaColegiado::PaginaColegiado(const DescritorColegiado &d, const FormClassInfo &dialogoMembros, QWidget *parent)
    : QWidget(parent)
    , m_d(d)
{
    setObjectName(QStringLiteral("pnl") + L(d.tabela));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl") + L(d.tabela));
    lay->addWidget(PageControl);

    auto *aba1 = new QWidget;
    PageControl->addTab(aba1, QStringLiteral("Aba 1"));
    auto *f1 = new QFormLayout(aba1);
    auto *linha1 = new QHBoxLayout;
    cmbPessoa = new QComboBox(aba1);
    cmbPessoa->setObjectName(QStringLiteral("cmbPessoa"));
    btnIncluiPessoa = new QPushButton(QStringLiteral("+"), aba1);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    btnIncluiPessoa->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
    btnIncluiPessoa->setFixedWidth(28);
    linha1->addWidget(cmbPessoa, 1);
    linha1->addWidget(btnIncluiPessoa);
    f1->addRow(L(d.tituloPessoa), linha1);
    txtDocumento = leitura(aba1);
    txtDocumento->setObjectName(QStringLiteral("txtCPFCGC"));
    // The label depends on the first character of naturezaPessoa: 'J' shows CNPJ only, anything
    // else shows CNPJ/CPF.
    f1->addRow(*d.naturezaPessoa == 'J' ? QStringLiteral("CNPJ:") : QStringLiteral("CNPJ/CPF:"), txtDocumento);

    auto *aba2 = new QWidget;
    PageControl->addTab(aba2, QStringLiteral("Aba 2"));
    auto *l2 = new QVBoxLayout(aba2);
    auto *grpResp = new QGroupBox(L(d.tituloResp), aba2);
    auto *f2 = new QFormLayout(grpResp);
    auto *linha2 = new QHBoxLayout;
    cmbResp = new QComboBox(grpResp);
    cmbResp->setObjectName(QStringLiteral("cmbResp"));
    btnIncluiResp = new QPushButton(QStringLiteral("+"), grpResp);
    btnIncluiResp->setObjectName(QStringLiteral("btnIncluiResp"));
    btnIncluiResp->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
    btnIncluiResp->setFixedWidth(28);
    linha2->addWidget(cmbResp, 1);
    linha2->addWidget(btnIncluiResp);
    f2->addRow(QStringLiteral("Nome:"), linha2);
    txtDocumentoResp = leitura(grpResp);
    txtDocumentoResp->setObjectName(QStringLiteral("txtCPFResp"));
    f2->addRow(*d.naturezaResp == 'F' ? QStringLiteral("CPF:") : QStringLiteral("CNPJ/CPF:"), txtDocumentoResp);
    l2->addWidget(grpResp);

    // The auditors' last register number is the technician's.
    const bool tecnico = d.item == 19 || d.item == 20;
    // Each text box carries its column name in the property coluna; Abre and Grava read and write
    // the body row through it. For items 19 and 20, the last text goes to the responsible group on
    // tab 2.
    for (int i = 0; i < d.textos.size(); ++i) {
        const TextoCorpo &t = d.textos.at(i);
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edt") + L(t.coluna));
        e->setMaxLength(t.tamanho);
        e->setProperty("coluna", L(t.coluna));
        if (tecnico && i == d.textos.size() - 1)
            f2->addRow(L(t.titulo), e);
        else
            f1->addRow(L(t.titulo), e);
        // Only typing marks the body as pending, not Abre's setText.
        connect(e, &QLineEdit::textEdited, this, [this] { m_pendente = true; });
        textos << e;
    }

    // The picked person's address and the manager's phone and e-mail, read-only.
    auto *grpEndereco = new QGroupBox(QStringLiteral("Endereço"), aba1);
    grpEndereco->setObjectName(QStringLiteral("grpEndereco"));
    auto *ge = new QGridLayout(grpEndereco);
    // Grid places for the address boxes: Rua and E-mail span three columns. The order of this
    // table matches the values array in mostraDocumentos, which fills endereco by index.
    const struct {
        const char *nome, *titulo;
        int linha, coluna, largura;
    } campos[] = {{"txtRua", "Rua:", 0, 0, 3},   {"txtBairro", "Bairro:", 1, 0, 1}, {"txtCEP", "CEP:", 1, 2, 1},
                  {"txtCidade", "Cidade:", 2, 0, 1}, {"txtUF", "UF:", 2, 2, 1},     {"txtDDD", "DDD:", 3, 0, 1},
                  {"txtTelefone", "Telefone:", 3, 2, 1}, {"txtPais", "País:", 4, 0, 1}, {"txtDDI", "DDI:", 4, 2, 1},
                  {"txtEmail", "E-mail:", 5, 0, 3}};
    for (const auto &c : campos) {
        QLineEdit *e = leitura(grpEndereco);
        e->setObjectName(L(c.nome));
        ge->addWidget(new QLabel(L(c.titulo), grpEndereco), c.linha, c.coluna);
        ge->addWidget(e, c.linha, c.coluna + 1, 1, c.largura);
        endereco << e;
    }
    ge->setColumnStretch(1, 2);
    ge->setColumnStretch(3, 1);
    f1->addRow(grpEndereco);
    txtTelefoneResp = leitura(grpResp);
    txtTelefoneResp->setObjectName(QStringLiteral("txtTelefoneResp"));
    f2->addRow(QStringLiteral("Telefone:"), txtTelefoneResp);
    txtEmailResp = leitura(grpResp);
    txtEmailResp->setObjectName(QStringLiteral("txtEmailResp"));
    f2->addRow(QStringLiteral("E-mail:"), txtEmailResp);

    auto *grpMembros = new QGroupBox(QStringLiteral("Membros Responsáveis"), aba2);
    auto *hostMembros = new QWidget(grpMembros);
    auto *lm = new QVBoxLayout(grpMembros);
    lm->addWidget(hostMembros);
    // The member columns are name and CPF, then one column per member text (titled Registro no CRC
    // for item 20, MIBA otherwise), then e-mail and phone.
    QList<RegistroPagina::Coluna> cols = {{"pesRazaoSocial", "Nome", 220}, {"pesCPFCGC", "CPF", 110}};
    for (const TextoCorpo &t : d.textosMembro)
        cols << RegistroPagina::Coluna{t.coluna, d.item == 20 ? "Registro no CRC" : "MIBA", 110};
    cols << RegistroPagina::Coluna{"pesemail", "E-mail", 160} << RegistroPagina::Coluna{"pestel", "Telefone", 90};
    membros = new RegistroPagina(hostMembros, RegistroMembros(d), dialogoMembros, cols, QStringLiteral("FrameFiltroMembros"));
    // Before the dialog inserts a member, the body row is forced to be written by marking it
    // pending and calling Grava.
    membros->antesIncluir = [this] {
        // The body row exists before its first member.
        m_pendente = true;
        Grava();
    };
    membros->exclui = [this](db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha) {
        // A member is removed through ExcluiMembro with the member column named by the descriptor
        // and the pesid read from the row.
        ExcluiMembro(c, m_d, empresa, mes, valorDe(linha, L(m_d.colMembro)).toInt(), valorDe(linha, QStringLiteral("pesid")).toInt());
    };
    l2->addWidget(grpMembros, 1);
    btnDesfazer = new QPushButton(QStringLiteral("&Desfazer"), aba2);
    btnDesfazer->setObjectName(QStringLiteral("btnDesfazer"));
    btnDesfazer->setToolTip(QStringLiteral("Volta a última ação feita"));
    l2->addWidget(btnDesfazer, 0, Qt::AlignRight);

    // The body's person needs no check and only marks the row pending; the responsible person goes
    // through respEscolhido.
    connect(cmbPessoa, &QComboBox::activated, this, [this] {
        m_pendente = true;
        mostraDocumentos();
    });
    connect(cmbResp, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { respEscolhido(); }); });
    connect(btnIncluiPessoa, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { IncluiPessoa(false); }); });
    connect(btnIncluiResp, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { IncluiPessoa(true); }); });
    connect(btnDesfazer, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { Desfaz(); }); });
}

void PaginaColegiado::preencheListas()
{
    db::Connection &c = *selecao().ConexaoPrincipal();
    // Refills a combo with the blank item and the listed persons of the given nature, keeping the
    // current key. A key no longer listed falls back to the blank item.
    auto enche = [&](QComboBox *cb, const char *natureza) {
        QSignalBlocker b(cb);
        const QVariant atual = chaveDe(cb);
        cb->clear();
        cb->addItem(QString(), QVariant());
        for (const ItemLista &i : PessoasDoCorpo(c, m_empresa, m_mes, L(natureza)))
            cb->addItem(i.texto, i.chave);
        escolhe(cb, atual);
    };
    enche(cmbPessoa, m_d.naturezaPessoa);
    enche(cmbResp, m_d.naturezaResp);
}

void PaginaColegiado::mostraDocumentos()
{
    db::Connection &c = *selecao().ConexaoPrincipal();
    // Both persons are reread every time, so a change in either combo refreshes all of the
    // read-only boxes.
    const ContatoPessoa p = LeContatoPessoa(c, m_empresa, m_mes, chaveDe(cmbPessoa));
    txtDocumento->setText(p.documento);
    const QString valores[] = {p.endereco, p.bairro, p.cep, p.cidade, p.uf, p.ddd, p.telefone, p.pais, p.ddi, p.email};
    // endereco and valores follow the order of the campos table, ten entries each.
    for (int i = 0; i < endereco.size(); ++i)
        endereco.at(i)->setText(valores[i]);
    const ContatoPessoa r = LeContatoPessoa(c, m_empresa, m_mes, chaveDe(cmbResp));
    txtDocumentoResp->setText(r.documento);
    txtTelefoneResp->setText(r.telefone);
    txtEmailResp->setText(r.email);
}

void PaginaColegiado::Abre(const QString &empresa, const QDate &mes)
{
    // The previous company's edits are written before switching. Desfaz clears m_empresa to skip
    // this write.
    if (!m_empresa.isEmpty())
        Grava();
    m_empresa = empresa;
    m_mes = mes;
    m_carregando = true;
    // Fim's destructor resets m_carregando when Abre leaves, also if a load throws.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_carregando};
    PageControl->setCurrentIndex(0);
    preencheListas();
    const QVariantMap linha = LeCorpo(*selecao().ConexaoPrincipal(), m_d, empresa, mes);
    // Without a saved row the page is new, so Grava writes it at the next save point even if
    // nothing was typed.
    m_novo = linha.isEmpty();
    m_pendente = false;
    escolhe(cmbPessoa, valorDe(linha, L(m_d.colPessoa)));
    escolhe(cmbResp, valorDe(linha, L(m_d.colResp)));
    // m_respGravado is the key respEscolhido reverts to. m_gestorAnterior is the saved manager key
    // as text, empty when no manager was saved.
    m_respGravado = valorDe(linha, L(m_d.colResp));
    m_gestorAnterior = vazio(m_respGravado) ? QString() : m_respGravado.toString();
    for (QLineEdit *e : std::as_const(textos))
        e->setText(valorDe(linha, e->property("coluna").toString()).toString());
    // From 04/2022 the risk manager has no process number.
    if (m_d.item == 21 && !textos.isEmpty()) {
        // For example, March 2022 keeps the first text enabled. April 2022 disables and clears it,
        // and Grava then writes null for that column.
        const bool processo = mes < QDate(2022, 4, 1);
        textos.first()->setEnabled(processo);
        textos.first()->setReadOnly(!processo);
        DefineCorControle(textos.first(), processo);
        if (!processo)
            textos.first()->clear();
    }
    mostraDocumentos();
    membros->carrega(empresa, mes);
}

void PaginaColegiado::Grava()
{
    // Nothing is written without a company, or when the row exists and nothing is pending.
    if (m_empresa.isEmpty() || (!m_pendente && !m_novo))
        return;
    QVariantMap v;
    v.insert(L(m_d.colPessoa), chaveDe(cmbPessoa));
    v.insert(L(m_d.colResp), chaveDe(cmbResp));
    for (QLineEdit *e : std::as_const(textos))
        v.insert(e->property("coluna").toString(), e->isEnabled() ? QVariant(e->text()) : QVariant());
    GravaCorpo(*selecao().ConexaoPrincipal(), m_d, m_empresa, m_mes, v);
    m_pendente = false;
    m_novo = false;
    // The manager just written becomes the value a later forbidden change reverts to.
    m_respGravado = chaveDe(cmbResp);
}

void PaginaColegiado::Desfaz()
{
    // Edits are dropped by clearing m_pendente, and m_empresa is cleared so that Abre rereads the
    // stored row without saving first.
    m_pendente = false;
    const QString e = m_empresa;
    const QDate m = m_mes;
    m_empresa.clear();
    Abre(e, m);
}

void PaginaColegiado::respEscolhido()
{
    // With guardasRiscos and a saved manager, MotivoNaoTrocarGestor may forbid the change. In that
    // case the combo goes back to m_respGravado, the boxes are refreshed and the reason is shown,
    // leaving nothing pending.
    if (m_d.guardasRiscos && !m_gestorAnterior.isEmpty()) {
        const QString motivo = MotivoNaoTrocarGestor(*selecao().ConexaoPrincipal(), m_empresa, m_mes, m_gestorAnterior);
        if (!motivo.isEmpty()) {
            escolhe(cmbResp, m_respGravado);
            mostraDocumentos();
            showError(motivo);
            return;
        }
    }
    m_pendente = true;
    mostraDocumentos();
}

void PaginaColegiado::IncluiPessoa(bool responsavel)
{
    QString emp = m_empresa;
    QDate m = m_mes;
    int pesID = -1;
    // When the registration returns false, nothing on the page changes.
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QString(), pesID))
        return;
    // Both lists are refilled so the new person can be found. The new key is then picked only in
    // the combo asked for, and the body is marked pending.
    preencheListas();
    QComboBox *cb = responsavel ? cmbResp : cmbPessoa;
    escolhe(cb, pesID);
    m_pendente = true;
    mostraDocumentos();
}

// ===========================================================================
// Member dialog
// ===========================================================================
TfrmMembrosColegiadoDet::TfrmMembrosColegiadoDet(int item, QWidget *parent)
    : TfrmRegistroDet(parent)
    , m_d(*ColegiadoDoItem(item))
{
    // The descriptor comes from the item number and gives the dialog its name, its title and its
    // fields.
    setObjectName(QStringLiteral("frmMembros") + L(m_d.tabela) + QStringLiteral("Det"));
    setWindowTitle(L(m_d.tituloMembros));
    resize(520, 300);
    cmbMembroNome = combo("cmbMembroNome", "pesid", QStringLiteral("Nome:"), {});
    btnIncluiPessoa = new QToolButton(corpo);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    btnIncluiPessoa->setText(QStringLiteral("+"));
    btnIncluiPessoa->setToolTip(QStringLiteral("Cadastra uma nova pessoa física"));
    // The + button goes in column 2 of the row just added for the name combo.
    grade->addWidget(btnIncluiPessoa, grade->rowCount() - 1, 2);
    txtMembroCPFCNPJ = somenteLeitura("txtMembroCPFCNPJ", *m_d.naturezaMembro == 'F' ? QStringLiteral("CPF:") : QStringLiteral("CNPJ/CPF:"));
    txtTelefone = somenteLeitura("txtTelefone", QStringLiteral("Telefone:"));
    txtEmail = somenteLeitura("txtEmail", QStringLiteral("E-mail:"));
    for (const TextoCorpo &t : m_d.textosMembro)
        texto(m_d.item == 20 ? "txtCRC" : "txtMIBA", t.coluna, L(t.titulo), t.tamanho);
    connect(cmbMembroNome, &QComboBox::activated, this, [this] { atualiza(); });
    // After a new natural person is registered, the name list is refilled, the record is put in
    // edit mode if it was browsing, and its pesid is set. Then the fields and contact boxes are
    // refreshed.
    connect(btnIncluiPessoa, &QToolButton::clicked, this, [this] {
        executa([this] {
            QString emp = empresa();
            QDate m = mes();
            int pesID = -1;
            if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("F"), pesID))
                return;
            preenche(cmbMembroNome, PessoasDoCorpo(*selecao().ConexaoPrincipal(), empresa(), mes(), L(m_d.naturezaMembro)));
            if (DataSource1()->state() == db::DatasetState::Browse)
                DataSource1()->edit();
            DataSource1()->setValue(QStringLiteral("pesid"), pesID);
            CarregaCampos();
            atualiza();
        });
    });
}

DescritorRegistro TfrmMembrosColegiadoDet::descritor() const { return RegistroMembros(m_d); }

void TfrmMembrosColegiadoDet::FormShow()
{
    preenche(cmbMembroNome, PessoasDoCorpo(*selecao().ConexaoPrincipal(), empresa(), mes(), L(m_d.naturezaMembro)));
    // New persons can be registered only while the record is being edited.
    btnIncluiPessoa->setEnabled(editando());
    // A new member gets 1 in the body column and, when the list is not empty, the first listed
    // person. This happens before CarregaCampos shows the record.
    if (inserindo()) {
        DataSource1()->setValue(L(m_d.colCorpoMembro), 1);
        if (cmbMembroNome->count() > 0)
            DataSource1()->setValue(QStringLiteral("pesid"), cmbMembroNome->itemData(0));
    }
    CarregaCampos();
    TfrmRegistroDet::FormShow();
}

void TfrmMembrosColegiadoDet::atualiza()
{
    // The contact boxes follow the person currently chosen in the combo, not the stored pesid.
    const ContatoPessoa p = LeContatoPessoa(*selecao().ConexaoPrincipal(), empresa(), mes(), cmbMembroNome->currentData());
    txtMembroCPFCNPJ->setText(p.documento);
    txtTelefone->setText(p.telefone);
    txtEmail->setText(p.email);
}

ErroCampo TfrmMembrosColegiadoDet::verifica(const QVariantMap &linha, bool inserindo)
{
    // Validation goes to VerificaMembro with the descriptor, company, month and whether the row is
    // new.
    return VerificaMembro(*selecao().ConexaoPrincipal(), m_d, empresa(), mes(), linha, inserindo);
}

} // namespace qor
