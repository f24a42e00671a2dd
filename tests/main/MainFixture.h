#pragma once

#include "core/TSysset.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QSet>

// A fresh venue database with operators, the shared module connected to it, and helpers that
// add operators and look rows.
class MainFixture : public DatabaseFixture
{
protected:
    void SetUp() override;

    struct Operator
    {
        QString number;
        QString name;
        std::optional<QString> password; // plain text; nullopt stores NULL
        QSet<int> rights;
        bool used = true;
        QString fileId; // empty: no personnel file
        QString lookId; // empty: NULL
        int queryReserveRights = 0;
    };
    void addOperator(const Operator &op);
    void addPersonnelFile(const QString &id, const QString &name);
    // A look row with every number column set to `base` + its position and colour texts.
    void addLookRow(int id, int cellWidth, int cellHeight, const QString &nullRoomColor);

    std::unique_ptr<TSysset> sysset;
};

// All 89 rights but the ones given.
QSet<int> AllRightsExcept(const QSet<int> &missing);
