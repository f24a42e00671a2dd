#pragma once

#include <QTranslator>

// Qt's own texts in Chinese: the standard dialog buttons (是/否/保存/取消), the file dialogs and
// the other words Qt writes itself, from the translations installed with Qt
// (Debian's qt6-translations-l10n). Installed into the application while the object lives.
class QtChineseTranslations
{
public:
    QtChineseTranslations();
    ~QtChineseTranslations();
    QtChineseTranslations(const QtChineseTranslations &) = delete;
    QtChineseTranslations &operator=(const QtChineseTranslations &) = delete;

    // False when Qt's translations are not installed: Qt's texts then stay in English.
    bool isLoaded() const { return m_loaded; }

    // The folder Qt's translation files are read from.
    static QString directory();

private:
    QTranslator m_translator;
    bool m_loaded = false;
};
