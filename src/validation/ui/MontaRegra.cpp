/*
 * A dialog that builds the SQL of validation rules in one of three ways, chosen on its first page:
 * every rule, a range picked from two lists, or a typed list of numbers and ranges. The pages sit
 * on one stack (choice 0, all-or-range 1, typed list 2), and the all-or-range page holds a second
 * stack. Every build goes through montaConjunto, which hands the rules to the compiler with
 * ContinuaAposFalha as the question after a failure, collects failures into m_falhas and moves a
 * progress bar. A build that runs to its end shows the closing message from MensagemMontagem, sets
 * modal result 1 and closes the dialog; the caller then reads RegraParada.
 */
#include "validation/ui/MontaRegra.h"

#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "validation/ManutencaoRegras.h"
#include "validation/dmValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QTextCursor>
#include <limits>

namespace qor::validation {

namespace {

// Creates a named child button of pai; the caller still places it in a layout.
QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// Pages are appended, so the order of calls fixes the indices that Executar and voltar use.
QWidget *pagina(QStackedWidget *pilha, const QString &nome)
{
    auto *w = new QWidget(pilha);
    w->setObjectName(nome);
    pilha->addWidget(w);
    return w;
}

} // namespace

TfrmMontaRegra::TfrmMontaRegra(db::Connection &conexao, TdmValidaRegras &compilador, QWidget *parent)
    : TFormQOR(parent), m_conexao(conexao), m_compilador(compilador)
{
    setObjectName(QStringLiteral("frmMontaRegra"));
    setWindowTitle(QStringLiteral("Monta Regra"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowStaysOnTopHint);
    auto *lay = new QVBoxLayout(this);
    pgcPaginas = new QStackedWidget(this);
    lay->addWidget(pgcPaginas);

    // Choice of the build.
    QWidget *esc = pagina(pgcPaginas, QStringLiteral("PgEscOpcao"));
    auto *v = new QVBoxLayout(esc);
    v->addWidget(new QLabel(QStringLiteral("Escolha o tipo de Montagem"), esc));
    chkTodas = new QCheckBox(QStringLiteral("Montar Todas"), esc);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    chkSelecionadas = new QCheckBox(QStringLiteral("Montar Regras Selecionadas"), esc);
    chkSelecionadas->setObjectName(QStringLiteral("chkSelecionadas"));
    chkAleatorias = new QCheckBox(QStringLiteral("Montar Regras Aleatórias"), esc);
    chkAleatorias->setObjectName(QStringLiteral("chkAleatorias"));
    // Ticking one box unticks the other two. Unticking does nothing else, so all three boxes can
    // be off, and Executar answers that with a message.
    for (QCheckBox *c : {chkTodas, chkSelecionadas, chkAleatorias}) {
        v->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            if (!on)
                return;
            for (QCheckBox *o : {chkTodas, chkSelecionadas, chkAleatorias})
                if (o != c)
                    o->setChecked(false);
        });
    }
    auto *h = new QHBoxLayout;
    btnExecutar = botao(esc, QStringLiteral("Executar"), QStringLiteral("btnExecutar"));
    btnSair = botao(esc, QStringLiteral("Sair"), QStringLiteral("btnSair"));
    h->addWidget(btnExecutar);
    h->addWidget(btnSair);
    v->addLayout(h);
    connect(btnExecutar, &QPushButton::clicked, this, [this] { Executar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    // All rules, or a range.
    QWidget *monta = pagina(pgcPaginas, QStringLiteral("PagMonta"));
    auto *vm = new QVBoxLayout(monta);
    pbMonta = new QProgressBar(monta);
    pbMonta->setObjectName(QStringLiteral("pbMonta"));
    pgcMonta = new QStackedWidget(monta);
    vm->addWidget(pgcMonta);
    vm->addWidget(pbMonta);
    QWidget *todas = pagina(pgcMonta, QStringLiteral("PgMontaTodas"));
    auto *vt = new QVBoxLayout(todas);
    vt->addWidget(new QLabel(QStringLiteral("Montando Todas as Regras"), todas));
    btnExecutarTodas = botao(todas, QStringLiteral("Executar"), QStringLiteral("btnExecutarTodas"));
    auto *voltarTodas = botao(todas, QStringLiteral("Voltar"), QStringLiteral("btnVoltarTodas"));
    vt->addWidget(btnExecutarTodas);
    vt->addWidget(voltarTodas);
    QWidget *interv = pagina(pgcMonta, QStringLiteral("PgMontaInterv"));
    auto *vi = new QVBoxLayout(interv);
    vi->addWidget(new QLabel(QStringLiteral("Montando Regras Por intervalo"), interv));
    vi->addWidget(new QLabel(QStringLiteral("Regra Inicio:"), interv));
    cmbInicio = new QComboBox(interv);
    cmbInicio->setObjectName(QStringLiteral("cmbInicio"));
    vi->addWidget(cmbInicio);
    vi->addWidget(new QLabel(QStringLiteral("Regra Fim:"), interv));
    cmbFim = new QComboBox(interv);
    cmbFim->setObjectName(QStringLiteral("cmbFim"));
    vi->addWidget(cmbFim);
    btnExecutarInterv = botao(interv, QStringLiteral("Executar"), QStringLiteral("btnExecutarInterv"));
    auto *voltarInterv = botao(interv, QStringLiteral("Voltar"), QStringLiteral("btnVoltarInterv"));
    vi->addWidget(btnExecutarInterv);
    vi->addWidget(voltarInterv);
    connect(btnExecutarTodas, &QPushButton::clicked, this, [this] { MontaTodas(); });
    connect(btnExecutarInterv, &QPushButton::clicked, this, [this] { MontaIntervalo(); });
    connect(voltarTodas, &QPushButton::clicked, this, [this] { voltar(); });
    connect(voltarInterv, &QPushButton::clicked, this, [this] { voltar(); });

    // A typed list.
    QWidget *alea = pagina(pgcPaginas, QStringLiteral("PgMontaAlea"));
    auto *va = new QVBoxLayout(alea);
    for (const char *t : {"Regras :", "Separe com vírgula os números e/ou", "intervalos de regras a serem montadas",
                          "Ex.: 1,3,5-12,4"})
        va->addWidget(new QLabel(QString::fromUtf8(t), alea));
    memRegras = new QPlainTextEdit(alea);
    memRegras->setObjectName(QStringLiteral("memRegras"));
    va->addWidget(memRegras);
    // Only digits, commas and hyphens stay, however the text arrived.
    connect(memRegras, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memRegras->toPlainText();
        QString limpo;
        for (QChar c : t)
            if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-'))
                limpo += c;
        if (limpo != t) {
            QSignalBlocker b(memRegras);
            memRegras->setPlainText(limpo);
            memRegras->moveCursor(QTextCursor::End);
        }
    });
    pbAlea = new QProgressBar(alea);
    pbAlea->setObjectName(QStringLiteral("pbAlea"));
    va->addWidget(pbAlea);
    btnMontar = botao(alea, QStringLiteral("Montar"), QStringLiteral("btnMontar"));
    btnVoltarAlea = botao(alea, QStringLiteral("Voltar"), QStringLiteral("btnVoltarAlea"));
    va->addWidget(btnMontar);
    va->addWidget(btnVoltarAlea);
    connect(btnMontar, &QPushButton::clicked, this, [this] { MontaLista(); });
    connect(btnVoltarAlea, &QPushButton::clicked, this, [this] { voltar(); });

    // Each item shows the rule number and holds it as item data, which MontaIntervalo reads back.
    for (int id : NumerosRegras(m_conexao, {QStringLiteral("V"), QStringLiteral("A")})) {
        cmbInicio->addItem(QString::number(id), id);
        cmbFim->addItem(QString::number(id), id);
    }
    pgcPaginas->setCurrentIndex(0);
    resize(360, 300);
}

// Undoes the disabling that Executar applies to its button.
void TfrmMontaRegra::voltar()
{
    pgcPaginas->setCurrentIndex(0);
    btnExecutar->setEnabled(true);
}

void TfrmMontaRegra::Executar()
{
    if (chkTodas->isChecked()) {
        pgcPaginas->setCurrentIndex(1);
        pgcMonta->setCurrentIndex(0);
    } else if (chkSelecionadas->isChecked()) {
        // No range is preselected, so the user must pick both ends; IntervaloEscolhido checks
        // that.
        cmbInicio->setCurrentIndex(-1);
        cmbFim->setCurrentIndex(-1);
        pgcPaginas->setCurrentIndex(1);
        pgcMonta->setCurrentIndex(1);
    } else if (chkAleatorias->isChecked()) {
        btnMontar->setEnabled(true);
        btnVoltarAlea->setEnabled(true);
        pgcPaginas->setCurrentIndex(2);
    } else {
        showInformation(QStringLiteral("Escolha um tipo de montagem !"));
        return;
    }
    // Reached only when a page was opened, so the choice cannot be started twice while a page is
    // open.
    btnExecutar->setEnabled(false);
}

bool ContinuaAposFalha(int regId, const QString &mensagem)
{
    // For rule 12 and message "x", the question reads "Regra: 12. x." on one line and "Deseja
    // continuar?" on the next.
    return askYesNo(QStringLiteral("Regra: %1. %2.\r\nDeseja continuar?").arg(regId).arg(mensagem));
}

QString MensagemMontagem(const QList<TdmValidaRegras::Falha> &falhas, const QString &sucesso)
{
    // When there are failures the success text is ignored: rules 4 and 9 failing give a list
    // ending in "4, 9.".
    if (falhas.isEmpty())
        return sucesso;
    QStringList n;
    for (const auto &f : falhas)
        n << QString::number(f.RegId);
    return QStringLiteral("Montagem das regras concluída; não foram montadas as regras: ") + n.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

// Builds the rules in order; 0 when all were handled, else the rule at which
// the user chose to stop. Failures are kept for the closing message.
int TfrmMontaRegra::montaConjunto(const QList<int> &regras, QProgressBar *barra, int base)
{
    // The callback adds base to the count done, so with base 3 and two rules built the bar shows
    // 5. processEvents keeps the dialog painting during the build.
    return m_compilador.MontaRegras(regras, ContinuaAposFalha, &m_falhas, [barra, base](int feitas) {
        barra->setValue(base + feitas);
        QCoreApplication::processEvents();
    });
}

// Builds the rules with the main progress bar and, when done, closes.
void TfrmMontaRegra::montaEFecha(QPushButton *botao, const std::function<QList<int>()> &regras)
{
    // The button stays disabled during the build and is enabled again on both outcomes.
    botao->setEnabled(false);
    setCursor(Qt::WaitCursor);
    try {
        // The list is read inside the try, so a failing query is reported like a failing build and
        // leaves the dialog open.
        const QList<int> lista = regras();
        pbMonta->setMaximum(int(lista.size()));
        // A stop chosen by the user is only recorded here; the closing steps below run either way.
        m_parada = montaConjunto(lista, pbMonta, 0);
    } catch (const std::exception &e) {
        unsetCursor();
        showError(TextoErro(e));
        botao->setEnabled(true);
        return;
    }
    unsetCursor();
    showInformation(MensagemMontagem(m_falhas, QStringLiteral("Montagem das Regras concluído com êxito")));
    pbMonta->setValue(0);
    botao->setEnabled(true);
    setModalResult(1);
    Close();
}

void TfrmMontaRegra::MontaTodas()
{
    // The range 0 to the largest int asks NumerosEntre for every rule number in that span.
    montaEFecha(btnExecutarTodas, [this] { return NumerosEntre(m_conexao, 0, std::numeric_limits<int>::max()); });
}

bool IntervaloEscolhido(QComboBox *inicio, QComboBox *fim)
{
    if (inicio->currentIndex() < 0) {
        showInformation(QStringLiteral("Regra início deve ser selecionada !"));
        inicio->setFocus();
        return false;
    }
    if (fim->currentIndex() < 0) {
        showInformation(QStringLiteral("Regra Fim deve ser preenchida !"));
        fim->setFocus();
        return false;
    }
    return true;
}

void TfrmMontaRegra::MontaIntervalo()
{
    if (!IntervaloEscolhido(cmbInicio, cmbFim))
        return;
    montaEFecha(btnExecutarInterv, [this] {
        // The ends are the item data of the chosen entries, not their texts.
        return NumerosEntre(m_conexao, cmbInicio->currentData().toInt(), cmbFim->currentData().toInt());
    });
}

void TfrmMontaRegra::MontaLista()
{
    btnMontar->setEnabled(false);
    btnVoltarAlea->setEnabled(false);
    ListaMontagem lista;
    QString erro;
    // A list that does not parse shows the parser's message and closes the dialog with modal
    // result 2.
    if (!LeListaMontagem(memRegras->toPlainText(), lista, &erro)) {
        showInformation(erro);
        setModalResult(2);
        Close();
        return;
    }
    try {
        // The maximum counts the single numbers plus the rules each range holds. Every range is
        // read before any build, so the bar has its full size from the start. With "1,3,5-12,4"
        // and rules 5 to 12 all present, the ranges add 8.
        int total = int(lista.Numeros.size());
        QList<QList<int>> intervalos;
        for (const auto &i : lista.Intervalos) {
            intervalos << NumerosEntre(m_conexao, i.first, i.second);
            total += int(intervalos.last().size());
        }
        pbAlea->setMaximum(total);
        int feitas = 0;
        // The single numbers, one by one: a stop here leaves the dialog open.
        for (int regId : lista.Numeros) {
            const int parou = montaConjunto({regId}, pbAlea, feitas);
            ++feitas;
            // The buttons come back and the bar resets so the user can edit the list and build
            // again; m_parada keeps the rule for the caller.
            if (parou) {
                m_parada = parou;
                btnMontar->setEnabled(true);
                btnVoltarAlea->setEnabled(true);
                pbAlea->setValue(0);
                return;
            }
        }
        // Ranges run after every single number, whatever the typed order. A stop inside one range
        // is recorded, but the later ranges still run.
        for (const QList<int> &regras : intervalos) {
            const int parou = montaConjunto(regras, pbAlea, feitas);
            feitas += int(regras.size());
            if (parou)
                m_parada = parou;
        }
    } catch (const std::exception &e) {
        // The dialog stays open with its buttons back and the typed list kept.
        showError(TextoErro(e));
        btnMontar->setEnabled(true);
        btnVoltarAlea->setEnabled(true);
        return;
    }
    // Only a run that went through every part clears the typed list and closes with modal result
    // 1.
    pbAlea->setValue(0);
    memRegras->clear();
    showInformation(MensagemMontagem(m_falhas, QStringLiteral("Montagem das regras concluído com êxito")));
    setModalResult(1);
    Close();
}

} // namespace qor::validation
