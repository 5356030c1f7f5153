// The window "Поиск по всем главам" over the shipped chapters: opening it by
// key, searching, going to a row with Enter and by double-click, F3 after it,
// F4 / Shift+F4, and its controls.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "formfixture.h"
#include "qt/window/searchall.h"
#include "reader/chaptertable.h"
#include "reader/fileaccess.h"
#include "search/searchpos.h"

namespace {

std::string chapterText(const char* entry) {
    const auto e = std::find_if(reader::ChapterTable.begin(), reader::ChapterTable.end(),
                                [&](const reader::ChapterEntry& c) { return c.entry == entry; });
    return testsupport::chapterAsShown(reader::resolvePathCase(e->file));
}

// Offsets of the case-folded term in the chapter's text as the view shows it.
std::vector<core::Offset> placesOf(const char* entry, const std::string& term) {
    const std::string text = testsupport::folded(chapterText(entry));
    const std::string t = testsupport::folded(term);
    std::vector<core::Offset> at;
    for (std::size_t p = text.find(t); p != std::string::npos; p = text.find(t, p + t.size()))
        at.push_back(static_cast<core::Offset>(p));
    return at;
}

class SearchAllTest : public FormTest {
protected:
    TSearchAllWindow* window() const { return form->findChild<TSearchAllWindow*>(); }
    // Ctrl+Shift+F in the main window; the search window shows with the
    // focus in its field.
    void openSearch() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        pressAndRelease(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window()->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window()->field(); }, 5000));
    }
    // The box "Все формы слова" cleared with a click: the find dialog's
    // matching, as these tests check it.
    void asTyped() {
        QCheckBox* box = window()->wordFormsBox();
        ASSERT_TRUE(box->isChecked());
        ASSERT_FALSE(window()->matchCaseBox()->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        ASSERT_FALSE(box->isChecked());
        ASSERT_TRUE(window()->matchCaseBox()->isEnabled());
    }
    // `term` into the field, then Enter; waits for the status.
    void search(const QString& term) {
        window()->field()->setText(term);
        window()->field()->setFocus();
        pressAndRelease(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window()->status()->text().startsWith(QStringLiteral("Н")); }, 20000))
            << window()->status()->text().toStdString();
    }
};

TEST_F(SearchAllTest, FindsInEveryChapterAndGoesToARowOnTheOtherPage) {
    open();
    openSearch();
    asTyped();
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Поиск по всем главам"));
    EXPECT_EQ(window()->parentWidget(), form.get());  // owned: above it, no task-bar entry of its own
    search(QStringLiteral("интерьер"));
    EXPECT_EQ(window()->status()->text(), QStringLiteral("Найдено 21 совпадение в 2 главах"));
    QListWidget* list = window()->list();
    ASSERT_EQ(list->count(), 21);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Интерьеры: ")));
    EXPECT_TRUE(list->item(20)->text().startsWith(QStringLiteral("Разное: ")));
    EXPECT_EQ(list->accessibleDescription(), window()->status()->text());

    // Down to the third row, then Enter: page 2, the chapter, the place.
    const std::vector<core::Offset> places = placesOf("Label27", testsupport::cp(u"интерьер"));
    ASSERT_EQ(places.size(), 20u);
    list->setFocus();  // the first row becomes current
    pressAndRelease(Qt::Key_Down);
    pressAndRelease(Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    ASSERT_TRUE(form->Panel1->isVisible());
    pressAndRelease(Qt::Key_Return);
    EXPECT_TRUE(window()->isVisible());  // it stays open
    EXPECT_TRUE(form->Panel2->isVisible());
    EXPECT_FALSE(form->Panel1->isVisible());
    auto& view = form->Memo1->model();
    EXPECT_EQ(view.text(), chapterText("Label27"));
    EXPECT_EQ(view.selStart(), places[2]);
    EXPECT_EQ(view.selLength(), 8);
    EXPECT_EQ(SearchPos, places[2] + 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->Memo1; }, 5000));
    // Scrolled into view.
    const int firstRow = form->Memo1->topRow();
    const int caretRow = view.rowOfOffset(places[2]);
    EXPECT_GE(caretRow, firstRow);
    EXPECT_LT(caretRow, firstRow + form->Memo1->visibleRowCount());

    // The find dialog has the term: F3 steps on in the chapter.
    EXPECT_EQ(form->FindDialog1->findText(), QStringLiteral("интерьер"));
    EXPECT_FALSE(form->FindDialog1->matchCase());
    pressAndRelease(Qt::Key_F3);
    EXPECT_EQ(view.selStart(), places[3]);

    // F4 goes on from the list's row, Shift+F4 back; nothing past either end.
    pressAndRelease(Qt::Key_F4);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(view.selStart(), places[3]);
    for (int i = 0; i < 30; ++i) pressAndRelease(Qt::Key_F4);
    EXPECT_EQ(list->currentRow(), 20);
    EXPECT_EQ(view.text(), chapterText("Label18"));
    EXPECT_EQ(view.selStart(), placesOf("Label18", testsupport::cp(u"интерьер")).at(0));
    for (int i = 0; i < 30; ++i) pressAndRelease(Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(view.selStart(), places[0]);
}

TEST_F(SearchAllTest, TheWindowsControlsKeysAndADoubleClick) {
    open();
    auto& view = form->Memo1->model();
    view.setText(testsupport::cp(u"где таймер стоит"));
    view.setSelection(4, 10);
    openSearch();
    EXPECT_EQ(window()->field()->text(), QStringLiteral("таймер"));
    EXPECT_EQ(window()->field()->selectedText(), QStringLiteral("таймер"));
    asTyped();
    window()->field()->setFocus();

    // Tab order: field, the two boxes, Find, list, Close (the near words' buttons are hidden).
    const QList<QWidget*> order{window()->wordFormsBox(), window()->matchCaseBox(), window()->findButton(),
                                window()->list(),         window()->closeButton(),  window()->field()};
    for (QWidget* next : order) {
        pressAndRelease(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
    EXPECT_TRUE(window()->findButton()->isDefault());

    // Match case: "таймеР" is spelt so nowhere (the word itself is found below).
    window()->matchCaseBox()->setChecked(true);
    search(QStringLiteral("таймеР"));
    EXPECT_EQ(window()->status()->text(), QStringLiteral("Не найдено ни в одной главе"));
    EXPECT_EQ(window()->list()->count(), 0);
    pressAndRelease(Qt::Key_F4);  // no rows: nothing
    EXPECT_EQ(view.text(), testsupport::cp(u"где таймер стоит"));

    window()->matchCaseBox()->setChecked(false);
    search(QStringLiteral("таймер"));
    EXPECT_EQ(window()->status()->text(), QStringLiteral("Найдено 5 совпадений в 2 главах"));
    QListWidget* list = window()->list();
    list->scrollToItem(list->item(4));
    const QRect last = list->visualItemRect(list->item(4));
    ASSERT_TRUE(list->viewport()->rect().contains(last.center())) << last.y() << " " << list->viewport()->height();
    // A double-click as the window system delivers it: a click, then the
    // second press as a double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    EXPECT_EQ(view.text(), chapterText("Label28"));
    EXPECT_EQ(view.selLength(), 6);
    EXPECT_EQ(form->FindDialog1->findText(), QStringLiteral("таймер"));

    // Escape closes; opening again brings it back with its term and rows.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window()->field(), Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible());
    view.setSelStart(0);
    openSearch();
    EXPECT_EQ(window()->field()->text(), QStringLiteral("таймер"));
    EXPECT_EQ(list->count(), 5);
}

}  // namespace
