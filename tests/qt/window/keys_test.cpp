// The window's keys: chapters in page order, Ctrl+F, F3, Enter on the Search
// button, and key releases that land in the text after a key pressed
// elsewhere.
#include <QPushButton>

#include "formfixture.h"
#include "reader/chaptertable.h"
#include "reader/fileaccess.h"
#include "search/searchpos.h"

#include <algorithm>

namespace {

const QPoint kRightArrow{25, 8};

std::string chapterText(const char* entry) {
    const auto e = std::find_if(reader::ChapterTable.begin(), reader::ChapterTable.end(),
                                [&](const reader::ChapterEntry& c) { return c.entry == entry; });
    return testsupport::chapterAsShown(reader::resolvePathCase(e->file));
}

}  // namespace

TEST_F(FormTest, CtrlPageDownAndUpOpenTheChaptersInPageOrder) {
    open();
    const std::string edition = cp(u"ИЗДАНИЕ ВТОРОЕ");  // a line of the about page
    enum Action { Down, Up, Click, Arrow };
    struct Step {
        Action action;
        const char* clicked;   // Click: the entry
        const char* expected;  // the entry whose chapter shows; nullptr: the about page
        int page;
    };
    const Step steps[] = {
        {Up, nullptr, nullptr, 1},         // at start: nothing
        {Down, nullptr, "Label1", 1},      // the first chapter of page 1
        {Down, nullptr, "Label4", 1},      // the order of the page, not of the numbers
        {Click, "Label24", "Label24", 1},  // the last of page 1
        {Down, nullptr, "Label25", 2},     // page 2 is shown with it
        {Arrow, nullptr, "Label25", 1},    // and the arrows still flip
        {Arrow, nullptr, "Label25", 2},   {Up, nullptr, "Label24", 1},
        {Arrow, nullptr, "Label24", 2},   {Click, "Label18", "Label18", 2},  // the last of page 2
        {Down, nullptr, "Label18", 2},                                       // nothing after it
        {Click, "Label42", nullptr, 2},                                      // the about entry
        {Up, nullptr, nullptr, 2},                                           // nothing before
        {Down, nullptr, "Label1", 1},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        switch (s.action) {
        case Down: pressAndRelease(Qt::Key_PageDown, Qt::ControlModifier); break;
        case Up: pressAndRelease(Qt::Key_PageUp, Qt::ControlModifier); break;
        case Arrow: click(form->UpDown1, kRightArrow); break;
        case Click:
            click(form->findChild<QWidget*>(QString::fromLatin1(s.clicked)));
            if (std::string_view(s.clicked) == "Label42") {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
            }
            break;
        }
        if (s.expected) {
            EXPECT_EQ(form->Memo1->model().text(), chapterText(s.expected)) << "step " << i;
        } else {
            EXPECT_NE(form->Memo1->model().text().find(edition), std::string::npos) << "step " << i;
        }
        EXPECT_EQ(form->Panel1->isVisible(), s.page == 1) << "step " << i;
        EXPECT_EQ(form->Panel2->isVisible(), s.page == 2) << "step " << i;
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);  // the keys leave the focus where it was
}

TEST_F(FormTest, ChapterKeysReportAFailureLikeAClick) {
    const testsupport::ScratchFolder empty("form", testsupport::ScratchFolder::Empty);
    open();
    const std::string before = form->Memo1->model().text();
    boxes.expect(BoxScript::key(Qt::Key_Return), [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Cannot open file \"%1/Data/mss32.dll\". No such file or directory.")
                                  .arg(QString::fromStdString(empty.path().string())));
    });
    pressAndRelease(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form->Memo1->model().text(), before);
}

// Ctrl+F and Enter or Space on the focused Search button do what a click on
// it does: the dialog opens with the selected text.
TEST_F(FormTest, CtrlFAndEnterOnTheSearchButtonOpenTheDialog) {
    open();
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
    };
    const Case cases[] = {
        {"Ctrl+F in the text", Qt::Key_F, Qt::ControlModifier, form->Memo1},
        {"Ctrl+F on the button", Qt::Key_F, Qt::ControlModifier, form->Button2},
        {"Enter on the button", Qt::Key_Return, Qt::NoModifier, form->Button2},
        {"keypad Enter on the button", Qt::Key_Enter, Qt::KeypadModifier, form->Button2},
        {"Space on the button", Qt::Key_Space, Qt::NoModifier, form->Button2},
    };
    auto& view = form->Memo1->model();
    view.setText(cp(u"один Пример два"));
    for (const Case& c : cases) {
        view.setSelection(5, 11);
        SearchPos = 0;
        c.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.focus->hasFocus(); }, 2000)) << c.name;
        pressAndRelease(c.key, c.mods);
        ASSERT_TRUE(form->FindDialog1->isOpen()) << c.name;
        ASSERT_NE(openedFindField(), nullptr) << c.name;
        EXPECT_EQ(findField()->text(), QStringLiteral("Пример")) << c.name;
        EXPECT_EQ(SearchPos, 5) << c.name;
        form->FindDialog1->closeDialog();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.name;
    }
}

// Enter in the find dialog selects an occurrence and gives the focus to the
// text, where the key is released: that release must not move the search
// start back, or every Enter would find the same occurrence again.
TEST_F(FormTest, EnterInTheDialogStepsThroughDistinctOccurrences) {
    open();
    auto& view = form->Memo1->model();
    view.setText("ab ab ab");
    click(form->Button2);
    QLineEdit* field = openedFindField();
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("ab"));
    for (core::Offset expected : {0, 3, 6}) {
        form->FindDialog1->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
        QTest::keyPress(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->hasFocus(); }, 2000));
        QTest::keyRelease(form->Memo1, Qt::Key_Return);
        EXPECT_EQ(view.selStart(), expected);
        EXPECT_EQ(view.selLength(), 2);
        EXPECT_EQ(SearchPos, expected + 3);
    }
    // A key pressed and released in the text still moves the start.
    QTest::keyClick(form->Memo1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(SearchPos, 0);
    form->FindDialog1->closeDialog();
}

// F3 finds the next occurrence of the dialog's term, also with the dialog
// closed, and steps on with every press; with no term yet it opens the
// dialog as the Search button does.
TEST_F(FormTest, F3FindsAgainOrOpensTheDialog) {
    open();
    auto& view = form->Memo1->model();
    view.setText("ab ab ab");
    view.setSelection(0, 2);
    pressAndRelease(Qt::Key_F3);  // no term yet
    ASSERT_TRUE(form->FindDialog1->isOpen());
    ASSERT_NE(openedFindField(), nullptr);
    EXPECT_EQ(findField()->text(), QStringLiteral("ab"));
    EXPECT_EQ(view.selStart(), 0);
    form->FindDialog1->closeDialog();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->hasFocus(); }, 2000));

    for (core::Offset expected : {0, 3, 6}) {
        pressAndRelease(Qt::Key_F3);
        EXPECT_EQ(view.selStart(), expected);
        EXPECT_EQ(view.selLength(), 2);
        EXPECT_FALSE(form->FindDialog1->isOpen());
    }
    boxes.expect(BoxScript::button(QStringLiteral("&Yes")), [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Текст \"ab\" не найден. Продолжить поиск ?"));
    });
    pressAndRelease(Qt::Key_F3);
    EXPECT_EQ(SearchPos, 9);
    EXPECT_EQ(view.selStart(), 8);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
}
