#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace db {
class Dataset;
}

// Pieces the bill viewer's tabs share: the bill tables of a mode, the plain open whose error
// reaches the user, and the after-scroll event that loads what hangs on a grid's current row.

// "Master"/"Folio", or their history twins when the bill is read from the closed days.
QString BillMasterTable(bool isHistory);
QString BillFolioTable(bool isHistory);

// Opens `query` and answers whether it opened; a failure is shown through the application's
// standard error message (the dataset stays closed).
bool OpenQueryShowingError(db::Dataset &query);

// True when `query` is open and stands on a record.
bool HasCurrentRow(const db::Dataset &query);

// The after-scroll event of a grid's dataset: runs the handler whenever the current record
// moves (opening and closing move it too). reopen() detaches it while the statement opens and
// runs it once afterwards, so one open loads what hangs on the first row once.
class AfterScroll : public QObject
{
public:
    AfterScroll(db::Dataset *dataset, std::function<void()> handler);

    // Opens the dataset through `open` (a plain or a safe open) and answers what it answered.
    bool reopen(const std::function<bool(db::Dataset &)> &open);

private:
    void run();

    db::Dataset *m_dataset;
    std::function<void()> m_handler;
    bool m_attached = true;
};
