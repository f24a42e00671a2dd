#pragma once

#include "membercards/VipCardInfoRec.h"

#include <QJsonObject>

// How the card record of a member cloud reply (command 61110) was read.
enum class VipCardRecordRead {
    Complete,    // every key of the record was there and read
    KeysMissing, // the keys there were read; some were missing
    Unsound,     // a number no field can hold ("nan", beyond the field's range): not a record
};

// Reads the 34 keys of the card record that `values` holds into `info`: texts as they are,
// flags from booleans, numbers or "true", whole numbers with halves rounded to even, amounts
// and ratios as numbers, dates "yyyy-MM-dd[ hh:mm[:ss]]" (an empty or zero date,
// "0000-00-00 00:00:00", keeps the record's). Every key there is read, whatever the outcome.
VipCardRecordRead ReadVipCardRecord(const QJsonObject &values, TVipCardInfoRec &info);
