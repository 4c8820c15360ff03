/*
 * A dialog that either clones a range of existing rules or creates a number of empty rules on the
 * connection it was given. It has three stacked pages: the choice page (index 0), the clone page
 * (1) and the new-rules page (2). Executar moves from the choice page to one of the others, and
 * both Voltar buttons return to page 0. Clona and Cria check their inputs, call ClonaRegras or
 * CriaRegrasVazias, report any failure and stay open; on success they set modal result 1 and
 * close.
 */
#include "validation/ui/dlgClonar.h"

#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "validation/ManutencaoRegras.h"
#include "validation/ui/MontaRegra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <limits>

namespace qor::validation {

namespace {

// Creates a named button parented to pai and appends it to lay, so that each button row takes one
// call per button.
QPushButton *botao(QWidget *pai, QLayout *lay, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    lay->addWidget(b);
    return b;
}

// Makes two check boxes exclusive while still allowing both to be unchecked, which a radio group
// would not: checking one unchecks the other, and unchecking does nothing. Both connections use
// dono as context, so they end when dono is destroyed.
void exclusivas(QObject *dono, QCheckBox *a, QCheckBox *b)
{
    QObject::connect(a, &QCheckBox::toggled, dono, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, dono, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

} // namespace

TfrmdlgClonar::TfrmdlgClonar(db::Connection &conexao, QWidget *parent) : TFormQOR(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmdlgClonar"));
    setWindowTitle(QStringLiteral("Criar / Clonar Regra"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowStaysOnTopHint);
    auto *lay = new QVBoxLayout(this);
    pgcPaginas = new QStackedWidget(this);
    lay->addWidget(pgcPaginas);

    auto *esc = new QWidget(pgcPaginas);
    esc->setObjectName(QStringLiteral("PgEscolha"));
    auto *ve = new QVBoxLayout(esc);
    ve->addWidget(new QLabel(QStringLiteral("Deseja Clonar ou criar nova ?"), esc));
    chkClonar = new QCheckBox(QStringLiteral("Clonar"), esc);
    chkClonar->setObjectName(QStringLiteral("chkClonar"));
    chkCriar = new QCheckBox(QStringLiteral("Criar Novas(vazias)"), esc);
    chkCriar->setObjectName(QStringLiteral("chkCriar"));
    exclusivas(this, chkClonar, chkCriar);
    ve->addWidget(chkClonar);
    ve->addWidget(chkCriar);
    auto *he = new QHBoxLayout;
    btnExecutar = botao(esc, he, QStringLiteral("Executar"), QStringLiteral("btnExecutar"));
    auto *sair = botao(esc, he, QStringLiteral("Sair"), QStringLiteral("btnSair"));
    ve->addLayout(he);
    pgcPaginas->addWidget(esc);

    auto *clo = new QWidget(pgcPaginas);
    clo->setObjectName(QStringLiteral("PgClonar"));
    auto *vc = new QVBoxLayout(clo);
    vc->addWidget(new QLabel(QStringLiteral("Criando Regras Clonadas"), clo));
    auto *fc = new QFormLayout;
    cmbInicio = new QComboBox(clo);
    cmbInicio->setObjectName(QStringLiteral("cmbInicio"));
    cmbFim = new QComboBox(clo);
    cmbFim->setObjectName(QStringLiteral("cmbFim"));
    fc->addRow(QStringLiteral("Regra Inicio:"), cmbInicio);
    fc->addRow(QStringLiteral("Regra Fim:"), cmbFim);
    vc->addLayout(fc);
    pbClonar = new QProgressBar(clo);
    vc->addWidget(pbClonar);
    auto *hc = new QHBoxLayout;
    btnConfirmaClonar = botao(clo, hc, QStringLiteral("Confirma"), QStringLiteral("btnConfirmaClonar"));
    auto *voltarC = botao(clo, hc, QStringLiteral("Voltar"), QStringLiteral("btnVoltarClonar"));
    vc->addLayout(hc);
    pgcPaginas->addWidget(clo);

    auto *nova = new QWidget(pgcPaginas);
    nova->setObjectName(QStringLiteral("PgNova"));
    auto *vn = new QVBoxLayout(nova);
    vn->addWidget(new QLabel(QStringLiteral("Criando Regras Novas"), nova));
    auto *fn = new QFormLayout;
    edtQuantidade = new QLineEdit(nova);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setValidator(new QIntValidator(0, 100000, edtQuantidade));
    fn->addRow(QStringLiteral("Quantidade de Regras :"), edtQuantidade);
    vn->addLayout(fn);
    chkUltimo = new QCheckBox(QStringLiteral("partir do último RegId"), nova);
    chkUltimo->setObjectName(QStringLiteral("chkUltimo"));
    chkGerar = new QCheckBox(QStringLiteral("Gerar a partir do RegId"), nova);
    chkGerar->setObjectName(QStringLiteral("chkGerar"));
    exclusivas(this, chkUltimo, chkGerar);
    edtRegId = new QLineEdit(nova);
    edtRegId->setObjectName(QStringLiteral("edtRegId"));
    // RegId accepts 1 and up, and the quantity accepts 0 to 100000. A quantity of 0 passes the
    // validator and is rejected in Cria.
    edtRegId->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), edtRegId));
    // The field is enabled only while chkGerar is checked, through the toggled connection below.
    // Cria treats that enabled state as meaning a RegId is required.
    edtRegId->setEnabled(false);
    connect(chkGerar, &QCheckBox::toggled, edtRegId, &QLineEdit::setEnabled);
    vn->addWidget(chkUltimo);
    vn->addWidget(chkGerar);
    vn->addWidget(edtRegId);
    pbNova = new QProgressBar(nova);
    vn->addWidget(pbNova);
    auto *hn = new QHBoxLayout;
    btnConfirmaNova = botao(nova, hn, QStringLiteral("Confirma"), QStringLiteral("btnConfirmaNova"));
    auto *voltarN = botao(nova, hn, QStringLiteral("Voltar"), QStringLiteral("btnVoltarNova"));
    vn->addLayout(hn);
    pgcPaginas->addWidget(nova);

    connect(btnExecutar, &QPushButton::clicked, this, [this] { Executar(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnConfirmaClonar, &QPushButton::clicked, this, [this] { Clona(); });
    connect(btnConfirmaNova, &QPushButton::clicked, this, [this] { Cria(); });
    connect(voltarC, &QPushButton::clicked, this, [this] { pgcPaginas->setCurrentIndex(0); });
    connect(voltarN, &QPushButton::clicked, this, [this] { pgcPaginas->setCurrentIndex(0); });

    // Each rule number returned for the strings V and A goes into both combos, with the number as
    // item data; Clona reads it through currentData.
    for (int id : NumerosRegras(m_conexao, {QStringLiteral("V"), QStringLiteral("A")})) {
        cmbInicio->addItem(QString::number(id), id);
        cmbFim->addItem(QString::number(id), id);
    }
    // Both combos start with nothing selected, so the user must pick a start and an end.
    cmbInicio->setCurrentIndex(-1);
    cmbFim->setCurrentIndex(-1);
    resize(360, 280);
}

// With Clonar checked it opens page 1. Otherwise it opens page 2; when neither box is checked, an
// information message is shown first and page 2 is still opened.
void TfrmdlgClonar::Executar()
{
    if (chkClonar->isChecked()) {
        pgcPaginas->setCurrentIndex(1);
    } else {
        if (!chkCriar->isChecked())
            qor::showInformation(QStringLiteral("Escolha criar ou clonar novas !"));
        pgcPaginas->setCurrentIndex(2);
    }
}

void TfrmdlgClonar::Clona()
{
    // Nothing is cloned unless IntervaloEscolhido accepts the two combos.
    if (!IntervaloEscolhido(cmbInicio, cmbFim))
        return;
    try {
        ClonaRegras(m_conexao, cmbInicio->currentData().toInt(), cmbFim->currentData().toInt());
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    setModalResult(1);
    Close();
}

// The checks run in order: a starting point must be chosen, the quantity must be nonzero (blank or
// 0 is rejected, while " 25 " trims to 25), and a RegId must be typed when chkGerar has enabled
// the field.
void TfrmdlgClonar::Cria()
{
    if (!chkUltimo->isChecked() && !chkGerar->isChecked()) {
        qor::showInformation(QStringLiteral("Escolha a partir do último ou gerar numero !"));
        return;
    }
    const QString qtd = edtQuantidade->text().trimmed();
    if (qtd.isEmpty() || qtd.toInt() == 0) {
        qor::showInformation(QStringLiteral("Campo quantidade de regras tem que ser preenchido !"));
        edtQuantidade->setFocus();
        return;
    }
    if (edtRegId->isEnabled() && edtRegId->text().trimmed().isEmpty()) {
        qor::showInformation(QStringLiteral("Digite um Regid !"));
        edtRegId->setFocus();
        return;
    }
    RegrasCriadas r;
    try {
        // When "from the last RegId" is chosen, 0 is passed as the starting RegId.
        r = CriaRegrasVazias(m_conexao, qtd.toInt(), chkGerar->isChecked() ? edtRegId->text().toInt() : 0);
    } catch (const EQorError &e) {
        qor::showInformation(e.message());
        if (e.message() == QStringLiteral("RegId existente !")) {
            edtRegId->clear();
            edtRegId->setFocus();
        }
        return;
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    // On success, the message carried by the result is shown before the dialog closes.
    qor::showInformation(r.Mensagem);
    setModalResult(1);
    Close();
}

} // namespace qor::validation
