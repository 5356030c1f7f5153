// What screen readers get from the platform controls: the chapter entries'
// press action, the arrow pair's two buttons and the find dialog's names
// (offscreen).
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "qt/controls/accessible.h"
#include "qt/controls/controls.h"
#include "qt/controls/updown.h"
#include "qt/window/finddialog.h"

namespace {

// The controls under test are made as children of `window`, which deletes them when the fixture
// goes. The tests act on them through their accessible interfaces, as a screen reader would, and
// watch the signals that result.
class AccessibleControls : public ::testing::Test {
protected:
    // Done once, before a test asks for an interface, because Qt keeps the interface it first made
    // for an object.
    static void SetUpTestSuite() { platform::installAccessibility(); }

    void SetUp() override {
        window.resize(300, 200);
        window.show();
    }

    QWidget window;
};

TEST_F(AccessibleControls, PressableLabelIsAButtonWhosePressClicks) {
    auto* entry = new platform::TLabel(QStringLiteral(" Аудио и видео"), &window);
    auto* header = new platform::TLabel(QStringLiteral("ГЛАВЫ"), &window);
    // Only the entry is made pressable. The header stays a plain label, to show at the end that
    // such a label is static text without actions.
    platform::setPressable(entry);
    entry->show();
    header->show();
    QSignalSpy clicks(entry, &platform::TLabel::clicked);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(entry);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    // The caption begins with a space, which the name must not have.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Аудио и видео"));
    QAccessibleActionInterface* action = a->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0) << "the click comes from the event loop";
    EXPECT_TRUE(clicks.wait(1000));
    // The wait above ends at the first click; this short one gives a second, unwanted click time
    // to arrive.
    QTest::qWait(20);
    EXPECT_EQ(clicks.count(), 1);

    // Hidden, it takes no press, as it takes no mouse click.
    entry->hide();
    // The action object fetched before hiding is used again. As a press is delivered late, the
    // test waits before it checks that the count is still 1.
    action->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);
    EXPECT_EQ(clicks.count(), 1);

    QAccessibleInterface* h = QAccessible::queryAccessibleInterface(header);
    EXPECT_EQ(h->role(), QAccessible::StaticText);
    EXPECT_EQ(h->text(QAccessible::Name), QStringLiteral("ГЛАВЫ"));
    EXPECT_TRUE(h->actionInterface()->actionNames().isEmpty());
}

TEST_F(AccessibleControls, ArrowPairHasTwoButtonsThatStep) {
    auto* updown = new platform::TUpDown(&window);
    updown->setGeometry(8, 8, 33, 17);
    // Starting at 0, this leaves room for exactly two steps forward, so the third press below
    // meets the limit.
    updown->setRange(0, 2);
    updown->setAccessibleName(QStringLiteral("Листать страницы"));
    updown->show();
    QSignalSpy clicks(updown, &platform::TUpDown::clicked);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(updown);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Листать страницы"));
    ASSERT_EQ(a->childCount(), 2);
    QAccessibleInterface* prev = a->child(0);
    QAccessibleInterface* next = a->child(1);
    ASSERT_TRUE(prev && next);
    EXPECT_EQ(prev->text(QAccessible::Name), QString()) << "unnamed until the window names the arrows";
    updown->setArrowNames(QStringLiteral("Назад"), QStringLiteral("Вперёд"));
    EXPECT_EQ(prev->text(QAccessible::Name), QStringLiteral("Назад"));
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("Вперёд"));
    EXPECT_EQ(a->role(), QAccessible::Grouping);
    EXPECT_EQ(next->role(), QAccessible::Button);
    EXPECT_EQ(next->parent(), a);
    EXPECT_EQ(a->indexOfChild(next), 1);
    EXPECT_EQ(a->child(1), next) << "the same object every time";
    // Both rect() and childAt() use screen coordinates, so the centre of the arrow can be passed
    // back unchanged.
    EXPECT_EQ(a->childAt(next->rect().center().x(), next->rect().center().y()), next);
    // QRect::right() is the last pixel inside, so adding 1 gives the first one beyond. The two
    // arrows touch, with no gap and no overlap.
    EXPECT_EQ(prev->rect().right() + 1, next->rect().left());
    EXPECT_FALSE(next->state().focusable);
    ASSERT_NE(next->actionInterface(), nullptr);
    EXPECT_EQ(next->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    const QString press = QAccessibleActionInterface::pressAction();
    next->actionInterface()->doAction(press);
    // doAction() returns before the step is made, so each press is followed by a wait for its
    // signal before the position is read.
    ASSERT_TRUE(clicks.wait(1000));
    EXPECT_EQ(updown->position(), 1);
    // The signal's first argument tells which arrow was pressed.
    EXPECT_EQ(clicks.last().at(0).value<platform::TUpDown::Button>(), platform::TUpDown::Button::Next);

    next->actionInterface()->doAction(press);
    ASSERT_TRUE(clicks.wait(1000));
    EXPECT_EQ(updown->position(), 2);
    next->actionInterface()->doAction(press);  // at the limit: no step, no signal
    QTest::qWait(300);
    // The two come from the steps 0 to 1 and 1 to 2; the press at the limit adds none.
    EXPECT_EQ(clicks.count(), 2);

    prev->actionInterface()->doAction(press);
    ASSERT_TRUE(clicks.wait(1000));
    EXPECT_EQ(updown->position(), 1);
    EXPECT_EQ(clicks.last().at(0).value<platform::TUpDown::Button>(), platform::TUpDown::Button::Prev);
    // Long enough for a held arrow to start repeating. The count of 3 is two steps forward and one
    // back.
    QTest::qWait(800);
    EXPECT_EQ(clicks.count(), 3) << "a press, not a hold: nothing repeats";
}

// A modal window blocks the mouse from the window behind it; a screen
// reader's press there does nothing either, and a press leaves the look as
// it was.
TEST_F(AccessibleControls, PressesBehindAModalWindowDoNothingAndShowNoPress) {
    auto* entry = new platform::TLabel(QStringLiteral("Циклы"), &window);
    platform::setPressable(entry);
    entry->show();
    auto* updown = new platform::TUpDown(&window);
    updown->setGeometry(8, 30, 33, 17);
    updown->show();
    QSignalSpy entryClicks(entry, &platform::TLabel::clicked);
    QSignalSpy steps(updown, &platform::TUpDown::clicked);
    const QString press = QAccessibleActionInterface::pressAction();
    // Child 1 is the forward arrow, so its one successful press takes the position from 0 to 1.
    QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(updown)->child(1);
    ASSERT_NE(arrow, nullptr);

    // The picture at rest is compared with one taken right after both presses, before the event
    // loop has delivered the clicks. A control drawn as pressed would make the two differ.
    const QImage rest = window.grab().toImage();
    QAccessible::queryAccessibleInterface(entry)->actionInterface()->doAction(press);
    arrow->actionInterface()->doAction(press);
    EXPECT_EQ(window.grab().toImage(), rest) << "while the press lasts";
    // Both clicks must have arrived before the box opens; one still under way would blur the
    // counts that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entryClicks.count() == 1 && steps.count() == 1; }, 2000));

    QDialog box(&window);
    box.setModal(true);
    box.show();
    // Without an active modal window, the presses below would not be blocked and the rest of the
    // test would mean nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QAccessible::queryAccessibleInterface(entry)->actionInterface()->doAction(press);
    arrow->actionInterface()->doAction(press);
    QTest::qWait(300);
    // The counts and the position are still those of the first presses, after time enough for a
    // late click.
    EXPECT_EQ(entryClicks.count(), 1);
    EXPECT_EQ(steps.count(), 1);
    EXPECT_EQ(updown->position(), 1);

    // With the box gone, the same press works again and the count goes from 1 to 2.
    box.hide();
    QAccessible::queryAccessibleInterface(entry)->actionInterface()->doAction(press);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entryClicks.count() == 2; }, 2000));
}

TEST_F(AccessibleControls, FindDialogControlsAreNamed) {
    platform::TFindDialog dialog(&window);
    // The dialog is modeless, so execute() returns at once and the names can be read while it is
    // open.
    dialog.execute();
    // Reads the name a screen reader would get, which can differ from the text on the control.
    auto nameOf = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(dialog.findChild<QLineEdit*>()), QStringLiteral("Что:"));
    EXPECT_EQ(nameOf(dialog.findChild<QCheckBox*>()), QStringLiteral("С учётом регистра"));
    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << nameOf(b);
    // Sorted so that the check does not depend on the order in which the buttons were created.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Найти далее"), QStringLiteral("Отмена")}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name), QStringLiteral("Найти"));
    dialog.closeDialog();
}

}  // namespace
