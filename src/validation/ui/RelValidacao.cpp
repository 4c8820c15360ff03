/*
 * Builds the printed reports of validation results: four list reports for errors and warnings, and
 * the certificate for a month with no findings. Each list report picks one of two column tables
 * when it is constructed. It then lays out a header band and a detail band with one bordered cell
 * per column, backed by the in-memory data source Linhas. Prepara fills the version labels and
 * adds one row per entry with its stored justification, so it must run before Print. Each
 * subclass's static Imprime builds a report on the stack, prepares it, prints it and frees it, and
 * does nothing for an empty list.
 */
#include "validation/ui/RelValidacao.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "platform/report/Output.h"
#include "validation/DadosJanelaValidacao.h"

namespace qor::validation {

using namespace qor::report;

namespace {

// One report column: the data source field it reads, its header title, its width in report units
// and its horizontal alignment.
struct Coluna {
    const char *campo;
    const char *titulo;
    double largura;
    int alinhamento;
};

// Field-rule columns, laid out left to right; the widths add up to 965. The field order must match
// the five values Prepara adds per row.
const Coluna kColunasCampos[] = {
    {"Numero", "Número", 50, Qt::AlignLeft},
    {"Campo", "Campo", 172, Qt::AlignLeft},
    {"Descricao", "Descrição", 273, Qt::AlignLeft},
    {"TipoErro", "Tipo de Erro", 160, Qt::AlignLeft},
    {"Justificativa", "Justificativa", 310, Qt::AlignLeft},
};
// Cross-rule columns; the widths add up to 947. The order must match the seven values Prepara adds
// per row, e.g. ValorOp1 is the third value.
const Coluna kColunasCruzamento[] = {
    {"Numero", "Número", 50, Qt::AlignLeft},
    {"TextoOp1", "Texto do Primeiro Operando", 189, Qt::AlignLeft},
    {"ValorOp1", "Primeiro Operando", 110, Qt::AlignRight},
    {"Operador", "Operador", 110, Qt::AlignHCenter},
    {"ValorOp2", "Segundo Operando", 110, Qt::AlignRight},
    {"TextoOp2", "Texto do Segundo Operando", 189, Qt::AlignLeft},
    {"Justificativa", "Justificativa", 189, Qt::AlignLeft},
};

// "Versão da base fixa:" and "Compilação:" under the standard header box.
void criaVersoes(TfrmRelat &rpt, Label *&versao, Label *&compilacao)
{
    const QFont f = reportFont(QStringLiteral("Arial"), 11);
    versao = rpt.qrbHeader->addLabel(QStringLiteral("lblVersao"), 84, 80, QStringLiteral("Versão da base fixa:"));
    versao->font = f;
    // The label's size is set separately from its creation: 260 wide so the version value fits
    // after the caption.
    versao->setGeometry(84, 80, 260, 15);
    compilacao = rpt.qrbHeader->addLabel(QStringLiteral("lblCompilacao"), 350, 80, QStringLiteral("Compilação:"));
    compilacao->font = f;
    compilacao->setGeometry(350, 80, 160, 15);
}

// Without a connection the version value is an empty QVariant, so the caption ends right after the
// colon. The build number always comes from kCompilacao.
void preencheVersoes(TfrmRelat &rpt, Label *versao, Label *compilacao)
{
    const QVariant v = rpt.conexao() ? VersaoTabelasFixas(*rpt.conexao()) : QVariant();
    versao->caption = QStringLiteral("Versão da base fixa: ") + v.toString();
    compilacao->caption = QStringLiteral("Compilação: ") + QString::number(TRptListaValidacao::kCompilacao);
}

} // namespace

// The column layout is fixed here by comOperandos and cannot change later. The version labels are
// created now and filled only by Prepara.
TRptListaValidacao::TRptListaValidacao(const QString &titulo, bool comOperandos, bool alerta, db::Connection *conexao)
    : TfrmRelat(conexao)
    , m_comOperandos(comOperandos)
    , m_alerta(alerta)
{
    setTitulo(titulo);
    setPaisagem(true);
    criaVersoes(*this, lblVersao, lblCompilacao);
    criaColunas();
}

void TRptListaValidacao::criaColunas()
{
    // The table pointer and its element count must come from the same array, because both loops
    // index cols up to n.
    const Coluna *cols = m_comOperandos ? kColunasCruzamento : kColunasCampos;
    const int n = m_comOperandos ? int(std::size(kColunasCruzamento)) : int(std::size(kColunasCampos));
    QStringList campos;
    for (int i = 0; i < n; ++i)
        campos << QString::fromLatin1(cols[i].campo);
    Linhas.setFields(campos, QList<bool>(n, true));
    qrBasico.dataSource = &Linhas;
    // An empty data source prints no detail pages.
    qrBasico.printIfEmpty = false;

    qrbTitulos = qrBasico.addBand(BandType::ColumnHeader, QStringLiteral("qrbTitulos"), 20);
    qrbDetalhe = qrBasico.addBand(BandType::Detail, QStringLiteral("qrbDetalhe"), 15);
    const QFont titulo = reportFont(QStringLiteral("Arial"), 11, true);
    const QFont normal = reportFont(QStringLiteral("Arial"), 11);
    // x advances by each width, so each column starts where the previous one ended; e.g. the
    // second field column starts at 50.
    double x = 0;
    for (int i = 0; i < n; ++i) {
        const Coluna &c = cols[i];
        const QString campo = QString::fromLatin1(c.campo);
        // Grey title box; the label inside is inset by 2 on each side, hence width minus 4.
        Shape *moldura = qrbTitulos->addShape(QStringLiteral("shpTit") + campo, Shape::Type::Rectangle, x, 0,
                                              c.largura, 20);
        moldura->brush = QColor(0xE0, 0xE0, 0xE0);
        Label *l = qrbTitulos->addLabel(QStringLiteral("lblTit") + campo, x + 2, 2, QString::fromUtf8(c.titulo));
        l->font = titulo;
        l->setGeometry(x + 2, 2, c.largura - 4, 16);
        l->wordWrap = true;
        l->alignment = Qt::AlignHCenter | Qt::AlignVCenter;

        Shape *celula = qrbDetalhe->addShape(QStringLiteral("shp") + campo, Shape::Type::Rectangle, x, 0, c.largura, 15);
        // The cell border grows with the band, and the text stretches, so a long wrapped
        // justification keeps its row's border around it.
        celula->growWithBand = true;
        DataText *t = qrbDetalhe->addDataText(QStringLiteral("qr") + campo, x + 2, 1, c.largura - 4, 13, nullptr, campo);
        t->font = normal;
        t->wordWrap = true;
        t->autoStretch = true;
        t->alignment = c.alinhamento | Qt::AlignTop;
        x += c.largura;
    }
}

// Returns empty without a connection. An entry with a non-zero sequence is looked up by sequence;
// otherwise it is looked up by its pivot key.
QString TRptListaValidacao::Justificativa(const TInfoRegra &e) const
{
    if (!conexao())
        return QString();
    if (e.Sequencia != 0)
        return LeJustificativa(*conexao(), m_empresa, m_mes, e.RegId, e.Sequencia);
    return LeJustificativaPorPivot(*conexao(), m_empresa, m_mes, e.RegId, e.Pivot);
}

void TRptListaValidacao::Prepara(const QString &empresa, const TListaRegra &lista, const QDate &mes)
{
    // Company and month are normalised before the row loop, because Justificativa reads m_empresa
    // and m_mes. Example: a date of the 17th becomes the 1st of that month.
    m_empresa = empresa.left(5);
    m_mes = QDate(mes.year(), mes.month(), 1);
    AbreEntidade(m_empresa, m_mes);
    preencheVersoes(*this, lblVersao, lblCompilacao);

    // Old rows are dropped and the source is reopened after filling, so a second Prepara on the
    // same report shows only the new list.
    Linhas.clear();
    for (const TInfoRegra &e : lista) {
        const QString just = Justificativa(e);
        if (m_comOperandos) {
            // The report joins the operand and key texts without a blank.
            Linhas.addRow({e.RegId, e.TextoOp1 + e.TextoPivot, FormataValorOperando(e.ValorOp1, 2), e.TextoOperador,
                           FormataValorOperando(e.ValorOp2, 2), e.TextoOp2 + e.TextoPivot, just});
        } else {
            // A missing justification prints as dashes in field reports; cross-rule rows leave it
            // blank. Cross-rule values always use 2 decimals here.
            Linhas.addRow({e.RegId, e.Titulo, e.Detalhe, e.Problema,
                           just.isEmpty() ? QStringLiteral("------------") : just});
        }
    }
    Linhas.reopen();
}

// Does nothing for an empty list. Otherwise it prepares the report, then prints it.
void TRptListaValidacao::imprime(TRptListaValidacao &rpt, const QString &empresa, const TListaRegra &lista,
                                 const QDate &mes)
{
    if (lista.empty())
        return;
    rpt.Prepara(empresa, lista, mes);
    rpt.Print();
}

TrptRelValidacaoCampos::TrptRelValidacaoCampos(db::Connection *c)
    : TRptListaValidacao(QStringLiteral("Relatório de Validação de Campos"), false, false, c)
{
    setObjectName(QStringLiteral("rptRelValidacaoCampos"));
}
void TrptRelValidacaoCampos::Imprime(const QString &empresa, const TListaRegra &lista, const QDate &mes)
{
    // Returning before construction means no report object is built for an empty list. The same
    // check repeats inside imprime.
    if (lista.empty())
        return;
    TrptRelValidacaoCampos rpt;
    imprime(rpt, empresa, lista, mes);
}

TrptRelValidacaoCamposW::TrptRelValidacaoCamposW(db::Connection *c)
    : TRptListaValidacao(QStringLiteral("Relatório de Alertas - Validação de Campos"), false, true, c)
{
    setObjectName(QStringLiteral("rptRelValidacaoCamposW"));
}
void TrptRelValidacaoCamposW::Imprime(const QString &empresa, const TListaRegraW &lista, const QDate &mes)
{
    if (lista.empty())
        return;
    TrptRelValidacaoCamposW rpt;
    imprime(rpt, empresa, lista, mes);
}

TRptValidacao::TRptValidacao(db::Connection *c)
    : TRptListaValidacao(QStringLiteral("Relatório de Cruzamento de dados"), true, false, c)
{
    setObjectName(QStringLiteral("RptValidacao"));
}
void TRptValidacao::Imprime(const QString &empresa, const TListaRegra &lista, const QDate &mes)
{
    if (lista.empty())
        return;
    TRptValidacao rpt;
    imprime(rpt, empresa, lista, mes);
}

TRptValidacaoW::TRptValidacaoW(db::Connection *c)
    : TRptListaValidacao(QStringLiteral("Relatório de Alertas - Cruzamento de Dados"), true, true, c)
{
    setObjectName(QStringLiteral("RptValidacaoW"));
}
void TRptValidacaoW::Imprime(const QString &empresa, const TListaRegraW &lista, const QDate &mes)
{
    if (lista.empty())
        return;
    TRptValidacaoW rpt;
    imprime(rpt, empresa, lista, mes);
}

TRptNadaConsta::TRptNadaConsta(db::Connection *c)
    : TfrmRelat(c)
{
    setObjectName(QStringLiteral("RptNadaConsta"));
    setTitulo(QStringLiteral("Relatório de Cruzamento de dados"));
    setPaisagem(false);
    criaVersoes(*this, lblVersao, lblCompilacao);
    // With no data source, the single detail band carries only the fixed message.
    qrBasico.dataSource = nullptr; // the detail prints once
    qrbDetalhe = qrBasico.addBand(BandType::Detail, QStringLiteral("qrbDetalhe"), 24);
    Label *l = qrbDetalhe->addLabel(QStringLiteral("lblNadaConsta"), 0, 4, QStringLiteral("Não há erros de validação."));
    l->font = reportFont(QStringLiteral("Arial"), 13, true);
    l->setGeometry(0, 4, 400, 17);
}

void TRptNadaConsta::Prepara(const QString &empresa, const QDate &mes)
{
    // Uses the same five-character company and first-of-month normalisation as the list reports,
    // but adds no rows.
    AbreEntidade(empresa.left(5), QDate(mes.year(), mes.month(), 1));
    preencheVersoes(*this, lblVersao, lblCompilacao);
}

void TRptNadaConsta::Imprime()
{
    // The company and month come from the current selection, not from any window's fields.
    TRptNadaConsta rpt;
    rpt.Prepara(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    rpt.Print();
}

} // namespace qor::validation
