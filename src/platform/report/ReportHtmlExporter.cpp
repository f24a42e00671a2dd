#include "platform/report/ReportHtmlExporter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString textStyle(const PreparedItem &item)
{
    QStringList style;
    style << QStringLiteral("position:absolute") << QStringLiteral("box-sizing:border-box")
          << QStringLiteral("overflow:hidden") << QStringLiteral("padding:0 0.5mm")
          << QStringLiteral("left:") + mm(item.rect.left()) << QStringLiteral("top:") + mm(item.rect.top())
          << QStringLiteral("width:") + mm(item.rect.width()) << QStringLiteral("height:") + mm(item.rect.height())
          << QStringLiteral("display:flex")
          << QStringLiteral("font-family:'%1'").arg(item.font.family())
          << QStringLiteral("font-size:%1pt").arg(item.font.pointSizeF())
          << QStringLiteral("color:") + item.color.name()
          << QStringLiteral("white-space:") + (item.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
    if (item.font.bold())
        style << QStringLiteral("font-weight:bold");
    if (item.font.italic())
        style << QStringLiteral("font-style:italic");
    if (item.font.underline())
        style << QStringLiteral("text-decoration:underline");
    const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = item.alignment & Qt::AlignVertical_Mask;
    style << QStringLiteral("justify-content:")
                 + (h & Qt::AlignHCenter ? QStringLiteral("center")
                    : h & Qt::AlignRight ? QStringLiteral("flex-end")
                                         : QStringLiteral("flex-start"));
    style << QStringLiteral("text-align:")
                 + (h & Qt::AlignHCenter ? QStringLiteral("center")
                    : h & Qt::AlignRight ? QStringLiteral("right")
                                         : QStringLiteral("left"));
    style << QStringLiteral("align-items:")
                 + (v & Qt::AlignTop      ? QStringLiteral("flex-start")
                    : v & Qt::AlignBottom ? QStringLiteral("flex-end")
                                          : QStringLiteral("center"));
    const QString border = mm(item.penWidth) + QStringLiteral(" solid ") + item.color.name();
    if (item.borders & ReportBorderLeft)
        style << QStringLiteral("border-left:") + border;
    if (item.borders & ReportBorderTop)
        style << QStringLiteral("border-top:") + border;
    if (item.borders & ReportBorderRight)
        style << QStringLiteral("border-right:") + border;
    if (item.borders & ReportBorderBottom)
        style << QStringLiteral("border-bottom:") + border;
    return style.join(u';');
}

} // namespace

QString ReportHtmlExporter::pageFileName(const QString &fileName, int index)
{
    if (index == 0)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_%1").arg(index + 1) + suffix);
}

bool ReportHtmlExporter::run(const PreparedReport &report, const QString &fileName, QString *error)
{
    const int count = std::max(int(report.pages.size()), 1);
    for (int index = 0; index < count; ++index) {
        if (!writePage(report, index, fileName, error))
            return false;
    }
    return true;
}

void ReportHtmlExporter::writeNavigation(QXmlStreamWriter &xml, const QString &fileName, int index, int count)
{
    const QList<std::pair<QString, int>> links = {
        {QStringLiteral("第一页"), 0},
        {QStringLiteral("下一页"), std::min(index + 1, count - 1)},
        {QStringLiteral("上一页"), std::max(index - 1, 0)},
        {QStringLiteral("最后一页"), count - 1},
    };
    xml.writeStartElement(QStringLiteral("p"));
    for (const auto &[caption, target] : links) {
        xml.writeStartElement(QStringLiteral("a"));
        xml.writeAttribute(QStringLiteral("href"), QFileInfo(pageFileName(fileName, target)).fileName());
        xml.writeCharacters(caption);
        xml.writeEndElement();
        xml.writeCharacters(QStringLiteral(" "));
    }
    xml.writeEndElement();
}

bool ReportHtmlExporter::writePage(const PreparedReport &report, int index, const QString &fileName, QString *error)
{
    const int count = std::max(int(report.pages.size()), 1);
    const PreparedPage page = index < report.pages.size() ? report.pages[index] : PreparedPage{QSizeF(210, 297), {}};
    const QString path = pageFileName(fileName, index);
    QSaveFile file(path);
    auto failed = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("无法写入文件%1: %2").arg(what, file.errorString());
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(path);

    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeEmptyElement(QStringLiteral("meta"));
    xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    xml.writeTextElement(QStringLiteral("title"), report.name);
    xml.writeEndElement(); // head
    xml.writeStartElement(QStringLiteral("body"));
    writeNavigation(xml, fileName, index, count);

    xml.writeStartElement(QStringLiteral("div"));
    xml.writeAttribute(QStringLiteral("style"), QStringLiteral("position:relative;width:%1;height:%2;border:1px solid #ccc")
                                                    .arg(mm(page.size.width()), mm(page.size.height())));
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("style"), QStringLiteral("position:absolute;left:0;top:0"));
    xml.writeAttribute(QStringLiteral("width"), mm(page.size.width()));
    xml.writeAttribute(QStringLiteral("height"), mm(page.size.height()));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(number(page.size.width()), number(page.size.height())));
    for (const PreparedItem &item : page.items) {
        if (item.kind != ReportObject::Line && item.kind != ReportObject::Frame)
            continue;
        const bool line = item.kind == ReportObject::Line;
        xml.writeEmptyElement(line ? QStringLiteral("line") : QStringLiteral("rect"));
        if (line) {
            xml.writeAttribute(QStringLiteral("x1"), number(item.rect.left()));
            xml.writeAttribute(QStringLiteral("y1"), number(item.rect.top()));
            xml.writeAttribute(QStringLiteral("x2"), number(item.rect.right()));
            xml.writeAttribute(QStringLiteral("y2"), number(item.rect.bottom()));
        } else {
            xml.writeAttribute(QStringLiteral("x"), number(item.rect.left()));
            xml.writeAttribute(QStringLiteral("y"), number(item.rect.top()));
            xml.writeAttribute(QStringLiteral("width"), number(item.rect.width()));
            xml.writeAttribute(QStringLiteral("height"), number(item.rect.height()));
            xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        }
        xml.writeAttribute(QStringLiteral("stroke"), item.color.name());
        xml.writeAttribute(QStringLiteral("stroke-width"), number(item.penWidth));
    }
    xml.writeEndElement(); // svg

    int pictureNo = 0;
    for (const PreparedItem &item : page.items) {
        if (item.kind == ReportObject::Text) {
            xml.writeStartElement(QStringLiteral("div"));
            xml.writeAttribute(QStringLiteral("style"), textStyle(item));
            xml.writeCharacters(item.text);
            xml.writeEndElement();
        } else if (item.kind == ReportObject::Picture && !item.image.isNull()) {
            const QFileInfo info(path);
            const QString pictureName = QStringLiteral("%1_img%2.jpg").arg(info.completeBaseName()).arg(++pictureNo);
            if (!item.image.convertToFormat(QImage::Format_RGB32).save(info.dir().filePath(pictureName), "JPG"))
                return failed(info.dir().filePath(pictureName));
            xml.writeEmptyElement(QStringLiteral("img"));
            xml.writeAttribute(QStringLiteral("src"), pictureName);
            xml.writeAttribute(QStringLiteral("style"),
                               QStringLiteral("position:absolute;object-fit:contain;left:%1;top:%2;width:%3;height:%4")
                                   .arg(mm(item.rect.left()), mm(item.rect.top()), mm(item.rect.width()),
                                        mm(item.rect.height())));
        }
    }
    xml.writeEndElement(); // div
    xml.writeEndElement(); // body
    xml.writeEndElement(); // html
    if (xml.hasError() || !file.commit())
        return failed(path);
    return true;
}
