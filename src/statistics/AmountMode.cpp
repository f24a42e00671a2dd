#include "statistics/AmountMode.h"

#include <QRegularExpression>

namespace statistics {

namespace {

constexpr AmountMode AllModes[] = {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received,
                                   AmountMode::Assessed};

QString caption(AmountMode mode, AmountCaptions captions)
{
    const bool isLong = captions == AmountCaptions::Long;
    switch (mode) {
    case AmountMode::Consumption: return isLong ? QStringLiteral("金额为消费额") : QStringLiteral("消费");
    case AmountMode::Performance: return isLong ? QStringLiteral("金额为提成额") : QStringLiteral("业绩");
    case AmountMode::Received: return isLong ? QStringLiteral("金额为实收额") : QStringLiteral("实收");
    case AmountMode::Assessed: return QStringLiteral("考核业绩");
    }
    return {};
}

} // namespace

QString amountExpression(AmountMode mode)
{
    switch (mode) {
    case AmountMode::Consumption: return QStringLiteral("MT_FoodMoney");
    case AmountMode::Performance: return QStringLiteral("MT_TiChengJinE");
    case AmountMode::Received: return QStringLiteral("MT_PayedMoney-MT_PayedMoney_NoSum");
    case AmountMode::Assessed: return QStringLiteral("MT_PayedMoney-MT_BuTiChengXiaoFei");
    }
    return QStringLiteral("MT_FoodMoney");
}

QString amountExpression(AmountMode mode, const QString &alias)
{
    QString expression = amountExpression(mode);
    if (alias.isEmpty())
        return expression;
    static const QRegularExpression column(QStringLiteral("\\b(MT_\\w+)"));
    return expression.replace(column, alias + QStringLiteral(".\\1"));
}

controls::QueryFilter amountModeFilter(const QString &name, const QString &caption, const QList<AmountMode> &modes,
                                       AmountMode initial, AmountCaptions captions)
{
    QList<controls::FilterChoice> choices;
    int initialIndex = 0;
    for (AmountMode mode : modes) {
        if (mode == initial)
            initialIndex = int(choices.size());
        choices << controls::FilterChoice{statistics::caption(mode, captions), amountExpression(mode)};
    }
    return controls::QueryFilter::radio(name, caption, choices, initialIndex);
}

AmountMode chosenAmountMode(const controls::QueryFilterValues &values, const QString &name)
{
    const QString code = values.code(name);
    for (AmountMode mode : AllModes) {
        if (code == amountExpression(mode))
            return mode;
    }
    return AmountMode::Consumption;
}

QString summedAmount(const controls::QueryFilterValues &values, const QString &name, const QString &alias)
{
    return amountExpression(chosenAmountMode(values, name), alias);
}

int reportMode(AmountMode mode)
{
    return int(mode);
}

} // namespace statistics
