#include "controls/TouchDialog.h"

TouchDialog::TouchDialog(QWidget *parent, bool closeBox)
    : QDialog(parent)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void TouchDialog::reject()
{
    done(mrCancel);
}
