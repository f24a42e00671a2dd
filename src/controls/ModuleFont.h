#pragma once

#include <QFont>

// The window font of the module: "宋体" at 9 points (or the nearest CJK face).
QFont ModuleFont();
