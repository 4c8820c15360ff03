/*
 * Builds the trace report of the validation rules and the small form that launches it. The
 * constructor lays the bands out once over the in-memory source `Linhas`. `Prepara` must run
 * before `Preview`: it fills `Linhas` with the rows `DadosDepuracao` gives for a range of rule
 * numbers. `ImprimeDepuracao` joins the two for the selected company and connection. The filter
 * form's `Imprimir` turns its inputs into that call, with "all rules" passed as rule 0.
 */
#include "validation/ui/relRegrasDepuracao.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "validation/ManutencaoRegras.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace qor::validation {

using namespace report;

TfrmrelRegrasDepuracao::TfrmrelRegrasDepuracao(db::Connection *conexao) : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Depuração das Regras de Validação"));
    // The eleven names must stay in the same order as the values pushed by `addRow` in `Prepara`,
    // because rows are matched by position. The flag list has one entry per field.
    Linhas.setFields({QStringLiteral("REGID"), QStringLiteral("Regra"), QStringLiteral("Posicao"), QStringLiteral("CMPNOME"),
                      QStringLiteral("QUAID"), QStringLiteral("QUANUM"), QStringLiteral("QUANOME"), QStringLiteral("QUASUBNOME"),
                      QStringLiteral("ItbNumero"), QStringLiteral("itbNumeroNovo"), QStringLiteral("Linha")},
                     QList<bool>(11, true));
    qrBasico.dataSource = &Linhas;
    const QFont negrito = reportFont(QStringLiteral("Arial"), 12, true);
    const QFont normal = reportFont(QStringLiteral("Arial"), 11);

    lblMes = qrbHeader->addLabel(QStringLiteral("lblMes"), 10, 60, QString());
    lblMes->font = normal;

    qrbGrupo = qrBasico.addBand(BandType::GroupHeader, QStringLiteral("qrbGrupo"), 20);
    // The group header breaks each time REGID changes, so the rule number, its text and the
    // operators caption print once per rule, above that rule's detail lines.
    qrbGrupo->expression = QStringLiteral("REGID");
    auto *num = qrbGrupo->addLabel(QStringLiteral("lblNumReg"), 0, 2, QStringLiteral("Num. Reg."));
    num->font = negrito;
    auto *id = qrbGrupo->addDataText(QStringLiteral("qrREGID"), 80, 2, 80, 16, nullptr, QStringLiteral("REGID"));
    id->font = negrito;

    qrbRegra = qrBasico.addBand(BandType::Child, QStringLiteral("qrbRegra"), 40);
    // Chaining the rule band and then the operators band as children of the group header prints
    // them right after it, in that order.
    qrbGrupo->child = qrbRegra;
    auto *regra = qrbRegra->addDataText(QStringLiteral("qrRegra"), 0, 0, 700, 20, nullptr, QStringLiteral("Regra"));
    regra->font = normal;
    regra->wordWrap = true;
    // The rule's text may run over several lines: the band grows with it.
    qrbRegra->beforePrint = [this, regra](Band &b, bool &) {
        const QString t = Linhas.value(Linhas.fieldIndex(QStringLiteral("Regra"))).toString().trimmed();
        const QFontMetricsF fm(regra->font);
        // Lines needed are the text width over the label width, rounded up, plus three spare
        // lines. For example, a text 1750 wide in the 700-wide label gives ceil(2.5) = 3, plus 3,
        // so 6 lines. The band is then 20 taller than the label.
        const double linhas = std::ceil(fm.horizontalAdvance(t) / regra->width) + 3;
        regra->height = fm.height() * linhas;
        b.height = regra->height + 20;
    };
    auto *opsBanda = qrBasico.addBand(BandType::Child, QStringLiteral("qrbOperadores"), 18);
    qrbRegra->child = opsBanda;
    auto *ops = opsBanda->addLabel(QStringLiteral("lblOperadores"), 0, 0, QStringLiteral("Operadores: "));
    ops->font = negrito;

    qrbDetalhe = qrBasico.addBand(BandType::Detail, QStringLiteral("qrbDetalhe"), 18);
    // Each entry gives the caption, the `Linhas` field it shows, the caption's x position and the
    // width of the value box.
    struct Campo {
        const char *rotulo;
        const char *campo;
        double x, largura;
    } campos[] = {
        {"Pos: ", "Posicao", 0, 60},        {"Campo: ", "CMPNOME", 100, 120}, {"QuaId: ", "QUAID", 260, 40},
        {"QuaNum:", "QUANUM", 340, 40},     {"Quadro: ", "QUANOME", 420, 90}, {"Subquadro: ", "QUASUBNOME", 520, 70},
        {"Itb Antigo: ", "ItbNumero", 600, 40}, {"Itb Novo: ", "itbNumeroNovo", 660, 40}, {"Linha: ", "Linha", 720, 30},
    };
    const QFont pequeno = reportFont(QStringLiteral("Arial"), 9);
    for (const Campo &c : campos) {
        const QString campo = QString::fromLatin1(c.campo);
        auto *l = qrbDetalhe->addLabel(QStringLiteral("lbl") + campo, c.x, 1, QString::fromUtf8(c.rotulo));
        l->font = pequeno;
        // The value box starts just after its caption: the caption's width in the small font, plus
        // a 2-point gap.
        const double w = QFontMetricsF(pequeno).horizontalAdvance(QString::fromUtf8(c.rotulo)) + 2;
        auto *t = qrbDetalhe->addDataText(QStringLiteral("qr") + campo, c.x + w, 1, c.largura, 14, nullptr, campo);
        t->font = pequeno;
    }
}

void TfrmrelRegrasDepuracao::Prepara(const QString &empresa, const QDate &mesDado, int nreg1, int nreg2)
{
    // Only year and month count: the date is moved to day 1 before it is used as the entity's
    // month and in the caption.
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    AbreEntidade(empresa.left(5), mes);
    lblMes->caption = QStringLiteral("Mês de referência: ") + mes.toString(QStringLiteral("MM/yyyy"));
    // Clearing first keeps rows from an earlier `Prepara` call out of this report.
    Linhas.clear();
    for (const LinhaDepuracao &l : DadosDepuracao(*conexao(), mes, nreg1, nreg2))
        Linhas.addRow({l.RegId, l.Regra, l.Posicao, l.CmpNome, l.QuaId, l.QuaNum, l.QuaNome, l.QuaSubNome, l.ItbNumero,
                       l.ItbNumeroNovo, l.Linha});
    Linhas.reopen();
}

void ImprimeDepuracao(const QDate &mes, int regra)
{
    TfrmrelRegrasDepuracao rel(selecao().ConexaoPrincipal());
    // Rule 0 asks for the range 0..1000000. Any other number asks for a range holding only that
    // rule.
    rel.Prepara(selecao().EmpresaSelecionada(), mes, regra == 0 ? 0 : regra, regra == 0 ? 1000000 : regra);
    rel.Preview();
}

TfrmrelRegrasDepuracaoFiltro::TfrmrelRegrasDepuracaoFiltro(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmrelRegrasDepuracaoFiltro"));
    setWindowTitle(QStringLiteral("Depuração das Regras de Validação"));
    setWindowFlags(windowFlags() | Qt::Window);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Informe o Numero da Regra"), this));
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setValidator(new QIntValidator(0, 100000000, edtNumero));
    v->addWidget(edtNumero);
    chkTodas = new QCheckBox(QStringLiteral("Imprimir todas as Regras Vigentes."), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    v->addWidget(chkTodas);
    // While "all rules" is checked, the number field is disabled, because it is ignored.
    connect(chkTodas, &QCheckBox::toggled, edtNumero, [this](bool on) { edtNumero->setEnabled(!on); });
    auto *h = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    h->addWidget(btnImprimir);
    h->addWidget(btnSair);
    v->addLayout(h);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmrelRegrasDepuracaoFiltro::setNumero(int regra)
{
    // Zero or a negative number leaves the field empty.
    edtNumero->setText(regra > 0 ? QString::number(regra) : QString());
}

void TfrmrelRegrasDepuracaoFiltro::Imprimir()
{
    const bool todas = chkTodas->isChecked();
    // A number is required unless "all rules" is checked. Otherwise the form asks for one and
    // gives the field focus.
    if (!todas && edtNumero->text().trimmed().isEmpty()) {
        qor::showInformation(QStringLiteral("Informe o número da regra."));
        edtNumero->setFocus();
        return;
    }
    try {
        // The validator keeps the text numeric. Checking "all rules" sends 0, which
        // `ImprimeDepuracao` widens to 0..1000000.
        ImprimeDepuracao(selecao().MesReferenciaSelecionado(), todas ? 0 : edtNumero->text().toInt());
    } catch (const std::exception &e) {
        // A failure while preparing or previewing is shown as an error message, and the form stays
        // open.
        showError(TextoErro(e));
    }
}

} // namespace qor::validation
