#include "billviewer/BillTabSupport.h"

#include "core/WindowRegistry.h"
#include "db/Dataset.h"

#include <QScopedValueRollback>

QString BillMasterTable(bool isHistory)
{
    return isHistory ? QStringLiteral("His_Master") : QStringLiteral("Master");
}

QString BillFolioTable(bool isHistory)
{
    return isHistory ? QStringLiteral("His_Folio") : QStringLiteral("Folio");
}

bool OpenQueryShowingError(db::Dataset &query)
{
    try {
        query.open();
        return true;
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
        return false;
    }
}

bool HasCurrentRow(const db::Dataset &query)
{
    return query.isActive() && query.currentIndex() >= 0;
}

AfterScroll::AfterScroll(db::Dataset *dataset, std::function<void()> handler)
    : QObject(dataset)
    , m_dataset(dataset)
    , m_handler(std::move(handler))
{
    connect(dataset, &db::Dataset::currentChanged, this, [this] {
        if (m_attached)
            run();
    });
}

void AfterScroll::run()
{
    // Reached from a signal: an error ends here, shown, instead of unwinding through Qt.
    try {
        m_handler();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

bool AfterScroll::reopen(const std::function<bool(db::Dataset &)> &open)
{
    bool opened = false;
    {
        QScopedValueRollback<bool> detached(m_attached, false);
        opened = open(*m_dataset);
    }
    run();
    return opened;
}
