#include "StaffTestSupport.h"

#include "db/SqlQuote.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>

void StaffWindowFixture::SetUp()
{
    StaffFixture::SetUp();
    messages = std::make_unique<MessageRecorder>();
}

void StaffWindowFixture::TearDown()
{
    messages.reset();
    StaffFixture::TearDown();
}

void StaffWindowFixture::addPerson(const QString &id, const QString &name, const QString &department, int status)
{
    Staff staff;
    staff.id = id;
    staff.name = name;
    staff.department = department;
    staff.status = status;
    addStaff(staff);
}

void StaffWindowFixture::setStaff(const QString &id, const QString &assignments)
{
    exec(QStringLiteral("Update RS_DangAn Set %1 Where DA_ID=%2").arg(assignments, db::sqlQuote(id)));
}

void StaffWindowFixture::setPhoto(const QString &id, const QByteArray &photo)
{
    connection.executeNative(
        QStringLiteral("update RS_DangAn set DA_Photo=X'%1' where DA_ID=%2").arg(QString::fromLatin1(photo.toHex()), db::sqlQuote(id)));
}

void StaffWindowFixture::setBusinessDate(const QString &date)
{
    exec(QStringLiteral("Delete From Ok_SysPara Where SP_Name='系统日期'"));
    exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values ('系统日期', %1)").arg(db::sqlQuote(date)));
}

void StaffWindowFixture::addHostess(const QString &id, const QString &name, const QString &department, const QString &more)
{
    addPerson(id, name, department);
    setStaff(id, QStringLiteral("DA_YuanGongFenLei=2, DA_YuanGongBianHao=%1, DA_YiMing=%2%3")
                     .arg(db::sqlQuote(id), db::sqlQuote(name + QStringLiteral("艺")), more.isEmpty() ? QString() : u',' + more));
}

void StaffWindowFixture::addSchedule(const QString &id, const QString &day, const QString &scheduleCode, const QString &attendanceCode)
{
    exec(QStringLiteral("Insert Into RS_KaoQinPaiBan (DA_ID, YGPB_RiQi, YGPB_PaiBanZhuangTai, YGPB_KaoQingZhuangTai) Values (%1, %2, %3, %4)")
             .arg(db::sqlQuote(id), db::sqlQuote(day), literalOrNull(scheduleCode), literalOrNull(attendanceCode)));
}

void StaffWindowFixture::addStage(const QString &id, const QString &day, int state, int times, double money, int cancelled,
                                  const QString &bill)
{
    exec(QStringLiteral("Insert Into GongGuanDetail (GGD_DangAnID, GGD_MasterID, GGD_TheDate, GGD_RoomNo, GGD_State, GGD_CancelFlag, "
                        "GGD_Times, GGD_TicketMoney) Values (%1, %2, %3, 'A01', %4, %5, %6, %7)")
             .arg(db::sqlQuote(id), literalOrNull(bill), db::sqlQuote(day))
             .arg(state)
             .arg(cancelled)
             .arg(times)
             .arg(money));
}

QByteArray StaffWindowFixture::databaseChecksum() const
{
    QFile file(databaseFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

QByteArray encodedImage(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
