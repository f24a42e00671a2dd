// "模特投诉查询": complaints counted per group and person, the person list within a group, the
// current person's photo and complaints, an empty result after a full one, and the double click.
#include "StaffTestSupport.h"

#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/ResultGrid.h"
#include "controls/BandedResultGrid.h"
#include "core/WindowRegistry.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/SqlQuote.h"
#include "staff/frmQueryGongGuanTouSu.h"

#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

class HostessComplaintTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        setBusinessDate(QStringLiteral("2024-03-15"));
        addDepartment(QStringLiteral("01"), QStringLiteral("一组"), 1);
        addDepartment(QStringLiteral("02"), QStringLiteral("二组"), 1);
        addDepartment(QStringLiteral("03"), QStringLiteral("三组"), 1);
        addHostess(QStringLiteral("H1"), QStringLiteral("甲"), QStringLiteral("01"));
        addHostess(QStringLiteral("H2"), QStringLiteral("乙"), QStringLiteral("01"));
        addHostess(QStringLiteral("H'3"), QStringLiteral("丙"), QStringLiteral("02")); // an id that needs quoting
        addHostess(QStringLiteral("H4"), QStringLiteral("丁"), QStringLiteral("03"));  // never complained about
        addComplaint(QStringLiteral("H1"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05 21:07:33"), QStringLiteral("态度差"));
        addComplaint(QStringLiteral("H1"), QStringLiteral("2024-03-06"), QStringLiteral("2024-03-06 22:00:00"), QStringLiteral("迟到"));
        addComplaint(QStringLiteral("H1"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-10 20:00:00"), QStringLiteral("上月"));
        addComplaint(QStringLiteral("H2"), QStringLiteral("2024-03-07"), QStringLiteral("2024-03-07 23:10:00"), QStringLiteral("玩手机"));
        addComplaint(QStringLiteral("H'3"), QStringLiteral("2024-03-08"), QStringLiteral("2024-03-08 01:05:00"), QStringLiteral("早退"));
    }

    void addComplaint(const QString &id, const QString &date, const QString &entered, const QString &what)
    {
        exec(QStringLiteral("Insert Into GongGuanTouSuDetail (GGTSD_DangAnID,GGTSD_Date,GGTSD_RoomNo,GGTSD_MasterID,GGTSD_TouSuType,"
                            "GGTSD_InputClerkName,GGTSD_InputDateTime) Values (%1,%2,'A01','M0001',%3,'小红',%4)")
                 .arg(db::sqlQuote(id), db::sqlQuote(date), db::sqlQuote(what), db::sqlQuote(entered)));
    }

    static QStringList column(db::Dataset &rows, const QString &field)
    {
        QStringList out;
        if (!rows.isActive())
            return out;
        const int keep = rows.currentIndex();
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.fieldByName(field).asString();
        rows.setCurrentIndex(keep);
        out.sort();
        return out;
    }

    static void setDates(TfrmQueryGongGuanTouSu &window, const QString &begin, const QString &end)
    {
        window.filterBar()->setDates(QStringLiteral("begin"), QDate::fromString(begin, Qt::ISODate), {});
        window.filterBar()->setDates(QStringLiteral("end"), QDate::fromString(end, Qt::ISODate), {});
    }

    static db::Dataset &rowsOf(TfrmQueryGongGuanTouSu &window, const char *section)
    {
        return window.section(QLatin1String(section))->dataset();
    }
};

TEST_F(HostessComplaintTest, EmptyBoxesCountEveryComplaintAndDatesBoundTheCounts)
{
    TfrmQueryGongGuanTouSu window;
    EXPECT_TRUE(window.filterBar()->beginDateBox(QStringLiteral("begin"))->date().isNull());
    EXPECT_TRUE(window.filterBar()->beginDateBox(QStringLiteral("end"))->date().isNull());
    EXPECT_FALSE(rowsOf(window, "groups").isActive()); // nothing before "&Q.查询"

    struct Case
    {
        const char *begin, *end;
        QStringList groups; // "name:count", sorted
        QStringList persons;
    };
    const Case cases[] = {
        {"", "", {"一组:4", "二组:1"}, {"丙:1", "乙:1", "甲:3"}},
        {"2024-03-01", "", {"一组:3", "二组:1"}, {"丙:1", "乙:1", "甲:2"}},
        {"", "2024-03-06", {"一组:3"}, {"甲:3"}},
        {"2024-03-06", "2024-03-07", {"一组:2"}, {"乙:1", "甲:1"}},
        {"2024-03-08", "2024-03-01", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " - " + c.end);
        setDates(window, QLatin1String(c.begin), QLatin1String(c.end));
        ASSERT_TRUE(window.runQuery());
        QStringList groups, persons;
        db::Dataset &groupRows = rowsOf(window, "groups");
        for (groupRows.first(); !groupRows.eof(); groupRows.next())
            groups << groupRows.fieldByName(QStringLiteral("BM_Name")).asString() + u':' + groupRows.fieldByName(QStringLiteral("TSCS")).asString();
        db::Dataset &personRows = rowsOf(window, "persons");
        if (personRows.isActive()) {
            for (personRows.first(); !personRows.eof(); personRows.next())
                persons << personRows.fieldByName(QStringLiteral("DA_XingMing")).asString() + u':'
                               + personRows.fieldByName(QStringLiteral("TSCS")).asString();
        }
        groups.sort();
        persons.sort();
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(persons, c.persons);
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();

    window.filterBar()->beginDateBox(QStringLiteral("end"))->setText(QStringLiteral("2024-0"));
    window.runQuery();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("日期(止)")));
}

TEST_F(HostessComplaintTest, WithinGroupThePersonsFollowTheGroupRowAsTheChoiceStandsAtTheMove)
{
    TfrmQueryGongGuanTouSu window;
    window.filterBar()->setIndex(QStringLiteral("show"), 1); // "显示各组内": read at the query
    ASSERT_TRUE(window.runQuery());
    db::Dataset &groups = rowsOf(window, "groups");
    db::Dataset &persons = rowsOf(window, "persons");
    ASSERT_TRUE(groups.locate(QStringLiteral("BM_No"), QStringLiteral("01")));
    EXPECT_EQ(column(persons, QStringLiteral("DA_ID")), (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
    ASSERT_TRUE(groups.locate(QStringLiteral("BM_No"), QStringLiteral("02")));
    EXPECT_EQ(column(persons, QStringLiteral("DA_ID")), QStringList{QStringLiteral("H'3")});

    // "全部显示" takes effect at the next move in the groups.
    window.filterBar()->setIndex(QStringLiteral("show"), 0);
    EXPECT_EQ(persons.recordCount(), 1);
    groups.locate(QStringLiteral("BM_No"), QStringLiteral("01"));
    EXPECT_EQ(persons.recordCount(), 3);

    // Title sort on the names and the count only.
    QStringList sortable;
    for (const controls::GridColumn &c : window.section(QStringLiteral("persons"))->description().columns.declared) {
        if (c.titleButton)
            sortable << c.caption;
    }
    EXPECT_EQ(sortable, (QStringList{QStringLiteral("姓名"), QStringLiteral("艺名"), QStringLiteral("投诉次数")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(HostessComplaintTest, ThePersonsPhotoAndComplaintsFollowTheRowAndAnEmptyQueryClearsThem)
{
    setPhoto(QStringLiteral("H1"), encodedImage("BMP"));
    setPhoto(QStringLiteral("H2"), encodedImage("JPEG"));
    setPhoto(QStringLiteral("H'3"), QByteArray("not a picture at all"));
    addHostess(QStringLiteral("H5"), QStringLiteral("戊"), QStringLiteral("02")); // no photo (NULL)
    addComplaint(QStringLiteral("H5"), QStringLiteral("2024-03-09"), QStringLiteral("2024-03-09 20:00:00"), QStringLiteral("吵"));

    TfrmQueryGongGuanTouSu window;
    setDates(window, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-15"));
    ASSERT_TRUE(window.runQuery());
    db::Dataset &persons = rowsOf(window, "persons");
    db::Dataset &complaints = rowsOf(window, "complaints");
    QLabel *photo = window.section(QStringLiteral("photo"))->picture();
    struct Case
    {
        const char *id;
        bool photoShown;
        int complaints;
    };
    // The photos one after another: each replaces the last or leaves the frame empty.
    for (const Case &c : {Case{"H1", true, 2}, Case{"H'3", false, 1}, Case{"H2", true, 1}, Case{"H5", false, 1}, Case{"H1", true, 2}}) {
        SCOPED_TRACE(c.id);
        if (!persons.locate(QStringLiteral("DA_ID"), QString::fromUtf8(c.id))) {
            rowsOf(window, "groups").locate(QStringLiteral("BM_No"), QStringLiteral("02"));
            ASSERT_TRUE(persons.locate(QStringLiteral("DA_ID"), QString::fromUtf8(c.id)));
        }
        EXPECT_EQ(!photo->pixmap().isNull(), c.photoShown);
        EXPECT_EQ(complaints.recordCount(), c.complaints);
    }
    // "03-05" and "21:07" for H1's first complaint, in alternating row colours.
    complaints.locate(QStringLiteral("GGTSD_TouSuType"), QStringLiteral("态度差"));
    controls::BandedResultGrid *grid = window.section(QStringLiteral("complaints"))->grid();
    const QAbstractItemModel *model = grid->view()->model();
    QStringList shown;
    for (int c = 0; c < model->columnCount(); ++c)
        shown << model->data(model->index(complaints.currentIndex(), c)).toString();
    EXPECT_EQ(shown.value(0), QStringLiteral("03-05"));
    EXPECT_EQ(shown.value(5), QStringLiteral("21:07"));
    EXPECT_TRUE(grid->view()->alternatingRowColors());

    // A range without complaints: no persons, no complaints, no photo of the last one.
    setDates(window, QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rowsOf(window, "groups").recordCount(), 0);
    EXPECT_FALSE(persons.isActive() && persons.recordCount() > 0);
    EXPECT_FALSE(complaints.isActive() && complaints.recordCount() > 0);
    EXPECT_TRUE(photo->pixmap().isNull());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(HostessComplaintTest, ADoubleClickOpensThePersonsFileThroughTheRegistry)
{
    QStringList opened;
    WindowRegistry::registerClass<QDialog>(QStringLiteral("TfrmQueryRenShiDangAn"),
                                           std::function<void(QDialog *, const QString &)>([&opened](QDialog *, const QString &id) { opened << id; }));
    ModalRunnerScope runner([](QDialog *) { return int(QDialog::Rejected); });
    TfrmQueryGongGuanTouSu window;
    controls::BandedResultGrid *grid = window.section(QStringLiteral("persons"))->grid();
    grid->rowDoubleClicked(0); // before the query: nothing
    ASSERT_TRUE(window.runQuery());
    db::Dataset &persons = rowsOf(window, "persons");
    rowsOf(window, "groups").locate(QStringLiteral("BM_No"), QStringLiteral("02"));
    ASSERT_TRUE(persons.locate(QStringLiteral("DA_ID"), QStringLiteral("H'3")));
    grid->rowDoubleClicked(persons.currentIndex());
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmQueryRenShiDangAn"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("H'3")});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(HostessComplaintTest, TwoHostessesOfOneNameStandApartByTheirNumbers)
{
    addHostess(QStringLiteral("D002"), QStringLiteral("王经理"), QStringLiteral("02"));
    addHostess(QStringLiteral("R206"), QStringLiteral("王经理"), QStringLiteral("03"));
    addComplaint(QStringLiteral("D002"), QStringLiteral("2024-03-09"), QStringLiteral("2024-03-09 21:00:00"), QStringLiteral("迟到"));
    addComplaint(QStringLiteral("R206"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10 21:00:00"), QStringLiteral("早退"));
    TfrmQueryGongGuanTouSu window;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(rowsOf(window, "persons"), QStringLiteral("DA_XingMing")),
              (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("王经理(D002)"), QStringLiteral("王经理(R206)"),
                           QStringLiteral("甲")}));
}

} // namespace
