#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtChineseTranslations::QtChineseTranslations()
{
    // "qt_zh_CN" gathers the catalogues of Qt's modules (qtbase, qtmultimedia, qtserialport).
    m_loaded = m_translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"), directory())
               && QCoreApplication::installTranslator(&m_translator);
}

QtChineseTranslations::~QtChineseTranslations()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}

QString QtChineseTranslations::directory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
