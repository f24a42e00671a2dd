#include "messages/SmsPlaceholders.h"

#include <algorithm>

namespace {

struct Replacement
{
    qsizetype position;
    qsizetype length;
    QString value;
};

bool overlaps(const Replacement &a, qsizetype position, qsizetype length)
{
    return position < a.position + a.length && a.position < position + length;
}

} // namespace

QString FillSmsPlaceholders(const QString &typed, const QList<SmsPlaceholderValue> &values)
{
    // Find every placeholder's place in the typed text first, then build the text once, so
    // that the values are never searched.
    QList<Replacement> replacements;
    for (const auto &[placeholder, value] : values) {
        if (placeholder.isEmpty() || value.isNull())
            continue;
        qsizetype from = 0;
        while (true) {
            const qsizetype at = typed.indexOf(placeholder, from);
            if (at < 0)
                break;
            const bool taken = std::any_of(replacements.cbegin(), replacements.cend(), [&](const Replacement &r) {
                return overlaps(r, at, placeholder.size());
            });
            if (!taken) {
                replacements.append({at, placeholder.size(), value});
                break;
            }
            from = at + 1;
        }
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.position < b.position; });
    QString text;
    qsizetype copied = 0;
    for (const Replacement &r : replacements) {
        text += typed.mid(copied, r.position - copied);
        text += r.value;
        copied = r.position + r.length;
    }
    text += typed.mid(copied);
    return text;
}
