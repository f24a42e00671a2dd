#include "support/StaffFixture.h"

#include "db/SqlQuote.h"

void StaffFixture::SetUp()
{
    DatabaseFixture::SetUp();
    sysset = std::make_unique<TSysset>();
    ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
}

QString literalOrNull(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Null") : db::sqlQuote(text);
}

void StaffFixture::addDepartment(const QString &code, const QString &name, int level)
{
    exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi) Values (%1, %2, %3)")
             .arg(db::sqlQuote(code), db::sqlQuote(name))
             .arg(level));
}

void StaffFixture::addStaff(const Staff &staff)
{
    exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YiMing, DA_YiMingPinYin, "
                        "DA_BuMenBianHao, DA_RenShiZhuangTai, DA_CardID) Values (%1, %2, %3, %4, %5, %6, %7, %8)")
             .arg(db::sqlQuote(staff.id), db::sqlQuote(staff.name), literalOrNull(staff.namePinyin),
                  literalOrNull(staff.alias), literalOrNull(staff.aliasPinyin), db::sqlQuote(staff.department))
             .arg(staff.status)
             .arg(literalOrNull(staff.cardId)));
    exec(QStringLiteral("Insert Into Clerk (C_No, C_Name) Values (%1, %2)").arg(db::sqlQuote(staff.id), db::sqlQuote(staff.name)));
}

void StaffFixture::addManager(const Manager &manager)
{
    QString columns = QStringLiteral("C_No, C_Name, C_PassWord, C_CardNo");
    QString values = QStringList{db::sqlQuote(manager.no), db::sqlQuote(manager.name), literalOrNull(manager.password),
                                 literalOrNull(manager.cardNo)}
                         .join(QLatin1Char(','));
    for (const QString &right : manager.rights) {
        columns += QLatin1Char(',') + right;
        values += QStringLiteral(",1");
    }
    exec(QStringLiteral("Insert Into Clerk (%1) Values (%2)").arg(columns, values));
}
