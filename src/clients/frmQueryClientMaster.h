#pragma once

#include "controls/QueryWindow.h"

#include <memory>

// "客户资料查询": the regular clients with their filters; from the list a client is added,
// changed, viewed, deleted (with its visits), its visits listed, clients merged and messages
// sent, and the list exported. The list is empty until the first query.
//
// Rights: 85 adds, changes, deletes and merges; 86 sends messages. The row buttons are enabled
// after every load and move while there is a current row (and the right).
class TfrmQueryClientMaster : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryClientMaster(QWidget *parent = nullptr);

    // Enables the buttons by the operator's rights (the opener runs it before showing).
    void ApplyRights();

    // What the last query selected, handed to the SMS window: its conditions (" And (...)"
    // clauses) and the birthday year and month (month 0 for "<全部>").
    QString lastConditions() const { return m_last->conditions; }
    int lastBirthdayYear() const { return m_last->birthdayYear; }
    int lastBirthdayMonth() const { return m_last->birthdayMonth; }

    // After a save: the list opened again with its statement, at the saved client.
    void reopenAt(int clientId);

private:
    struct LastQuery
    {
        QString conditions;
        int birthdayYear = 0;
        int birthdayMonth = 0;
    };
    TfrmQueryClientMaster(std::shared_ptr<LastQuery> last, QWidget *parent);
    static controls::QueryWindowDescription describe(const std::shared_ptr<LastQuery> &last);

    std::shared_ptr<LastQuery> m_last;
};
