/*
 * A maintenance window for validation rules. Its first tab holds automatic rules built from the
 * fields of quadros; after it comes one tab per rule kind (V with A, O, C, D, S), all built to one
 * shape. Each kind tab is a Pagina whose editors are bound to rule columns by Ligacao entries.
 * Choosing a rule runs mostraRegra, which reads the row into lidos and shows every binding;
 * PostaTudo writes back only the columns whose edited value differs from lidos. Actions first post
 * pending edits, then call the compiler or the query helpers, then show the rule again as stored,
 * and preparaParametros fills the m_parametros that SQL conversion and execution use.
 */
#include "validation/ui/MostraRegras.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Connection.h"
#include "validation/Consulta.h"
#include "validation/ManutencaoRegras.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ui/MontaRegra.h"
#include "validation/ui/dlgClonar.h"
#include "validation/ui/relRegrasDepuracao.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QTextCursor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor::validation {

using detail::data;
using detail::inteiro;
using detail::texto;

namespace {

// How an editor shows and gives back its column.
enum class Tipo { Texto, Memo, Data, Numero, Logico, Flag, Operador };

// Binds one rule column to its editor. The editor's class must match tipo, because valorDe and
// mostra cast w without checking: Texto, Numero and Data need a QLineEdit, Memo a QPlainTextEdit,
// Logico and Flag a QCheckBox, and Operador a QComboBox.
struct Ligacao {
    QString coluna;
    QWidget *w = nullptr;
    Tipo tipo = Tipo::Texto;
    QString sim, nao; // flags: the values of ticked and unticked
};

// Gives back the value to write. Blank text (trimmed, for line edits) becomes a null value, so the
// column is cleared. Text that does not read as the column's type throws, which stops PostaTudo.
QVariant valorDe(const Ligacao &l)
{
    switch (l.tipo) {
    case Tipo::Texto:
    case Tipo::Numero: {
        const QString t = static_cast<QLineEdit *>(l.w)->text().trimmed();
        if (t.isEmpty())
            return QVariant();
        if (l.tipo == Tipo::Numero) {
            bool ok = false;
            // A comma is taken as the decimal mark, so "1,5" gives 1.5.
            const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                throw EQorError(QStringLiteral("\"%1\" não é um número válido.").arg(t));
            return d;
        }
        return t;
    }
    case Tipo::Memo: {
        const QString t = static_cast<QPlainTextEdit *>(l.w)->toPlainText();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Tipo::Data: {
        const QString t = static_cast<QLineEdit *>(l.w)->text().trimmed();
        if (t.isEmpty())
            return QVariant();
        // Only the dd/MM/yyyy shape is accepted, and an impossible day makes the date invalid.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw EQorError(QStringLiteral("\"%1\" não é uma data válida (dd/mm/aaaa).").arg(t));
        return d;
    }
    case Tipo::Logico:
        return static_cast<QCheckBox *>(l.w)->isChecked();
    case Tipo::Flag:
        // A ticked Alerta box gives "W" and an unticked one gives "N".
        return static_cast<QCheckBox *>(l.w)->isChecked() ? l.sim : l.nao;
    case Tipo::Operador: {
        auto *cb = static_cast<QComboBox *>(l.w);
        // Gives the code held as item data, or null when nothing is chosen.
        return cb->currentIndex() < 0 ? QVariant() : cb->currentData();
    }
    }
    return QVariant();
}

void mostra(const Ligacao &l, const QVariant &v)
{
    // Blocks the editor's signals so showing a value posts nothing and fires no toggled handler.
    // For that reason mostraRegra enables the pivot memo separately.
    QSignalBlocker b(l.w);
    switch (l.tipo) {
    case Tipo::Texto:
        static_cast<QLineEdit *>(l.w)->setText(texto(v));
        break;
    case Tipo::Numero:
        static_cast<QLineEdit *>(l.w)->setText(v.isNull() ? QString() : texto(v));
        break;
    case Tipo::Memo:
        static_cast<QPlainTextEdit *>(l.w)->setPlainText(texto(v));
        break;
    case Tipo::Data: {
        const QDate d = data(v);
        static_cast<QLineEdit *>(l.w)->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        break;
    }
    case Tipo::Logico:
        static_cast<QCheckBox *>(l.w)->setChecked(detail::logico(v));
        break;
    case Tipo::Flag:
        // The box is ticked only when the trimmed stored text equals the ticked value in any
        // letter case: " w" ticks Alerta, while null or "N" leaves it unticked.
        static_cast<QCheckBox *>(l.w)->setChecked(texto(v).trimmed().compare(l.sim, Qt::CaseInsensitive) == 0);
        break;
    case Tipo::Operador: {
        auto *cb = static_cast<QComboBox *>(l.w);
        // A code that is not in the list gives index -1, which leaves no operator chosen.
        cb->setCurrentIndex(cb->findData(texto(v).trimmed()));
        break;
    }
    }
}

// Compares an edited value with the value read, so differences of representation do not count as
// changes: dates are compared as dates, logical values through detail::logico, and anything else
// as text.
bool iguais(const QVariant &a, const QVariant &b, Tipo t)
{
    if (t == Tipo::Data)
        return data(a) == data(b);
    if (t == Tipo::Logico)
        return detail::logico(a) == detail::logico(b);
    // Null and a number always differ. Two numbers are compared after adding 1, because
    // qFuzzyCompare cannot match a value against 0; so 0 and 0 compare as 1 and 1.
    if (t == Tipo::Numero)
        return a.isNull() == b.isNull() && (a.isNull() || qFuzzyCompare(1 + detail::real(a), 1 + detail::real(b)));
    return texto(a) == texto(b);
}

// Wraps a layout in a widget so it can go where a widget is expected, such as a tab or a scroll
// area.
QWidget *coluna(QWidget *pai, QLayout *lay)
{
    auto *w = new QWidget(pai);
    w->setLayout(lay);
    return w;
}

} // namespace

// Replaces the grid's whole content, headers included, with the rows as text, one item per cell.
void MostraLinhas(QTableWidget *g, const db::Rows &r)
{
    g->clear();
    g->setColumnCount(int(r.columns.size()));
    g->setHorizontalHeaderLabels(r.columns);
    g->setRowCount(r.count());
    for (int i = 0; i < r.count(); ++i)
        for (int j = 0; j < r.columns.size(); ++j)
            g->setItem(i, j, new QTableWidgetItem(texto(r.value(i, j))));
    g->resizeColumnsToContents();
}

// ---------------------------------------------------------------------------

struct TfrmMostraRegras::Pagina {
    // The REGTIPO kinds the list shows; the V page lists kinds V and A.
    QStringList tipos;
    QListWidget *lista = nullptr;
    QLineEdit *pesquisa = nullptr;
    QList<Ligacao> ligacoes;
    QHash<QString, QVariant> lidos; // the rule's columns as read
    QPlainTextEdit *sql = nullptr;
    QPlainTextEdit *sqlConvertida = nullptr;
    QPlainTextEdit *preProc = nullptr;
    QTableWidget *consulta = nullptr;
    QTableWidget *expressoes = nullptr;
    QListWidget *quadrosDisp = nullptr;
    QListWidget *quadrosEnv = nullptr;
    QCheckBox *temPivot = nullptr;
    QPlainTextEdit *pivot = nullptr;
    QPushButton *executa = nullptr;
    QWidget *paginaOrig = nullptr; // "Oper. Orig.": automatic rules only
    QTabWidget *sub = nullptr;
    // The rule shown, or 0 when the list has none; posting and the actions skip a page at 0.
    int regId = 0;

    // Finds a column's editor through the first binding whose name matches in any letter case;
    // gives nullptr when none matches.
    QWidget *editor(const QString &c) const
    {
        for (const Ligacao &l : ligacoes)
            if (l.coluna.compare(c, Qt::CaseInsensitive) == 0)
                return l.w;
        return nullptr;
    }
};

TfrmMostraRegras::TfrmMostraRegras(QWidget *parent) : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmMostraRegras"));
    setWindowTitle(QStringLiteral("Definição de validações do sistema"));
    setIsTRELVIK(true);
    setAllowResize(true);
    // The compiler gets the connection before any page is built; preparaParametros sets it again
    // along with the company and month.
    m_compilador.AtribuiConexao(selecao().ConexaoPrincipal());

    auto *lay = new QVBoxLayout(this);
    bokRegras = new QTabWidget(this);
    bokRegras->setObjectName(QStringLiteral("bokRegras"));
    lay->addWidget(bokRegras);

    // The automatic-rules tab is added first, so it is tab 0, and it has no Pagina.
    auto *pa = new QWidget(bokRegras);
    criaPaginaA(pa);
    bokRegras->addTab(pa, QStringLiteral("Automáticas (A)"));

    // The pages of the other kinds share one shape: list and flags on the
    // left, the rule's parts on sub-pages on the right.
    struct Def {
        QString titulo, sufixo;
        QStringList tipos;
        QListWidget **lista;
    };
    // Each entry gives its tab title, the letter that suffixes its object names and selects its
    // editors below, the kinds it lists, and the member that keeps its list. The action methods
    // find the page through that member.
    const Def defs[] = {
        {QStringLiteral("Cruzamentos (V)"), QStringLiteral("V"), {QStringLiteral("V"), QStringLiteral("A")}, &cmbRegrasV},
        {QStringLiteral("Obrigatórios (O)"), QStringLiteral("O"), {QStringLiteral("O")}, &cmbRegrasO},
        {QStringLiteral("Condicionais (C)"), QStringLiteral("C"), {QStringLiteral("C")}, &cmbRegrasC},
        {QStringLiteral("Deleção (D)"), QStringLiteral("D"), {QStringLiteral("D")}, &cmbRegrasD},
        {QStringLiteral("Ordenado (S)"), QStringLiteral("S"), {QStringLiteral("S")}, &cmbRegrasS},
    };
    for (const Def &d : defs) {
        const QString &k = d.sufixo;
        // m_paginas keeps ownership of the page. Moving the unique_ptr does not move the Pagina,
        // so the raw pointers the handlers capture stay valid.
        auto pg = std::make_unique<Pagina>();
        pg->tipos = d.tipos;
        auto *w = new QWidget(bokRegras);
        w->setObjectName(QStringLiteral("pg") + k);
        auto *h = new QHBoxLayout(w);
        auto *esq = new QVBoxLayout;
        pg->lista = new QListWidget(w);
        pg->lista->setObjectName(QStringLiteral("cmbRegras") + k);
        *d.lista = pg->lista;
        if (k == QLatin1String("V") || k == QLatin1String("C")) {
            esq->addWidget(new QLabel(k == QLatin1String("V") ? QStringLiteral("Pesquisar Regra:") : QStringLiteral("Pesq. Regra:"), w));
            pg->pesquisa = new QLineEdit(w);
            pg->pesquisa->setObjectName(QStringLiteral("edtPesquisa") + k);
            // Digits only, so the search handler can read the text with toInt.
            pg->pesquisa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pg->pesquisa));
            esq->addWidget(pg->pesquisa);
        }
        esq->addWidget(pg->lista, 1);
        auto *form = new QFormLayout;
        // Adds a labelled line edit bound to col. Its object name is nome plus the kind letter, so
        // the pages keep distinct names.
        auto linha = [&](const QString &rotulo, const QString &col, Tipo t, const QString &nome) {
            auto *e = new QLineEdit(w);
            e->setObjectName(nome + k);
            form->addRow(rotulo, e);
            pg->ligacoes.append({col, e, t, {}, {}});
            return e;
        };
        const bool inicioLongo = k == QLatin1String("C");
        linha(inicioLongo ? QStringLiteral("Início da Vigência: ") : QStringLiteral("Início: "), QStringLiteral("REGINICIOVIGENCIA"),
              Tipo::Data, QStringLiteral("edtInicio"));
        linha(inicioLongo ? QStringLiteral("Fim da Vigência: ") : QStringLiteral("Fim: "), QStringLiteral("REGFIMVIGENCIA"), Tipo::Data,
              QStringLiteral("edtFim"));
        if (k == QLatin1String("V") || k == QLatin1String("D") || k == QLatin1String("S"))
            linha(QStringLiteral("Per.:"), QStringLiteral("REGPERIODICIDADE"), Tipo::Numero, QStringLiteral("edtPer"));
        if (k == QLatin1String("O")) {
            linha(QStringLiteral("Tabela"), QStringLiteral("TABNOME"), Tipo::Texto, QStringLiteral("edtTabela"));
            linha(QStringLiteral("Localização (Quadro)"), QStringLiteral("REGLOCALIZACAO"), Tipo::Texto, QStringLiteral("edtLocalizacao"));
        }
        if (k == QLatin1String("S")) {
            linha(QStringLiteral("N° Chaves:"), QStringLiteral("REGNUMCHAVESPIVOT"), Tipo::Numero, QStringLiteral("edtNumChaves"));
            linha(QStringLiteral("Descr. Pivot:"), QStringLiteral("REGPIVOTLABEL"), Tipo::Texto, QStringLiteral("edtLabelPivot"));
            linha(QStringLiteral("N° Pivots:"), QStringLiteral("REGNUMCAMPOSPIVOT"), Tipo::Numero, QStringLiteral("edtNumPivots"));
        }
        if (k == QLatin1String("V") || k == QLatin1String("C")) {
            auto *op = new QComboBox(w);
            op->setObjectName(QStringLiteral("cmbOperador") + k);
            // Value rules compare; conditional rules ask whether rows exist.
            const bool nulos = k == QLatin1String("C");
            // With no connection or a failing query the combo stays empty, and mostra can then
            // choose no operator.
            try {
                if (selecao().ConexaoPrincipal())
                    for (const auto &r : Operadores(*selecao().ConexaoPrincipal(), nulos).rows)
                        op->addItem(texto(r.value(1)), texto(r.value(0)));
            } catch (const std::exception &) {
            }
            form->addRow(k == QLatin1String("C") ? QStringLiteral("Operador:") : QStringLiteral("Operador"), op);
            pg->ligacoes.append({QStringLiteral("OPCODIGO"), op, Tipo::Operador, {}, {}});
        }
        esq->addLayout(form);
        // A flag writes sim when ticked and "N" when not.
        auto flag = [&](const QString &rotulo, const QString &col, const QString &sim, const QString &nome) {
            auto *cb = new QCheckBox(rotulo, w);
            cb->setObjectName(nome + k);
            esq->addWidget(cb);
            pg->ligacoes.append({col, cb, Tipo::Flag, sim, QStringLiteral("N")});
            return cb;
        };
        if (k == QLatin1String("V") || k == QLatin1String("O")) {
            // A logical column, unlike the S/N flags below.
            auto *cb = new QCheckBox(QStringLiteral("Tratada pelo Programa"), w);
            cb->setObjectName(QStringLiteral("chkTratada") + k);
            esq->addWidget(cb);
            pg->ligacoes.append({QStringLiteral("REGTRATADOPELOPROG"), cb, Tipo::Logico, {}, {}});
        }
        if (k == QLatin1String("V")) {
            // Not bound to a column and not changeable by hand: mostraRegra finds it by this
            // object name and ticks it from REGTIPO.
            auto *aut = new QCheckBox(QStringLiteral("Automática"), w);
            aut->setObjectName(QStringLiteral("chkAutomaticaV"));
            aut->setEnabled(false);
            esq->addWidget(aut);
        }
        if (k == QLatin1String("V") || k == QLatin1String("C"))
            flag(QStringLiteral("Alerta"), QStringLiteral("REGWARNING"), QStringLiteral("W"), QStringLiteral("chkAlerta"));
        if (k == QLatin1String("V"))
            flag(QStringLiteral("Executada pelo ProgRegras"), QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"), QStringLiteral("chkProg"));
        if (k == QLatin1String("C"))
            flag(QStringLiteral("Executada pelo Prog"), QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"), QStringLiteral("chkProg"));
        flag(QStringLiteral("Valida Trelvik"), QStringLiteral("REGVALIDATRELVIK"), QStringLiteral("S"), QStringLiteral("chkTrelvik"));
        flag(QStringLiteral("Valida QOR"), QStringLiteral("REGVALIDAQOR"), QStringLiteral("S"), QStringLiteral("chkQor"));

        // fn is any callable and is handed to connect as the click handler.
        auto botao = [&](const QString &rotulo, const QString &nome, auto fn) {
            auto *b = new QPushButton(rotulo, w);
            b->setObjectName(nome);
            esq->addWidget(b);
            connect(b, &QPushButton::clicked, this, fn);
            return b;
        };
        QListWidget *lista = pg->lista;
        if (k == QLatin1String("V") || k == QLatin1String("C") || k == QLatin1String("O"))
            botao(QStringLiteral("Monta Regra"), QStringLiteral("btnMontaRegra") + k, [this, lista] { MontaRegra(lista); });
        if (k == QLatin1String("C") || k == QLatin1String("O"))
            botao(QStringLiteral("Monta Todas"), QStringLiteral("btnMontaTodas") + k, [this, lista] { MontaTodas(lista); });
        if (k == QLatin1String("O"))
            botao(QStringLiteral("Pré-proc."), QStringLiteral("btnPreProcO"), [this] { PreProcessa(); });
        if (k == QLatin1String("D"))
            botao(QStringLiteral("Montagem"), QStringLiteral("btnMontagemD"), [this] { Montagem(); });
        // The D page has no Executa, so its executa stays null.
        if (k != QLatin1String("D"))
            pg->executa = botao(QStringLiteral("Executa"), QStringLiteral("btnExecuta") + k, [this, lista] { Executa(lista); });
        if (k == QLatin1String("V")) {
            botao(QStringLiteral("Imprime"), QStringLiteral("btnImprimeV"), [this] { Imprime(); });
            botao(QStringLiteral("Montar Regras "), QStringLiteral("btnMontarRegras"), [this] { AbreMontagem(); });
            botao(QStringLiteral("Criar Regra Vazia/Clonada"), QStringLiteral("btnCriarRegra"), [this] { AbreClonagem(); });
        }
        // The rule's fields scroll when the window is small.
        auto *rolagem = new QScrollArea(w);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidget(coluna(rolagem, esq));
        rolagem->setMinimumWidth(250);
        h->addWidget(rolagem, 1);

        // Sub-pages.
        pg->sub = new QTabWidget(w);
        pg->sub->setObjectName(QStringLiteral("pgc") + k);
        // An empty column leaves the memo unbound (the SQL, converted SQL and preprocess boxes),
        // so PostaTudo never writes it. PostaTudo also skips read-only memos.
        auto memo = [&](const QString &col, const QString &nome, bool soLeitura = false) {
            auto *m = new QPlainTextEdit(w);
            m->setObjectName(nome + k);
            m->setReadOnly(soLeitura);
            if (!col.isEmpty())
                pg->ligacoes.append({col, m, Tipo::Memo, {}, {}});
            return m;
        };
        auto rotulado = [&](const QList<QPair<QString, QWidget *>> &partes) {
            auto *v = new QVBoxLayout;
            for (const auto &p : partes) {
                if (!p.first.isEmpty())
                    v->addWidget(new QLabel(p.first, w));
                v->addWidget(p.second, 1);
            }
            return coluna(w, v);
        };
        if (k == QLatin1String("V")) {
            pg->sub->addTab(rotulado({{QStringLiteral("Operador 1:"), memo(QStringLiteral("REGTEXTOOP1"), QStringLiteral("memTextoOp1"))},
                                      {QStringLiteral("Operador 2:"), memo(QStringLiteral("REGTEXTOOP2"), QStringLiteral("memTextoOp2"))}}),
                            QStringLiteral("Descrição"));
        }
        if (k == QLatin1String("C")) {
            pg->sub->addTab(rotulado({{QStringLiteral("Descrição da Regra:"), memo(QStringLiteral("REGTEXTOOP1"), QStringLiteral("memTextoOp1"))},
                                      {QStringLiteral("Descrição do Tipo de Erro:"),
                                       memo(QStringLiteral("REGTEXTOOP2"), QStringLiteral("memTextoOp2"))}}),
                            QStringLiteral("Descrição"));
        }
        if (k == QLatin1String("D") || k == QLatin1String("S")) {
            QList<QPair<QString, QWidget *>> partes{{QStringLiteral("Descrição:"), memo(QStringLiteral("REGTEXTOOP1"), QStringLiteral("memTextoOp1"))}};
            if (k == QLatin1String("D"))
                partes.append({QStringLiteral("SQL:"), memo(QStringLiteral("REGSQLEXP"), QStringLiteral("memSqlD"))});
            else
                partes.append({QStringLiteral("SQL:"), memo(QStringLiteral("REGSQLEXP"), QStringLiteral("memSqlS"))});
            pg->sub->addTab(rotulado(partes), QStringLiteral("Descrição"));
        }
        if (k == QLatin1String("V") || k == QLatin1String("C") || k == QLatin1String("O")) {
            auto *v = new QVBoxLayout;
            pg->temPivot = new QCheckBox(QStringLiteral("Tem pivot"), w);
            pg->temPivot->setObjectName(QStringLiteral("chkTemPivot") + k);
            pg->ligacoes.append({QStringLiteral("REGTEMPIVOT"), pg->temPivot, Tipo::Logico, {}, {}});
            v->addWidget(pg->temPivot);
            auto *f = new QFormLayout;
            auto *lbl = new QLineEdit(w);
            lbl->setObjectName(QStringLiteral("edtLabelPivot") + k);
            pg->ligacoes.append({QStringLiteral("REGPIVOTLABEL"), lbl, Tipo::Texto, {}, {}});
            f->addRow(QStringLiteral("Label do Pivot: "), lbl);
            auto *nch = new QLineEdit(w);
            nch->setObjectName(QStringLiteral("edtNumChaves") + k);
            pg->ligacoes.append({QStringLiteral("REGNUMCHAVESPIVOT"), nch, Tipo::Numero, {}, {}});
            f->addRow(QStringLiteral("N de chaves pivot:"), nch);
            v->addLayout(f);
            pg->pivot = memo(QStringLiteral("REGSQLPIVOT"), QStringLiteral("memPivot"));
            v->addWidget(pg->pivot, 1);
            Pagina *p = pg.get();
            // On a click, toggled comes before clicked, so the cleared statement is written by the
            // same post as the unticked box.
            connect(pg->temPivot, &QCheckBox::toggled, this, [p](bool on) {
                p->pivot->setEnabled(on);
                // A rule without pivot keeps no pivot statement.
                if (!on)
                    p->pivot->clear();
            });
            pg->sub->addTab(coluna(w, v), QStringLiteral("Pivot"));
        }
        if (k == QLatin1String("V") || k == QLatin1String("C")) {
            QList<QPair<QString, QWidget *>> partes{{QStringLiteral("Expressão #1:"), memo(QStringLiteral("REGEXPOP1"), QStringLiteral("memExpOp1"))}};
            if (k == QLatin1String("V")) {
                partes.append({QStringLiteral("Expressão #2:"), memo(QStringLiteral("REGEXPOP2"), QStringLiteral("memExpOp2"))});
                auto *tol = new QLineEdit(w);
                tol->setObjectName(QStringLiteral("edtToleranciaV"));
                pg->ligacoes.append({QStringLiteral("REGTOLERANCIA"), tol, Tipo::Numero, {}, {}});
                partes.append({QStringLiteral("Tolerância:"), tol});
            }
            if (k == QLatin1String("V")) {
                auto *ops = new QWidget(w);
                auto *hh = new QHBoxLayout(ops);
                hh->addWidget(rotulado(partes), 3);
                // Only the V page gets the expression editor, whose widgets are single members of
                // the window.
                hh->addWidget(criaEditorExpressao(ops, pg.get()), 2);
                pg->sub->addTab(ops, QStringLiteral("Operadores"));
                // Another sub-page starts the editor afresh.
                connect(pg->sub, &QTabWidget::currentChanged, this, [this] {
                    // The emptied quadro list is filled again on its next drop-down.
                    cmbQuadroExp->clear();
                    lstCamposExp->clear();
                });
            } else {
                pg->sub->addTab(rotulado(partes), QStringLiteral("Operadores"));
            }
        }
        if (k == QLatin1String("V")) {
            // Read-only, so these columns are shown but never written.
            pg->paginaOrig = rotulado({{QStringLiteral("Expressão #1:"), memo(QStringLiteral("REGEXPOP1ORIG"), QStringLiteral("memExpOp1Orig"), true)},
                                       {QStringLiteral("Expressão #2:"), memo(QStringLiteral("REGEXPOP2ORIG"), QStringLiteral("memExpOp2Orig"), true)}});
            pg->sub->addTab(pg->paginaOrig, QStringLiteral("Oper. Orig."));
        }
        if (k != QLatin1String("D") && k != QLatin1String("S")) {
            // Unbound: mostraRegra fills it from REGSQLEXP, and Executa runs its text as edited.
            pg->sql = memo(QString(), QStringLiteral("memSql"));
            pg->sub->addTab(pg->sql, QStringLiteral("SQL"));
        }
        if (k == QLatin1String("V")) {
            pg->sqlConvertida = memo(QString(), QStringLiteral("memSqlConvertida"), true);
            pg->sub->addTab(pg->sqlConvertida, QStringLiteral("SQL Convertida"));
        }
        if (k == QLatin1String("O")) {
            pg->preProc = memo(QString(), QStringLiteral("memPreProc"), true);
            pg->sub->addTab(pg->preProc, QStringLiteral("Preprocessamento"));
        }
        if (k == QLatin1String("D")) {
            // On the D page this box holds the result of Montagem and is cleared each time a rule
            // is shown.
            pg->sqlConvertida = memo(QString(), QStringLiteral("memMontagem"), true);
            pg->sub->addTab(pg->sqlConvertida, QStringLiteral("Montagem"));
        }
        if (k == QLatin1String("V") || k == QLatin1String("C") || k == QLatin1String("S")) {
            auto *g = new QGridLayout;
            pg->quadrosDisp = new QListWidget(w);
            pg->quadrosDisp->setObjectName(QStringLiteral("lstQuadrosExistentes") + k);
            pg->quadrosDisp->setSelectionMode(QAbstractItemView::ExtendedSelection);
            pg->quadrosEnv = new QListWidget(w);
            pg->quadrosEnv->setObjectName(QStringLiteral("lstQuadrosEnvolvidos") + k);
            pg->quadrosEnv->setSelectionMode(QAbstractItemView::ExtendedSelection);
            g->addWidget(new QLabel(QStringLiteral("Quadros existentes:"), w), 0, 0);
            g->addWidget(new QLabel(QStringLiteral("Quadros envolvidos:"), w), 0, 2);
            g->addWidget(pg->quadrosDisp, 1, 0);
            g->addWidget(pg->quadrosEnv, 1, 2);
            auto *bts = new QVBoxLayout;
            auto *inc = new QPushButton(QStringLiteral("Inclui quadro"), w);
            inc->setObjectName(QStringLiteral("btnIncluiQuadro") + k);
            auto *exc = new QPushButton(QStringLiteral("Exclui quadro"), w);
            exc->setObjectName(QStringLiteral("btnExcluiQuadro") + k);
            bts->addStretch();
            bts->addWidget(inc);
            bts->addWidget(exc);
            bts->addStretch();
            g->addLayout(bts, 1, 1);
            Pagina *p = pg.get();
            // Moves the selected quadros, identified by their item data, into or out of the
            // current rule. It then shows the rule again, so both lists are reloaded from the
            // database. Nothing happens without a selection or a rule.
            auto liga = [this, p](bool incluir) {
                QListWidget *origem = incluir ? p->quadrosDisp : p->quadrosEnv;
                QList<int> ids;
                for (QListWidgetItem *it : origem->selectedItems())
                    ids << it->data(Qt::UserRole).toInt();
                if (ids.isEmpty() || p->regId == 0)
                    return;
                try {
                    setCursor(Qt::WaitCursor);
                    if (incluir)
                        IncluiQuadros(conexao(), p->regId, ids);
                    else
                        ExcluiQuadros(conexao(), p->regId, ids);
                    unsetCursor();
                    mostraRegra(*p);
                } catch (const std::exception &e) {
                    unsetCursor();
                    showError(TextoErro(e));
                }
            };
            connect(inc, &QPushButton::clicked, this, [liga] { liga(true); });
            connect(exc, &QPushButton::clicked, this, [liga] { liga(false); });
            pg->sub->addTab(coluna(w, g), QStringLiteral("Quadros"));
        }
        pg->consulta = new QTableWidget(w);
        pg->consulta->setObjectName(QStringLiteral("grdConsulta") + k);
        pg->consulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The results grid has no tab on the D page but still exists, because mostraRegra empties
        // it on every page.
        if (k != QLatin1String("D"))
            pg->sub->addTab(pg->consulta, k == QLatin1String("S") ? QStringLiteral("Execução") : QStringLiteral("Consulta"));
        if (k == QLatin1String("V") || k == QLatin1String("C")) {
            pg->expressoes = new QTableWidget(w);
            pg->expressoes->setObjectName(QStringLiteral("grdExpressoes") + k);
            pg->expressoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
            pg->sub->addTab(pg->expressoes, QStringLiteral("Expressões"));
        }
        h->addWidget(pg->sub, 3);

        // Leaving an editor writes it; choosing another rule writes first.
        Pagina *p = pg.get();
        // Errors of a post are shown here and go no further.
        auto posta = [this] {
            try {
                PostaTudo();
            } catch (const std::exception &e) {
                showError(TextoErro(e));
            }
        };
        // Line edits post when editing ends, check boxes when clicked, and combos when an item is
        // chosen. Memos post nothing themselves; they are written by the next post from one of
        // these or by an action.
        for (const Ligacao &l : pg->ligacoes) {
            if (auto *e = qobject_cast<QLineEdit *>(l.w))
                connect(e, &QLineEdit::editingFinished, this, posta);
            else if (auto *cb = qobject_cast<QCheckBox *>(l.w))
                connect(cb, &QCheckBox::clicked, this, posta);
            else if (auto *co = qobject_cast<QComboBox *>(l.w))
                connect(co, &QComboBox::activated, this, posta);
        }
        connect(pg->lista, &QListWidget::currentRowChanged, this, [this, p, posta](int) {
            // Runs while pg.regId still holds the rule being left, so pending edits go to that
            // rule before the new one is read.
            posta();
            try {
                mostraRegra(*p);
            } catch (const std::exception &e) {
                showError(TextoErro(e));
            }
        });
        if (pg->pesquisa)
            connect(pg->pesquisa, &QLineEdit::textEdited, this, [this, p](const QString &t) {
                if (t.isEmpty())
                    return;
                SelecionaRegra(p->lista, t.toInt());
            });
        bokRegras->addTab(w, d.titulo);
        m_paginas.push_back(std::move(pg));
    }
    resize(780, 470);
    // Runs before AbreTudo, because showing a rule converts its SQL with m_parametros.
    preparaParametros();
    AbreTudo();
}

TfrmMostraRegras::~TfrmMostraRegras() = default;

TfrmMostraRegras *TfrmMostraRegras::Abre()
{
    return ShowOrCreateForm<TfrmMostraRegras>();
}

// Throws instead of returning null, so callers inside a try report a missing connection like any
// other error.
db::Connection &TfrmMostraRegras::conexao() const
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Não há conexão com o banco de dados."));
    return *c;
}

// Without a connection the parameters stay as they were.
void TfrmMostraRegras::preparaParametros()
{
    if (!selecao().ConexaoPrincipal())
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    TdmProcessaValidacao dm;
    dm.AtribuiConexao(selecao().ConexaoPrincipal());
    m_parametros.Limpa();
    dm.PreparaParametros(empresa, m_parametros, mes);
    // Replaces QuadrosVigentes: the arguments are ignored, and the list comes from the current
    // selection, joined with commas.
    m_parametros.QuadrosVigentes = [](db::Connection &, const QString &, const QDate &) {
        return selecao().ListaQuadrosVigentes().join(QLatin1Char(','));
    };
    m_compilador.AtribuiConexao(selecao().ConexaoPrincipal());
    m_compilador.DefineEmpresaMes(empresa, mes);
}

void TfrmMostraRegras::DoChangeFilter()
{
    // The parameters are redone before every page is reloaded, in the same order as in the
    // constructor.
    preparaParametros();
    AbreTudo();
}

// Pending edits are written before the window goes; one that cannot be
// written keeps it open.
void TfrmMostraRegras::FormClose(CloseAction &)
{
    PostaTudo();
}

// Finds the page by its list; any other list, such as those of the automatic tab, gives nullptr.
TfrmMostraRegras::Pagina *TfrmMostraRegras::pagina(QListWidget *lista) const
{
    for (const auto &p : m_paginas)
        if (p->lista == lista)
            return p.get();
    return nullptr;
}

int TfrmMostraRegras::RegraAtual(QListWidget *lista) const
{
    const Pagina *p = pagina(lista);
    return p ? p->regId : 0;
}

QWidget *TfrmMostraRegras::Editor(QListWidget *lista, const QString &col) const
{
    const Pagina *p = pagina(lista);
    return p ? p->editor(col) : nullptr;
}

QTableWidget *TfrmMostraRegras::Consulta(QListWidget *lista) const
{
    const Pagina *p = pagina(lista);
    return p ? p->consulta : nullptr;
}

QPlainTextEdit *TfrmMostraRegras::Sql(QListWidget *lista) const
{
    const Pagina *p = pagina(lista);
    return p ? p->sql : nullptr;
}

// Choosing a row fires currentRowChanged, so pending edits are posted and the rule is shown. A
// number with no item changes nothing.
void TfrmMostraRegras::SelecionaRegra(QListWidget *lista, int regId)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == regId) {
            lista->setCurrentRow(i);
            return;
        }
}

// Rebuilds the list with signals blocked, so nothing is posted or shown, and callers follow with
// mostraRegra. The previous rule is chosen again if it is still listed, else row 0: if rule 15 was
// shown and is gone, row 0 is chosen.
void TfrmMostraRegras::carregaLista(Pagina &pg)
{
    const int atual = pg.regId;
    QSignalBlocker b(pg.lista);
    pg.lista->clear();
    const bool obrig = pg.tipos == QStringList{QStringLiteral("O")};
    for (int id : NumerosRegras(conexao(), pg.tipos)) {
        QString t = QString::number(id);
        if (obrig)
            t += QStringLiteral(" - ") + texto(LeRegra(conexao(), id).value(QStringLiteral("TABNOME")));
        auto *it = new QListWidgetItem(t, pg.lista);
        it->setData(Qt::UserRole, id);
    }
    int linha = 0;
    for (int i = 0; i < pg.lista->count(); ++i)
        if (pg.lista->item(i)->data(Qt::UserRole).toInt() == atual)
            linha = i;
    if (pg.lista->count() > 0)
        pg.lista->setCurrentRow(linha);
}

// Does nothing without a connection. A failure part-way is shown, and the later pages stay as they
// were.
void TfrmMostraRegras::AbreTudo()
{
    if (!selecao().ConexaoPrincipal())
        return;
    try {
        for (const auto &p : m_paginas) {
            carregaLista(*p);
            mostraRegra(*p);
        }
        // Blocked so the quadro chain below runs once, explicitly.
        QSignalBlocker b(lstQuadrosA);
        lstQuadrosA->clear();
        const db::Rows q = QuadrosComParcelas(conexao());
        for (int i = 0; i < q.count(); ++i) {
            auto *it = new QListWidgetItem(texto(q.value(i, 1)), lstQuadrosA);
            it->setData(Qt::UserRole, inteiro(q.value(i, 0)));
        }
        if (lstQuadrosA->count() > 0)
            lstQuadrosA->setCurrentRow(0);
        selecionaQuadroA();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

void TfrmMostraRegras::mostraRegra(Pagina &pg)
{
    QListWidgetItem *it = pg.lista->currentItem();
    // Without a current item the rule is 0, lidos is empty and every editor shows a null value.
    pg.regId = it ? it->data(Qt::UserRole).toInt() : 0;
    pg.lidos = pg.regId ? LeRegra(conexao(), pg.regId) : QHash<QString, QVariant>();
    for (const Ligacao &l : pg.ligacoes)
        mostra(l, pg.lidos.value(l.coluna));
    // Needed because mostra blocked the box's toggled signal.
    if (pg.pivot)
        pg.pivot->setEnabled(pg.temPivot->isChecked());
    // Any stored text other than "N", null included, counts as programmed.
    const bool programada = texto(pg.lidos.value(QStringLiteral("REGVALIDAPROG"))).trimmed() != QLatin1String("N");
    const QString sql = texto(pg.lidos.value(QStringLiteral("REGSQLEXP")));
    if (pg.sql)
        pg.sql->setPlainText(programada && pg.tipos.contains(QStringLiteral("V")) ? QString() : sql);
    if (pg.sqlConvertida && pg.tipos.contains(QStringLiteral("V"))) {
        QString conv;
        // A conversion that fails leaves the converted box empty.
        if (!programada && !sql.isEmpty())
            try {
                conv = m_parametros.SubstituiParametros(conexao(), sql);
            } catch (const std::exception &) {
            }
        pg.sqlConvertida->setPlainText(conv);
    }
    if (pg.sqlConvertida && pg.tipos.contains(QStringLiteral("D")))
        pg.sqlConvertida->clear();
    // On the O page Executa stays disabled until PreProcessa fills this box again.
    if (pg.preProc) {
        pg.preProc->clear();
        pg.executa->setEnabled(false);
    }
    // Only the V page has this tab, and it is shown just for rules whose REGTIPO is "A".
    if (pg.paginaOrig) {
        const bool automatica = texto(pg.lidos.value(QStringLiteral("REGTIPO"))).trimmed() == QLatin1String("A");
        pg.sub->setTabVisible(pg.sub->indexOf(pg.paginaOrig), automatica);
        if (auto *aut = findChild<QCheckBox *>(QStringLiteral("chkAutomaticaV")))
            aut->setChecked(automatica);
    }
    if (pg.quadrosDisp) {
        pg.quadrosDisp->clear();
        pg.quadrosEnv->clear();
        if (pg.regId) {
            for (const QuadroRegra &q : QuadrosDisponiveis(conexao(), pg.regId))
                (new QListWidgetItem(q.Texto, pg.quadrosDisp))->setData(Qt::UserRole, q.QuaId);
            for (const QuadroRegra &q : QuadrosDaRegra(conexao(), pg.regId))
                (new QListWidgetItem(q.Texto, pg.quadrosEnv))->setData(Qt::UserRole, q.QuaId);
        }
    }
    if (pg.expressoes) {
        if (pg.regId)
            MostraLinhas(pg.expressoes, ExpressoesDaRegra(conexao(), pg.regId));
        else
            pg.expressoes->clear();
        // MostraLinhas wrote the query's column names; these six headers replace them, and they
        // also restore headers after clear() on rule 0.
        pg.expressoes->setHorizontalHeaderLabels({QStringLiteral("pos"), QStringLiteral("Id"), QStringLiteral("Nome"),
                                                  QStringLiteral("Quadro"), QStringLiteral("QuaId"), QStringLiteral("Título")});
    }
    // Results of another rule never stay on screen.
    pg.consulta->clear();
    pg.consulta->setRowCount(0);
    pg.consulta->setColumnCount(0);
    // Left alone while the user types in it, so typing "12" is not rewritten to "1" after the
    // first digit selected rule 1.
    if (pg.pesquisa && pg.regId && !pg.pesquisa->hasFocus())
        pg.pesquisa->setText(QString::number(pg.regId));
}

// After an action, whatever it ended in: the page shows the rule as stored.
void TfrmMostraRegras::reexibe(Pagina &pg)
{
    try {
        mostraRegra(pg);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

// For each page with a rule, writes the editable columns whose value differs from lidos, then
// copies them into lidos so a second call writes nothing. A value that cannot be read throws out
// of the loop and leaves that page and the later ones unwritten.
void TfrmMostraRegras::PostaTudo()
{
    for (const auto &p : m_paginas) {
        if (p->regId == 0)
            continue;
        QHash<QString, QVariant> mudou;
        for (const Ligacao &l : p->ligacoes) {
            if (qobject_cast<QPlainTextEdit *>(l.w) && static_cast<QPlainTextEdit *>(l.w)->isReadOnly())
                continue;
            const QVariant v = valorDe(l);
            if (!iguais(v, p->lidos.value(l.coluna), l.tipo))
                mudou.insert(l.coluna, v);
        }
        if (mudou.isEmpty())
            continue;
        GravaRegra(conexao(), p->regId, mudou);
        for (auto it = mudou.cbegin(); it != mudou.cend(); ++it)
            p->lidos.insert(it.key(), it.value());
    }
}

void TfrmMostraRegras::MontaRegra(QListWidget *lista)
{
    Pagina *pg = pagina(lista);
    if (!pg || pg->regId == 0)
        return;
    try {
        pg->consulta->clear();
        const bool obrig = pg->tipos == QStringList{QStringLiteral("O")};
        if (!obrig) {
            // Unticked flags are written as such before the build.
            QHash<QString, QVariant> flags;
            // Editors that are not check boxes, or are absent on this page, give nullptr and are
            // skipped.
            if (auto *al = qobject_cast<QCheckBox *>(pg->editor(QStringLiteral("REGWARNING"))); al && !al->isChecked())
                flags.insert(QStringLiteral("REGWARNING"), QStringLiteral("N"));
            if (auto *pr = qobject_cast<QCheckBox *>(pg->editor(QStringLiteral("REGVALIDAPROG"))); pr && !pr->isChecked())
                flags.insert(QStringLiteral("REGVALIDAPROG"), QStringLiteral("N"));
            PostaTudo();
            // Runs after PostaTudo, so these "N" values are written last, even when the box did
            // not change.
            GravaRegra(conexao(), pg->regId, flags);
            // Builds from the columns just written; the O page builds with GeraSQLRegraCampos
            // instead.
            m_compilador.GeraSQLRegra(pg->regId);
        } else {
            PostaTudo();
            m_compilador.GeraSQLRegraCampos(pg->regId);
        }
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Runs after an error too, so the page shows what is stored.
    reexibe(*pg);
}

void TfrmMostraRegras::MontaTodas(QListWidget *lista)
{
    Pagina *pg = pagina(lista);
    // Confirmation comes first. The button exists only on the C and O pages, so the branch for
    // pages other than O builds the conditional rules.
    if (!pg || !askYesNo(QStringLiteral("Deseja realmente montar todas as regras?")))
        return;
    try {
        PostaTudo();
        setCursor(Qt::WaitCursor);
        QList<TdmValidaRegras::Falha> falhas;
        const bool obrig = pg->tipos == QStringList{QStringLiteral("O")};
        const int parou = obrig ? m_compilador.CompilaRegrasCampos(ContinuaAposFalha, &falhas)
                                : m_compilador.CompilaRegrasCondicionais(ContinuaAposFalha, &falhas);
        unsetCursor();
        // Shown only when something failed; the success text is empty and never used.
        if (!falhas.isEmpty())
            showWarning(MensagemMontagem(falhas, QString()));
        carregaLista(*pg);
        // The rule where the user stopped is selected; with no stop the O list returns to its
        // first row.
        if (parou)
            SelecionaRegra(lista, parou);
        else if (obrig && lista->count())
            lista->setCurrentRow(0);
    } catch (const std::exception &e) {
        unsetCursor();
        showError(TextoErro(e));
    }
    reexibe(*pg);
}

void TfrmMostraRegras::Executa(QListWidget *lista)
{
    Pagina *pg = pagina(lista);
    if (!pg || pg->regId == 0)
        return;
    try {
        PostaTudo();
        QString sql;
        if (pg->preProc) {
            sql = pg->preProc->toPlainText();
        } else if (pg->sql) {
            // On pages with an SQL box, a programmed rule is not run at all.
            if (texto(pg->lidos.value(QStringLiteral("REGVALIDAPROG"))).trimmed() != QLatin1String("N"))
                return;
            if (texto(pg->lidos.value(QStringLiteral("REGSQLEXP"))).trimmed().isEmpty()) {
                // An empty stored statement is built first and the rule shown again, which fills
                // the SQL box.
                m_compilador.GeraSQLRegra(pg->regId);
                mostraRegra(*pg);
            }
            // Runs the box's text as edited, which need not be the stored statement.
            sql = pg->sql->toPlainText();
        } else {
            // The S page has no SQL box and runs the stored statement.
            sql = texto(pg->lidos.value(QStringLiteral("REGSQLEXP")));
        }
        MostraLinhas(pg->consulta, ExecutaConsultaRegra(conexao(), m_parametros, sql));
        pg->sub->setCurrentWidget(pg->consulta);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

void TfrmMostraRegras::PreProcessa()
{
    Pagina *pg = pagina(cmbRegrasO);
    if (!pg || pg->regId == 0)
        return;
    try {
        PostaTudo();
        TdmProcessaValidacao dm;
        dm.AtribuiConexao(&conexao());
        const QString tabela = texto(pg->lidos.value(QStringLiteral("TABNOME")));
        const bool superNormal = TabelaSuperNormal(conexao(), tabela);
        QStringList consultas;
        QList<TdmProcessaValidacao::CampoVerificado> obrig, fora;
        const QString vigentes = selecao().ListaQuadrosVigentes().join(QLatin1Char(','));
        // Builds the field queries from the SQL box's text for the rule's table and the current
        // quadros and month. Only the first query is shown, with its parameters replaced.
        if (!dm.MontaConsultasCampos(pg->sql->toPlainText(), tabela, superNormal, QString(), vigentes,
                                     selecao().MesReferenciaSelecionado(), consultas, obrig, fora)
            || consultas.isEmpty()) {
            showInformation(QStringLiteral("Consulta não projeta campos para validação neste mês de referência"));
            pg->preProc->clear();
        } else {
            pg->preProc->setPlainText(m_parametros.SubstituiParametros(conexao(), consultas.first()));
            pg->sub->setCurrentWidget(pg->preProc);
        }
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Placed after the try, so Executa also follows the box after an error: it is enabled only
    // when the box holds a query.
    pg->executa->setEnabled(!pg->preProc->toPlainText().isEmpty());
}

void TfrmMostraRegras::Montagem()
{
    Pagina *pg = pagina(cmbRegrasD);
    if (!pg || pg->regId == 0)
        return;
    try {
        PostaTudo();
        // Only a rule not run by the program ("N") gets its converted statement; otherwise nothing
        // changes.
        if (texto(pg->lidos.value(QStringLiteral("REGVALIDAPROG"))).trimmed() == QLatin1String("N")) {
            pg->sqlConvertida->setPlainText(m_parametros.SubstituiParametros(conexao(), texto(pg->lidos.value(QStringLiteral("REGSQLEXP")))));
            pg->sub->setCurrentWidget(pg->sqlConvertida);
        }
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

// ---- Automatic rules page

void TfrmMostraRegras::criaPaginaA(QWidget *p)
{
    p->setObjectName(QStringLiteral("pgA"));
    auto *h = new QHBoxLayout(p);
    auto *esq = new QVBoxLayout;
    esq->addWidget(new QLabel(QStringLiteral("Quadros:"), p));
    lstQuadrosA = new QListWidget(p);
    lstQuadrosA->setObjectName(QStringLiteral("lstQuadrosA"));
    esq->addWidget(lstQuadrosA, 1);
    h->addLayout(esq, 1);
    auto *dir = new QVBoxLayout;
    dir->addWidget(new QLabel(QStringLiteral("Campo:"), p));
    lstCamposA = new QListWidget(p);
    lstCamposA->setObjectName(QStringLiteral("lstCamposA"));
    dir->addWidget(lstCamposA, 1);
    btnConstroi = new QPushButton(QStringLiteral("Constroi"), p);
    btnConstroi->setObjectName(QStringLiteral("btnConstroi"));
    dir->addWidget(btnConstroi, 0, Qt::AlignLeft);
    auto grade = [p](const QString &nome, const QStringList &cab) {
        auto *g = new QTableWidget(0, int(cab.size()), p);
        g->setObjectName(nome);
        g->setHorizontalHeaderLabels(cab);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    grdRegrasA = grade(QStringLiteral("grdRegrasA"), {QStringLiteral("Regra"), QStringLiteral("T."), QStringLiteral("Início"),
                                                       QStringLiteral("Fim")});
    grdParcelasA = grade(QStringLiteral("grdParcelasA"), {QStringLiteral("Op."), QStringLiteral("Início"), QStringLiteral("Fim"),
                                                           QStringLiteral("Id"), QStringLiteral("Variável"), QStringLiteral("Campo")});
    grdOperA = grade(QStringLiteral("grdOperA"), {QStringLiteral("cmpid"), QStringLiteral("Início")});
    auto *g = new QHBoxLayout;
    g->addWidget(grdRegrasA, 2);
    g->addWidget(grdOperA, 1);
    dir->addLayout(g, 1);
    dir->addWidget(grdParcelasA, 1);
    h->addLayout(dir, 3);
    // Wraps a handler so a thrown error is shown instead of leaving the slot.
    auto seguro = [](auto fn) {
        return [fn] {
            try {
                fn();
            } catch (const std::exception &e) {
                showError(TextoErro(e));
            }
        };
    };
    // Each choice refills the next level: the quadro fills the fields, a field fills its rules and
    // parts, and a rule fills its fields.
    connect(lstQuadrosA, &QListWidget::currentRowChanged, this, seguro([this] { selecionaQuadroA(); }));
    connect(lstCamposA, &QListWidget::currentRowChanged, this, seguro([this] { selecionaCampoA(); }));
    connect(grdRegrasA, &QTableWidget::currentCellChanged, this, seguro([this] { selecionaRegraA(); }));
    connect(btnConstroi, &QPushButton::clicked, this, [this] { Constroi(); });
}

void TfrmMostraRegras::selecionaQuadroA()
{
    QSignalBlocker b(lstCamposA);
    lstCamposA->clear();
    if (QListWidgetItem *it = lstQuadrosA->currentItem()) {
        // Column 3 holds the field id; the tooltip reads "id - MM/yyyy a MM/yyyy", taking the
        // months from columns 5 and 6.
        const db::Rows r = CamposAutomaticos(conexao(), it->data(Qt::UserRole).toInt());
        for (int i = 0; i < r.count(); ++i) {
            auto *c = new QListWidgetItem(texto(r.value(i, 0)), lstCamposA);
            c->setData(Qt::UserRole, inteiro(r.value(i, 3)));
            c->setToolTip(QStringLiteral("%1 - %2 a %3")
                              .arg(inteiro(r.value(i, 3)))
                              .arg(detail::data(r.value(i, 5)).toString(QStringLiteral("MM/yyyy")),
                                   detail::data(r.value(i, 6)).toString(QStringLiteral("MM/yyyy"))));
        }
        if (lstCamposA->count())
            lstCamposA->setCurrentRow(0);
    }
    // Called explicitly because the field list's signals were blocked while it was refilled.
    selecionaCampoA();
}

void TfrmMostraRegras::selecionaCampoA()
{
    QListWidgetItem *it = lstCamposA->currentItem();
    const int cmpId = it ? it->data(Qt::UserRole).toInt() : 0;
    auto mes = [](const QVariant &v) { return detail::data(v).toString(QStringLiteral("MM/yyyy")); };
    QSignalBlocker b(grdRegrasA);
    // With no field both grids become empty.
    const db::Rows regras = cmpId ? RegrasDoCampo(conexao(), cmpId) : db::Rows{};
    grdRegrasA->setRowCount(regras.count());
    for (int i = 0; i < regras.count(); ++i) {
        grdRegrasA->setItem(i, 0, new QTableWidgetItem(texto(regras.value(i, 0))));
        grdRegrasA->setItem(i, 1, new QTableWidgetItem(texto(regras.value(i, 1))));
        grdRegrasA->setItem(i, 2, new QTableWidgetItem(mes(regras.value(i, 2))));
        grdRegrasA->setItem(i, 3, new QTableWidgetItem(mes(regras.value(i, 3))));
    }
    const db::Rows parcelas = cmpId ? ParcelasDoCampo(conexao(), cmpId) : db::Rows{};
    grdParcelasA->setRowCount(parcelas.count());
    for (int i = 0; i < parcelas.count(); ++i) {
        // The columns are rearranged into operation, start, end, id, a variable written as "#"
        // plus columns 2 and 3 joined by a dot, and the field.
        const QStringList c{texto(parcelas.value(i, 7)), mes(parcelas.value(i, 4)), mes(parcelas.value(i, 5)),
                            texto(parcelas.value(i, 0)),
                            QString(QLatin1Char('#') + texto(parcelas.value(i, 2)) + QLatin1Char('.') + texto(parcelas.value(i, 3))),
                            texto(parcelas.value(i, 1))};
        for (int j = 0; j < c.size(); ++j)
            grdParcelasA->setItem(i, j, new QTableWidgetItem(c.at(j)));
    }
    grdParcelasA->resizeColumnsToContents();
    if (regras.count())
        grdRegrasA->setCurrentCell(0, 0);
    // Called explicitly because the rules grid's signals are blocked.
    selecionaRegraA();
}

void TfrmMostraRegras::selecionaRegraA()
{
    const int linha = grdRegrasA->currentRow();
    // The rule id is read back from the first column's text; no row gives 0 and an empty grid.
    const int regId = linha >= 0 && grdRegrasA->item(linha, 0) ? grdRegrasA->item(linha, 0)->text().toInt() : 0;
    const db::Rows r = regId ? CamposDaRegra(conexao(), regId) : db::Rows{};
    grdOperA->setRowCount(r.count());
    for (int i = 0; i < r.count(); ++i)
        for (int j = 0; j < 2; ++j)
            grdOperA->setItem(i, j, new QTableWidgetItem(texto(r.value(i, j))));
}

void TfrmMostraRegras::Constroi()
{
    QListWidgetItem *it = lstCamposA->currentItem();
    if (!it)
        return;
    const int cmpId = it->data(Qt::UserRole).toInt();
    try {
        setCursor(Qt::WaitCursor);
        ConstroiRegrasAutomaticas(conexao(), cmpId);
        unsetCursor();
    } catch (const std::exception &e) {
        unsetCursor();
        showError(TextoErro(e));
    }
    // Done after an error too. The V page lists kind A, so new automatic rules appear there, and
    // the field's grids are refreshed.
    if (auto *pg = pagina(cmbRegrasV)) {
        carregaLista(*pg);
        reexibe(*pg);
    }
    selecionaCampoA();
}

// ---- Expression editor

namespace {

// Filled each time it drops down.
class ComboQuadros : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrir;
    void showPopup() override
    {
        // Runs before the list drops down, so it can still fill the list.
        if (aoAbrir)
            aoAbrir();
        QComboBox::showPopup();
    }
};

} // namespace

QWidget *TfrmMostraRegras::criaEditorExpressao(QWidget *pai, Pagina *pg)
{
    auto *painel = new QWidget(pai);
    auto *v = new QVBoxLayout(painel);
    auto *quadros = new ComboQuadros(painel);
    cmbQuadroExp = quadros;
    cmbQuadroExp->setObjectName(QStringLiteral("cmbQuadroExp"));
    v->addWidget(new QLabel(QStringLiteral("Quadro:"), painel));
    v->addWidget(cmbQuadroExp);
    chkSuperNormal = new QCheckBox(QStringLiteral("Super Normalizado"), painel);
    chkSuperNormal->setObjectName(QStringLiteral("chkSuperNormal"));
    v->addWidget(chkSuperNormal);
    auto *h = new QHBoxLayout;
    lstCamposExp = new QListWidget(painel);
    lstCamposExp->setObjectName(QStringLiteral("lstCamposExp"));
    lstCamposExp->setDragEnabled(true);
    lstOperadoresExp = new QListWidget(painel);
    lstOperadoresExp->setObjectName(QStringLiteral("lstOperadoresExp"));
    lstOperadoresExp->setDragEnabled(true);
    lstOperadoresExp->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                                QStringLiteral("Mod"), QStringLiteral("Div"), QStringLiteral("<>"), QStringLiteral(">="),
                                QStringLiteral("<="), QStringLiteral(">"), QStringLiteral("<")});
    lstOperadoresExp->setMaximumWidth(60);
    h->addWidget(lstCamposExp, 1);
    h->addWidget(lstOperadoresExp);
    v->addLayout(h, 1);

    // Loads the quadros only while the list is empty, that is, on the first drop-down after
    // creation or after a sub-page change.
    quadros->aoAbrir = [this] {
        if (cmbQuadroExp->count() > 0)
            return;
        try {
            const db::Rows q = QuadrosComParcelas(conexao());
            for (int i = 0; i < q.count(); ++i) {
                const QString sub = texto(q.value(i, 3));
                // The text is "a - b", plus " (c)" when the fourth column is not empty; the item
                // data is the quadro id.
                cmbQuadroExp->addItem(texto(q.value(i, 1)) + QStringLiteral(" - ") + texto(q.value(i, 2))
                                          + (sub.isEmpty() ? QString() : QStringLiteral(" (") + sub + QLatin1Char(')')),
                                      inteiro(q.value(i, 0)));
            }
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    };
    connect(cmbQuadroExp, &QComboBox::activated, this, [this](int i) {
        lstCamposExp->clear();
        try {
            const db::Rows r = CamposVigentesDoQuadro(conexao(), cmbQuadroExp->itemData(i).toInt(),
                                                      selecao().MesReferenciaSelecionado());
            for (int j = 0; j < r.count(); ++j) {
                auto *it = new QListWidgetItem(texto(r.value(j, 2)) + QStringLiteral(" - ") + texto(r.value(j, 0)), lstCamposExp);
                // The item data keeps column 1, which a super-normalised field uses as its prefix.
                it->setData(Qt::UserRole, texto(r.value(j, 1)));
            }
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    });
    // The item to drop: the operator clicked, or the field a drag starts from.
    connect(lstOperadoresExp, &QListWidget::itemPressed, this, [this](QListWidgetItem *it) { m_itemExpressao = it->text(); });
    connect(lstCamposExp, &QListWidget::itemPressed, this, [this](QListWidgetItem *it) {
        // Takes the part after the first "- ": an item "Total - VLR" gives "VLR". With Super
        // Normalizado ticked, the result is "#" plus the item data, a dot and "VLR".
        const QString coluna = it->text().mid(it->text().indexOf(QStringLiteral("- ")) + 2);
        m_itemExpressao = chkSuperNormal->isChecked()
            ? QLatin1Char('#') + it->data(Qt::UserRole).toString() + QLatin1Char('.') + coluna
            : coluna;
    });
    for (const QString &col : {QStringLiteral("REGEXPOP1"), QStringLiteral("REGEXPOP2")})
        if (auto *m = qobject_cast<QPlainTextEdit *>(pg->editor(col))) {
            // Drops land on the viewport, so the viewport is where they are accepted and filtered.
            m->viewport()->setAcceptDrops(true);
            m->viewport()->installEventFilter(this);
        }
    return painel;
}

bool TfrmMostraRegras::eventFilter(QObject *alvo, QEvent *e)
{
    // Only drag events are handled here; all others go to the base class.
    if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop)
        return TFormQORMDI::eventFilter(alvo, e);
    auto *memo = qobject_cast<QPlainTextEdit *>(alvo->parent());
    auto *d = static_cast<QDropEvent *>(e);
    // Only drags from the two lists are taken; drags from elsewhere get the editor's own handling.
    const bool nossa = d->source() == lstCamposExp || d->source() == lstOperadoresExp;
    if (!memo || !nossa)
        return TFormQORMDI::eventFilter(alvo, e);
    if (e->type() == QEvent::Drop) {
        // The cursor moves to the drop point, and the text inserted is the item recorded on press,
        // not the drag's data.
        memo->setTextCursor(memo->cursorForPosition(d->position().toPoint()));
        InsereNaExpressao(memo);
    }
    // Accepting enter and move allows the drop; returning true keeps the editor from also
    // inserting the dragged text.
    d->acceptProposedAction();
    return true;
}

void TfrmMostraRegras::InsereNaExpressao(QPlainTextEdit *memo)
{
    if (m_itemExpressao.isEmpty()) {
        showInformation(QStringLiteral("Escolha um campo a ser arrastado !"));
        return;
    }
    QTextCursor c = memo->textCursor();
    // At the end the item is appended after a space, so "A" followed by "+" becomes "A +".
    // Elsewhere it is padded on both sides.
    if (c.atEnd()) {
        c.movePosition(QTextCursor::EndOfLine);
        c.insertText(QLatin1Char(' ') + m_itemExpressao);
    } else {
        c.insertText(QLatin1Char(' ') + m_itemExpressao + QLatin1Char(' '));
    }
    memo->setTextCursor(c);
}

// ---- Tools

void TfrmMostraRegras::Imprime()
{
    try {
        // Each tool posts first and stops if that fails.
        PostaTudo();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    TfrmrelRegrasDepuracaoFiltro filtro(this);
    // The filter starts at the V page's current rule, or at 0 when there is none.
    filtro.setNumero(RegraAtual(cmbRegrasV));
    ExecutaModal(&filtro);
}

void TfrmMostraRegras::AbreMontagem()
{
    try {
        PostaTudo();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    TfrmMontaRegra dlg(conexao(), m_compilador, this);
    ExecutaModal(&dlg);
    // The build dialog may have changed rules, so every page is reloaded; then the rule where the
    // user stopped is selected on the V page.
    AbreTudo();
    if (dlg.RegraParada())
        SelecionaRegra(cmbRegrasV, dlg.RegraParada());
}

void TfrmMostraRegras::AbreClonagem()
{
    try {
        PostaTudo();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    TfrmdlgClonar dlg(conexao(), this);
    ExecutaModal(&dlg);
    // Reloaded so a new or cloned rule appears in its list.
    AbreTudo();
}

} // namespace qor::validation
