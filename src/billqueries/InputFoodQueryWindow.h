#pragma once

#include "controls/QueryWindow.h"
#include "pickers/StaffLookupSource.h"

#include <memory>

// The order-line query (InputFoodStatements) over the current day or a range of closed days:
// one description with a history variant. The item and the staff chosen through the pickers
// are kept beside the filters; a staff name typed or chosen from a lookup list stands for the
// first listed person of that name (none: everyone). Export: the grid's .xlsx export, all rows.
class InputFoodQueryWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    // What the pickers chose: an item number, and a staff number with the name it was shown as.
    struct Choices
    {
        QString foodNo;
        std::shared_ptr<pickers::StaffChoice> inputClerk = std::make_shared<pickers::StaffChoice>();
        std::shared_ptr<pickers::StaffChoice> transClerk = std::make_shared<pickers::StaffChoice>();
        std::shared_ptr<pickers::StaffChoice> reserveClerk = std::make_shared<pickers::StaffChoice>();
    };

    // `history` windows install what their query needs first (InputFoodHistoryInstall); when
    // that fails the error is shown and the filter lists stay empty.
    InputFoodQueryWindow(bool history, QWidget *parent = nullptr);

    // The description keeps `choices` alive in its pickers and statement.
    static controls::QueryWindowDescription describe(bool history, bool fillLists, std::shared_ptr<Choices> choices);
};
