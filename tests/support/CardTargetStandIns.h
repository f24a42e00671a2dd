#pragma once

#include "db/DbError.h"
#include "devices/CardNumberTarget.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

// Small windows that take card numbers as the authorisation dialogs and the internal-fee
// refund window do, for tests of the card dispatch. Each writes what it is asked into a shared
// event log ("ShowCardHolder:<number>", "FindStaffByCard:<number>"), so a test can read the
// order of look-ups and beeps.
class StandInAuthorisationDialog : public QDialog, public CardNumberTarget
{
public:
    explicit StandInAuthorisationDialog(QStringList &events, QWidget *parent = nullptr)
        : QDialog(parent)
        , edtPassWord(new QLineEdit(this))
        , m_events(events)
    {
        edtPassWord->setEchoMode(QLineEdit::Password);
        edtPassWord->setMaxLength(12);
    }

    QString heldCardNo() const override { return edtPassWord->text(); }
    void holdCardNo(const QString &cardNo) override { edtPassWord->setText(cardNo); }
    void showCardOwner(const QString &cardNo) override { ShowCardHolder(cardNo); }
    void lockCardEntry() override { edtPassWord->setReadOnly(true); }

    void ShowCardHolder(const QString &cardNo) { m_events << QStringLiteral("ShowCardHolder:") + cardNo; }

    QLineEdit *edtPassWord;

private:
    QStringList &m_events;
};

class StandInRefundWindow : public QDialog, public CardNumberTarget
{
public:
    explicit StandInRefundWindow(QStringList &events, QWidget *parent = nullptr)
        : QDialog(parent)
        , m_events(events)
    {
    }

    QString heldCardNo() const override { return CardNo; }
    void holdCardNo(const QString &cardNo) override { CardNo = cardNo; }
    void showCardOwner(const QString &cardNo) override { FindStaffByCard(cardNo); }

    // Raises a database error after recording the look-up when `failLookups` is set.
    void FindStaffByCard(const QString &cardNo)
    {
        CardNo = cardNo;
        m_events << QStringLiteral("FindStaffByCard:") + cardNo;
        if (failLookups)
            throw db::DbError(db::DbErrorKind::Database, QStringLiteral("lookup failed"));
    }

    QString CardNo;
    bool failLookups = false;

private:
    QStringList &m_events;
};
