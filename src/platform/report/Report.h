#pragma once
// The band report engine. A Report is a page description (orientation,
// margins, bands with controls) over a master DataSource; build() walks the
// rows and lays the bands out into a Document (one display list per page).
// Positions and sizes are report pixels (1/96 inch), relative to the band.
//
// Order on a page: page header (every page; on the first only when
// firstPageHeader), title (first page), column header (every page), then the
// body: group headers when a group's value changes (outer groups first; a
// change re-prints the headers of all inner groups), the detail band per
// master row followed by its child band and its linked sub-details, group
// footers (inner first) when the group ends, the summary after the last row;
// the page footer closes every page (the last one only with lastPageFooter).
// A band that does not fit the rest of the page starts a new one.

#include "platform/report/DataSource.h"
#include "platform/report/Format.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QMarginsF>
#include <functional>
#include <memory>
#include <vector>

namespace qor::report {

class Band;
class Report;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    GroupFooter,
    Child,
    Summary,
    PageFooter,
};

class Control {
public:
    enum class Kind { Label, DataText, Expression, Shape, Image, SysData, Memo };
    virtual ~Control() = default;

    Kind kind() const { return m_kind; }
    Band *band() const { return m_band; }
    Report *report() const;

    QString name;
    double left = 0, top = 0, width = 64, height = 17;
    QFont font = reportFont();
    QColor color = Qt::black;      // text colour
    QColor background = Qt::white; // painted when not transparent
    bool transparent = true;
    bool enabled = true;           // false: does not print
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoSize = false;         // a label widens to its text
    bool autoStretch = false;      // grows down to its wrapped text; the band grows with it
    bool growWithBand = false;     // grows by as much as its band grew (cell frames)

    // Runs before the control prints; may change any property or set print
    // to false.
    std::function<void(Control &, bool &print)> beforePrint;
    // Replaces the text about to print.
    std::function<void(Control &, QString &text)> onPrint;

    void setGeometry(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }
    void setAlignment(int a) { alignment = a; }
    void setBold(bool b) { font.setBold(b); }

    // The text the control prints now (before onPrint); empty for shapes and images.
    virtual QString currentText() const { return {}; }

protected:
    explicit Control(Kind k) : m_kind(k) {}

private:
    friend class Band;
    Kind m_kind;
    Band *m_band = nullptr;
};

class Label : public Control {
public:
    Label() : Control(Kind::Label) {}
    QString caption;
    QString currentText() const override { return caption; }
};

// A growing text block (memo, rich text printed as plain text).
class Memo : public Control {
public:
    Memo() : Control(Kind::Memo) { wordWrap = true; autoStretch = true; }
    QString lines;
    QString currentText() const override { return lines; }
};

// A field of a dataset (the report's master when source is null).
class DataText : public Control {
public:
    DataText() : Control(Kind::DataText) {}
    DataSource *source = nullptr;
    QString field;
    QString mask;     // number/date display mask
    QString editMask; // "99.999.999/9999-99;0;_" and the like
    QVariant currentValue() const;
    QString currentText() const override;
};

// A value computed over the rows: "SUM(field)", "COUNT", "MIN(f)", "MAX(f)",
// "AVERAGE(f)" (or AVG) accumulate over the rows of `source` (default the
// master) as they print; a bare field name or a quoted text prints as it is.
// valueFunction, when set, gives the per-row value instead of the field.
class Expression : public Control {
public:
    enum class Function { None, Sum, Count, Min, Max, Average };
    Expression() : Control(Kind::Expression) {}

    void setExpression(const QString &expr);
    QString expression() const { return m_expression; }
    Function function() const { return m_function; }
    void setFunction(Function f) { m_function = f; }

    DataSource *source = nullptr;
    std::function<QVariant()> valueFunction;
    QString mask;
    bool resetAfterPrint = false;

    void reset();
    void accumulate();
    QVariant currentValue() const;
    QString currentText() const override;
    DataSource *effectiveSource() const;

private:
    QString m_expression;
    QString m_field;
    QString m_literal;
    bool m_isLiteral = false;
    Function m_function = Function::None;
    double m_sum = 0;
    int m_count = 0;
    QVariant m_min, m_max;
};

class Shape : public Control {
public:
    enum class Type { Rectangle, HorzLine, VertLine, TopAndBottom, LeftAndRight };
    Shape() : Control(Kind::Shape) {}
    Type type = Type::Rectangle;
    double penWidth = 1;
    QColor penColor = Qt::black;
    QColor brush; // fills rectangles only; invalid: not filled
};

class Image : public Control {
public:
    Image() : Control(Kind::Image) {}
    QImage image;
    bool stretch = false; // fill the control's rectangle
    bool center = false;
};

class SysData : public Control {
public:
    enum class Data { PageNumber, PageCount, Date, Time, DateTime, ReportTitle };
    SysData() : Control(Kind::SysData) {}
    Data data = Data::PageNumber;
    QString prefix;
    QString currentText() const override;
};

class Band {
public:
    Band(Report *r, BandType t, const QString &name, double height);

    Report *report() const { return m_report; }
    BandType type() const { return m_type; }
    QString name;
    double height;
    bool enabled = true;
    // Runs before the band prints (each time); may change the band and its
    // controls or set print to false.
    std::function<void(Band &, bool &print)> beforePrint;
    std::function<void(Band &)> afterPrint;

    double width() const;
    void setWidth(double w) { m_width = w; }

    // Child band printed right after this one (a band of type Child).
    Band *child = nullptr;

    // Group header: the value that starts a new group when it changes (a
    // field of the master, or valueFunction), a new page per group, and the
    // footer band printed when the group ends.
    QString expression;
    std::function<QVariant()> groupValue;
    bool forceNewPage = false;
    Band *footer = nullptr;

    // Sub-detail: its rows, the band it hangs on (the detail or another
    // sub-detail), the parameters filled from the master row (parameter name,
    // master field), the header/footer bands around its rows, and whether
    // they print when the sub-detail has no rows.
    DataSource *dataSource = nullptr;
    Band *master = nullptr;
    QList<QPair<QString, QString>> links;
    std::function<void(DataSource &)> beforeOpen;
    Band *header = nullptr;
    bool printIfEmpty = false;

    // Controls
    Label *addLabel(const QString &name, double left, double top, const QString &caption);
    Memo *addMemo(const QString &name, double left, double top, double width, double height, const QString &text);
    DataText *addDataText(const QString &name, double left, double top, double width, double height,
                          DataSource *source, const QString &field, const QString &mask = {});
    Expression *addExpression(const QString &name, double left, double top, double width, double height,
                              const QString &expression, const QString &mask = {});
    Shape *addShape(const QString &name, Shape::Type type, double left, double top, double width, double height);
    Image *addImage(const QString &name, double left, double top, double width, double height, const QImage &img);
    SysData *addSysData(const QString &name, SysData::Data data, double left, double top, double width,
                        double height, const QString &prefix = {});
    template <class T> T *add(std::unique_ptr<T> c)
    {
        T *raw = c.get();
        static_cast<Control *>(raw)->m_band = this;
        m_controls.push_back(std::move(c));
        return raw;
    }
    Control *control(const QString &name) const;
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    void removeControl(Control *c);

private:
    Report *m_report;
    BandType m_type;
    double m_width = 0;
    std::vector<std::unique_ptr<Control>> m_controls;
};

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name;
    QString title;          // document title (SysData ReportTitle)
    QFont font = reportFont(); // default font of new controls
    DataSource *dataSource = nullptr; // null: the detail prints once
    bool printIfEmpty = true;
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    QMarginsF margins{38, 38, 38, 38};

    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QSizeF pageSize() const { return a4Size(m_orientation); }
    double usableWidth() const { return pageSize().width() - margins.left() - margins.right(); }

    Band *addBand(BandType type, const QString &name, double height);
    // A group header with its footer (footer may be left unused).
    Band *addGroup(const QString &name, const QString &expression, double headerHeight,
                   const QString &footerName = {}, double footerHeight = 0);
    Band *addSubDetail(const QString &name, Band *master, DataSource *source, double height);
    Band *addChild(Band *parent, const QString &name, double height);
    Band *band(const QString &name) const;
    QList<Band *> bands(BandType type) const;
    const std::vector<std::unique_ptr<Band>> &allBands() const { return m_bands; }
    Control *findControl(const QString &name) const;
    template <class T> T *find(const QString &name) const { return dynamic_cast<T *>(findControl(name)); }

    // Hooks of a pass: before it starts (reset counters), at the start and
    // end of every page.
    std::function<void(Report &)> beforeReport;
    std::function<void(Report &)> onStartPage;
    std::function<void(Report &)> onEndPage;

    // Date and time printed by SysData; the clock at build() unless fixed.
    void setPrintTime(const QDateTime &t) { m_fixedTime = t; }
    QDateTime printTime() const { return m_printTime; }

    // During a pass: the printed number of the current page.
    int pageNumber() const { return m_pageNumber; }
    // During a pass: true while the rows have not begun (or there are none).
    bool isBuilding() const { return m_building; }

    Document build();
    // Appends this report's pages to `doc`, numbering from firstPageNumber.
    void buildInto(Document &doc, int firstPageNumber);

private:
    struct Pass;
    friend struct Pass;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    std::vector<std::unique_ptr<Band>> m_bands;
    QDateTime m_fixedTime;
    QDateTime m_printTime;
    int m_pageNumber = 0;
    bool m_building = false;
};

// Several reports printed as one document with continuous page numbers.
class CompositeReport {
public:
    QList<Report *> reports;
    QString title;
    std::function<void(CompositeReport &)> beforeReport;
    Document build();
};

// Replaces the page-count marker that SysData PageCount leaves in texts.
void resolvePageCount(Document &doc);

} // namespace qor::report
