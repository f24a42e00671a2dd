#pragma once

#include <QString>
#include <QList>

// What a ribbon button does.
enum class RibbonAction {
    OpenWindow, // opens a window through the window registry
    PageUp, // previous board page
    PageDown, // next board page
    ChangePassword, // the password change window
    ReLogin, // log in again
    Exit, // closes the main window
};

// One button of the main window's ribbon: where it sits, its caption, the operator right that
// enables it (0: always enabled) and what it does.
struct RibbonCommand
{
    QString tab;
    QString group;
    QString caption;
    int right = 0;
    RibbonAction action = RibbonAction::OpenWindow;
    QString windowClass;
    QString windowCaption;
    bool owned = true; // false: created without an owner, freed by a guard
    QString argument; // handed to the window's preparation
    QString objectName; // the button's name where the window names it
};

// The tabs of the ribbon, in order.
const QStringList &RibbonTabs();
// Every button of the ribbon, tab by tab, group by group, in order.
const QList<RibbonCommand> &RibbonCommands();
