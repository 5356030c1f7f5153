/*
 * Holds the main window to two tables: the description of its controls and the chapter table, so a
 * row added to either is checked without a new test. All tests but the last get the window from
 * the fixture's open() and then read its widgets or click its entries; the chapter tests follow a
 * click through to the text in Memo1. Where a click should raise an error box, the answer to that
 * box is queued before the click. The last test builds the window itself, because there the
 * constructor has to fail.
 */
#include <QMessageBox>

#include <stdexcept>
#include <vector>

#include "behaviour/windowdescription.h"
#include "formfixture.h"
#include "reader/chaptertable.h"
#include "reader/fileaccess.h"

using reader::ChapterTable;

TEST_F(FormTest, WindowHasTheDescribedControls) {
    open();
    const behaviour::WindowDescription& window = behaviour::Form1Description;
    EXPECT_EQ(form->windowTitle().toStdString(), std::string(window.caption));
    EXPECT_EQ(form->size(), QSize(window.clientWidth, window.clientHeight));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Every control with a window of its own on the form, in its place; the
    // description's order is the stacking order, the picture lowest.
    int last = -1;
    for (const behaviour::ControlDescription& c : behaviour::Form1Controls) {
        const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
        // Neither can go through the checks below: the timer is no widget, so the lookup would
        // give null and end the test, and the dialog is a window of its own.
        if (c.kind == behaviour::ControlKind::Timer || c.kind == behaviour::ControlKind::FindDialog) continue;
        auto* w = form->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << c.name;
        // A width of zero means the description gives no size, so only the position is compared.
        if (c.place.width > 0) {
            // Panel2 is moved onto page 1's place when the window is created.
            const behaviour::Rect place = c.name == "Panel2" ? behaviour::control("Panel1").place : c.place;
            EXPECT_EQ(w->geometry(), QRect(place.left, place.top, place.width, place.height)) << c.name;
        } else {
            EXPECT_EQ(w->pos(), QPoint(c.place.left, c.place.top)) << c.name;
        }
        EXPECT_EQ(w->cursor().shape(), c.cursor == behaviour::Cursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor)
            << c.name;
        if (c.parent != "Form1") continue;
        EXPECT_EQ(w->parentWidget(), form.get()) << c.name;
        // Qt keeps sibling widgets in children() from lowest to topmost. The index only has to
        // grow, not by one, since other children may stand in between; starting at -1 lets index 0
        // pass.
        const int at = static_cast<int>(form->children().indexOf(w));
        EXPECT_GT(at, last) << c.name;
        last = at;
    }
    EXPECT_EQ(form->Button2->text(), QStringLiteral("Поиск"));
    EXPECT_EQ(form->Timer1->interval(), behaviour::kTimer1Interval);
}

TEST_F(FormTest, PageOneShowsItsEntriesAndPageTwoIsHidden) {
    open();
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());
    EXPECT_EQ(form->Label20->text(), QStringLiteral("ГЛАВЫ"));
    for (const auto& e : ChapterTable) {
        platform::TLabel* label = form->chapterLabel(e);
        ASSERT_NE(label, nullptr) << e.entry;
        EXPECT_EQ(label->text().toStdString(), std::string(e.caption)) << e.entry;
        EXPECT_EQ(label->pos(), QPoint(e.left, e.top)) << e.entry;
        EXPECT_EQ(label->parentWidget(), (e.page == 1 ? form->Panel1 : form->Panel2)->client()) << e.entry;
        // isVisible() also depends on the ancestors, so entries of page 2 count as hidden while
        // Panel2 is.
        EXPECT_EQ(label->isVisible(), e.page == 1) << e.entry;
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor) << e.entry;
        EXPECT_EQ(label->font().pixelSize(), 13) << e.entry;
    }
}

TEST_F(FormTest, OnlyTheTextAndTheSearchButtonTakeTheFocus) {
    open();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Memo1->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Button2->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Memo1->hasFocus());
    for (auto* w : form->findChildren<QWidget*>()) {
        // findChildren() also descends into child windows; comparing window() leaves their widgets
        // out of the form's tab order.
        const bool tabbable = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->window() == form.get();
        EXPECT_EQ(tabbable, w == form->Memo1 || w == form->Button2) << w->objectName().toStdString();
    }
}

// Every entry is wired to its own handler, which loads its own file.
TEST_F(FormTest, EveryEntryLoadsItsChapter) {
    open();
    for (const auto& e : ChapterTable) {
        // Turns to page 2 once, at its first entry, and never back, so the table has to list the
        // entries of page 1 first.
        if (e.page == 2 && form->Panel1->isVisible()) click(form->UpDown1, QPoint(25, 8));
        click(form->chapterLabel(e));
        const std::string expected = testsupport::chapterAsShown(reader::resolvePathCase(e.file));
        EXPECT_EQ(form->Memo1->model().text(), expected) << e.entry;
        EXPECT_EQ(form->Memo1->selStart(), 0) << e.entry;
    }
}

TEST_F(FormTest, MissingChapterFolderShowsTheErrorAndKeepsTheText) {
    // Has to outlive both clicks: the paths in the error texts are expected under this folder.
    const testsupport::ScratchFolder empty("form", testsupport::ScratchFolder::Empty);
    open();
    const std::string before = form->Memo1->model().text();
    const QString dir = QString::fromStdString(empty.path().string());
    boxes.expect(BoxScript::key(Qt::Key_Return), [&](QMessageBox& box) {
        EXPECT_EQ(box.text(),
                  QStringLiteral("Cannot open file \"%1/Data/d3d8thk.dll\". No such file or directory.").arg(dir));
        EXPECT_EQ(box.windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
    });
    click(form->Label15);
    EXPECT_EQ(form->Memo1->model().text(), before);
    // The window carries on: another failing entry reports its own path.
    boxes.expect(BoxScript::key(Qt::Key_Return), [&](QMessageBox& box) {
        // The folder is "data" here and "Data" above: the message must repeat each path in its own
        // spelling.
        EXPECT_EQ(box.text(),
                  QStringLiteral("Cannot open file \"%1/data/Form1.dll\". No such file or directory.").arg(dir));
    });
    click(form->Label24);
    EXPECT_EQ(form->Memo1->model().text(), before);
}

// The window refuses to start when an entry of the chapter table has no
// handler: an entry that silently did nothing would go unnoticed.
TEST_F(FormTest, AnEntryWithoutAHandlerStopsTheWindowFromStarting) {
    std::vector<behaviour::EntryHandler<TForm1::EntryControl>> entries;
    // Drops one handler and keeps the rest, so the exception can only name Label27.
    for (const auto& h : TForm1::entryTable())
        if (h.entry != "Label27") entries.push_back(h);
    try {
        TForm1 window(entries);
        ADD_FAILURE() << "the window started";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no handler for the chapter entry \"Label27\"");
    }
    // A constructor that throws never gets its destructor run, so the global pointer must not be
    // left set by that route, nor any top-level widget left behind.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}
