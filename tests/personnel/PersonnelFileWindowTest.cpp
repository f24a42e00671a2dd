// "人事档案查询" for one staff member: the photo in each stored kind, the state's text, and an id
// that no file has.
#include "support/BillsFixture.h"
#include "personnel/frmQueryRenShiDangAn.h"
#include "db/SqlQuote.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray encoded(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PersonnelFileWindowTest : public BillsFixture
{
protected:
    void addStaff(const QString &id, const QString &name, int state, const QByteArray &photo = {})
    {
        exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_RenShiZhuangTai) values (%1, %2, %3)")
                 .arg(db::sqlQuote(id), db::sqlQuote(name))
                 .arg(state));
        if (!photo.isNull())
            connection.executeNative(QStringLiteral("update RS_DangAn set DA_Photo=X'%1' where DA_ID=%2")
                                         .arg(QString::fromLatin1(photo.toHex()), db::sqlQuote(id)));
    }
};

} // namespace

TEST_F(PersonnelFileWindowTest, ThePhotoShowsAsABitmapOrAJpegAndIsClearedOtherwise)
{
    addStaff(QStringLiteral("B"), QStringLiteral("位图"), 0, encoded("BMP"));
    addStaff(QStringLiteral("J"), QStringLiteral("照片"), 0, encoded("JPEG"));
    addStaff(QStringLiteral("N"), QStringLiteral("无照片"), 0);
    addStaff(QStringLiteral("X"), QStringLiteral("坏照片"), 0, QByteArray("\xff\xd8 not a picture"));
    const struct
    {
        const char *id;
        bool shown;
    } cases[] = {{"B", true}, {"N", false}, {"J", true}, {"X", false}};

    TfrmQueryRenShiDangAn window;
    for (const auto &c : cases) {
        // One window shown in turn: a picture never stays from the file before.
        window.ShowDangAn(QLatin1String(c.id));
        EXPECT_EQ(!window.photo().isNull(), c.shown) << c.id;
        if (c.shown)
            EXPECT_EQ(window.photo().size(), QSize(8, 6)) << c.id;
    }
    // The rest of a file with a photo that does not decode is shown.
    EXPECT_EQ(window.shownText(QStringLiteral("DA_XingMing")), QStringLiteral("坏照片"));
}

TEST_F(PersonnelFileWindowTest, TheStateShowsItsText)
{
    const QStringList texts = {QStringLiteral("在职"), QStringLiteral("停职"), QStringLiteral("离职")};
    TfrmQueryRenShiDangAn window;
    for (int state = 0; state < texts.size(); ++state) {
        addStaff(QStringLiteral("S%1").arg(state), QStringLiteral("员工%1").arg(state), state);
        window.ShowDangAn(QStringLiteral("S%1").arg(state));
        EXPECT_EQ(window.shownText(QStringLiteral("DA_RenShiZhuangTai")), texts[state]) << state;
    }
}

TEST_F(PersonnelFileWindowTest, AnIdThatNoFileHasShowsAnEmptyForm)
{
    addStaff(QStringLiteral("G1"), QStringLiteral("小美"), 2, encoded("JPEG"));
    TfrmQueryRenShiDangAn window;
    window.ShowDangAn(QStringLiteral("G1"));
    ASSERT_EQ(window.shownText(QStringLiteral("DA_XingMing")), QStringLiteral("小美"));

    window.ShowDangAn(QStringLiteral("NOBODY"));
    EXPECT_TRUE(window.shownText(QStringLiteral("DA_XingMing")).isEmpty());
    EXPECT_TRUE(window.shownText(QStringLiteral("DA_RenShiZhuangTai")).isEmpty());
    EXPECT_TRUE(window.photo().isNull());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}
