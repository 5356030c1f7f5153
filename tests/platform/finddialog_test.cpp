// The find dialog: placement rule, field, keys, signals.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "finddialog.h"

using platform::TFindDialog;

namespace {

// Each test gets a new fixture object, so the kept text, the kept place and the check box state
// start afresh. SetUp() shows the owner and looks up the dialog's line edit; the tests then open
// the dialog through openAt() and type into `field`.
class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.resize(640, 480);
        owner.show();
        // A fatal failure in SetUp() keeps the test body from running, so the tests use `field`
        // without checking it for null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        field = dialog.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
    }

    // What the program does on its Find command.
    void openAt(QPoint p) {
        // The position goes in before execute(), also when the dialog is already open;
        // PositionRule relies on this order.
        dialog.setPosition(p);
        dialog.execute();
        // qWaitForWindowActive() is already true while the owner is active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 5000));
    }

    // Compares the whole text with its mnemonic mark: "&Find Next" matches, "Find Next" does not.
    // Returns null when no button matches.
    QPushButton* button(const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    QWidget owner;
    // Declared after `owner`, so it is destroyed first. The other way round, the owner would
    // delete its child, which is a member and not a heap object.
    TFindDialog dialog{&owner};
    QLineEdit* field = nullptr;
    // Differs from the other places used below, such as (50, 60) or (10, 20), so no comparison of
    // positions can pass by chance.
    const QPoint p{329, 132};
};

TEST_F(FindDialogTest, OpensModelessAtThePositionWithTheTextSelected) {
    dialog.setFindText("mission");
    openAt(p);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialog.pos(), p);
    EXPECT_EQ(dialog.windowTitle(), "Find");
    EXPECT_EQ(field->text(), "mission");
    EXPECT_EQ(field->selectedText(), "mission");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed size
}

TEST_F(FindDialogTest, ControlsAndBuddy) {
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Fi&nd what:");
    // With the buddy set, the label's mnemonic, Alt+N, moves the focus to the field.
    EXPECT_EQ(label->buddy(), field);
    auto* box = dialog.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Match &case");
    QPushButton* findNext = button("&Find Next");
    ASSERT_NE(findNext, nullptr);
    // The default button is the one that Enter in the field presses.
    EXPECT_TRUE(findNext->isDefault());
    EXPECT_NE(button("Cancel"), nullptr);
}

TEST_F(FindDialogTest, EnterEmitsFindAndKeepsTheText) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    QTest::keyClicks(field, "rule");
    QTest::keyClick(field, Qt::Key_Return);
    // Waiting for the count lets the test pass whether the signal comes within the key press or
    // later from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 2000));
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(dialog.findText(), "rule");
    dialog.closeDialog();
    EXPECT_EQ(dialog.findText(), "rule");  // kept from Find Next
}

TEST_F(FindDialogTest, FindNextWorksWithAnEmptyField) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    QPushButton* findNext = button("&Find Next");
    ASSERT_NE(findNext, nullptr);
    EXPECT_TRUE(findNext->isEnabled());
    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(dialog.findText(), "");
}

TEST_F(FindDialogTest, TextTypedButNotSearchedIsNotKept) {
    dialog.setFindText("old");
    openAt(p);
    QTest::keyClicks(field, "new");  // replaces the selected text
    // While the dialog is open, findText() gives what the field holds now. Once it is closed
    // without a search, it gives the kept text again.
    EXPECT_EQ(dialog.findText(), "new");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(dialog.findText(), "old");
}

TEST_F(FindDialogTest, PositionRule) {
    openAt(p);
    // The kept place is still p while the dialog stands at q, because dragging alone does not
    // change it. Setting p again is therefore no change, and the dialog stays.
    const QPoint q(50, 60);
    dialog.move(q);  // the user drags it while open
    openAt(p);       // same as kept: stays where it is
    EXPECT_EQ(dialog.pos(), q);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.position(), q);  // took the place where it stood

    openAt(p);  // differs from the kept place: applied
    EXPECT_EQ(dialog.pos(), p);
}

TEST_F(FindDialogTest, EveryWayOfClosingKeepsThePlace) {
    const QPoint q(70, 80);
    for (int way = 0; way < 3; ++way) {
        openAt(p);
        // Each pass has its own place, (70, 80), (71, 81) and (72, 82), so a place left from the
        // pass before cannot satisfy the check.
        dialog.move(q + QPoint(way, way));
        if (way == 0) QTest::mouseClick(button("Cancel"), Qt::LeftButton);
        if (way == 1) dialog.close();  // the close box
        if (way == 2) dialog.closeDialog();
        EXPECT_FALSE(dialog.isOpen()) << way;
        EXPECT_EQ(dialog.position(), q + QPoint(way, way)) << way;
    }
}

TEST_F(FindDialogTest, NewPositionMovesAnOpenDialog) {
    openAt(p);
    // No execute() follows: the new position has to take effect at once.
    dialog.setPosition(QPoint(10, 20));
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
    EXPECT_EQ(dialog.position(), QPoint(10, 20));
}

TEST_F(FindDialogTest, ExecuteWhileOpenKeepsTheField) {
    dialog.setFindText("first");
    openAt(p);
    QTest::keyClicks(field, "typed");
    // Changes only the kept text. The field goes on showing "typed", and findText() reads the
    // field as long as the dialog is open.
    dialog.setFindText("second");
    dialog.execute();
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(field->text(), "typed");
    EXPECT_EQ(dialog.findText(), "typed");

    // "typed" was never searched for, so closing drops it and "second" comes to light.
    dialog.closeDialog();
    EXPECT_EQ(dialog.findText(), "second");
    dialog.execute();  // reopening shows the kept text
    EXPECT_EQ(field->text(), "second");
}

TEST_F(FindDialogTest, FieldHoldsAtMost255Characters) {
    openAt(p);
    // Typing stops at the limit, so 45 of the 300 characters are lost. A longer text set from the
    // program is cut as well: of 400 characters the field shows the first 255.
    QTest::keyClicks(field, QString(300, u'x'));
    EXPECT_EQ(dialog.findText().size(), 255);
    dialog.closeDialog();
    dialog.setFindText(QString(400, u'y'));
    dialog.execute();
    EXPECT_EQ(field->text(), QString(255, u'y'));
}

TEST_F(FindDialogTest, MatchCaseIsRead) {
    openAt(p);
    EXPECT_FALSE(dialog.matchCase());
    QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);  // its mnemonic (an animated click)
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.matchCase(); }, 2000));
    dialog.closeDialog();
    EXPECT_TRUE(dialog.matchCase());  // the box keeps its state between openings
}

TEST_F(FindDialogTest, TextOutsideTheCodePageComesBackUnchanged) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    const QString text = QString::fromUtf8("€ 漢字 ✓ Ωмега");
    // The characters travel as the text of key events, as they have no key codes to rely on. One
    // QChar at a time is enough, because each of them fits in a single UTF-16 unit.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    // This is the keypad's Enter; EnterEmitsFindAndKeepsTheText uses the main Return key.
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 2000));
    EXPECT_EQ(dialog.findText(), text);
}

}  // namespace
