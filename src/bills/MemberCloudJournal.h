#pragma once

#include "bills/VipConsumeRec.h"

#include <QList>
#include <QString>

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
    // Records a movement the cloud confirmed (rec as sent, with its group numbers).
    void remember(const TVipConsumeRec &rec);
    bool isEmpty() const { return m_done.isEmpty(); }
    // Undoes every remembered movement, newest first, and forgets them. Answers the text to add to
    // the manager's message: empty when every undo succeeded, else one line per failed undo
    // "会员中心撤销失败,请到会员中心人工调整:卡号<no> 金额<n>".
    QString undoAll();
    // Forgets the movements once the change has committed.
    void clear() { m_done.clear(); }

private:
    QList<TVipConsumeRec> m_done;
};
