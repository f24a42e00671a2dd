#pragma once

#include "stock/StockLocation.h"

#include <QList>
#include <QString>

namespace stock {

// Which documents (or confiscations) a part counts by date; empty bounds are left out.
struct DateBounds
{
    QString from;   // dated on or after ("yyyy-MM-dd")
    QString upTo;   // dated on or before
    QString before; // dated before

    QString condition(const QString &column) const;
};

// The balance rule of the stock windows: the balance of a good at a place is the carry-forward
// at the close date C (when one was made) plus the signed lines of the documents not yet carried
// forward plus, at outlets, the confiscated stored wine posted there. Each part is a derived
// table of HP_No, ShuLiang and JinE; the windows that count differently (a period's opening, only
// reviewed documents, some categories) ask for the part with their options.
class StockBalance
{
public:
    struct DocumentOptions
    {
        DateBounds dates;
        QList<int> categories;     // empty: every category
        bool reviewedOnly = false; // only documents with DJ_ShenHeBiaoZhi=1
        // +1: only the documents that raise the place's stock (receipts, gains), -1: only those
        // that lower it (returns, issues, losses); 0: both.
        int effect = 0;
        bool amounts = true;       // JinE besides ShuLiang
    };

    // Per good: s × DJ_FangXiang × quantity (and amount) over the lines of the documents with
    // DJ_JieZhuanBiaoZhi=0 at the place, where s is −1 for a transfer at a warehouse (the goods
    // leave it) and +1 otherwise.
    static QString documentPart(const StockLocation &place, const DocumentOptions &options);
    // Per good: the carry-forward rows of the place at `closeDate`.
    static QString carryForwardPart(const StockLocation &place, const QString &closeDate);
    // Per linked good: confiscated wine (SWC_JieZhuanBiaoZhi=0) at the place, valued at the
    // good's current cost HP_LastOutPrice; a drink without a linked good counts nowhere.
    static QString confiscationPart(const StockLocation &place, const DateBounds &dates);

    // The sign of a document's lines at a place of this kind.
    static QString sign(const StockLocation &place, const QString &alias = QStringLiteral("DJ"));
    // The goods number a drink's link code names, or NULL when it names none: "12" and "00012"
    // both name good 12, a code with anything but digits names nothing (and never fails).
    static QString linkedGoodsNumber(const QString &foodAlias = QStringLiteral("FD"));

    // The whole balance of the balance-by-location window up to `endDate` (documents and
    // confiscations dated on or before it, the carry-forward at `closeDate` when not empty):
    // HP_No, HPLB_Name, HP_Name, HP_TiaoXingMa, HP_DanWei, HP_GuiGe, ShuLiang, JinE, DanJia
    // (JinE/ShuLiang, 0 for a quantity of 0), every good with a category, in category order.
    // `goodsConditions` are " And (…)" conditions on HP.
    static QString balanceStatement(const StockLocation &place, const QString &endDate, const QString &closeDate,
                                    const QString &goodsConditions);
};

} // namespace stock
