/*
 * Builds the page's widgets and drives them. CarregaEmpresas fills the person combo and the
 * process combo for a company and month. cmbAcionistasClick reads the chosen person's flags and
 * links, and CarregaQuantidades fills the share boxes for the selected link. Typed quantities are
 * held until GravaQuantidades writes them for the row kept in m_linhaGravada; each path that
 * changes the person, the row or the list calls it first, so edits reach the link they were typed
 * for. Adding or removing a link writes at once and reloads through CarregaEmpresas.
 */
#include "registration/ui/PaginaAcionistasLista.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"
#include "registration/ui/IncluiPessoa.h"
#include "registration/ui/JanelaCadastral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// Adds to the stack a notice page with a bold title over a wrapped text. The object name given
// here is what MostraPreenchimento searches for, so it must match the names that method builds.
QWidget *paginaAvisoAcionistas(QStackedWidget *pilha, const char *nome, const QString &titulo, const QString &texto)
{
    auto *w = new QWidget(pilha);
    w->setObjectName(QLatin1String(nome));
    auto *v = new QVBoxLayout(w);
    auto *t = new QLabel(titulo, w);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    v->addWidget(t);
    auto *l = new QLabel(texto, w);
    l->setWordWrap(true);
    v->addWidget(l);
    v->addStretch(1);
    pilha->addWidget(w);
    return w;
}

// Reads one box as an optional quantity through LeQuantidade, passing the field's title along with
// the text.
std::optional<double> valorDaCaixa(QLineEdit *e, const QString &titulo) { return LeQuantidade(e->text(), titulo); }

// An absent quantity shows as an empty box rather than a zero; a present one is formatted with the
// pattern given here.
QString textoQuantidade(const std::optional<double> &v) { return v ? FormataValor(*v, QStringLiteral("#,##0.####")) : QString(); }

// All database reads and writes of the page go through this one connection taken from selecao().
db::Connection &conexaoAcionistas() { return selecao().conexao(); }

} // namespace

// Layout from top to bottom: a group with the person combo, the read-only name and a stack of two
// option pages, then a content stack. The content stack's first page is the grid with the share
// boxes and the process combo, followed by four notice pages.
PaginaAcionistasLista::PaginaAcionistasLista(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlAcionistasLista"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    auto *grupo = new QGroupBox(QStringLiteral("Empresa:"), this);
    auto *gl = new QGridLayout(grupo);
    cmbAcionistas = new QComboBox(grupo);
    cmbAcionistas->setObjectName(QStringLiteral("cmbAcionistas"));
    cmbAcionistas->setMinimumWidth(160);
    txtNomePessoa = new QLineEdit(grupo);
    txtNomePessoa->setObjectName(QStringLiteral("txtNomePessoa"));
    SomenteLeituraCadastro(txtNomePessoa);
    gl->addWidget(cmbAcionistas, 0, 0);
    gl->addWidget(txtNomePessoa, 0, 1);
    pgcOpcoes = new QStackedWidget(grupo);
    // Builds one option page with two check boxes, stores them through the reference parameters
    // and routes both boxes' clicks to opcaoClick with the box clicked. The two calls below add
    // the shareholder page first and the holdings page second, which are the indexes 0 and 1 that
    // CarregaEmpresas selects by modo.
    auto opcoes = [this](const char *nome, QCheckBox *&a, const char *na, const QString &ta, QCheckBox *&b, const char *nb,
                         const QString &tb) {
        auto *w = new QWidget(pgcOpcoes);
        w->setObjectName(QLatin1String(nome));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        a = new QCheckBox(ta, w);
        a->setObjectName(QLatin1String(na));
        b = new QCheckBox(tb, w);
        b->setObjectName(QLatin1String(nb));
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        pgcOpcoes->addWidget(w);
        for (QCheckBox *c : {a, b})
            connect(c, &QCheckBox::clicked, this, [this, c] { ExecutaProtegido([this, c] { opcaoClick(c); }); });
    };
    opcoes("Acionistas", chkPulverizadoAcionistas, "chkPulverizadoAcionistas", QStringLiteral("Pulverizado"), chkNAAcionistas,
           "chkNAAcionistas", QStringLiteral("Preenchimento não aplicável"));
    opcoes("Participadas", chkNAParticipadas, "chkNAParticipadas", QStringLiteral("Sem participação"),
           chkPulverizadoParticipadas, "chkPulverizadoParticipadas", QStringLiteral("Pulverizado"));
    gl->addWidget(pgcOpcoes, 1, 0, 1, 2);
    lay->addWidget(grupo);

    pgcConteudo = new QStackedWidget(this);
    auto *grade = new QWidget(pgcConteudo);
    grade->setObjectName(QStringLiteral("GridAcionista"));
    auto *gv = new QVBoxLayout(grade);
    gv->setContentsMargins(0, 0, 0, 0);
    auto *topo = new QHBoxLayout;
    lblTipoParticipacao = new QLabel(QStringLiteral("Acionistas"), grade);
    lblTipoParticipacao->setObjectName(QStringLiteral("lblTipoParticipacao"));
    btnIncluiAcionista = new QPushButton(QStringLiteral("Incluir"), grade);
    btnIncluiAcionista->setObjectName(QStringLiteral("btnIncluiAcionista"));
    btnExcluiAcionista = new QPushButton(QStringLiteral("Excluir"), grade);
    btnExcluiAcionista->setObjectName(QStringLiteral("btnExcluiAcionista"));
    topo->addWidget(lblTipoParticipacao);
    topo->addStretch(1);
    topo->addWidget(btnIncluiAcionista);
    topo->addWidget(btnExcluiAcionista);
    gv->addLayout(topo);
    grdAcionistas = new QTableWidget(0, 2, grade);
    grdAcionistas->setObjectName(QStringLiteral("grdAcionistas"));
    grdAcionistas->setHorizontalHeaderLabels({QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome")});
    grdAcionistas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAcionistas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAcionistas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAcionistas->verticalHeader()->hide();
    grdAcionistas->horizontalHeader()->setStretchLastSection(true);
    grdAcionistas->setColumnWidth(0, 150);
    gv->addWidget(grdAcionistas, 1);

    auto *acoes = new QGridLayout;
    acoes->addWidget(new QLabel(QStringLiteral("Total"), grade), 0, 1);
    acoes->addWidget(new QLabel(QStringLiteral("Quantidade"), grade), 0, 2);
    acoes->addWidget(new QLabel(QStringLiteral("Percentual"), grade), 0, 3);
    // Each share kind names its title and its three boxes through pointers to the members, so one
    // loop can create, name and store every box.
    struct Linha {
        const char *titulo;
        QLineEdit **total, **qtd, **perc;
        const char *nTotal, *nQtd, *nPerc;
    };
    const Linha linhas[] = {
        {"Ações ON", &txtTotalAcoesON, &txtQtdAcoesON, &txtPercAcoesON, "txtTotalAcoesON", "txtQtdAcoesON", "txtPercAcoesON"},
        {"Ações PN sem direito a voto", &txtTotalAcoesPNSV, &txtQtdAcoesPNSV, &txtPercAcoesPNSV, "txtTotalAcoesPNSV",
         "txtQtdAcoesPNSV", "txtPercAcoesPNSV"},
        {"Ações PN com direito a voto", &txtTotalAcoesPNCV, &txtQtdAcoesPNCV, &txtPercAcoesPNCV, "txtTotalAcoesPNCV",
         "txtQtdAcoesPNCV", "txtPercAcoesPNCV"},
    };
    int r = 1;
    for (const Linha &l : linhas) {
        acoes->addWidget(new QLabel(QString::fromUtf8(l.titulo), grade), r, 0);
        int col = 1;
        // Creates the total, quantity and percentage boxes in columns 1, 2 and 3, under the
        // headers placed in row 0.
        for (auto [e, nome] : {std::pair{l.total, l.nTotal}, std::pair{l.qtd, l.nQtd}, std::pair{l.perc, l.nPerc}}) {
            *e = new QLineEdit(grade);
            (*e)->setObjectName(QLatin1String(nome));
            (*e)->setAlignment(Qt::AlignRight);
            (*e)->setMaxLength(14);
            acoes->addWidget(*e, r, col++);
        }
        // The percentage is only ever computed by AcoesChange, so its box is read-only and starts
        // at 0,00.
        SomenteLeituraCadastro(*l.perc);
        (*l.perc)->setText(QStringLiteral("0,00"));
        // Only user typing raises textEdited; setText does not. So the loads done by
        // CarregaQuantidades never mark the link as changed, and only real edits make
        // GravaQuantidades write.
        for (QLineEdit *e : {*l.total, *l.qtd})
            connect(e, &QLineEdit::textEdited, this, [this] {
                m_alterado = true;
                AcoesChange();
            });
        ++r;
    }
    gv->addLayout(acoes);
    auto *proc = new QHBoxLayout;
    lblProcesso = new QLabel(QStringLiteral("Processo:"), grade);
    dbProcesso = new QComboBox(grade);
    dbProcesso->setObjectName(QStringLiteral("dbProcesso"));
    dbProcesso->setMinimumWidth(260);
    proc->addWidget(lblProcesso);
    proc->addWidget(dbProcesso, 1);
    gv->addLayout(proc);
    pgcConteudo->addWidget(grade);
    // The notice pages follow the grid in the stack. MostraPreenchimento finds each page by its
    // object name, not by its position.
    paginaAvisoAcionistas(pgcConteudo, "AcionistasPulverizado", QStringLiteral("Acionistas: Pulverizado"),
                          QStringLiteral("A empresa selecionada não tem qualquer acionista que possua 5% ou mais do capital social"));
    paginaAvisoAcionistas(pgcConteudo, "ParticipadasPulverizado", QStringLiteral("Participadas: Pulverizado"),
                          QStringLiteral("A empresa selecionada não possui 5% ou mais do capital social de qualquer outra empresa"));
    paginaAvisoAcionistas(pgcConteudo, "AcionistasNA", QStringLiteral("Acionistas: Preenchimento não aplicável"),
                          QStringLiteral("Devido à natureza jurídica da empresa selecionada, não é possível informar seus acionistas"));
    paginaAvisoAcionistas(pgcConteudo, "ParticipadasNA", QStringLiteral("Participadas: Sem participação"),
                          QStringLiteral("A empresa não possui participação acionária permanente em qualquer empresa."));
    lay->addWidget(pgcConteudo, 1);

    connect(cmbAcionistas, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbAcionistasClick(); }); });
    // carregaLista sets m_carregando while it rebuilds the rows. This keeps the selection changes
    // it causes from loading, and possibly writing, quantities against a half-built list;
    // carregaLista loads them itself at the end.
    connect(grdAcionistas, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_carregando)
            ExecutaProtegido([this] { CarregaQuantidades(); });
    });
    connect(btnIncluiAcionista, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiAcionistaClick(); }); });
    connect(btnExcluiAcionista, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnExcluiAcionistaClick(); }); });
    connect(dbProcesso, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { dbProcessoClick(); }); });
}

// An empty combo (index -1) gives 0 as the person key.
int PaginaAcionistasLista::pessoaEscolhida() const
{
    return cmbAcionistas->currentIndex() < 0 ? 0 : cmbAcionistas->currentData().toInt();
}

// With no selection but at least one link, the first row counts as selected; -1 is returned only
// when there are no links.
int PaginaAcionistasLista::linhaSelecionada() const
{
    const QList<QTableWidgetItem *> s = grdAcionistas->selectedItems();
    return s.isEmpty() ? (vinculos.isEmpty() ? -1 : 0) : s.first()->row();
}

// Indexes outside the grid's rows are ignored.
void PaginaAcionistasLista::selecionaLinha(int linha)
{
    if (linha >= 0 && linha < grdAcionistas->rowCount())
        grdAcionistas->selectRow(linha);
}

void PaginaAcionistasLista::CarregaEmpresas(ModoParticipacao m, const QString &empresa, const QDate &mes)
{
    // Pending quantities are written while m_empresa, m_mes and vinculos still describe the old
    // list, because GravaQuantidades uses them.
    GravaQuantidades();
    // outraEmpresa is computed before the members are overwritten just below.
    const bool outraEmpresa = empresa != m_empresa || mes != m_mes;
    modo = m;
    m_empresa = empresa;
    m_mes = mes;
    pgcOpcoes->setCurrentIndex(modo == ModoParticipacao::Participadas ? 1 : 0);
    lblTipoParticipacao->setText(modo == ModoParticipacao::Participadas ? QStringLiteral("Participadas") : QStringLiteral("Acionistas"));
    db::Connection &c = conexaoAcionistas();
    // The chosen person is kept only when company and month stay the same; otherwise lembrada is
    // 0. When findData finds no item with that key, the first item is taken, or -1 if the combo is
    // empty.
    const int lembrada = outraEmpresa ? 0 : pessoaEscolhida();
    const QList<int> ids = ListaEmpresasLigadas(c, empresa, mes, 0, modo);
    {
        // The combo is rebuilt with its signals blocked; the page is refreshed once by the
        // explicit cmbAcionistasClick call at the end.
        QSignalBlocker b(cmbAcionistas);
        cmbAcionistas->clear();
        for (const ItemLista &p : PessoasLigadas(c, empresa, mes, ids, modo))
            cmbAcionistas->addItem(p.extra + QStringLiteral("; ") + p.texto, p.chave);
        const int i = cmbAcionistas->findData(lembrada);
        cmbAcionistas->setCurrentIndex(i >= 0 ? i : (cmbAcionistas->count() ? 0 : -1));
    }
    QSignalBlocker b(dbProcesso);
    dbProcesso->clear();
    // The leading empty item with null data stands for no process. CarregaQuantidades falls back
    // to it for links without a process.
    dbProcesso->addItem(QString(), QVariant());
    for (const ItemLista &p : ProcessosAtoSocietario(c, empresa))
        dbProcesso->addItem(p.texto, p.chave);
    cmbAcionistasClick();
}

void PaginaAcionistasLista::cmbAcionistasClick()
{
    // This runs before carregaLista replaces vinculos, since m_linhaGravada indexes the old list.
    GravaQuantidades();
    db::Connection &c = conexaoAcionistas();
    const int pessoa = pessoaEscolhida();
    txtNomePessoa->setText(NomePessoa(c, m_empresa, m_mes, pessoa));
    const FlagsPessoa f = LeFlags(c, m_empresa, m_mes, pessoa);
    const QPair<QCheckBox *, bool> caixas[] = {{chkPulverizadoAcionistas, f.acionistaPulverizada},
                                               {chkNAAcionistas, f.acionistaNaoPreenchida},
                                               {chkPulverizadoParticipadas, f.participPulverizada},
                                               {chkNAParticipadas, f.participNaoPreenchida}};
    // The boxes are set with their signals blocked so that showing the stored flags does not reach
    // opcaoClick and write them back.
    for (const auto &[caixa, valor] : caixas) {
        QSignalBlocker b(caixa);
        caixa->setChecked(valor);
    }
    // The list is loaded first because MostraProcesso below depends on vinculos being current.
    carregaLista();
    MostraPreenchimento();
    // The process belongs to the links of shareholders only.
    MostraProcesso(modo == ModoParticipacao::Acionistas && !vinculos.isEmpty());
}

// Rebuilds the grid from the chosen person's links and selects the first row, with m_carregando
// silencing the selection signal. m_linhaGravada is reset to -1 before CarregaQuantidades, so its
// GravaQuantidades call cannot write old edits into a row of the new list.
void PaginaAcionistasLista::carregaLista()
{
    m_carregando = true;
    vinculos = VinculosDe(conexaoAcionistas(), m_empresa, m_mes, pessoaEscolhida(), modo);
    grdAcionistas->setRowCount(vinculos.size());
    for (int r = 0; r < vinculos.size(); ++r) {
        grdAcionistas->setItem(r, 0, new QTableWidgetItem(vinculos.at(r).documento));
        grdAcionistas->setItem(r, 1, new QTableWidgetItem(vinculos.at(r).nome));
    }
    // Removal is possible only when there is a link to remove.
    btnExcluiAcionista->setEnabled(!vinculos.isEmpty());
    if (!vinculos.isEmpty())
        grdAcionistas->selectRow(0);
    m_carregando = false;
    m_linhaGravada = -1;
    CarregaQuantidades();
}

// Picks the content page for the side given by modo. A checked pulverized box wins, then a checked
// not-applicable box; otherwise the grid is shown. For example, in Participadas mode with only
// chkNAParticipadas checked, the page shown is ParticipadasNA.
void PaginaAcionistasLista::MostraPreenchimento()
{
    const bool participadas = modo == ModoParticipacao::Participadas;
    QCheckBox *pulverizado = participadas ? chkPulverizadoParticipadas : chkPulverizadoAcionistas;
    QCheckBox *na = participadas ? chkNAParticipadas : chkNAAcionistas;
    const char *pagina = pulverizado->isChecked() ? (participadas ? "ParticipadasPulverizado" : "AcionistasPulverizado")
        : na->isChecked()                         ? (participadas ? "ParticipadasNA" : "AcionistasNA")
                                                  : "GridAcionista";
    for (int i = 0; i < pgcConteudo->count(); ++i)
        if (pgcConteudo->widget(i)->objectName() == QLatin1String(pagina))
            pgcConteudo->setCurrentIndex(i);
}

void PaginaAcionistasLista::opcaoClick(QCheckBox *box)
{
    // The box decides both arguments of the flag. For example, chkNAParticipadas gives the side
    // Participadas and the kind NaoAplicavel, and chkPulverizadoAcionistas gives Acionistas and
    // Pulverizado.
    const bool acionistas = box == chkPulverizadoAcionistas || box == chkNAAcionistas;
    const bool pulverizado = box == chkPulverizadoAcionistas || box == chkPulverizadoParticipadas;
    const bool marcado = box->isChecked();
    try {
        // The flag is written at once. If DefineFlag throws EQorError, the box is turned back
        // without signals, the message is shown and the page stays as it was.
        DefineFlag(conexaoAcionistas(), m_empresa, m_mes, pessoaEscolhida(),
                   acionistas ? Organograma::Acionistas : Organograma::Participadas,
                   pulverizado ? FlagParticipacao::Pulverizado : FlagParticipacao::NaoAplicavel, marcado);
    } catch (const EQorError &e) {
        QSignalBlocker b(box);
        box->setChecked(!marcado);
        showError(e.message());
        return;
    }
    // The two options of a side exclude each other on screen: checking one unchecks its pair here,
    // with signals blocked so opcaoClick is not called for the pair.
    if (marcado) {
        QCheckBox *par = box == chkPulverizadoAcionistas ? chkNAAcionistas
            : box == chkNAAcionistas                     ? chkPulverizadoAcionistas
            : box == chkPulverizadoParticipadas          ? chkNAParticipadas
                                                         : chkPulverizadoParticipadas;
        QSignalBlocker b(par);
        par->setChecked(false);
    }
    MostraPreenchimento();
}

void PaginaAcionistasLista::CarregaQuantidades()
{
    // Writes the edits of the row the boxes belonged to before they are overwritten with the newly
    // selected row's values.
    GravaQuantidades();
    const int linha = linhaSelecionada();
    db::Connection &c = conexaoAcionistas();
    Acoes q, t;
    // With no valid row, q and t stay default-constructed, so every box is emptied and then
    // disabled below.
    if (linha >= 0 && linha < vinculos.size()) {
        const VinculoAcionista &v = vinculos.at(linha);
        q = QuantidadesVinculo(c, m_empresa, m_mes, v.acionista, v.participada);
        // The totals belong to the participated person of the link, not to the link itself.
        t = TotaisPessoa(c, m_empresa, m_mes, v.participada);
        QSignalBlocker b(dbProcesso);
        const int i = dbProcesso->findData(v.atsid);
        // A null process, or a key not present in the combo, selects the empty item at index 0.
        dbProcesso->setCurrentIndex(v.atsid.isNull() || i < 0 ? 0 : i);
    }
    // Records which row the boxes now hold, so a later GravaQuantidades writes to this link even
    // after the selection has moved on.
    m_linhaGravada = linha;
    txtTotalAcoesON->setText(textoQuantidade(t.on));
    txtTotalAcoesPNSV->setText(textoQuantidade(t.pnSemVoto));
    txtTotalAcoesPNCV->setText(textoQuantidade(t.pnComVoto));
    txtQtdAcoesON->setText(textoQuantidade(q.on));
    txtQtdAcoesPNSV->setText(textoQuantidade(q.pnSemVoto));
    txtQtdAcoesPNCV->setText(textoQuantidade(q.pnComVoto));
    for (QLineEdit *e : {txtTotalAcoesON, txtTotalAcoesPNSV, txtTotalAcoesPNCV, txtQtdAcoesON, txtQtdAcoesPNSV, txtQtdAcoesPNCV})
        HabilitaControleCadastro(e, linha >= 0);
    // Filling the boxes is not an edit. AcoesChange then recomputes the three percentages from the
    // loaded values.
    m_alterado = false;
    AcoesChange();
}

// For each share kind, parses the total and the quantity, and shows Percentual(qtd, total) with
// the pattern 0.000. If the total fails to parse, both values stay 0. If only the quantity fails,
// the total keeps its parsed value and the quantity is 0.
void PaginaAcionistasLista::AcoesChange()
{
    const QLineEdit *pares[][3] = {{txtTotalAcoesON, txtQtdAcoesON, txtPercAcoesON},
                                   {txtTotalAcoesPNSV, txtQtdAcoesPNSV, txtPercAcoesPNSV},
                                   {txtTotalAcoesPNCV, txtQtdAcoesPNCV, txtPercAcoesPNCV}};
    for (const auto &p : pares) {
        double total = 0, qtd = 0;
        try {
            total = TextoParaValor(p[0]->text().trimmed());
            qtd = TextoParaValor(p[1]->text().trimmed());
        } catch (const std::exception &) {
            // A text that is no number yet shows no percentage.
        }
        // const_cast is needed only because the table holds const pointers; the box written is one
        // of the page's own members.
        const_cast<QLineEdit *>(p[2])->setText(FormataValor(Percentual(qtd, total), QStringLiteral("0.000")));
    }
}

void PaginaAcionistasLista::GravaQuantidades()
{
    // Nothing is written unless there is typing pending and m_linhaGravada still indexes vinculos.
    // A reset to -1, or a list that shrank, skips the write.
    if (!m_alterado || m_linhaGravada < 0 || m_linhaGravada >= vinculos.size())
        return;
    const VinculoAcionista v = vinculos.at(m_linhaGravada);
    const Acoes q{valorDaCaixa(txtQtdAcoesON, QStringLiteral("Ações ON")),
                  valorDaCaixa(txtQtdAcoesPNSV, QStringLiteral("Ações PN sem direito a voto")),
                  valorDaCaixa(txtQtdAcoesPNCV, QStringLiteral("Ações PN com direito a voto"))};
    const Acoes t{valorDaCaixa(txtTotalAcoesON, QStringLiteral("Ações ON")),
                  valorDaCaixa(txtTotalAcoesPNSV, QStringLiteral("Ações PN sem direito a voto")),
                  valorDaCaixa(txtTotalAcoesPNCV, QStringLiteral("Ações PN com direito a voto"))};
    // The link's quantities and the participated person's totals are written in one call.
    // m_alterado is cleared only after it, so a write that throws leaves the edit still pending.
    GravaAcoesVinculo(conexaoAcionistas(), m_empresa, m_mes, v.acionista, v.participada, q, t);
    m_alterado = false;
}

void PaginaAcionistasLista::btnIncluiAcionistaClick()
{
    // Pending quantities are written first, because the reload at the end replaces the boxes'
    // contents.
    GravaQuantidades();
    const int pessoa = pessoaEscolhida();
    const bool participadas = modo == ModoParticipacao::Participadas;
    const int escolhida = TfrmIncluiPessoa::EscolhePessoa(m_empresa, pessoa, participadas, m_mes);
    // A result of 0 or less means no person was chosen.
    if (escolhida <= 0)
        return;
    Espera espera;
    // The argument order swaps with modo. In Participadas the current person comes first and the
    // chosen one second; for shareholders it is the other way round.
    if (participadas)
        InsereVinculo(conexaoAcionistas(), m_empresa, m_mes, pessoa, escolhida);
    else
        InsereVinculo(conexaoAcionistas(), m_empresa, m_mes, escolhida, pessoa);
    // Company and month are unchanged, so the reload keeps the same person chosen and shows the
    // new link.
    CarregaEmpresas(modo, m_empresa, m_mes);
}

void PaginaAcionistasLista::btnExcluiAcionistaClick()
{
    const int linha = linhaSelecionada();
    if (linha < 0 || linha >= vinculos.size())
        return;
    // The typed quantities of the link that goes are dropped.
    m_alterado = false;
    const VinculoAcionista v = vinculos.at(linha);
    db::Connection &c = conexaoAcionistas();
    // PlanejaRemocaoVinculo decides which links go with this one and whether the user must confirm
    // first.
    const RemocaoVinculo r = PlanejaRemocaoVinculo(c, m_empresa, m_mes, v.acionista, v.participada, modo);
    if (r.pergunta && !askYesNo(QString::fromUtf8(kPerguntaRemoveVinculo)))
        return;
    ExcluiVinculos(c, m_empresa, m_mes, r.excluir);
    CarregaEmpresas(modo, m_empresa, m_mes);
}

void PaginaAcionistasLista::dbProcessoClick()
{
    const int linha = linhaSelecionada();
    if (linha < 0 || linha >= vinculos.size())
        return;
    // The process is written at once. It is also copied into vinculos so that CarregaQuantidades
    // selects it again when this row is reselected, without rereading the list.
    const VinculoAcionista &v = vinculos.at(linha);
    DefineProcessoVinculo(conexaoAcionistas(), m_empresa, m_mes, v.acionista, v.participada, dbProcesso->currentData());
    vinculos[linha].atsid = dbProcesso->currentData();
}

void PaginaAcionistasLista::MostraProcesso(bool visivel)
{
    // The label and the combo are always shown or hidden together.
    lblProcesso->setVisible(visivel);
    dbProcesso->setVisible(visivel);
}

} // namespace qor
