#pragma once

#include "controls/TouchDialog.h"

#include <QImage>
#include <QString>

#include <memory>

class PersonnelFilePages;
class PersonnelStatisticsTab;
class QLabel;
class QPushButton;
class QTabWidget;

// "人事档案查询": one staff member's personnel file (RS_DangAn) read-only, with the photo, and
// on the last tab his attendance, engagements, reservations, fines and complaints over a
// period. Callers create it, call ShowDangAn with the staff id, show it and free it; nothing is
// read back or saved.
class TfrmQueryRenShiDangAn : public TouchDialog
{
    Q_OBJECT

public:
    // Fills the lists of the boxes, each only when the one before it opened.
    explicit TfrmQueryRenShiDangAn(QWidget *parent = nullptr);
    ~TfrmQueryRenShiDangAn() override;

    // Keeps the id for the statistics tab and shows the file; an unknown id shows an empty
    // form. A photo that is neither a bitmap nor a JPEG image leaves the picture cleared and
    // the rest of the file shown.
    void ShowDangAn(const QString &DA_ID);

    // The text a field's box shows (see personnel_field_widget::shownText); empty for a column
    // the window does not show.
    QString shownText(const QString &column) const;
    QWidget *fieldWidget(const QString &column) const;
    // The photo shown; a null image when the picture is cleared.
    QImage photo() const;
    // How many of the window's lists opened when it was created.
    int listsOpened() const { return m_listsOpened; }

    QTabWidget *pgcMain = nullptr;
    QLabel *imgPhoto = nullptr;
    PersonnelStatisticsTab *tabStatistics = nullptr; // "出勤上台统计"
    QPushButton *btnClose = nullptr;                 // "&C.返回"

private:
    void buildPages();
    void loadLists();

    std::unique_ptr<PersonnelFilePages> m_pages;
    int m_listsOpened = 0;
};
