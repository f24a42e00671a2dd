#include "controls/QueryFilterValues.h"

namespace controls {

TimeWindow QueryFilterValues::timeWindow(const QString &name, const QString &message) const
{
    const FilterValue v = value(name);
    const std::optional<TimeWindow> window = TimeWindow::fromTexts(v.beginText, v.endText);
    if (!window)
        throw QueryInputError(message);
    return *window;
}

} // namespace controls
