// How the merge combines a target record with its sources, field by field.
#include "clients/ClientMerge.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

ClientMergeRecord record(qint64 id, const QString &name)
{
    ClientMergeRecord client;
    client.id = id;
    client.guestName = name;
    client.appellation = QStringLiteral("先生");
    return client;
}

QString phones(const ClientMergeResult &result)
{
    const auto &p = result.merged.phones;
    QString text = p[0] + u',' + p[1] + u',' + p[2];
    if (!result.numbersLeftOver.isEmpty())
        text += QStringLiteral(" / ") + ClientNumbersLeftOverText(result.numbersLeftOver);
    return text;
}

QString latestVisit(const ClientMergeResult &result)
{
    const ClientMergeRecord &m = result.merged;
    return m.lastDate.toString(QStringLiteral("yyyy-MM-dd")) + u','
           + (m.lastConsume ? QString::number(*m.lastConsume) : QStringLiteral("NULL")) + u',' + m.lastReserveClerk + u','
           + m.lastRoomNo;
}

struct MergeCase
{
    const char *name;
    std::function<void(ClientMergeRecord &target, ClientMergeRecord &first, ClientMergeRecord &second)> given;
    std::function<QString(const ClientMergeResult &)> observed;
    QString expected;
};

void visit(ClientMergeRecord &client, const QDate &day, double consume, const char *clerk, const char *room)
{
    client.lastDate = day;
    client.lastConsume = consume;
    client.lastReserveClerk = QString::fromUtf8(clerk);
    client.lastRoomNo = QString::fromUtf8(room);
}

} // namespace

TEST(ClientMergeRules, EachFieldFollowsItsRule)
{
    const QList<MergeCase> cases{
        {"a number already held is skipped, the next goes into the empty box",
         [](auto &t, auto &s, auto &) {
             t.phones = {QStringLiteral("A"), QStringLiteral("B"), QString()};
             s.phones = {QStringLiteral("A"), QStringLiteral("C"), QString()};
         },
         phones, QStringLiteral("A,B,C")},
        {"numbers without a box are listed, each once",
         [](auto &t, auto &s, auto &u) {
             t.phones = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
             s.phones = {QStringLiteral("D"), QStringLiteral("A"), QStringLiteral(" E ")};
             u.phones = {QStringLiteral("D"), QString(), QString()};
         },
         phones, QStringLiteral("A,B,C / 号码已满,未合并:D,E")},
        {"an empty first box takes the first source number",
         [](auto &t, auto &s, auto &) {
             t.phones = {QString(), QStringLiteral("B"), QString()};
             s.phones = {QString(), QString(), QStringLiteral("C")};
         },
         phones, QStringLiteral("C,B,")},
        {"a later source visit brings all four",
         [](auto &t, auto &s, auto &) {
             visit(t, QDate(2024, 3, 1), 100, "张", "V01");
             visit(s, QDate(2024, 4, 15), 260.5, "李", "V08");
         },
         latestVisit, QStringLiteral("2024-04-15,260.5,李,V08")},
        {"an equal date keeps the earlier values",
         [](auto &t, auto &s, auto &u) {
             visit(t, QDate(2024, 3, 1), 100, "张", "V01");
             visit(s, QDate(2024, 3, 1), 200, "李", "V02");
             visit(u, QDate(2024, 2, 1), 300, "王", "V03");
         },
         latestVisit, QStringLiteral("2024-03-01,100,张,V01")},
        {"a target without a visit takes the latest of the sources",
         [](auto &, auto &s, auto &u) {
             visit(s, QDate(2024, 1, 9), 80, "李", "V02");
             visit(u, QDate(2024, 5, 2), 90, "王", "V03");
         },
         latestVisit, QStringLiteral("2024-05-02,90,王,V03")},
        {"sources without a visit leave none",
         [](auto &, auto &, auto &) {}, latestVisit, QStringLiteral(",NULL,,")},
        {"texts are appended after |, empty ones add nothing",
         [](auto &t, auto &s, auto &u) {
             s.note = QStringLiteral("x");
             u.note = QStringLiteral("y");
             t.loves = QStringLiteral("唱歌");
             u.loves = QStringLiteral("红酒");
             t.vipCardNo = QStringLiteral("A1");
             s.vipTypeName = QStringLiteral("金卡");
         },
         [](const ClientMergeResult &r) {
             const ClientMergeRecord &m = r.merged;
             return QStringList{m.note, m.loves, m.vipCardNo, m.vipTypeName}.join(u';');
         },
         QStringLiteral("x|y;唱歌|红酒;A1;金卡")},
        {"the flags are set by any record",
         [](auto &, auto &s, auto &u) {
             s.vip = true;
             u.notAutoDel = true;
         },
         [](const ClientMergeResult &r) { return QStringLiteral("%1,%2").arg(int(r.merged.vip)).arg(int(r.merged.notAutoDel)); },
         QStringLiteral("1,1")},
        {"totals are added to the cent",
         [](auto &t, auto &s, auto &u) {
             t.totalTimes = 2;
             t.totalConsume = 500.1;
             s.totalTimes = 1;
             s.totalConsume = 300.2;
             u.totalTimes = 2;
             u.totalConsume = 399.7;
         },
         [](const ClientMergeResult &r) { return QStringLiteral("%1/%2").arg(r.merged.totalTimes).arg(r.merged.totalConsume); },
         QStringLiteral("5/1200")},
        {"name, form of address and key stay the target's",
         [](auto &, auto &s, auto &) { s.appellation = QStringLiteral("老板"); },
         [](const ClientMergeResult &r) { return QStringLiteral("%1,%2,%3").arg(r.merged.id).arg(r.merged.guestName, r.merged.appellation); },
         QStringLiteral("1,王五,先生")},
        {"a 41-character note is kept whole (the dialog refuses it)",
         [](auto &t, auto &s, auto &) {
             t.note = QString(20, u'a');
             s.note = QString(20, u'b');
         },
         [](const ClientMergeResult &r) { return QString::number(r.merged.note.size()); }, QStringLiteral("41")},
    };
    for (const MergeCase &merge : cases) {
        SCOPED_TRACE(merge.name);
        ClientMergeRecord target = record(1, QStringLiteral("王五"));
        ClientMergeRecord first = record(2, QStringLiteral("王五"));
        ClientMergeRecord second = record(3, QStringLiteral("王 五"));
        merge.given(target, first, second);
        EXPECT_EQ(merge.observed(MergeClientRecords(target, {first, second})), merge.expected);
    }
}
