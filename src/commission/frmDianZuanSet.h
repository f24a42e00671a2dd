#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace controls {
class SettingsList;
}
namespace db {
class Connection;
}

// "点钻提成设置": the diamonds sold as items, each with its unit price, largest quantity and how
// its money is shared out in percent.
class TfrmDianZuanSet : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDianZuanSet(QWidget *parent = nullptr);

    controls::SettingsList *lstSet = nullptr;
    QLineEdit *edtMingCheng = nullptr;  // "钻石名称:"
    QComboBox *cbFood = nullptr;        // "酒水项目:"
    QSpinBox *edtPrice = nullptr;       // "钻石单价:"
    QSpinBox *edtMaxCount = nullptr;    // "最多数量:"
    QSpinBox *edtDingFangRen = nullptr; // "订房人:"
    QSpinBox *edtDaiFangRen = nullptr;  // "带房人:"
    QSpinBox *edtBenRen = nullptr;      // "本人:"
    QSpinBox *edtLingDui = nullptr;     // "领队:"
    QSpinBox *edtGongSi = nullptr;      // "公司:"
    QPushButton *btnClose = nullptr;    // "返回(&C)"

private:
    void buildList();
    QWidget *buildEditor();

    db::Connection *m_connection = nullptr;
};
