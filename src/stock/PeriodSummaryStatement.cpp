#include "stock/PeriodSummaryStatement.h"

#include "stock/StockBalance.h"

namespace stock {

namespace {

QString valueOf(const QString &part, const QString &column)
{
    return QStringLiteral("IsNull(%1.%2,0)").arg(part, column);
}

StockBalance::DocumentOptions documentsOf(const QList<int> &categories, const DateBounds &dates, int effect = 0)
{
    StockBalance::DocumentOptions options;
    options.categories = categories;
    options.dates = dates;
    options.effect = effect;
    return options;
}

} // namespace

QString periodSummarySql(const StockLocation &location, const QString &begin, const QString &end, const QString &closeDate,
                         const QString &goodsConditions)
{
    const bool outlet = location.isOutlet();
    DateBounds opening;
    opening.before = begin;
    opening.from = closeDate; // earlier documents not yet carried forward stay out of the opening
    DateBounds within;
    within.from = begin;
    within.upTo = end;
    // What the place receives (stock-in at a warehouse; transfers and direct deliveries at an
    // outlet) and what it issues (stock-out and transfers; bar sales), each split by whether the
    // document raises or lowers its stock.
    const QList<int> received = outlet ? QList<int>{3, 6} : QList<int>{1};
    const QList<int> issued = outlet ? QList<int>{4} : QList<int>{2, 3};

    QString joins;
    auto add = [&joins](const QString &alias, const QString &sql) {
        joins += QStringLiteral(" Left Join (%1) %2 On %2.HP_No=HP.HP_No").arg(sql, alias);
    };
    add(QStringLiteral("FS"), StockBalance::documentPart(location, documentsOf({}, opening)));
    if (!closeDate.isEmpty())
        add(QStringLiteral("QC"), StockBalance::carryForwardPart(location, closeDate));
    add(QStringLiteral("RR"), StockBalance::documentPart(location, documentsOf(received, within, +1)));
    add(QStringLiteral("RT"), StockBalance::documentPart(location, documentsOf(received, within, -1)));
    // An outlet's bar sales are all issues, whatever their direction; nothing comes back.
    add(QStringLiteral("CC"), StockBalance::documentPart(location, documentsOf(issued, within, outlet ? 0 : -1)));
    if (!outlet)
        add(QStringLiteral("CT"), StockBalance::documentPart(location, documentsOf(issued, within, +1)));
    add(QStringLiteral("SY"), StockBalance::documentPart(location, documentsOf({5}, within)));
    if (outlet) {
        DateBounds earlier;
        earlier.before = begin;
        add(QStringLiteral("QCG"), StockBalance::confiscationPart(location, earlier));
        add(QStringLiteral("CG"), StockBalance::confiscationPart(location, within));
    }

    QStringList openingQuantity{valueOf("FS", "ShuLiang")};
    QStringList openingAmount{valueOf("FS", "JinE")};
    if (!closeDate.isEmpty()) {
        openingQuantity << valueOf("QC", "ShuLiang");
        openingAmount << valueOf("QC", "JinE");
    }
    const QString confiscated = outlet ? valueOf("CG", "ShuLiang") : QStringLiteral("0");
    const QString confiscatedAmount = outlet ? valueOf("CG", "JinE") : QStringLiteral("0");
    if (outlet) {
        openingQuantity << valueOf("QCG", "ShuLiang");
        openingAmount << valueOf("QCG", "JinE");
    }
    const QString qcQuantity = u'(' + openingQuantity.join(u'+') + u')';
    const QString qcAmount = u'(' + openingAmount.join(u'+') + u')';
    const QString receivedQuantity = valueOf("RR", "ShuLiang");
    const QString returnedQuantity = valueOf("RT", "ShuLiang"); // negative, as its column shows it
    const QString incomingAmount = QStringLiteral("(%1+%2)").arg(valueOf("RR", "JinE"), valueOf("RT", "JinE"));
    // An outlet's incoming amount holds its confiscations only while no carry-forward was made.
    const QString shownIncomingAmount = outlet && closeDate.isEmpty()
        ? QStringLiteral("(%1+%2)").arg(incomingAmount, confiscatedAmount)
        : incomingAmount;
    const QString issuedQuantity = QStringLiteral("(-%1)").arg(valueOf("CC", "ShuLiang"));
    const QString givenBackQuantity = outlet ? QStringLiteral("0") : QStringLiteral("(-%1)").arg(valueOf("CT", "ShuLiang"));
    const QString issuedAmount = outlet ? QStringLiteral("(-%1)").arg(valueOf("CC", "JinE"))
                                        : QStringLiteral("(-%1-%2)").arg(valueOf("CC", "JinE"), valueOf("CT", "JinE"));
    const QString closingQuantity = QStringLiteral("%1+%2+%3+%4-(%5+%6)+%7")
                                        .arg(qcQuantity, confiscated, receivedQuantity, returnedQuantity, issuedQuantity,
                                             givenBackQuantity, valueOf("SY", "ShuLiang"));
    const QString closingAmount = QStringLiteral("%1+%2-%3+%4+%5")
                                      .arg(qcAmount, incomingAmount, issuedAmount, valueOf("SY", "JinE"), confiscatedAmount);

    QStringList columns{QStringLiteral("HP.HPLB_ID"), QStringLiteral("HP.HP_No"),      QStringLiteral("HPLB.HPLB_Name"),
                        QStringLiteral("HP.HP_Name"), QStringLiteral("HP.HP_DanWei"), QStringLiteral("HP.HP_GuiGe"),
                        QStringLiteral("HP.HP_LastOutPrice DanJia")};
    columns << qcQuantity + QStringLiteral(" QC_ShuLiang") << qcAmount + QStringLiteral(" QC_JinE")
            << receivedQuantity + QStringLiteral(" RK_R_ShuLiang") << returnedQuantity + QStringLiteral(" RK_T_ShuLiang")
            << confiscated + QStringLiteral(" CG_ShuLiang") << confiscatedAmount + QStringLiteral(" CG_JinE")
            << shownIncomingAmount + QStringLiteral(" RK_JinE") << issuedQuantity + QStringLiteral(" CK_C_ShuLiang")
            << givenBackQuantity + QStringLiteral(" CK_T_ShuLiang") << issuedAmount + QStringLiteral(" CK_JinE")
            << valueOf("SY", "ShuLiang") + QStringLiteral(" SY_ShuLiang") << valueOf("SY", "JinE") + QStringLiteral(" SY_JinE")
            << closingQuantity + QStringLiteral(" QM_ShuLiang") << closingAmount + QStringLiteral(" QM_JinE");
    return QStringLiteral("Select ") + columns.join(u',')
        + QStringLiteral(" From CK_HuoPin HP Inner Join CK_HuoPinLeiBie HPLB On HPLB.HPLB_ID=HP.HPLB_ID") + joins
        + QStringLiteral(" Where (1=1)") + goodsConditions + QStringLiteral(" Order by HPLB.HPLB_Name,HP.HP_Name");
}

} // namespace stock
