#include "commission/SettingsEdits.h"

#include "controls/SettingsList.h"
#include "db/Connection.h"
#include "db/Dataset.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <cmath>

namespace commission {

QSpinBox *wholeNumberEdit(QWidget *parent, int maximum)
{
    auto *edit = new QSpinBox(parent);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setRange(0, maximum);
    edit->setAccelerated(false);
    return edit;
}

QString sharesAboveWholeRefusal(const QList<QSpinBox *> &shares)
{
    int sum = 0;
    for (const QSpinBox *share : shares)
        sum += share->value();
    if (sum <= 100)
        return QString();
    return QStringLiteral("各项提成比例之和为%1%,不能超过100%!").arg(sum);
}

QDoubleSpinBox *amountEdit(QWidget *parent, int decimals)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setDecimals(decimals);
    edit->setRange(0, 999999999);
    return edit;
}

namespace {

class WholeAmountEdit : public QDoubleSpinBox
{
public:
    explicit WholeAmountEdit(QWidget *parent) : QDoubleSpinBox(parent) {}

protected:
    QString textFromValue(double value) const override
    {
        return value == std::trunc(value) ? QString::number(qint64(value)) : QString::number(value, 'f', decimals());
    }
};

} // namespace

QDoubleSpinBox *wholeAmountEdit(QWidget *parent)
{
    auto *edit = new WholeAmountEdit(parent);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setDecimals(2);
    edit->setRange(0, 99999999);
    return edit;
}

int wholeValue(const db::Dataset &row, const QString &field)
{
    return qRound(row.fieldByName(field).asFloat());
}

void fillCodedList(QComboBox *box, db::Connection &connection, const QString &sql)
{
    box->clear();
    db::Dataset rows(&connection);
    rows.open(sql);
    for (rows.first(); !rows.eof(); rows.next())
        box->addItem(rows.field(0).asString().trimmed(), rows.field(1).value());
    box->setCurrentIndex(-1);
}

void selectCode(QComboBox *box, const QVariant &code)
{
    const QString wanted = code.toString().trimmed();
    if (!code.isNull()) {
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
                box->setCurrentIndex(i);
                return;
            }
        }
    }
    box->setCurrentIndex(-1);
}

QVariant chosenCode(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QVariant() : box->itemData(box->currentIndex());
}

QVariant writeSettingsRow(db::Connection &connection, const SettingsRow &row, const QVariant &id)
{
    if (id.isNull()) {
        connection.execute(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                               .arg(row.table, row.columns.join(QLatin1Char(',')), row.values.join(QLatin1Char(','))));
        return controls::insertedId(connection);
    }
    QStringList sets;
    for (int i = 0; i < row.columns.size(); ++i)
        sets << row.columns[i] + QLatin1Char('=') + row.values.value(i);
    connection.execute(
        QStringLiteral("Update %1 Set %2 Where %3=%4").arg(row.table, sets.join(QLatin1Char(',')), row.keyColumn).arg(id.toLongLong()));
    return id;
}

} // namespace commission
