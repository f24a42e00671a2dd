#include "membercards/VipCardRecord.h"

#include "core/Money.h"

#include "membercards/VipCloudJson.h"

#include <QJsonValue>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

const QString kNoDate = QStringLiteral("0000-00-00 00:00:00");

QString textOf(const QJsonValue &value)
{
    return value.toVariant().toString();
}

// A number field of the record; false when the value is no number a card can hold.
template <typename Number>
bool readNumber(const QJsonValue &value, Number &field)
{
    const std::optional<double> number = VipCloudNumber(value);
    if (!number)
        return false;
    field = Number(*number);
    return true;
}

// A whole-number field, its halves rounded to even as the record's integer fields are
// converted; false when the value is no number or does not fit the field.
template <typename Whole>
bool readWhole(const QJsonValue &value, Whole &field)
{
    const std::optional<double> number = VipCloudNumber(value);
    if (!number)
        return false;
    const double whole = std::nearbyint(*number);
    if (whole < double(std::numeric_limits<Whole>::min()) || whole > double(std::numeric_limits<Whole>::max()))
        return false;
    field = Whole(whole);
    return true;
}

bool flagOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toDouble() != 0;
    }
    return value.toDouble() != 0;
}

// A cloud date, or nothing for an empty, zero or unreadable one.
std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const QString text = textOf(value).trimmed();
    if (text.isEmpty() || text == kNoDate)
        return std::nullopt;
    for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid())
            return moment;
    }
    return std::nullopt;
}

// The record's fields by their cloud keys, each with the conversion it takes. A reader answers
// false when the value cannot be the field's (a number that is none, or out of its range).
using FieldReader = std::function<bool(TVipCardInfoRec &, const QJsonValue &)>;
using Rec = TVipCardInfoRec;

FieldReader text(QString Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) {
        r.*field = textOf(v);
        return true;
    };
}

template <typename Flag>
FieldReader flag(Flag Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) {
        r.*field = Flag(flagOf(v) ? 1 : 0);
        return true;
    };
}

template <typename Number>
FieldReader number(Number Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) { return readNumber(v, r.*field); };
}

// An amount, held to the cent.
FieldReader money(double Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) {
        if (!readNumber(v, r.*field))
            return false;
        r.*field = RoundToCent(r.*field);
        return true;
    };
}

template <typename Whole>
FieldReader whole(Whole Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) { return readWhole(v, r.*field); };
}

// A date the reply leaves empty keeps the record's.
FieldReader date(QDateTime Rec::*field)
{
    return [field](Rec &r, const QJsonValue &v) {
        if (const auto moment = dateOf(v))
            r.*field = *moment;
        return true;
    };
}

const QList<std::pair<QString, FieldReader>> &cloudFields()
{
    static const QList<std::pair<QString, FieldReader>> fields = {
        {QStringLiteral("VIPMasterID"), text(&Rec::VIPMasterID)},
        {QStringLiteral("CardNo"), text(&Rec::CardNo)},
        {QStringLiteral("VipState"), whole(&Rec::VipState)},
        {QStringLiteral("TypeNo"), text(&Rec::TypeNo)},
        {QStringLiteral("TypeName"), text(&Rec::TypeName)},
        {QStringLiteral("GuestName"), text(&Rec::GuestName)},
        {QStringLiteral("SaleClerkName"), text(&Rec::SaleClerkName)},
        {QStringLiteral("MobileNo"), text(&Rec::MobileNo)},
        {QStringLiteral("Balance"), money(&Rec::Balance)},
        {QStringLiteral("BalanceOfPayed"), money(&Rec::BalanceOfPayed)},
        {QStringLiteral("BalanceOfKaZeng"), money(&Rec::BalanceOfKaZeng)},
        {QStringLiteral("BalanceOfXianGou"), money(&Rec::BalanceOfXianGou)},
        {QStringLiteral("JiFenYuE"), whole(&Rec::JiFenYuE)},
        {QStringLiteral("KaZengJiJiFen"), flag(&Rec::KaZengJiJiFen)},
        {QStringLiteral("DuiHuanNeedPassWord"), flag(&Rec::DuiHuanNeedPassWord)},
        {QStringLiteral("PassWordMode"), whole(&Rec::PassWordMode)},
        {QStringLiteral("LimitEndDate"), flag(&Rec::LimitEndDate)},
        {QStringLiteral("KaZengLimitEndDate"), flag(&Rec::KaZengLimitEndDate)},
        {QStringLiteral("EndDate"), date(&Rec::EndDate)},
        {QStringLiteral("KaZengEndDate"), date(&Rec::KaZengEndDate)},
        {QStringLiteral("Birthday"), text(&Rec::Birthday)},
        {QStringLiteral("ChongZhiXianFaKaFenDian"), flag(&Rec::ChongZhiXianFaKaFenDian)},
        {QStringLiteral("DaZheBuXiaZhang"), flag(&Rec::DaZheBuXiaZhang)},
        {QStringLiteral("KaZengKeDiXiaoFei"), flag(&Rec::KaZengKeDiXiaoFei)},
        {QStringLiteral("FangFeiXianKouKaZeng"), flag(&Rec::FangFeiXianKouKaZeng)},
        {QStringLiteral("YeWuTiChengMode"), whole(&Rec::YeWuTiChengMode)},
        {QStringLiteral("YeWuTiChengBiLi"), number(&Rec::YeWuTiChengBiLi)},
        {QStringLiteral("YingYeShouRuBiLi"), number(&Rec::YingYeShouRuBiLi)},
        {QStringLiteral("HuaDanKouKuanBiLi"), number(&Rec::HuaDanKouKuanBiLi)},
        {QStringLiteral("KeKouHuaDanTiXian"), flag(&Rec::KeKouHuaDanTiXian)},
        {QStringLiteral("KeTouZi"), flag(&Rec::KeTouZi)},
        {QStringLiteral("KaZengXianGouFlag"), whole(&Rec::KaZengXianGouFlag)},
        {QStringLiteral("XianGouMode"), whole(&Rec::XianGouMode)},
        {QStringLiteral("XianGouLimitRoomCount"), whole(&Rec::XianGouLimitRoomCount)},
    };
    return fields;
}

} // namespace

VipCardRecordRead ReadVipCardRecord(const QJsonObject &values, TVipCardInfoRec &info)
{
    bool complete = true;
    bool sound = true;
    for (const auto &[key, read] : cloudFields()) {
        const auto value = values.constFind(key);
        if (value == values.constEnd())
            complete = false;
        else if (!read(info, *value))
            sound = false;
    }
    if (!sound)
        return VipCardRecordRead::Unsound;
    return complete ? VipCardRecordRead::Complete : VipCardRecordRead::KeysMissing;
}
