#include "members/MemberListPieces.h"

#include "controls/DBBtnEdit.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySql.h"
#include "controls/QueryWindow.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/SqlQuote.h"
#include "pickers/StaffLookupSource.h"

#include <QKeyEvent>

namespace members {

controls::QueryFilter cardTypeFilter(const QString &name)
{
    return controls::QueryFilter::fixedList(name, QStringLiteral("会员卡类别:"), {{QStringLiteral("全部类别"), QString()}},
                                            QStringLiteral("Select VCT_Name,RTrim(VCT_No) From VipCardType"));
}

controls::QueryFilter saleClerkFilter(const QString &name)
{
    pickers::StaffLookup lookup;
    lookup.right = QStringLiteral("(1=1)");
    lookup.fillList = false; // free text: a prefix of the sale clerk's name
    controls::LookupSource source = pickers::staffLookupSource(lookup);
    source.configure = [](TDBBtnEdit *box) {
        box->setMaxLength(30);
        if (Sysset && Sysset->HasRight(OwnMembersRight)) {
            box->setText(Sysset->OperatorRealName);
            box->setEnabled(false);
        }
    };
    return controls::QueryFilter::lookupBox(name, QStringLiteral("销售员工:"), source);
}

void checkOwnMembersRight()
{
    if (Sysset && Sysset->HasRight(OwnMembersRight) && Sysset->OperatorFileID.trimmed().isEmpty())
        throw controls::QueryInputError(QStringLiteral("限制了只能看自己销售的会员,会员权限里需绑定销售员工!"));
}

QString saleClerkCondition(const controls::QueryFilterValues &values, const QString &name, const QString &nameColumn,
                           const QString &numberColumn)
{
    if (Sysset && Sysset->HasRight(OwnMembersRight)) {
        checkOwnMembersRight();
        return QStringLiteral("(%1=%2)").arg(numberColumn, db::sqlQuote(Sysset->OperatorFileID.trimmed()));
    }
    const QString typed = values.text(name);
    if (typed.isEmpty())
        return {};
    return QStringLiteral("(%1 Like N%2)").arg(nameColumn, controls::sqlLikePrefix(typed));
}

QString dateLiteral(const QDate &date)
{
    return db::sqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

namespace {

class DeleteClearsDate : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            if (auto *box = qobject_cast<TMaskDate *>(watched); box && !box->isReadOnly()) {
                box->setDate(QDate());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void deleteClearsDate(controls::QueryWindow &window, const QString &filter)
{
    auto *clearer = new DeleteClearsDate(&window);
    for (TMaskDate *box : {window.filterBar()->beginDateBox(filter), window.filterBar()->endDateBox(filter)}) {
        if (box)
            box->installEventFilter(clearer);
    }
}

controls::QueryAction actionByRight(const QString &caption, int right, std::function<void(controls::QueryWindow &)> run)
{
    controls::QueryAction action;
    action.caption = caption;
    action.right = right;
    action.run = std::move(run);
    action.disabledWithoutRight = true;
    return action;
}

void showVipInfo(controls::QueryWindow &window)
{
    const QString card = window.currentValue(QStringLiteral("VCM_ID")).toString();
    WindowRegistry::showModal({QStringLiteral("TfrmViewVipInfo"), QStringLiteral("查看会员资料"), true, card}, &window);
}

controls::QueryColumns memberListColumns(MemberList list)
{
    using controls::GridColumn;
    const bool allMembers = list == MemberList::AllMembers;
    const QString whole = QStringLiteral("0");
    QList<GridColumn> columns{
        {QStringLiteral("ValidFlag"), QStringLiteral("状态")},
        {QStringLiteral("VCM_CardNo"), QStringLiteral("卡号")},
        {QStringLiteral("VCT_Name"), QStringLiteral("卡类别")},
        {QStringLiteral("VCM_GuestName"), QStringLiteral("持卡人")},
        {QStringLiteral("SEX"), QStringLiteral("性别")},
        {QStringLiteral("VCM_MobileNo"), QStringLiteral("手机号")},
    };
    if (allMembers)
        columns << GridColumn(QStringLiteral("VCM_Birthday"), QStringLiteral("生日"));
    columns << GridColumn(QStringLiteral("BenJin_CZ"), QStringLiteral("本金充值")).withSum(whole)
            << GridColumn(QStringLiteral("BenJin_XF"), QStringLiteral("本金消费")).withSum(whole)
            << GridColumn(QStringLiteral("KaZeng_CZ"), QStringLiteral("卡赠额")).withSum(whole)
            << GridColumn(QStringLiteral("KaZeng_XF"), QStringLiteral("卡赠消费")).withSum(whole)
            << GridColumn(QStringLiteral("KaZengYuE_GQ"), QStringLiteral("卡赠余(无效)")).withSum(whole)
            << GridColumn(QStringLiteral("KaZenYuE"), QStringLiteral("卡赠余(有效)")).withSum(whole);
    if (allMembers)
        columns << GridColumn(QStringLiteral("BenJinYuE"), QStringLiteral("本金余额")).withSum();
    columns << GridColumn(QStringLiteral("YuE"), QStringLiteral("卡余额")).withSum(whole);
    if (allMembers)
        columns << GridColumn(QStringLiteral("XianGouYuE"), QStringLiteral("限购余额")).withSum();
    columns << GridColumn(QStringLiteral("CZCS"), QStringLiteral("充值次")).withSum(whole)
            << GridColumn(QStringLiteral("XFCS"), QStringLiteral("消费次")).withSum(whole)
            << GridColumn(QStringLiteral("JiFen"), QStringLiteral("积分")).withSum(whole)
            << GridColumn(QStringLiteral("VCM_CreateClerk"), QStringLiteral("制卡人"))
            << GridColumn(QStringLiteral("VCM_CreateDate"), QStringLiteral("发卡日期"))
            << GridColumn(QStringLiteral("VCM_EndDate"), QStringLiteral("截止日期"))
            << GridColumn(QStringLiteral("Times"), QStringLiteral("次数"))
            << GridColumn(QStringLiteral("LastDate"), QStringLiteral("最后消费日"))
            << GridColumn(QStringLiteral("VCM_SaleDate"), QStringLiteral("售卡日期"))
            << GridColumn(QStringLiteral("VCM_SaleClerkName"), QStringLiteral("售卡人"))
            << GridColumn(QStringLiteral("VCM_JingShouRen"), QStringLiteral("经手人"))
            << GridColumn(QStringLiteral("VCM_SaleMoney"), QStringLiteral("售卡额")).withSum(whole)
            << GridColumn(QStringLiteral("VCM_Note"), QStringLiteral("备注"));
    return controls::QueryColumns::fromDeclared(columns);
}

} // namespace members
