#include "controls/SaveFileName.h"

#include <QFileDialog>

namespace controls {

namespace {

SaveFileNameDialog &installedDialog()
{
    static SaveFileNameDialog dialog;
    return dialog;
}

} // namespace

QString AskSaveFileName(QWidget *parent, const QString &filter)
{
    if (const SaveFileNameDialog &dialog = installedDialog())
        return dialog(parent, filter);
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

SaveFileNameScope::SaveFileNameScope(SaveFileNameDialog dialog)
    : m_previous(std::exchange(installedDialog(), std::move(dialog)))
{
}

SaveFileNameScope::~SaveFileNameScope()
{
    installedDialog() = std::move(m_previous);
}

} // namespace controls
