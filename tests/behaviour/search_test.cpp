// The Search button, Find Next with its question, F3, and where key releases
// in the text view leave the search position.
#include "fakes.h"

using behaviour::Answer;
using fakes::cp;
using fakes::FormTest;

namespace {

TEST_F(FormTest, SearchCopiesTheSelectionAndOpensTheDialogAtItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        core::Offset start, length;
        std::u16string term;
    };
    const std::string longText = "x" + std::string(300, 'a');
    const Case cases[] = {
        {"a word", cp(u"один Пример два"), 5, 6, u"Пример"},
        {"nothing selected", "abc", 2, 0, u""},
        {"a line break as it stands", "ab\r\ncd", 1, 4, u"b\r\nc"},
        {"cut to 255 characters", longText, 1, 300, std::u16string(255, u'a')},
    };
    for (const Case& c : cases) {
        dialog = {};
        memo.setText(c.text);
        memo.setSelStart(c.start);
        memo.setSelLength(c.length);
        form->searchClick();
        EXPECT_EQ(SearchPos, c.start) << c.name;
        EXPECT_EQ(dialog.text, c.term) << c.name;
        EXPECT_EQ(dialog.x, behaviour::kFindDialogX) << c.name;
        EXPECT_EQ(dialog.y, behaviour::kFindDialogY) << c.name;
        EXPECT_EQ(dialog.executes, 1) << c.name;
    }
}

// One round: two occurrences, then the question answered Yes (the dialog
// stays, the caret goes one before the search position), then No (it closes).
TEST_F(FormTest, FindNextStepsThroughTheTextAndAsksWhenNothingIsLeft) {
    memo.setText(cp(u"один Пример два пример три"));
    memo.setSelStart(5);
    memo.setSelLength(6);
    form->searchClick();

    form->findNext();
    EXPECT_EQ(memo.selStart(), 5);
    EXPECT_EQ(memo.selLength(), 6);
    EXPECT_EQ(SearchPos, 12);
    form->findNext();
    EXPECT_EQ(memo.selStart(), 16);
    EXPECT_EQ(SearchPos, 23);
    EXPECT_EQ(focusRequests, 2);

    boxes.answers = {Answer::Yes, Answer::No};
    form->findNext();
    ASSERT_EQ(boxes.questions.size(), 1u);
    EXPECT_EQ(boxes.questions[0], u"Текст \"Пример\" не найден. Продолжить поиск ?");
    EXPECT_TRUE(dialog.open);
    EXPECT_EQ(memo.selStart(), 22);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(SearchPos, 23);
    form->findNext();
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(SearchPos, 23);
    EXPECT_EQ(focusRequests, 4);  // the focus goes back to the text after every step

    // Cancel closes it too; an empty term is never found.
    dialog.open = true;
    dialog.text.clear();
    boxes.answers = {Answer::Cancel};
    form->findNext();
    EXPECT_EQ(boxes.questions.back(), u"Текст \"\" не найден. Продолжить поиск ?");
    EXPECT_FALSE(dialog.open);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(FormTest, MatchCaseComesFromTheDialog) {
    memo.setText(cp(u"ПРИМЕР пример ПРИМЕР"));
    dialog.text = u"ПРИМЕР";
    dialog.open = true;
    dialog.matchCaseBox = true;
    form->findNext();
    form->findNext();
    EXPECT_EQ(memo.selStart(), 14);
    dialog.matchCaseBox = false;
    SearchPos = 1;
    form->findNext();
    EXPECT_EQ(memo.selStart(), 7);
}

// F3 searches on with the dialog's term, open or closed; with no term yet it
// opens the dialog as Search does.
TEST_F(FormTest, FindAgainUsesTheLastTermOrOpensTheDialog) {
    memo.setText("ab ab ab");
    memo.setSelStart(3);
    memo.setSelLength(2);
    form->findAgain();  // no term yet
    EXPECT_EQ(dialog.executes, 1);
    EXPECT_EQ(dialog.text, u"ab");
    EXPECT_EQ(SearchPos, 3);
    EXPECT_EQ(memo.selStart(), 3);  // nothing searched yet

    dialog.close();
    form->findAgain();
    EXPECT_EQ(memo.selStart(), 3);
    EXPECT_EQ(memo.selLength(), 2);
    form->findAgain();
    EXPECT_EQ(memo.selStart(), 6);
    EXPECT_EQ(SearchPos, 9);
    boxes.answers = {Answer::No};
    form->findAgain();
    EXPECT_EQ(boxes.questions.size(), 1u);
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(dialog.executes, 1);
    EXPECT_EQ(focusRequests, 3);
}

TEST_F(FormTest, AClickInTheTextMovesTheSearchStart) {
    memo.setText("alpha beta");
    memo.setSelStart(6);
    form->textClick();
    EXPECT_EQ(SearchPos, 6);
}

// A key release moves the search start only when the text view also got the
// key's press. Each case is a run of events in the view; the caret stands at
// 4 throughout and SearchPos starts at 1.
TEST_F(FormTest, OnlyKeysPressedInTheTextMoveTheSearchStart) {
    enum Kind { Down, Up, FocusLost };
    struct Event {
        Kind kind;
        int key;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::int32_t searchPos;
    };
    constexpr int kEnter = 1, kRight = 2, kCtrl = 3, kF3 = 4;
    const Case cases[] = {
        {"pressed and released in the text", {{Down, kRight}, {Up, kRight}}, 4},
        {"released only: Enter pressed in the find dialog", {{Up, kEnter}}, 1},
        {"released only: F3 taken by the window", {{Down, kCtrl}, {Up, kF3}}, 1},
        {"held with auto-repeat, released once", {{Down, kRight}, {Down, kRight}, {Down, kRight}, {Up, kRight}}, 4},
        {"a second release of the same press", {{Down, kEnter}, {Up, kEnter}, {Up, kEnter}}, 1},
        {"the focus left between press and release", {{Down, kRight}, {FocusLost, 0}, {Up, kRight}}, 1},
        {"two keys held, the other one released", {{Down, kCtrl}, {Down, kRight}, {Up, kCtrl}}, 4},
    };
    for (const Case& c : cases) {
        memo.setText("alpha beta");
        form->textFocusLost();  // nothing held from the case before
        for (const Event& e : c.events) {
            // Reset before each event so that every release that counts shows.
            SearchPos = 1;
            memo.setSelStart(4);
            switch (e.kind) {
            case Down: form->textKeyDown(e.key); break;
            case Up: form->textKeyUp(e.key); break;
            case FocusLost: form->textFocusLost(); break;
            }
        }
        EXPECT_EQ(SearchPos, c.searchPos) << c.name;
    }
}

// Enter in the find dialog steps on: its release lands in the text view,
// which did not get the press, so the next Find Next finds the next
// occurrence instead of the same one again.
TEST_F(FormTest, EnterReleasedInTheTextAfterFindNextStepsOn) {
    constexpr int kEnter = 1;
    memo.setText("ab ab ab");
    dialog.text = u"ab";
    dialog.open = true;
    for (core::Offset expected : {0, 3, 6}) {
        form->findNext();        // Enter pressed in the dialog
        form->textKeyUp(kEnter);  // released in the text, which now has the focus
        EXPECT_EQ(memo.selStart(), expected);
    }
}

}  // namespace
