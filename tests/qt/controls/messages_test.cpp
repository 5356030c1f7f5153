// The error box and the confirmation box, answered as a reader would while
// they are shown.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "boxscript.h"
#include "qt/controls/messages.h"

using behaviour::Answer;

namespace {

// Sorted so that the comparison does not depend on the order in which the box lists its buttons.
// The ampersand sorts before letters, hence &No, &Yes, Cancel.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* b : box.buttons()) texts << b->text();
    texts.sort();
    return texts;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The centre of this window is (119, 89), which lets ConfirmBoxLooksRight tell a box
        // centred on the screen from one centred on the window.
        window.setGeometry(20, 30, 200, 120);  // off the screen's centre
        window.show();
        window.activateWindow();
        // ErrorBox expects this window as the parent although showErrorBox() is given none, so the
        // window must be active before a box opens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    BoxScript boxes;
};

TEST_F(MessagesTest, ErrorBox) {
    // The answer is registered before the call, because the box is modal and the call does not
    // return until it is closed. The checks run inside the callback, while the box exists.
    boxes.expect(BoxScript::button(QStringLiteral("OK")), [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box.accessibleName(), QCoreApplication::applicationName());
        EXPECT_EQ(box.text(), "Cannot open chapter 3.");  // as given
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.parentWidget(), &window);
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        // Guards first() below, which needs a list that is not empty. ASSERT leaves only the
        // callback, not the test.
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons().first()), QMessageBox::Ok);
    });
    platform::showErrorBox("Cannot open chapter 3.");
}

TEST_F(MessagesTest, ErrorBoxClosesWithEscapeAndEnter) {
    // One answer is queued for each of the two boxes opened below.
    boxes.expect(BoxScript::key(Qt::Key_Escape));
    boxes.expect(BoxScript::key(Qt::Key_Return));
    platform::showErrorBox("x)");
    platform::showErrorBox("x)");
}

TEST_F(MessagesTest, ConfirmBoxLooksRight) {
    boxes.expect(BoxScript::key(Qt::Key_Escape), [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Confirm");
        EXPECT_EQ(box.accessibleName(), "Confirm");
        EXPECT_EQ(box.text(), "Search from the beginning?");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(buttonTexts(box), QStringList({"&No", "&Yes", "Cancel"}));
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.defaultButton()->text(), "&Yes");
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        // Centred on the screen, not over the window.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint boxCentre = box.frameGeometry().center();
        // The tolerance of 2 covers rounding when the box or the screen has an odd width or
        // height.
        EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2) << boxCentre.x() << "," << boxCentre.y();
    });
    platform::askConfirm("Search from the beginning?");
}

TEST_F(MessagesTest, ConfirmAnswers) {
    const struct {
        const char* name;
        // How the box is answered; `expected` is the other Answer type, the result that
        // askConfirm() returns. Enter means Yes through the default button, while Escape and
        // closing the box both mean Cancel and not No.
        BoxScript::Answer answer;
        Answer expected;
    } cases[] = {
        {"yes", BoxScript::button("&Yes"), Answer::Yes},
        {"no", BoxScript::button("&No"), Answer::No},
        {"cancel", BoxScript::button("Cancel"), Answer::Cancel},
        {"enter", BoxScript::key(Qt::Key_Return), Answer::Yes},
        {"escape", BoxScript::key(Qt::Key_Escape), Answer::Cancel},
        {"close box", [](QMessageBox& box) { box.close(); }, Answer::Cancel},
    };
    for (const auto& c : cases) {
        boxes.expect(c.answer);
        EXPECT_EQ(platform::askConfirm("Continue?"), c.expected) << c.name;
    }
}

}  // namespace
