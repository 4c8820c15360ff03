/*
 * Implements the generic search dialog. Prepara stores the caller's table, filters, keys and
 * columns and calls abre. abre rebuilds the SQL, binds the company and month from the current
 * selection, rebuilds the grid columns and reopens the query. Keys typed in the grid are diverted
 * to keyPressEvent, which grows or shrinks a type-ahead text; posiciona matches that text against
 * the sort column. Executa runs the whole cycle modally, and after OK, Aceita locates the caller's
 * dataset by the key values of the chosen row.
 */
#include "registration/ui/Busca.h"

#include "framework/ui/ServicosJanela.h"
#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "platform/Database.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {
// Strips a table alias: "p.pesNome" gives "pesNome", and a name without a dot is returned whole.
// Field lookups on both datasets use the bare name.
QString semAlias(const QString &c)
{
    const int i = c.indexOf(QLatin1Char('.'));
    return i < 0 ? c : c.mid(i + 1);
}
} // namespace

TfrmBusca::TfrmBusca(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmBusca"));
    setWindowTitle(QStringLiteral("Busca"));
    resize(560, 440);
    qryBusca = new db::Query(selecao().ConexaoPrincipal(), this);
    qryBusca->setObjectName(QStringLiteral("qryBusca"));
    auto *lay = new QVBoxLayout(this);
    grdBusca = new TZORPADBGrid(this);
    grdBusca->setObjectName(QStringLiteral("grdBusca"));
    grdBusca->setReadOnly(true);
    grdBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBusca->setDataset(qryBusca);
    lay->addWidget(grdBusca, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnAceitar = new QPushButton(QStringLiteral("Aceitar"), this);
    btnAceitar->setObjectName(QStringLiteral("btnAceitar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnAceitar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);
    connect(btnAceitar, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // Clicking a column title re-sorts the list. Clicking a row clears the typed text, so the next
    // key starts a new search.
    connect(grdBusca->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaPor(c); });
    connect(grdBusca, &QAbstractItemView::clicked, this, [this] { LimpaBusca(); });
    grdBusca->installEventFilter(this);
}

bool TfrmBusca::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdBusca && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Printable text (first character above 31, past the control codes) and the four editing
        // keys are taken from the grid and handled by the dialog. Arrows and other keys still
        // reach the grid.
        const bool texto = !k->text().isEmpty() && k->text().at(0).unicode() > 31;
        if (texto || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return
            || k->key() == Qt::Key_Enter) {
            keyPressEvent(k);
            return true;
        }
    }
    return TFormQOR::eventFilter(o, e);
}

void TfrmBusca::Prepara(db::Query *dataset, const QString &tabela, bool filtroEmpresa, bool filtroMes,
                        const QStringList &chaves, const QStringList &colunas, const QString &condicao)
{
    m_origem = dataset;
    m_tabela = tabela;
    m_empresa = filtroEmpresa;
    m_mes = filtroMes;
    m_chaves = chaves;
    m_condicao = condicao;
    m_colunas.clear();
    for (const QString &t : colunas) {
        // An empty title falls back to the display label of the same field in the caller's
        // dataset, when that field exists.
        ColunaBusca c = LeColunaBusca(t);
        // What the caller's dataset knows of the column fills what was left out.
        if (dataset)
            if (db::Field *f = dataset->findField(semAlias(c.coluna))) {
                if (c.titulo.isEmpty())
                    c.titulo = f->displayLabel();
            }
        m_colunas << c;
    }
    // A new search drops any sort chosen earlier before the list is opened.
    m_ordem.clear();
    abre();
    // Start on the caller's current row.
    if (dataset && dataset->isActive() && !dataset->isEmpty()) {
        QStringList nomes;
        QVariantList valores;
        for (const QString &k : m_chaves) {
            nomes << semAlias(k);
            valores << dataset->value(semAlias(k));
        }
        // The key names are joined with ';' for a multi-field locate: keys a.entCodigo and a.pesId
        // give "entCodigo;pesId".
        qryBusca->locate(nomes.join(QLatin1Char(';')), valores);
    }
}

void TfrmBusca::abre()
{
    qryBusca->close();
    qryBusca->setSql(MontaSqlBusca(m_tabela, m_empresa, m_mes, m_chaves, m_colunas, m_condicao, m_ordem));
    if (m_empresa)
        SetaParametroADO(*qryBusca, QStringLiteral("Entidade"), selecao().EmpresaSelecionada(), ftString);
    if (m_mes)
        SetaParametroADO(*qryBusca, QStringLiteral("MesAno"), selecao().MesReferenciaSelecionado(), ftDateTime);
    grdBusca->clearColumns();
    int largura = 0;
    for (const ColunaBusca &c : std::as_const(m_colunas)) {
        QString campo = semAlias(c.coluna);
        const QString m = c.mascara.toUpper();
        if (m == QLatin1String("CPFCGC") || m == QLatin1String("CGCCPF")) {
            // Shown formatted as CPF or CNPJ; the stored digits stay as they are.
            const QString formatado = campo + QStringLiteral("_Formatado");
            // m_calculados stops the same calculated field from being added again when abre reruns
            // after a sort.
            if (!m_calculados.contains(formatado)) {
                qryBusca->addCalculatedField(formatado, db::FieldType::String, [campo](const db::Query &q) {
                    return QVariant(FormataCPFCNPJ(q.value(campo).toString()));
                });
                m_calculados << formatado;
            }
            // The grid shows the formatted field, while the key values and the search still use
            // the stored column.
            campo = formatado;
        }
        grdBusca->addColumn(campo, c.titulo.isEmpty() ? semAlias(c.coluna) : c.titulo, c.largura);
        // A width that is not set counts as 100. Columns of 150, 0 and 200 sum to 450, so the
        // dialog widens to at least 490.
        largura += c.largura > 0 ? c.largura : 100;
    }
    qryBusca->open();
    if (width() < largura + 40)
        resize(largura + 40, height());
}

void TfrmBusca::OrdenaPor(int coluna)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    // The clicked column comes first, and the others follow in display order as tie-breakers. The
    // typed text is cleared because it referred to the old order.
    QStringList ordem = {m_colunas[coluna].coluna};
    for (const ColunaBusca &c : std::as_const(m_colunas))
        if (c.coluna != m_colunas[coluna].coluna)
            ordem << c.coluna;
    m_ordem = ordem;
    m_busca.clear();
    abre();
}

void TfrmBusca::posiciona()
{
    // An empty search text goes back to the first row.
    if (m_busca.isEmpty()) {
        qryBusca->first();
        return;
    }
    // Matching uses the first sort column, or the first display column when the list is unsorted.
    // The first row whose text starts with the typed text (case-sensitive) becomes current; with
    // no match, the position stays where it was.
    const QString campo = semAlias(m_ordem.isEmpty() ? m_colunas.value(0).coluna : m_ordem.first());
    const int col = qryBusca->fieldIndex(campo);
    for (int r = 0; r < qryBusca->recordCount(); ++r)
        if (qryBusca->value(r, col).toString().startsWith(m_busca)) {
            qryBusca->setRecNo(r);
            return;
        }
}

void TfrmBusca::Digita(const QString &texto)
{
    m_busca += texto;
    posiciona();
}

void TfrmBusca::ApagaUltimo()
{
    m_busca.chop(1);
    posiciona();
}

void TfrmBusca::LimpaBusca() { m_busca.clear(); }

bool TfrmBusca::Aceita()
{
    // Returns false when there is no caller dataset or the list is empty. Otherwise it returns the
    // result of the caller's locate on the key values.
    if (!m_origem || !qryBusca->isActive() || qryBusca->isEmpty())
        return false;
    QStringList nomes;
    QVariantList valores;
    for (const QString &k : std::as_const(m_chaves)) {
        nomes << semAlias(k);
        valores << qryBusca->value(semAlias(k));
    }
    return m_origem->locate(nomes.join(QLatin1Char(';')), valores);
}

void TfrmBusca::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Backspace) {
        ApagaUltimo();
    } else if (e->key() == Qt::Key_Escape) {
        LimpaBusca();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        setModalResult(mrOk);
    } else if (!e->text().isEmpty() && e->text().at(0).unicode() > 31) {
        Digita(e->text());
    } else {
        TFormQOR::keyPressEvent(e);
    }
}

bool TfrmBusca::Executa(db::Query *dataset, const QString &tabela, bool filtroEmpresa, bool filtroMes,
                        const QStringList &chaves, const QStringList &colunas, const QString &condicao)
{
    // A pending edit or insert in the caller's dataset is posted before the dialog opens, ahead of
    // the locate that Aceita runs on it.
    if (dataset && (dataset->state() == db::DatasetState::Edit || dataset->state() == db::DatasetState::Insert))
        dataset->post();
    TfrmBusca dlg;
    dlg.Prepara(dataset, tabela, filtroEmpresa, filtroMes, chaves, colunas, condicao);
    // Cancel or closing the dialog returns false and leaves the caller's dataset where it was.
    if (ExecutaModal(&dlg) != mrOk)
        return false;
    return dlg.Aceita();
}

} // namespace qor
