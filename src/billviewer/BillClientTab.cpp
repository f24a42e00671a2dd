#include "billviewer/BillClientTab.h"

#include "billviewer/BillTabSupport.h"
#include "controls/ResultGrid.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using controls::GridColumn;

namespace {

enum class Shown {
    Text,
    Date,   // "yyyy-MM-dd", empty for NULL
    Money,  // two decimals
    Integer,
};

struct FileField
{
    const char *column;
    const char16_t *caption;
    Shown shown;
};

// The file's fields in the order they are laid out, two per line.
constexpr FileField kFileFields[] = {
    {"CM_GuestName", u"姓名", Shown::Text},
    {"CM_Appellation", u"称呼", Shown::Text},
    {"CM_PhoneNo", u"手机号码", Shown::Text},
    {"CM_PhoneNo2", u"手机号码2", Shown::Text},
    {"CM_PhoneNo3", u"手机号码3", Shown::Text},
    {"CM_Birthday", u"生日", Shown::Date},
    {"CM_TotalTimes", u"消费次数", Shown::Integer},
    {"CM_TotalConsume", u"消费总额", Shown::Money},
    {"CM_FirstDate", u"首次消费", Shown::Date},
    {"CM_LastDate", u"最近消费", Shown::Date},
    {"CM_LastConsume", u"最近消费额", Shown::Money},
    {"CM_LastReserveClerk", u"最近订房人", Shown::Text},
    {"CM_LastRoomNo", u"最近房台", Shown::Text},
    {"CM_VipCardNo", u"会员卡号", Shown::Text},
    {"CM_VipTypeName", u"卡类型", Shown::Text},
    {"CM_Loves", u"爱好", Shown::Text},
    {"CM_Note", u"备注", Shown::Text},
};

// Amounts and counts read NULL as 0, as the numeric boxes show them; dates and texts stay empty.
// A value that does not convert shows empty rather than ending the load of the bill.
QString clientFieldText(const QVariant &value, Shown shown)
{
    switch (shown) {
    case Shown::Date: {
        const std::optional<QDateTime> date = db::FieldValue::dateTimeOf(value);
        return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    case Shown::Money:
    case Shown::Integer: {
        const std::optional<double> number = value.isNull() ? 0.0 : db::FieldValue::numberOf(value);
        if (!number)
            return QString();
        return shown == Shown::Money ? QString::number(*number, 'f', 2) : QString::number(qint64(std::llround(*number)));
    }
    case Shown::Text:
        break;
    }
    return value.isNull() ? QString() : value.toString();
}

// The file's id as the number the statements take; empty when the bill names no valid file.
QString clientIdText(const QVariant &id)
{
    const std::optional<double> number = db::FieldValue::numberOf(id);
    if (!number || !std::isfinite(*number) || *number != std::trunc(*number))
        return QString();
    return QString::number(qint64(*number));
}

} // namespace

BillClientTab::BillClientTab(QWidget *parent)
    : BillViewerTab(parent)
{
    auto *form = new QGridLayout;
    form->setVerticalSpacing(2); // ten rows of fields above the visits: the tab stays within a 768-line screen
    int index = 0;
    for (const FileField &field : kFileFields) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("edt") + QLatin1String(field.column).mid(3));
        box->setReadOnly(true);
        if (field.shown == Shown::Money || field.shown == Shown::Integer)
            box->setAlignment(Qt::AlignRight);
        const int row = index / 2;
        const int column = (index % 2) * 2;
        form->addWidget(new QLabel(QString::fromUtf16(field.caption), this), row, column);
        form->addWidget(box, row, column + 1);
        m_fields.insert(QLatin1String(field.column).toString().toLower(), box);
        ++index;
    }
    chkVipFlag = new QCheckBox(QStringLiteral("会员"), this);
    chkVipFlag->setObjectName(QStringLiteral("chkVipFlag"));
    chkVipFlag->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkVipFlag->setFocusPolicy(Qt::NoFocus);
    form->addWidget(chkVipFlag, index / 2, (index % 2) * 2 + 1);

    qryVisits = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdVisits = new controls::ResultGrid(this);
    grdVisits->setObjectName(QStringLiteral("grdVisits"));
    grdVisits->setColumns({
        GridColumn(QStringLiteral("CD_ConsumeDate"), QStringLiteral("消费日期"), QStringLiteral("yyyy-MM-dd")),
        GridColumn(QStringLiteral("CD_ReserveClerk"), QStringLiteral("订房人")),
        GridColumn(QStringLiteral("CD_ConsumeMoney"), QStringLiteral("消费金额"), QStringLiteral("0.00")),
        GridColumn(QStringLiteral("CD_MasterID"), QStringLiteral("主单号")),
        GridColumn(QStringLiteral("CD_RoomNo"), QStringLiteral("消费房间")),
    });
    grdVisits->setDataset(qryVisits);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grdVisits, 1);
}

QString BillClientTab::caption() const
{
    return QStringLiteral("常客档案");
}

QString BillClientTab::fieldText(const QString &column) const
{
    const QLineEdit *box = m_fields.value(column.toLower());
    return box ? box->text() : QString();
}

void BillClientTab::clearFile()
{
    for (QLineEdit *box : std::as_const(m_fields))
        box->clear();
    chkVipFlag->setChecked(false);
}

void BillClientTab::showFile(const db::Dataset &file)
{
    for (const FileField &field : kFileFields)
        m_fields.value(QLatin1String(field.column).toString().toLower())
            ->setText(clientFieldText(file.fieldByName(QLatin1String(field.column)).value(), field.shown));
    chkVipFlag->setChecked(db::FieldValue::numberOf(file.fieldByName(QStringLiteral("CM_VipFlag")).value()) == 1.0);
}

void BillClientTab::loadBill(const BillViewContext &bill)
{
    clearFile();
    qryVisits->close();
    const QString clientId = bill.found ? clientIdText(bill.clientMasterId) : QString();
    if (clientId.isEmpty())
        return;
    db::Dataset file(qryVisits->connection());
    file.setSql(QStringLiteral("Select * from ClientMaster  Where CM_ID=") + clientId);
    if (OpenQueryShowingError(file) && !file.isEmpty()) {
        file.first();
        showFile(file);
    }
    qryVisits->setSql(QStringLiteral("Select * from ClientDetail Where CM_ID=") + clientId);
    OpenQueryShowingError(*qryVisits);
}
