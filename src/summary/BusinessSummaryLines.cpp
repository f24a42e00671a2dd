#include "summary/BusinessSummaryLines.h"

#include "db/TsqlCollation.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The classes the line totals test besides a line's kind and code (as SQL Server wants them, the
// expressions themselves).
const char *const kLineClasses[] = {
    "Case When (F.F_Flag='N') And (F.F_FlowerFlag=0) And (F.F_IfPackChild=0) Then 1 Else 0 End As Ordinary",
    "FD.FD_CanReward As Reward",
    "Case When (F.F_Flag='P') And (F.F_FlowerFlag=0) And (F.F_CXMT_TiXianFlag=0) Then 1 Else 0 End As Payment",
    "Case When (F.F_Flag='P') And (F.FD_No='02') Then 1 Else 0 End As CardLine",
    "Case When F.F_Flag='F' Then F.F_FreeType End As FreeType",
    "Case When (F.F_Flag='N') And (F.F_FlowerFlag=1) Then 1 Else 0 End As FlowerItem",
};

const char *const kLineAmounts = "F.F_Price*F.F_Quantity As Amount,"
                                 " F.F_Price*F.F_Quantity*F.F_DisRate As Discounted,"
                                 " IsNull(F.F_DingFangXianChouE,0)+IsNull(F.F_CXMTDuoChouE,0)+IsNull(F.F_CXMTDanChouE,0)"
                                 "+IsNull(F.F_SaleXianChouE,0) As CashCommission,"
                                 " IsNull(F.F_VIPPayedOfZengSong,0) As CardGift,"
                                 " IsNull(F.F_HDTC_GongSi,0) As FlowerCompany";

enum LineColumn {
    BillColumn,
    KindColumn,
    CodeColumn,
    CaptionColumn,
    OrdinaryColumn,
    RewardColumn,
    PaymentColumn,
    CardLineColumn,
    FreeTypeColumn,
    FlowerItemColumn,
    AmountColumn,
    DiscountedColumn,
    CashCommissionColumn,
    CardGiftColumn,
    FlowerCompanyColumn,
};

constexpr double MoneyUnits = 10000.0; // money is exact to the ten-thousandth

QVariant valueOf(const db::StoredValue &value)
{
    return value.kind() == db::StoredValue::Kind::Variant ? value.variant() : value.toVariant();
}

std::optional<double> realOf(const db::StoredValue &value)
{
    switch (value.kind()) {
    case db::StoredValue::Kind::Null: return std::nullopt;
    case db::StoredValue::Kind::Integer: return double(value.integer());
    case db::StoredValue::Kind::Float: return value.real();
    default: {
        const QVariant variant = valueOf(value);
        if (variant.isNull())
            return std::nullopt;
        return variant.toDouble();
    }
    }
}

std::optional<qint64> wholeOf(const db::StoredValue &value)
{
    if (value.kind() == db::StoredValue::Kind::Integer)
        return value.integer();
    if (const std::optional<double> real = realOf(value))
        return qint64(*real);
    return std::nullopt;
}

// A money value in ten-thousandths, as the engine's exact money sum takes it.
std::optional<qint64> unitsOf(const db::StoredValue &value)
{
    if (value.kind() == db::StoredValue::Kind::Integer)
        return value.integer() * qint64(MoneyUnits);
    const std::optional<double> real = realOf(value);
    if (!real)
        return std::nullopt;
    return qint64(std::llround(*real * MoneyUnits));
}

QString textOf(const db::StoredValue &value)
{
    return value.kind() == db::StoredValue::Kind::Text ? value.text() : valueOf(value).toString();
}

// A sum that stays NULL until it has a value, as SQL's SUM.
template <typename T>
void addTo(std::optional<T> &sum, const std::optional<T> &value)
{
    if (value)
        sum = sum.value_or(T()) + *value;
}

struct GroupKey
{
    int bill;
    int kind;
    int code;
    int ordinary;
    qint64 reward;
    int payment;
    int cardLine;
    qint64 freeType;
    int flowerItem;

    bool operator==(const GroupKey &) const = default;
};

size_t qHash(const GroupKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.bill, key.kind, key.code, key.ordinary, key.reward, key.payment, key.cardLine, key.freeType,
                      key.flowerItem);
}

constexpr qint64 NoValue = std::numeric_limits<qint64>::min();

QList<SummaryColumnKey> *listOf(SummaryColumnLists &lists, int kind)
{
    switch (kind) {
    case RewardCategoryLine: return &lists.rewardCategories;
    case RewardItemLine: return &lists.rewardItems;
    case PlainCategoryLine: return &lists.plainCategories;
    case PlainItemLine: return &lists.plainItems;
    case PayWayLine: return &lists.payWays;
    case GiftCategoryLine: return &lists.giftCategories;
    case GiftItemLine: return &lists.giftItems;
    case RoutineCategoryLine: return &lists.routineCategories;
    case RoutineItemLine: return &lists.routineItems;
    case FlowerItemLine: return &lists.flowerItems;
    case FlowerPaymentLine: return &lists.flowerPayments;
    default: return nullptr;
    }
}

} // namespace

QString SummaryLines::statement(const SummaryFilter &filter)
{
    QStringList columns{QStringLiteral("MT.MT_ID"), SummaryLineKindExpression() + QStringLiteral(" As LineKind"),
                        SummaryLineCodeExpression() + QStringLiteral(" As LineCode"),
                        SummaryLineCaptionExpression() + QStringLiteral(" As Caption")};
    for (const char *lineClass : kLineClasses)
        columns << QLatin1String(lineClass);
    columns << QLatin1String(kLineAmounts);
    return QStringLiteral("Select ") + columns.join(QStringLiteral(",\n ")) + SummaryLinesSource(filter);
}

SummaryLines::SummaryLines(const db::ResultSet &lines)
{
    QHash<GroupKey, int> groupOf;
    QHash<std::pair<int, int>, int> codeTotalOf;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const auto at = [&lines, row](int column) { return lines.storedAt(row, column); };
        const QString billId = textOf(at(BillColumn));
        auto bill = m_billIndex.constFind(billId);
        if (bill == m_billIndex.cend()) {
            bill = m_billIndex.insert(billId, int(m_groupsOfBill.size()));
            m_groupsOfBill.append(QVector<int>());
        }
        const int kind = int(wholeOf(at(KindColumn)).value_or(0));
        const int code = at(CodeColumn).isNull() ? -1 : codeIndex(textOf(at(CodeColumn)));
        const std::optional<qint64> reward = wholeOf(at(RewardColumn));
        const std::optional<qint64> freeType = wholeOf(at(FreeTypeColumn));
        const GroupKey key{*bill,
                           kind,
                           code,
                           int(wholeOf(at(OrdinaryColumn)).value_or(0)),
                           reward.value_or(NoValue),
                           int(wholeOf(at(PaymentColumn)).value_or(0)),
                           int(wholeOf(at(CardLineColumn)).value_or(0)),
                           freeType.value_or(NoValue),
                           int(wholeOf(at(FlowerItemColumn)).value_or(0))};
        auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            Group group;
            group.bill = key.bill;
            group.kind = kind;
            group.code = code;
            group.ordinary = key.ordinary;
            group.reward = reward;
            group.payment = key.payment;
            group.cardLine = key.cardLine;
            group.freeType = freeType;
            group.flowerItem = key.flowerItem;
            found = groupOf.insert(key, int(m_groups.size()));
            m_groupsOfBill[key.bill].append(int(m_groups.size()));
            m_groups.append(group);
        }
        Group &group = m_groups[*found];
        const std::optional<qint64> amount = unitsOf(at(AmountColumn));
        addTo(group.amount, amount);
        addTo(group.discounted, realOf(at(DiscountedColumn)));
        addTo(group.cashCommission, unitsOf(at(CashCommissionColumn)));
        addTo(group.cardGift, unitsOf(at(CardGiftColumn)));
        addTo(group.flowerCompany, unitsOf(at(FlowerCompanyColumn)));

        if (kind == 0)
            continue;
        auto total = codeTotalOf.constFind({kind, code});
        if (total == codeTotalOf.cend()) {
            total = codeTotalOf.insert({kind, code}, int(m_codeTotals.size()));
            m_codeTotals.append({kind, code, std::nullopt, QString()});
        }
        CodeTotal &codeTotal = m_codeTotals[*total];
        addTo(codeTotal.amount, amount);
        const QString caption = textOf(at(CaptionColumn));
        if (codeTotal.caption.isNull() || db::TsqlCollation::compare(caption, codeTotal.caption) > 0)
            codeTotal.caption = caption;
    }
}

int SummaryLines::findCode(const QString &code) const
{
    if (const auto known = m_codeByText.constFind(code); known != m_codeByText.cend())
        return *known;
    // Another spelling of a code already met (case, trailing blanks) is that code.
    for (int i = 0; i < m_codes.size(); ++i) {
        if (db::TsqlCollation::compare(m_codes[i], code) == 0)
            return i;
    }
    return -1;
}

int SummaryLines::codeIndex(const QString &code)
{
    int index = findCode(code);
    if (index < 0) {
        index = int(m_codes.size());
        m_codes.append(code);
    }
    m_codeByText.insert(code, index);
    return index;
}

SummaryColumnLists SummaryLines::columns() const
{
    QVector<CodeTotal> kept;
    for (const CodeTotal &total : m_codeTotals) {
        if (total.amount && *total.amount != 0)
            kept.append(total);
    }
    std::sort(kept.begin(), kept.end(), [this](const CodeTotal &a, const CodeTotal &b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.code < 0 || b.code < 0)
            return a.code < 0 && b.code >= 0; // no code first, as NULL sorts
        return db::TsqlCollation::compare(m_codes[a.code], m_codes[b.code]) < 0;
    });
    SummaryColumnLists lists;
    for (const CodeTotal &total : std::as_const(kept)) {
        if (QList<SummaryColumnKey> *list = listOf(lists, total.kind))
            list->append({total.code < 0 ? QString() : m_codes[total.code], total.caption.trimmed()});
    }
    return lists;
}

bool SummaryLines::matches(const Group &group, const SummaryLineFilter &filter, int code) const
{
    if (filter.kind != 0 && group.kind != filter.kind)
        return false;
    if (filter.code && (group.code < 0 || group.code != code))
        return false;
    if ((filter.ordinary && group.ordinary != 1) || (filter.payment && group.payment != 1) || (filter.cardLine && group.cardLine != 1)
        || (filter.flowerItem && group.flowerItem != 1))
        return false;
    if (filter.freeType != 0 && group.freeType != qint64(filter.freeType))
        return false;
    switch (filter.reward) {
    case SummaryLineFilter::Reward::Any: return true;
    case SummaryLineFilter::Reward::Yes: return group.reward == qint64(1);
    case SummaryLineFilter::Reward::No: return group.reward == qint64(0);
    case SummaryLineFilter::Reward::Unknown: return !group.reward;
    }
    return true;
}

QVector<int> SummaryLines::codesOf(const QList<SummaryLineSum> &sums) const
{
    QVector<int> codes;
    codes.reserve(sums.size());
    for (const SummaryLineSum &sum : sums)
        codes.append(sum.filter.code ? findCode(*sum.filter.code) : -1);
    return codes;
}

QVector<double> SummaryLines::totals(const QString &billId, const QList<SummaryLineSum> &sums, const QVector<int> &codes) const
{
    QVector<double> totals(sums.size(), 0.0);
    const auto bill = m_billIndex.constFind(billId);
    if (bill == m_billIndex.cend())
        return totals;
    const QVector<int> &groups = m_groupsOfBill[*bill];
    for (int s = 0; s < sums.size(); ++s) {
        const SummaryLineSum &sum = sums[s];
        if (sum.filter.code && codes[s] < 0)
            continue; // no line has the code
        std::optional<qint64> units;
        std::optional<double> real;
        for (const int g : groups) {
            const Group &group = m_groups[g];
            if (!matches(group, sum.filter, codes[s]))
                continue;
            switch (sum.value) {
            case SummaryLineValue::Amount: addTo(units, group.amount); break;
            case SummaryLineValue::Discounted: addTo(real, group.discounted); break;
            case SummaryLineValue::CashCommission: addTo(units, group.cashCommission); break;
            case SummaryLineValue::CardGift: addTo(units, group.cardGift); break;
            case SummaryLineValue::FlowerCompany: addTo(units, group.flowerCompany); break;
            case SummaryLineValue::AmountLessCardGift:
                if (group.amount && group.cardGift)
                    addTo(units, std::optional<qint64>(*group.amount - *group.cardGift));
                break;
            }
        }
        totals[s] = real ? *real : units ? double(*units) / MoneyUnits : 0.0;
    }
    return totals;
}
