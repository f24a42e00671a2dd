#include "gifts/GiftPriceColumn.h"

std::optional<QString> GiftPriceColumn(const QString &priceId)
{
    const QString id = priceId.trimmed();
    if (id.size() != 1 || id.at(0) < u'1' || id.at(0) > u'8')
        return std::nullopt;
    return QStringLiteral("FD_Price") + id;
}

QString InvalidPriceListMessage(const QString &priceId)
{
    return QStringLiteral("该房台的价格类别(") + priceId.trimmed() + QStringLiteral(")无效,不能赠送!");
}
