// The arrow pair: steps, limits, auto-repeat, focus, and the look of a
// press.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "boxscript.h"
#include "qt/controls/updown.h"

using platform::TUpDown;

namespace {

// Centres of the two arrows of a control of the size the window gives it.
constexpr QPoint kLeftArrow{8, 8};
constexpr QPoint kRightArrow{24, 8};

// The arrow under `at` (in the pair's coordinates), and `at` in its own.
std::pair<QWidget*, QPoint> arrowAt(TUpDown& updown, QPoint at) {
    // childAt() finds visible children by their geometry, so the control must have been resized
    // and shown before a point can be looked up.
    QWidget* arrow = updown.childAt(at);
    EXPECT_NE(arrow, nullptr) << at.x() << "," << at.y();
    // EXPECT_NE records a failure but goes on, so a null arrow must not reach mapFrom(); the point
    // is then handed back unmapped.
    return {arrow, arrow ? arrow->mapFrom(&updown, at) : at};
}

// QTest delivers the event straight to the widget it is given, not to the child under the point,
// so the arrow has to be looked up and the point put into its coordinates first.
void click(TUpDown& updown, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const auto [arrow, local] = arrowAt(updown, at);
    QTest::mouseClick(arrow, button, {}, local);
}

void press(TUpDown& updown, QPoint at) {
    const auto [arrow, local] = arrowAt(updown, at);
    QTest::mousePress(arrow, Qt::LeftButton, {}, local);
}

// Moves the held pointer to `at`: the moves go to the arrow that was pressed.
void moveHeld(TUpDown& updown, QPoint from, QPoint at) {
    QWidget* arrow = updown.childAt(from);
    // `at` is mapped into the pressed arrow even when it lies over the other one. From kRightArrow
    // to kLeftArrow the local point moves 16 pixels left, which takes it out of the pressed arrow.
    QTest::mouseMove(arrow, arrow->mapFrom(&updown, at));
}

// The release goes to whichever arrow lies under `at`, so a test has to pass a point on the arrow
// it pressed, not the place the pointer was moved to.
void release(TUpDown& updown, QPoint at) {
    const auto [arrow, local] = arrowAt(updown, at);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, local);
}

// A run of clicks on one point; the runs of a case are played in order on the same control.
struct Press {
    QPoint at;
    int times;
};

// `position` and `clicks` are the totals once the presses of a fresh control are done. They differ
// when steps go both ways, since a step back lowers the position but still adds a signal.
struct PressCase {
    const char* name;
    std::vector<Press> presses;
    int position;
    int clicks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class UpDownPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(UpDownPresses, PositionAndSignals) {
    const PressCase& c = GetParam();
    TUpDown updown;
    updown.resize(33, 17);
    updown.show();  // lays the arrows out
    QSignalSpy spy(&updown, &TUpDown::clicked);
    for (const Press& press : c.presses)
        for (int i = 0; i < press.times; ++i) click(updown, press.at);
    EXPECT_EQ(updown.position(), c.position);
    EXPECT_EQ(spy.count(), c.clicks);
}

// A click against a limit changes nothing and sends nothing: of 101 clicks to the right the first
// 100 count. In back_from_max 100 steps up and one down leave 99 after 101 signals. The outermost
// pixels are opposite corners of the 33 by 17 control, so the arrows must reach its very edges: up
// to 2, back to 1, three signals.
INSTANTIATE_TEST_SUITE_P(
    Table, UpDownPresses,
    ::testing::Values(PressCase{"start", {}, 0, 0}, PressCase{"left_at_zero", {{kLeftArrow, 1}}, 0, 0},
                      PressCase{"right_once", {{kRightArrow, 1}}, 1, 1},
                      PressCase{"right_then_left", {{kRightArrow, 1}, {kLeftArrow, 1}}, 0, 2},
                      PressCase{"right_past_max", {{kRightArrow, 101}}, 100, 100},
                      PressCase{"back_from_max", {{kRightArrow, 100}, {kLeftArrow, 1}}, 99, 101},
                      PressCase{"outermost_pixels", {{QPoint(32, 0), 2}, {QPoint(0, 16), 1}}, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpDown, SignalNamesTheArrow) {
    TUpDown updown;
    updown.resize(33, 17);
    updown.show();  // lays the arrows out
    QSignalSpy spy(&updown, &TUpDown::clicked);
    click(updown, kRightArrow);
    click(updown, kLeftArrow);
    ASSERT_EQ(spy.count(), 2);
    // at(0).at(0) is the first argument of the first signal; the spy keeps arguments as QVariants,
    // hence value<>().
    EXPECT_EQ(spy.at(0).at(0).value<TUpDown::Button>(), TUpDown::Button::Next);
    EXPECT_EQ(spy.at(1).at(0).value<TUpDown::Button>(), TUpDown::Button::Prev);
}

TEST(UpDown, DoubleClickStepsTwice) {
    TUpDown updown;
    updown.resize(33, 17);
    updown.show();  // lays the arrows out
    QSignalSpy spy(&updown, &TUpDown::clicked);
    click(updown, kRightArrow);
    const auto [arrow, local] = arrowAt(updown, kRightArrow);
    // The second press of a double click arrives as a double-click event instead of a plain press,
    // and needs a release of its own. An arrow that ignored that event would step only once.
    QTest::mouseDClick(arrow, Qt::LeftButton, {}, local);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, local);
    EXPECT_EQ(updown.position(), 2);
    EXPECT_EQ(spy.count(), 2);
}

TEST(UpDown, OnlyTheLeftButtonSteps) {
    TUpDown updown;
    updown.resize(33, 17);
    updown.show();  // lays the arrows out
    QSignalSpy spy(&updown, &TUpDown::clicked);
    click(updown, kRightArrow, Qt::RightButton);
    EXPECT_EQ(updown.position(), 0);
    EXPECT_EQ(spy.count(), 0);
}

// Arrows with a shortened auto-repeat, so that a hold can be watched in real time. The spy is
// declared after the control because it connects to it on construction.
class UpDownRepeat : public ::testing::Test {
protected:
    void SetUp() override {
        updown.resize(33, 17);
        updown.show();
        // The arrows are reached as the control's button children. With 40 ms before the first
        // repeat and 10 ms between repeats, a wait of 150 ms has room for about eleven of them, so
        // an unchanged count after it means that the repeat has stopped.
        for (QAbstractButton* arrow : updown.findChildren<QAbstractButton*>()) {
            arrow->setAutoRepeatDelay(40);
            arrow->setAutoRepeatInterval(10);
        }
    }
    TUpDown updown;
    QSignalSpy spy{&updown, &TUpDown::clicked};
};

TEST_F(UpDownRepeat, HoldingRepeatsUntilRelease) {
    press(updown, kRightArrow);
    EXPECT_EQ(spy.count(), 1);  // the first step comes at once
    // One step from the press and three repeats. The 5000 ms are only an upper bound: the wait
    // ends as soon as the count is reached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 4; }, 5000));
    release(updown, kRightArrow);
    // How many repeats fit in is up to the timer, so the count is read after the release and
    // serves as the reference. Counting from 0, the position must equal it.
    const int released = spy.count();
    EXPECT_EQ(updown.position(), released);
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), released);
}

TEST_F(UpDownRepeat, LeavingTheArrowPausesAndReturningResumes) {
    press(updown, kRightArrow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 3; }, 5000));
    moveHeld(updown, kRightArrow, kLeftArrow);  // still held, over the other arrow
    // Read after the move, since repeats up to that moment are legitimate.
    const int paused = spy.count();
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), paused);
    moveHeld(updown, kRightArrow, kRightArrow);
    EXPECT_EQ(spy.count(), paused) << "coming back is no step of its own";
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= paused + 3; }, 5000));
    release(updown, kRightArrow);
    // Crossing the left arrow while the right one is held must not produce a Prev.
    for (int i = 0; i < spy.count(); ++i) EXPECT_EQ(spy.at(i).at(0).value<TUpDown::Button>(), TUpDown::Button::Next);
}

TEST_F(UpDownRepeat, StopsAtTheLimit) {
    // Three steps are left, to 98, 99 and 100, which gives the three signals expected below;
    // setPosition() itself adds none.
    updown.setPosition(97);
    press(updown, kRightArrow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return updown.position() == 100; }, 5000));
    // Still held at the limit, long enough for several more repeats, none of which may send a
    // signal.
    QTest::qWait(100);
    release(updown, kRightArrow);
    EXPECT_EQ(updown.position(), 100);
    EXPECT_EQ(spy.count(), 3);
}

// A clicked() handler that shows the error box swallows the release; the
// hold must end with the box instead of repeating on its own afterwards.
TEST_F(UpDownRepeat, ModalBoxFromHandlerEndsTheHold) {
    updown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&updown));
    BoxScript boxes;
    boxes.expect([](QMessageBox& box) {
        // Longer than the repeat delay, so a repeat still running behind the box would show up in
        // the count.
        QTest::qWait(100);  // the reader reads it for a moment, the arrow still held
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // Set before the box opens, so that a repeated signal arriving while it is up, or after it,
    // opens no second box, for which nothing is scripted.
    bool boxShown = false;
    QObject::connect(&updown, &TUpDown::clicked, &updown, [&] {
        if (boxShown) return;
        boxShown = true;
        platform::showErrorBox("failure");
    });
    press(updown, kRightArrow);
    // The first step is taken within the press, so the handler and its box have already run when
    // press() returns. No release is sent to the arrow.
    ASSERT_TRUE(boxShown);
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 1);
    // The button still held after the box: moving over the arrow resumes nothing.
    moveHeld(updown, kRightArrow, kLeftArrow);
    moveHeld(updown, kRightArrow, kRightArrow);
    QTest::qWait(150);
    EXPECT_EQ(spy.count(), 1);
}

TEST(UpDown, LooksPressedOnlyWhileTheMouseHoldsItOverTheArrow) {
    TUpDown updown;
    updown.resize(33, 17);
    updown.show();  // lays the arrows out
    // Away from both limits neither glyph is greyed. The press moves the position on, yet the look
    // after the release must equal `rest` again, so the picture may depend on the limits but not
    // on the number.
    updown.setPosition(50);
    auto look = [&] { return updown.grab().toImage(); };
    const QImage rest = look();
    press(updown, kRightArrow);
    const QImage pressed = look();
    EXPECT_NE(pressed, rest);
    moveHeld(updown, kRightArrow, kLeftArrow);
    EXPECT_EQ(look(), rest) << "held, but away from the arrow";
    moveHeld(updown, kRightArrow, kRightArrow);
    EXPECT_EQ(look(), pressed);
    release(updown, kRightArrow);
    EXPECT_EQ(look(), rest);

    // At a limit the arrow's glyph is greyed, the other arrow's not.
    updown.setPosition(100);
    const QImage atMax = look();
    EXPECT_NE(atMax, rest);
    // Columns 0 to 15 hold the left arrow; only the rest of the picture may change at the maximum.
    EXPECT_EQ(atMax.copy(0, 0, 16, 17), rest.copy(0, 0, 16, 17));
}

TEST(UpDown, NeverTakesTheFocus) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* updown = new TUpDown(&window);
    updown->setFixedSize(33, 17);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(updown);
    window.show();
    window.activateWindow();
    // A widget has the focus only while its window is active, so without this wait the focus
    // checks would fail for a reason that has nothing to do with the arrows.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    click(*updown, kRightArrow);
    click(*updown, kLeftArrow);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Focus policy and cursor belong to each widget separately, so the pair and both of its arrows
    // are asked.
    for (QWidget* w : {static_cast<QWidget*>(updown), updown->childAt(kLeftArrow), updown->childAt(kRightArrow)}) {
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
}

}  // namespace
