#include "stock/DocumentFamily.h"

#include "controls/FilterKeys.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySql.h"
#include "controls/QueryWindow.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "stock/StockLists.h"

#include <QColor>
#include <QComboBox>

namespace stock {

using namespace DocumentFilters;
using controls::FilterValue;
using controls::GridColumn;
using controls::QueryAction;
using controls::QueryFilter;
using controls::QueryFilterValues;
using controls::QueryInputError;
using controls::QueryWindow;
using controls::QueryWindowDescription;
using Member = DocumentFamily::Member;

DocumentFamily DocumentFamily::of(Member member)
{
    DocumentFamily f;
    f.member = member;
    switch (member) {
    case Member::StockIn:
        f.category = 1;
        f.lineClass = QStringLiteral("TfrmRuKuMingXiChaXun");
        f.lineCaption = QStringLiteral("入库明细查询");
        f.totalClass = QStringLiteral("TfrmRuKuHuiZongChaXun");
        f.totalCaption = QStringLiteral("入库汇总查询");
        f.viewClass = QStringLiteral("TfrmViewRuKuDan");
        f.viewCaption = QStringLiteral("入库查看");
        f.positiveText = QStringLiteral("进货");
        f.negativeText = QStringLiteral("退货");
        break;
    case Member::StockOut:
        f.category = 2;
        f.lineClass = QStringLiteral("TfrmChuKuMingXiChaXun");
        f.lineCaption = QStringLiteral("出库明细查询");
        f.totalClass = QStringLiteral("TfrmChuKuHuiZongChaXun");
        f.totalCaption = QStringLiteral("出库汇总查询");
        f.viewClass = QStringLiteral("TfrmViewChuKuDan");
        f.viewCaption = QStringLiteral("出库单查看");
        f.directionSign = -1;
        // Issued goods (−1) count positive: "领出" in black, "退还" in red.
        f.positiveText = QStringLiteral("退还");
        f.negativeText = QStringLiteral("领出");
        f.redDirection = 1;
        break;
    case Member::Transfer:
        f.category = 3;
        f.lineClass = QStringLiteral("TfrmDiaoBoMingXiChaXun");
        f.lineCaption = QStringLiteral("调拨明细查询");
        f.totalClass = QStringLiteral("TfrmDiaoBoHuiZongChaXun");
        f.totalCaption = QStringLiteral("调拨汇总查询");
        f.viewClass = QStringLiteral("TfrmViewDiaoBoDan");
        f.viewCaption = QStringLiteral("调拨单查看");
        f.positiveText = QStringLiteral("拨出");
        f.negativeText = QStringLiteral("退拨");
        break;
    case Member::DirectDelivery:
        f.category = 6;
        f.lineClass = QStringLiteral("TfrmZhiBoMingXiChaXun");
        f.lineCaption = QStringLiteral("直拨明细查询");
        f.totalClass = QStringLiteral("TfrmZhiBoHuiZongChaXun");
        f.totalCaption = QStringLiteral("直拨汇总查询");
        f.positiveText = QStringLiteral("拨入");
        f.negativeText = QStringLiteral("退拨");
        break;
    }
    return f;
}

QList<DocumentFamily> DocumentFamily::all()
{
    return {of(Member::StockIn), of(Member::StockOut), of(Member::Transfer), of(Member::DirectDelivery)};
}

std::optional<DocumentFamily> DocumentFamily::ofClass(const QString &className)
{
    for (const DocumentFamily &f : all()) {
        if (f.lineClass.compare(className, Qt::CaseInsensitive) == 0 || f.totalClass.compare(className, Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

QString DocumentFamily::directionText(const QVariant &direction) const
{
    if (direction.isNull())
        return QString();
    if (member == Member::StockOut)
        return direction.toInt() == -1 ? negativeText : positiveText;
    return direction.toInt() == 1 ? positiveText : negativeText;
}

namespace {

QDate noDate(const QDate &)
{
    return QDate();
}

// A key written into the statement unquoted (a type or supplier id): digits only, else the box
// names no valid row.
QString numericKey(const QString &key, const QString &boxCaption)
{
    bool ok = false;
    key.toLongLong(&ok);
    if (!ok)
        throw QueryInputError(QStringLiteral("“%1”中的内容不是列表中的项目，请重新选择!").arg(boxCaption));
    return key;
}

// One kind of condition of the family's statements, in the order a member appends them.
enum class Condition { Dates, Warehouse, Outlet, Department, Person, Supplier, Type, Goods, Mnemonic, Category, DocumentNo, Handler, Notes };

QString typedText(const QueryFilterValues &values, const QString &name)
{
    return values.value(name).text;
}

QString conditionOf(Condition c, const DocumentFamily &family, const QueryFilterValues &v, const GoodsFilters &goods)
{
    switch (c) {
    case Condition::Dates: {
        const QString begin = StockLists::dateText(v, Dates, false, QStringLiteral("日期(始)"));
        const QString end = StockLists::dateText(v, Dates, true, QStringLiteral("日期(止)"));
        QString out;
        if (!begin.isEmpty())
            out += QStringLiteral(" And (DJ.DJ_DanJuRiQi>=%1)").arg(db::sqlQuote(begin));
        if (!end.isEmpty())
            out += QStringLiteral(" And (DJ.DJ_DanJuRiQi<=%1)").arg(db::sqlQuote(end));
        return out;
    }
    case Condition::Warehouse:
        if (!family.hasWarehouse() || v.index(Warehouse) < 0)
            return QString();
        return QStringLiteral(" And (DJ.DJ_CangKuNo=%1)").arg(db::sqlQuote(v.code(Warehouse)));
    case Condition::Outlet:
        if (!family.hasOutlet() || v.index(Outlet) < 0)
            return QString();
        return QStringLiteral(" And (DJ.DJ_ChuPinDianNo=%1)").arg(db::sqlQuote(v.code(Outlet)));
    case Condition::Department:
        if (!family.hasReceiver() || v.index(Department) <= 0)
            return QString();
        return QStringLiteral(" And (DJ.DJ_LingYongBuMenBianHao Like %1)").arg(controls::sqlLikePrefix(v.code(Department)));
    case Condition::Person:
        if (!family.hasReceiver())
            return QString();
        if (const auto key = StockLists::lookupKey(v, Person, QStringLiteral("领用人")))
            return QStringLiteral(" And (DJ.DJ_LingYongRenDangAnID=%1)").arg(db::sqlQuote(*key));
        return QString();
    case Condition::Supplier:
        if (!family.hasSupplier())
            return QString();
        if (const auto key = StockLists::lookupKey(v, Supplier, QStringLiteral("供应商")))
            return QStringLiteral(" And (DJ.DJ_GongYingShangID=%1)").arg(numericKey(*key, QStringLiteral("供应商")));
        return QString();
    case Condition::Type:
        if (!family.hasType())
            return QString();
        if (const auto key = StockLists::lookupKey(v, Type, QStringLiteral("类型")))
            return QStringLiteral(" And (DJ.DJ_DanJuLeiXing=%1)").arg(numericKey(*key, QStringLiteral("类型")));
        return QString();
    case Condition::Goods:
        return goods.goodsCondition(v, QStringLiteral("DJMX.HP_No"));
    case Condition::Mnemonic:
        return goods.mnemonicCondition(v);
    case Condition::Category:
        return goods.categoryCondition(v);
    case Condition::DocumentNo:
        return typedText(v, DocumentNo).isEmpty() ? QString()
                                                  : QStringLiteral(" And (DJ.DJ_DanJuHao=%1)").arg(db::sqlQuote(typedText(v, DocumentNo)));
    case Condition::Handler:
        return typedText(v, Handler).isEmpty() ? QString()
                                               : QStringLiteral(" And (DJ.DJ_JingShouRen=%1)").arg(db::sqlQuote(typedText(v, Handler)));
    case Condition::Notes: {
        QString out;
        if (!typedText(v, DocumentNote).isEmpty())
            out += QStringLiteral(" And (DJ.DJ_BeiZhu Like %1)").arg(controls::sqlLikeContains(typedText(v, DocumentNote)));
        if (!typedText(v, LineNote).isEmpty())
            out += QStringLiteral(" And (DJMX.DJMX_BeiZhu Like %1)").arg(controls::sqlLikeContains(typedText(v, LineNote)));
        return out;
    }
    }
    return QString();
}

QList<Condition> lineOrder(Member m)
{
    using C = Condition;
    switch (m) {
    case Member::StockIn:
        return {C::Dates, C::Warehouse, C::Supplier, C::Type, C::Goods, C::Mnemonic, C::DocumentNo, C::Category, C::Handler, C::Notes};
    case Member::StockOut:
        return {C::Dates, C::Warehouse, C::Department, C::Person, C::Type, C::Category, C::Goods, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    case Member::Transfer:
        return {C::Dates, C::Warehouse, C::Outlet, C::Category, C::Goods, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    case Member::DirectDelivery:
        return {C::Dates, C::Outlet, C::Supplier, C::Goods, C::Category, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    }
    return {};
}

QList<Condition> totalOrder(Member m)
{
    using C = Condition;
    switch (m) {
    case Member::StockIn:
        return {C::Dates, C::Warehouse, C::Supplier, C::Type, C::Goods, C::Mnemonic, C::Category, C::DocumentNo, C::Handler, C::Notes};
    case Member::StockOut:
        return {C::Dates, C::Warehouse, C::Department, C::Person, C::Category, C::Type, C::Goods, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    case Member::Transfer:
        return {C::Dates, C::Warehouse, C::Outlet, C::Category, C::Goods, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    case Member::DirectDelivery:
        return {C::Dates, C::Outlet, C::Supplier, C::Category, C::Goods, C::Mnemonic, C::DocumentNo, C::Handler, C::Notes};
    }
    return {};
}

QString conditions(const QList<Condition> &order, const DocumentFamily &f, const QueryFilterValues &v, const GoodsFilters &goods)
{
    QString out;
    for (Condition c : order)
        out += conditionOf(c, f, v, goods);
    return out;
}

// The signed quantity and amount of a line from the family's point of view.
QString signedQuantity(const DocumentFamily &f)
{
    return f.directionSign < 0 ? QStringLiteral("DJMX.DJMX_ShuLiang*(-DJ.DJ_FangXiang)") : QStringLiteral("DJMX.DJMX_ShuLiang*DJ.DJ_FangXiang");
}

QString signedAmount(const DocumentFamily &f)
{
    return f.directionSign < 0 ? QStringLiteral("(-DJ.DJ_FangXiang)*DJMX.DJMX_JinE") : QStringLiteral("DJ.DJ_FangXiang*DJMX.DJMX_JinE");
}

QString categoryAndFlag(const DocumentFamily &f)
{
    return QStringLiteral(" Where (DJ.DJ_DanJuLeiBie=%1) And (DJ.DJ_JieZhuanBiaoZhi=0) ").arg(f.category);
}

} // namespace

QString DocumentFamily::lineStatement(const QueryFilterValues &values, const GoodsFilters &goods) const
{
    QString select = QStringLiteral("Select ");
    QString from = QStringLiteral(" From CK_HuoPin HP Inner Join CK_DanJuMingXi DJMX On DJMX.HP_No=HP.HP_No"
                                  " Inner Join CK_DanJu DJ On DJ.DJ_ID=DJMX.DJ_ID");
    if (member != Member::DirectDelivery)
        select += QStringLiteral("DJ.DJ_ID,");
    select += QStringLiteral("DJ.DJ_DanJuRiQi,DJ.DJ_No,DJ.DJ_FangXiang,DJ.DJ_DanJuHao,DJ.DJ_BeiZhu,");
    switch (member) {
    case Member::StockIn:
        select += QStringLiteral("RKDLX.RKDLX_Name,");
        from += QStringLiteral(" Inner Join CK_RuKuDanLeiXing RKDLX On RKDLX.RKDLX_ID=DJ.DJ_DanJuLeiXing");
        break;
    case Member::StockOut:
        select += QStringLiteral("CKDLX.CKDLX_Name,BM.BM_Name,DA.DA_XingMing,");
        from += QStringLiteral(" Inner Join CK_ChuKuDanLeiXing CKDLX On CKDLX.CKDLX_ID=DJ.DJ_DanJuLeiXing"
                               " Left Join RS_BuMen BM On BM.BM_No=DJ.DJ_LingYongBuMenBianHao"
                               " Left Join RS_DangAn DA On DA.DA_ID=DJ.DJ_LingYongRenDangAnID");
        break;
    case Member::Transfer:
        select += QStringLiteral("CK.CK_Name,PFS.PFS_Name,");
        from += QStringLiteral(" Inner Join CK_CangKu CK On CK.CK_No=DJ.DJ_CangKuNo"
                               " Inner Join PrintFoodSet PFS On PFS.PFS_No=DJ.DJ_ChuPinDianNo");
        break;
    case Member::DirectDelivery:
        break;
    }
    select += QStringLiteral("HP.HP_No,HP.HP_Name,HP.HP_PinPai,HP.HP_GuiGe,HP.HP_DanWei,%1 ShuLiang,DJMX.DJMX_DanJia,%2 JinE,DJMX.DJMX_BeiZhu")
                  .arg(signedQuantity(*this), signedAmount(*this));
    QString sql = select + from + categoryAndFlag(*this) + conditions(lineOrder(member), *this, values, goods);
    if (member == Member::StockOut)
        sql += QStringLiteral(" Order By HP.HP_No,DJ.DJ_DanJuRiQi");
    return sql;
}

QString DocumentFamily::totalStatement(const QueryFilterValues &values, const GoodsFilters &goods) const
{
    return QStringLiteral("Select HP.HP_No,HP.HP_Name,HP.HP_PinPai,HP.HP_GuiGe,HP.HP_DanWei,Sum(%1) ShuLiang,Sum(%2) JinE,"
                          "Count(DJMX.DJMX_ID) CountOfDanJu"
                          " From CK_HuoPin HP Inner Join CK_DanJuMingXi DJMX On DJMX.HP_No=HP.HP_No"
                          " Inner Join CK_DanJu DJ On DJ.DJ_ID=DJMX.DJ_ID")
               .arg(signedQuantity(*this), signedAmount(*this))
         + categoryAndFlag(*this) + conditions(totalOrder(member), *this, values, goods)
         + QStringLiteral(" Group By HP.HP_No,HP.HP_Name,HP.HP_PinPai,HP.HP_GuiGe,HP.HP_DanWei");
}

namespace {

// The filters of a member's windows, in the order the panel shows them.
QList<QueryFilter> familyFilters(const DocumentFamily &f, const GoodsFilters &goods)
{
    QList<QueryFilter> out;
    out << QueryFilter::dateRange(Dates, QStringLiteral("日期(始):"), QStringLiteral("日期(止):"), noDate, noDate);
    if (f.hasWarehouse())
        out << StockLists::warehouses(Warehouse, f.member == Member::Transfer ? QStringLiteral("调出仓库:") : QStringLiteral("仓库:"));
    if (f.hasOutlet())
        out << StockLists::outlets(Outlet, f.member == Member::Transfer ? QStringLiteral("调入吧台:") : QStringLiteral("拨入吧台:"));
    if (f.hasSupplier())
        out << QueryFilter::lookupBox(Supplier, QStringLiteral("供应商:"), StockLists::suppliers());
    if (f.member == Member::StockIn)
        out << QueryFilter::lookupBox(Type, QStringLiteral("类型:"), StockLists::stockInTypes());
    if (f.member == Member::StockOut) {
        out << QueryFilter::lookupBox(Type, QStringLiteral("类型:"), StockLists::stockOutTypes());
        out << StockLists::departments(Department, QStringLiteral("领用部门:"));
        out << QueryFilter::lookupBox(Person, QStringLiteral("领用人:"), StockLists::staff());
    }
    out << goods.filters();
    out << QueryFilter::text(DocumentNo, QStringLiteral("单号:"));
    out << StockLists::handlers(Handler, QStringLiteral("经手人:"));
    out << QueryFilter::text(DocumentNote, QStringLiteral("单据备注:"));
    out << QueryFilter::text(LineNote, QStringLiteral("明细备注:"));
    return out;
}

// "&R.重置": every filter but the warehouse back to empty; the department to "(全部)", no outlet.
QueryAction documentResetAction(const DocumentFamily &f)
{
    QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.dateBoxes = QueryAction::DateBoxes::Unread; // sets the boxes
    reset.run = [f](QueryWindow &w) {
        controls::QueryFilterBar *bar = w.filterBar();
        bar->setDates(Dates, QDate(), QDate());
        for (const QString &name : {Supplier, Type, Person, GoodsFilters::Goods, GoodsFilters::Mnemonic, GoodsFilters::Category,
                                    DocumentNo, DocumentNote, LineNote})
            bar->setText(name, QString());
        if (QComboBox *handler = bar->listBox(Handler)) {
            handler->setCurrentIndex(-1);
            handler->setEditText(QString());
        }
        if (f.hasReceiver())
            bar->setIndex(Department, 0);
        if (f.hasOutlet())
            bar->setIndex(Outlet, -1);
    };
    return reset;
}

void commonParts(QueryWindowDescription &d, const DocumentFamily &f, const GoodsFilters &goods)
{
    d.filters = familyFilters(f, goods);
    d.filterTitle = QStringLiteral("查询条件");
    d.quietListFailures = true;
    d.quietFailures = true; // a query that fails leaves the grid empty
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;
    d.actions << documentResetAction(f);
}

GridColumn money(const QString &field, const QString &caption)
{
    return GridColumn(field, caption, QStringLiteral("0.00")).withSum(QStringLiteral("0.00"));
}

} // namespace

QueryWindowDescription DocumentFamily::lineWindow() const
{
    const DocumentFamily f = *this;
    const GoodsFilters goods(GoodsFilters::OnCancel::Clear);
    QueryWindowDescription d;
    d.title = lineCaption;
    commonParts(d, f, goods);
    d.statement = [f, goods](const QueryFilterValues &v, const controls::QueryContext &) { return f.lineStatement(v, goods); };

    const auto titleSortOff = [f](const QString &caption) {
        switch (f.member) {
        case Member::StockIn:
            return caption == QStringLiteral("单据备注");
        case Member::StockOut:
            return caption == QStringLiteral("单价") || caption == QStringLiteral("单据备注") || caption == QStringLiteral("领用部门")
                || caption == QStringLiteral("领用人");
        case Member::Transfer:
            return caption == QStringLiteral("单价") || caption == QStringLiteral("单据备注");
        case Member::DirectDelivery:
            return caption == QStringLiteral("单据号") || caption == QStringLiteral("单价") || caption == QStringLiteral("金额")
                || caption == QStringLiteral("单据备注") || caption == QStringLiteral("明细备注");
        }
        return false;
    };
    QList<GridColumn> columns;
    columns << GridColumn(QStringLiteral("DJ_DanJuRiQi"), QStringLiteral("单据日期"), QStringLiteral("yyyy-MM-dd"));
    const bool plainNo = member == Member::StockIn || member == Member::StockOut;
    columns << GridColumn(QStringLiteral("DJ_No"), plainNo ? QStringLiteral("No") : QStringLiteral("单据号"));
    if (plainNo)
        columns << GridColumn(QStringLiteral("DJ_DanJuHao"), QStringLiteral("单号"));
    columns << GridColumn(QStringLiteral("DJ_FangXiang"), QStringLiteral("方向"))
                   .withAlignment(Qt::AlignCenter)
                   .withDisplayText([f](const QVariant &v) { return f.directionText(v); });
    if (member == Member::StockIn)
        columns << GridColumn(QStringLiteral("RKDLX_Name"), QStringLiteral("类型"));
    if (member == Member::StockOut)
        columns << GridColumn(QStringLiteral("CKDLX_Name"), QStringLiteral("类型"));
    if (member == Member::Transfer)
        columns << GridColumn(QStringLiteral("CK_Name"), QStringLiteral("仓库")) << GridColumn(QStringLiteral("PFS_Name"), QStringLiteral("吧台"));
    columns << GridColumn(QStringLiteral("HP_No"), QStringLiteral("货号"), QStringLiteral("00000"))
            << GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品名")) << GridColumn(QStringLiteral("HP_PinPai"), QStringLiteral("品牌"))
            << GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")) << GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位"))
            << GridColumn(QStringLiteral("DJMX_DanJia"), QStringLiteral("单价"), QStringLiteral("0.0000"))
            << money(QStringLiteral("ShuLiang"), QStringLiteral("数量")) << money(QStringLiteral("JinE"), QStringLiteral("金额"))
            << GridColumn(QStringLiteral("DJ_BeiZhu"), QStringLiteral("单据备注"))
            << GridColumn(QStringLiteral("DJMX_BeiZhu"), QStringLiteral("明细备注"));
    if (member == Member::StockOut)
        columns << GridColumn(QStringLiteral("BM_Name"), QStringLiteral("领用部门")) << GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("领用人"));
    for (GridColumn &c : columns) {
        if (titleSortOff(c.caption))
            c.withoutTitleSort();
    }
    d.columns = controls::QueryColumns::fromDeclared(columns);
    const int red = redDirection;
    d.columns.rowTextColour = {QStringLiteral("DJ_FangXiang"),
                               [red](const QVariant &v) { return !v.isNull() && v.toInt() == red ? QColor(Qt::red) : QColor(); }};

    if (!viewClass.isEmpty()) {
        QueryAction view;
        view.run = [f](QueryWindow &w) {
            const QVariant id = w.currentValue(QStringLiteral("DJ_ID"));
            if (id.isNull())
                return;
            // The document may have been deleted since the query ran.
            db::Dataset check(w.context().connection);
            check.setSql(QStringLiteral("Select Count(*) N From CK_DanJu Where DJ_ID=%1").arg(id.toLongLong()));
            check.open();
            if (check.fieldByName(QStringLiteral("N")).asInteger() == 0) {
                ShowMsg(QStringLiteral("该单据已不存在!"), MB_ICONINFORMATION);
                return;
            }
            WindowRegistry::showModal({f.viewClass, f.viewCaption, true, id.toString()}, &w);
        };
        d.doubleClick = view;
    }
    return d;
}

QueryWindowDescription DocumentFamily::totalWindow() const
{
    const DocumentFamily f = *this;
    const GoodsFilters goods(GoodsFilters::OnCancel::Clear);
    QueryWindowDescription d;
    d.title = totalCaption;
    commonParts(d, f, goods);
    d.statement = [f, goods](const QueryFilterValues &v, const controls::QueryContext &) { return f.totalStatement(v, goods); };
    GridColumn amount = money(QStringLiteral("JinE"), QStringLiteral("金额"));
    if (member == Member::DirectDelivery)
        amount.withoutTitleSort();
    d.columns = controls::QueryColumns::fromDeclared(
        {GridColumn(QStringLiteral("HP_No"), QStringLiteral("货号"), QStringLiteral("00000")),
         GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品名")), GridColumn(QStringLiteral("HP_PinPai"), QStringLiteral("品牌")),
         GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")), GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")),
         money(QStringLiteral("ShuLiang"), QStringLiteral("数量")), amount,
         GridColumn(QStringLiteral("CountOfDanJu"), QStringLiteral("笔数"), QStringLiteral("0")).withSum(QStringLiteral("0"))});
    if (drillsDown()) {
        QueryAction drill; // needs a row: an empty or never-filled grid does nothing
        drill.run = [f](QueryWindow &w) {
            const QVariant goodsNumber = w.currentValue(QStringLiteral("HP_No"));
            if (goodsNumber.isNull())
                return;
            WindowRequest request{f.lineClass, f.lineCaption, true, QString(), carriedFilters(w.queriedValues(), goodsNumber)};
            WindowRegistry::showModal(request, &w);
        };
        d.doubleClick = drill;
    }
    return d;
}

namespace Carried {
using filter_keys::Begin;
using filter_keys::End;
const QString Warehouse = QStringLiteral("warehouse");
const QString Outlet = QStringLiteral("outlet");
const QString Type = QStringLiteral("type");
const QString Goods = QStringLiteral("goods");
using filter_keys::Department;
const QString Person = QStringLiteral("person");
const QString DocumentNote = QStringLiteral("documentNote");
const QString LineNote = QStringLiteral("lineNote");
} // namespace Carried

QVariantMap DocumentFamily::carriedFilters(const QueryFilterValues &v, const QVariant &goodsNumber)
{
    QVariantMap o;
    const FilterValue dates = v.value(Dates);
    o.insert(Carried::Begin, dates.begin);
    o.insert(Carried::End, dates.end);
    if (v.index(DocumentFilters::Warehouse) >= 0)
        o.insert(Carried::Warehouse, v.code(DocumentFilters::Warehouse));
    if (v.index(DocumentFilters::Outlet) >= 0)
        o.insert(Carried::Outlet, v.code(DocumentFilters::Outlet));
    if (!v.value(DocumentFilters::Type).code.isEmpty())
        o.insert(Carried::Type, v.value(DocumentFilters::Type).code);
    if (v.contains(DocumentFilters::Department))
        o.insert(Carried::Department, v.code(DocumentFilters::Department));
    if (!v.value(DocumentFilters::Person).code.isEmpty())
        o.insert(Carried::Person, v.value(DocumentFilters::Person).code);
    o.insert(Carried::Goods, goodsNumber);
    if (!v.value(DocumentFilters::DocumentNote).text.isEmpty())
        o.insert(Carried::DocumentNote, v.value(DocumentFilters::DocumentNote).text);
    if (!v.value(DocumentFilters::LineNote).text.isEmpty())
        o.insert(Carried::LineNote, v.value(DocumentFilters::LineNote).text);
    return o;
}

namespace {

// Chooses the item of a list whose code is `code`; none when no item has it.
void chooseCode(controls::QueryFilterBar &bar, const QString &name, const QString &code)
{
    const QList<controls::FilterChoice> choices = bar.choices(name);
    int index = -1;
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].code == code) {
            index = i;
            break;
        }
    }
    bar.setIndex(name, index);
}

} // namespace

void DocumentFamily::applyCarriedFilters(QueryWindow &lines, const QVariantMap &o)
{
    controls::QueryFilterBar &bar = *lines.filterBar();
    bar.setDates(Dates, o.value(Carried::Begin).toDate(), o.value(Carried::End).toDate());
    if (o.contains(Carried::Warehouse))
        chooseCode(bar, DocumentFilters::Warehouse, o.value(Carried::Warehouse).toString());
    if (o.contains(Carried::Outlet))
        chooseCode(bar, DocumentFilters::Outlet, o.value(Carried::Outlet).toString());
    if (o.contains(Carried::Type))
        bar.setKeyValue(DocumentFilters::Type, o.value(Carried::Type));
    if (o.contains(Carried::Department))
        chooseCode(bar, DocumentFilters::Department, o.value(Carried::Department).toString());
    if (o.contains(Carried::Person))
        bar.setKeyValue(DocumentFilters::Person, o.value(Carried::Person));
    if (o.contains(Carried::Goods))
        bar.setKeyValue(GoodsFilters::Goods, o.value(Carried::Goods));
    if (o.contains(Carried::DocumentNote))
        bar.setText(DocumentFilters::DocumentNote, o.value(Carried::DocumentNote).toString());
    if (o.contains(Carried::LineNote))
        bar.setText(DocumentFilters::LineNote, o.value(Carried::LineNote).toString());
    lines.runQuery();
}

} // namespace stock
