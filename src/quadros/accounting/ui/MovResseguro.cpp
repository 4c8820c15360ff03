/*
 * Builds one page for entering reinsurance movements: a contract combo, a reinsurer combo, an
 * editable grid of amounts per modality, a one-row footer of column sums and a label with the
 * current row's full modality title. carregaContratos must come first, because it stores the
 * connection and key that later steps use. Choosing a contract lists its reinsurers; choosing a
 * reinsurer creates the movement rows with CriaLinhasMovimento and opens them in m_valores. Before
 * the query is closed or switched, posta hands any amount still in its editor to the row and posts
 * it. The footer follows the grid's column widths and scroll position and is recomputed after each
 * open, post and close.
 */
#include "quadros/accounting/ui/MovResseguro.h"

#include "framework/Global.h"
#include "framework/QuadroCampos.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/DatasetModel.h"
#include "platform/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// Display format for amounts in the grid and for the footer sums.
const char *kFormatoMov = ",#0.00";
// Separator put between hint lines by linhasHint.
const char *kSepHint = "\n\r";

// An amount cell: typed as the user writes numbers ("1.234,56"), refused with
// a clear message when it is no number or too large, written when left.
class DelegateValorMov : public QStyledItemDelegate {
public:
    // The grid is kept to look up column titles and the dataset model's last error.
    DelegateValorMov(TZORPADBGrid *grade, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_grade(grade)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Editors are plain right-aligned line edits; the text is parsed only in setModelData.
        auto *e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        // A null value edits as empty text; other values start with two decimals via FormataValor.
        static_cast<QLineEdit *>(editor)->setText(v.isNull() ? QString() : FormataValor(v.toDouble(), QStringLiteral("0.00")));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString texto = static_cast<QLineEdit *>(editor)->text();
        // Leaving a cell without typing writes nothing, so tabbing through cells, with Enter
        // acting as Tab, changes no row.
        if (!(index.flags() & Qt::ItemIsEditable) || !static_cast<QLineEdit *>(editor)->isModified())
            return; // nothing typed: nothing to write
        try {
            // The column title names the field in the conversion's error message; an empty text
            // gives a null variant that clears the cell.
            const QVariant v = QuadroCampos::ConverteTexto(texto, m_grade->columnTitle(colunaDaGrade(index)));
            // A refused setData shows the model's last error; conversion errors are shown too and
            // are not passed on to the view.
            if (!model->setData(index, v.isNull() ? QVariant() : v, Qt::EditRole))
                showError(m_grade->datasetModel()->lastError());
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    }

private:
    int colunaDaGrade(const QModelIndex &index) const
    {
        // Grid columns are matched to the model by field name, ignoring case; -1 when no grid
        // column shows that field.
        const QString campo = index.model()->headerData(index.column(), Qt::Horizontal, db::DatasetModel::FieldNameRole).toString();
        const auto &cols = m_grade->Columns();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].fieldName.compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    TZORPADBGrid *m_grade;
};

QString linhasHint(const QStringList &l) { return l.join(QString::fromLatin1(kSepHint)); }

// hintAceites derives its text from this one by exact line replacements.
QString hintCessoes()
{
    return linhasHint({
        QStringLiteral("Movimento mensal relativo aos contratos/facultativos de resseguro,"),
        QStringLiteral("apresentando os valores, na moeda do contrato, relacionados à operações"),
        QStringLiteral("independentemente da prestação efetiva de contas com os resseguradores."),
        QStringLiteral("Consideram-se: "), QString(),
        QStringLiteral("*Cessões: prêmios de resseguro cedidos no mês de referência ao ressegurador no contrato selecionado "),
        QString(),
        QStringLiteral("*Recuperações: sinistros recuperados ou a recuperar do ressegurador identificados no mês de referência"),
        QString(),
        QStringLiteral("*Comissões de resseguro: comissões de resseguro relativas à operações do mês de referência "), QString(),
        QStringLiteral("*Participações no lucro: montante de participação nos lucros resultantes do contrato,"),
        QString(25, QLatin1Char(' ')) + QStringLiteral("considerando-se o mês de referência "), QString(),
        QStringLiteral("*Comissões de corretagem: comissões de corretagem relativas à operaçõees do mês de referência "), QString(),
        QStringLiteral("*Outros: outros valores relacionados ao contrato de resseguro, considerando-se o mês de referência"),
        QString(),
        QStringLiteral("*Total:  Total do contrato referente aos valores da modalidade selecionada. "), QString(),
        QStringLiteral("Clique no quadro com botão direito do mouse para ver as opcções de exportação dos dados."),
    });
}

// Function statics, shared by hintAceites and hintAceites100 so both show the same acceptance
// lines.
const QString &aceiteLinha5()
{
    static const QString s = QStringLiteral(
        "*Aceites: prêmios de resseguro aceitos no mês de referência ao ressegurador/segurador no contrato selecionado ");
    return s;
}
const QString &aceiteLinha6()
{
    static const QString s =
        QStringLiteral("*Indenizações: sinistros indenizados ou a idenizar do ressegurador identificados no mês de referência");
    return s;
}

QString hintAceites()
{
    // Each replace must match the cession line word for word; a line edited in hintCessoes without
    // the same edit here stays unreplaced.
    QString h = hintCessoes();
    h.replace(QStringLiteral("*Cessões: prêmios de resseguro cedidos no mês de referência ao ressegurador no contrato selecionado "),
              aceiteLinha5());
    h.replace(QStringLiteral("*Recuperações: sinistros recuperados ou a recuperar do ressegurador identificados no mês de referência"),
              aceiteLinha6());
    h.replace(QStringLiteral("*Comissões de corretagem: comissões de corretagem relativas à operaçõees do mês de referência "),
              QStringLiteral("*Broker: comissões de corretagem relativas à operaçõees do mês de referência "));
    return h;
}

// Built separately: this hint lists only acceptances, indemnities, reinsurance commissions and the
// total.
QString hintAceites100()
{
    return linhasHint({
        QStringLiteral("Movimento mensal relativo aos contratos/facultativos de resseguro,"),
        QStringLiteral("apresentando os valores, na moeda do contrato, relacionados à operações"),
        QStringLiteral("independentemente da prestação efetiva de contas com os resseguradores."),
        QStringLiteral("Consideram-se o Mercado Ressegurador Admitido com Rating acima de AA+, sendo que:: "), QString(),
        aceiteLinha5(), QString(), aceiteLinha6(), QString(),
        QStringLiteral("*Comissões de resseguro: comissões de resseguro relativas à operações do mês de referência "), QString(),
        QStringLiteral("*Total:  Total do contrato referente aos valores da modalidade selecionada. "), QString(),
        QStringLiteral("Clique no quadro com botão direito do mouse para ver as opcções de exportação dos dados."),
    });
}

const char *kHintModalidade = "Descrição completa da Modalidade (Tipo de Resseguro do Contrato).";

} // namespace

// A suffix of A100 selects the variant with three amount columns and a computed Total; the suffix
// also ends the object names of the page and its combos.
PainelContratos::PainelContratos(TipoMovResseguro tipo, const QString &sufixo, const QString &rotuloResseguradoras,
                                 const QString &nomeTitulo, QWidget *parent)
    : QWidget(parent)
    , m_tipo(tipo)
    , m_total100(sufixo == QLatin1String("A100"))
{
    setObjectName(QStringLiteral("pagContratos") + sufixo);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *escolhas = new QHBoxLayout;
    auto *lc = new QVBoxLayout;
    lc->addWidget(new QLabel(QStringLiteral("Contratos"), this));
    cmbContratos = new QComboBox(this);
    cmbContratos->setObjectName(QStringLiteral("dbCmbContratos") + sufixo);
    cmbContratos->setMinimumWidth(180);
    lc->addWidget(cmbContratos);
    escolhas->addLayout(lc);
    auto *lr = new QVBoxLayout;
    lr->addWidget(new QLabel(rotuloResseguradoras, this));
    cmbResseguradoras = new QComboBox(this);
    cmbResseguradoras->setObjectName(QStringLiteral("dbCmbResseguradoras") + sufixo);
    cmbResseguradoras->setMinimumWidth(280);
    lr->addWidget(cmbResseguradoras);
    escolhas->addLayout(lr);
    escolhas->addStretch();
    l->addLayout(escolhas);

    grade = new TZORPADBGrid(this);
    grade->setObjectName(tipo == TipoMovResseguro::Cessao ? QStringLiteral("dbGrdCessoes")
                         : m_total100                  ? QStringLiteral("dbGrdAceites100")
                                                       : QStringLiteral("dbGrdAceites"));
    // Every grid cell gets the amount delegate; non-amount fields are made read-only in
    // abreValores, and the delegate then writes nothing for them.
    grade->setItemDelegate(new DelegateValorMov(grade, grade));
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grade->setTabKeyNavigation(true);
    grade->setEnterComoTab(true);
    l->addWidget(grade, 1);
    // A one-row table without a horizontal header serves as the footer of sums; its row height
    // matches the grid's, and its fixed height is one row plus both frame edges.
    rodape = new QTableWidget(1, 0, this);
    rodape->setObjectName(grade->objectName() + QStringLiteral("Rodape"));
    rodape->horizontalHeader()->hide();
    rodape->verticalHeader()->setFixedWidth(12);
    rodape->setVerticalHeaderLabels({QString()});
    rodape->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rodape->setFocusPolicy(Qt::NoFocus);
    rodape->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rodape->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rodape->verticalHeader()->setDefaultSectionSize(grade->verticalHeader()->defaultSectionSize());
    rodape->setFixedHeight(rodape->verticalHeader()->defaultSectionSize() + 2 * rodape->frameWidth());
    l->addWidget(rodape);
    titulo = new QLabel(this);
    titulo->setObjectName(nomeTitulo);
    titulo->setWordWrap(true);
    titulo->setFrameShape(QFrame::StyledPanel);
    titulo->setMinimumHeight(titulo->fontMetrics().height() * 2 + 6);
    l->addWidget(titulo);

    // The query is parented to the panel; its connection is set only in abreValores.
    m_valores = new db::Query(nullptr, this);
    grade->setDataset(m_valores);

    // The columns of the page, fixed: the modality, then the amounts.
    const ConsultaMovimento modelo = ConsultaValoresMovimento(ChaveMovimento{}, tipo, 0, 0);
    // Example: an ordinary page gets Modalidade plus six amount columns; the A100 page gets
    // Modalidade, three amounts and Total.
    QList<TZORPADBGrid::Column> cols;
    cols.append({QStringLiteral("cmpTitulo"), QStringLiteral("Modalidade"), true, 155});
    const int mostrados = m_total100 ? 3 : 6;
    for (int i = 0; i < mostrados; ++i) {
        cols.append({modelo.valores[i], modelo.titulos[i], true, 110});
        // m_colunasSomadas names the columns the footer sums; Modalidade is not among them.
        m_colunasSomadas << modelo.valores[i];
    }
    if (m_total100) {
        cols.append({QStringLiteral("Total"), QStringLiteral("Total"), true, 110});
        m_colunasSomadas << QStringLiteral("Total");
        // Total adds every field in modelo.valores through TotalAceite, including those not shown
        // as columns on this page.
        m_valores->addCalculatedField(QStringLiteral("Total"), db::FieldType::Float, [modelo](const db::Query &q) {
            QVariantList seis;
            for (const QString &v : modelo.valores)
                seis << q.value(v);
            return QVariant(TotalAceite(seis));
        });
    }
    grade->setColumns(cols);
    // Footer columns mirror the grid's columns and initial widths.
    rodape->setColumnCount(cols.size());
    for (int i = 0; i < cols.size(); ++i)
        rodape->setColumnWidth(i, cols[i].width);
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int largura) {
        // Widths are copied by visual index, so a moved grid column resizes the footer cell now
        // under it.
        const int visual = grade->horizontalHeader()->visualIndex(logical);
        if (visual >= 0 && visual < rodape->columnCount())
            rodape->setColumnWidth(visual, largura);
    });
    // Scrolling the grid sideways scrolls the footer with it, since the footer's own scroll bars
    // are hidden.
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, rodape->horizontalScrollBar(), &QScrollBar::setValue);

    grade->setToolTip(tipo == TipoMovResseguro::Cessao ? hintCessoes() : m_total100 ? hintAceites100() : hintAceites());
    titulo->setToolTip(QString::fromUtf8(kHintModalidade));

    // An amount of a month not open for the company is refused, nothing written.
    connect(m_valores, &db::Query::beforePost, this, [this] {
        // Skipped until carregaContratos has stored a connection.
        if (m_conexao)
            ExigeMesAberto(*m_conexao, m_chave.empresa, m_chave.mes);
    });
    connect(m_valores, &db::Query::afterOpen, this, [this] { atualizaRodape(); });
    connect(m_valores, &db::Query::afterPost, this, [this] { atualizaRodape(); });
    // Closing empties both the footer sums and the title.
    connect(m_valores, &db::Query::afterClose, this, [this] { atualizaRodape(); titulo->clear(); });
    connect(m_valores, &db::Query::afterScroll, this, [this] { atualizaTitulo(); });
    connect(cmbContratos, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { contratoEscolhido(); }); });
    connect(cmbResseguradoras, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { resseguradoraEscolhida(); }); });
}

PainelContratos::~PainelContratos() = default;

void PainelContratos::carregaContratos(db::Connection &c, const ChaveMovimento &k)
{
    // Pending edits of the previous selection are posted before the combos are cleared.
    fecha();
    m_conexao = &c;
    m_chave = k;
    // Each contract stores its code as int data, read back in resseguradoraEscolhida.
    for (const Item &i : ContratosDaPagina(c, k, m_tipo))
        cmbContratos->addItem(i.nome, i.codigo.toInt());
    // No contract chosen until the user picks one.
    cmbContratos->setCurrentIndex(-1);
}

void PainelContratos::posta()
{
    // Nothing to post when no values are open.
    if (!m_valores->isActive())
        return;
    // An amount still in its editor is handed to the row first.
    auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // Only a line edit inside the grid's viewport counts, so focus in a combo or elsewhere sends
    // nothing.
    if (ed && grade->viewport()->isAncestorOf(ed))
        emit grade->itemDelegate()->commitData(ed);
    // posta runs before every close in this class, so typed amounts are posted rather than
    // dropped.
    m_valores->post();
}

void PainelContratos::fecha()
{
    posta();
    m_valores->close();
    cmbContratos->clear();
    cmbResseguradoras->clear();
}

void PainelContratos::contratoEscolhido()
{
    // Ignored with no contract text or before carregaContratos.
    if (cmbContratos->currentText().isEmpty() || !m_conexao)
        return;
    cmbResseguradoras->clear();
    posta();
    m_valores->close();
    // The chosen contract's reinsurers are listed with none selected, so no values open until one
    // is picked.
    for (const Item &i : ResseguradorasDoContrato(*m_conexao, m_chave, cmbContratos->currentData().toInt()))
        cmbResseguradoras->addItem(i.nome, i.codigo.toInt());
    cmbResseguradoras->setCurrentIndex(-1);
}

void PainelContratos::resseguradoraEscolhida()
{
    // Both combos need a choice; activating a reinsurer before a contract does nothing.
    if (!m_conexao || cmbContratos->currentIndex() < 0 || cmbResseguradoras->currentIndex() < 0)
        return;
    const int crsID = cmbContratos->currentData().toInt();
    const int rsgID = cmbResseguradoras->currentData().toInt();
    posta();
    m_valores->close();
    // Movement rows are created before the query opens. When there are none, the callback, if set,
    // runs after the empty query has opened.
    const bool temModalidades = CriaLinhasMovimento(*m_conexao, m_chave, m_tipo, crsID, rsgID);
    abreValores(crsID, rsgID);
    if (!temModalidades && aoContratoSemModalidades)
        aoContratoSemModalidades();
}

void PainelContratos::abreValores(int crsID, int rsgID)
{
    const ConsultaMovimento q = ConsultaValoresMovimento(m_chave, m_tipo, crsID, rsgID);
    m_valores->setConnection(m_conexao);
    m_valores->setSql(q.sql);
    // Parameters come from the same ConsultaMovimento as the SQL and update statements, so all of
    // them match this contract and reinsurer.
    for (const db::Param &p : q.parametros)
        m_valores->setParam(p.name, p.value, p.type);
    m_valores->setUpdateTable(q.tabela);
    m_valores->setUpdateSql(q.sqlAtualiza);
    m_valores->open();
    for (int i = 0; i < m_valores->fieldCount(); ++i) {
        db::Field &f = m_valores->field(i);
        // Amount fields and Total get kFormatoMov; all others, such as cmpTitulo, become
        // read-only.
        if (q.valores.contains(f.name(), Qt::CaseInsensitive) || f.name() == QLatin1String("Total"))
            f.setDisplayFormat(QString::fromLatin1(kFormatoMov));
        else
            f.setReadOnly(true);
    }
    atualizaRodape();
    atualizaTitulo();
}

QStringList PainelContratos::somas() const
{
    QStringList r;
    // Starts at 1 to skip the Modalidade column; a column without an item gives empty text.
    for (int i = 1; i < rodape->columnCount(); ++i)
        r << (rodape->item(0, i) ? rodape->item(0, i)->text() : QString());
    return r;
}

void PainelContratos::atualizaRodape()
{
    const auto &cols = grade->Columns();
    for (int i = 0; i < cols.size(); ++i) {
        QString texto;
        // Non-summed columns, and all columns of a closed query, get empty footer text.
        if (m_valores->isActive() && m_colunasSomadas.contains(cols[i].fieldName)) {
            const int campo = m_valores->fieldIndex(cols[i].fieldName);
            double soma = 0;
            // Null cells are skipped. Example: amounts 10, null and 2.5 sum to 12.5, shown with
            // kFormatoMov.
            for (int r = 0; r < m_valores->recordCount(); ++r) {
                const QVariant v = m_valores->value(r, campo);
                if (!v.isNull())
                    soma += v.toDouble();
            }
            texto = FormataValor(soma, QString::fromLatin1(kFormatoMov));
        }
        auto *it = new QTableWidgetItem(texto);
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the Total column's sum is bold.
        if (cols[i].fieldName == QLatin1String("Total")) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
        rodape->setItem(0, i, it);
    }
}

void PainelContratos::atualizaTitulo()
{
    // Empty when the query is closed or has no rows.
    titulo->setText(m_valores->isActive() && !m_valores->isEmpty() ? m_valores->value(QStringLiteral("cmpTitulo")).toString()
                                                                   : QString());
}

} // namespace qor
