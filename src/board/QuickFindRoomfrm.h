#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The quick room find "快速检索房台": the manager types a room's quick-find number and presses
// Enter; when a room has that number the dialog ends with OK and FoundRoomNo names it. Esc or
// "&C.取消" ends it with Cancel; a number that matches no room leaves it open.
class TfrmQuickFindRoom : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString FoundRoomNo MEMBER FoundRoomNo)

public:
    explicit TfrmQuickFindRoom(QWidget *owner = nullptr);

    QString FoundRoomNo; // R_No of the room found, valid after OK

    QGroupBox *grpFind = nullptr;
    QLabel *lblRoomNo = nullptr;
    QLineEdit *edtRoomNo = nullptr;
    QPushButton *btnCancel = nullptr;

    // A key pressed in the number edit; answers whether the dialog took it (Esc and Enter).
    bool edtRoomNoKeyDown(int key);
    void btnCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void findRoom();
};
