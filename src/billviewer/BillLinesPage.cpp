#include "billviewer/BillLinesPage.h"

#include "bills/BillLineColors.h"
#include "billviewer/BillViewStatements.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using controls::GridColumn;

QList<GridColumn> summaryColumns()
{
    return {GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("项目名称")).withWidth(160).withCount(),
            GridColumn(QStringLiteral("F_Price"), QStringLiteral("单价"), QStringLiteral("0.00")).withWidth(70),
            GridColumn(QStringLiteral("F_Quantity"), QStringLiteral("数量"), QStringLiteral("0.##")).withWidth(50),
            GridColumn(QStringLiteral("F_Monad"), QStringLiteral("单位")).withWidth(50),
            GridColumn(QStringLiteral("F_Money"), QStringLiteral("金额"), QStringLiteral("0.00")).withWidth(80),
            GridColumn(QStringLiteral("FreeFlag"), QStringLiteral("赠")).asCheckBox().withWidth(30),
            GridColumn(QStringLiteral("F_FreeClerkName"), QStringLiteral("赠送人"))};
}

QList<GridColumn> detailColumns()
{
    return {GridColumn(QStringLiteral("F_IfPrinted"), QStringLiteral("出品")).asCheckBox().withWidth(36),
            GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("项目名称")).withWidth(160).withCount(),
            GridColumn(QStringLiteral("F_Price"), QStringLiteral("单价"), QStringLiteral("0.00")).withWidth(70),
            GridColumn(QStringLiteral("F_Quantity"), QStringLiteral("数量"), QStringLiteral("0.##")).withWidth(50),
            GridColumn(QStringLiteral("F_Monad"), QStringLiteral("单位")).withWidth(50),
            GridColumn(QStringLiteral("F_DisRate"), QStringLiteral("折扣"), QStringLiteral("0.00;-0.00")).withWidth(50),
            GridColumn(QStringLiteral("F_Money"), QStringLiteral("金额"), QStringLiteral("0.00")).withWidth(80),
            GridColumn(QStringLiteral("ReturnFlag"), QStringLiteral("退")).asCheckBox().withWidth(30),
            GridColumn(QStringLiteral("SettleFlag"), QStringLiteral("结")).asCheckBox().withWidth(30),
            GridColumn(QStringLiteral("FreeFlag"), QStringLiteral("赠")).asCheckBox().withWidth(30),
            GridColumn(QStringLiteral("F_InputTime"), QStringLiteral("时间"), QStringLiteral("hh:mm")).withWidth(50),
            GridColumn(QStringLiteral("F_InputClerk"), QStringLiteral("落单人")),
            GridColumn(QStringLiteral("F_InputLocate"), QStringLiteral("地点")),
            GridColumn(QStringLiteral("F_FreeClerkName"), QStringLiteral("赠送人")),
            GridColumn(QStringLiteral("F_TransClerk"), QStringLiteral("传菜人")),
            GridColumn(QStringLiteral("F_CancelCheckOutTimes"), QStringLiteral("反结账")),
            GridColumn(QStringLiteral("F_InputGroupID"), QStringLiteral("落单ID")),
            GridColumn(QStringLiteral("F_Note"), QStringLiteral("备注"))};
}

QWidget *legendWidget(const QList<BillLineColors::LegendEntry> &entries, QWidget *parent)
{
    auto *legend = new QWidget(parent);
    auto *row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    for (const BillLineColors::LegendEntry &entry : entries) {
        auto *label = new QLabel(entry.caption, legend);
        label->setObjectName(QStringLiteral("legend_") + entry.caption);
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background: %1; padding: 1px 6px;").arg(ColorFromBgr(entry.bgr).name()));
        row->addWidget(label);
    }
    return legend;
}

} // namespace

BillLinesPage::BillLinesPage(QWidget *parent)
    : BillLinesPage(BillLinesOptions{}, parent)
{
}

BillLinesPage::BillLinesPage(const BillLinesOptions &options, QWidget *parent)
    : QWidget(parent)
    , qryFolio(new db::Dataset(nullptr, this))
    , m_options(options)
{
    rbSummary = new QRadioButton(QStringLiteral("汇总帐务"), this);
    rbDetail = new QRadioButton(QStringLiteral("明细帐务"), this);
    (options.startsDetailed ? rbDetail : rbSummary)->setChecked(true);
    edtTransInRoom = new QLineEdit(this);
    edtChangeTime = new QLineEdit(this);
    for (QLineEdit *edit : {edtTransInRoom, edtChangeTime})
        edit->setReadOnly(true);
    edtTransInRoom->setMaximumWidth(80);
    edtChangeTime->setMaximumWidth(130);

    auto *top = new QHBoxLayout;
    top->addWidget(rbSummary);
    top->addWidget(rbDetail);
    top->addSpacing(12);
    auto *transInRoomLabel = new QLabel(QStringLiteral("转出房台"), this);
    auto *changeTimeLabel = new QLabel(QStringLiteral("转房时间"), this);
    top->addWidget(transInRoomLabel);
    top->addWidget(edtTransInRoom);
    top->addWidget(changeTimeLabel);
    top->addWidget(edtChangeTime);
    for (QWidget *transfer : {static_cast<QWidget *>(transInRoomLabel), static_cast<QWidget *>(edtTransInRoom),
                              static_cast<QWidget *>(changeTimeLabel), static_cast<QWidget *>(edtChangeTime)})
        transfer->setVisible(options.showsTransfer);
    top->addStretch();
    top->addWidget(legendWidget(options.legend, this));

    grdFolio = new controls::ResultGrid(this);
    grdFolio->setDataset(qryFolio);
    grdFolio->setColumns(options.startsDetailed ? detailColumns() : summaryColumns());
    grdFolio->view()->setItemDelegate(new RowColorDelegate([this](int row) { return rowColor(row); }, grdFolio));
    emptyText = new controls::GridEmptyText(grdFolio, QStringLiteral("无消费明细"));

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("消费分析"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chtConsume = new QChartView(chart, this);
    chtConsume->setMinimumWidth(260);
    chtConsume->setRenderHint(QPainter::Antialiasing);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(grdFolio);
    splitter->addWidget(chtConsume);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    chtConsume->setVisible(options.showsChart);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);

    attachAfterScroll();
    connect(rbDetail, &QRadioButton::toggled, this, &BillLinesPage::viewChanged);
}

void BillLinesPage::setBill(const QString &quotedId, bool isHistory)
{
    m_quotedId = quotedId;
    m_isHistory = isHistory;
}

bool BillLinesPage::isDetailView() const
{
    return rbDetail->isChecked();
}

void BillLinesPage::viewChanged()
{
    if (!m_quotedId.isEmpty() && qryFolio->isActive())
        loadLines();
}

bool BillLinesPage::loadLines()
{
    detachAfterScroll();
    qryFolio->close();
    const bool detail = isDetailView();
    grdFolio->setColumns(detail ? detailColumns() : summaryColumns());
    qryFolio->setConnection(Sysset ? &Sysset->acOkSys : nullptr);
    qryFolio->setSql(detail ? BillViewStatements::detailLines(m_quotedId, m_isHistory)
                            : BillViewStatements::summaryLines(m_quotedId, m_isHistory, m_options.itemFlags));
    if (!OpenQuerySafe(*qryFolio)) {
        // Nothing to act on: whoever follows the lines hears of it.
        emit lineScrolled();
        return false;
    }
    attachAfterScroll();
    emit lineScrolled();
    return true;
}

void BillLinesPage::clearLines()
{
    detachAfterScroll();
    qryFolio->close();
    attachAfterScroll();
    emit lineScrolled();
}

void BillLinesPage::attachAfterScroll()
{
    if (!m_afterScroll)
        m_afterScroll = connect(qryFolio, &db::Dataset::currentChanged, this, &BillLinesPage::lineScrolled);
}

void BillLinesPage::detachAfterScroll()
{
    disconnect(m_afterScroll);
    m_afterScroll = {};
}

QVariant BillLinesPage::currentLineValue(const QString &field) const
{
    const int column = qryFolio->fieldIndex(field);
    if (!qryFolio->isActive() || qryFolio->isEmpty() || qryFolio->currentIndex() < 0 || column < 0)
        return QVariant();
    return qryFolio->currentValue(column);
}

QColor BillLinesPage::rowColor(int row) const
{
    if (!isDetailView() || !qryFolio->isActive())
        return {};
    return BillLineColors::rowColor(*qryFolio, row);
}

void BillLinesPage::showTransfer(const db::Dataset *header)
{
    if (!header) {
        edtTransInRoom->clear();
        edtChangeTime->clear();
        return;
    }
    edtTransInRoom->setText(header->fieldByName(QStringLiteral("MT_TransInRoomNo")).asString().trimmed());
    const db::Field changed = header->fieldByName(QStringLiteral("MT_ChangeDateTime"));
    edtChangeTime->setText(changed.isNull() ? QString() : changed.asDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void BillLinesPage::loadChart()
{
    db::Dataset query(Sysset ? &Sysset->acOkSys : nullptr);
    query.setSql(BillViewStatements::consumptionBySumGroup(m_quotedId, m_isHistory));
    if (!OpenQuerySafe(query))
        return;
    QChart *chart = chtConsume->chart();
    chart->removeAllSeries();
    auto *series = new QPieSeries;
    series->setName(QStringLiteral("消费金额"));
    const int labelColumn = query.fieldIndex(QStringLiteral("FDS_SumName"));
    const int valueColumn = query.fieldIndex(QStringLiteral("SumMoney"));
    for (int row = 0; row < query.recordCount(); ++row) {
        const QString label = query.valueAt(row, labelColumn).toString();
        const double value = db::FieldValue::numberOf(query.valueAt(row, valueColumn)).value_or(0.0);
        series->append(label, value);
    }
    series->setLabelsVisible(true);
    chart->addSeries(series);
}

QStringList BillLinesPage::chartLabels() const
{
    QStringList labels;
    for (QAbstractSeries *series : chtConsume->chart()->series()) {
        if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            for (QPieSlice *slice : pie->slices())
                labels << slice->label();
        }
    }
    return labels;
}

QList<double> BillLinesPage::chartValues() const
{
    QList<double> values;
    for (QAbstractSeries *series : chtConsume->chart()->series()) {
        if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            for (QPieSlice *slice : pie->slices())
                values << slice->value();
        }
    }
    return values;
}
