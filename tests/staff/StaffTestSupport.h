#pragma once

#include "support/MessageRecorder.h"
#include "support/StaffFixture.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The staff fixture with the messages recorded and a few more rows the staff windows read.
class StaffWindowFixture : public StaffFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A personnel file (and its Clerk row) in `department` with `status`.
    void addPerson(const QString &id, const QString &name, const QString &department, int status = 0);
    // Sets columns of a personnel file: "DA_YuanGongFenLei=2, DA_XingJi=3".
    void setStaff(const QString &id, const QString &assignments);
    void setPhoto(const QString &id, const QByteArray &photo);
    void setBusinessDate(const QString &date);
    // A hostess (class 2) in service of `department`.
    void addHostess(const QString &id, const QString &name, const QString &department, const QString &more = {});
    // A schedule row with its schedule and attendance codes ("" stores NULL).
    void addSchedule(const QString &id, const QString &day, const QString &scheduleCode, const QString &attendanceCode);
    // A stage record; answers nothing. `times` 1 for a first table.
    void addStage(const QString &id, const QString &day, int state, int times, double money = 100, int cancelled = 0,
                  const QString &bill = {});

    // The SHA-1 of the database file: unchanged when nothing was written.
    QByteArray databaseChecksum() const;

    std::unique_ptr<MessageRecorder> messages;
};

// An image of 8 x 6 pixels encoded as `format` ("BMP", "JPEG").
QByteArray encodedImage(const char *format);
