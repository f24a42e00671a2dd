#include "stock/StockDocumentView.h"

#include "controls/DBBtnEdit.h"
#include "controls/DepartmentChoices.h"
#include "controls/MaskDate.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/ReportComponent.h"
#include "core/ReportDesign.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace stock {

namespace {

using Kind = DocumentViewFamily::Kind;

const QString Minutes = QStringLiteral("yyyy-MM-dd hh:mm");

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

// A stamp drawn in code: the text in red inside a red ring, tilted as a hand stamp sits.
QPixmap stampPicture(const QString &text)
{
    QPixmap picture(96, 96);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(48, 48);
    painter.rotate(-15);
    const QColor red(200, 20, 20, 220);
    painter.setPen(QPen(red, 4));
    painter.drawEllipse(QPointF(0, 0), 40, 40);
    painter.setPen(QPen(red, 1.5));
    painter.drawEllipse(QPointF(0, 0), 34, 34);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 17 : 24);
    painter.setFont(font);
    painter.drawText(QRectF(-36, -18, 72, 36), Qt::AlignCenter, text);
    return picture;
}

TDBBtnEdit *lookupEdit(QWidget *parent, const QString &objectName, const QString &sql)
{
    auto *edit = new TDBBtnEdit(parent);
    edit->setObjectName(objectName);
    edit->setConnection(sharedConnection());
    edit->setKeyField(QStringLiteral("Code"));
    edit->setShowField(QStringLiteral("ShowName"));
    edit->setInputField(QStringLiteral("ShortCall"));
    if (!sql.isEmpty())
        edit->setSql({sql});
    return edit;
}

// Fills a choice box and its parallel codes from a two-column statement (code, name).
void fillChoices(QComboBox *box, QStringList &codes, db::Dataset &rows, const QString &codeField, const QString &nameField)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        box->addItem(rows.fieldByName(nameField).asString());
        codes << rows.fieldByName(codeField).asString();
    }
}

// Fills a name list with the distinct names of a CK_DanJu column, empty names left out. False when the
// list cannot be read (OpenQuerySafe: the list stays empty).
bool fillNames(QComboBox *box, const QString &field)
{
    box->clear();
    db::Dataset names(sharedConnection());
    names.setSql(QStringLiteral("Select Distinct ") + field + QStringLiteral(" from CK_DanJu"));
    if (!OpenQuerySafe(names))
        return false;
    for (names.first(); !names.eof(); names.next()) {
        const QString name = names.fieldByName(field).asString();
        if (!name.isEmpty())
            box->addItem(name);
    }
    return true;
}

// The entry whose code is `code` (codes compare as the database does), or none.
void chooseByCode(QComboBox *box, const QStringList &codes, const QString &code)
{
    int found = -1;
    for (int i = 0; i < codes.size(); ++i) {
        if (codes[i].trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}

QString codeAt(const QComboBox *box, const QStringList &codes)
{
    return box ? codes.value(box->currentIndex()) : QString();
}

} // namespace

DocumentViewFamily DocumentViewFamily::stockIn()
{
    return {Kind::StockIn, QStringLiteral("frmViewRuKuDan"), QStringLiteral("入库查看"), QStringLiteral("仓库:"),
            {QStringLiteral("收货"), QStringLiteral("退货")}, 1, QStringLiteral("11001"), false, false};
}

DocumentViewFamily DocumentViewFamily::stockOut()
{
    return {Kind::StockOut, QStringLiteral("frmViewChuKuDan"), QStringLiteral("出库单查看"), QStringLiteral("仓库:"),
            {QStringLiteral("领出"), QStringLiteral("退还")}, -1, QStringLiteral("11002"), false, false};
}

DocumentViewFamily DocumentViewFamily::transfer()
{
    return {Kind::Transfer, QStringLiteral("frmViewDiaoBoDan"), QStringLiteral("调拨单查看"), QStringLiteral("调出仓库:"),
            {QStringLiteral("拨出"), QStringLiteral("退拨")}, 1, QStringLiteral("11003"), true, true};
}

StockDocumentView::StockDocumentView(const DocumentViewFamily &family, QWidget *parent)
    : QDialog(parent)
    , m_family(family)
{
    setObjectName(family.objectName);
    setWindowTitle(family.caption);
    buildHeader();
    buildLines();
    buildFooter();
    resize(860, 560);

    QString businessDate;
    if (Sysset)
        Sysset->GetBusinessDate(businessDate);
    edtDate->setDate(QDate::fromString(businessDate, QStringLiteral("yyyy-MM-dd")));
    fillLists();
}

void StockDocumentView::buildHeader()
{
    auto *title = new QLabel(QStringLiteral("No."), this);
    lblDJNo = new QLabel(this);
    lblDJNo->setObjectName(QStringLiteral("lblDJNo"));
    for (QLabel *label : {title, lblDJNo}) {
        QFont font = label->font();
        font.setPointSize(font.pointSize() + 6);
        font.setBold(true);
        label->setFont(font);
    }

    edtDate = new TMaskDate(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    cbCangKu = new QComboBox(this);
    cbCangKu->setObjectName(QStringLiteral("cbCangKu"));
    cbFangXiang = new QComboBox(this);
    cbFangXiang->setObjectName(QStringLiteral("cbFangXiang"));
    cbFangXiang->addItems(m_family.directions);
    edtDanJuHao = new QLineEdit(this);
    edtDanJuHao->setObjectName(QStringLiteral("edtDanJuHao"));
    cbJingShouRen = new QComboBox(this);
    cbJingShouRen->setObjectName(QStringLiteral("cbJingShouRen"));
    cbJingShouRen->setEditable(true);
    edtBeiZhu = new QLineEdit(this);
    edtBeiZhu->setObjectName(QStringLiteral("edtBeiZhu"));

    // Each field as a caption and its box, in the family's order.
    QList<QPair<QString, QWidget *>> fields;
    fields << qMakePair(QStringLiteral("日期:"), static_cast<QWidget *>(edtDate))
           << qMakePair(m_family.warehouseCaption, static_cast<QWidget *>(cbCangKu));
    switch (m_family.kind) {
    case Kind::StockIn:
        edtLeiXing = lookupEdit(this, QStringLiteral("edtLeiXing"),
                                QStringLiteral("Select RKDLX_ID Code,RKDLX_Name ShowName,RKDLX_ID ShortCall from CK_RuKuDanLeiXing"));
        edtGongYingShang = lookupEdit(this, QStringLiteral("edtGongYingShang"),
                                      QStringLiteral("Select GYS_ID Code,GYS_Name ShowName,GYS_ZhuJiMa ShortCall from CK_GongYingShang"));
        cbSongHuoRen = new QComboBox(this);
        cbSongHuoRen->setObjectName(QStringLiteral("cbSongHuoRen"));
        cbSongHuoRen->setEditable(true);
        fields << qMakePair(QStringLiteral("类型:"), static_cast<QWidget *>(edtLeiXing))
               << qMakePair(QStringLiteral("供应商:"), static_cast<QWidget *>(edtGongYingShang))
               << qMakePair(QStringLiteral("方向:"), static_cast<QWidget *>(cbFangXiang))
               << qMakePair(QStringLiteral("单号:"), static_cast<QWidget *>(edtDanJuHao))
               << qMakePair(QStringLiteral("送货人:"), static_cast<QWidget *>(cbSongHuoRen))
               << qMakePair(QStringLiteral("经手人:"), static_cast<QWidget *>(cbJingShouRen))
               << qMakePair(QStringLiteral("备注:"), static_cast<QWidget *>(edtBeiZhu));
        break;
    case Kind::StockOut:
        edtLeiXing = lookupEdit(this, QStringLiteral("edtLeiXing"),
                                QStringLiteral("Select CKDLX_ID Code,CKDLX_Name ShowName,CKDLX_ID ShortCall from CK_ChuKuDanLeiXing"));
        cbBuMen = new QComboBox(this);
        cbBuMen->setObjectName(QStringLiteral("cbBuMen"));
        edtLingYongRen = lookupEdit(this, QStringLiteral("edtLingYongRen"), {}); // its statement comes with the lists
        fields << qMakePair(QStringLiteral("类型:"), static_cast<QWidget *>(edtLeiXing))
               << qMakePair(QStringLiteral("方向:"), static_cast<QWidget *>(cbFangXiang))
               << qMakePair(QStringLiteral("经手人:"), static_cast<QWidget *>(cbJingShouRen))
               << qMakePair(QStringLiteral("单号:"), static_cast<QWidget *>(edtDanJuHao))
               << qMakePair(QStringLiteral("备注:"), static_cast<QWidget *>(edtBeiZhu))
               << qMakePair(QStringLiteral("领用部门:"), static_cast<QWidget *>(cbBuMen))
               << qMakePair(QStringLiteral("领用人:"), static_cast<QWidget *>(edtLingYongRen));
        break;
    case Kind::Transfer:
        cbChuPinDian = new QComboBox(this);
        cbChuPinDian->setObjectName(QStringLiteral("cbChuPinDian"));
        fields << qMakePair(QStringLiteral("调入吧台:"), static_cast<QWidget *>(cbChuPinDian))
               << qMakePair(QStringLiteral("方向:"), static_cast<QWidget *>(cbFangXiang))
               << qMakePair(QStringLiteral("经手人:"), static_cast<QWidget *>(cbJingShouRen))
               << qMakePair(QStringLiteral("单号:"), static_cast<QWidget *>(edtDanJuHao))
               << qMakePair(QStringLiteral("备注:"), static_cast<QWidget *>(edtBeiZhu));
        break;
    }

    auto *grid = new QGridLayout;
    constexpr int FieldsPerRow = 3;
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / FieldsPerRow;
        const int column = (i % FieldsPerRow) * 2;
        grid->addWidget(new QLabel(fields[i].first, this), row, column, Qt::AlignRight);
        grid->addWidget(fields[i].second, row, column + 1);
        // The views only show the document; the transfer view's boxes take input that is never used.
        fields[i].second->setEnabled(m_family.headerEditable && fields[i].second != cbFangXiang);
    }

    imgShenHe = new QLabel(this);
    imgShenHe->setObjectName(QStringLiteral("imgShenHe"));
    imgShenHe->setPixmap(stampPicture(QStringLiteral("已审核")));
    imgTuiHuo = new QLabel(this);
    imgTuiHuo->setObjectName(QStringLiteral("imgTuiHuo"));
    imgTuiHuo->setPixmap(stampPicture(m_family.directions.value(1)));
    imgShenHe->hide();
    imgTuiHuo->hide();

    auto *number = new QHBoxLayout;
    number->addWidget(title);
    number->addWidget(lblDJNo);
    number->addStretch(1);
    auto *fieldsBox = new QVBoxLayout;
    fieldsBox->addLayout(number);
    fieldsBox->addLayout(grid);
    auto *header = new QHBoxLayout;
    header->addLayout(fieldsBox, 1);
    header->addWidget(imgTuiHuo);
    header->addWidget(imgShenHe);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
}

void StockDocumentView::buildLines()
{
    qryLines = new db::Dataset(sharedConnection(), this);
    grdLines = new controls::ResultGrid(this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    const QString priceFormat = m_family.amountFromPrice ? QString() : QStringLiteral("0.0000");
    const QString amountFormat = m_family.amountFromPrice ? QString() : QStringLiteral("0.00");
    grdLines->setColumns({
        controls::GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品名")).withWidth(160),
        controls::GridColumn(QStringLiteral("HP_GuiGe"), QStringLiteral("规格")).withWidth(80),
        controls::GridColumn(QStringLiteral("HP_DanWei"), QStringLiteral("单位")).withWidth(50),
        controls::GridColumn(QStringLiteral("DJMX_ShuLiang"), QStringLiteral("数量"), QStringLiteral("0.00"))
            .withWidth(80)
            .withSum(QStringLiteral("0.00")),
        controls::GridColumn(QStringLiteral("DJMX_DanJia"), QStringLiteral("单价"), priceFormat).withWidth(80),
        controls::GridColumn(QStringLiteral("DJMX_JinE"), QStringLiteral("金额"), amountFormat)
            .withWidth(90)
            .withSum(QStringLiteral("0.00")),
        controls::GridColumn(QStringLiteral("DJMX_BeiZhu"), QStringLiteral("备注")).withWidth(160),
    });
    grdLines->setDataset(qryLines);
    static_cast<QVBoxLayout *>(layout())->addWidget(grdLines, 1);
}

void StockDocumentView::buildFooter()
{
    btnPrint = new QPushButton(QStringLiteral("&P.打印"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnPrint, btnClose}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 30);
        buttons->addWidget(button);
    }
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (const QString &caption : {QStringLiteral("制单人:"), QStringLiteral("制单时间:"), QStringLiteral("审核人:"),
                                   QStringLiteral("审核时间:")}) {
        auto *panel = new QLabel(caption, status);
        panel->setMinimumWidth(180);
        status->addWidget(panel, 1);
        m_statusPanels << panel;
    }
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(buttons);
    layout->addWidget(status);

    connect(btnPrint, &QPushButton::clicked, this, &StockDocumentView::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &StockDocumentView::reject);
}

void StockDocumentView::fillLists()
{
    db::Connection *connection = sharedConnection();
    db::Dataset warehouses(connection);
    warehouses.open(QStringLiteral("Select CK_No,CK_Name From CK_CangKu"));
    fillChoices(cbCangKu, m_warehouseCodes, warehouses, QStringLiteral("CK_No"), QStringLiteral("CK_Name"));

    const bool handlers = fillNames(cbJingShouRen, QStringLiteral("DJ_JingShouRen"));
    switch (m_family.kind) {
    case Kind::StockIn:
        // The deliverers are read only after the handlers could be.
        if (handlers)
            fillNames(cbSongHuoRen, QStringLiteral("DJ_SongHuoRen"));
        break;
    case Kind::StockOut: {
        if (!handlers)
            break;
        // A blank first entry stands for no department.
        cbBuMen->addItem(QStringLiteral(" "));
        m_departmentCodes << QStringLiteral("-1");
        db::Dataset departments(connection);
        departments.setSql(QStringLiteral("Select * from RS_BuMen"));
        if (!OpenQuerySafe(departments))
            break;
        for (departments.first(); !departments.eof(); departments.next()) {
            cbBuMen->addItem(controls::dottedDepartmentName(departments.fieldByName(QStringLiteral("BM_Name")).asString(),
                                                            departments.fieldByName(QStringLiteral("BM_DengJi")).asInteger()));
            m_departmentCodes << departments.fieldByName(QStringLiteral("BM_No")).asString();
        }
        edtLingYongRen->setSql({QStringLiteral("Select DA_ID Code,DA_XingMing ShowName,DA_XingMingPinYin ShortCall from RS_DangAn")});
        cbFangXiang->setCurrentIndex(0);
        break;
    }
    case Kind::Transfer: {
        if (!handlers)
            break;
        db::Dataset outlets(connection);
        outlets.setSql(QStringLiteral("Select PFS_No,PFS_Name from PrintFoodSet  Where (PFS_WithStore=1) Order By PFS_No"));
        if (OpenQuerySafe(outlets))
            fillChoices(cbChuPinDian, m_outletCodes, outlets, QStringLiteral("PFS_No"), QStringLiteral("PFS_Name"));
        if (cbCangKu->count() > 0)
            cbCangKu->setCurrentIndex(0);
        break;
    }
    }
}

void StockDocumentView::ShowDocument(const QString &documentId)
{
    bool isNumber = false;
    const qlonglong id = documentId.trimmed().toLongLong(&isNumber);
    const QString sql = QStringLiteral("Select * from CK_DanJu Where DJ_ID=") + QString::number(id);
    db::Dataset header(sharedConnection());
    if (isNumber)
        header.open(sql);
    if (!isNumber || header.recordCount() == 0)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("单据不存在,可能已被删除(单据ID:%1)!").arg(documentId), sql);
    m_documentId = QString::number(id);

    lblDJNo->setText(header.fieldByName(QStringLiteral("DJ_No")).asString());
    edtDate->setDate(QDate::fromString(header.fieldByName(QStringLiteral("DJ_DanJuRiQi")).asString().left(10),
                                       QStringLiteral("yyyy-MM-dd")));
    chooseByCode(cbCangKu, m_warehouseCodes, header.fieldByName(QStringLiteral("DJ_CangKuNo")).asString());

    const int direction = header.fieldByName(QStringLiteral("DJ_FangXiang")).asInteger();
    const bool firstEntry = direction == m_family.firstEntryDirection;
    cbFangXiang->setCurrentIndex(firstEntry ? 0 : 1);
    imgTuiHuo->setVisible(!firstEntry);

    edtDanJuHao->setText(header.fieldByName(QStringLiteral("DJ_DanJuHao")).asString());
    cbJingShouRen->setCurrentText(header.fieldByName(QStringLiteral("DJ_JingShouRen")).asString());
    edtBeiZhu->setText(header.fieldByName(QStringLiteral("DJ_BeiZhu")).asString());

    switch (m_family.kind) {
    case Kind::StockIn:
        edtLeiXing->SetKeyValue(header.fieldByName(QStringLiteral("DJ_DanJuLeiXing")).asString());
        edtGongYingShang->SetKeyValue(header.fieldByName(QStringLiteral("DJ_GongYingShangID")).asString());
        cbSongHuoRen->setCurrentText(header.fieldByName(QStringLiteral("DJ_SongHuoRen")).asString());
        break;
    case Kind::StockOut: {
        edtLeiXing->SetKeyValue(header.fieldByName(QStringLiteral("DJ_DanJuLeiXing")).asString());
        chooseByCode(cbBuMen, m_departmentCodes, header.fieldByName(QStringLiteral("DJ_LingYongBuMenBianHao")).asString());
        const db::Field person = header.fieldByName(QStringLiteral("DJ_LingYongRenDangAnID"));
        edtLingYongRen->setText(QString());
        if (!person.isNull() && !edtLingYongRen->sql().isEmpty())
            edtLingYongRen->SetKeyValue(person.asString());
        break;
    }
    case Kind::Transfer:
        chooseByCode(cbChuPinDian, m_outletCodes, header.fieldByName(QStringLiteral("DJ_ChuPinDianNo")).asString());
        break;
    }

    fillStatus(header);
    qryLines->close();
    qryLines->open(linesSql());
}

QString StockDocumentView::linesSql() const
{
    // The goods' name, size and unit come with each line; a line whose good is gone shows them empty.
    const QString amount = m_family.amountFromPrice ? QStringLiteral("MX.DJMX_ShuLiang*MX.DJMX_DanJia")
                                                    : QStringLiteral("MX.DJMX_JinE");
    return QStringLiteral("Select MX.DJMX_ID,MX.HP_No,HP.HP_Name,HP.HP_GuiGe,HP.HP_DanWei,MX.DJMX_ShuLiang,MX.DJMX_DanJia,")
        + amount
        + QStringLiteral(" DJMX_JinE,MX.DJMX_BeiZhu from CK_DanJuMingXi MX Left Join CK_HuoPin HP On HP.HP_No=MX.HP_No "
                         "Where MX.DJ_ID=")
        + m_documentId + QStringLiteral(" Order By MX.DJMX_ID");
}

void StockDocumentView::fillStatus(const db::Dataset &header)
{
    auto timeText = [&header](const QString &field) {
        const db::Field value = header.fieldByName(field);
        return value.isNull() ? QString() : value.asDateTime().toString(Minutes);
    };
    m_statusPanels[0]->setText(QStringLiteral("制单人:") + header.fieldByName(QStringLiteral("DJ_ZhiDanRen")).asString());
    m_statusPanels[1]->setText(QStringLiteral("制单时间:") + timeText(QStringLiteral("DJ_ZhiDanShiJian")));
    const bool reviewed = header.fieldByName(QStringLiteral("DJ_ShenHeBiaoZhi")).asInteger() != 0;
    imgShenHe->setVisible(reviewed);
    m_statusPanels[2]->setText(QStringLiteral("审核人:")
                               + (reviewed ? header.fieldByName(QStringLiteral("DJ_ShenHeRen")).asString() : QString()));
    m_statusPanels[3]->setText(QStringLiteral("审核时间:") + (reviewed ? timeText(QStringLiteral("DJ_ShenHeShiJian")) : QString()));
}

void StockDocumentView::btnPrintClick()
{
    if (!Sysset)
        return;
    try {
        ReportComponent &report = *Sysset->rmMyReport;
        QString reportName;
        if (!LoadStoredReportDesign(report, Sysset->acOkSys, m_family.designNo, &reportName))
            return; // no design: nothing is printed
        ReportVariables &variables = report.variables();
        variables.set(QStringLiteral("rmReportName"), reportName);
        variables.set(QStringLiteral("rmCurClerkName"), Sysset->OperatorName);
        variables.set(QStringLiteral("rmUserName"), ReportVenueName(Sysset->ClientInfo));
        variables.set(QStringLiteral("rmSysDate"), Sysset->GetBusinessDate());
        variables.set(QStringLiteral("rmDanJuID"), m_documentId);
        report.setConnection(&Sysset->acOkSys);
        report.showPreview(this);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
}

bool StockDocumentView::reviewStampShown() const
{
    return !imgShenHe->isHidden();
}

bool StockDocumentView::returnStampShown() const
{
    return !imgTuiHuo->isHidden();
}

QStringList StockDocumentView::statusTexts() const
{
    QStringList texts;
    for (const QLabel *panel : m_statusPanels)
        texts << panel->text();
    return texts;
}

QString StockDocumentView::chosenWarehouseCode() const
{
    return codeAt(cbCangKu, m_warehouseCodes);
}

QString StockDocumentView::chosenDepartmentCode() const
{
    return codeAt(cbBuMen, m_departmentCodes);
}

QString StockDocumentView::chosenOutletCode() const
{
    return codeAt(cbChuPinDian, m_outletCodes);
}

} // namespace stock

TfrmViewRuKuDan::TfrmViewRuKuDan(QWidget *parent)
    : StockDocumentView(stock::DocumentViewFamily::stockIn(), parent)
{
}

TfrmViewChuKuDan::TfrmViewChuKuDan(QWidget *parent)
    : StockDocumentView(stock::DocumentViewFamily::stockOut(), parent)
{
}

TfrmViewDiaoBoDan::TfrmViewDiaoBoDan(QWidget *parent)
    : StockDocumentView(stock::DocumentViewFamily::transfer(), parent)
{
}
