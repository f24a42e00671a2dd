#pragma once

#include "controls/QueryWindow.h"

#include <memory>

// "消费记录": the visits of one client (ClientDetail), and the bill of a visit through the bill
// viewer ("&F.详细信息", right 62), read from the history tables.
class TfrmClientDetail : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmClientDetail(QWidget *parent = nullptr);

    // Lists every visit of the client, in no particular order.
    void LoadVisits(int clientId);

private:
    struct Shown
    {
        int clientId = 0;
    };
    TfrmClientDetail(std::shared_ptr<Shown> shown, QWidget *parent);
    static controls::QueryWindowDescription describe(const std::shared_ptr<Shown> &shown);

    std::shared_ptr<Shown> m_shown;
};
