#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace controls {
class ResultGrid;
class SettingsList;
} // namespace controls
namespace db {
class Connection;
class Dataset;
} // namespace db

// "花单点跳提成设置": how the money of a flower-order or dance-tip item is shared out, in percent,
// per setting; a setting may be limited to hostess ticket plans ("适用的台票方案"). A setting and
// its ticket plans are deleted in one transaction.
class TfrmHuaDanDianTiaoSet : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmHuaDanDianTiaoSet(QWidget *parent = nullptr);

    // "&添加" and "&删除" of the ticket plans.
    void btnAddTPFAClick();
    void btnDeleteTPFAClick();

    controls::SettingsList *lstSet = nullptr;
    QLineEdit *edtDescript = nullptr;     // "描述:"
    QComboBox *cbFood = nullptr;          // "酒水项目:"
    QSpinBox *edtDingFangRen = nullptr;   // "订房人:"
    QSpinBox *edtDaiFangRen = nullptr;    // "带房人:"
    QSpinBox *edtBenRen = nullptr;        // "本人:"
    QSpinBox *edtLingDui = nullptr;       // "领队:"
    QSpinBox *edtGongSi = nullptr;        // "公司:"
    QSpinBox *edtSale = nullptr;          // "推单人:"
    QRadioButton *rbHuaDan = nullptr;     // "花单"
    QRadioButton *rbDianTiao = nullptr;   // "点跳"
    QRadioButton *rbTongYong = nullptr;   // "通用设置"
    QRadioButton *rbFenZu = nullptr;      // "分组设定"
    QGroupBox *gbTPFA = nullptr;          // "适用的台票方案"
    QComboBox *cbTaiPiaoFangAn = nullptr;
    db::Dataset *qryTPFA = nullptr;
    controls::ResultGrid *grdTPFA = nullptr;
    QPushButton *btnAddTPFA = nullptr;    // "&添加"
    QPushButton *btnDeleteTPFA = nullptr; // "&删除"
    QPushButton *btnClose = nullptr;      // "返回(&C)"

private:
    void buildList();
    QWidget *buildEditor();
    QWidget *buildPlans();
    void settingChanged();
    void reopenPlans();

    db::Connection *m_connection = nullptr;
};
