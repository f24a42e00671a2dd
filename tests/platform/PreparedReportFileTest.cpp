#include "platform/PictureBytes.h"
#include "platform/report/PreparedReportFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Markers the report below writes once each, found again in the file's bytes to damage them.
constexpr double kPageWidth = 123.25;
constexpr double kItemLeft = 11.125;
const QString kFamily = QStringLiteral("Zqx");

QByteArray bigEndianDouble(double value)
{
    QByteArray bytes(sizeof(double), '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A 2 x 2 PNG with a text chunk ("Comment").
QByteArray pngWithText()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setText(QStringLiteral("Comment"), QStringLiteral("hello"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return png;
}

// The PNG with its text chunk declaring `length` bytes of data.
QByteArray withTextChunkLength(QByteArray png, quint32 length)
{
    const qsizetype type = png.indexOf("tEXt");
    EXPECT_GT(type, 4);
    png.replace(type - 4, 4, bigEndian32(length));
    return png;
}

PreparedReport sampleReport()
{
    PreparedItem text;
    text.rect = QRectF(kItemLeft, 5, 60, 8);
    text.text = QStringLiteral("合计 12.50");
    text.value = 12.5;
    text.font = QFont(kFamily, 9);
    PreparedItem picture;
    picture.kind = ReportObject::Picture;
    picture.rect = QRectF(2, 20, 10, 10);
    picture.image = QImage::fromData(pngWithText());
    PreparedReport report;
    report.name = QStringLiteral("Bill");
    report.pages << PreparedPage{QSizeF(kPageWidth, 200), {text, picture}};
    return report;
}

class PreparedReportFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PreparedReportFile().run(sampleReport(), path(), nullptr));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    }

    QString path() const { return dir.filePath(QStringLiteral("bill.rmp")); }

    QTemporaryDir dir;
    QByteArray written;
};

TEST_F(PreparedReportFileTest, DamagedFilesAreRefusedAndSoundOnesSaveAgain)
{
    const auto replaceOnce = [](QByteArray bytes, const QByteArray &from, const QByteArray &to) {
        EXPECT_EQ(bytes.count(from), 1);
        return bytes.replace(from, to);
    };
    // A font's family list as the file holds it.
    QByteArray familyList;
    QDataStream list(&familyList, QIODevice::WriteOnly);
    list.setVersion(QDataStream::Qt_6_4);
    list << QStringList{kFamily};
    // A text whose raw value is a picture: QVariant's own reader would decode it.
    PreparedReport pictureValue = sampleReport();
    pictureValue.pages[0].items[0].value = QImage::fromData(pngWithText());
    const QString pictureValueFile = dir.filePath(QStringLiteral("value.rmp"));
    ASSERT_TRUE(PreparedReportFile().run(pictureValue, pictureValueFile, nullptr));

    const struct
    {
        const char *damage;
        std::function<QByteArray(const QByteArray &)> apply;
    } cases[] = {
        {"a font naming no family", [&](const QByteArray &b) { return replaceOnce(b, familyList, bigEndian32(0)); }},
        {"a page wider than any paper", [&](const QByteArray &b) { return replaceOnce(b, bigEndianDouble(kPageWidth), bigEndianDouble(1e300)); }},
        {"a page size that is no number", [&](const QByteArray &b) { return replaceOnce(b, bigEndianDouble(kPageWidth), bigEndianDouble(qQNaN())); }},
        {"a page of no width", [&](const QByteArray &b) { return replaceOnce(b, bigEndianDouble(kPageWidth), bigEndianDouble(0)); }},
        {"an item far off its page", [&](const QByteArray &b) { return replaceOnce(b, bigEndianDouble(kItemLeft), bigEndianDouble(-1e12)); }},
        {"a picture chunk longer than the file", [&](QByteArray b) {
             EXPECT_EQ(b.count("IEND"), 1);
             return b.replace(b.indexOf("IEND") - 4, 4, bigEndian32(0x7ffffff0));
         }},
        {"a value that is a picture", [&](const QByteArray &) {
             QFile file(pictureValueFile);
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             return file.readAll();
         }},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.apply(written);
        ASSERT_NE(bytes, written) << c.damage;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PreparedReport report;
        QString error;
        EXPECT_FALSE(PreparedReportFile::read(buffer, QStringLiteral("x.rmp"), report, &error)) << c.damage;
        EXPECT_EQ(error, QStringLiteral("报表文件x.rmp已损坏,无法读取")) << c.damage;
        EXPECT_TRUE(report.pages.isEmpty()) << c.damage;
    }

    // The sound file reads back, saves again and reads back as the same report.
    PreparedReport loaded;
    ASSERT_TRUE(PreparedReportFile::read(path(), loaded, nullptr));
    const QString againFile = dir.filePath(QStringLiteral("again.rmp"));
    ASSERT_TRUE(PreparedReportFile().run(loaded, againFile, nullptr));
    PreparedReport again;
    ASSERT_TRUE(PreparedReportFile::read(againFile, again, nullptr));
    for (const PreparedReport *report : {&loaded, &again}) {
        ASSERT_EQ(report->pages.size(), 1);
        EXPECT_EQ(report->pages[0].size, QSizeF(kPageWidth, 200));
        ASSERT_EQ(report->pages[0].items.size(), 2);
        const PreparedItem &text = report->pages[0].items[0];
        EXPECT_EQ(text.text, QStringLiteral("合计 12.50"));
        EXPECT_EQ(text.value, QVariant(12.5));
        EXPECT_EQ(text.font.family(), kFamily);
        const QImage &picture = report->pages[0].items[1].image;
        EXPECT_EQ(picture.size(), QSize(2, 2));
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    }
}

// The most address space this process has held, in bytes (VmPeak).
qint64 peakAddressSpace()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmPeak:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    }
    return -1;
}

TEST_F(PreparedReportFileTest, AFontsFamilyCountIsCheckedWhereQtsReaderTakesIt)
{
    // The font as the file holds it: from its family name to the end of its family list.
    const QByteArray familyName = bigEndian32(6) + QByteArray("\0Z\0q\0x", 6);
    QByteArray familyList;
    QDataStream list(&familyList, QIODevice::WriteOnly);
    list.setVersion(QDataStream::Qt_6_4);
    list << QStringList{kFamily};
    const qsizetype fontAt = written.indexOf(familyName);
    ASSERT_GT(fontAt, 0);
    const qsizetype listAt = written.indexOf(familyList, fontAt + familyName.size());
    ASSERT_GT(listAt, fontAt);

    const struct
    {
        const char *damage;
        QByteArray font;
    } cases[] = {
        // A family name of one byte, which no UTF-16 text has: Qt's reader stops at its length
        // word, takes the next four bytes as a null style name and the count of family names from
        // 39 bytes in: 2^29 names, for which it reserves 12.9 GB. Read by its declared length
        // instead, the name would put the count a byte further on, where it reads 0.
        {"an odd-length family name", bigEndian32(1) + QByteArray(4 + 31, '\xff') + bigEndian32(0x20000000) + QByteArray(1, '\0')},
        // A sound family name, style name and sizes, and a family list declaring 2^29 names.
        {"a family count of 2^29", written.mid(fontAt, listAt - fontAt) + bigEndian32(0x20000000) + familyList.mid(4)},
    };
    // Qt's reader asks for the room without touching it and goes on quietly when it is refused, so
    // the reservation shows only as the address space the process held: the file is read in a
    // process of its own, which exits with 0 when it is refused and its peak grew by less than
    // 1 GB (the 12.9 GB show wherever the system grants them).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.damage);
        QByteArray damaged = written.left(fontAt) + c.font + written.mid(listAt + familyList.size());
        EXPECT_EXIT(
            {
                const qint64 before = peakAddressSpace();
                QBuffer buffer(&damaged);
                buffer.open(QIODevice::ReadOnly);
                PreparedReport report;
                QString error;
                const bool read = PreparedReportFile::read(buffer, QStringLiteral("x.rmp"), report, &error);
                const bool refused = !read && error == QStringLiteral("报表文件x.rmp已损坏,无法读取") && report.pages.isEmpty();
                std::_Exit(refused && before > 0 && peakAddressSpace() - before < (qint64(1) << 30) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(PictureBytesTest, APngIsDecodedOnlyWhenEveryChunkLiesWithinItsBytes)
{
    const QByteArray png = pngWithText();
    const QImage sound = PictureBytes::decode(png);
    EXPECT_EQ(sound.size(), QSize(2, 2));
    EXPECT_EQ(sound.pixelColor(1, 1), QColor(Qt::red));
    // Text chunks are left out: a report never shows them, and a compressed one may unpack
    // to any size.
    EXPECT_TRUE(sound.text().isEmpty()) << sound.text().toStdString();

    for (const quint32 length : {0x7ffffff0u, 0xffffffffu, quint32(png.size())})
        EXPECT_TRUE(PictureBytes::decode(withTextChunkLength(png, length)).isNull()) << length;
    EXPECT_TRUE(PictureBytes::decode(png.left(png.size() - 12)).isNull()); // no end chunk

    // Read from a device, the stream ends with its end chunk and the device stays after it.
    QByteArray file = png + "rest";
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(PictureBytes::readPngStream(buffer), png);
    EXPECT_EQ(buffer.readAll(), QByteArray("rest"));
    QByteArray damaged = withTextChunkLength(png, 0x7ffffff0u);
    QBuffer damagedBuffer(&damaged);
    damagedBuffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(PictureBytes::readPngStream(damagedBuffer).isEmpty());
}

} // namespace
