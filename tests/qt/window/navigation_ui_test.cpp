// Getting around in the Qt window: Alt+Left / Alt+Right and the mouse's side
// buttons restore the caret and the first visible row, Ctrl+T lists the
// headings and puts the chosen one on top, Alt+Down / Alt+Up step through
// them, and Ctrl+I opens the index, whose Enter goes to a command's place
// for F3 to step on from.
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "behaviour/sections.h"
#include "formfixture.h"
#include "popupmenu.h"
#include "qt/textview/memo.h"
#include "qt/window/commandindex.h"
#include "scratchfolder.h"

namespace {

// The text view's place: caret and first visible row.
struct ViewPlace {
    core::Offset caret;
    core::RowIndex top;
    bool operator==(const ViewPlace&) const = default;
};

ViewPlace placeOf(const platform::TMemo& memo) { return {memo.model().caret(), memo.topRow()}; }

TEST_F(FormTest, BackAndForwardByKeyAndMouseButtonRestoreTheCaretAndTheFirstVisibleRow) {
    open();
    platform::TMemo& memo = *form->Memo1;
    click(form->Label6);  // "Транспорт (машины...)"
    const std::string transport = memo.model().text();
    memo.setFocus();
    for (int i = 0; i < 3; ++i) pressAndRelease(Qt::Key_PageDown);
    const ViewPlace left = placeOf(memo);
    ASSERT_GT(left.top, 0);
    click(form->Label15);  // "Циклы"
    const std::string loops = memo.model().text();
    ASSERT_NE(loops, transport);

    struct Step {
        const char* what;
        std::function<void()> act;
        const std::string* text;
        std::optional<ViewPlace> place;
    };
    const Step steps[] = {
        {"Alt+Left", [] { pressAndRelease(Qt::Key_Left, Qt::AltModifier); }, &transport, left},
        {"Alt+Right", [] { pressAndRelease(Qt::Key_Right, Qt::AltModifier); }, &loops, ViewPlace{0, 0}},
        {"the back button", [&] { QTest::mousePress(memo.viewport(), Qt::BackButton); }, &transport, left},
        {"the forward button", [&] { QTest::mousePress(memo.viewport(), Qt::ForwardButton); }, &loops, ViewPlace{0, 0}},
        {"the back button over the pages", [&] { QTest::mousePress(form->Panel1, Qt::BackButton); }, &transport, left},
        {"Alt+Left back to the about page", [] { pressAndRelease(Qt::Key_Left, Qt::AltModifier); }, nullptr,
         std::nullopt},
        {"Alt+Left with nowhere to go", [] { pressAndRelease(Qt::Key_Left, Qt::AltModifier); }, nullptr, std::nullopt},
    };
    for (const Step& s : steps) {
        s.act();
        if (s.text) {
            EXPECT_EQ(memo.model().text(), *s.text) << s.what;
        } else {
            EXPECT_TRUE(shown().contains(QStringLiteral("ИЗДАНИЕ ВТОРОЕ"))) << s.what;
            EXPECT_EQ(memo.topRow(), 0) << s.what;
        }
        if (s.place) {
            EXPECT_EQ(placeOf(memo), *s.place) << s.what;
        }
        EXPECT_TRUE(memo.hasFocus()) << s.what;
    }
}

TEST_F(FormTest, CtrlTListsTheHeadingsAndTheChosenOneGoesToTheTopOfTheView) {
    open();
    platform::TMemo& memo = *form->Memo1;
    // Nothing on the about page.
    memo.setFocus();
    pressAndRelease(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    click(form->Label6);
    const std::string text = memo.model().text();
    const behaviour::Headings headings = behaviour::findHeadings(text);
    ASSERT_GE(headings.list.size(), 4u);
    memo.setFocus();
    withPopup([&] { QTest::keyClick(&memo, Qt::Key_T, Qt::ControlModifier); },
              [&](QMenu* menu) {
                  QStringList expected;
                  for (const behaviour::Heading& h : headings.list)
                      expected << QString::fromStdU16String(behaviour::headingCaption(text, h));
                  QStringList items;
                  for (QAction* a : menu->actions()) items << a->text();
                  EXPECT_EQ(items, expected);
                  EXPECT_EQ(menu->accessibleName(), QStringLiteral("Разделы главы"));
                  // Opened by a key: at the caret, at the view's top left here.
                  const QPoint caret = memo.viewport()->mapToGlobal(memo.caretRect().bottomLeft());
                  EXPECT_LE((menu->pos() - caret).manhattanLength(), 2);
                  menu->setActiveAction(menu->actions()[2]);
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    const core::Offset third = headings.list[2].offset;
    EXPECT_EQ(memo.model().caret(), third);
    EXPECT_EQ(memo.model().selLength(), 0);
    EXPECT_EQ(memo.topRow(), memo.model().rowOfOffset(third));
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo.hasFocus(); }, 2000)) << "the focus back in the text";

    pressAndRelease(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(memo.model().caret(), headings.list[3].offset);
    EXPECT_EQ(memo.topRow(), memo.model().rowOfOffset(headings.list[3].offset));
    pressAndRelease(Qt::Key_Up, Qt::AltModifier);
    pressAndRelease(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(memo.model().caret(), headings.list[1].offset);
    // Back returns through the headings gone to, to where Ctrl+T was pressed.
    for (int i = 0; i < 4; ++i) pressAndRelease(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(memo.model().caret(), 0);
    EXPECT_EQ(memo.model().text(), text);
}

TEST_F(FormTest, TheSectionsMenuSaysWhenThereIsNoHeadingAndWhenItListsOnlyTheFirst) {
    struct Case {
        const char* name;
        std::string text;
        QStringList lastItems;  // the menu's last items, "(greyed)" marked
    };
    std::string many;
    for (std::size_t i = 0; i <= behaviour::kSectionsMax; ++i) many += "H" + std::to_string(i) + "\n---\n";
    const Case cases[] = {
        {"no heading", "just text\n\n-----\nmore", {QStringLiteral("(нет разделов) (greyed)")}},
        {"one more than listed",
         many,
         {QStringLiteral("H999"), QStringLiteral("(показаны первые 1000 разделов) (greyed)")}},
        {"an ampersand shows as it is", "Tom & Jerry\n===\n", {QStringLiteral("Tom && Jerry")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScratchFolder folder("navigation");
        std::ofstream(folder.path() / "Data" / "d3d8thk.dll", std::ios::binary) << c.text;  // "Циклы"
        open();
        platform::TMemo& memo = *form->Memo1;
        click(form->Label15);
        memo.setFocus();
        withPopup([&] { QTest::keyClick(&memo, Qt::Key_T, Qt::ControlModifier); },
                  [&](QMenu* menu) {
                      QStringList items;
                      for (QAction* a : menu->actions()) items << a->text() + (a->isEnabled() ? "" : " (greyed)");
                      EXPECT_EQ(items.mid(items.size() - c.lastItems.size()), c.lastItems);
                      QTest::keyClick(menu, Qt::Key_Escape);
                  });
        form.reset();
    }
}

TEST_F(FormTest, CtrlIOpensTheIndexTypingFiltersEnterGoesToTheCommandAndF3StepsOn) {
    open();
    platform::TMemo& memo = *form->Memo1;
    memo.setFocus();
    pressAndRelease(Qt::Key_I, Qt::ControlModifier);
    auto* window = form->findChild<TCommandIndexWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible() && window->field()->hasFocus(); }, 5000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Указатель команд"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->commands()->count() > 50; }, 10000)) << "the index came";
    EXPECT_TRUE(window->status()->text().startsWith(QStringLiteral("Команд: ")));
    EXPECT_EQ(window->commands()->accessibleName(), QStringLiteral("Команды"));
    EXPECT_EQ(window->places()->accessibleName(), QStringLiteral("Места"));

    QTest::keyClicks(window->field(), QStringLiteral("text.sh"));
    ASSERT_GE(window->commands()->count(), 1);
    EXPECT_TRUE(window->commands()->item(0)->text().startsWith(QStringLiteral("text.show (")));
    EXPECT_EQ(window->commands()->currentRow(), 0);
    EXPECT_GT(window->places()->count(), 1);
    // Down and Up in the field choose another command; the field keeps the focus.
    ASSERT_GE(window->commands()->count(), 2);  // text.show, text.show_num
    const int placesOfFirst = window->places()->count();
    QTest::keyClick(window->field(), Qt::Key_Down);
    EXPECT_EQ(window->commands()->currentRow(), 1);
    ASSERT_GE(window->places()->count(), 1);
    EXPECT_TRUE(window->places()->item(0)->text().contains(QStringLiteral("text.show_num")));
    EXPECT_TRUE(window->field()->hasFocus());
    QTest::keyClick(window->field(), Qt::Key_Up);
    EXPECT_EQ(window->commands()->currentRow(), 0);
    EXPECT_EQ(window->places()->count(), placesOfFirst);

    QTest::keyClick(window->field(), Qt::Key_Return);
    EXPECT_EQ(memo.model().selectedText(), "text.show");
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo.hasFocus(); }, 2000));
    const core::Offset first = memo.model().selStart();
    pressAndRelease(Qt::Key_F3);
    EXPECT_EQ(memo.model().selectedText(), "text.show");
    EXPECT_GT(memo.model().selStart(), first);
    // Going there kept the place left: back is the about page.
    pressAndRelease(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(shown().contains(QStringLiteral("ИЗДАНИЕ ВТОРОЕ")));
}

}  // namespace
