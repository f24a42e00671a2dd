#pragma once

#include "core/TSysset.h"
#include "support/DatabaseFixture.h"

#include <QStringList>
#include <memory>

// A fresh venue database with the shared module connected to it, and helpers that add
// departments, personnel files and staff members with their rights.
class StaffFixture : public DatabaseFixture
{
protected:
    void SetUp() override;

    void addDepartment(const QString &code, const QString &name, int level);

    struct Staff
    {
        QString id;
        QString name;
        QString department;
        QString namePinyin;  // DA_XingMingPinYin; empty stores NULL
        QString alias;       // Da_YiMing
        QString aliasPinyin; // DA_YiMingPinYin; empty stores NULL
        int status = 0;      // DA_RenShiZhuangTai: 0 in service
        QString cardId;      // DA_CardID; empty stores NULL
    };
    // A personnel file and its Clerk row (C_Name = the name).
    void addStaff(const Staff &staff);

    struct Manager
    {
        QString no;
        QString name;
        QString password;      // C_PassWord; empty stores NULL
        QString cardNo;        // C_CardNo; empty stores NULL
        QStringList rights;    // privilege columns set to 1
    };
    // A Clerk row without a personnel file.
    void addManager(const Manager &manager);

    std::unique_ptr<TSysset> sysset;
};

// A text as an SQL literal, or Null when empty.
QString literalOrNull(const QString &text);
