#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The buttons each registered window is made with, by window class: the captions a manager
// finds on it (menu entries of a print button among them).
const QHash<QString, QStringList> &listedButtons();
