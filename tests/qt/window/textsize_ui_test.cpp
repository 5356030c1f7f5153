// The text size on the Qt window (keys, Ctrl+wheel, the about page at 100 %)
// and the text view's context menu.
#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

#include "about/aboutrows.h"
#include "behaviour/textsize.h"
#include "formfixture.h"
#include "popupmenu.h"
#include "search/searchpos.h"

namespace {

// The text view's font size at 100 %. The expected sizes below are rounded shares of it: 150 % is
// 16.5, so 17, and 300 % is 33.
constexpr int kNormalPixels = 11;

int fontPixels(const TForm1& form) { return form.Memo1->font().pixelSize(); }

// Cuts the blanks at the end of an about row, which would not matter to a reader. For a row of
// blanks alone find_last_not_of gives npos, npos + 1 wraps to 0, and the result is empty.
std::string visiblePart(int row) {
    const std::string t = about::aboutRowText(row);
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

// The about page as at start: each text at the start of its own display row,
// its words ending on that row.
void expectAboutRows(const core::TextModel& view) {
    // The rows are indexed below, so too few of them ends the helper here. ASSERT returns from
    // this function only; the calling test goes on with the failure recorded.
    ASSERT_GE(view.rowCount(), about::kAboutRowCount);
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string part = visiblePart(row);
        EXPECT_EQ(view.text().substr(static_cast<std::size_t>(view.rowStart(row)), part.size()), part) << "row " << row;
        // The comparison above reads straight through the text and would also pass if the words
        // wrapped onto the next row. The row's own length shows that they did not.
        EXPECT_GE(view.rowEnd(row) - view.rowStart(row), static_cast<core::Offset>(part.size())) << "row " << row;
    }
}

// Sends one wheel event straight to the viewport, so its effect can be checked as soon as the call
// returns. An angle of 120 is one notch, positive for up; the pixel delta stays empty, which
// leaves the angle as the only measure.
void wheel(QWidget* viewport, int angle, Qt::KeyboardModifiers mods) {
    const QPointF at(50, 50);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, mods, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

TEST_F(FormTest, SizeKeysAndCtrlWheelChangeOnlyTheTextViewsFont) {
    open();
    // A chapter has to be showing, because the about page keeps its font at 100 % and the steps
    // below would change nothing visible.
    click(form->Label15);
    const QFont windowFont = form->font();
    const QSize memoSize = form->Memo1->size();
    struct Step {
        const char* name;
        std::function<void()> act;
        int pixels;
    };
    // Each step starts from the size the one before it left, so their order matters. Three
    // notches, for example, go from 14 over 17 and 19 to 22.
    const Step steps[] = {
        {"Ctrl+Plus", [] { pressAndRelease(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); }, 14},
        {"Ctrl+=", [] { pressAndRelease(Qt::Key_Equal, Qt::ControlModifier); }, 17},
        {"keypad plus", [] { pressAndRelease(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier); }, 19},
        {"Ctrl+Minus", [] { pressAndRelease(Qt::Key_Minus, Qt::ControlModifier); }, 17},
        {"keypad minus", [] { pressAndRelease(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier); }, 14},
        {"Ctrl+wheel three notches up", [&] { wheel(form->Memo1->viewport(), 360, Qt::ControlModifier); }, 22},
        {"Ctrl+wheel half notches add up",
         [&] {
             // Two halves of 60 make one notch, 22 to 28. Dropping the halves would leave 22, and
             // counting each as a whole notch would end at 33.
             wheel(form->Memo1->viewport(), 60, Qt::ControlModifier);
             wheel(form->Memo1->viewport(), 60, Qt::ControlModifier);
         },
         28},
        {"past the top", [&] { wheel(form->Memo1->viewport(), 600, Qt::ControlModifier); }, 33},
        {"Ctrl+Plus at the top", [] { pressAndRelease(Qt::Key_Plus, Qt::ControlModifier); }, 33},
        {"Ctrl+0", [] { pressAndRelease(Qt::Key_0, Qt::ControlModifier); }, kNormalPixels},
        {"Ctrl+Minus at 100 %", [] { pressAndRelease(Qt::Key_Minus, Qt::ControlModifier); }, kNormalPixels},
        {"Ctrl+wheel down at 100 %", [&] { wheel(form->Memo1->viewport(), -120, Qt::ControlModifier); }, kNormalPixels},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(fontPixels(*form), s.pixels) << s.name;
        // Rows have to grow with the font, or the lines of text would run into each other.
        EXPECT_EQ(form->Memo1->rowHeight() >= s.pixels, true) << s.name;
    }
    // The window's font, the view's outer size and a label's font must come through all the steps
    // unchanged: only the text inside the view scales.
    EXPECT_EQ(form->font(), windowFont);
    EXPECT_EQ(form->Memo1->size(), memoSize);
    EXPECT_EQ(form->Label15->font().pixelSize(), 13);

    // The wheel without Ctrl scrolls, as before.
    wheel(form->Memo1->viewport(), -120, Qt::NoModifier);
    EXPECT_GT(form->Memo1->topRow(), 0);
    EXPECT_EQ(fontPixels(*form), kNormalPixels);
}

// A new size wraps the text anew, so row numbers change while character offsets do not. The test
// therefore remembers offsets and asks the model for their rows after each change.
TEST_F(FormTest, WrappingAgainKeepsTextCaretSelectionSearchPosAndTheTopRow) {
    open();
    click(form->Label15);
    platform::TMemo& memo = *form->Memo1;
    const core::TextModel& view = memo.model();
    const std::string text = view.text();
    // Scrolled into the middle, with a selection in view, not at a row start.
    // The first row from the middle on that holds more than a few characters.
    int middle = view.rowCount() / 2;
    while (view.rowLength(middle) < 10) ++middle;
    // The scroll bar counts in rows, so its value is the number of the top row.
    memo.verticalScrollBar()->setValue(middle);
    // Three characters into the row rather than at its start, so that after wrapping again the
    // character may stand anywhere in its new row. The loop above made sure that the row is long
    // enough.
    const core::Offset top = view.rowStart(memo.topRow()) + 3;
    const core::Offset selFrom = view.rowStart(memo.topRow() + 4) + 2;
    form->Memo1->model().setSelection(selFrom, selFrom + 9);
    // Scrolled once more after the selection is set, so that the row holding `top` is first
    // whatever selecting did to the view; the assertion below confirms it.
    memo.verticalScrollBar()->setValue(view.rowOfOffset(top));
    ASSERT_EQ(view.rowStart(memo.topRow()), top - 3);
    // An arbitrary mark: a resize that wrote its own value to the search position would show in
    // the loop.
    SearchPos = 77;

    // By the wheel: a key's release in the text would set the search
    // position to the caret by itself.
    for (int percent : {125, 150, 300, 100}) {
        if (percent == 100) {
            // Six notches in a single event, the whole way down from 300 %: 33, 28, 22, 19, 17,
            // 14, 11.
            wheel(memo.viewport(), -120 * 6, Qt::ControlModifier);
        } else {
            // One notch at a time until the size is reached, so 150 % to 300 % takes four: 19, 22,
            // 28, 33. The loop also stops when a notch goes past the target, hence the exact
            // comparison after it.
            while (fontPixels(*form) < behaviour::scaledPixels(kNormalPixels, percent))
                wheel(memo.viewport(), 120, Qt::ControlModifier);
        }
        ASSERT_EQ(fontPixels(*form), behaviour::scaledPixels(kNormalPixels, percent));
        EXPECT_EQ(view.text(), text) << percent;
        // Anchor and caret are compared separately, because start and length alone would not show
        // a selection whose direction had turned round.
        EXPECT_EQ(view.anchor(), selFrom) << percent;
        EXPECT_EQ(view.caret(), selFrom + 9) << percent;
        EXPECT_EQ(SearchPos, 77) << percent;
        // The scroll bar counts the new rows at once.
        EXPECT_EQ(memo.verticalScrollBar()->maximum(), view.rowCount() - memo.visibleRowCount()) << percent;
        const core::RowIndex caretRow = view.rowOfOffset(view.caret());
        // The caret was in view before the change and has to be among the visible rows afterwards,
        // even when this costs the old top row its place.
        EXPECT_GE(caretRow, memo.topRow()) << percent;
        EXPECT_LT(caretRow, memo.topRow() + memo.visibleRowCount()) << percent;
        // At 300 % the caret would leave the view with the first character
        // at the top; below that the first character's row is the top row.
        if (view.rowOfOffset(selFrom + 9) - view.rowOfOffset(top) < memo.visibleRowCount()) {
            EXPECT_EQ(memo.topRow(), view.rowOfOffset(top)) << percent;
        }
    }
}

// The counterpart of the test above: with the caret out of view, nothing may pull the view towards
// it, and the text being read stays at the top.
TEST_F(FormTest, TopRowKeptWhenTheCaretIsOutOfView) {
    open();
    click(form->Label15);
    platform::TMemo& memo = *form->Memo1;
    const core::TextModel& view = memo.model();
    memo.verticalScrollBar()->setValue(view.rowCount() / 2);  // caret at 0, far above
    // Taken once, before the loop. Comparing every size with this same offset lets a drift of a
    // row per step add up and show.
    const core::Offset top = view.rowStart(memo.topRow());
    for (int i = 0; i < 6; ++i) {
        pressAndRelease(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(memo.topRow(), view.rowOfOffset(top)) << i;
        EXPECT_LE(view.rowStart(memo.topRow()), top);
    }
    EXPECT_EQ(view.caret(), 0);
}

TEST_F(FormTest, AboutPageStaysAt100WhateverSizeIsChosen) {
    for (int presses : {2, 6}) {  // 150 % and 300 %
        open();
        const std::string atStart = form->Memo1->model().text();
        // The keys are pressed while the about page shows: they change the chosen size, which is
        // kept for chapters, but not the font on view.
        for (int i = 0; i < presses; ++i) pressAndRelease(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(fontPixels(*form), kNormalPixels) << presses;
        expectAboutRows(form->Memo1->model());
        // The one line break after the last text, as at start.
        EXPECT_EQ(form->Memo1->model().text(), atStart);

        // Two presses go 11, 14, 17; six reach the top size, 33.
        const int chosen = presses == 2 ? 17 : 33;
        click(form->Label15);
        EXPECT_EQ(fontPixels(*form), chosen) << presses;

        // These two clicks lead back to the about page. Its text is checked only once Timer1 is no
        // longer armed.
        click(form->UpDown1, QPoint(25, 8));
        click(form->Label42);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
        EXPECT_EQ(fontPixels(*form), kNormalPixels) << presses;
        expectAboutRows(form->Memo1->model());
        // Again pressed on the about page, and seen only in the next chapter: 150 % becomes 125 %
        // (14 pixels), 300 % becomes 250 % (28).
        pressAndRelease(Qt::Key_Minus, Qt::ControlModifier);
        click(form->Label22);
        EXPECT_EQ(fontPixels(*form), behaviour::scaledPixels(kNormalPixels, presses == 2 ? 125 : 250)) << presses;
        // The window goes at the end of the round, so that the next open() starts from a new one.
        form.reset();
    }
}

namespace {

// The context menu, opened by `open` once the window has the focus back
// from the menu before; `inMenu` runs inside its loop.
void withMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& inMenu) {
    // On a timeout this returns from the helper alone, without opening the menu, and the test
    // carries on after the call.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
    // `inMenu` has to leave the menu closed, by Escape or close(), since triggering an action from
    // code does not close it.
    withPopup(open, inMenu);
}

// Writes the menu as one line per action, with its check mark and greying, so that a single list
// comparison covers order, texts, shortcuts and states.
QStringList describe(QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + (a->isCheckable() ? (a->isChecked() ? " [x]" : " [ ]") : "") +
                                         (a->isEnabled() ? "" : " (greyed)"));
    return items;
}

// The first action whose text begins so, or null. The prefix is compared with the raw text, so an
// ampersand has to stand where the menu has it: "Найти во" matches the search over every chapter,
// but not "Найти &далее".
QAction* item(QMenu* menu, const QString& startsWith) {
    for (QAction* a : menu->actions())
        if (a->text().startsWith(startsWith)) return a;
    return nullptr;
}

// The press comes first, as with a real mouse, and gives the view its chance to move the caret;
// the test below expects that it does not. The menu event then carries the same point, also in
// screen coordinates.
void rightClick(platform::TMemo& memo, QPoint at) {
    QTest::mousePress(memo.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo.viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo.viewport(), &event);
}

}  // namespace

TEST_F(FormTest, ContextMenuItemsGreyingAndARightClickMovesNothing) {
    open();
    click(form->Label15);
    platform::TMemo& memo = *form->Memo1;
    // The click goes to offset 300, far outside this selection, so a press that moved the caret
    // would lose it. The search position of 5 matches neither end.
    memo.model().setSelection(10, 20);
    SearchPos = 5;
    const QPoint far = memo.offsetRect(300).center();
    withMenu([&] { rightClick(memo, far); },
             [&](QMenu* menu) {
                 // The text stands at 100 %, so the items for a smaller and for the normal size
                 // are greyed.
                 EXPECT_EQ(describe(menu), (QStringList{
                                               "&Копировать\tCtrl+C",
                                               "В&ыделить всё\tCtrl+A",
                                               "-",
                                               "&Найти…\tCtrl+F",
                                               "Найти &далее\tF3",
                                               "Найти во &всех главах…\tCtrl+Shift+F",
                                               "-",
                                               "К&рупнее\tCtrl+Plus",
                                               "Ме&льче\tCtrl+Minus (greyed)",
                                               "&Обычный размер\tCtrl+0 (greyed)",
                                               "-",
                                               "&Моноширинный шрифт\tCtrl+M [ ]",
                                               "-",
                                               "&Печать…\tCtrl+P",
                                               "-",
                                               "На&зад\tAlt+Left",
                                               "Вп&ерёд\tAlt+Right (greyed)",
                                               "Разделы &главы…\tCtrl+T",
                                               "&Указатель команд…\tCtrl+I",
                                           }));
                 // It opened at the pointer.
                 EXPECT_LE((menu->pos() - memo.viewport()->mapToGlobal(far)).manhattanLength(), 2);
                 QTest::keyClick(menu, Qt::Key_Escape);
             });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &memo; }, 2000))
        << "Escape gives the focus back to the text";
    EXPECT_EQ(memo.model().anchor(), 10);
    EXPECT_EQ(memo.model().caret(), 20);
    EXPECT_EQ(SearchPos, 5);

    // Copy, from the menu.
    QApplication::clipboard()->clear();
    withMenu([&] { rightClick(memo, far); },
             [&](QMenu* menu) {
                 item(menu, "&Копировать")->trigger();
                 menu->close();
             });
    EXPECT_EQ(QApplication::clipboard()->text(), memo.selectedUnicodeText());
    // Two empty strings would satisfy the comparison above as well, so the copied text must also
    // hold something.
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());

    // Larger, twice: the smaller and normal sizes come alive.
    for (int i = 0; i < 2; ++i)
        withMenu([&] { rightClick(memo, far); },
                 [&](QMenu* menu) {
                     item(menu, "К&рупнее")->trigger();
                     menu->close();
                 });
    // Two steps up from 11: 14, then 17.
    EXPECT_EQ(fontPixels(*form), 17);
    withMenu([&] { rightClick(memo, far); },
             [&](QMenu* menu) {
                 EXPECT_TRUE(item(menu, "Ме&льче")->isEnabled());
                 EXPECT_TRUE(item(menu, "&Обычный")->isEnabled());
                 item(menu, "&Обычный")->trigger();
                 menu->close();
             });
    EXPECT_EQ(fontPixels(*form), kNormalPixels);
    EXPECT_EQ(SearchPos, 5);

    // An action for the search over every chapter makes its item live.
    int searches = 0;
    // The first of the three functions is the one the menu item runs, as the count below shows;
    // the other two stay empty.
    form->textMenu().setSearchAll({[&] { ++searches; }, {}, {}});
    withMenu([&] { rightClick(memo, far); },
             [&](QMenu* menu) {
                 item(menu, "Найти во")->trigger();
                 menu->close();
             });
    EXPECT_EQ(searches, 1);
}

TEST_F(FormTest, ContextMenuByKeysOpensAtTheCaretSelectsAllAndFinds) {
    open();
    click(form->Label15);
    platform::TMemo& memo = *form->Memo1;
    memo.model().setSelection(40, 47);
    // The menu has the keyboard once it is open: the key's release goes to the view.
    const auto pressAndRelease = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
        QTest::keyPress(&memo, key, mods);
        QTest::keyRelease(&memo, key, mods);
    };
    for (auto [key, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                             std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        withMenu([&] { pressAndRelease(key, mods); },
                 [&](QMenu* menu) {
                     // Opened by key, the menu has no pointer position to go by and belongs just
                     // under the caret, here the one at offset 47.
                     const QPoint caret = memo.viewport()->mapToGlobal(memo.caretRect().bottomLeft());
                     EXPECT_LE((menu->pos() - caret).manhattanLength(), 2) << key;
                     QTest::keyClick(menu, Qt::Key_Escape);
                 });
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &memo; }, 2000));
    }

    withMenu([&] { pressAndRelease(Qt::Key_F10, Qt::ShiftModifier); },
             [&](QMenu* menu) {
                 item(menu, "В&ыделить")->trigger();
                 menu->close();
             });
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(memo.selLength(), memo.model().length());

    // "Select all" has replaced the selection, so it is set again; its start, 40, is the search
    // position expected further down.
    memo.model().setSelection(40, 47);
    const std::string term = memo.selText();
    withMenu([&] { pressAndRelease(Qt::Key_F10, Qt::ShiftModifier); },
             [&](QMenu* menu) {
                 item(menu, "&Найти…")->trigger();
                 menu->close();
             });
    ASSERT_TRUE(form->FindDialog1->isOpen()) << "as the Search button";
    // The view's text is in code page 1251, so the term is decoded before it is compared with the
    // field's Unicode text.
    EXPECT_EQ(openedFindField()->text(), QString::fromStdU16String(core::cp1251::decode(term)));
    EXPECT_EQ(SearchPos, 40);
    form->FindDialog1->close();

    // The search over every chapter, as Ctrl+Shift+F opens it.
    form->activateWindow();
    // The find dialog has just been closed, and withMenu goes on only when some widget holds the
    // focus.
    memo.setFocus();
    withMenu([&] { pressAndRelease(Qt::Key_F10, Qt::ShiftModifier); },
             [&](QMenu* menu) {
                 item(menu, "Найти во")->trigger();
                 menu->close();
             });
    QWidget* searchAll = nullptr;
    // Found by its title among the application's visible top-level windows; the pointer stays null
    // if the item opened none.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Поиск по всем главам")) searchAll = w;
    ASSERT_NE(searchAll, nullptr) << "the item opens the search over every chapter";
    searchAll->close();
}

// The monospace choice: Ctrl+M (the key map's) and the menu's check item
// show chapters in Liberation Mono at the chosen size; the about page keeps
// the window's font at 100 %; the choice holds from chapter to chapter.
TEST_F(FormTest, MonospaceByCtrlMAndTheMenuOnChaptersNotOnTheAboutPage) {
    open();
    platform::TMemo& memo = *form->Memo1;
    const QFont windowFont = memo.font();
    // Were the window's own font already this family, the family checks below would prove nothing.
    ASSERT_NE(QFontInfo(windowFont).family(), QStringLiteral("Liberation Mono"));
    // QFontInfo tells which font is really in use. The family of QFont itself is only the one
    // asked for, and would look right even with the font not installed.
    const auto family = [&] { return QFontInfo(memo.font()).family(); };
    const auto fixedPitch = [&] { return QFontInfo(memo.font()).fixedPitch(); };

    pressAndRelease(Qt::Key_M, Qt::ControlModifier);  // on the about page: chosen, not shown
    EXPECT_EQ(memo.font(), windowFont);
    expectAboutRows(memo.model());

    click(form->Label8);  // "Подусловия (проверки)", the table of comparisons
    EXPECT_EQ(family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(fixedPitch());
    EXPECT_EQ(fontPixels(*form), kNormalPixels);
    // Every character as wide as the next: the columns of the code keep.
    const QFontMetrics metrics(memo.font());
    // Both strings are 17 characters long, with the second column starting after 12, but are made
    // of different characters. Equal widths mean that the columns line up.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("$a == 5     равно")),
              metrics.horizontalAdvance(QStringLiteral("%1 <= 10.5  не бо")));
    // A narrow Latin letter against a wide Cyrillic one: both alphabets need the same advance, as
    // chapters mix them.
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QChar(u'Ш')));

    // At 150 %, then on another chapter: still monospace, at the size chosen.
    pressAndRelease(Qt::Key_Plus, Qt::ControlModifier);
    pressAndRelease(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(fontPixels(*form), 17);
    EXPECT_EQ(family(), QStringLiteral("Liberation Mono"));
    click(form->Label15);
    EXPECT_EQ(fontPixels(*form), 17);
    EXPECT_EQ(family(), QStringLiteral("Liberation Mono"));

    // The about page: the window's font at 100 %, its rows as at start.
    click(form->UpDown1, QPoint(25, 8));
    click(form->Label42);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
    // Compares the whole font, so neither the chosen 17 pixels nor the chosen family may reach the
    // about page.
    EXPECT_EQ(memo.font(), windowFont);
    expectAboutRows(memo.model());
    click(form->Label22);
    EXPECT_EQ(family(), QStringLiteral("Liberation Mono"));

    // The menu's item is ticked; choosing it gives the window's font back.
    const QPoint at = memo.offsetRect(100).center();
    withMenu([&] { rightClick(memo, at); },
             [&](QMenu* menu) {
                 QAction* monospace = item(menu, "&Моноширинный шрифт");
                 ASSERT_NE(monospace, nullptr);
                 EXPECT_TRUE(monospace->isCheckable());
                 EXPECT_TRUE(monospace->isChecked());
                 monospace->trigger();
                 menu->close();
             });
    EXPECT_EQ(family(), QFontInfo(windowFont).family());
    // Family and size are separate choices: giving up monospace keeps the 150 %.
    EXPECT_EQ(fontPixels(*form), 17);
    withMenu([&] { rightClick(memo, at); },
             [&](QMenu* menu) {
                 EXPECT_FALSE(item(menu, "&Моноширинный шрифт")->isChecked());
                 // Turned on again, so that the Ctrl+M below has something to turn off.
                 item(menu, "&Моноширинный шрифт")->trigger();
                 menu->close();
             });
    EXPECT_EQ(family(), QStringLiteral("Liberation Mono"));
    // The key press needs the focus back in the text after the menu has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &memo; }, 2000));
    pressAndRelease(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(family(), QFontInfo(windowFont).family());
}
