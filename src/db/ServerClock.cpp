#include "db/ServerClock.h"

#include <QMutex>

namespace db {

namespace {

QMutex clockMutex;
QDateTime fixedMoment; // invalid: the clock runs

} // namespace

QDateTime ServerClock::now()
{
    QMutexLocker lock(&clockMutex);
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

void ServerClock::fix(const QDateTime &moment)
{
    QMutexLocker lock(&clockMutex);
    fixedMoment = moment;
}

QDateTime ServerClock::fixedAt()
{
    QMutexLocker lock(&clockMutex);
    return fixedMoment;
}

} // namespace db
