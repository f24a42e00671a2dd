#pragma once

#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

// Reads the plain stored form of a layout (an XML document that starts with the processing
// instruction <?ReportMachine version="1"?>, described in docs/report-layouts.md).
class ReportLayoutParser
{
public:
    // False with a message naming the line, and an empty layout, when the layout cannot be
    // read. An empty stream gives an empty layout.
    bool parse(const QByteArray &data, ReportLayout &layout);
    QString errorText() const { return m_error; }

private:
    bool parseDocument(const QByteArray &data, ReportLayout &layout);
    bool readReport(QXmlStreamReader &xml, ReportLayout &layout);
    bool readPage(QXmlStreamReader &xml, ReportLayout &layout);
    bool readQuery(QXmlStreamReader &xml, ReportLayout &layout);
    bool readBand(QXmlStreamReader &xml, ReportBand &band);
    bool readDataBand(QXmlStreamReader &xml, ReportLayout &layout);
    bool readGroup(QXmlStreamReader &xml, ReportDataBand &dataBand);
    bool readObject(QXmlStreamReader &xml, ReportObject &object);
    bool readNumber(QXmlStreamReader &xml, const QString &name, double &value, bool required, double minimum = 0);
    bool checkHeights(const ReportLayout &layout);
    bool fail(QXmlStreamReader &xml, const QString &reason);
    bool fail(const QString &reason);

    QString m_error;
    qint64 m_line = 0;
};
