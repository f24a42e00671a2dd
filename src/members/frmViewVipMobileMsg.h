#pragma once

#include <QDialog>

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "查看已发短信": the SMS rows queued for one member card, opened by the lost-member query
// through the window registry with the card's VCM_ID as the argument.
class TfrmViewVipMobileMsg : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmViewVipMobileMsg(QWidget *parent = nullptr);

    // Lists the card's rows; a failed read shows the standard message and an empty list.
    void ShowVipMessages(const QString &vipId);

    db::Dataset *messages() const { return m_messages; }
    controls::ResultGrid *grid() const { return m_grid; }

private:
    db::Dataset *m_messages = nullptr;
    controls::ResultGrid *m_grid = nullptr;
    controls::GridEmptyText *m_emptyText = nullptr;
};
