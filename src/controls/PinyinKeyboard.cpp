#include "controls/PinyinKeyboard.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr int kKeysPerRow = 8;

QString pinyinInitials()
{
    return QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ");
}

QPushButton *key(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumSize(40, 40);
    return button;
}

} // namespace

PinyinKeyboard::PinyinKeyboard(QWidget *parent)
    : PinyinKeyboard(pinyinInitials(), true, kKeysPerRow, parent)
{
}

PinyinKeyboard::PinyinKeyboard(const QString &letters, bool withDeleteKey, int keysPerRow, QWidget *parent)
    : QWidget(parent)
    , m_letters(letters)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int position = 0;
    for (const QChar letter : letters) {
        QPushButton *button = key(QString(letter), this);
        button->setObjectName(QStringLiteral("btn") + letter);
        connect(button, &QPushButton::clicked, this, [this, letter] { emit letterPressed(letter); });
        grid->addWidget(button, position / keysPerRow, position % keysPerRow);
        m_letterKeys.append(button);
        ++position;
    }
    if (!withDeleteKey)
        return;
    m_deleteKey = key(QStringLiteral("删"), this);
    m_deleteKey->setObjectName(QStringLiteral("btnDelete"));
    connect(m_deleteKey, &QPushButton::clicked, this, &PinyinKeyboard::deletePressed);
    grid->addWidget(m_deleteKey, position / keysPerRow, position % keysPerRow);
}

QPushButton *PinyinKeyboard::letterKey(QChar letter) const
{
    const qsizetype index = m_letters.indexOf(letter.toUpper());
    return index < 0 ? nullptr : m_letterKeys.at(index);
}
