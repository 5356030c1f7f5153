#include "formfixture.h"
#include "reader/chaptertable.h"
#include "search/searchpos.h"

namespace {
// Arrow centres inside UpDown1 (33 x 17 at 8, 8): left and right halves.
const QPoint kLeftArrow{8, 8};
const QPoint kRightArrow{25, 8};
}  // namespace

TEST_F(FormTest, ArrowsFlipBetweenTheTwoPages) {
    open();
    click(form->UpDown1, kLeftArrow);  // at 0 the left arrow does nothing
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());

    click(form->UpDown1, kRightArrow);
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_TRUE(form->Panel2->isVisible());
    EXPECT_EQ(form->Label26->text(), QStringLiteral("(с.2)"));
    EXPECT_EQ(form->Label45->text(), QStringLiteral("ДРУГОЕ"));
    EXPECT_EQ(form->Label42->text(), QStringLiteral(" О справочнике"));
    for (const auto& e : reader::ChapterTable) EXPECT_EQ(form->chapterLabel(e)->isVisible(), e.page == 2) << e.entry;

    // Page 2's entries load their chapters.
    click(form->Label25);
    EXPECT_NE(form->Memo1->model().text().find(cp(u"СОБЫТИЯ")), std::string::npos);

    click(form->UpDown1, kLeftArrow);  // the position is 1 now: the left arrow flips back
    EXPECT_TRUE(form->Panel1->isVisible());
    click(form->UpDown1, kLeftArrow);  // back at 0: nothing
    EXPECT_TRUE(form->Panel1->isVisible());
}

TEST_F(FormTest, PageTwoLiesOverPageOneUnderTheArrowsAndSearch) {
    open();
    EXPECT_EQ(form->Panel2->geometry(), form->Panel1->geometry());
    for (int flip = 0; flip < 2; ++flip) {
        EXPECT_TRUE(form->UpDown1->isAncestorOf(form->childAt(QPoint(8, 8) + kRightArrow)));
        EXPECT_EQ(form->childAt(QPoint(150, 15)), form->Button2);
        click(form->UpDown1, kRightArrow);
    }
}

TEST_F(FormTest, FlippingKeepsTextSelectionSearchPositionAndDialog) {
    open();
    click(form->Label15);
    form->Memo1->model().setSelection(10, 25);
    SearchPos = 17;
    click(form->Button2);
    ASSERT_TRUE(form->FindDialog1->isOpen());
    const std::string text = form->Memo1->model().text();

    click(form->UpDown1, kRightArrow);
    click(form->UpDown1, kRightArrow);
    EXPECT_EQ(form->Memo1->model().text(), text);
    EXPECT_EQ(form->Memo1->model().anchor(), 10);
    EXPECT_EQ(form->Memo1->model().caret(), 25);
    EXPECT_EQ(SearchPos, 10);  // set by the Search button, untouched by the flips
    EXPECT_TRUE(form->FindDialog1->isOpen());
    form->FindDialog1->closeDialog();
}
