#pragma once

#include "controls/QueryWindow.h"

#include <memory>

// "员工提成方案设定": the staff by department, status, class and searched texts, with their
// commission scheme; "&D.单项修改" gives the chosen scheme to the current staff member and
// "&B.批量修改" to every staff member the grid lists (none without a condition).
class TfrmYuanGongTiChengFangAn : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYuanGongTiChengFangAn(QWidget *parent = nullptr);

    // What the last query listed: its conditions after "DA.DA_ID>'0'", and the part of them the
    // filters (not the tree) gave.
    struct LastQuery
    {
        QString conditions;
        QString filterText;
    };

    // The FROM and WHERE of the staff list for `conditions`.
    static QString staffFrom(const QString &conditions);
    // The filter part of QueryStaff: status, class and the four contains-searches.
    static QString filterText(const controls::QueryFilterValues &values);

    // "&D.单项修改" and "&B.批量修改" as their buttons run them.
    void btnDanXiangClick();
    void btnPiLiangClick();

    // The chosen scheme's id; null without a choice.
    QVariant chosenScheme() const;
    void chooseScheme(const QVariant &id);

private:
    TfrmYuanGongTiChengFangAn(std::shared_ptr<LastQuery> last, QWidget *parent);
    static controls::QueryWindowDescription describe(const std::shared_ptr<LastQuery> &last);
    // The combo follows the current row's scheme id.
    void followRow();
    bool writeScheme(const QString &where);

    std::shared_ptr<LastQuery> m_last;
};
