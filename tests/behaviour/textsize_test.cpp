// The text size: its steps and limits, the about page at 100 %, and the
// context menu's items, greying and commands.
#include <string>
#include <vector>

#include "entries.h"
#include "fakes.h"
#include "textmenu.h"
#include "textsize.h"

using behaviour::chapterEntry;
using behaviour::Command;
using behaviour::TextSize;
using fakes::FormTest;

namespace {

// Records every size the view is given, and every look.
struct SizeView : behaviour::TextSizeView {
    std::vector<int> shown;
    std::vector<behaviour::TextLook> looks;
    // Both lists grow together, so the same index in each belongs to the same call. Empty lists
    // mean that the view was never told anything.
    void showTextLook(behaviour::TextLook look) override {
        shown.push_back(look.percent);
        looks.push_back(look);
    }
};

// The steps are 100, 125, 150, 175, 200, 250 and 300, so six presses of plus reach the top. A
// press at a limit is not remembered: eight plus leave 300, and a single minus after seven gives
// 250 at once.
TEST(TextSize, KeysStepThroughTheSizesAndDoNothingAtEitherEnd) {
    enum Key { Plus, Minus, Zero };
    const struct {
        const char* name;
        std::vector<Key> keys;
        int chosen;
    } cases[] = {
        {"nothing pressed", {}, 100},
        {"plus once", {Plus}, 125},
        {"plus twice", {Plus, Plus}, 150},
        {"up to the top", {Plus, Plus, Plus, Plus, Plus, Plus}, 300},
        {"past the top stays", {Plus, Plus, Plus, Plus, Plus, Plus, Plus, Plus}, 300},
        {"minus at 100 stays", {Minus}, 100},
        {"minus after the top", {Plus, Plus, Plus, Plus, Plus, Plus, Plus, Minus}, 250},
        {"down below 100 and up again", {Minus, Minus, Plus}, 125},
        {"zero from 200", {Plus, Plus, Plus, Plus, Zero}, 100},
        {"zero at 100", {Zero}, 100},
    };
    for (const auto& c : cases) {
        TextSize size;
        SizeView view;
        size.attach(&view);
        // Puts a chapter in view, where the size shown follows the size chosen. On the about page
        // shown() would stay at 100 and the checks below would fail after a plus.
        size.chapter();
        for (Key k : c.keys) {
            if (k == Plus) size.enlarge();
            if (k == Minus) size.reduce();
            if (k == Zero) size.reset();
        }
        EXPECT_EQ(size.chosen(), c.chosen) << c.name;
        EXPECT_EQ(size.shown(), c.chosen) << c.name;
        // An empty list stands for 100, the size the view has before it is told of another.
        EXPECT_EQ(view.shown.empty() ? 100 : view.shown.back(), c.chosen) << c.name;
        // A key that changes nothing does not reach the view.
        for (std::size_t i = 1; i < view.shown.size(); ++i) EXPECT_NE(view.shown[i], view.shown[i - 1]) << c.name;
        EXPECT_EQ(size.canEnlarge(), c.chosen < 300) << c.name;
        EXPECT_EQ(size.canReduce(), c.chosen > 100) << c.name;
        EXPECT_EQ(size.canReset(), c.chosen != 100) << c.name;
    }
}

// Notches beyond a limit are dropped. From 200, five notches up take two steps, 250 and 300, and
// the other three do nothing; from 300, nine notches down stop at 100 after six. Zero notches
// leave the size alone.
TEST(TextSize, WheelStepsOncePerNotchWithinTheLimits) {
    const struct {
        int from;  // steps up before the wheel turns
        int notches;
        int chosen;
    } cases[] = {
        {0, 1, 125}, {0, 3, 175}, {0, -1, 100}, {2, -1, 125}, {4, 5, 300}, {6, -9, 100}, {3, 0, 175},
    };
    for (const auto& c : cases) {
        // No view is attached here: the chosen size moves without one.
        TextSize size;
        for (int i = 0; i < c.from; ++i) size.enlarge();
        size.wheel(c.notches);
        EXPECT_EQ(size.chosen(), c.chosen) << c.from << " " << c.notches;
    }
}

// Heights are rounded to the nearest pixel, with halves going up: 11 at 150 % is 16.5 and gives
// 17, at 175 % it is 19.25 and gives 19, at 250 % it is 27.5 and gives 28.
TEST(TextSize, FontHeightsOfTheSteps) {
    std::vector<int> heights;
    for (int percent : behaviour::kTextSizeSteps) heights.push_back(behaviour::scaledPixels(11, percent));
    EXPECT_EQ(heights, (std::vector<int>{11, 14, 17, 19, 22, 28, 33}));
}

// The about page and the chapters through the form: the size the view is
// given at each turn.
class TextSizeForm : public FormTest {
protected:
    // Only Label1 and Label2 get a file. The tests below rely on Label3 and Label4 having none, so
    // that opening them fails.
    void SetUp() override {
        FormTest::SetUp();
        form->textSize().attach(&view);
        writeChapter(chapterEntry("Label1"), "first chapter");
        writeChapter(chapterEntry("Label2"), "second chapter");
    }
    SizeView view;
};

// The size chosen and the size shown part ways on the about page: a choice made there is kept and
// reaches the view only with the next chapter.
TEST_F(TextSizeForm, SizeChosenOnTheAboutPageIsTheNextChaptersAndTheAboutPageStaysAt100) {
    form->timerTick();  // the about page at start
    const std::string aboutPage = memo.text();
    form->textSize().enlarge();
    form->textSize().enlarge();
    EXPECT_TRUE(view.shown.empty()) << "the about page keeps 100 %";
    EXPECT_EQ(form->textSize().chosen(), 150);
    EXPECT_EQ(memo.text(), aboutPage);

    form->chapterClick(chapterEntry("Label1"));
    EXPECT_EQ(view.shown, (std::vector<int>{150}));
    form->chapterClick(chapterEntry("Label2"));  // chapter to chapter: no change
    form->textSize().enlarge();
    EXPECT_EQ(view.shown, (std::vector<int>{150, 175}));

    form->aboutClick();
    form->timerTick();
    EXPECT_EQ(view.shown, (std::vector<int>{150, 175, 100})) << "written at 100 %";
    // Reset and enlarge both happen on the about page, so neither adds an entry. The chosen size
    // goes from 175 to 100 and then to 125, and the next chapter brings just the 125.
    form->textSize().reset();
    form->textSize().enlarge();
    form->chapterClick(chapterEntry("Label1"));
    EXPECT_EQ(view.shown, (std::vector<int>{150, 175, 100, 125}));
}

TEST_F(TextSizeForm, AChapterThatFailsToOpenLeavesTheAboutPageAt100) {
    form->timerTick();
    form->textSize().enlarge();
    form->chapterClick(chapterEntry("Label3"));  // no file
    ASSERT_EQ(boxes.errors.size(), 1u);
    // Two courses are accepted: the view was never told of 125, or it was told and then put back
    // to 100. What counts is the size it ends with.
    EXPECT_TRUE(view.shown.empty() || view.shown.back() == 100);
    EXPECT_EQ(form->textSize().shown(), 100);
    // Failing over a chapter leaves that chapter at its size.
    form->chapterClick(chapterEntry("Label1"));
    // This time a chapter is in view when the opening fails, so the size to keep is the chosen 125
    // and not 100, and the text of the first chapter stays too.
    form->chapterClick(chapterEntry("Label3"));
    EXPECT_EQ(view.shown.back(), 125);
    EXPECT_EQ(memo.text(), "first chapter");
}

TEST_F(TextSizeForm, MenuItemsInOrderWithTheirKeysAndGreying) {
    int copies = 0;
    behaviour::TextMenu menu(*form, memo, form->textSize(), [&] { ++copies; });
    form->chapterClick(chapterEntry("Label1"));
    // Writes the whole menu as one string, so a single comparison covers the order, separators,
    // captions, keys, ticks and greying. Any change to an item of the menu has to be made in both
    // expected strings below.
    auto summary = [&] {
        std::u16string s;
        for (const auto& item : menu.items()) {
            if (item.separatorBefore) s += u"| ";
            s += item.caption;
            s += u" ";
            s += item.keys;
            if (item.checkable) s += item.checked ? u" [x]" : u" [ ]";
            s += item.enabled ? u"; " : u" (greyed); ";
        }
        return s;
    };
    // At this point nothing is selected, the size is 100 % and no handlers for printing or
    // searching all chapters have been set, so the items that depend on these are greyed.
    EXPECT_EQ(summary(),
              u"&Копировать Ctrl+C (greyed); В&ыделить всё Ctrl+A; | &Найти… Ctrl+F; Найти &далее F3; "
              u"Найти во &всех главах… Ctrl+Shift+F (greyed); | К&рупнее Ctrl+Plus; Ме&льче Ctrl+Minus (greyed); "
              u"&Обычный размер Ctrl+0 (greyed); | &Моноширинный шрифт Ctrl+M [ ]; "
              u"| &Печать… Ctrl+P (greyed); "
              u"| На&зад Alt+Left (greyed); Вп&ерёд Alt+Right (greyed); Разделы &главы… Ctrl+T (greyed); "
              u"&Указатель команд… Ctrl+I (greyed); ");

    // run() has to check the greying itself, because a key can send a command without the menu
    // being open.
    menu.run(Command::Copy);  // greyed: nothing
    EXPECT_EQ(copies, 0);
    // Selecting the text is what makes Copy available, so the same command that did nothing above
    // now runs once.
    menu.run(Command::SelectAll);
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(memo.selLength(), memo.length());
    menu.run(Command::Copy);
    EXPECT_EQ(copies, 1);

    int searches = 0;
    // Only the first of the three functions, the one that opens the search, is given. That is
    // enough for the menu item to be enabled.
    menu.setSearchAll({[&] { ++searches; }, {}, {}});
    int prints = 0;
    menu.setPrint([&] { ++prints; });
    menu.run(Command::Print);
    EXPECT_EQ(prints, 1);
    // Six steps lead from 100 to 300. The seventh meets a greyed command, and the last size the
    // view was given must still be 300.
    for (int i = 0; i < 6; ++i) menu.run(Command::Enlarge);
    menu.run(Command::Enlarge);  // greyed at 300 %
    menu.run(Command::SearchAll);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(summary(),
              u"&Копировать Ctrl+C; В&ыделить всё Ctrl+A; | &Найти… Ctrl+F; Найти &далее F3; "
              u"Найти во &всех главах… Ctrl+Shift+F; | К&рупнее Ctrl+Plus (greyed); Ме&льче Ctrl+Minus; "
              u"&Обычный размер Ctrl+0; | &Моноширинный шрифт Ctrl+M [ ]; "
              u"| &Печать… Ctrl+P; "
              u"| На&зад Alt+Left (greyed); Вп&ерёд Alt+Right (greyed); Разделы &главы… Ctrl+T (greyed); "
              u"&Указатель команд… Ctrl+I (greyed); ");
    EXPECT_EQ(view.shown.back(), 300);
    menu.run(Command::Reduce);
    EXPECT_EQ(view.shown.back(), 250);
    menu.run(Command::NormalSize);
    EXPECT_EQ(view.shown.back(), 100);

    // The check item: ticked while chosen, the view in the monospace font.
    const auto monospaceTicked = [&] {
        // Looks the item up by its command, so the check does not depend on its place in the menu.
        // A missing item counts as not ticked.
        for (const auto& item : menu.items())
            if (item.command == Command::Monospace) return item.checkable && item.checked;
        return false;
    };
    menu.run(Command::Monospace);
    EXPECT_TRUE(monospaceTicked());
    // The size went back to 100 just before, so the two looks differ in the typeface alone.
    EXPECT_EQ(view.looks.back(), (behaviour::TextLook{100, true}));
    menu.run(Command::Monospace);
    EXPECT_FALSE(monospaceTicked());
    EXPECT_EQ(view.looks.back(), (behaviour::TextLook{100, false}));
}

// The monospace choice through the form: what the view is given at each
// turn. The about page keeps the view's own font at 100 %; a chapter shows
// the choice at the chosen size; nothing that changes nothing reaches the view.
TEST_F(TextSizeForm, MonospaceShowsOnChaptersAtTheChosenSizeAndNeverOnTheAboutPage) {
    using behaviour::TextLook;
    // The steps a case is made of. Tick lets the form's timer run, which brings up the about page
    // at the start and after About.
    enum Step { Tick, Toggle, Plus, Chapter1, Chapter2, About };
    // Only changes are listed in looks. With Tick, Toggle, Plus, Chapter1, Plus the first three
    // give the view nothing, the chapter brings size and typeface in one look, {125, true}, and
    // the last step gives {150, true}. Choosing and unchoosing on the about page leaves nothing to
    // give when the chapter opens.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<TextLook> looks;  // what the view was given, in order
        bool chosen;
    } cases[] = {
        {"chosen on the about page: not shown there", {Tick, Toggle}, {}, true},
        {"then a chapter shows it", {Tick, Toggle, Chapter1}, {{100, true}}, true},
        {"with the size chosen before", {Tick, Plus, Plus, Toggle, Chapter1}, {{150, true}}, true},
        {"on a chapter at once, at its size", {Tick, Chapter1, Plus, Toggle}, {{125, false}, {125, true}}, true},
        {"chapter to chapter keeps it, nothing given", {Tick, Chapter1, Toggle, Chapter2}, {{100, true}}, true},
        {"the about page again: the view's own font at 100 %",
         {Tick, Chapter1, Plus, Toggle, About, Tick},
         {{125, false}, {125, true}, {100, false}},
         true},
        {"and back on the next chapter",
         {Tick, Chapter1, Toggle, About, Tick, Chapter2},
         {{100, true}, {100, false}, {100, true}},
         true},
        {"off again", {Tick, Chapter1, Toggle, Toggle}, {{100, true}, {100, false}}, false},
        {"on and off on the about page: nothing", {Tick, Toggle, Toggle, Chapter1}, {}, false},
        {"size and face together in one look", {Tick, Toggle, Plus, Chapter1, Plus}, {{125, true}, {150, true}}, true},
    };
    for (const auto& c : cases) {
        // The same view object serves every case, so its record is emptied. SetUp() runs again for
        // each case because a size or typeface left over from the one before would change the
        // looks expected.
        view = SizeView{};
        SetUp();  // a new form, the view attached to it
        for (Step s : c.steps) {
            switch (s) {
            case Tick: form->timerTick(); break;
            case Toggle: form->textSize().toggleMonospace(); break;
            case Plus: form->textSize().enlarge(); break;
            case Chapter1: form->chapterClick(chapterEntry("Label1")); break;
            case Chapter2: form->chapterClick(chapterEntry("Label2")); break;
            case About: form->aboutClick(); break;
            }
        }
        EXPECT_EQ(view.looks, c.looks) << c.name;
        EXPECT_EQ(form->textSize().monospaceChosen(), c.chosen) << c.name;
        // The form's own idea of the look must agree with the last one given to the view, or with
        // the default look when none was given.
        EXPECT_EQ(form->textSize().shownLook(), c.looks.empty() ? TextLook{} : c.looks.back()) << c.name;
    }
}

// An access key chosen twice in one menu opens neither item: Alt+letter
// (or the letter, with the menu open) must name one item.
TEST_F(TextSizeForm, MenuAccessKeysAreUnique) {
    behaviour::TextMenu menu(*form, memo, form->textSize(), [] {});
    // Brings a letter to lower case, so that "К" and "к" count as the same key. Both А–Я and A–Z
    // lie 0x20 below their small letters, but Ё stands outside the Russian range and needs its own
    // line.
    const auto fold = [](char16_t c) -> char16_t {
        if (c >= u'А' && c <= u'Я') return static_cast<char16_t>(c + 0x20);
        if (c == u'Ё') return u'ё';
        if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
        return c;
    };
    std::u16string keys;
    for (const auto& item : menu.items()) {
        const std::size_t amp = item.caption.find(u'&');
        // This must stop the test before the next check: npos + 1 wraps to 0, which would pass it,
        // and the caption's first letter would be taken for the access key.
        ASSERT_NE(amp, std::u16string_view::npos) << "an item without an access key";
        // An ampersand at the very end has no letter after it to read.
        ASSERT_LT(amp + 1, item.caption.size());
        const char16_t key = fold(item.caption[amp + 1]);
        // One key is added per item, so the size of the string is also the index of the item being
        // checked, which the message uses.
        EXPECT_EQ(keys.find(key), std::u16string::npos)
            << "the access key of item " << keys.size() << " is an earlier item's";
        keys += key;
    }
}

// The keys of the key map that no menu item shows run through the same
// commands as the menu's.
TEST_F(TextSizeForm, KeyCommandsOutsideTheMenuReachTheirHandlers) {
    behaviour::TextMenu menu(*form, memo, form->textSize(), [] {});
    std::vector<std::string> calls;
    // The functions are given in the order open, next, previous but called in another, so a
    // command wired to the wrong one shows up in the list.
    menu.setSearchAll(
        {[&] { calls.push_back("open"); }, [&] { calls.push_back("next"); }, [&] { calls.push_back("previous"); }});
    menu.run(Command::SearchAllNextRow);
    menu.run(Command::SearchAllPreviousRow);
    menu.run(Command::SearchAll);
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "previous", "open"}));

    menu.run(Command::NextChapter);  // from the about page: the first chapter of page 1
    EXPECT_EQ(memo.text(), "first chapter");
    form->chapterClick(chapterEntry("Label2"));
    // No error so far, so the single one counted below can only come from the step back to Label4.
    EXPECT_TRUE(boxes.errors.empty());
    menu.run(Command::PreviousChapter);  // Label4 stands before Label2 on page 1, with no file here
    EXPECT_EQ(boxes.errors.size(), 1u);
}

TEST_F(TextSizeForm, MenuFindIsTheSearchButtonAndFindNextIsF3) {
    behaviour::TextMenu menu(*form, memo, form->textSize(), [] {});
    form->chapterClick(chapterEntry("Label1"));
    // The two numbers are start and end, not start and length: 6 to 13 covers the seven letters.
    memo.setSelection(6, 13);  // "chapter"
    menu.run(Command::Find);
    EXPECT_EQ(dialog.executes, 1);
    EXPECT_EQ(dialog.text, u"chapter");
    // The position is the start of the selection, not its end, so the find that follows lands on
    // the selected word itself.
    EXPECT_EQ(SearchPos, 6);
    menu.run(Command::FindNext);
    EXPECT_EQ(memo.selStart(), 6);
    EXPECT_EQ(memo.selLength(), 7);
    // The match starts at 6 and is 7 long, so it ends at 13. The position is left one further, at
    // 14, beyond the 13 characters of the text.
    EXPECT_EQ(SearchPos, 14);
}

}  // namespace
