#pragma once

#include <QString>
#include <QWidget>

class QCompleter;
class QLineEdit;
class QStandardItemModel;
class QToolButton;

namespace db {
class Connection;
class Dataset;
}

// A box that names one staff member of a list: it shows the name (`DA_XingMing`) and, while
// the user types, drops down the rows whose pinyin (`DA_XingMingPinYin`) starts with the
// typed text. Taking a row, or Enter with none taken, closes the drop-down (closedUp); "..."
// asks for a picker (buttonClicked); leaving the box is reported (left). The window decides
// what each of these means for the values it keeps.
class StaffLookupBox : public QWidget
{
    Q_OBJECT

public:
    explicit StaffLookupBox(QWidget *parent = nullptr);

    // Opens the list; a list that fails to open stays empty.
    void load(db::Connection *connection, const QString &sql);
    db::Dataset *list() const { return m_list; }

    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

    // The list row whose name is `name` in full (without regard to case); -1 when none is.
    int rowOfName(const QString &name) const;
    // A list row's field as text; empty outside the rows.
    QString valueAt(int row, const QString &field) const;

    // Closes the drop-down with list row `row` taken (its name shown), or none (-1).
    void closeUp(int row);

signals:
    void closedUp(int row);
    void left();
    void buttonClicked();
    // Enter in the box, after the drop-down closed.
    void entered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCompleter();

    QLineEdit *m_edit = nullptr;
    QToolButton *m_button = nullptr;
    db::Dataset *m_list = nullptr;
    QStandardItemModel *m_choices = nullptr;
    QCompleter *m_completer = nullptr;
    bool m_rowTaken = false;
};
