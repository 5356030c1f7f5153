// The error box and the confirmation box, driven while they run modally.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "messages.h"

using platform::Answer;

namespace {

// The cases add a stop after a letter, Cyrillic included, a digit or a slash: "Disk 1" becomes
// "Disk 1." and "a/" becomes "a/.". A text that is empty or ends in a stop, "!", ")", "-", a space
// or a line break stays as it is.
TEST(ErrorBoxText, FullStopRule) {
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"abc", "abc."},          {"abc.", "abc."}, {"x)", "x)"},      {"", ""},
        {"Disk 1", "Disk 1."},    {"a/", "a/."},    {"a-", "a-"},      {"ends!", "ends!"},
        {"файл", "файл."},        {"a ", "a "},     {"a\n", "a\n"},    {"...", "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::errorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text))
            << c.message;
}

// Runs `inspect` on the message box as soon as it is the active modal
// widget. `inspect` answers the box; a box still open afterwards is a
// failure, and it is closed so that the test goes on.
void whenBoxOpens(std::function<void(QMessageBox*)> inspect) {
    // The box functions block until the box is answered, so the test cannot act after calling
    // them. A timer started beforehand still fires in the box's own event loop.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        // The cast gives null for no widget and for any other kind of widget, so polling goes on
        // until a message box is up.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopped before `inspect` runs: should that process events, the timer could otherwise
        // fire again and inspect the box twice.
        poll->stop();
        // The timer is still emitting its signal here, so it may only be deleted later.
        poll->deleteLater();
        inspect(box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the box is still open";
            // Ends the box's event loop; otherwise the blocked call would never return and the
            // test run would hang.
            box->done(0);
        }
    });
    poll->start();
}

// Sorted, because the order of the buttons can vary with the platform's style. "&" sorts before
// letters, which puts "Cancel" last in the expected list.
QStringList buttonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* b : box->buttons()) texts << b->text();
    texts.sort();
    return texts;
}

QAbstractButton* buttonWithText(const QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setGeometry(20, 30, 200, 120);  // off the screen's centre
        window.show();
        window.activateWindow();
        // The window has to be active before a box opens: showErrorBox() is given no parent, yet
        // ErrorBox expects this window to be it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
};

TEST_F(MessagesTest, ErrorBox) {
    // Shows that the callback ran. If no box came up, the expectations inside it would be skipped
    // without a failure.
    bool seen = false;
    whenBoxOpens([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box->accessibleName(), QCoreApplication::applicationName());
        EXPECT_EQ(box->text(), "Cannot open chapter 3.");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->parentWidget(), &window);
        // A failed ASSERT leaves only this callback, not the test. The box is then still open, and
        // whenBoxOpens() closes it.
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    // The message has no full stop, while the box is expected to show one, as errorBoxText() would
    // add it.
    platform::showErrorBox("Cannot open chapter 3");
    EXPECT_TRUE(seen);
}

TEST_F(MessagesTest, ErrorBoxClosesWithEscape) {
    bool seen = false;
    whenBoxOpens([&](QMessageBox* box) {
        seen = true;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::showErrorBox("x)");
    EXPECT_TRUE(seen);
}

TEST_F(MessagesTest, ConfirmBoxLooksRight) {
    bool seen = false;
    whenBoxOpens([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Confirm");
        EXPECT_EQ(box->accessibleName(), "Confirm");
        EXPECT_EQ(box->text(), "Search from the beginning?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(buttonTexts(box), QStringList({"&No", "&Yes", "Cancel"}));
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), "&Yes");
        // Centred on the screen, not over the window.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint boxCentre = box->frameGeometry().center();
        // The distance is the sum of both axes, so 2 allows for one pixel of rounding in each
        // direction.
        EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2)
            << boxCentre.x() << "," << boxCentre.y();
        box->reject();
    });
    // The answer is left unchecked here; ConfirmAnswers compares it for each way of closing.
    platform::askConfirm("Search from the beginning?");
    EXPECT_TRUE(seen);
}

// One way of answering the box and the result it must give; `name` only labels a failure.
struct ConfirmCase {
    const char* name;
    std::function<void(QMessageBox*)> answer;
    Answer expected;
};

TEST_F(MessagesTest, ConfirmAnswers) {
    // Makes a callback that presses the button with this text. It keeps just the pointer, which is
    // enough for string literals, as they live as long as the program.
    const auto click = [](const char* text) {
        return [text](QMessageBox* box) {
            QAbstractButton* b = buttonWithText(box, text);
            ASSERT_NE(b, nullptr) << text;
            QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    // Enter presses the default button and so means Yes. Escape and the close box must give Cancel
    // and not No.
    const ConfirmCase cases[] = {
        {"yes", click("&Yes"), Answer::Yes},
        {"no", click("&No"), Answer::No},
        {"cancel", click("Cancel"), Answer::Cancel},
        {"enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Answer::Yes},
        {"escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::Cancel},
        {"close_box", [](QMessageBox* box) { box->close(); }, Answer::Cancel},
    };
    for (const ConfirmCase& c : cases) {
        // Must come before askConfirm(), which does not return until this callback has answered.
        whenBoxOpens(c.answer);
        EXPECT_EQ(platform::askConfirm("Continue?"), c.expected) << c.name;
    }
}

}  // namespace
