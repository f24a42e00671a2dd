#include "staff/ComplaintKinds.h"

#include "core/DateUtils.h"
#include "staff/TypedDateBounds.h"

namespace complaints {

namespace {

QStringList counters(const char *prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("FT_%1_%2").arg(QLatin1String(prefix)).arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

QStringList captions(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *text : texts)
        out << QString::fromUtf8(text);
    return out;
}

} // namespace

const QList<ComplaintKind> &kinds()
{
    static const QList<ComplaintKind> all{
        {QStringLiteral("音响"), QStringLiteral("音响投诉分析"), QStringLiteral("音响投诉"), counters("YX", 4),
         captions({"啸叫", "混音差", "唱歌累", "低音不够"}), captions({"啸叫", "混响差", "唱歌累", "低音不够"}),
         captions({"啸叫", "混响差", "唱歌累", "低音不够"})},
        {QStringLiteral("电脑"), QStringLiteral("电脑投诉分析"), QStringLiteral("电脑投诉"), counters("DN", 4),
         captions({"死机", "速度慢", "蓝屏", "卡歌"}), captions({"死机", "速度慢", "蓝屏", "卡歌"}),
         captions({"死机", "速度慢", "蓝屏", "卡歌"})},
        {QStringLiteral("空调"), QStringLiteral("空调投诉分析"), QStringLiteral("空调投诉分析"), counters("KT", 3),
         captions({"制冷差", "排风差", "制热差"}), captions({"制冷差", "排风差", "制热差"}), captions({"制冷差", "排风差", "制热差"})},
        {QStringLiteral("服务"), QStringLiteral("服务投诉分析"), QStringLiteral("服务投诉分析"), counters("FW", 4),
         captions({"小姐相貌差", "小姐服务差", "送菜不及时", "小吃口味差"}),
         captions({"小姐相貌差", "小姐服务不好", "送菜慢", "厨房口味差"}),
         captions({"小姐相貌差", "小姐服务差", "送菜太慢", "小吃口味差"})},
    };
    return all;
}

const ComplaintKind &sound() { return kinds()[0]; }
const ComplaintKind &computer() { return kinds()[1]; }
const ComplaintKind &airConditioning() { return kinds()[2]; }
const ComplaintKind &service() { return kinds()[3]; }

controls::QueryFilter dateFilter()
{
    return controls::QueryFilter::dateRange(
        Dates, QStringLiteral("日期(始):"), QStringLiteral("日期(止):"),
        [](const QDate &businessDate) { return FirstDayOfMonth(businessDate); }, [](const QDate &businessDate) { return businessDate; });
}

QString reportDates(const controls::QueryFilterValues &values)
{
    const QString bounds =
        staff_dates::boundsCondition(QStringLiteral("FT_Date"), staff_dates::typedDate(values, Dates, false, QStringLiteral("日期(始)")),
                                     staff_dates::typedDate(values, Dates, true, QStringLiteral("日期(止)")));
    // The bounds come as " And (…) And (…)": the first And gives way to the where.
    return bounds.isEmpty() ? QString() : QStringLiteral(" where ") + bounds.mid(QStringLiteral(" And ").size());
}

QString totalsSql(const ComplaintKind &kind, const QString &dates)
{
    QStringList sums;
    for (int i = 0; i < kind.counters.size(); ++i)
        sums << QStringLiteral("Sum(%1) TS%2").arg(kind.counters[i]).arg(i + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("Select ") + sums.join(u',') + QStringLiteral(" From TS_FuWuTouSu") + dates;
}

QString roomsSql(const QString &counter, const QString &dates)
{
    return QStringLiteral("Select FT_RoomNo,Sum(%1) TSCount From TS_FuWuTouSu%2 Group By FT_RoomNo Having Sum(%1)>0"
                          " Order By TSCount Desc,FT_RoomNo")
        .arg(counter, dates);
}

db::ResultSet totalsRows(const db::ResultSet &totals, const QStringList &captions)
{
    db::ResultSet rows;
    rows.hasColumns = true;
    rows.fields = {db::FieldDef{QStringLiteral("TS_Type"), db::FieldType::String, 30},
                   db::FieldDef{QStringLiteral("TS_Count"), db::FieldType::Integer, 0}};
    for (int i = 0; i < captions.size(); ++i) {
        const QByteArray caption = captions[i].left(30).toUtf8();
        rows.values.pushText(caption.constData(), caption.size());
        const bool summed = totals.rowCount() > 0 && i < totals.columnCount() && !totals.storedAt(0, i).isNull();
        rows.values.pushInteger(summed ? totals.at(0, i).toLongLong() : 0);
    }
    return rows;
}

controls::QuerySection totalsChart(const QString &name, const ComplaintKind &kind, const QStringList &captions, const QString &title)
{
    controls::QueryChart chart;
    chart.kind = controls::QueryChart::Kind::Bar;
    chart.title = title;
    chart.labelField = QStringLiteral("TS_Type");
    chart.valueFields = {QStringLiteral("TS_Count")};
    chart.seriesTitles = {kind.seriesTitle()};
    chart.pointLabels = true;
    controls::QuerySection section = controls::QuerySection::chartSection(
        name, [kind](const controls::QueryStepInput &input) { return totalsSql(kind, reportDates(input.values)); }, chart);
    section.reshape = [captions](const db::ResultSet &totals) { return totalsRows(totals, captions); };
    return section;
}

} // namespace complaints
