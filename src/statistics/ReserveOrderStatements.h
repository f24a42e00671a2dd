#pragma once

#include <QString>

namespace statistics {

// The statements of the performance ranking by role (业绩排行) over the left, reserved
// His_Master bills of a range of business dates. Every list keeps rows whose amount is above 0,
// highest first, with the average per counted room (a room not continued and counted in sales)
// rounded by the database.
namespace ReserveOrderStatements {

struct Range
{
    QString begin; // "yyyy-MM-dd"
    QString end;
    QString amount; // the summed expression over MT_ columns (AmountMode)
};

// Directors (class 4) split by the credited person: 本人, 模特, 公关, DJ公主 and 小计; with
// `withManagers` each director adds the bills of the sales managers whose performance owner
// the director is.
QString directors(const Range &range, bool withManagers);
// Sales managers (class 3), split as the directors.
QString managers(const Range &range);

enum class HostessPost { All, Model, PublicRelations };
// The class-2 persons credited on bills, with their post.
QString models(const Range &range, HostessPost post);

enum class OtherClass { Dj, Company, Other };
// Reserving clerks of class 1 (DJ), 0 (company) or 5 (other).
QString others(const Range &range, OtherClass staffClass);

} // namespace ReserveOrderStatements

} // namespace statistics
