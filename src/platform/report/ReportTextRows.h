#pragma once

#include "platform/report/PreparedReport.h"

#include <QList>

// The text items of a prepared page in reading order: grouped into lines by their top edge
// (tops within half a millimetre share a line), each line from left to right. The CSV and
// Excel exports write one line of the file or sheet per line of the page.
class ReportTextRows
{
public:
    using Row = QList<const PreparedItem *>;
    static QList<Row> of(const PreparedPage &page);
};
