#pragma once

#include "devices/M1ReaderDriver.h"

#include <QString>

// The M1 reader unit: opening, reading, beeping and closing the reader of a model (0 and 2
// through "symif", 1 through "mwrf32") on a driver. Models other than 0, 1 and 2 do nothing.

// Opens the reader of `model` on the serial port index `port` (0 for the first port). Model 2
// first opens at 19200 baud and sounds a short beep to see whether a reader answers there;
// when the beep fails it opens again at 57600 baud, the second handle replacing the first.
// Answers whether `handle` is above 0.
bool OpenCardReader(M1ReaderDriver &driver, int model, int port, qint32 &handle);

// Reads the card on the reader: `cardNo` becomes the card's ten-digit number, or empty when
// no card could be read. Whatever the read gave, the reader is then reset (and the card put to
// sleep on models 0 and 2), so that the next poll finds the card again.
void ReadCardNo(M1ReaderDriver &driver, int model, qint32 handle, QString &cardNo);

// Closes the reader; nothing happens when `handle` is 0 or less.
void CloseCardReader(M1ReaderDriver &driver, int model, qint32 handle);

// The reader's beep after a new card number was taken: 30 ms once.
void BeepCardReader(M1ReaderDriver &driver, int model, qint32 handle);
