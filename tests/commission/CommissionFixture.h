#pragma once

#include "support/BillsFixture.h"

#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QStringList>

// A venue with the rows the commission reports read, added by the test in a few calls.
class CommissionFixture : public BillsFixture
{
protected:
    static QString orNull(const QString &text) { return text.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(text); }

    void scheme(int id, const QString &name, double taskAmount)
    {
        exec(QStringLiteral("insert into TC_YeWuFangAn (TYWFA_ID, TYWFA_Name, TYWFA_BaseMoney) values (%1, %2, %3)")
                 .arg(id)
                 .arg(db::sqlQuote(name))
                 .arg(taskAmount));
    }
    void tier(int schemeId, double min, double max, int ownRate, int groupRate, double basePay, int index = 0)
    {
        exec(QStringLiteral("insert into TC_YeWuDetail (TYWFA_ID, TYWD_MinMoney, TYWD_MaxMoney, TYWD_ZiDingFangBFB, "
                            "TYWD_FenZuHeJiBFB, TYWD_DiXin, TYWD_BFBIndex) values (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(schemeId)
                 .arg(min)
                 .arg(max)
                 .arg(ownRate)
                 .arg(groupRate)
                 .arg(basePay)
                 .arg(index));
    }
    struct Staff
    {
        QString id;
        QString name;
        int staffClass = 3;
        QString owner;
        int scheme = 0; // 0: none
        QString department;
        QString leader;
    };
    void staff(const Staff &s)
    {
        exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_YuanGongFenLei, DA_YeJiGuiShuRenDangAnID, "
                            "TYWFA_ID, DA_BuMenBianHao, DA_DuiZhangDangAnID, DA_RenShiZhuangTai) "
                            "values (%1, %2, %1, %3, %4, %5, %6, %7, 0)")
                 .arg(db::sqlQuote(s.id), db::sqlQuote(s.name), QString::number(s.staffClass), orNull(s.owner),
                      s.scheme ? QString::number(s.scheme) : QStringLiteral("NULL"), orNull(s.department), orNull(s.leader)));
    }
    struct Bill
    {
        QString id;
        QString clerkNo;
        QString clerkName;
        double performance = 0;
        QString date = QStringLiteral("2026-12-11");
        int reserved = 1;
        QString state = QStringLiteral("O");
        QString room = QStringLiteral("V01");
        double ratio = 1;
        QString checkIn = QStringLiteral("21:00:00");
    };
    void bill(const QString &table, const Bill &b)
    {
        exec(QStringLiteral("insert into %1 (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerk, "
                            "MT_TiChengJinE, MT_TiChengRate, MT_CheckInDateTime) values (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                 .arg(table, db::sqlQuote(b.id), db::sqlQuote(b.room), db::sqlQuote(b.date), db::sqlQuote(b.state),
                      QString::number(b.reserved), orNull(b.clerkNo), orNull(b.clerkName), QString::number(b.performance),
                      QString::number(b.ratio), db::sqlQuote(b.date + QLatin1Char(' ') + b.checkIn)));
    }
    void share(const QString &billId, const QString &clerkNo, const QString &clerk, double percent)
    {
        exec(QStringLiteral("insert into MasterReserveClerks (MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_TiChengBiLi) "
                            "values (%1, %2, %3, %4)")
                 .arg(db::sqlQuote(billId), db::sqlQuote(clerkNo), db::sqlQuote(clerk), QString::number(percent)));
    }

    void food(const QString &no, const QString &name, int canReward = 1, int diamond = 0, const QString &tierPercents = {})
    {
        exec(QStringLiteral("insert into Food (FD_No, FD_Name, FD_CanReward, FD_DianZuanFlag, FD_IfUsed) values (%1, %2, %3, %4, 1)")
                 .arg(db::sqlQuote(no), db::sqlQuote(name), QString::number(canReward), QString::number(diamond)));
        if (!tierPercents.isEmpty()) {
            const QStringList percents = tierPercents.split(u',');
            for (int i = 0; i < percents.size(); ++i)
                exec(QStringLiteral("update Food set FD_YWTCBFB%1=%2 where FD_No=%3").arg(i + 1).arg(percents[i], db::sqlQuote(no)));
        }
    }
    struct Line
    {
        QString billId;
        QString foodNo;
        double price = 0;
        double quantity = 1;
        QString inputTime = QStringLiteral("2026-12-11 21:30:00");
        double reservationDraw = 0, singleDraw = 0, multipleDraw = 0, pushDraw = 0;
        QString promoterNo;
        QString promoter;
        QString pusher;
        int flower = 0;
        QString flag = QStringLiteral("N");
        double returned = 0;
        double ownShare = 0;
        QString settleTime; // none: not settled
        QString settleClerk;
        QString foodName;
    };
    void line(const QString &table, const Line &l)
    {
        exec(QStringLiteral("insert into %1 (MT_ID, FD_No, F_FoodName, F_Flag, F_IfPackChild, F_Price, F_Quantity, F_ReturnedQuantity, "
                            "F_InputTime, F_DingFangXianChouE, F_CXMTDanChouE, F_CXMTDuoChouE, F_SaleXianChouE, F_CXMT_No, F_CXMT_Name, "
                            "F_SaleClerk, F_FlowerFlag, F_HDTC_CuXiaoBenRen, F_HDTC_GongSi, F_HDTC_LingDui, F_HDTC_DingFangRen, "
                            "F_SettleDateTime, F_SettleClerk, F_InputClerk) "
                            "values (%2, %3, %4, %5, 0, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, 0, 0, 0, %19, %20, N'点单员')")
                 .arg(table, db::sqlQuote(l.billId), db::sqlQuote(l.foodNo), orNull(l.foodName), db::sqlQuote(l.flag))
                 .arg(l.price)
                 .arg(l.quantity)
                 .arg(l.returned)
                 .arg(db::sqlQuote(l.inputTime))
                 .arg(l.reservationDraw)
                 .arg(l.singleDraw)
                 .arg(l.multipleDraw)
                 .arg(l.pushDraw)
                 .arg(orNull(l.promoterNo), orNull(l.promoter), orNull(l.pusher))
                 .arg(l.flower)
                 .arg(l.ownShare)
                 .arg(orNull(l.settleTime), orNull(l.settleClerk)));
    }

    // The values of one field over the rows of a dataset, as text.
    static QStringList column(const db::Dataset &rows, const QString &field)
    {
        QStringList values;
        const int index = rows.fieldIndex(field);
        for (int row = 0; rows.isActive() && row < rows.recordCount(); ++row)
            values << rows.valueAt(row, index).toString();
        return values;
    }
    // The row whose `field` reads `value`; -1 when none.
    static int rowWhere(const db::Dataset &rows, const QString &field, const QString &value)
    {
        return int(column(rows, field).indexOf(value));
    }
    static double number(const db::Dataset &rows, int row, const QString &field)
    {
        return rows.valueAt(row, rows.fieldIndex(field)).toDouble();
    }
};
