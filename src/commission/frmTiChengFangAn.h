#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace controls {
class SettingsList;
}
namespace db {
class Connection;
}

// "提成方案": the commission schemes (name and task amount) and the tiers of the current scheme,
// as two settings lists. The tiers are disabled while no scheme is current. A tier whose minimum
// is not below its maximum, or whose range overlaps another tier of its scheme, is refused.
// "&E.设定员工提成方案" opens the assignment of schemes to staff.
class TfrmTiChengFangAn : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTiChengFangAn(QWidget *parent = nullptr);

    // "&E.设定员工提成方案": the staff assignment window, modally.
    void btnYuanGongClick();

    controls::SettingsList *lstFangAn = nullptr;       // the schemes
    controls::SettingsList *lstFangAnDetail = nullptr; // the tiers of the current scheme
    QGroupBox *gbDetail = nullptr;                     // "分级提成规则"
    QLineEdit *edtTiChengFangAn = nullptr;             // "提成方案"
    QSpinBox *edtBaseMoney = nullptr;                  // "任务额"
    QSpinBox *edtMin = nullptr;                        // "业绩额下限(>=)"
    QSpinBox *edtMax = nullptr;                        // "业绩额上限(<)"
    QSpinBox *edtYeWuDingFangBFB = nullptr;            // "业务订房提成比例"
    QSpinBox *edtFenZuHeJiBFB = nullptr;               // "分组合计提成比例"
    QSpinBox *edtDiXin = nullptr;                      // "底薪"
    QPushButton *btnYuanGong = nullptr;                // "&E.设定员工提成方案"
    QPushButton *btnClose = nullptr;                   // "返回(&C)"

private:
    void buildSchemes(db::Connection *connection);
    void buildTiers(db::Connection *connection);
    void schemeChanged();
    bool checkTier();

    db::Connection *m_connection = nullptr;
};
