#include "controls/QueryFilterBar.h"
#include "support/DatabaseFixture.h"

#include <QDate>
#include <QToolButton>

namespace {

using namespace controls;

// A lookup filter's value carries the key of the row its box keeps, and only while the box shows
// that row's text: a name typed over it, or a namesake, never filters on another row.
class LookupKeyTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi) Values ('01', N'营销部', 1), ('0101', N'一组', 2),"
                            " ('02', N'客服部', 1), ('0201', N'一组', 2)"));
        source.sql = {QStringLiteral("Select BM_No Code, BM_Name ShowName, BM_No ShortCall From RS_BuMen")};
        source.keyField = QStringLiteral("Code");
        source.showField = QStringLiteral("ShowName");
        source.inputField = QStringLiteral("ShortCall");
        source.pickKey = [this](QWidget *) { return picked; };
        bar = std::make_unique<QueryFilterBar>(QList<QueryFilter>{QueryFilter::lookupBox(QStringLiteral("dept"), QStringLiteral("部门:"), source)},
                                               &connection, QDate(2026, 3, 9));
    }

    FilterValue value() const { return bar->values().value(QStringLiteral("dept")); }

    LookupSource source;
    std::optional<QVariant> picked;
    std::unique_ptr<QueryFilterBar> bar;
};

TEST_F(LookupKeyTest, TheCodeIsTheKeptRowsKeyWhileTheBoxShowsItsText)
{
    struct Case
    {
        const char *step;
        std::function<void()> act;
        QString text;
        QString code;
    };
    TDBBtnEdit *box = bar->lookupBox(QStringLiteral("dept"));
    const QList<Case> cases{
        {"nothing kept", [] {}, QString(), QString()},
        {"the second namesake kept", [&] { bar->setKeyValue(QStringLiteral("dept"), QStringLiteral("0201")); }, QStringLiteral("一组"),
         QStringLiteral("0201")},
        {"a text typed over it", [&] { box->setText(QStringLiteral("一组x")); }, QStringLiteral("一组x"), QString()},
        {"the kept text typed again", [&] { box->setText(QStringLiteral("一组")); }, QStringLiteral("一组"), QStringLiteral("0201")},
        {"emptied by a reset", [&] { bar->setText(QStringLiteral("dept"), QString()); }, QString(), QString()},
        {"the picker's row taken", [&] { picked = QVariant(QStringLiteral("01")); box->button()->click(); }, QStringLiteral("营销部"),
         QStringLiteral("01")},
        {"the picker cancelled", [&] { picked.reset(); box->button()->click(); }, QStringLiteral("营销部"), QStringLiteral("01")},
        {"an unknown key leaves the box", [&] { bar->setKeyValue(QStringLiteral("dept"), QStringLiteral("99")); }, QStringLiteral("营销部"),
         QStringLiteral("01")},
    };
    for (const Case &c : cases) {
        c.act();
        EXPECT_EQ(value().text, c.text) << c.step;
        EXPECT_EQ(value().code, c.code) << c.step;
    }
}

} // namespace
