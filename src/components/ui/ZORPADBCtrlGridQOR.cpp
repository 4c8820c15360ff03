/*
 * Builds scrollable row grids from a query, each row a title or check box with number, date or
 * text edits and a dotted leader between them. Carrega clears the rows; the engine then runs the
 * source, calls AlocaLinhas with the row count and CriaLinha for each record. Subclasses place
 * each row's widgets on m_conteudo at 22 px per row. On a width change, resizeEvent shifts the
 * widgets in m_direita by the difference and stretches the leaders. Grava gives the engine the
 * delete and insert queries plus callbacks (LinhaAlterada, TemValor, GravaLinha, BeforeInsert) and
 * then calls aposGravar. Tipo1 has one number, Tipo2 check boxes, Tipo3 two numbers, Tipo4 a box
 * with a date and two texts, and the Numeros class a box with m_colunas numbers.
 */
#include "components/ui/ZORPADBCtrlGridQOR.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"

#include <QEvent>
#include <QFontMetrics>

namespace qor {

namespace {

// Row pitch. Carrega reserves n * 22 + 35 px of content height; for example, 10 rows give 255.
constexpr int kAlturaLinha = 22;

// More dots than a leader shows; each leader's width clips them.
QString pontos() { return QString(255, QLatin1Char('.')); }

void estiloTitulo(QLabel *l, const QVariant &formato)
{
    // 1 or 3 gives bold and 2 gives italic. Null or any other value gives a plain title.
    const int f = formato.isNull() ? 0 : formato.toInt();
    QFont fonte = l->font();
    fonte.setBold(f == 1 || f == 3);
    fonte.setItalic(f == 2);
    l->setFont(fonte);
}

QVariant valorDoCampo(db::Query &q, const QString &campo) { return q.field(campo).value(); }

// A null field shows as an empty edit; any other value is shown as a float.
void textoNumerico(TZORPAFloatEdit *e, const QVariant &v)
{
    if (v.isNull())
        e->setText(QString());
    else
        e->setValue(db::variantAsFloat(v));
}

// Removes every '-', used in Tipo2 box names and Numeros edit names.
QString semMenos(QString s) { return s.remove(QLatin1Char('-')); }

} // namespace

// ===========================================================================
// Base
// ===========================================================================
TZORPADBCtrlGridQOR::TZORPADBCtrlGridQOR(QWidget *parent)
    : QScrollArea(parent)
{
    // The content widget is not resized by the scroll area. Its size is set by hand in resizeEvent
    // and after each load, and there is no horizontal scroll bar because rows follow the width.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_conteudo = new QWidget;
    m_conteudo->setObjectName(QStringLiteral("conteudo"));
    setWidget(m_conteudo);
}

TZORPADBCtrlGridQOR::~TZORPADBCtrlGridQOR() = default;

int TZORPADBCtrlGridQOR::larguraGrade() const { return viewport()->width(); }

void TZORPADBCtrlGridQOR::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    // The content is at least as tall as the viewport.
    m_conteudo->resize(viewport()->width(), std::max(m_linhasAltura, viewport()->height()));
    // Example: a width change from 600 to 650 moves each right-side widget 50 px right, and each
    // leader is resized to end 3 px before its target.
    const int delta = larguraGrade() - m_larguraLinhas;
    m_larguraLinhas = larguraGrade();
    if (delta == 0)
        return;
    for (const QPointer<QWidget> &w : std::as_const(m_direita))
        if (w)
            w->move(w->x() + delta, w->y());
    for (const auto &p : std::as_const(m_pontilhados))
        if (p.first && p.second)
            p.first->resize(std::max(0, p.second->x() - p.first->x() - 3), p.first->height());
}

void TZORPADBCtrlGridQOR::SetEnableCtrls(bool on) { m_enableCtrls = on; }

void TZORPADBCtrlGridQOR::AdicionaParametro(const QString &nome, const QVariant &valor, db::FieldType tipo)
{
    m_engine.AdicionaParametro(nome, valor, tipo);
}

void TZORPADBCtrlGridQOR::ControleAlterado(QObject *)
{
    m_hasChanged = true;
    if (OnChange)
        OnChange(this);
}

void TZORPADBCtrlGridQOR::LimpaTudo()
{
    LimpaValores();
    m_hasChanged = true;
    if (OnChange)
        OnChange(this);
}

void TZORPADBCtrlGridQOR::Carrega()
{
    // The grid is shown again after the rebuild only if it was visible and has a parent.
    const bool mostrar = !isHidden() && parentWidget();
    hide();
    DestroiLinhas();
    m_direita.clear();
    m_pontilhados.clear();
    // Records the width the rows are built at, so the next resize shifts them by the difference.
    m_larguraLinhas = larguraGrade();
    m_engine.limpaLinhas();
    m_hasChanged = false;
    m_linhasAltura = 0;
    // Without a source, the rows are only cleared.
    if (!m_source)
        return;
    struct Mostra {
        TZORPADBCtrlGridQOR *g;
        bool mostrar;
        ~Mostra()
        {
            // Runs on every way out of the load, including an exception from the engine.
            g->m_conteudo->resize(g->viewport()->width(), std::max(g->m_linhasAltura, g->viewport()->height()));
            if (mostrar)
                g->show();
        }
    } mostra{this, mostrar};
    m_engine.Carrega(
        *m_source, [this](int n) {
            AlocaLinhas(n);
            m_linhasAltura = n * kAlturaLinha + 35;
        },
        [this](int i, db::Query &q) { CriaLinha(i, q); });
    // Reset again so that changes made while the rows were built, for example by AfterEachLoad, do
    // not count.
    m_hasChanged = false;
    if (AfterLoad)
        AfterLoad(this);
}

void TZORPADBCtrlGridQOR::Grava()
{
    // Without both queries, nothing is written.
    if (!m_insert || !m_delete)
        return;
    m_hasChanged = false;
    CtrlGridQOREngine::Gravacao g;
    g.linhaAlterada = [this](int i) { return LinhaAlterada(i); };
    g.insere = [this](int i) { return TemValor(i); };
    g.preencheInsercao = [this](int i, db::Query &q) { GravaLinha(i, q); };
    g.beforeInsert = BeforeInsert;
    // If the engine throws, the change flag is restored and the exception passes on to the caller.
    try {
        m_engine.Grava(*m_delete, *m_insert, g);
    } catch (...) {
        // Nothing was written: the typed values are still pending.
        m_hasChanged = true;
        throw;
    }
    aposGravar();
}

QLabel *TZORPADBCtrlGridQOR::criaTitulo(int row, db::Query &source, bool numberLabel)
{
    const int top = row * kAlturaLinha;
    auto *l = new QLabel(m_conteudo);
    QString titulo = source.field(LabelField).asString();
    if (numberLabel)
        titulo = QStringLiteral("%1 ").arg(row + 1, 2, 10, QLatin1Char('0')) + titulo;
    l->setText(titulo);
    // Plain text, so markup in a title is shown as typed.
    l->setTextFormat(Qt::PlainText);
    estiloTitulo(l, source.field(FormatField).value());
    l->adjustSize();
    l->setGeometry(5, top + 13, l->sizeHint().width(), 21);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->show();
    return l;
}

QLabel *TZORPADBCtrlGridQOR::criaPontilhado(int top, int left, QWidget *ate)
{
    auto *l = new QLabel(pontos(), m_conteudo);
    // The leader runs from left to 3 px before its target, and the pair is kept so resizeEvent can
    // stretch it.
    l->setGeometry(left, top, std::max(0, ate->x() - left - 3), 21);
    m_pontilhados.append({l, ate});
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->show();
    // Mouse events pass through the leader, and it is drawn below the row's other widgets.
    l->lower();
    return l;
}

QVariant TZORPADBCtrlGridQOR::valorNumerico(const TZORPAFloatEdit *e, const QString &titulo)
{
    const QString t = e->text();
    // A blank edit gives a null value. Text that cannot be parsed throws EQorError, which names
    // both the text and the row title.
    if (t.trimmed().isEmpty())
        return QVariant();
    try {
        return TZORPAFloatEdit::TextoParaNumero(t);
    } catch (const std::exception &) {
        throw EQorError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é um número válido.").arg(t, titulo));
    }
}

// ===========================================================================
// Tipo1
// ===========================================================================
TZORPADBCtrlGridQORTipo1::TZORPADBCtrlGridQORTipo1(QWidget *parent) : TZORPADBCtrlGridQOR(parent) {}

void TZORPADBCtrlGridQORTipo1::AlocaLinhas(int count)
{
    m_titulos.reserve(count);
    m_edits.reserve(count);
    m_pontos.reserve(count);
}

void TZORPADBCtrlGridQORTipo1::CriaLinha(int row, db::Query &source)
{
    const int top = row * 22;
    QLabel *titulo = criaTitulo(row, source, NumberLabel);
    auto *e = new TZORPAFloatEdit(m_conteudo);
    e->setObjectName(QStringLiteral("c1_") + objectName() + RetornaNomeLinha(row));
    // The edit is 97 px wide and ends 20 px from the right edge; a width of 600 puts it at x 483.
    e->setGeometry(larguraGrade() - 117, top + 10, 97, 21);
    ancoraDireita(e);
    textoNumerico(e, valorDoCampo(source, EditField));
    e->setReadOnly(!EnableCtrls());
    e->show();
    // The change signal is connected only after the value is filled in, so loading a row does not
    // count as a change.
    connect(e, &QLineEdit::textChanged, this, [this, e] { ControleAlterado(e); });
    m_titulos.append(titulo);
    m_edits.append(e);
    if (AfterEachLoad)
        AfterEachLoad(e);
    // The leader starts one pixel after the title's right edge.
    const int esq = titulo->x() + titulo->width() + 1;
    m_pontos.append(criaPontilhado(top + 13, esq, e));
}

void TZORPADBCtrlGridQORTipo1::SetEnableCtrls(bool on)
{
    TZORPADBCtrlGridQOR::SetEnableCtrls(on);
    for (TZORPAFloatEdit *e : std::as_const(m_edits))
        e->setReadOnly(!on);
}

void TZORPADBCtrlGridQORTipo1::LimpaValores()
{
    for (TZORPAFloatEdit *e : std::as_const(m_edits))
        e->clear();
}

void TZORPADBCtrlGridQORTipo1::DestroiLinhas()
{
    qDeleteAll(m_titulos);
    qDeleteAll(m_edits);
    qDeleteAll(m_pontos);
    m_titulos.clear();
    m_edits.clear();
    m_pontos.clear();
}

// A row is inserted only when its edit is not empty.
bool TZORPADBCtrlGridQORTipo1::TemValor(int row) const { return !m_edits.at(row)->text().isEmpty(); }

void TZORPADBCtrlGridQORTipo1::GravaLinha(int row, db::Query &insert)
{
    AtribuiParametro(insert, EditField, db::FieldType::Float, valorNumerico(m_edits.at(row), m_titulos.at(row)->text()));
}

// ===========================================================================
// Tipo2
// ===========================================================================
TZORPADBCtrlGridQORTipo2::TZORPADBCtrlGridQORTipo2(QWidget *parent) : TZORPADBCtrlGridQOR(parent) {}

void TZORPADBCtrlGridQORTipo2::AlocaLinhas(int count)
{
    m_caixas.reserve(count);
    m_marcadoCarga.reserve(count);
}

void TZORPADBCtrlGridQORTipo2::CriaLinha(int row, db::Query &source)
{
    const int top = row * 22;
    auto *c = new QCheckBox(m_conteudo);
    c->setObjectName(semMenos(objectName() + RetornaNomeLinha(row)));
    // The box spans the width less 20 px. Its "tag" holds the row index, which the click handlers
    // read back.
    c->setGeometry(5, top + 10, larguraGrade() - 20, 21);
    c->setProperty("tag", row);
    // An ampersand in a title shows as itself.
    c->setText(source.field(LabelField).asString().replace(QLatin1Char('&'), QStringLiteral("&&")));
    // A box is checked when ChkField is not null. The loaded state is kept so LinhaAlterada can
    // compare against it.
    const bool marcado = !source.field(ChkField).isNull();
    c->setChecked(marcado);
    m_caixas.append(c);
    m_marcadoCarga.append(marcado);
    connect(c, &QCheckBox::clicked, this, [this, c] { CliqueLinha(c); });
    c->setEnabled(EnableCtrls());
    c->show();
    if (AfterEachLoad)
        AfterEachLoad(c);
}

// Marks a change, makes the clicked row current, sets the engine's ChaveAtual to that row's key,
// then calls OnClick.
void TZORPADBCtrlGridQORTipo2::cliqueBase(QCheckBox *box)
{
    setHasChanged(true);
    if (OnChange)
        OnChange(this);
    LinhaAtual = box->property("tag").toInt();
    engine().ChaveAtual = QVariant(engine().chaveLinha(LinhaAtual));
    if (OnClick)
        OnClick(box);
}

void TZORPADBCtrlGridQORTipo2::CliqueLinha(QCheckBox *box) { cliqueBase(box); }

void TZORPADBCtrlGridQORTipo2::ajustaCaixa(QCheckBox *box)
{
    const QFontMetrics fm(box->font());
    // The width is the text's advance with "&&" shown as "&", plus a space, plus 18.
    box->resize(fm.horizontalAdvance(box->text().replace(QStringLiteral("&&"), QStringLiteral("&")) + QLatin1Char(' ')) + 18,
                box->height());
}

void TZORPADBCtrlGridQORTipo2::SetEnableCtrls(bool on)
{
    TZORPADBCtrlGridQOR::SetEnableCtrls(on);
    for (QCheckBox *c : std::as_const(m_caixas))
        c->setEnabled(on);
}

bool TZORPADBCtrlGridQORTipo2::RetornaMarcado(int row) const
{
    // ERangeError for any row outside the boxes.
    if (row < 0 || row >= m_caixas.size())
        throw ERangeError(QStringLiteral("Índice de linha fora dos limites da grade."));
    return m_caixas[row]->isChecked();
}

void TZORPADBCtrlGridQORTipo2::RetornaTexto(int row, QString &texto) const { texto = RetornaTexto(row); }

QString TZORPADBCtrlGridQORTipo2::RetornaTexto(int row) const
{
    if (row < 0 || row >= m_caixas.size())
        throw ERangeError(QStringLiteral("Índice de linha fora dos limites da grade."));
    return m_caixas[row]->text();
}

void TZORPADBCtrlGridQORTipo2::Marca(int row)
{
    // Acts only when the state changes. setChecked does not emit clicked, so CliqueLinha is called
    // directly to run the subclass row handling and OnChange.
    if (!RetornaMarcado(row)) {
        m_caixas[row]->setChecked(true);
        CliqueLinha(m_caixas[row]);
    }
}

void TZORPADBCtrlGridQORTipo2::Desmarca(int row)
{
    if (RetornaMarcado(row)) {
        m_caixas[row]->setChecked(false);
        CliqueLinha(m_caixas[row]);
    }
}

void TZORPADBCtrlGridQORTipo2::LimpaValores()
{
    // m_marcadoCarga is kept, so each box that was checked at load now counts as changed.
    for (QCheckBox *c : std::as_const(m_caixas))
        c->setChecked(false);
}

void TZORPADBCtrlGridQORTipo2::DestroiLinhas()
{
    qDeleteAll(m_caixas);
    m_caixas.clear();
    m_marcadoCarga.clear();
}

bool TZORPADBCtrlGridQORTipo2::TemValor(int row) const { return m_caixas.at(row)->isChecked(); }

void TZORPADBCtrlGridQORTipo2::GravaLinha(int row, db::Query &insert) { PreencheInsercao(insert, row); }

bool TZORPADBCtrlGridQORTipo2::LinhaAlterada(int row) const
{
    // A row is changed when its box differs from the state it had at load or at the last save.
    return m_caixas.at(row)->isChecked() != m_marcadoCarga.at(row);
}

void TZORPADBCtrlGridQORTipo2::aposGravar()
{
    // What was saved is now what is stored.
    for (int i = 0; i < m_caixas.size(); ++i)
        m_marcadoCarga[i] = m_caixas[i]->isChecked();
}

// ===========================================================================
// Tipo3
// ===========================================================================
TZORPADBCtrlGridQORTipo3::TZORPADBCtrlGridQORTipo3(QWidget *parent) : TZORPADBCtrlGridQOR(parent) {}

void TZORPADBCtrlGridQORTipo3::AlocaLinhas(int count)
{
    m_titulos.reserve(count);
    m_c1.reserve(count);
    m_c2.reserve(count);
}

void TZORPADBCtrlGridQORTipo3::CriaLinha(int row, db::Query &source)
{
    const int top = row * 22;
    QLabel *titulo = criaTitulo(row, source, NumberLabel);
    m_titulos.append(titulo);
    if (AfterEachLoad)
        AfterEachLoad(titulo);

    auto *c2 = new TZORPAFloatEdit(m_conteudo);
    c2->setObjectName(QStringLiteral("c2_") + objectName() + RetornaNomeLinha(row));
    c2->setDecimalPlaces(0);
    // c2 is placed first, at the right edge; c1 goes 20 px to its left. A width of 600 gives c2 at
    // 483 and c1 at 366, the same spots the panel's resize handler uses.
    c2->setGeometry(larguraGrade() - 97 - 20, top + 10, 97, 21);
    ancoraDireita(c2);
    textoNumerico(c2, valorDoCampo(source, EditField2));
    c2->setReadOnly(!EnableCtrls());
    c2->show();
    connect(c2, &QLineEdit::textChanged, this, [this, c2] { ControleAlterado(c2); });
    m_c2.append(c2);
    if (AfterEachLoad)
        AfterEachLoad(c2);

    auto *c1 = new TZORPAFloatEdit(m_conteudo);
    c1->setObjectName(QStringLiteral("c1_") + objectName() + RetornaNomeLinha(row));
    c1->setGeometry(c2->x() - 20 - 97, top + 10, 97, 21);
    ancoraDireita(c1);
    textoNumerico(c1, valorDoCampo(source, EditField));
    c1->setReadOnly(!EnableCtrls());
    c1->show();
    connect(c1, &QLineEdit::textChanged, this, [this, c1] { ControleAlterado(c1); });
    m_c1.append(c1);
    if (AfterEachLoad)
        AfterEachLoad(c1);

    const int esq = titulo->x() + titulo->width() + 1;
    m_pontos.append(criaPontilhado(top + 13, esq, c1));
    // Tab order: c1 then c2, row after row.
    if (row > 0)
        setTabOrder(m_c2[row - 1], c1);
    setTabOrder(c1, c2);
}

void TZORPADBCtrlGridQORTipo3::SetEnableCtrls(bool on)
{
    TZORPADBCtrlGridQOR::SetEnableCtrls(on);
    // Titles are disabled, while edits are always left enabled and only switch to read-only.
    for (QLabel *l : std::as_const(m_titulos))
        l->setEnabled(on);
    for (auto *lista : {&m_c1, &m_c2})
        for (TZORPAFloatEdit *e : std::as_const(*lista)) {
            e->setReadOnly(!on);
            if (!e->isEnabled())
                e->setEnabled(true);
        }
}

void TZORPADBCtrlGridQORTipo3::LimpaValores()
{
    for (auto *lista : {&m_c1, &m_c2})
        for (TZORPAFloatEdit *e : std::as_const(*lista))
            e->clear();
}

void TZORPADBCtrlGridQORTipo3::DestroiLinhas()
{
    qDeleteAll(m_titulos);
    qDeleteAll(m_c1);
    qDeleteAll(m_c2);
    qDeleteAll(m_pontos);
    m_titulos.clear();
    m_c1.clear();
    m_c2.clear();
    m_pontos.clear();
}

bool TZORPADBCtrlGridQORTipo3::TemValor(int row) const
{
    // A row is inserted when either of its numbers is not empty.
    return !m_c1.at(row)->text().isEmpty() || !m_c2.at(row)->text().isEmpty();
}

void TZORPADBCtrlGridQORTipo3::GravaLinha(int row, db::Query &insert)
{
    const QString titulo = m_titulos.at(row)->text();
    // Both numbers of a row use the row title in their error message.
    AtribuiParametro(insert, EditField, db::FieldType::Float, valorNumerico(m_c1.at(row), titulo));
    AtribuiParametro(insert, EditField2, db::FieldType::Float, valorNumerico(m_c2.at(row), titulo));
}

// ===========================================================================
// Tipo4
// ===========================================================================
TZORPADBCtrlGridQORTipo4::TZORPADBCtrlGridQORTipo4(QWidget *parent) : TZORPADBCtrlGridQORTipo2(parent) {}

void TZORPADBCtrlGridQORTipo4::AlocaLinhas(int count)
{
    TZORPADBCtrlGridQORTipo2::AlocaLinhas(count);
    m_c1.reserve(count);
    m_c2.reserve(count);
    m_c3.reserve(count);
}

void TZORPADBCtrlGridQORTipo4::CriaLinha(int row, db::Query &source)
{
    TZORPADBCtrlGridQORTipo2::CriaLinha(row, source);
    QCheckBox *caixa = m_caixas.last();
    const int top = row * 22;
    // The row's edits are editable only when the grid is enabled and the row's box is checked.
    const bool editavel = EnableCtrls() && caixa->isChecked();
    const QString nome = objectName() + RetornaNomeLinha(row);

    auto *c3 = new TZORPAEdit(m_conteudo);
    // With a width of 600, c3 sits at 526, c2 at 447 and the 85 px date edit c1 at 352.
    c3->setGeometry(larguraGrade() - 69 - 5, top + 10, 69, 21);
    auto *c2 = new TZORPAEdit(m_conteudo);
    c2->setGeometry(c3->x() - 69 - 10, top + 10, 69, 21);
    auto *c1 = new TZORPADateEdit(m_conteudo);
    c1->setGeometry(c2->x() - 85 - 10, top + 10, 85, 21);
    for (QWidget *w : std::initializer_list<QWidget *>{c1, c2, c3})
        ancoraDireita(w);
    c1->setObjectName(QStringLiteral("c1_") + nome);
    c2->setObjectName(QStringLiteral("c2_") + nome);
    c3->setObjectName(QStringLiteral("c3_") + nome);

    const QVariant data = valorDoCampo(source, EditField);
    if (!data.isNull())
        c1->setDate(db::variantAsDate(data));
    c1->setCheckOnExit(true);
    c2->setText(source.field(EditField2).asString());
    c3->setText(source.field(EditField3).asString());
    c2->setProperty("tag", row);
    // The filter reports each c2 leaving focus through OnExit.
    c2->installEventFilter(this);

    for (QLineEdit *e : std::initializer_list<QLineEdit *>{c1, c2, c3}) {
        e->setReadOnly(!editavel);
        e->show();
        connect(e, &QLineEdit::textChanged, this, [this, e] { ControleAlterado(e); });
        if (AfterEachLoad)
            AfterEachLoad(e);
    }
    m_c1.append(c1);
    m_c2.append(c2);
    m_c3.append(c3);

    // The box is shrunk to its text so the leader can start right after it.
    ajustaCaixa(caixa);
    const int esq = caixa->x() + caixa->width() + 1;
    m_pontos.append(criaPontilhado(top + 13, esq, c1));
}

bool TZORPADBCtrlGridQORTipo4::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && OnExit) {
        // Only c2 edits trigger OnExit; other watched objects pass straight to the base filter.
        if (auto *w = qobject_cast<QWidget *>(o); w && m_c2.contains(static_cast<TZORPAEdit *>(w)))
            OnExit(w);
    }
    return TZORPADBCtrlGridQORTipo2::eventFilter(o, e);
}

void TZORPADBCtrlGridQORTipo4::travaLinha(int row)
{
    // Same rule as at creation: enabled grid and checked box.
    const bool editavel = EnableCtrls() && m_caixas.at(row)->isChecked();
    m_c1.at(row)->setReadOnly(!editavel);
    m_c2.at(row)->setReadOnly(!editavel);
    m_c3.at(row)->setReadOnly(!editavel);
}

void TZORPADBCtrlGridQORTipo4::CliqueLinha(QCheckBox *box)
{
    const int row = box->property("tag").toInt();
    // Every click starts the row afresh, also one that checks it.
    m_c1.at(row)->clear();
    m_c2.at(row)->clear();
    m_c3.at(row)->clear();
    const bool marcado = box->isChecked();
    m_c1.at(row)->setReadOnly(!marcado);
    m_c2.at(row)->setReadOnly(!marcado);
    m_c3.at(row)->setReadOnly(!marcado);
    cliqueBase(box);
}

void TZORPADBCtrlGridQORTipo4::SetEnableCtrls(bool on)
{
    TZORPADBCtrlGridQORTipo2::SetEnableCtrls(on);
    // Re-applies each row's lock after the boxes are enabled or disabled.
    for (int i = 0; i < m_c1.size(); ++i)
        travaLinha(i);
}

void TZORPADBCtrlGridQORTipo4::LimpaValores()
{
    TZORPADBCtrlGridQORTipo2::LimpaValores();
    for (int i = 0; i < m_c1.size(); ++i) {
        m_c1[i]->clear();
        m_c2[i]->clear();
        m_c3[i]->clear();
    }
}

void TZORPADBCtrlGridQORTipo4::DestroiLinhas()
{
    qDeleteAll(m_c1);
    qDeleteAll(m_c2);
    qDeleteAll(m_c3);
    qDeleteAll(m_pontos);
    m_c1.clear();
    m_c2.clear();
    m_c3.clear();
    m_pontos.clear();
    // The base destroys the boxes last, after this class's own widgets are deleted.
    TZORPADBCtrlGridQORTipo2::DestroiLinhas();
}

void TZORPADBCtrlGridQORTipo4::PreencheInsercao(db::Query &insert, int row)
{
    TZORPADateEdit *d = m_c1.at(row);
    QVariant data;
    // A blank date is written as null; a non-blank text that is not a valid date throws EQorError.
    if (!d->isBlank()) {
        const QDate dt = d->Date();
        if (!dt.isValid())
            throw EQorError(QStringLiteral("\"%1\" não é uma data válida").arg(d->text()));
        data = dt;
    }
    AtribuiParametro(insert, EditField, db::FieldType::DateTime, data);
    const QString t2 = m_c2.at(row)->text();
    const QString t3 = m_c3.at(row)->text();
    // Empty texts are written as null.
    AtribuiParametro(insert, EditField2, db::FieldType::String, t2.isEmpty() ? QVariant() : QVariant(t2));
    AtribuiParametro(insert, EditField3, db::FieldType::String, t3.isEmpty() ? QVariant() : QVariant(t3));
}

// ===========================================================================
// Tipo5 and Tipo6
// ===========================================================================
TZORPADBCtrlGridQORNumeros::TZORPADBCtrlGridQORNumeros(int colunas, QWidget *parent)
    : TZORPADBCtrlGridQORTipo2(parent), m_colunas(colunas)
{
    // One list of edits per number column; m_edits[c][row] is column c of a row.
    for (int c = 0; c < m_colunas; ++c)
        m_edits.append(QList<TZORPAFloatEdit *>());
}

QStringList TZORPADBCtrlGridQORNumeros::camposValor() const { return {EditField, EditField2}; }

// value() gives null for a row or column out of range.
TZORPAFloatEdit *TZORPADBCtrlGridQORNumeros::edit(int row, int coluna) const
{
    return m_edits.value(coluna).value(row);
}

void TZORPADBCtrlGridQORNumeros::AlocaLinhas(int count)
{
    TZORPADBCtrlGridQORTipo2::AlocaLinhas(count);
    for (auto &l : m_edits)
        l.reserve(count);
}

void TZORPADBCtrlGridQORNumeros::CriaLinha(int row, db::Query &source)
{
    TZORPADBCtrlGridQORTipo2::CriaLinha(row, source);
    QCheckBox *caixa = m_caixas.last();
    const int top = row * 22;
    const bool editavel = EnableCtrls() && caixa->isChecked();
    const QString nome = semMenos(objectName() + RetornaNomeLinha(row));
    const QStringList campos = camposValor();

    QList<TZORPAFloatEdit *> linha;
    // Edits are placed right to left, 97 px wide with 20 px gaps. With width 600 and two columns,
    // column 1 is at 483 and column 0 at 366. prepend keeps linha in left-to-right order.
    int left = larguraGrade() - 97 - 20;
    for (int c = m_colunas - 1; c >= 0; --c) {
        auto *e = new TZORPAFloatEdit(m_conteudo);
        e->setGeometry(left, top + 10, 97, 21);
        ancoraDireita(e);
        e->setObjectName(QStringLiteral("c%1_").arg(c + 1) + nome);
        linha.prepend(e);
        left -= 97 + 20;
    }
    for (int c = 0; c < m_colunas; ++c) {
        TZORPAFloatEdit *e = linha[c];
        // Column c reads the field at position c of camposValor().
        textoNumerico(e, valorDoCampo(source, campos.value(c)));
        e->setReadOnly(!editavel);
        e->show();
        connect(e, &QLineEdit::textChanged, this, [this, e] { ControleAlterado(e); });
        m_edits[c].append(e);
        if (AfterEachLoad)
            AfterEachLoad(e);
    }
    // Tab order: left to right, row after row.
    if (row > 0)
        setTabOrder(m_edits[m_colunas - 1][row - 1], linha[0]);
    for (int c = 1; c < m_colunas; ++c)
        setTabOrder(linha[c - 1], linha[c]);

    ajustaCaixa(caixa);
    const int esq = caixa->x() + caixa->width() + 1;
    // The leader ends just before the leftmost number.
    m_pontos.append(criaPontilhado(top + 13, esq, linha[0]));
}

void TZORPADBCtrlGridQORNumeros::CliqueLinha(QCheckBox *box)
{
    // Unchecking clears the row's numbers, while checking keeps them; in both cases the read-only
    // state follows the box.
    cliqueBase(box);
    const int row = box->property("tag").toInt();
    const bool marcado = box->isChecked();
    for (int c = 0; c < m_colunas; ++c) {
        if (!marcado)
            m_edits[c].at(row)->clear();
        m_edits[c].at(row)->setReadOnly(!marcado);
    }
}

void TZORPADBCtrlGridQORNumeros::SetEnableCtrls(bool on)
{
    TZORPADBCtrlGridQORTipo2::SetEnableCtrls(on);
    for (int row = 0; row < m_caixas.size(); ++row) {
        const bool editavel = on && m_caixas[row]->isChecked();
        for (int c = 0; c < m_colunas; ++c)
            m_edits[c].at(row)->setReadOnly(!editavel);
    }
}

void TZORPADBCtrlGridQORNumeros::RetornaTextoColuna2(int row, QString &texto) const { texto = RetornaTextoColuna2(row); }

QString TZORPADBCtrlGridQORNumeros::RetornaTextoColuna2(int row) const
{
    // Column 2 is m_edits[1], and rows are checked against that list.
    if (row < 0 || row >= m_edits[1].size())
        throw ERangeError(QStringLiteral("Índice de linha fora dos limites da grade."));
    return m_edits[1][row]->text();
}

void TZORPADBCtrlGridQORNumeros::LimpaValores()
{
    TZORPADBCtrlGridQORTipo2::LimpaValores();
    for (auto &l : m_edits)
        for (TZORPAFloatEdit *e : std::as_const(l))
            e->clear();
}

void TZORPADBCtrlGridQORNumeros::DestroiLinhas()
{
    for (auto &l : m_edits) {
        qDeleteAll(l);
        l.clear();
    }
    qDeleteAll(m_pontos);
    m_pontos.clear();
    TZORPADBCtrlGridQORTipo2::DestroiLinhas();
}

void TZORPADBCtrlGridQORNumeros::PreencheInsercao(db::Query &insert, int row)
{
    const QStringList campos = camposValor();
    // The title has "&&" turned back into "&" so error messages show it as displayed.
    const QString titulo = m_caixas.at(row)->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    for (int c = 0; c < m_colunas; ++c)
        AtribuiParametro(insert, campos.value(c), db::FieldType::Float, valorNumerico(m_edits[c].at(row), titulo));
}

} // namespace qor
