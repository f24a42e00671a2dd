#pragma once

#include <QString>

// Adds one line to the day's error file "err_yyyy-MM-dd.txt" in the current folder: the time,
// a tab, `what` (such as "GetIdentityID Error:") and the message. The file is GBK text with
// CR LF line ends, created when missing.
void AppendDailyErrorLine(const QString &what, const QString &message);

// Rewrites "SQLError.log" in the current folder with `sql` as GBK text, each line ended by CR LF.
void WriteSqlErrorLog(const QString &sql);
