/*
 * Reads back a built document for tests and text export: page texts in reading order, item lookups
 * by text or control name, and the whole document as plain text.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

namespace qor::report {

QStringList Page::texts() const
{
    QList<const PageItem *> t;
    for (const auto &it : items)
        if (it.kind == PageItem::Kind::Text && !it.text.isEmpty())
            t.append(&it);
    // Tops within half a pixel count as one line and are ordered by left; the stable sort keeps
    // insertion order for equal positions.
    std::stable_sort(t.begin(), t.end(), [](const PageItem *a, const PageItem *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const auto *it : t)
        out << it->text;
    return out;
}

const PageItem *Page::findText(const QString &text) const
{
    // The match is exact and case-sensitive, and the returned pointer refers into items.
    for (const auto &it : items)
        if (it.kind == PageItem::Kind::Text && it.text == text)
            return &it;
    return nullptr;
}

QList<const PageItem *> Page::itemsNamed(const QString &name) const
{
    QList<const PageItem *> out;
    for (const auto &it : items)
        if (it.name == name)
            out.append(&it);
    return out;
}

QString Document::plainText() const
{
    QStringList pagesText;
    // A page without text adds an empty entry, so the number of form feeds is always one less than
    // the page count.
    for (const auto &p : pages)
        pagesText << p.texts().join(u'\n');
    return pagesText.join(u'\f');
}

QSizeF a4Size(QPageLayout::Orientation o)
{
    // 210 x 297 mm at 96 dots per inch, in whole pixels as the layouts were
    // designed (718 between margins of 38).
    const QSizeF portrait(794, 1123);
    // Landscape swaps the sides to 1123 by 794. At 96 per inch, 210 mm is 793.7 px and 297 mm is
    // 1122.5 px.
    return o == QPageLayout::Portrait ? portrait : portrait.transposed();
}

} // namespace qor::report
