#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>

class QWidget;

namespace controls {

// `chosen` with `extension` (".xlsx") appended unless its extension is exactly that (compared
// with regard to case): "report" and "report.xls" become "report.xlsx" and "report.xls.xlsx".
QString fileNameWithExtension(const QString &chosen, const QString &extension);

// The save dialog of a file that always ends in `extension`: the extension is added to the
// typed name before the dialog's own overwrite question, so that typing "a" asks about "a.xlsx",
// the file that is then written. Qt's own dialog, so that it speaks the console's language.
class SaveFileDialog : public QFileDialog
{
public:
    SaveFileDialog(QWidget *parent, const QString &filter, const QString &extension);

    void accept() override;

private:
    QString m_extension;
};

// Asks the user for the name of a file to write: the save dialog, or the function a test
// installed with SaveFileNameScope. `filter` is a Qt file-dialog filter ("Excel文件(*.xlsx)");
// with an `extension` the answer ends in it. Answers "" when the user cancels.
QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &extension = {});

using SaveFileNameDialog = std::function<QString(QWidget *parent, const QString &filter)>;

// Routes every AskSaveFileName to `dialog` while it lives (restoring the previous one afterwards).
class SaveFileNameScope
{
public:
    explicit SaveFileNameScope(SaveFileNameDialog dialog);
    ~SaveFileNameScope();
    SaveFileNameScope(const SaveFileNameScope &) = delete;
    SaveFileNameScope &operator=(const SaveFileNameScope &) = delete;

private:
    SaveFileNameDialog m_previous;
};

} // namespace controls
