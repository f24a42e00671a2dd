#pragma once

#include <QDialog>

// Modal results of the bill windows: 1 for OK and 2 for cancel.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// A modal window of the bills that answers mrOk or mrCancel. Every way out that is not an
// explicit OK (the cancel button, Esc, closing the window) answers mrCancel. The touch-screen
// dialogs have no close box.
class TouchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TouchDialog(QWidget *parent = nullptr, bool closeBox = false);

    void reject() override;
};
