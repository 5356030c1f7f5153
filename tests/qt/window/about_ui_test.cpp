#include <QLineEdit>
#include <QSignalSpy>

#include "about/aboutrows.h"
#include "formfixture.h"
#include "search/searchpos.h"

namespace {
// Leading spaces and words of an about text, without its trailing spaces.
std::string visiblePart(int row) {
    const std::string t = about::aboutRowText(row);
    return t.substr(0, t.find_last_not_of(' ') + 1);
}
}  // namespace

// With the window's own font and width, the page gives each text a display
// row of its own, in order, starting with its leading spaces.
TEST_F(FormTest, AboutPageShowsOneTextPerDisplayRowAtStart) {
    open();
    const auto& view = form->Memo1->model();
    ASSERT_GE(view.rowCount(), about::kAboutRowCount);
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string part = visiblePart(row);
        EXPECT_EQ(view.text().substr(static_cast<std::size_t>(view.rowStart(row)), part.size()), part) << "row " << row;
        // The words end on the row they started on.
        EXPECT_GE(view.rowEnd(row) - view.rowStart(row), static_cast<core::Offset>(part.size())) << "row " << row;
    }
    // The caret after row 22's text, and right there the one line break the
    // view held at start: none between the texts.
    EXPECT_EQ(view.caret(), view.rowStart(22) + static_cast<core::Offset>(about::aboutRowText(22).size()));
    EXPECT_EQ(view.text().find("\r\n"), static_cast<std::size_t>(view.caret()));
    EXPECT_EQ(view.length(), view.caret() + 2);
    EXPECT_EQ(SearchPos, 0);
}

TEST_F(FormTest, AboutEntryClearsTheViewAndRewritesThePage) {
    open();
    const std::string page = form->Memo1->model().text();
    click(form->Label15);
    ASSERT_NE(form->Memo1->model().text(), page);
    click(form->UpDown1, QPoint(25, 8));
    SearchPos = 42;

    click(form->Label42);
    EXPECT_EQ(form->Memo1->model().text(), "");  // cleared at once, written on the tick
    EXPECT_TRUE(form->Timer1->armed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
    const std::string rewritten = form->Memo1->model().text();
    EXPECT_NE(rewritten.find(visiblePart(4).substr(70)), std::string::npos);  // "ИЗДАНИЕ ВТОРОЕ"
    EXPECT_TRUE(form->Panel2->isVisible());
    EXPECT_EQ(SearchPos, 42);

    // Again while it is shown: cleared and written once more, and only once.
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    click(form->Label42);
    EXPECT_EQ(form->Memo1->model().text(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
    EXPECT_EQ(form->Memo1->model().text(), rewritten);
    QTest::qWait(50);  // five more intervals: a second tick would show here
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(form->Memo1->model().text(), rewritten);
}

TEST_F(FormTest, AboutPageWordsAreFoundOnlyAfterAClickInTheText) {
    open();
    click(form->Button2);  // the search starts at the caret, after row 22's text
    EXPECT_EQ(SearchPos, form->Memo1->model().length() - 2);
    auto* field = openedFindField();
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("ИЗДАНИЕ"));
    boxes.expect(BoxScript::key(Qt::Key_Escape));  // Cancel closes the dialog
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(form->FindDialog1->isOpen());

    click(form->Memo1->viewport(), form->Memo1->offsetRect(0).center());
    EXPECT_EQ(SearchPos, 0);
    click(form->Button2);
    ASSERT_NE(openedFindField(), nullptr);
    field->setText(QStringLiteral("ИЗДАНИЕ"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(form->Memo1->selText(), cp(u"ИЗДАНИЕ"));
    form->FindDialog1->closeDialog();
}
