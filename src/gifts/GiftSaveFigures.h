#pragma once

#include "gifts/GiftSaveInput.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TSysset;

// The figures a gift save reads once, before its first line: the dates, the bill's minimum
// charge and consumption, the money already given on it, the manager's room and day limits and
// the discounts that count against them. Whole amounts unless said otherwise.
struct GiftSaveFigures
{
    QDate BusinessDate;
    QDateTime ServerNow; // stamped on every row of the save
    int LineCount = 0;
    bool IfLimitFreeLevel = false; // the manager is bound to a gift level
    int FreedMoney = 0;            // given by this manager on this bill; grows by each line written
    bool RaisedFlag = false;       // the room's gift limit was raised
    int CancelCheckOutTimes = 0;
    int LowLimit = 0;
    int AfterDis = 0;
    bool Reserved = false;
    int RoomBase = 0;
    int DayBase = 0;
    int TodayDiscount = 0;
    int MonthDiscount = 0;
    int RoomLimit = 0;
    int DayLimit = 0;
    bool MonthNoLimit = false;

    QString businessDateText() const { return BusinessDate.toString(QStringLiteral("yyyy-MM-dd")); }

    // Reads the figures on the shared connection (inside the save's transaction). Raises db::DbError,
    // also for a business date that is not a date.
    static GiftSaveFigures read(TSysset &sysset, const GiftSaveInput &input);
    // The manager's Clerk row with the department, read here and again by the day and month rules.
    static QString managerRowSql(const QString &quotedManager);
};
