#pragma once

#include "controls/TouchDialog.h"

#include <QImage>
#include <QString>

#include <memory>

class PersonnelFilePages;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "人事档案": one personnel file shown for reading, opened by the hostess lists and the
// attendance sheet for the staff member of their current row. The boxes can be typed into (the
// name's initials and the stage name fill themselves on leaving, Enter steps through the boxes),
// but nothing is ever saved: the window has no save command.
class TfrmRenShiDangAnView : public TouchDialog
{
    Q_OBJECT

public:
    // Fills the lists of the boxes, each only when the one before it opened (a failure leaves
    // that list and the later ones empty; the window still opens).
    explicit TfrmRenShiDangAnView(QWidget *parent = nullptr);
    ~TfrmRenShiDangAnView() override;

    // Shows the file of `DA_ID`; an id without file leaves the boxes at their defaults ("管理",
    // "无党派"). The file is read directly: a failure raises DbError, which ends the opening
    // with the standard message.
    void ShowDangAn(const QString &DA_ID);

    // The text a field's box shows; empty for a column the window does not show.
    QString shownText(const QString &column) const;
    QWidget *fieldWidget(const QString &column) const;
    // The caption in front of a field's box.
    QString captionOf(const QString &column) const;
    QImage photo() const;
    int listsOpened() const { return m_listsOpened; }

    QTabWidget *pgcMain = nullptr;
    QLabel *imgPhoto = nullptr;
    QLineEdit *edtYiMingPinYin = nullptr; // the stage name's initials: filled on leaving the stage name, never loaded
    QLineEdit *edtEmail = nullptr;        // "E-mail:", never loaded
    QPushButton *btnClearCard = nullptr;  // "&Q清除"
    QPushButton *btnClose = nullptr;      // "&C.返回"

private:
    void buildPages();
    void loadLists();
    void connectEditingAids();
    void showDefaults();

    std::unique_ptr<PersonnelFilePages> m_pages;
    int m_listsOpened = 0;
};
