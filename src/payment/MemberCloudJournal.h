#pragma once

#include "membercards/VipConsumeRec.h"

#include <QList>
#include <QString>

class VipCloudLedger;

// Member-card movements made at the member cloud service during one payment change. The cloud
// cannot take part in the local transaction, so every call that succeeded is remembered here and,
// when the change fails later (a statement, another cloud call, the commit), undone newest first by
// the opposite movement: a deduction by a refund of its group, a refund by deducting the same
// amounts again. An undo that fails is written to the day's error file with card, amounts, group and
// bill, and named in the message for the manager. In the local form nothing is remembered: the card
// tables are inside the transaction and the rollback undoes them.
class MemberCloudJournal
{
public:
    // Undoes through `cloud`; none: the member cloud client of the program's services.
    explicit MemberCloudJournal(VipCloudLedger *cloud = nullptr) : m_cloud(cloud) {}

    // Records a movement the cloud confirmed (rec as sent, with its group numbers). `cardNo`
    // names the card in the messages (the member id when empty); `masterId` and `roomNo` name
    // the bill and room in the error file when the record does not carry them (a pay-way
    // change's refund sends neither).
    void remember(const TVipConsumeRec &rec);
    void remember(const TVipConsumeRec &rec, const QString &cardNo, const QString &masterId = {},
                  const QString &roomNo = {});
    bool isEmpty() const { return m_done.isEmpty(); }
    // Undoes every remembered movement, newest first, and forgets them. Answers the text to add to
    // the manager's message: empty when every undo succeeded, else one line per failed undo
    // "会员中心撤销失败,请到会员中心人工调整:卡号<no> 金额<n>".
    QString undoAll();
    // Forgets the movements once the change has committed.
    void clear() { m_done.clear(); }

    // The movement that undoes `done`: a refund of a deduction's group, a deduction again of a
    // refund's amounts into the group it gave back to.
    static TVipConsumeRec undoOf(const TVipConsumeRec &done);

private:
    struct Movement
    {
        TVipConsumeRec rec;
        QString cardNo;
        QString masterId;
        QString roomNo;
    };
    VipCloudLedger *m_cloud = nullptr;
    QList<Movement> m_done;
};
