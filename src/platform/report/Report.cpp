/*
 * Defines a banded report and its layout pass. A Report owns its bands, and each band owns its
 * controls: labels, data fields, expressions, shapes, images and system data. Build creates a
 * Pass, which walks the main data source row by row. For each row it prints group headers and
 * footers when group keys change, detail bands, nested sub-details and aggregate expressions. As
 * it goes it breaks pages and turns each control into positioned PageItems. The total page count
 * is unknown until all pages exist, so text carries a marker that resolvePageCount replaces after
 * building.
 */
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>

namespace qor::report {

namespace {

// Emitted by SysData for the page count and replaced with the final total by resolvePageCount. The
// control characters keep it from matching ordinary report text.
const QString kPageCountMarker = QStringLiteral("\u0001#PAGES#\u0001");

// Text measurement at 96 dots per inch, the unit of the layout.
class Measurer {
public:
    // One shared instance, so the font-metrics cache lasts across all reports and builds.
    static Measurer &instance()
    {
        static Measurer m;
        return m;
    }
    // Without wrapping, the width is that of the widest line and the height is the line height
    // times the line count, at least one. So "ab\ncde" is as wide as "cde" and two lines tall.
    // With wrapping, the text is laid out in the given width, at least 1. The 1e6 height leaves
    // the height unconstrained.
    QSizeF size(const QFont &font, const QString &text, double width, bool wrap)
    {
        const QFontMetricsF &fm = metrics(font);
        if (!wrap) {
            QSizeF s(0, 0);
            const QStringList lines = text.split(u'\n');
            for (const auto &l : lines)
                s.setWidth(std::max(s.width(), fm.horizontalAdvance(l)));
            s.setHeight(fm.height() * std::max<qsizetype>(1, lines.size()));
            return s;
        }
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return r.size();
    }

private:
    // The 1x1 image exists only to give the metrics a resolution. 3780 dots per metre is about 96
    // per inch, the layout's unit.
    Measurer() : m_device(1, 1, QImage::Format_RGB32)
    {
        m_device.setDotsPerMeterX(3780);
        m_device.setDotsPerMeterY(3780);
    }
    // Keyed by QFont::key, so equal fonts share one metrics object instead of building new ones
    // for each measurement.
    const QFontMetricsF &metrics(const QFont &f)
    {
        const QString key = f.key();
        auto it = m_cache.find(key);
        if (it == m_cache.end())
            it = m_cache.insert(key, QFontMetricsF(f, &m_device));
        return it.value();
    }
    QImage m_device;
    QHash<QString, QFontMetricsF> m_cache;
};

// Only page headers and footers are excluded. Title, column header, group and detail bands all
// count as body for page-break decisions.
bool isBodyBand(BandType t)
{
    return t != BandType::PageHeader && t != BandType::PageFooter;
}

// Null and invalid values map to a key starting with a control character. A null group value then
// differs from a group whose value is an empty string.
QString groupKey(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\u0002null");
    return v.toString();
}

} // namespace

// ---------------------------------------------------------------- controls

Report *Control::report() const
{
    // A control not yet placed on a band has no report.
    return m_band ? m_band->report() : nullptr;
}

// An explicit source wins over the report's main data source. With no current row, the value is
// invalid.
QVariant DataText::currentValue() const
{
    DataSource *ds = source ? source : (report() ? report()->dataSource : nullptr);
    if (!ds || ds->currentRow() < 0)
        return {};
    return ds->value(field);
}

// The control's own mask and edit mask override the field's display format and edit mask only when
// they are non-empty. An unknown field yields empty text.
QString DataText::currentText() const
{
    DataSource *ds = source ? source : (report() ? report()->dataSource : nullptr);
    if (!ds || ds->currentRow() < 0)
        return {};
    const int i = ds->fieldIndex(field);
    if (i < 0)
        return {};
    const QString m = mask.isEmpty() ? ds->displayFormat(i) : mask;
    const QString em = editMask.isEmpty() ? ds->editMask(i) : editMask;
    return displayText(ds->value(i), m, em);
}

// Parses the expression once into a literal, an aggregate, or a plain field. For example,
// "'Total'" becomes the literal Total. "SUM(sqlMapas.vdrValor)" becomes Sum over field vdrValor.
// "COUNT(*)" becomes Count with no field. "UPPER(x)" is not an aggregate but has arguments, so its
// field is x.
void Expression::setExpression(const QString &expr)
{
    m_expression = expr;
    m_function = Function::None;
    m_field.clear();
    m_literal.clear();
    m_isLiteral = false;
    QString e = expr.trimmed();
    // A literal must start and end with the same quote character, and needs at least two
    // characters.
    if (e.size() >= 2 && (e.startsWith(u'\'') || e.startsWith(u'"')) && e.endsWith(e.at(0))) {
        m_isLiteral = true;
        m_literal = e.mid(1, e.size() - 2);
        return;
    }
    // Matches a bare word, or a word followed by a parenthesised argument. A dotted name such as
    // a.b does not match and goes straight to the dot split.
    static const QRegularExpression call(QStringLiteral("^(\\w+)\\s*(?:\\((.*)\\))?$"));
    const auto m = call.match(e);
    if (m.hasMatch()) {
        const QString fn = m.captured(1).toUpper();
        const QString arg = m.captured(2).trimmed();
        const bool hasArgs = m.capturedStart(2) >= 0;
        if (fn == QLatin1String("SUM")) m_function = Function::Sum;
        else if (fn == QLatin1String("COUNT")) m_function = Function::Count;
        else if (fn == QLatin1String("MIN")) m_function = Function::Min;
        else if (fn == QLatin1String("MAX")) m_function = Function::Max;
        else if (fn == QLatin1String("AVERAGE") || fn == QLatin1String("AVG")) m_function = Function::Average;
        // capturedStart(2) is -1 when there were no parentheses. A bare word is then itself the
        // field name.
        if (m_function != Function::None || hasArgs)
            e = arg;
        else
            e = m.captured(1);
    }
    // "sqlMapas.vdrValor": the dataset is the expression's source.
    const int dot = e.lastIndexOf(u'.');
    // Only the text after the last dot is kept, so "a.b.c" names field c.
    m_field = (dot >= 0 ? e.mid(dot + 1) : e).trimmed();
    if (m_field == QLatin1String("*"))
        m_field.clear();
}

DataSource *Expression::effectiveSource() const
{
    if (source)
        return source;
    return report() ? report()->dataSource : nullptr;
}

// Clears the running aggregates. Called at the start of each run, and after printing when
// resetAfterPrint is set.
void Expression::reset()
{
    m_sum = 0;
    m_count = 0;
    m_min = m_max = QVariant();
}

// Adds the current row to the aggregate. A valueFunction, when set, supplies the value. Otherwise
// Count uses the constant 1, and the others read the field from the effective source. Count
// therefore increases for every accumulated row unless a field is named and the valueFunction
// returns null.
void Expression::accumulate()
{
    if (m_function == Function::None)
        return;
    QVariant v;
    if (valueFunction) {
        v = valueFunction();
    } else if (m_function == Function::Count) {
        v = 1;
    } else if (DataSource *ds = effectiveSource()) {
        v = ds->value(m_field);
    }
    if (m_function == Function::Count) {
        if (m_field.isEmpty() || (v.isValid() && !v.isNull()))
            ++m_count;
        return;
    }
    // Example: the values 3, null and 5 give count 2, sum 8, min 3 and max 5. Average then becomes
    // 4.
    if (!v.isValid() || v.isNull())
        return; // an empty value takes no part in the sum
    ++m_count;
    const double d = v.toDouble();
    m_sum += d;
    // Min and max are kept as doubles. An invalid QVariant marks "no value seen yet".
    if (!m_min.isValid() || d < m_min.toDouble())
        m_min = d;
    if (!m_max.isValid() || d > m_max.toDouble())
        m_max = d;
}

// Aggregates answer first, whatever else is set. Average of zero rows is invalid rather than a
// division by zero. Plain expressions try, in order: literal, valueFunction, then the field of the
// current row.
QVariant Expression::currentValue() const
{
    switch (m_function) {
    case Function::Sum: return m_sum;
    case Function::Count: return m_count;
    case Function::Min: return m_min;
    case Function::Max: return m_max;
    case Function::Average: return m_count ? QVariant(m_sum / m_count) : QVariant();
    case Function::None: break;
    }
    if (m_isLiteral)
        return m_literal;
    if (valueFunction)
        return valueFunction();
    if (DataSource *ds = effectiveSource(); ds && ds->currentRow() >= 0)
        return ds->value(m_field);
    return {};
}

QString Expression::currentText() const
{
    return displayText(currentValue(), mask);
}

// Without a report, the page number is 0, the times come from an invalid QDateTime and the title
// is empty. The prefix is always prepended.
QString SysData::currentText() const
{
    Report *r = report();
    QString v;
    switch (data) {
    case Data::PageNumber: v = QString::number(r ? r->pageNumber() : 0); break;
    // The total is not yet known while pages are being built, so the marker is emitted and
    // replaced later.
    case Data::PageCount: v = kPageCountMarker; break;
    case Data::Date: v = formatDateTime(r ? r->printTime() : QDateTime(), QStringLiteral("dd/mm/yyyy")); break;
    case Data::Time: v = formatDateTime(r ? r->printTime() : QDateTime(), QStringLiteral("hh:mm")); break;
    case Data::DateTime:
        v = formatDateTime(r ? r->printTime() : QDateTime(), QStringLiteral("dd/mm/yyyy hh:mm"));
        break;
    case Data::ReportTitle: v = r ? r->title : QString(); break;
    }
    return prefix + v;
}

// ------------------------------------------------------------------- bands

Band::Band(Report *r, BandType t, const QString &n, double h) : name(n), height(h), m_report(r), m_type(t) {}

// An explicit positive width wins. Otherwise the report's usable width is used, and 718 only when
// the band has no report.
double Band::width() const
{
    return m_width > 0 ? m_width : (m_report ? m_report->usableWidth() : 718);
}

// A label is auto-sized from its caption, measured on one line in the report's font. Like the
// other add methods that set a font, this dereferences m_report, so the band must belong to a
// report.
Label *Band::addLabel(const QString &n, double l, double t, const QString &caption)
{
    auto c = std::make_unique<Label>();
    c->name = n;
    c->caption = caption;
    c->font = m_report->font;
    c->autoSize = true;
    const QSizeF s = Measurer::instance().size(c->font, caption, 0, false);
    c->setGeometry(l, t, s.width(), s.height());
    return add(std::move(c));
}

// The new control is moved into the band's control list, which owns it. The raw pointer returned
// stays valid until removeControl or the band's destruction.
Memo *Band::addMemo(const QString &n, double l, double t, double w, double h, const QString &text)
{
    auto c = std::make_unique<Memo>();
    c->name = n;
    c->lines = text;
    c->font = m_report->font;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

DataText *Band::addDataText(const QString &n, double l, double t, double w, double h, DataSource *source,
                            const QString &field, const QString &mask)
{
    auto c = std::make_unique<DataText>();
    c->name = n;
    c->source = source;
    c->field = field;
    c->mask = mask;
    c->font = m_report->font;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

Expression *Band::addExpression(const QString &n, double l, double t, double w, double h, const QString &expr,
                                const QString &mask)
{
    auto c = std::make_unique<Expression>();
    c->name = n;
    c->setExpression(expr);
    c->mask = mask;
    c->font = m_report->font;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

Shape *Band::addShape(const QString &n, Shape::Type type, double l, double t, double w, double h)
{
    auto c = std::make_unique<Shape>();
    c->name = n;
    c->type = type;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

Image *Band::addImage(const QString &n, double l, double t, double w, double h, const QImage &img)
{
    auto c = std::make_unique<Image>();
    c->name = n;
    c->image = img;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

SysData *Band::addSysData(const QString &n, SysData::Data data, double l, double t, double w, double h,
                          const QString &prefix)
{
    auto c = std::make_unique<SysData>();
    c->name = n;
    c->data = data;
    c->prefix = prefix;
    c->font = m_report->font;
    c->setGeometry(l, t, w, h);
    return add(std::move(c));
}

// Names compare case-insensitively, and the first match in insertion order wins.
Control *Band::control(const QString &n) const
{
    for (const auto &c : m_controls)
        if (c->name.compare(n, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Erasing the owning unique_ptr destroys the control, so any raw pointer to it becomes dangling.
void Band::removeControl(Control *c)
{
    std::erase_if(m_controls, [c](const std::unique_ptr<Control> &p) { return p.get() == c; });
}

// ------------------------------------------------------------------ report

Report::Report() = default;
Report::~Report() = default;

// Bands are kept in insertion order. bands(type) returns them in that order, which is also their
// print order within a type.
Band *Report::addBand(BandType type, const QString &n, double h)
{
    m_bands.push_back(std::make_unique<Band>(this, type, n, h));
    return m_bands.back().get();
}

// The footer is only linked through the header's footer pointer. Without a footer name, the group
// prints no footer.
Band *Report::addGroup(const QString &n, const QString &expression, double headerHeight, const QString &footerName,
                       double footerHeight)
{
    Band *h = addBand(BandType::GroupHeader, n, headerHeight);
    h->expression = expression;
    if (!footerName.isEmpty())
        h->footer = addBand(BandType::GroupFooter, footerName, footerHeight);
    return h;
}

// The sub-detail prints once per row of `source` for every printed record of `master`. See
// printSubDetails.
Band *Report::addSubDetail(const QString &n, Band *master, DataSource *source, double h)
{
    Band *b = addBand(BandType::SubDetail, n, h);
    b->master = master;
    b->dataSource = source;
    return b;
}

// A band has a single child slot, so a second call replaces the earlier child link.
Band *Report::addChild(Band *parent, const QString &n, double h)
{
    Band *b = addBand(BandType::Child, n, h);
    parent->child = b;
    return b;
}

Band *Report::band(const QString &n) const
{
    for (const auto &b : m_bands)
        if (b->name.compare(n, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

QList<Band *> Report::bands(BandType type) const
{
    QList<Band *> out;
    for (const auto &b : m_bands)
        if (b->type() == type)
            out.append(b.get());
    return out;
}

// Searches bands in insertion order and returns the first control with that name.
Control *Report::findControl(const QString &n) const
{
    for (const auto &b : m_bands)
        if (Control *c = b->control(n))
            return c;
    return nullptr;
}

// One run over the rows into a document.
struct Report::Pass {
    Report &r;
    Document &doc;
    int pageIndex = -1;      // index in doc.pages of the current page
    // Counts pages started by this pass only. In a composite document it tells this report's first
    // page apart from earlier reports' pages.
    int pagesInReport = 0;
    // Vertical position, in report pixels from the top of the current page, where the next band
    // goes.
    double y = 0;
    // True once a body band (other than title or column header) is on the page. Page breaks happen
    // only after this, so a band taller than the page is placed on the fresh page instead of
    // breaking again forever.
    bool bodyStarted = false;
    QList<Expression *> expressions;

    Pass(Report &rep, Document &d) : r(rep), doc(d) {}

    double pageBottom() const { return r.pageSize().height() - r.margins.bottom(); }
    // Height reserved at the bottom for enabled page footers, used by the overflow test and by
    // finishPage.
    double footerHeight() const
    {
        double h = 0;
        for (Band *b : r.bands(BandType::PageFooter))
            if (b->enabled)
                h += b->height;
        return h;
    }
    Page &page() { return doc.pages[pageIndex]; }

    // Order matters: onStartPage runs first, then page headers, then the title (first page of this
    // report only), then column headers on every page. The header on the first page is printed
    // only when firstPageHeader is set.
    void startPage(int number)
    {
        Page p;
        p.size = r.pageSize();
        p.orientation = r.orientation();
        p.number = number;
        doc.pages.append(p);
        pageIndex = int(doc.pages.size()) - 1;
        ++pagesInReport;
        r.m_pageNumber = number;
        y = r.margins.top();
        bodyStarted = false;
        if (r.onStartPage)
            r.onStartPage(r);
        if (pagesInReport > 1 || r.firstPageHeader)
            for (Band *b : r.bands(BandType::PageHeader))
                printBand(b);
        if (pagesInReport == 1)
            for (Band *b : r.bands(BandType::Title))
                printBand(b);
        for (Band *b : r.bands(BandType::ColumnHeader))
            printBand(b);
    }

    // Footers sit flush against the bottom margin, not just under the last band. For example, a
    // page bottom of 1085 with 40 of footers starts them at y 1045. The last page gets footers
    // only when lastPageFooter is set.
    void finishPage(bool last)
    {
        if (!last || r.lastPageFooter) {
            y = pageBottom() - footerHeight();
            for (Band *b : r.bands(BandType::PageFooter))
                printBand(b);
        }
        if (r.onEndPage)
            r.onEndPage(r);
    }

    void newPage()
    {
        finishPage(false);
        startPage(r.m_pageNumber + 1);
    }

    struct Prepared {
        Control *c;
        QString text;
        QRectF rect;
    };

    // Prints a band (and its child); true when the band itself printed.
    bool printBand(Band *b)
    {
        if (!b || !b->enabled)
            return false;
        bool print = true;
        if (b->beforePrint)
            b->beforePrint(*b, print);
        bool printed = false;
        if (print && b->enabled) {
            std::vector<Prepared> prepared;
            prepared.reserve(b->controls().size());
            double h = b->height;
            for (const auto &cp : b->controls()) {
                Control *c = cp.get();
                if (!c->enabled)
                    continue;
                bool cprint = true;
                if (c->beforePrint)
                    c->beforePrint(*c, cprint);
                if (!cprint || !c->enabled)
                    continue;
                // Text is taken before onPrint, which may rewrite it. All sizing below uses the
                // final text.
                Prepared p{c, c->currentText(), QRectF(c->left, c->top, c->width, c->height)};
                if (c->onPrint)
                    c->onPrint(*c, p.text);
                if (c->kind() != Control::Kind::Shape && c->kind() != Control::Kind::Image) {
                    // Auto-size only widens, keeping the aligned edge fixed. Example: left 100,
                    // width 50, text 80. Right alignment gives left 70 and right 150. Centred
                    // gives 85 to 165. Otherwise the box gives 100 to 180.
                    if (c->autoSize && !c->wordWrap) {
                        const double w = Measurer::instance().size(c->font, p.text, 0, false).width();
                        if (w > p.rect.width()) {
                            if (c->alignment & Qt::AlignRight)
                                p.rect.setLeft(p.rect.right() - w);
                            else if (c->alignment & Qt::AlignHCenter)
                                p.rect.adjust(-(w - p.rect.width()) / 2, 0, (w - p.rect.width()) / 2, 0);
                            else
                                p.rect.setWidth(w);
                        }
                    }
                    // Stretching only grows the height, to what the text needs at the current
                    // width.
                    if (c->autoStretch && !p.text.isEmpty()) {
                        const double need = Measurer::instance().size(c->font, p.text, p.rect.width(), c->wordWrap).height();
                        if (need > p.rect.height())
                            p.rect.setHeight(need);
                    }
                }
                // The band grows to the lowest control bottom, so stretched text pushes later
                // bands down.
                h = std::max(h, p.rect.bottom());
                prepared.push_back(std::move(p));
            }
            // Example: a band of 20 where one memo stretches to a bottom of 35 gives h 35. Every
            // growWithBand control then gains 15, so boxes and lines stay aligned.
            if (h > b->height)
                for (auto &p : prepared)
                    if (p.c->growWithBand)
                        p.rect.setHeight(p.rect.height() + (h - b->height));
            // Group headers start their page where the group changes; any
            // other body band that asks for one starts it here.
            if (b->forceNewPage && b->type() != BandType::GroupHeader && isBodyBand(b->type()) && bodyStarted)
                newPage();
            else if (isBodyBand(b->type()) && bodyStarted && y + h > pageBottom() - footerHeight() + 0.01)
                newPage();
            emitItems(b, prepared, h);
            y += h;
            // Title and column header do not count as body. A band overflowing right after them
            // therefore stays on that page.
            if (isBodyBand(b->type()) && b->type() != BandType::ColumnHeader && b->type() != BandType::Title)
                bodyStarted = true;
            printed = true;
            if (b->afterPrint)
                b->afterPrint(*b);
            // Expressions with resetAfterPrint restart their totals after this band prints. A
            // group footer's sums thus cover one group each.
            for (const auto &cp : b->controls())
                if (cp->kind() == Control::Kind::Expression) {
                    auto *e = static_cast<Expression *>(cp.get());
                    if (e->resetAfterPrint)
                        e->reset();
                }
        }
        // Only a band that is its own child is guarded against. Longer child cycles are not
        // checked.
        if (b->child && b->child != b)
            printBand(b->child);
        return printed;
    }

    // Control rects are band-relative. They are shifted by the left margin and the current y to
    // page coordinates.
    void emitItems(Band *b, const std::vector<Prepared> &prepared, double bandHeight)
    {
        const double ox = r.margins.left();
        const double oy = y;
        Page &pg = page();
        for (const auto &p : prepared) {
            const QRectF rect = p.rect.translated(ox, oy);
            Control *c = p.c;
            switch (c->kind()) {
            case Control::Kind::Shape: {
                auto *s = static_cast<Shape *>(c);
                auto line = [&](QPointF a, QPointF z) {
                    PageItem it;
                    it.kind = PageItem::Kind::Line;
                    it.rect = QRectF(a, z);
                    it.penColor = s->penColor;
                    it.penWidth = s->penWidth;
                    it.name = c->name;
                    pg.items.append(it);
                };
                if (s->type == Shape::Type::Rectangle) {
                    PageItem it;
                    it.kind = PageItem::Kind::Rect;
                    it.rect = rect;
                    it.penColor = s->penColor;
                    it.penWidth = s->penWidth;
                    it.brush = s->brush;
                    it.name = c->name;
                    pg.items.append(it);
                    break;
                }
                // Paired lines are inset by half the pen, so their strokes stay inside the
                // control. For example, TopAndBottom with pen 2 and top 100 draws its top line at
                // 101.
                const double hw = s->penWidth / 2;
                switch (s->type) {
                case Shape::Type::HorzLine:
                    line({rect.left(), rect.center().y()}, {rect.right(), rect.center().y()});
                    break;
                case Shape::Type::VertLine:
                    line({rect.center().x(), rect.top()}, {rect.center().x(), rect.bottom()});
                    break;
                case Shape::Type::TopAndBottom:
                    line({rect.left(), rect.top() + hw}, {rect.right(), rect.top() + hw});
                    line({rect.left(), rect.bottom() - hw}, {rect.right(), rect.bottom() - hw});
                    break;
                case Shape::Type::LeftAndRight:
                    line({rect.left() + hw, rect.top()}, {rect.left() + hw, rect.bottom()});
                    line({rect.right() - hw, rect.top()}, {rect.right() - hw, rect.bottom()});
                    break;
                case Shape::Type::Rectangle:
                    break;
                }
                break;
            }
            case Control::Kind::Image: {
                auto *im = static_cast<Image *>(c);
                if (im->image.isNull())
                    break;
                PageItem it;
                it.kind = PageItem::Kind::Image;
                QRectF target = rect;
                // Without stretch, the image keeps its natural size in 96-dpi report pixels,
                // clamped to the control. For example, 600 pixels at 11811 dots per metre gives
                // 600*3780/11811, about 192.
                if (!im->stretch) {
                    QSizeF natural = im->image.size();
                    if (im->image.dotsPerMeterX() > 0)
                        natural = QSizeF(im->image.width() * 3780.0 / im->image.dotsPerMeterX(),
                                         im->image.height() * 3780.0 / im->image.dotsPerMeterY());
                    natural = natural.boundedTo(rect.size());
                    target = QRectF(rect.topLeft(), natural);
                    if (im->center)
                        target.moveCenter(rect.center());
                }
                it.rect = target;
                it.image = im->image;
                it.name = c->name;
                pg.items.append(it);
                break;
            }
            default: {
                // Empty transparent text adds nothing. Opaque controls still emit an item so their
                // background is filled.
                if (p.text.isEmpty() && c->transparent)
                    break;
                PageItem it;
                it.kind = PageItem::Kind::Text;
                it.rect = rect;
                it.text = p.text;
                it.font = c->font;
                it.font.setFamily(mapFontFamily(c->font.family()));
                it.color = c->color;
                it.flags = c->alignment | (c->wordWrap ? int(Qt::TextWordWrap) : 0);
                if (!c->transparent)
                    it.background = c->background;
                it.name = c->name;
                pg.items.append(it);
                break;
            }
            }
        }
        Q_UNUSED(b);
        Q_UNUSED(bandHeight);
    }

    // Only expressions whose effective source is the dataset that just moved accumulate.
    // Sub-detail aggregates thus count sub-detail rows, and master aggregates count master rows.
    void accumulate(DataSource *ds)
    {
        for (Expression *e : expressions)
            if (e->function() != Expression::Function::None && e->effectiveSource() == ds)
                e->accumulate();
    }

    // A record of `band`'s rows has printed: walk the sub-details hanging on it.
    void printSubDetails(Band *masterBand, DataSource *masterSource)
    {
        for (Band *sd : r.bands(BandType::SubDetail)) {
            if (sd->master != masterBand || !sd->enabled)
                continue;
            DataSource *ds = sd->dataSource;
            if (!ds)
                continue;
            for (const auto &l : sd->links)
                ds->setParam(l.first, masterSource ? masterSource->value(l.second) : QVariant());
            if (sd->beforeOpen)
                sd->beforeOpen(*ds);
            if (!sd->links.isEmpty() || sd->beforeOpen)
                ds->reopen();
            else
                ds->open();
            // An empty sub-detail prints only its header and footer, and only when printIfEmpty is
            // set.
            const int n = ds->rowCount();
            if (n == 0) {
                if (sd->printIfEmpty) {
                    printBand(sd->header);
                    printBand(sd->footer);
                }
                continue;
            }
            ds->moveTo(0);
            printBand(sd->header);
            for (int i = 0; i < n; ++i) {
                ds->moveTo(i);
                accumulate(ds);
                printBand(sd);
                printSubDetails(sd, ds);
            }
            ds->moveTo(n - 1);
            printBand(sd->footer);
        }
    }

    // With no main data source, rows is 1, so the bands print once. A source with zero rows and
    // printIfEmpty unset produces no pages at all. Every expression is reset here, so a repeated
    // build starts from zero.
    void run(int firstPageNumber)
    {
        r.m_printTime = r.m_fixedTime.isValid() ? r.m_fixedTime : QDateTime::currentDateTime();
        r.m_building = true;
        for (const auto &b : r.m_bands)
            for (const auto &c : b->controls())
                if (c->kind() == Control::Kind::Expression) {
                    auto *e = static_cast<Expression *>(c.get());
                    e->reset();
                    expressions.append(e);
                }
        if (r.beforeReport)
            r.beforeReport(r);

        DataSource *ds = r.dataSource;
        if (ds)
            ds->open();
        const int rows = ds ? ds->rowCount() : 1;
        if (ds && rows == 0 && !r.printIfEmpty) {
            r.m_building = false;
            return;
        }
        startPage(firstPageNumber);

        // Only headers with an expression or a groupValue callback form groups. Their insertion
        // order is the nesting order, outermost first.
        QList<Band *> groups;
        for (Band *g : r.bands(BandType::GroupHeader))
            if (!g->expression.isEmpty() || g->groupValue)
                groups.append(g);
        QStringList previous;
        QList<Band *> details = r.bands(BandType::Detail);

        auto groupValues = [&]() {
            QStringList v;
            for (Band *g : groups)
                v << groupKey(g->groupValue ? g->groupValue() : (ds ? ds->value(g->expression) : QVariant()));
            return v;
        };
        auto printFooters = [&](int fromLevel) {
            for (int i = int(groups.size()) - 1; i >= fromLevel; --i)
                printBand(groups[i]->footer);
        };

        for (int row = 0; row < rows; ++row) {
            if (ds)
                ds->moveTo(row);
            // `changed` becomes the outermost level whose key differs. Example: groups Region and
            // City, previous [N, A] and now [N, B], gives changed 1. The City footer and header
            // print, and Region stays open. Row 0 opens every level.
            const QStringList values = groupValues();
            int changed = int(groups.size());
            if (row == 0) {
                changed = 0;
            } else {
                for (int i = 0; i < groups.size(); ++i)
                    if (values[i] != previous[i]) {
                        changed = i;
                        break;
                    }
            }
            if (row > 0 && changed < groups.size()) {
                // Footers print while the group's last row is current.
                if (ds)
                    ds->moveTo(row - 1);
                printFooters(changed);
                if (ds)
                    ds->moveTo(row);
            }
            for (int i = changed; i < groups.size(); ++i) {
                if (groups[i]->forceNewPage && bodyStarted)
                    newPage();
                printBand(groups[i]);
            }
            previous = values;
            // Accumulation happens before the detail bands, so their expressions already include
            // the current row.
            accumulate(ds);
            for (Band *d : details) {
                printBand(d);
                printSubDetails(d, ds);
            }
        }
        // Remaining footers close innermost first, with the last row current. Summary bands and
        // the final page footer follow.
        if (rows > 0 && !groups.isEmpty()) {
            if (ds)
                ds->moveTo(rows - 1);
            printFooters(0);
        }
        for (Band *s : r.bands(BandType::Summary))
            printBand(s);
        finishPage(true);
        r.m_building = false;
    }
};

// An existing document title is kept. The page count is not resolved here, so a composite can
// resolve it once for all reports.
void Report::buildInto(Document &doc, int firstPageNumber)
{
    if (doc.title.isEmpty())
        doc.title = title;
    Pass pass(*this, doc);
    pass.run(firstPageNumber);
}

Document Report::build()
{
    Document doc;
    doc.title = title;
    buildInto(doc, 1);
    resolvePageCount(doc);
    return doc;
}

// Each report's numbering continues from the last page already in the document. Null entries are
// skipped, and the page count is resolved over the combined document.
Document CompositeReport::build()
{
    Document doc;
    doc.title = title;
    if (beforeReport)
        beforeReport(*this);
    for (Report *r : reports) {
        if (!r)
            continue;
        const int next = doc.pages.isEmpty() ? 1 : doc.pages.last().number + 1;
        r->buildInto(doc, next);
    }
    resolvePageCount(doc);
    return doc;
}

// Replaces every page-count marker in text items with the document's final page count.
void resolvePageCount(Document &doc)
{
    const QString count = QString::number(doc.pageCount());
    for (auto &p : doc.pages)
        for (auto &it : p.items)
            if (it.kind == PageItem::Kind::Text && it.text.contains(kPageCountMarker))
                it.text.replace(kPageCountMarker, count);
}

} // namespace qor::report
