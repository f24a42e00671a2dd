#pragma once

#include "platform/report/ReportEngine.h"

#include <QProcess>
#include <QStandardItemModel>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Text of a PDF file as poppler's pdftotext extracts it (pages separated by form feeds). CJK
// fonts map some glyphs back to compatibility characters (日 to the radical ⽇), so the text is
// brought to its compatibility normal form.
inline QString pdfText(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << fileName.toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The non-empty lines of a text with their runs of blanks squeezed to one.
inline QStringList squeezedLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            out << simple;
    }
    return out;
}

// An item model with the given header captions and rows.
inline std::unique_ptr<QStandardItemModel> makeModel(const QStringList &headers, const QList<QVariantList> &rows)
{
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < headers.size(); ++column)
            model->setData(model->index(row, column), rows[row].value(column), Qt::EditRole);
    }
    return model;
}

// The texts of every prepared page, page by page, in reading order of their items.
inline QList<QStringList> pageTexts(const PreparedReport &report)
{
    QList<QStringList> pages;
    for (const PreparedPage &page : report.pages) {
        QStringList texts;
        for (const PreparedItem &item : page.items) {
            if (item.kind == ReportObject::Text)
                texts << item.text;
        }
        pages << texts;
    }
    return pages;
}
