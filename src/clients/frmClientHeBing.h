#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;

// "合并客史档案": the client list's rows twice, ticked on the left as the records to fold in
// (a click toggles a row) and on the right as the one record they go into (a click ticks that
// row alone). "&O确认合并" checks the choice and opens "确定合并档案"; after a merge both lists
// are filled again from the client list's statement.
class TfrmClientHeBing : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmClientHeBing(QWidget *parent = nullptr);

    // Keeps the client list's statement, runs it again and fills both lists.
    void SetClientQuery(const QString &statement);

    // "&O确认合并".
    void confirmChoice();

    // The CM_ID of the ticked rows of a list, top to bottom.
    static QList<qint64> tickedIds(const QTreeWidget *list);

    QTreeWidget *lvLeft = nullptr;  // 合并前资料
    QTreeWidget *lvRight = nullptr; // 合并后资料
    QPushButton *btnOk = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QTreeWidget *makeList(const char *name);
    void fillLists();

    QString m_statement;
};
