/*
 * Turns a built Document into output. paintPage replays one page's items onto any QPainter at a
 * given scale, and writePdf opens a PDF writer and calls paintPage for each page. Page items carry
 * positions in report pixels at 96 per inch. The scale converts these to device units, for example
 * 300 dpi gives 3.125 units per report pixel.
 */
#include "platform/report/Render.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace qor::report {

void paintPage(QPainter &painter, const Page &page, double scale)
{
    // Saving before the scale and render hints, and restoring after, keeps them from leaking into
    // the caller's painter state.
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto &it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Rect: {
            // A pen width of zero or less draws no outline. The rectangle is then only filled, if
            // it has a valid brush.
            painter.setPen(it.penWidth > 0 ? QPen(it.penColor, it.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                                           : QPen(Qt::NoPen));
            painter.setBrush(it.brush.isValid() ? QBrush(it.brush) : QBrush(Qt::NoBrush));
            // The outline stays inside the rectangle, as drawn on screen.
            const double hw = it.penWidth / 2;
            // For example, with a pen of 2 on the rect 0,0 to 100,50, the path becomes 1,1 to
            // 99,49. The stroke's outer edge then lies on the original bounds.
            painter.drawRect(it.rect.adjusted(hw, hw, -hw, -hw));
            break;
        }
        case PageItem::Kind::Line:
            // A flat cap ends the stroke exactly at the endpoints, so adjoining lines do not
            // overlap.
            painter.setPen(QPen(it.penColor, it.penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case PageItem::Kind::Image:
            painter.drawImage(it.rect, it.image);
            break;
        case PageItem::Kind::Text:
            if (it.background.isValid())
                painter.fillRect(it.rect, it.background);
            painter.setFont(it.font);
            painter.setPen(it.color);
            // Plain text: the value is drawn as it is, never read as markup.
            painter.drawText(it.rect, it.flags | Qt::TextDontClip, it.text);
            break;
        }
    }
    painter.restore();
}

// The file is opened once for writing before QPdfWriter exists. A failure therefore reports
// QFile's own error string. Note that this open truncates an existing file.
bool writePdf(const Document &doc, const QString &path, QString *error, int dpi)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, probe.errorString());
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("QORZORPA"));
    // An empty document falls back to portrait. at(i) is only reached with a valid index.
    const auto orientationOf = [&](int i) {
        return doc.pages.isEmpty() ? QPageLayout::Portrait : doc.pages.at(i).orientation;
    };
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(0), QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
        return false;
    }
    // The device resolution over the layout's 96 per inch gives the painter scale.
    const double scale = dpi / 96.0;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The layout must be set before newPage, so that the new page gets its own orientation.
        // The first page's layout was set before painting began.
        if (i > 0) {
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(i), QMarginsF(0, 0, 0, 0)));
            writer.newPage();
        }
        paintPage(painter, doc.pages.at(i), scale);
    }
    painter.end();
    return true;
}

} // namespace qor::report
