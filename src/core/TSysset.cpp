#include "core/TSysset.h"

#include "core/QueryHelpers.h"
#include "core/WorkstationClock.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QDir>

TSysset *Sysset = nullptr;

namespace {

// The parameter `name`'s value read as a whole number in low..high, as the parameter fields
// expect; anything else raises ParameterValueError.
qint64 parameterInteger(const QString &name, const QVariant &value, qint64 low, qint64 high)
{
    using Problem = ParameterValueError::Problem;
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.isEmpty())
        throw ParameterValueError(name, text, Problem::Blank, low, high);
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw ParameterValueError(name, text, Problem::NotAWholeNumber, low, high);
    if (number < low || number > high)
        throw ParameterValueError(name, text, Problem::OutOfRange, low, high);
    return number;
}

qint16 asInt16(const QString &name, const QVariant &v)
{
    return qint16(parameterInteger(name, v, -32768, 32767));
}

int asInt32(const QString &name, const QVariant &v)
{
    return int(parameterInteger(name, v, INT_MIN, INT_MAX));
}

QString parameterValueMessage(const QString &name, const QString &valueText, ParameterValueError::Problem problem,
                              qint64 low, qint64 high)
{
    switch (problem) {
    case ParameterValueError::Problem::Blank:
        return QStringLiteral("系统参数(%1)的值为空,不是有效的整数!").arg(name);
    case ParameterValueError::Problem::NotAWholeNumber:
        return QStringLiteral("系统参数(%1)的值(%2)不是有效的整数!").arg(name, valueText);
    case ParameterValueError::Problem::OutOfRange:
        break;
    }
    return QStringLiteral("系统参数(%1)的值(%2)超出范围(%3至%4)!").arg(name, valueText).arg(low).arg(high);
}

} // namespace

ParameterValueError::ParameterValueError(const QString &name, const QString &valueText, Problem problem, qint64 low,
                                         qint64 high)
    : db::DbError(db::DbErrorKind::Other, parameterValueMessage(name, valueText, problem, low, high))
    , m_name(name)
    , m_valueText(valueText)
    , m_problem(problem)
{
}

TSysset::TSysset(QObject *parent)
    : QObject(parent)
    , acCmd(&acOkSys)
    , qrySysDate(&acOkSys)
{
    Sysset = this;
    qrySysDate.setSql(QStringLiteral("Select SP_Value from Ok_SysPara \r\nWhere SP_Name='系统日期'"));
    serverLink.setDatabaseHooks({
        [this] { return acOkSys.isConnected(); },
        [this] { acOkSys.close(); },
        [this](const QString &connectionString) { return ConnectDatabase(connectionString); },
    });
}

TSysset::~TSysset()
{
    if (Sysset == this)
        Sysset = nullptr;
}

void TSysset::setReportComponent(std::unique_ptr<ReportComponent> report)
{
    rmMyReport = std::move(report);
    if (rmMyReport)
        rmMyReport->setConnection(&acOkSys);
}

int TSysset::GetDatabaseVersion()
{
    db::Dataset query(&acOkSys);
    query.open(QStringLiteral("Select SP_Value from OK_SysPara Where SP_Name='收银系统版本号'"));
    if (query.isEmpty())
        return 600;
    return asInt32(QStringLiteral("收银系统版本号"), query.fieldByName(QStringLiteral("SP_Value")).value());
}

void TSysset::GetBusinessDate(QString &text)
{
    text = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (qrySysDate.isActive())
        qrySysDate.close();
    if (OpenQuerySafe(qrySysDate) && qrySysDate.recordCount() > 0) {
        qrySysDate.first();
        text = qrySysDate.fieldByName(QStringLiteral("SP_Value")).asString();
    }
}

QString TSysset::GetBusinessDate()
{
    QString text;
    GetBusinessDate(text);
    return text;
}

void TSysset::LoadSystemParams()
{
    AuthorizeMode = 0;
    GiftLimitResetDay = 1;
    GiftLimitCoversDiscount = 0;
    OpenRoomShowMode = 0;
    StoreRightsOnly = false;
    StoredWineOpenedCountMode = 0;
    ModelTicketMode = 0;
    ReserveClerkChangeMode = 0;
    WaiterOrderCommissionMode = 0;
    PayWayChangeAuthMode = 1;
    WineGiftMonitorMobile.clear();

    db::Dataset query(&acOkSys);
    query.open(QStringLiteral("Select * from OK_SYSPARA"));
    const db::Field spName = query.fieldByName(QStringLiteral("SP_Name"));
    const db::Field spValue = query.fieldByName(QStringLiteral("SP_Value"));
    for (query.first(); !query.eof(); query.next()) {
        const QString name = spName.asString().trimmed();
        const QVariant &value = spValue.value();
        if (name == u"收银能否选择会员卡")
            CashierCanSelectVip = asInt16(name, value);
        else if (name == u"M1读卡器型号")
            M1ReaderModel = asInt16(name, value);
        else if (name == u"收银台特权经理授权方式")
            AuthorizeMode = asInt32(name, value);
        else if (name == u"酒水赠送短信监控手机号码")
            WineGiftMonitorMobile = value.toString();
        else if (name == u"经理赠送月限额清零日期")
            GiftLimitResetDay = asInt16(name, value);
        else if (name == u"经理赠送限额限制赠送金额和折扣金额")
            GiftLimitCoversDiscount = asInt32(name, value);
        else if (name == u"实时房态已开房显示模式")
            OpenRoomShowMode = asInt16(name, value);
        else if (name == u"存酒汇总开封酒统计方式")
            StoredWineOpenedCountMode = asInt32(name, value);
        else if (name == u"模特台票运营模式")
            ModelTicketMode = asInt32(name, value);
        else if (name == u"已入客改订位人")
            ReserveClerkChangeMode = asInt32(name, value);
        else if (name == u"离台后修改支付方式授权")
            PayWayChangeAuthMode = asInt32(name, value);
        else if (name == u"服务员落单提成计算方式")
            WaiterOrderCommissionMode = asInt32(name, value);
    }

    query.open(QStringLiteral("Select * from CK_CanShu"));
    const db::Field stockName = query.fieldByName(QStringLiteral("CKCS_Name"));
    const db::Field stockValue = query.fieldByName(QStringLiteral("CKCS_Value"));
    for (query.first(); !query.eof(); query.next()) {
        // Compared exactly, untrimmed: a name with blanks around it is another parameter.
        if (stockName.asString() == u"结转日期")
            StockCloseDate = stockValue.asString();
    }
}

QString TSysset::EffectiveConnectionString(const QString &sqlServerString) const
{
    if (!Settings.useEmbeddedEngine())
        return sqlServerString;
    QString file = Settings.databaseFile;
    if (QDir::isRelativePath(file))
        file = QDir(AppPath).filePath(file);
    return db::Schema::connectionStringFor(QDir::cleanPath(file), Settings.serverLanguage);
}

bool TSysset::ConnectDatabase(const QString &sqlServerString)
{
    return acOkSys.open(EffectiveConnectionString(sqlServerString));
}

QDateTime GetServerDateTime()
{
    db::Dataset query(&Sysset->acOkSys);
    query.open(QStringLiteral("SELECT GetDate() as DataServerDate"));
    if (query.isEmpty())
        throw db::DbError(db::DbErrorKind::Database, QStringLiteral("The server gave no date"));
    return query.fieldByName(QStringLiteral("DataServerDate")).asDateTime();
}

QDateTime GetServerDate()
{
    return GetServerDateTime();
}

void SyncLocalClock()
{
    const QDateTime serverTime = GetServerDateTime();
    if (Sysset->clock())
        Sysset->clock()->setLocalTime(serverTime);
}
