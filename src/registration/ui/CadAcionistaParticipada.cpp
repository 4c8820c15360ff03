/*
 * Implements the dialog for one shareholder or participated-company entry of the organogram. It
 * holds the chosen person, totals and quantities for three share classes with derived percentages,
 * an optional corporate-act process and two flags. TipoOrganograma, Modo, Unidade, UnidadePai and
 * PessoaPai are read by Prepara and okClick, so they must be set first. Prepara adapts the
 * captions to the tree type and loads either the stored entry (alterar) or the parent's totals.
 * okClick inserts or updates the entry, while each flag click writes to the database at once.
 */
#include "registration/ui/CadAcionistaParticipada.h"
#include "registration/ui/JanelaCadastral.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"
#include "registration/ui/IncluiPessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// Captions of the three share classes. Every array indexed 0 to 2 in this file follows this order:
// ON, PN without vote, PN with vote.
const char *kClasses[3] = {"Ações ON", "Ações PN sem direito a voto", "Ações PN com direito a voto"};

// An empty optional shows a blank box instead of 0.
QString textoValor(const std::optional<double> &v) { return v ? FormataValor(*v, QStringLiteral("#,##0.####")) : QString(); }

} // namespace

TfrmCadAcionistaParticipada::TfrmCadAcionistaParticipada(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmCadAcionistaParticipada"));
    resize(520, 420);
    auto *lay = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nome:"), this));
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setReadOnly(true);
    DefineCorControle(txtNome, false);
    topo->addWidget(txtNome, 1);
    btnIncluiAcionista = new QPushButton(QStringLiteral("..."), this);
    btnIncluiAcionista->setObjectName(QStringLiteral("btnIncluiAcionista"));
    btnIncluiAcionista->setToolTip(QStringLiteral("Escolhe a pessoa"));
    topo->addWidget(btnIncluiAcionista);
    lay->addLayout(topo);
    for (int i = 0; i < 3; ++i) {
        auto *g = new QGroupBox(QString::fromUtf8(kClasses[i]), this);
        auto *gl = new QGridLayout(g);
        const char *titulos[3] = {"Total", "Quantidade", "Percentual"};
        // Pointers to the member slots let one loop create the three boxes of a class and store
        // each one in its own array.
        QLineEdit **edits[3] = {&edtTotal[i], &edtQuantidade[i], &edtPercentual[i]};
        for (int k = 0; k < 3; ++k) {
            gl->addWidget(new QLabel(QString::fromUtf8(titulos[k]), g), 0, k);
            auto *e = new QLineEdit(g);
            // Produces names such as edtTotal1, edtQuantidade2 and edtPercentual3, with classes
            // numbered from 1.
            e->setObjectName(QStringLiteral("edt%1%2").arg(QString::fromUtf8(titulos[k])).arg(i + 1));
            e->setAlignment(Qt::AlignRight);
            gl->addWidget(e, 1, k);
            *edits[k] = e;
        }
        // The percentage is computed only by AcoesChange, so the user cannot type in it.
        edtPercentual[i]->setReadOnly(true);
        edtPercentual[i]->setText(QStringLiteral("0,00"));
        DefineCorControle(edtPercentual[i], false);
        // textEdited fires only on user typing, not on setText. Prepara therefore calls
        // AcoesChange itself after filling the boxes.
        connect(edtTotal[i], &QLineEdit::textEdited, this, [this] { AcoesChange(); });
        connect(edtQuantidade[i], &QLineEdit::textEdited, this, [this] { AcoesChange(); });
        lay->addWidget(g);
    }
    auto *proc = new QHBoxLayout;
    proc->addWidget(new QLabel(QStringLiteral("Processo"), this));
    dbProcesso = new QComboBox(this);
    dbProcesso->setObjectName(QStringLiteral("dbProcesso"));
    proc->addWidget(dbProcesso, 1);
    lay->addLayout(proc);
    auto *flags = new QHBoxLayout;
    chkPulverizado = new QCheckBox(QStringLiteral("Pulverizado"), this);
    chkPulverizado->setObjectName(QStringLiteral("chkPulverizado"));
    chkNA = new QCheckBox(QStringLiteral("Preenchimento não aplicável"), this);
    chkNA->setObjectName(QStringLiteral("chkNA"));
    flags->addWidget(chkPulverizado);
    flags->addWidget(chkNA);
    flags->addStretch(1);
    lay->addLayout(flags);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);

    // The OK, choose and flag handlers run through ExecutaProtegido. Cancel runs directly.
    connect(btnIncluiAcionista, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { okClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(chkPulverizado, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { flagClick(true); }); });
    connect(chkNA, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { flagClick(false); }); });
}

void TfrmCadAcionistaParticipada::Prepara(const QString &empresa, const QDate &mes)
{
    m_empresa = empresa;
    m_mes = mes;
    const bool acionistas = TipoOrganograma == Organograma::Acionistas;
    setWindowTitle(acionistas ? QStringLiteral("Cadastro de Acionista") : QStringLiteral("Cadastro de Participada"));
    chkNA->setText(acionistas ? QStringLiteral("Preenchimento não aplicável") : QStringLiteral("Sem participação"));
    // A process can be chosen only for shareholders. For participations the combo holds just the
    // blank item.
    dbProcesso->setEnabled(acionistas);
    db::Connection &c = *selecao().ConexaoPrincipal();
    dbProcesso->clear();
    // The blank first item means no process, and its data is a null QVariant.
    dbProcesso->addItem(QString(), QVariant());
    if (acionistas)
        for (const ItemLista &i : ProcessosAtoSocietario(c, empresa))
            dbProcesso->addItem(i.texto + QStringLiteral(" - ") + i.extra, i.chave);
    // The totals belong to the company whose shares are held, the quantities
    // to the relation: each box takes its field's hint.
    RegistraCamposAcoes(this, edtTotal, edtQuantidade, acionistas ? 0 : 1);
    if (Modo == QLatin1String("alterar")) {
        // In alterar mode the person of the entry cannot be changed.
        btnIncluiAcionista->setEnabled(false);
        const cadastro::Unidade u = LeUnidade(c, empresa, mes, TipoOrganograma, Unidade);
        PessoaEscolhida = u.pessoa;
        PessoaPai = u.pessoaPai;
        const std::optional<double> *qs[3] = {&u.quantidades.on, &u.quantidades.pnSemVoto, &u.quantidades.pnComVoto};
        const std::optional<double> *ts[3] = {&u.totais.on, &u.totais.pnSemVoto, &u.totais.pnComVoto};
        for (int i = 0; i < 3; ++i) {
            edtQuantidade[i]->setText(textoValor(*qs[i]));
            edtTotal[i]->setText(textoValor(*ts[i]));
        }
        // findData gives -1 when the stored process is not in the list, and max turns that into
        // the blank item.
        dbProcesso->setCurrentIndex(std::max(0, dbProcesso->findData(u.atsid)));
        txtNome->setText(NomePessoa(c, empresa, mes, PessoaEscolhida));
        habilitaAcoes(true);
        carregaFlags();
        // The boxes were filled with setText, which does not emit textEdited, so the percentages
        // are recomputed here.
        AcoesChange();
    } else {
        // In a new entry the boxes stay disabled until EscolhePessoa enables them.
        habilitaAcoes(false);
        if (acionistas) {
            // The totals are the parent's: the company whose shares are held.
            const Acoes t = TotaisPessoa(c, empresa, mes, PessoaPai);
            edtTotal[0]->setText(textoValor(t.on));
            edtTotal[1]->setText(textoValor(t.pnSemVoto));
            edtTotal[2]->setText(textoValor(t.pnComVoto));
        }
    }
}

void TfrmCadAcionistaParticipada::habilitaAcoes(bool sim)
{
    for (int i = 0; i < 3; ++i) {
        edtTotal[i]->setEnabled(sim);
        edtQuantidade[i]->setEnabled(sim);
    }
    chkPulverizado->setEnabled(sim);
    chkNA->setEnabled(sim);
}

void TfrmCadAcionistaParticipada::carregaFlags()
{
    const FlagsPessoa f = LeFlags(*selecao().ConexaoPrincipal(), m_empresa, m_mes, PessoaEscolhida);
    const bool acionistas = TipoOrganograma == Organograma::Acionistas;
    QSignalBlocker b1(chkPulverizado), b2(chkNA);
    // The stored flags keep separate values for the shareholder and participation roles, and the
    // tree type decides which pair is shown.
    chkPulverizado->setChecked(acionistas ? f.acionistaPulverizada : f.participPulverizada);
    chkNA->setChecked(acionistas ? f.acionistaNaoPreenchida : f.participNaoPreenchida);
}

void TfrmCadAcionistaParticipada::EscolhePessoa(int pesID)
{
    // A non-positive id keeps the previous person and name, but the boxes are enabled either way.
    if (pesID > 0) {
        PessoaEscolhida = pesID;
        db::Connection &c = *selecao().ConexaoPrincipal();
        txtNome->setText(NomePessoa(c, m_empresa, m_mes, pesID));
        // For participations the new person's stored flags are shown. For shareholders the boxes
        // keep their state.
        if (TipoOrganograma == Organograma::Participadas)
            carregaFlags();
    }
    habilitaAcoes(true);
}

void TfrmCadAcionistaParticipada::btnIncluiClick()
{
    // The third argument is true when choosing for the participated-companies tree.
    EscolhePessoa(TfrmIncluiPessoa::EscolhePessoa(m_empresa, PessoaPai, TipoOrganograma == Organograma::Participadas, m_mes));
}

void TfrmCadAcionistaParticipada::AcoesChange()
{
    for (int i = 0; i < 3; ++i) {
        double q = 0, t = 0;
        try {
            // An empty box counts as 0. If either parse throws, both values of that class become 0
            // and the percentage is still written.
            q = edtQuantidade[i]->text().trimmed().isEmpty() ? 0 : TextoParaValor(edtQuantidade[i]->text().trimmed());
            t = edtTotal[i]->text().trimmed().isEmpty() ? 0 : TextoParaValor(edtTotal[i]->text().trimmed());
        } catch (const std::exception &) {
            q = t = 0;
        }
        edtPercentual[i]->setText(FormataValor(Percentual(q, t), QStringLiteral("#,##0.0000")));
    }
}

void TfrmCadAcionistaParticipada::okClick()
{
    // Saving needs both a shown name and a positive person id.
    if (txtNome->text().isEmpty() || PessoaEscolhida <= 0) {
        showInformation(QString::fromUtf8(kMsgEscolhaPessoa));
        return;
    }
    cadastro::Unidade u;
    u.tipo = TipoOrganograma;
    u.unidadePai = UnidadePai;
    u.pessoaPai = PessoaPai;
    u.pessoa = PessoaEscolhida;
    u.unidade = Unidade;
    std::optional<double> *qs[3] = {&u.quantidades.on, &u.quantidades.pnSemVoto, &u.quantidades.pnComVoto};
    std::optional<double> *ts[3] = {&u.totais.on, &u.totais.pnSemVoto, &u.totais.pnComVoto};
    for (int i = 0; i < 3; ++i) {
        const QString titulo = QString::fromUtf8(kClasses[i]);
        *qs[i] = LeQuantidade(edtQuantidade[i]->text(), titulo);
        *ts[i] = LeQuantidade(edtTotal[i]->text(), titulo);
    }
    // The blank item yields a null atsid.
    u.atsid = dbProcesso->currentData();
    db::Connection &c = *selecao().ConexaoPrincipal();
    // Modo alterar updates the entry in Unidade, and any other mode inserts a new entry.
    if (Modo == QLatin1String("alterar"))
        AlteraUnidade(c, m_empresa, m_mes, u);
    else
        InsereUnidade(c, m_empresa, m_mes, u);
    // If the save throws, these lines are skipped, so m_gravou stays false and the dialog stays
    // open.
    m_gravou = true;
    setModalResult(mrOk);
    Close();
}

void TfrmCadAcionistaParticipada::btnCancelarClick()
{
    setModalResult(mrCancel);
    Close();
}

void TfrmCadAcionistaParticipada::flagClick(bool pulverizado)
{
    // Without a chosen person nothing is written; the box keeps whatever the click gave it.
    if (PessoaEscolhida <= 0)
        return;
    QCheckBox *box = pulverizado ? chkPulverizado : chkNA;
    // The flag is stored at once, not on OK. The boxes are reloaded after success and after
    // failure, and on failure the error is rethrown to ExecutaProtegido, so the boxes never show a
    // state that was not stored.
    try {
        DefineFlag(*selecao().ConexaoPrincipal(), m_empresa, m_mes, PessoaEscolhida, TipoOrganograma,
                   pulverizado ? FlagParticipacao::Pulverizado : FlagParticipacao::NaoAplicavel, box->isChecked(), true);
    } catch (...) {
        carregaFlags();
        throw;
    }
    carregaFlags();
}

} // namespace qor
