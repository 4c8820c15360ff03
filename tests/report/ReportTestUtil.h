/*
 * Collects the printed text of the controls whose name starts with a prefix. The page version
 * keeps text items only and orders them by top edge with a stable sort, so items at the same
 * height stay in page order. The document version joins the pages in order.
 */
#pragma once
#include "common/TestUtil.h"
#include "platform/report/Report.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace reporttest {

// Texts of one page made by controls whose name starts with `prefix`, top to
// bottom.
inline QStringList textsNamed(const qor::report::Page &p, const QString &prefix)
{
    QStringList out;
    QList<const qor::report::PageItem *> items;
    for (const auto &it : p.items)
        if (it.kind == qor::report::PageItem::Kind::Text && it.name.startsWith(prefix))
            items.append(&it);
    std::stable_sort(items.begin(), items.end(),
                     [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
    for (auto *it : items)
        out << it->text;
    return out;
}

inline QStringList textsNamed(const qor::report::Document &d, const QString &prefix)
{
    QStringList out;
    for (const auto &p : d.pages)
        out << textsNamed(p, prefix);
    return out;
}

} // namespace reporttest
