#include "platform/report/ReportTextRows.h"

#include <algorithm>

namespace {

constexpr double kSameLineMm = 0.5;

} // namespace

QList<ReportTextRows::Row> ReportTextRows::of(const PreparedPage &page)
{
    Row texts;
    for (const PreparedItem &item : page.items) {
        if (item.kind == ReportObject::Text)
            texts.append(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PreparedItem *a, const PreparedItem *b) {
        return a->rect.top() < b->rect.top();
    });

    QList<Row> rows;
    double rowTop = 0;
    for (const PreparedItem *item : texts) {
        if (rows.isEmpty() || item->rect.top() > rowTop + kSameLineMm) {
            rows.append(Row());
            rowTop = item->rect.top();
        }
        rows.back().append(item);
    }
    for (Row &row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const PreparedItem *a, const PreparedItem *b) {
            return a->rect.left() < b->rect.left();
        });
    }
    return rows;
}
