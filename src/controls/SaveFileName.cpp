#include "controls/SaveFileName.h"

#include <QFileInfo>

namespace controls {

namespace {

SaveFileNameDialog &installedDialog()
{
    static SaveFileNameDialog dialog;
    return dialog;
}

} // namespace

QString fileNameWithExtension(const QString &chosen, const QString &extension)
{
    if (extension.isEmpty())
        return chosen;
    const QString name = QFileInfo(chosen).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString current = dot < 0 ? QString() : name.mid(dot);
    return current == extension ? chosen : chosen + extension;
}

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &filter, const QString &extension)
    : QFileDialog(parent, QString(), QString(), filter)
    , m_extension(extension)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // A native dialog asks about the name as typed, before the extension is added.
    setOption(QFileDialog::DontUseNativeDialog);
}

void SaveFileDialog::accept()
{
    const QStringList typed = selectedFiles();
    if (!typed.isEmpty() && !typed.first().isEmpty() && !QFileInfo(typed.first()).isDir()) {
        const QString withExtension = fileNameWithExtension(typed.first(), m_extension);
        if (withExtension != typed.first())
            selectFile(withExtension);
    }
    QFileDialog::accept();
}

QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &extension)
{
    if (const SaveFileNameDialog &dialog = installedDialog()) {
        const QString chosen = dialog(parent, filter);
        return chosen.isEmpty() ? chosen : fileNameWithExtension(chosen, extension);
    }
    SaveFileDialog dialog(parent, filter, extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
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
