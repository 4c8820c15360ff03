/*
 * Builds and fills a modal window that shows one validation finding: the rule number, the operator
 * and, for each of the two operands, its text, its value and the fields it reads. The constructor
 * builds both sides through montaLado. Preenche then loads the window's own parameter set for the
 * company and month, and calls preencheLado for side 0 and side 1. Each call queries that
 * operand's fields and shows one of three pages: an empty page, single-field labels, or a grid.
 * MostraErro and MostraAlerta both go through mostra, which gets the window from ShowOrCreateForm,
 * fills it, runs it modally and deletes it.
 */
#include "validation/ui/ValidacaoDetalhe.h"
#include "framework/Global.h"
#include "framework/Selecao.h"

#include "components/ui/StringGridColunas.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Database.h"
#include "validation/DadosJanelaValidacao.h"
#include "validation/ProcessaValidacao.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor::validation {


TfrmValidacaoDetalhe::TfrmValidacaoDetalhe(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmValidacaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhamento de erro"));

    lblRegra = new QLabel(this);
    lblRegra->setObjectName(QStringLiteral("lblRegra"));
    // The bold copy of the label font is reused below for the operator label, so the rule number
    // and the operator read alike.
    QFont negrito = lblRegra->font();
    negrito.setBold(true);
    lblRegra->setFont(negrito);

    // Both sides are built here, before the middle row is assembled, because their group boxes are
    // added to that row below.
    montaLado(Esquerdo, QStringLiteral("Esquerdo"), QStringLiteral("Operando esquerdo"));
    montaLado(Direito, QStringLiteral("Direito"), QStringLiteral("Operando direito"));

    lblOperador = new QLabel(this);
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    lblOperador->setAlignment(Qt::AlignCenter);
    lblOperador->setWordWrap(true);
    lblOperador->setFont(negrito);
    // The minimum width keeps the operator column readable between the two group boxes, which take
    // all the spare width.
    lblOperador->setMinimumWidth(90);

    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    // The left and right groups each get stretch 1, so they split the width evenly while the
    // operator label keeps its own size.
    auto *meio = new QHBoxLayout;
    meio->addWidget(Esquerdo.grupo, 1);
    meio->addWidget(lblOperador);
    meio->addWidget(Direito.grupo, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnSair);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblRegra);
    v->addLayout(meio, 1);
    v->addLayout(rodape);
    resize(900, 420);
}

// Builds one side: a read-only operand text, its value, and a stacked widget with three pages. The
// pages are only ever selected through setCurrentWidget, so their insertion order does not matter.
// The nome suffix keeps the object names of the two sides distinct, for example grdCamposEsquerdo
// and grdCamposDireito.
void TfrmValidacaoDetalhe::montaLado(Lado &lado, const QString &nome, const QString &titulo)
{
    lado.grupo = new QGroupBox(titulo, this);
    lado.grupo->setObjectName(QStringLiteral("grp") + nome);
    lado.memo = new QPlainTextEdit(lado.grupo);
    lado.memo->setObjectName(QStringLiteral("txtTexto") + nome);
    lado.memo->setReadOnly(true);
    lado.memo->setMaximumHeight(70);
    lado.valor = new QLineEdit(lado.grupo);
    lado.valor->setObjectName(QStringLiteral("txtValor") + nome);
    lado.valor->setReadOnly(true);
    lado.valor->setAlignment(Qt::AlignRight);

    lado.paginas = new QStackedWidget(lado.grupo);
    lado.paginas->setObjectName(QStringLiteral("pag") + nome);

    // Pages are created without a parent; adding them to the stacked widget below reparents them
    // into it.
    lado.pagPrincipal = new QWidget;
    lado.pagPrincipal->setObjectName(QStringLiteral("Principal"));
    lado.grade = new TZorpaStringGridEx(lado.pagPrincipal);
    lado.grade->setObjectName(QStringLiteral("grdCampos") + nome);
    const char *titulos[] = {"Quadro", "Nome do Quadro", "Nome do Campo", "Valor"};
    const int larguras[] = {55, 120, 150, 90};
    // The four columns match the four CampoOperando fields that preencheLado writes. Only the
    // value column, index 3, is right-aligned.
    for (int i = 0; i < 4; ++i) {
        TKGridColumn *c = lado.grade->Columns().Add();
        c->setCaption(QString::fromUtf8(titulos[i]));
        c->setWidth(larguras[i]);
        c->setAlignment(i == 3 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignHCenter | Qt::AlignVCenter));
        c->setReadOnly(true);
    }
    // Auto-sort is off so the rows keep the order in which CamposDoOperando returned them.
    lado.grade->setAutoSort(false);
    (new QVBoxLayout(lado.pagPrincipal))->addWidget(lado.grade);

    lado.pagLabels = new QWidget;
    lado.pagLabels->setObjectName(QStringLiteral("Labels"));
    auto *form = new QFormLayout(lado.pagLabels);
    // These labels are created without a parent and are reparented into pagLabels by addRow.
    lado.lblQuadro = new QLabel;
    lado.lblNomeQuadro = new QLabel;
    lado.lblNomeCampo = new QLabel;
    lado.lblValor = new QLabel;
    lado.lblQuadro->setObjectName(QStringLiteral("lblQuadro") + nome);
    lado.lblNomeQuadro->setObjectName(QStringLiteral("lblNomeQuadro") + nome);
    lado.lblNomeCampo->setObjectName(QStringLiteral("lblNomeCampo") + nome);
    lado.lblValor->setObjectName(QStringLiteral("lblValor") + nome);
    for (QLabel *l : {lado.lblNomeQuadro, lado.lblNomeCampo})
        l->setWordWrap(true);
    form->addRow(QStringLiteral("Quadro:"), lado.lblQuadro);
    form->addRow(QStringLiteral("Nome do Quadro:"), lado.lblNomeQuadro);
    form->addRow(QStringLiteral("Nome do Campo:"), lado.lblNomeCampo);
    form->addRow(QStringLiteral("Valor:"), lado.lblValor);

    lado.pagVazia = new QWidget;
    lado.pagVazia->setObjectName(QStringLiteral("Vazia"));

    lado.paginas->addWidget(lado.pagPrincipal);
    lado.paginas->addWidget(lado.pagLabels);
    lado.paginas->addWidget(lado.pagVazia);

    auto *g = new QGridLayout(lado.grupo);
    // The memo spans both columns of row 0, and the value caption and field share row 1. The page
    // stack spans row 2, which takes all the extra height.
    g->addWidget(lado.memo, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor:")), 1, 0);
    g->addWidget(lado.valor, 1, 1);
    g->addWidget(lado.paginas, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
}

// Uses the validation module's connection when there is one, and otherwise the selection's main
// connection. It throws EQorError when neither exists. The grid is cleared only after the query
// returns, so a throwing query leaves this side as it was. Zero fields shows the empty page,
// exactly one fills the four labels, and more fill one grid row per field. For example, 3 fields
// give SetRowCount(3) and rows 0 to 2.
int TfrmValidacaoDetalhe::preencheLado(Lado &lado, int posicao, const TInfoRegra &entrada)
{
    TdmProcessaValidacao &dm = dmProcessaValidacao();
    db::Connection *c = dm.Conexao() ? dm.Conexao() : selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Não há conexão com o banco de dados."));
    // posicao 0 is the left operand and 1 the right, as Preenche passes them.
    const QList<CampoOperando> campos = CamposDoOperando(dm, *c, entrada, posicao, m_parametros);

    // The grid is cleared whatever page ends up shown, so no stale rows from an earlier finding
    // stay behind another page.
    lado.grade->Clear();
    if (campos.isEmpty()) {
        lado.paginas->setCurrentWidget(lado.pagVazia);
    } else if (campos.size() == 1) {
        const CampoOperando &d = campos.first();
        lado.lblQuadro->setText(d.quadro);
        lado.lblNomeQuadro->setText(d.nomeQuadro);
        lado.lblNomeCampo->setText(d.nomeCampo);
        lado.lblValor->setText(d.valor);
        lado.paginas->setCurrentWidget(lado.pagLabels);
    } else {
        lado.grade->SetRowCount(int(campos.size()));
        for (int i = 0; i < campos.size(); ++i) {
            // SetCell takes the column first and the row second.
            lado.grade->SetCell(0, i, campos[i].quadro);
            lado.grade->SetCell(1, i, campos[i].nomeQuadro);
            lado.grade->SetCell(2, i, campos[i].nomeCampo);
            lado.grade->SetCell(3, i, campos[i].valor);
        }
        lado.paginas->setCurrentWidget(lado.pagPrincipal);
    }
    return int(campos.size());
}

void TfrmValidacaoDetalhe::Preenche(const TInfoRegra &entrada, const QString &empresa, const QDate &mes)
{
    lblRegra->setText(QStringLiteral("Número da Regra: ") + QString::number(entrada.RegId));
    // Each side's text is its own operand text followed by a space and the shared TextoPivot.
    Esquerdo.memo->setPlainText(entrada.TextoOp1 + QLatin1Char(' ') + entrada.TextoPivot);
    Direito.memo->setPlainText(entrada.TextoOp2 + QLatin1Char(' ') + entrada.TextoPivot);
    lblOperador->setText(entrada.TextoOperador);
    Esquerdo.valor->setText(FormataValorOperando(entrada.ValorOp1, 2));
    Direito.valor->setText(FormataValorOperando(entrada.ValorOp2, 2));

    // The operand statements read the standard parameters of the company
    // and month whose findings are shown, in a set of the window's own: the
    // shell's parameters of the selected company stay as they are.
    dmProcessaValidacao().PreparaParametros(empresa, m_parametros, mes);
    // n is the total number of fields on both sides. When it is 0, both sides show their empty
    // page and the window narrows to 250 pixels wide.
    const int n = preencheLado(Esquerdo, 0, entrada) + preencheLado(Direito, 1, entrada);
    if (n == 0)
        resize(250, height());
}

// The QPointer lets the Libera destructor delete the window when mostra exits, whether it returns
// normally or Preenche throws. If the window was already destroyed in the meantime, the pointer is
// null and nothing is deleted.
static void mostra(const TInfoRegra &entrada, const QString &empresa, const QDate &mes)
{
    TfrmValidacaoDetalhe *w = ShowOrCreateForm<TfrmValidacaoDetalhe>();
    QPointer<TfrmValidacaoDetalhe> guarda(w);
    struct Libera {
        QPointer<TfrmValidacaoDetalhe> &g;
        ~Libera() { delete g.data(); }
    } libera{guarda};
    w->Preenche(entrada, empresa, mes);
    ExecutaModal(w);
}

void TfrmValidacaoDetalhe::MostraErro(const TInfoRegra &entrada, const QString &empresa, const QDate &mes)
{
    mostra(entrada, empresa, mes);
}

// A warning entry takes the same path as an error.
void TfrmValidacaoDetalhe::MostraAlerta(const TInfoRegraW &entrada, const QString &empresa, const QDate &mes)
{
    mostra(entrada, empresa, mes);
}

} // namespace qor::validation
