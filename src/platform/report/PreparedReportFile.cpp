#include "platform/report/PreparedReportFile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr quint32 kMagic = 0x524D5052; // "RMPR"
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

QDataStream &operator<<(QDataStream &out, const PreparedItem &item)
{
    return out << qint32(item.kind) << item.rect << item.text << item.value << item.format << item.font
               << item.color << qint32(item.alignment.toInt()) << item.wordWrap << qint32(item.borders)
               << item.penWidth << item.image;
}

QDataStream &operator>>(QDataStream &in, PreparedItem &item)
{
    qint32 kind = 0;
    qint32 alignment = 0;
    qint32 borders = 0;
    in >> kind >> item.rect >> item.text >> item.value >> item.format >> item.font >> item.color >> alignment
        >> item.wordWrap >> borders >> item.penWidth >> item.image;
    if (kind < ReportObject::Text || kind > ReportObject::Picture)
        in.setStatus(QDataStream::ReadCorruptData);
    item.kind = ReportObject::Kind(kind);
    item.alignment = Qt::Alignment::fromInt(alignment);
    item.borders = borders;
    return in;
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool PreparedReportFile::run(const PreparedReport &report, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("无法写入报表文件%1: %2").arg(fileName, file.errorString()));
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << report.name << qint32(report.pages.size());
    for (const PreparedPage &page : report.pages) {
        out << page.size << qint32(page.items.size());
        for (const PreparedItem &item : page.items)
            out << item;
    }
    if (out.status() != QDataStream::Ok || !file.commit())
        return fail(error, QStringLiteral("无法写入报表文件%1: %2").arg(fileName, file.errorString()));
    return true;
}

bool PreparedReportFile::read(const QString &fileName, PreparedReport &report, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法读取报表文件%1: %2").arg(fileName, file.errorString()));
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return fail(error, QStringLiteral("%1不是报表文件").arg(fileName));

    PreparedReport loaded;
    qint32 pageCount = 0;
    in >> loaded.name >> pageCount;
    // Each page and item takes some bytes, so a count beyond the file's size is damage.
    const qint64 size = file.size();
    for (qint32 p = 0; p < pageCount && in.status() == QDataStream::Ok && p <= size; ++p) {
        PreparedPage page;
        qint32 itemCount = 0;
        in >> page.size >> itemCount;
        for (qint32 i = 0; i < itemCount && in.status() == QDataStream::Ok && i <= size; ++i) {
            PreparedItem item;
            in >> item;
            page.items.append(item);
        }
        loaded.pages.append(page);
    }
    if (in.status() != QDataStream::Ok || pageCount < 0 || loaded.pages.size() != pageCount)
        return fail(error, QStringLiteral("报表文件%1已损坏,无法读取").arg(fileName));
    report = loaded;
    return true;
}
