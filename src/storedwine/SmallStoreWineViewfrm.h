#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "存酒单查看": one stored-wine card with its lines, every field read-only. The state shows
// "取消" with who cancelled the card and when, else "已取" with the taking, else "未取".
class TfrmSmallStoreWineView : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSmallStoreWineView(QWidget *parent = nullptr);

    // Reads the card `cardNo` and its lines (cancelled ones included). False, with the
    // standard error message, when the database fails, and with a message when the card is no
    // longer there: the caller then shows nothing.
    bool ShowStoredWineCard(const QString &cardNo);

    static QString cardSql(const QString &cardNo);
    static QString linesSql(const QString &cardNo);

    QLineEdit *edtNo = nullptr;           // "酒卡号:"
    QLineEdit *edtGuestName = nullptr;    // "存酒人:"
    QLineEdit *edtTelNo = nullptr;        // "联系电话:"
    QLineEdit *edtVipCardNo = nullptr;    // "会员卡号:"
    QLineEdit *edtStoreType = nullptr;    // "存酒单分类:"
    QLineEdit *edtStoreClerk = nullptr;   // "存酒员工:"
    QLineEdit *edtRoomNo = nullptr;       // "房台号:"
    QCheckBox *chkBefore7 = nullptr;      // "前7天短信提醒"
    QCheckBox *chkBefore3 = nullptr;      // "前3天短信提醒"
    QLineEdit *edtHintBegin = nullptr;    // "短信提醒时间:"
    QLineEdit *edtHintEnd = nullptr;      // "至"
    QLineEdit *edtStoreNote = nullptr;    // "存酒备注:"
    QLineEdit *edtInputClerk = nullptr;   // "存酒操作:"
    QLineEdit *edtResumeOperater = nullptr; // "取酒操作:"
    QLineEdit *edtState = nullptr;        // "状态:"
    // The taking or the cancellation: "取消人:", "取消时间:", or "取酒人:", "取酒房台:",
    // "取酒时间:", "取酒备注:"; rows not used are hidden.
    QLabel *lblState[4] = {};
    QLineEdit *edtStateField[4] = {};
    db::Dataset *qryLines = nullptr;
    controls::ResultGrid *grdLines = nullptr;
    QPushButton *btnClose = nullptr;      // "返回(&C)"

private:
    void showState(const QStringList &captions, const QStringList &values);
};

// Opens the card viewer for `cardNo` modally over `owner`, when the card can be read.
void openStoredWineCard(QWidget *owner, const QString &cardNo);
