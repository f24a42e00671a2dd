#pragma once

#include "clients/ClientMerge.h"

#include <QDialog>
#include <QLatin1String>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMaskDate;
class TNumericEdit;

// Hand-over of "确定合并档案" through the window registry (WindowRequest): the argument is the
// target's CM_ID; the option below names the sources.
namespace ClientMergeConfirmOptions {
// QVariantList of qint64: the sources' CM_ID in the ticked order (the target is not among them).
inline constexpr QLatin1String SourceIds("SourceIds");
} // namespace ClientMergeConfirmOptions

// "确定合并档案": shows the merged record of the chosen target and sources, which the manager may
// still correct, and commits the merge. A failure or a refusal keeps the dialog open with its
// boxes; only a committed merge closes it with OK.
class TfrmClientHeBingConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmClientHeBingConfirm(QWidget *parent = nullptr);

    // Reads the target and the sources (a source gone meanwhile is passed over) and fills the
    // boxes by the merge rules. Answers false, the boxes empty, when the target is gone.
    // Raises db::DbError.
    bool PrepareMerge(const QList<qint64> &sourceIds, qint64 targetId);

    // "&O确定合并": the checks, then the merge; closes with OK once it is committed.
    void commitMerge();

    // True once a commit found the target gone (the choice must be made again).
    bool targetVanished() const { return m_targetVanished; }
    qint64 targetId() const { return m_targetId; }
    // The sources that the boxes were filled from.
    QList<qint64> sourceIds() const { return m_sourceIds; }

    QLineEdit *edtXingMing = nullptr;   // 姓名
    QComboBox *edtChengHu = nullptr;    // 称呼
    QLineEdit *edtMobileNo1 = nullptr;  // 手机号1
    QLineEdit *edtMobileNo2 = nullptr;
    QLineEdit *edtMobileNo3 = nullptr;
    TNumericEdit *edtTotalTimes = nullptr;   // 累计次数
    TNumericEdit *edtTotalConsume = nullptr; // 累计消费额
    TMaskDate *dtLastDate = nullptr;         // 最近日期
    TNumericEdit *edtLastConsume = nullptr;  // 最近消费额
    QLineEdit *edtLastReserveClerk = nullptr; // 最近订房人
    QLineEdit *edtLastRoomNo = nullptr;       // 最近房台
    QCheckBox *chkVipFlag = nullptr;          // 会员标志
    QLineEdit *edtVipCardNo = nullptr;        // 会员卡号
    QLineEdit *edtVipTypeName = nullptr;      // 会员卡类别
    QCheckBox *chkNotAutoDel = nullptr;       // 禁止删除
    QLineEdit *edtLoves = nullptr;            // 个人爱好
    QLineEdit *edtNote = nullptr;             // 备注
    QLabel *lblNumbersLeftOver = nullptr;     // "号码已满,未合并:..."
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    struct TextBox
    {
        QLineEdit *box;
        QString label;
        int width;
    };

    void loadAppellations();
    void showRecord(const ClientMergeResult &result);
    ClientMergeRecord recordOfBoxes() const;
    // The first check that stops the commit, with the focus put on its box; empty when none.
    QString failedCheck();

    QList<TextBox> m_textBoxes;
    qint64 m_targetId = 0;
    QList<qint64> m_sourceIds;
    bool m_targetVanished = false;
};
