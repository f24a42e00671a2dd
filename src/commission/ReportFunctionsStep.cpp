#include "commission/ReportFunctionsStep.h"

#include "controls/QueryWindow.h"
#include "core/WindowRegistry.h"
#include "db/CommissionReportRoutines.h"
#include "db/DbError.h"

std::function<void(controls::QueryWindow &window)> reportFunctionsStep(const QStringList &names)
{
    return [names](controls::QueryWindow &window) {
        try {
            db::installCommissionReportFunctions(*window.context().connection, names);
        } catch (const db::DbError &error) {
            ShowExceptionMessage(error);
        }
    };
}
