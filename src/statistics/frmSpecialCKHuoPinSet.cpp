#include "statistics/frmSpecialCKHuoPinSet.h"

#include "statistics/SpecialItemLists.h"
#include "pickers/TickList.h"
#include "pickers/frmSelectCKHuoPin.h"
#include "core/ModalRunner.h"

namespace {

SpecialListKind goodsListKind()
{
    SpecialListKind kind;
    kind.designCaption = QStringLiteral("特殊货品设置");
    kind.captionOf = [](int type) { return type == specials::ActivityGoods ? QStringLiteral("活动货品设置") : QString(); };
    kind.listSql = &TfrmSpecialCKHuoPinSet::listSql;
    kind.columns = {
        controls::GridColumn(QStringLiteral("HP_No"), QStringLiteral("编号")).withWidth(60),
        controls::GridColumn(QStringLiteral("HP_Name"), QStringLiteral("货品名称")).withWidth(180),
        controls::GridColumn(QStringLiteral("HPLB_Name"), QStringLiteral("分类")).withWidth(100),
        controls::GridColumn(QStringLiteral("HP_PinPai"), QStringLiteral("品牌")).withWidth(90),
        controls::GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")).withWidth(60),
        controls::GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")).withWidth(80),
    };
    kind.keyField = QStringLiteral("SHP_ID");
    kind.deleteSql = QStringLiteral("Delete From SpecialHuoPin Where SHP_ID=");
    kind.pickNumbers = [](QWidget *owner) {
        QStringList numbers;
        TfrmSelectCKHuoPin picker(owner);
        if (RunModal(&picker) == mrOk)
            for (const QStringList &row : picker.tickedRows())
                numbers << row.value(0);
        return numbers;
    };
    kind.add = &specials::addSpecialGoods;
    return kind;
}

} // namespace

TfrmSpecialCKHuoPinSet::TfrmSpecialCKHuoPinSet(QWidget *parent)
    : SpecialListWindow(goodsListKind(), parent)
{
    setObjectName(QStringLiteral("frmSpecialCKHuoPinSet"));
    resize(760, 480);
}

QString TfrmSpecialCKHuoPinSet::listSql(int type)
{
    return QStringLiteral(" select SHP_ID,SHP_HuoPinNo,SHP_HuoPinType,HPLB_Name,HP.* from SpecialHuoPin SHP,CK_HuoPin HP,"
                          "CK_HuoPinLeiBie HPLB where SHP.SHP_HuoPinNo=HP.HP_No AND HP.HPLB_ID=HPLB.HPLB_ID AND SHP_HuoPinType=")
           + QString::number(type) + QStringLiteral(" ORDER BY HPLB_Name");
}
