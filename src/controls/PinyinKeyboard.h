#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// The letter keys of a touch-screen pinyin search: "A" to "Z" without "I", "U" and "V" (no
// pinyin initial uses them) and "删". The keys never take the focus, so the search box being
// typed into keeps it.
class PinyinKeyboard : public QWidget
{
    Q_OBJECT

public:
    explicit PinyinKeyboard(QWidget *parent = nullptr);
    // A keyboard of other letter keys, in the order given, `keysPerRow` to a row; "删" last when
    // `withDeleteKey`.
    PinyinKeyboard(const QString &letters, bool withDeleteKey, int keysPerRow, QWidget *parent = nullptr);

    // The key of a letter; nullptr for a letter the keyboard has no key for (I, U, V on the
    // default keyboard) and anything not a letter key.
    QPushButton *letterKey(QChar letter) const;
    const QList<QPushButton *> &letterKeys() const { return m_letterKeys; }
    // nullptr on a keyboard without it.
    QPushButton *deleteKey() const { return m_deleteKey; }

signals:
    void letterPressed(QChar letter);
    void deletePressed();

private:
    QString m_letters;
    QList<QPushButton *> m_letterKeys;
    QPushButton *m_deleteKey = nullptr;
};
