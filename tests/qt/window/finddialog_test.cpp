// The find dialog: placement rule, field, keys, signals, and what screen
// readers read of its field.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "behaviour/form.h"

#include <functional>

#include "qt/controls/accessible.h"
#include "qt/window/finddialog.h"

using platform::TFindDialog;

namespace {

class FindDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::installAccessibility(); }

    void SetUp() override {
        // The owner's rule: the main window takes the keyboard focus from all
        // its descendants after creating them, the dialog's controls included.
        for (QWidget* w : owner.findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
        owner.resize(640, 480);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        field = dialog.findChild<QLineEdit*>();
        box = dialog.findChild<QCheckBox*>();
        findNext = button(QStringLiteral("Найти &далее"));
        cancel = button(QStringLiteral("Отмена"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(findNext, nullptr);
        ASSERT_NE(cancel, nullptr);
    }

    // What the program does on its Find command.
    void openAt(QPoint p) {
        dialog.setPosition(p);
        dialog.execute();
        // qWaitForWindowActive() is already true while the owner is active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 5000));
    }

    QPushButton* button(const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    // A key pressed and released where the keyboard focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    QWidget owner;
    TFindDialog dialog{&owner};
    QLineEdit* field = nullptr;
    QCheckBox* box = nullptr;
    QPushButton* findNext = nullptr;
    QPushButton* cancel = nullptr;
    const QPoint p{behaviour::kFindDialogX, behaviour::kFindDialogY};  // where the reader opens it
};

TEST_F(FindDialogTest, OpensModelessAtThePositionWithTheTextSelected) {
    dialog.setFindText("mission");
    openAt(p);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialog.pos(), p);
    EXPECT_EQ(field->text(), "mission");
    EXPECT_EQ(field->selectedText(), "mission");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed size
}

// A screen reader hears of the dialog first: its field takes the focus and
// its text only once the dialog is the active window, opening after opening.
TEST_F(FindDialogTest, FieldIsFilledAndFocusedOnlyOnceTheDialogIsActive) {
    struct Seen {
        QString what;
        bool dialogActive;
    };
    std::vector<Seen> seen;
    // Both connections end with this test: the lambdas hold `seen`, and the
    // application outlives it (focus changes as the fixture is torn down).
    QObject watching;
    QObject::connect(field, &QLineEdit::textChanged, &watching, [&](const QString& t) {
        seen.push_back({"text " + t, dialog.isActiveWindow()});
    });
    QObject::connect(qApp, &QApplication::focusChanged, &watching, [&](QWidget*, QWidget* now) {
        if (now == field) seen.push_back({"focus", dialog.isActiveWindow()});
    });
    for (const QString term : {"first", "second", "third"}) {
        dialog.setFindText(term);
        dialog.execute();
        EXPECT_EQ(dialog.findText(), term);  // the kept text, filled or not
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000)) << term.toStdString();
        EXPECT_EQ(field->selectedText(), term);
        dialog.closeDialog();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 5000));
    }
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) EXPECT_TRUE(s.dialogActive) << s.what.toStdString();
}

TEST_F(FindDialogTest, RussianTextsAndBuddy) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Найти"));
    auto* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("&Что:"));
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(box->text(), QStringLiteral("С &учётом регистра"));
    EXPECT_TRUE(findNext->isDefault());
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 2);
}

// Tab and Shift+Tab go round the four controls although the owner took the
// focus from them.
TEST_F(FindDialogTest, TabGoesRoundTheControls) {
    openAt(p);
    const QList<QWidget*> order{field, box, findNext, cancel};
    for (int i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "Tab " << i;
    }
    for (int i = order.size() - 1; i >= 0; --i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
    EXPECT_TRUE(dialog.isOpen());
}

// Alt with the underlined letter, from a control that is not its target.
TEST_F(FindDialogTest, Mnemonics) {
    struct Case {
        const char* name;
        Qt::Key letter;
        std::function<void()> check;
    };
    QSignalSpy finds(&dialog, &TFindDialog::find);
    const Case cases[] = {
        {"Ч: the field, its text selected", Qt::Key(u'Ч'),
         [&] {
             EXPECT_EQ(QApplication::focusWidget(), field);
             EXPECT_EQ(field->selectedText(), "term");
         }},
        {"У: the box ticks and takes the focus", Qt::Key(u'У'),
         [&] {
             EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.matchCase(); }, 2000));
             EXPECT_EQ(QApplication::focusWidget(), box);
         }},
        {"Д: Find Next", Qt::Key(u'Д'),
         [&] {
             EXPECT_TRUE(QTest::qWaitFor([&] { return finds.count() == 1; }, 2000));
             EXPECT_EQ(dialog.findText(), "term");
         }},
    };
    dialog.setFindText("term");
    openAt(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cancel->setFocus(Qt::TabFocusReason);
        field->deselect();
        // A Cyrillic letter has no key of its own in QTest: sent with its text.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.letter, QString(QChar(c.letter)).toLower(),
                            Qt::AltModifier);
        c.check();
        EXPECT_TRUE(dialog.isOpen());
    }
}

// Enter presses the focused button, else Find Next; Escape is Cancel
// wherever the focus is.
TEST_F(FindDialogTest, EnterAndEscapeFromEachControl) {
    struct Case {
        const char* name;
        std::function<QWidget*()> focus;
        Qt::Key key;
        bool finds;
        bool closes;
    };
    const Case cases[] = {
        {"Enter in the field", [&] { return field; }, Qt::Key_Return, true, false},
        {"keypad Enter in the field", [&] { return field; }, Qt::Key_Enter, true, false},
        {"Enter on the box", [&] { return box; }, Qt::Key_Return, true, false},
        {"Enter on Find Next", [&] { return findNext; }, Qt::Key_Return, true, false},
        {"Enter on Cancel", [&] { return cancel; }, Qt::Key_Return, false, true},
        {"Escape in the field", [&] { return field; }, Qt::Key_Escape, false, true},
        {"Escape on the box", [&] { return box; }, Qt::Key_Escape, false, true},
        {"Escape on Find Next", [&] { return findNext; }, Qt::Key_Escape, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy finds(&dialog, &TFindDialog::find);
        dialog.setFindText("word");
        openAt(p);
        c.focus()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.focus());
        press(c.key);
        QTest::qWait(20);
        EXPECT_EQ(finds.count(), c.finds ? 1 : 0);
        EXPECT_EQ(dialog.isOpen(), !c.closes);
        EXPECT_FALSE(box->isChecked()) << "Enter never toggles the box";
        dialog.closeDialog();
    }
}

TEST_F(FindDialogTest, EnterEmitsFindAndKeepsTheText) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    QTest::keyClicks(field, "rule");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 2000));
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(dialog.findText(), "rule");
    dialog.closeDialog();
    EXPECT_EQ(dialog.findText(), "rule");  // kept from Find Next
}

TEST_F(FindDialogTest, FindNextWorksWithAnEmptyField) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    EXPECT_TRUE(findNext->isEnabled());
    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(dialog.findText(), "");
}

TEST_F(FindDialogTest, TextTypedButNotSearchedIsNotKept) {
    dialog.setFindText("old");
    openAt(p);
    QTest::keyClicks(field, "new");  // replaces the selected text
    EXPECT_EQ(dialog.findText(), "new");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(dialog.findText(), "old");
}

TEST_F(FindDialogTest, PositionRule) {
    openAt(p);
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
        dialog.move(q + QPoint(way, way));
        if (way == 0) QTest::mouseClick(cancel, Qt::LeftButton);
        if (way == 1) dialog.close();  // the close box
        if (way == 2) dialog.closeDialog();
        EXPECT_FALSE(dialog.isOpen()) << way;
        EXPECT_EQ(dialog.position(), q + QPoint(way, way)) << way;
    }
}

TEST_F(FindDialogTest, NewPositionMovesAnOpenDialog) {
    openAt(p);
    dialog.setPosition(QPoint(10, 20));
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
    EXPECT_EQ(dialog.position(), QPoint(10, 20));
}

TEST_F(FindDialogTest, ExecuteWhileOpenKeepsTheField) {
    dialog.setFindText("first");
    openAt(p);
    QTest::keyClicks(field, "typed");
    dialog.setFindText("second");
    dialog.execute();
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(field->text(), "typed");
    EXPECT_EQ(dialog.findText(), "typed");

    dialog.closeDialog();
    EXPECT_EQ(dialog.findText(), "second");
    openAt(p);  // reopening shows the kept text
    EXPECT_EQ(field->text(), "second");
}

TEST_F(FindDialogTest, FieldHoldsAtMost255Characters) {
    openAt(p);
    QTest::keyClicks(field, QString(300, u'x'));
    EXPECT_EQ(dialog.findText().size(), 255);
    dialog.closeDialog();
    dialog.setFindText(QString(400, u'y'));
    openAt(p);
    EXPECT_EQ(field->text(), QString(255, u'y'));
}

TEST_F(FindDialogTest, MatchCaseKeepsItsStateBetweenOpenings) {
    openAt(p);
    EXPECT_FALSE(dialog.matchCase());
    box->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_TRUE(dialog.matchCase());
    dialog.closeDialog();
    EXPECT_TRUE(dialog.matchCase());
    openAt(p);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(FindDialogTest, TextOutsideTheCodePageComesBackUnchanged) {
    QSignalSpy spy(&dialog, &TFindDialog::find);
    openAt(p);
    const QString text = QString::fromUtf8("€ 漢字 ✓ Ωмега");
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 2000));
    EXPECT_EQ(dialog.findText(), text);
}

// ---- the field as screen readers read it --------------------------------

class FindFieldAccessible : public FindDialogTest {
protected:
    void SetUp() override {
        FindDialogTest::SetUp();
        iface = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(iface, nullptr);
        text = iface->textInterface();
        ASSERT_NE(text, nullptr);
    }

    QAccessibleInterface* iface = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

// Every offset of the text, its end included, lies in one run that covers
// the whole text and names the language; offsets outside get no run. A run of
// length zero inside the text is what makes a reader drop characters.
TEST_F(FindFieldAccessible, OneAttributeRunOverTheWholeText) {
    struct Case {
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"empty", QString()},
        {"one letter", QStringLiteral("ж")},
        {"a word", QStringLiteral("Циклы")},
        {"two words", QStringLiteral("SetActor координаты")},
    };
    openAt(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.value);
        const int count = static_cast<int>(c.value.size());
        ASSERT_EQ(text->characterCount(), count);
        EXPECT_EQ(text->text(0, count), c.value);
        for (int offset = 0; offset <= count; ++offset) {
            int start = -2, end = -2;
            const QString attributes = text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << "offset " << offset;
            EXPECT_EQ(end, count) << "offset " << offset;
            EXPECT_TRUE(attributes.split(u';').contains(QStringLiteral("language:ru"))) << attributes.toStdString();
        }
        for (int outside : {-1, count + 1}) {
            int start = -2, end = -2;
            EXPECT_TRUE(text->attributes(outside, &start, &end).isEmpty());
            EXPECT_EQ(start, -1);
            EXPECT_EQ(end, -1);
        }
    }
}

TEST_F(FindFieldAccessible, NameRoleStatesAndLineRead) {
    dialog.setFindText(QStringLiteral("ключ"));
    openAt(p);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Что:"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("ключ"));
    const QAccessible::State s = iface->state();
    EXPECT_TRUE(s.editable);
    EXPECT_TRUE(s.focusable);
    EXPECT_TRUE(s.focused);
    EXPECT_NE(iface->editableTextInterface(), nullptr);

    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("ключ"));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(text->textAtOffset(3, QAccessible::CharBoundary, &start, &end), QStringLiteral("ч"));
}

TEST_F(FindFieldAccessible, CaretSelectionAndEditingFollowTheField) {
    dialog.setFindText(QStringLiteral("абвгд"));
    openAt(p);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);  // opened with the text selected
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    text->setSelection(0, 1, 3);
    EXPECT_EQ(field->selectedText(), QStringLiteral("бв"));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(99);  // clamped to the end
    EXPECT_EQ(field->cursorPosition(), 5);
    EXPECT_EQ(text->cursorPosition(), 5);

    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    edit->insertText(0, QStringLiteral("я"));
    EXPECT_EQ(field->text(), QStringLiteral("яабвгд"));
    edit->deleteText(1, 3);
    EXPECT_EQ(field->text(), QStringLiteral("явгд"));
    edit->replaceText(1, 4, QStringLiteral("ок"));
    EXPECT_EQ(field->text(), QStringLiteral("яок"));
    EXPECT_EQ(dialog.findText(), QStringLiteral("яок"));
}

// Characters stand left to right inside the field, each where the field
// places its text; points map back to offsets.
TEST_F(FindFieldAccessible, CharacterGeometry) {
    dialog.setFindText(QStringLiteral("WiW"));
    openAt(p);
    field->setCursorPosition(1);
    const QRect fieldOnScreen(field->mapToGlobal(QPoint()), field->size());
    QRect previous;
    for (int i = 0; i < 3; ++i) {
        const QRect r = text->characterRect(i);
        EXPECT_TRUE(fieldOnScreen.contains(r)) << i;
        EXPECT_GT(r.width(), 0) << i;
        if (i > 0) {
            EXPECT_NEAR(r.left(), previous.right() + 1, 1) << i;  // rounding of advances
        }
        EXPECT_EQ(text->offsetAtPoint(r.topLeft() + QPoint(1, r.height() / 2)), i) << i;
        previous = r;
    }
    EXPECT_TRUE(text->characterRect(3).isEmpty());
    EXPECT_EQ(text->offsetAtPoint(fieldOnScreen.bottomRight() + QPoint(5, 5)), -1);
}

}  // namespace
