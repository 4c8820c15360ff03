/*
 * Builds and runs the detail dialog for one administrator row, with the controls chosen by the
 * generation number given to the constructor. Generation 1 adds the homologation type, letter and
 * protocol date; 2 and up add the yes/no group and the attorney combo with its add button; 3 and
 * up add function, audit committee and leader flag; 4 relabels the posse date and the yes/no
 * group. FormShow fills the person and organ lists, then atualiza copies the current query row
 * into the unbound controls and sets what is enabled. completaLinha writes those controls back
 * before verifica checks the row. Choosing an organ reloads positions and functions and reruns the
 * attorney rule, which reads the chosen person's country.
 */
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

// Shared by every instance and kept between dialogs. Only generations 3 and up change it, in
// DBNavigatorQor1BeforeAction and btnSairClick.
bool TfrmCadastraisAdminDet::AdministradorConfirmado = false;

namespace {

// The parent owns the button. The caller must still place it in the grid.
QToolButton *botaoPessoa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Cadastra uma nova pessoa física"));
    return b;
}

// Both radio buttons have the group as parent, so Qt's auto-exclusive radio behaviour lets only
// one be checked. The stretch keeps them at the left. The buttons are handed back through the
// reference parameters.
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
    // Only generations above 1 get a suffix: generation 3 gives "frmCadastraisAdminDet3", while
    // generation 1 keeps the plain name.
    setObjectName(QStringLiteral("frmCadastraisAdminDet") + (geracao > 1 ? QString::number(geracao) : QString()));
    setWindowTitle(TituloAdministrador(geracao));
    // Height by generation: 4 gives 520, 2 or 3 give 430, and 1 gives 420.
    resize(560, geracao >= 4 ? 520 : geracao >= 2 ? 430 : 420);

    cmbAdmNome = combo("cmbAdmNome", "pesID", QStringLiteral("Nome:"), {});
    btnIncluiPessoa = botaoPessoa(corpo, "btnIncluiPessoa");
    // Column 2 of the grid's current last row, so the button sits on the line just added.
    grade->addWidget(btnIncluiPessoa, grade->rowCount() - 1, 2);
    txtAdmCPF = somenteLeitura("txtAdmCPF", QStringLiteral("CPF:"));
    txtAdmOrgao = combo("txtAdmOrgao", "orgCodigo", QStringLiteral("Órgão"), {});
    txtAdmCargo = combo("txtAdmCargo", "cgsID", QStringLiteral("Cargo"), {});
    if (geracao >= 3)
        txtFuncao = combo("txtFuncao", "funcid", QStringLiteral("Função"), {});
    dteInicio = data("dteInicioMandato", "dirInicioMandato", QStringLiteral("Mandato - Início"));
    dteFim = data("dteFimMandato", "dirFimMandato", QStringLiteral("Mandato - Fim"));
    // These widgets are not bound to a column. atualiza loads them from the row, and completaLinha
    // stores them.
    if (geracao == 1) {
        CmbTipoHomo = new QComboBox(corpo);
        CmbTipoHomo->setObjectName(QStringLiteral("CmbTipoHomo"));
        CmbTipoHomo->setToolTip(QStringLiteral("Tipo de Homologação"));
        for (const char *t : kTiposHomologacao)
            CmbTipoHomo->addItem(QString::fromUtf8(t));
        linha(QStringLiteral("Tipo Homologação"), CmbTipoHomo);
        edtCartaGab = new QLineEdit(corpo);
        edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
        // Qt input mask: five digits, a slash, then two digits, with unfilled places shown as '_'.
        edtCartaGab->setInputMask(QStringLiteral("99999/99;_"));
        edtCartaGab->setToolTip(QStringLiteral("Carta Gabinete - Campo de preenchimento obrigatório"));
        linha(QStringLiteral("Nº Carta"), edtCartaGab);
    }
    // Column and label switch at generation 4. rghomoClick clears the column that ColunaPosse
    // returns for the same generation.
    dtePosse = data("dtePosse", geracao >= 4 ? "dirDataPosse" : "dirInicioPosse",
                    geracao >= 4 ? QStringLiteral("Data da Posse") : QStringLiteral("Data da homologação"));
    if (geracao == 1)
        dteProtocolo = data("dteProtocolo", "dirdataprotozorpa", QStringLiteral("Data Protocolo"));
    edtNumProcesso = new QLineEdit(corpo);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    // Unbound like the type and letter: atualiza reads "dirprocesso" into it, and completaLinha
    // writes it back.
    edtNumProcesso->setInputMask(QStringLiteral("99999.999999/9999-99;_"));
    linha(QStringLiteral("Nº Processo"), edtNumProcesso);
    if (geracao >= 2) {
        rghomo = simNao(corpo, "rghomo", geracao >= 4 ? QStringLiteral("Empossado?") : QStringLiteral(" Homologado? "),
                        rbHomoSim, rbHomoNao);
        linha(QString(), rghomo);
    }
    if (geracao >= 3) {
        RGComite = simNao(corpo, "RGComite", QStringLiteral("Possui Comitê de Auditoria?"), rbComiteSim, rbComiteNao);
        linha(QString(), RGComite);
    }
    if (geracao >= 2) {
        cmbProcurador = combo("cmbProcurador", "PesIDProcurador", QStringLiteral("Procurador"), {});
        BtnIncluirProcurador = botaoPessoa(corpo, "BtnIncluirProcurador");
        grade->addWidget(BtnIncluirProcurador, grade->rowCount() - 1, 2);
    }
    if (geracao >= 3)
        dbLider = caixa("dbLider", "dirlider", QStringLiteral("Empresa lider do Conglomerado"));

    // QComboBox::activated fires only on a user choice. Refilling or reselecting the lists from
    // code therefore does not re-enter these handlers.
    connect(txtAdmOrgao, &QComboBox::activated, this, [this] { executa([this] { txtAdmOrgaoClick(); }); });
    connect(cmbAdmNome, &QComboBox::activated, this, [this] { executa([this] { cmbAdmNomeClick(); }); });
    // The attorney button is created in the same generations as rghomo, so its connection sits
    // under this test.
    if (rghomo) {
        // clicked is not emitted by setChecked, so the code-driven checks in FormShow and atualiza
        // do not run rghomoClick.
        connect(rbHomoSim, &QRadioButton::clicked, this, [this] { rghomoClick(); });
        connect(rbHomoNao, &QRadioButton::clicked, this, [this] { rghomoClick(); });
        connect(BtnIncluirProcurador, &QToolButton::clicked, this,
                [this] { executa([this] { BtnIncluirProcuradorClick(); }); });
    }
    if (CmbTipoHomo)
        connect(CmbTipoHomo, &QComboBox::currentIndexChanged, this, [this] { CmbTipoHomoChange(); });
    connect(btnIncluiPessoa, &QToolButton::clicked, this, [this] { executa([this] { btnIncluiPessoaClick(); }); });
}

DescritorRegistro TfrmCadastraisAdminDet::descritor() const
{
    // Generations 1 and 2 store rows through the older descriptor; 3 and 4 use the newer one.
    return m_geracao <= 2 ? RegistroAdministradoresAntigo() : RegistroAdministradores();
}

// Does nothing unless editando() is true, so handlers can call it in browse mode without touching
// the row.
void TfrmCadastraisAdminDet::setValor(const QString &campo, const QVariant &v)
{
    if (editando())
        DataSource1()->setValue(campo, v);
}

void TfrmCadastraisAdminDet::FormShow()
{
    // m_mostrando stays true while FormShow runs. The Fim guard's destructor resets it on every
    // exit, an exception included.
    m_mostrando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_mostrando};
    db::Connection &c = *selecao().ConexaoPrincipal();
    preenche(cmbAdmNome, PessoasFisicas(c, empresa(), mes()));
    preenche(txtAdmOrgao, OrgaosAdministrador(c, m_geracao, mes()));
    // Loaded after the person and organ lists are filled, so the bound combos can select the
    // stored keys.
    CarregaCampos();
    // Defaults for a new row: leader false, first group Sim, committee Não. Signals are blocked so
    // no handler reacts to these defaults.
    if (inserindo()) {
        if (dbLider)
            setValor(QStringLiteral("dirlider"), false);
        if (rghomo) {
            QSignalBlocker b1(rbHomoSim);
            rbHomoSim->setChecked(true);
        }
        if (RGComite) {
            QSignalBlocker b2(rbComiteNao);
            rbComiteNao->setChecked(true);
        }
    }
    // Only a new row may choose or add its person; an existing row keeps the one it has.
    const bool novo = inserindo();
    btnIncluiPessoa->setEnabled(novo);
    cmbAdmNome->setEnabled(novo);
    DefineCorControle(cmbAdmNome, novo);
    // Passing true keeps the row's stored position and function when the organ still lists them.
    if (editando() && !novo)
        txtAdmOrgaoClick(true);
    atualiza();
}

void TfrmCadastraisAdminDet::atualiza()
{
    db::Query *q = DataSource1();
    // Without a dataset there is no row to show.
    if (!q)
        return;
    CarregaCampos();
    const bool ed = editando();
    if (!inserindo()) {
        if (rghomo) {
            const QString colHomo = m_geracao >= 4 ? QStringLiteral("dirEmpossado") : QStringLiteral("dirHomologado");
            // Stored as text: only "Sim" checks the Sim button, and any other value, null
            // included, shows Não.
            const bool homo = q->value(colHomo).toString() == QLatin1String("Sim");
            rbHomoSim->setChecked(homo);
            rbHomoNao->setChecked(!homo);
        }
        if (RGComite) {
            const bool comite = q->value(QStringLiteral("dircomite")).toString() == QLatin1String("Sim");
            rbComiteSim->setChecked(comite);
            rbComiteNao->setChecked(!comite);
        }
        edtNumProcesso->setText(q->value(QStringLiteral("dirprocesso")).toString());
        if (CmbTipoHomo) {
            QSignalBlocker b(CmbTipoHomo);
            CmbTipoHomo->setCurrentIndex(IndiceTipoHomologacao(q->value(QStringLiteral("dirtipohomologacao")).toString()));
            edtCartaGab->setText(q->value(QStringLiteral("dircarta")).toString());
        }
        // txtAdmOrgaoClick returns at once outside editing. In browse mode this is therefore the
        // only place the organ-dependent lists are filled before the bound combos are reloaded.
        if (!ed) {
            // The lists show the names of the stored keys.
            db::Connection &c = *selecao().ConexaoPrincipal();
            const QString org = q->value(QStringLiteral("orgCodigo")).toString();
            preenche(txtAdmCargo, CargosDoOrgao(c, org, mes()));
            if (txtFuncao)
                preenche(txtFuncao, FuncoesDoOrgao(c, org, mes()));
            if (cmbProcurador)
                preenche(cmbProcurador, PessoasFisicas(c, empresa(), mes()));
            CarregaCampos();
        }
    } else if (CmbTipoHomo) {
        QSignalBlocker b(CmbTipoHomo);
        CmbTipoHomo->setCurrentIndex(0);
    }
    // Recomputed on every call from the summary of the row's pesID.
    txtAdmCPF->setText(FormataCPFCNPJ(LeResumoPessoa(*selecao().ConexaoPrincipal(), empresa(), mes(),
                                                     q->value(QStringLiteral("pesID")))
                                          .documento));
    if (txtFuncao)
        txtFuncao->setEnabled(ed && txtFuncao->count() > 0);
    // A new row with no organ chosen yet has nothing to pick from, so position and function stay
    // off until an organ is chosen.
    if (inserindo() && txtAdmOrgao->currentIndex() < 0) {
        txtAdmCargo->setEnabled(false);
        if (txtFuncao)
            txtFuncao->setEnabled(false);
    }
    // The unbound controls simply follow the edit state.
    QList<QWidget *> escolhas{edtNumProcesso};
    if (rghomo)
        escolhas << rbHomoSim << rbHomoNao;
    if (RGComite)
        escolhas << rbComiteSim << rbComiteNao;
    if (CmbTipoHomo)
        escolhas << CmbTipoHomo;
    for (QWidget *w : std::as_const(escolhas))
        w->setEnabled(ed);
    // Run after the type combo is enabled, so the letter rule sees the current edit state.
    if (CmbTipoHomo)
        CmbTipoHomoChange();
    // Browse mode locks the attorney and posse date. In edit mode rghomoClick decides the date and
    // regraProcurador decides the attorney.
    if (!ed) {
        if (cmbProcurador) {
            cmbProcurador->setEnabled(false);
            BtnIncluirProcurador->setEnabled(false);
        }
        if (rghomo) {
            dtePosse->setEnabled(false);
            DefineCorControle(dtePosse, false);
        }
    } else {
        if (rghomo)
            rghomoClick();
        regraProcurador();
    }
}

void TfrmCadastraisAdminDet::CmbTipoHomoChange()
{
    if (!CmbTipoHomo)
        return;
    // The letter is usable only while editing with the type at index 1. Index 0 in edit mode makes
    // it read-only and disabled, and the lines below clear it.
    const bool carta = editando() && CmbTipoHomo->currentIndex() == 1;
    edtCartaGab->setReadOnly(!carta);
    edtCartaGab->setEnabled(carta);
    DefineCorControle(edtCartaGab, carta);
    // Viewing shows the stored letter; an edit without a letter type drops it.
    if (!carta && editando())
        edtCartaGab->clear();
}

// abrindo is true only from FormShow, where the row's stored choices should be kept.
void TfrmCadastraisAdminDet::txtAdmOrgaoClick(bool abrindo)
{
    db::Query *q = DataSource1();
    if (!q || !editando())
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QString org = txtAdmOrgao->currentData().toString();
    // Read before new values are written, so the lambda below can keep them.
    const QVariant cargoAtual = q->value(QStringLiteral("cgsID"));
    const QVariant funcAtual = q->value(QStringLiteral("funcid"));
    // An empty organ gives an empty list without querying.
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
    // The organ takes part in the attorney rule, so the rule is rerun after each organ change.
    regraProcurador();
    if (txtFuncao) {
        const QList<ItemLista> funcoes = org.isEmpty() ? QList<ItemLista>{} : FuncoesDoOrgao(c, org, mes());
        preenche(txtFuncao, funcoes);
        txtFuncao->setEnabled(!funcoes.isEmpty());
        setValor(QStringLiteral("funcid"), escolhe(funcoes, funcAtual, abrindo));
    }
    // Reloads the bound combos so they show the keys just written.
    CarregaCampos();
}

void TfrmCadastraisAdminDet::cmbAdmNomeClick()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    // The CPF follows the pesID the row now holds.
    txtAdmCPF->setText(FormataCPFCNPJ(
        LeResumoPessoa(*selecao().ConexaoPrincipal(), empresa(), mes(), q->value(QStringLiteral("pesID"))).documento));
    // The person's country decides whether an attorney is needed.
    regraProcurador();
}

void TfrmCadastraisAdminDet::regraProcurador()
{
    if (!cmbProcurador)
        return;
    db::Query *q = DataSource1();
    // Applies only in generations with an attorney combo and only while editing.
    if (!q || !editando())
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    const QVariant pes = q->value(QStringLiteral("pesID"));
    const ResumoPessoa r = LeResumoPessoa(c, empresa(), mes(), pes);
    // ExigeProcurador decides from the generation, the organ key, whether a person is set and that
    // person's country.
    const bool exige = ExigeProcurador(m_geracao, txtAdmOrgao->currentData().toString(), !vazio(pes), r.pais);
    // When no attorney is needed the controls are locked, but the stored attorney key is left as
    // it is.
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
    // Keeps the current attorney if the list still has it; otherwise takes the first entry, or
    // null for an empty list.
    const QVariant atual = q->value(QStringLiteral("PesIDProcurador"));
    bool manter = false;
    for (const ItemLista &i : l)
        manter = manter || (!atual.isNull() && i.chave.toString() == atual.toString());
    if (!manter)
        setValor(QStringLiteral("PesIDProcurador"), l.isEmpty() ? QVariant() : l.first().chave);
    // Reloads only the attorney field, not the whole form.
    CarregaCampos(QStringLiteral("PesIDProcurador"));
}

void TfrmCadastraisAdminDet::rghomoClick()
{
    if (!rghomo)
        return;
    // Não empties the posse date: the widget is set to its minimum and the column to null, then
    // locked. Sim leaves the date editable while editing.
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

// IncluiPessoa opens the person register for type "F". It returns false when nothing was added; on
// success pesID holds the new key.
void TfrmCadastraisAdminDet::btnIncluiPessoaClick()
{
    QString emp = empresa();
    QDate m = mes();
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("F"), pesID))
        return;
    preenche(cmbAdmNome, PessoasFisicas(*selecao().ConexaoPrincipal(), empresa(), mes()));
    // From Browse the dataset is put into edit, so the new key can be written.
    if (DataSource1()->state() == db::DatasetState::Browse)
        DataSource1()->edit();
    setValor(QStringLiteral("pesID"), pesID);
    CarregaCampos(QStringLiteral("pesID"));
    // Refreshes the CPF and reruns the attorney rule for the new person.
    cmbAdmNomeClick();
}

void TfrmCadastraisAdminDet::BtnIncluirProcuradorClick()
{
    QString emp = empresa();
    QDate m = mes();
    int pesID = -1;
    if (!TfrmCadPessoas::IncluiPessoa(emp, m, QStringLiteral("F"), pesID))
        return;
    // Reloads the attorney list so the new person can be chosen.
    regraProcurador();
}

// Writes the unbound controls back to the row before it is checked and posted.
void TfrmCadastraisAdminDet::completaLinha()
{
    if (rghomo) {
        const QString colHomo = m_geracao >= 4 ? QStringLiteral("dirEmpossado") : QStringLiteral("dirHomologado");
        // Not checked counts as Sim, so only an explicit Não stores "Não". The committee below
        // stores "Sim" only when its Sim button is checked.
        setValor(colHomo, rbHomoNao->isChecked() ? QStringLiteral("Não") : QStringLiteral("Sim"));
    }
    if (RGComite)
        setValor(QStringLiteral("dircomite"), rbComiteSim->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    setValor(QStringLiteral("dirprocesso"), edtNumProcesso->text());
    if (CmbTipoHomo) {
        setValor(QStringLiteral("dirtipohomologacao"), CmbTipoHomo->currentText());
        setValor(QStringLiteral("dircarta"), edtCartaGab->text());
    }
}

ErroCampo TfrmCadastraisAdminDet::verifica(const QVariantMap &linha, bool)
{
    // The process-number rule gets whether that field is enabled. Generation 1 also passes the
    // type text and letter; other generations pass empty strings.
    ErroCampo e = VerificaAdministrador(m_geracao, linha, edtNumProcesso->isEnabled(), edtNumProcesso->text(),
                                        CmbTipoHomo ? CmbTipoHomo->currentText() : QString(),
                                        edtCartaGab ? edtCartaGab->text() : QString());
    // Focus goes to the unbound field that failed, since CarregaCampos-bound fields are not
    // handled here.
    if (e.campo == QLatin1String("dirprocesso"))
        edtNumProcesso->setFocus();
    else if (e.campo == QLatin1String("dircarta"))
        edtCartaGab->setFocus();
    return e;
}

void TfrmCadastraisAdminDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // Both dialogs of the registration window say whether a row was posted,
    // so a caller adding an administrator learns it in any month.
    if (m_geracao >= 3) {
        if (button == NavigateBtn::nbPost)
            AdministradorConfirmado = true;
        else if (button == NavigateBtn::nbCancel)
            AdministradorConfirmado = false;
    }
    // The flag is set before the base action runs.
    TfrmRegistroDet::DBNavigatorQor1BeforeAction(button);
}

void TfrmCadastraisAdminDet::btnSairClick()
{
    // Leaving through "Sair" clears the flag in generations 3 and up.
    if (m_geracao >= 3)
        AdministradorConfirmado = false;
    TfrmRegistroDet::btnSairClick();
}

} // namespace qor
