#include "controls/DBBtnEdit.h"
#include "support/DatabaseFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A goods lookup edit over a few CK_HuoPin rows, on a window with a second edit to leave to.
// Listed by ShortCall: BWPJ (2), BWPJ2 (5, the same name as 2), QDCS (3), QDPJ (1), ZHS (4).
class DBBtnEditTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The schema declares the stock goods (subsystem5.sql).
        connection.executeNative(QStringLiteral(
            "INSERT INTO CK_HuoPin (HP_No, HP_Name, HP_ZhuJiMa) VALUES (1, '青岛啤酒', 'QDPJ'), (2, '百威啤酒', 'BWPJ'),"
            " (3, '青岛纯生', 'QDCS'), (4, '芝华士', 'ZHS'), (5, '百威啤酒', 'BWPJ2')"));

        window.setGeometry(100, 100, 300, 120);
        auto *layout = new QVBoxLayout(&window);
        edit = new TDBBtnEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setConnection(&connection);
        edit->setSql({QStringLiteral("Select HP_No as Code,HP_Name as ShowName,HP_ZhuJiMa As ShortCall"), QStringLiteral("From CK_HuoPin"),
                      QStringLiteral("Order by ShortCall")});
        edit->setKeyField(QStringLiteral("Code"));
        edit->setShowField(QStringLiteral("ShowName"));
        edit->setInputField(QStringLiteral("ShortCall"));
        edit->setGridColumns({{QStringLiteral("ShowName"), 120}, {QStringLiteral("ShortCall"), 60}});
    }

    void TearDown() override { window.hide(); }

    void showActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }

    QString code()
    {
        TFieldRecObject *rec = edit->FieldRec(QStringLiteral("Code"));
        return rec ? rec->AsString() : QStringLiteral("<none>");
    }

    // The row the list shows as current.
    QString currentMnemonic() const
    {
        const QModelIndex current = edit->grid()->currentIndex();
        return edit->grid()->model()->index(current.row(), 1).data().toString();
    }

    // Types text that has no key of its own (as an input method delivers it), one character a key.
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QRect editOnScreen() const { return QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()); }

    QWidget window;
    TDBBtnEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(DBBtnEditTest, TypedMnemonicDropsTheListBelowAndEnterTakesTheRow)
{
    showActive();
    enter();
    QTest::keyClicks(edit, QStringLiteral("qd"));
    ASSERT_TRUE(edit->isDroppedDown());
    EXPECT_TRUE(edit->grid()->isVisible());
    EXPECT_EQ(edit->grid()->geometry().top(), editOnScreen().bottom() + 1);
    EXPECT_EQ(edit->grid()->geometry().left(), editOnScreen().left());
    EXPECT_EQ(currentMnemonic(), QStringLiteral("QDCS"));
    // The list never takes the keyboard.
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), edit);

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isDroppedDown());
    EXPECT_FALSE(edit->grid()->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("青岛纯生"));
    leave();
    EXPECT_FALSE(edit->isQueryOpen());
    EXPECT_EQ(edit->text(), QStringLiteral("青岛纯生"));
    EXPECT_EQ(code(), QStringLiteral("3"));
    ASSERT_NE(edit->FieldRec(QStringLiteral("code")), nullptr);
    EXPECT_EQ(edit->FieldRec(QStringLiteral("code"))->FieldName, QStringLiteral("Code"));
    EXPECT_EQ(edit->FieldRec(QStringLiteral("SHOWNAME"))->AsString(), QStringLiteral("青岛纯生"));
    EXPECT_EQ(edit->FieldRec(QStringLiteral("HP_No")), nullptr);
}

TEST_F(DBBtnEditTest, LeavingKeepsOnlyATextThatNamesARow)
{
    showActive();
    enter();
    QTest::keyClicks(edit, QStringLiteral("qd"));
    leave(); // without Enter: "qd" is no row's name
    EXPECT_FALSE(edit->isDroppedDown());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(code(), QString());
    EXPECT_FALSE(edit->isQueryOpen());

    enter();
    typeText(QStringLiteral("芝华士"));
    leave(); // a typed name is matched to its row
    EXPECT_EQ(edit->text(), QStringLiteral("芝华士"));
    EXPECT_EQ(code(), QStringLiteral("4"));

    // Typing over a taken name drops the values of that row.
    enter();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(code(), QString());
    leave();
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(DBBtnEditTest, AltDownShowsTheMnemonicOfTheShownNameAndAltUpTakesTheRow)
{
    edit->SetKeyValue(1);
    EXPECT_EQ(edit->text(), QStringLiteral("青岛啤酒"));
    showActive();
    enter();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->isDroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("QDPJ"));
    EXPECT_EQ(currentMnemonic(), QStringLiteral("QDPJ"));

    QTest::keyClick(edit, Qt::Key_Down); // moves in the list
    EXPECT_EQ(currentMnemonic(), QStringLiteral("ZHS"));
    QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(edit->isDroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("芝华士"));
    leave();
    EXPECT_EQ(code(), QStringLiteral("4"));
}

TEST_F(DBBtnEditTest, SecondOfTwoRowsWithTheSameNameStaysTakenAfterLeaving)
{
    enum class Take { Enter, DoubleClick, AltUp };
    const struct
    {
        Take take;
        QString inputField;
        QString typed;
    } cases[] = {
        {Take::Enter, "ShortCall", "bw"},
        {Take::DoubleClick, "ShortCall", "bw"},
        {Take::AltUp, "ShortCall", "bw"},
        {Take::Enter, "ShowName", "百"}, // a list searched by name: Enter must not search again
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.take));
        SCOPED_TRACE(c.inputField.toStdString());
        edit->clear();
        edit->setInputField(c.inputField);
        showActive();
        enter();
        typeText(c.typed);
        ASSERT_EQ(currentMnemonic(), QStringLiteral("BWPJ"));
        QTest::keyClick(edit, Qt::Key_Down);
        ASSERT_EQ(currentMnemonic(), QStringLiteral("BWPJ2"));
        switch (c.take) {
        case Take::Enter:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Take::DoubleClick: {
            const QRect row = edit->grid()->visualRect(edit->grid()->model()->index(1, 0));
            QTest::mouseClick(edit->grid()->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(edit->grid()->viewport(), Qt::LeftButton, {}, row.center());
            break;
        }
        case Take::AltUp:
            QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
            break;
        }
        EXPECT_FALSE(edit->isDroppedDown());
        EXPECT_EQ(edit->text(), QStringLiteral("百威啤酒"));
        leave();
        EXPECT_EQ(edit->text(), QStringLiteral("百威啤酒"));
        EXPECT_EQ(code(), QStringLiteral("5"));
        EXPECT_EQ(edit->FieldRec(QStringLiteral("ShortCall"))->AsString(), QStringLiteral("BWPJ2"));
    }
}

TEST_F(DBBtnEditTest, TextThatIsNoWholeNumberIsNotSearchedInANumberColumn)
{
    edit->setInputField(QStringLiteral("Code"));
    showActive();
    enter();
    typeText(QStringLiteral("4"));
    ASSERT_TRUE(edit->isDroppedDown());
    EXPECT_EQ(currentMnemonic(), QStringLiteral("ZHS"));
    // Letters cannot be a code: the list keeps its row.
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(QStringLiteral("q"));
    EXPECT_EQ(edit->text(), QStringLiteral("q"));
    EXPECT_EQ(currentMnemonic(), QStringLiteral("ZHS"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("芝华士"));
    leave();
    EXPECT_EQ(code(), QStringLiteral("4"));
}

TEST_F(DBBtnEditTest, EscClosesTheListWithoutTakingARow)
{
    showActive();
    enter();
    QTest::keyClicks(edit, QStringLiteral("zh"));
    ASSERT_TRUE(edit->isDroppedDown());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->isDroppedDown());
    EXPECT_EQ(edit->text(), QStringLiteral("zh"));
    EXPECT_EQ(code(), QString());
}

TEST_F(DBBtnEditTest, SetKeyValueShowsTheKeysNameAndKeepsTheEditForAnUnknownKey)
{
    edit->SetKeyValue(3);
    EXPECT_EQ(edit->text(), QStringLiteral("青岛纯生"));
    EXPECT_FALSE(edit->isQueryOpen());
    EXPECT_EQ(code(), QStringLiteral("3"));

    edit->SetKeyValue(QStringLiteral("99"));
    EXPECT_EQ(edit->text(), QStringLiteral("青岛纯生"));
    EXPECT_EQ(code(), QStringLiteral("3")); // not the first row the query listed

    edit->SetKeyValue(QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("百威啤酒"));
    EXPECT_EQ(code(), QStringLiteral("5"));
}

TEST_F(DBBtnEditTest, ReadOnlyOrDisabledEditNeverDropsDown)
{
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        edit->setReadOnly(readOnly);
        edit->setEnabled(readOnly);
        int buttonClicks = 0;
        const QMetaObject::Connection counting = QObject::connect(edit, &TCustomBtnEdit::buttonClicked, [&] { ++buttonClicks; });
        showActive();
        if (readOnly)
            enter();
        edit->button()->click();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClicks(edit, QStringLiteral("qd"));
        edit->DropDown();
        EXPECT_FALSE(edit->isDroppedDown());
        EXPECT_FALSE(edit->grid()->isVisible());
        EXPECT_EQ(buttonClicks, 0);
        QObject::disconnect(counting);
    }
}

TEST_F(DBBtnEditTest, ButtonTogglesTheListAndAClickElsewhereClosesIt)
{
    showActive();
    enter();
    ASSERT_TRUE(edit->button()->isVisible());
    edit->button()->click();
    ASSERT_TRUE(edit->isDroppedDown());
    // A click in the list moves its row and leaves the focus in the edit.
    const QRect row = edit->grid()->visualRect(edit->grid()->model()->index(2, 0));
    QTest::mouseClick(edit->grid()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(currentMnemonic(), QStringLiteral("QDCS"));
    EXPECT_TRUE(edit->isDroppedDown());
    EXPECT_TRUE(edit->hasFocus());
    edit->button()->click();
    EXPECT_FALSE(edit->isDroppedDown());
    EXPECT_EQ(edit->text(), QString());

    edit->button()->click();
    ASSERT_TRUE(edit->isDroppedDown());
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_FALSE(edit->isDroppedDown());
}

TEST_F(DBBtnEditTest, APickOnlyEditRefusesTypingButItsButtonStillWorks)
{
    edit->setPickOnly(true);
    edit->setText(QStringLiteral("上海"));
    showActive();
    enter();
    QTest::keyClicks(edit, QStringLiteral("xy"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("上海"));
    QTest::keyClick(edit, Qt::Key_Home); // moving still works
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->button()->click();
    EXPECT_TRUE(edit->isDroppedDown());
    edit->CloseUp(false);

    edit->setPickOnly(false);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("上"));
}

TEST_F(DBBtnEditTest, ListStaysOnTheScreen)
{
    const QRect screen = QApplication::primaryScreen()->geometry();
    edit->setDropDownWidth(310);
    // Near the right edge the list ends where the edit ends.
    window.setGeometry(screen.right() - 200, screen.top() + 50, 190, 120);
    showActive();
    enter();
    edit->DropDown();
    ASSERT_TRUE(edit->isDroppedDown());
    EXPECT_EQ(edit->grid()->width(), 310);
    EXPECT_EQ(edit->grid()->geometry().right(), editOnScreen().right());
    EXPECT_EQ(edit->grid()->geometry().top(), editOnScreen().bottom() + 1);
    edit->CloseUp(false);

    // Near the bottom it opens above the edit.
    window.move(screen.left() + 20, screen.bottom() - 80);
    QTest::qWait(10);
    edit->DropDown();
    ASSERT_TRUE(edit->isDroppedDown());
    EXPECT_EQ(edit->grid()->geometry().bottom(), editOnScreen().top() - 1);
    EXPECT_EQ(edit->grid()->geometry().left(), editOnScreen().left());
    edit->CloseUp(false);

    // Width 0 is the edit's width; a negative width is the columns' width.
    edit->setDropDownWidth(0);
    edit->DropDown();
    EXPECT_EQ(edit->grid()->width(), edit->width());
    edit->CloseUp(false);
    edit->setDropDownWidth(-1);
    edit->DropDown();
    EXPECT_GT(edit->grid()->width(), 180);
    EXPECT_EQ(edit->grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
