#include "storedwine/StoreWineTotalStatement.h"

#include "db/SqlQuote.h"

#include <initializer_list>

namespace {

// A NULL quantity counts 0 in every sum and difference: a whole-bottle line carries no
// remainder, a line taken without an exchange may carry no exchanged quantity.
const QString Stored = QStringLiteral("IsNull(SW.SW_Quantity,0)");
const QString Exchanged = QStringLiteral("IsNull(SW.SW_ResumeExchangeQuantity,0)");

QString sumWhen(const QString &condition, const QString &value, const QString &alias)
{
    return QStringLiteral("Sum(Case When %1 Then %2 Else 0 End) As %3").arg(condition, value, alias);
}

QString all(std::initializer_list<QString> conditions)
{
    QStringList parts;
    for (const QString &c : conditions) {
        if (!c.isEmpty())
            parts << c;
    }
    return QStringLiteral("(") + parts.join(QStringLiteral(" And ")) + QStringLiteral(")");
}

// The conditions of one statement, with its dates and bar written in.
class Parts
{
public:
    explicit Parts(const StoreWineTotalStatement::Input &input)
        : m_begin(db::sqlDate(input.begin)), m_end(db::sqlDate(input.end)), m_today(db::sqlDate(input.businessDate)),
          m_bar(input.barNo.isEmpty() ? QString() : db::sqlQuote(input.barNo))
    {
    }

    bool perBar() const { return !m_bar.isEmpty(); }
    QString storedAtBar() const { return QStringLiteral("SW.SW_StorePrintSetNo=") + m_bar; }
    QString takenAtBar() const { return QStringLiteral("SW.SW_ResumePrintSetNo=") + m_bar; }
    // Empty for the all-bars form.
    QString storedHere() const { return perBar() ? storedAtBar() : QString(); }
    QString takenHere() const { return perBar() ? takenAtBar() : QString(); }

    QString inPeriod(const QString &column) const
    {
        return QStringLiteral("%1>=%2 And %1<=%3").arg(column, m_begin, m_end);
    }

    // The stock at the begin date (`closing` false: stored before B, neither confiscated nor
    // taken before B) or at the end date (stored, confiscated or taken not after E).
    QString storedBy(bool closing) const
    {
        return QStringLiteral("SW.SW_StoreDate") + (closing ? QStringLiteral("<=") + m_end : QStringLiteral("<") + m_begin);
    }
    QString notTurnedBy(bool closing) const
    {
        return QStringLiteral("(SW.SW_TurnedStore=0 Or SW.SW_TurnedDate") +
               (closing ? QStringLiteral(">") + m_end : QStringLiteral(">=") + m_begin) + QStringLiteral(")");
    }
    QString takenBy(bool closing) const
    {
        return QStringLiteral("(SW.SW_Resumed=1 And SW.SW_ResumeDate") +
               (closing ? QStringLiteral("<=") + m_end : QStringLiteral("<") + m_begin) + QStringLiteral(")");
    }

    QString expired() const
    {
        return QStringLiteral("SW.SW_Resumed=0 And SW.SW_TurnedStore=0 And SW.SW_EndDate<") + m_today;
    }

private:
    QString m_begin;
    QString m_end;
    QString m_today;
    QString m_bar;
};

const QString Whole = QStringLiteral("SW.SW_OpenedFlag=0");
const QString Opened = QStringLiteral("SW.SW_OpenedFlag=1");
const QString TakenNotTurned = QStringLiteral("SW.SW_Resumed=1 And SW.SW_TurnedStore=0");
const QString Turned = QStringLiteral("SW.SW_TurnedStore=1");

// Whole bottles held at the begin or end date. For all bars: the stored quantity, or the
// exchanged one once taken. For bar R: lines stored at R count in full unless taken at R
// (then the exchanged quantity); lines stored elsewhere and taken at R count exchanged − stored.
QString wholeBalance(const Parts &p, bool closing)
{
    const QString taken = p.takenBy(closing);
    QString value;
    if (!p.perBar())
        value = QStringLiteral("Case When %1 Then %2 Else %3 End").arg(taken, Exchanged, Stored);
    else
        value = QStringLiteral("Case When %1 Then (Case When %2 And %3 Then %4 Else %5 End) "
                               "When %2 And %3 Then %4-%5 Else 0 End")
                    .arg(p.storedAtBar(), taken, p.takenAtBar(), Exchanged, Stored);
    return QStringLiteral("Case When %1 Then %2 Else 0 End")
        .arg(all({Whole, p.storedBy(closing), p.notTurnedBy(closing)}), value);
}

// Opened bottles held at the begin or end date: a taken one no longer counts (it has no
// exchanged quantity); for bar R only lines stored at R, and a taking at another bar does not
// take them out of R.
QString openedBalance(const Parts &p, bool closing, const QString &measure)
{
    const QString taken = p.perBar() ? all({p.takenBy(closing), p.takenAtBar()}) : p.takenBy(closing);
    return QStringLiteral("Case When %1 Then (Case When %2 Then 0 Else %3 End) Else 0 End")
        .arg(all({Opened, p.storedBy(closing), p.notTurnedBy(closing), p.storedHere()}), taken, measure);
}

} // namespace

const QStringList &StoreWineTotalStatement::figureFields()
{
    static const QStringList fields = {
        QStringLiteral("ZQC_JieCun"), QStringLiteral("ZC_Cun"),    QStringLiteral("ZC_XuCun"),   QStringLiteral("ZQ_Ex"),
        QStringLiteral("ZQ_Qu"),      QStringLiteral("ZCG_Chong"), QStringLiteral("ZQM_JieCun"), QStringLiteral("ZGQ_GuoQi"),
        QStringLiteral("KQC_JieCun"), QStringLiteral("KC_Cun"),    QStringLiteral("KQ_Qu"),      QStringLiteral("KCG_Chong"),
        QStringLiteral("KQM_JieCun"), QStringLiteral("KGQ_GuoQi"),
    };
    return fields;
}

QString StoreWineTotalStatement::sql(const Input &input)
{
    const Parts p(input);
    // Mode 0 counts the opened lines that carry a remainder; any other mode sums the remainders.
    const QString measure = input.openedCountMode == 0
                                ? QStringLiteral("Case When SW.SW_SpareQuantity Is Not Null Then 1 Else 0 End")
                                : QStringLiteral("IsNull(SW.SW_SpareQuantity,0)");
    // All bars: the exchanged quantity when above 0, else the stored one; bar R: the stored
    // quantity of lines stored at R.
    const QString confiscated =
        p.perBar() ? Stored : QStringLiteral("Case When %1>0 Then %1 Else %2 End").arg(Exchanged, Stored);

    QStringList parts;
    parts << QStringLiteral("%1 As ZQC_JieCun").arg(QStringLiteral("Sum(") + wholeBalance(p, false) + QStringLiteral(")"))
          << sumWhen(all({Whole, p.inPeriod(QStringLiteral("SW.SW_StoreDate")), QStringLiteral("SW.SW_StoreContinueFlag=0"),
                          p.storedHere()}),
                     Stored, QStringLiteral("ZC_Cun"))
          << sumWhen(all({Whole, p.inPeriod(QStringLiteral("SW.SW_StoreDate")), QStringLiteral("SW.SW_StoreContinueFlag=1"),
                          p.storedHere()}),
                     Stored, QStringLiteral("ZC_XuCun"))
          << sumWhen(all({Whole, TakenNotTurned, p.inPeriod(QStringLiteral("SW.SW_ResumeDate")), p.takenHere()}), Exchanged,
                     QStringLiteral("ZQ_Ex"))
          << sumWhen(all({Whole, TakenNotTurned, p.inPeriod(QStringLiteral("SW.SW_ResumeDate")), p.takenHere()}), Stored,
                     QStringLiteral("ZQ_Qu"))
          << sumWhen(all({Whole, Turned, p.inPeriod(QStringLiteral("SW.SW_TurnedDate")), p.storedHere()}), confiscated,
                     QStringLiteral("ZCG_Chong"))
          << QStringLiteral("%1 As ZQM_JieCun").arg(QStringLiteral("Sum(") + wholeBalance(p, true) + QStringLiteral(")"))
          << sumWhen(all({Whole, p.expired(), p.storedHere()}), Stored, QStringLiteral("ZGQ_GuoQi"))
          << QStringLiteral("Sum(%1) As KQC_JieCun").arg(openedBalance(p, false, measure))
          << sumWhen(all({Opened, p.inPeriod(QStringLiteral("SW.SW_StoreDate")), p.storedHere()}), measure, QStringLiteral("KC_Cun"))
          << sumWhen(all({Opened, TakenNotTurned, p.inPeriod(QStringLiteral("SW.SW_ResumeDate")), p.takenHere()}), measure,
                     QStringLiteral("KQ_Qu"))
          << sumWhen(all({Opened, Turned, p.inPeriod(QStringLiteral("SW.SW_TurnedDate")), p.storedHere()}), measure,
                     QStringLiteral("KCG_Chong"))
          << QStringLiteral("Sum(%1) As KQM_JieCun").arg(openedBalance(p, true, measure))
          << sumWhen(all({Opened, p.expired(), p.storedHere()}), measure, QStringLiteral("KGQ_GuoQi"));

    QStringList outer{QStringLiteral("FD.FD_No"), QStringLiteral("FD.FD_Name")};
    for (const QString &field : figureFields())
        outer << QStringLiteral("IsNull(S.%1,0) As %1").arg(field);

    QString sql = QStringLiteral("Select ") + outer.join(QStringLiteral(", ")) +
                  QStringLiteral("\nFrom Food FD Left Outer Join (Select SW.FD_No, ") + parts.join(QStringLiteral(",\n  ")) +
                  QStringLiteral("\n  From StoredWine SW Where (SW.SW_CanceledFlag=0) Group By SW.FD_No) S On FD.FD_No=S.FD_No"
                                 "\nWhere (FD.FD_CanStore=1)");
    if (!input.categoryNo.isEmpty())
        sql += QStringLiteral(" And (FD.FT_No=") + db::sqlQuote(input.categoryNo) + QStringLiteral(")");
    if (!input.foodNo.isEmpty())
        sql += QStringLiteral(" And (FD.FD_No=") + db::sqlQuote(input.foodNo) + QStringLiteral(")");
    return sql;
}
