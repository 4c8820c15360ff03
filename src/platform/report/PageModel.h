#pragma once
// The built report: one display list per page, in report pixels (1/96 inch)
// from the page's top-left corner. Painting (PDF, printer, preview) reads only
// this, so a report is laid out once and shown or printed as often as asked.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace qor::report {

struct PageItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;      // Line: from rect.topLeft() to rect.bottomRight()
    // Text
    QString text;
    QFont font;
    QColor color = Qt::black;
    int flags = 0;    // Qt::Alignment | Qt::TextWordWrap
    QColor background; // invalid: transparent
    // Line / Rect
    QColor penColor = Qt::black;
    double penWidth = 1;   // 0: no outline
    QColor brush;          // invalid: not filled
    // Image
    QImage image;
    QString name;     // the control that made the item (tests, debugging)
};

struct Page {
    QSizeF size; // report pixels
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int number = 0; // printed page number
    QList<PageItem> items;

    // Texts of the page in reading order (top to bottom, left to right).
    QStringList texts() const;
    // First text item whose text is `text` (nullptr if none).
    const PageItem *findText(const QString &text) const;
    // Items made by the control named `name`.
    QList<const PageItem *> itemsNamed(const QString &name) const;
};

struct Document {
    QList<Page> pages;
    QString title;
    int pageCount() const { return int(pages.size()); }
    // Every text of every page, pages separated by a form feed.
    QString plainText() const;
};

// A4 in report pixels.
QSizeF a4Size(QPageLayout::Orientation o);

} // namespace qor::report
