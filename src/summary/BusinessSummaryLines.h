#pragma once

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryFilter.h"

#include "db/ResultSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <optional>

// Which lines of a bill one of its line totals adds up; every condition left at its default
// holds for any line.
struct SummaryLineFilter
{
    enum class Reward { Any, Yes, No, Unknown };

    int kind = 0;                 // a SummaryLineKind; 0: lines of any kind, or of none
    std::optional<QString> code;  // with `kind`: the code its column is keyed by
    bool ordinary = false;        // ordered items only: not a flower, not a package component
    Reward reward = Reward::Any;  // the item's commission flag (Unknown: no item, or no flag)
    bool payment = false;         // payments that are not cash-outs or flowers
    bool cardLine = false;        // member-card payments
    int freeType = 0;             // gift lines of this free type; 0: any line
    bool flowerItem = false;      // ordered flowers
};

// What a line total adds: the line's amount, its amount after discount, its cash commissions,
// the card gift paid on it, its amount less that gift, or the flower company's share.
enum class SummaryLineValue { Amount, Discounted, CashCommission, CardGift, AmountLessCardGift, FlowerCompany };

struct SummaryLineSum
{
    SummaryLineFilter filter;
    SummaryLineValue value = SummaryLineValue::Amount;
};

// The folio lines of the summary's bills, read in one pass over the range: each line with its
// kind, code and caption (the columns it may fall into) and the classes and amounts the line
// totals test and add. The data-driven columns and every bill's line totals are worked out from
// these rows, each line classified once by the statement.
class SummaryLines
{
public:
    // The statement that reads the lines of the filter's bills (the room text plays no part).
    static QString statement(const SummaryFilter &filter);

    explicit SummaryLines(const db::ResultSet &lines);

    // Every kind and code with a non-zero total amount, in kind and then code order, captioned by
    // the greatest caption of its lines (the member-card pair is not among them).
    SummaryColumnLists columns() const;
    // Whether the bill has lines among those read.
    bool hasLines(const QString &billId) const { return m_billIndex.contains(billId); }
    // The codes the sums test, found once for every bill (-1: a code no line has).
    QVector<int> codesOf(const QList<SummaryLineSum> &sums) const;
    // The bill's totals, one per sum, in the order given (`codes` from codesOf): money exact to
    // the ten-thousandth, amounts after discount added as floating point; 0 for a bill without
    // lines.
    QVector<double> totals(const QString &billId, const QList<SummaryLineSum> &sums, const QVector<int> &codes) const;

private:
    // The lines of one bill, kind, code and classes added up together, as the grouped pass of a
    // single statement would give them.
    struct Group
    {
        int bill = 0;
        int kind = 0;  // 0: no kind
        int code = -1; // index in m_codes; -1: no code
        int ordinary = 0;
        std::optional<qint64> reward;
        int payment = 0;
        int cardLine = 0;
        std::optional<qint64> freeType;
        int flowerItem = 0;
        std::optional<qint64> amount;         // ten-thousandths
        std::optional<double> discounted;
        std::optional<qint64> cashCommission; // ten-thousandths
        std::optional<qint64> cardGift;       // ten-thousandths
        std::optional<qint64> flowerCompany;  // ten-thousandths
    };
    struct CodeTotal
    {
        int kind = 0;
        int code = -1;
        std::optional<qint64> amount;
        QString caption;
    };

    int findCode(const QString &code) const; // -1: not met
    int codeIndex(const QString &code);      // met from now on
    bool matches(const Group &group, const SummaryLineFilter &filter, int code) const;

    QStringList m_codes;                // one text per code, codes equal without regard to case once
    QHash<QString, int> m_codeByText;   // every spelling met, to its code
    QHash<QString, int> m_billIndex;
    QVector<QVector<int>> m_groupsOfBill;
    QVector<Group> m_groups;
    QVector<CodeTotal> m_codeTotals;
};
