#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The texts Qt gives its standard buttons, as a message box and a dialog's button row show them.
QStringList standardButtonTexts()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Save | QMessageBox::Cancel);
    QStringList texts;
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Save, QMessageBox::Cancel})
        texts << box.button(button)->text().remove(u'&');
    return texts;
}

// The translations are a package of the build (scripts/packages.txt): missing, they fail here.
TEST(QtChineseTranslationsTest, StandardButtonsSpeakChineseWhileInstalledAndEnglishAfterwards)
{
    {
        const QtChineseTranslations translations;
        ASSERT_TRUE(translations.isLoaded()) << "no Qt translations in " << QtChineseTranslations::directory().toStdString();
        const QStringList texts = standardButtonTexts();
        ASSERT_EQ(texts.size(), 4);
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("是"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("否"))) << texts[1].toStdString();
        EXPECT_TRUE(texts[2].startsWith(QStringLiteral("保存"))) << texts[2].toStdString();
        EXPECT_TRUE(texts[3].startsWith(QStringLiteral("取消"))) << texts[3].toStdString();
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), texts[3]);
    }
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Yes", "No", "Save", "Cancel"}));
}

} // namespace
