// The selection shown without the focus, where the focus asked for was not
// granted (offscreen: another window keeps it, as a find dialog does).
#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include "memofixture.h"

namespace memotest {
namespace {

class MemoUnfocusedTest : public MemoTest {
protected:
    // How many pixels of the selection's first row show the highlight.
    int highlighted(Offset from, Offset to) {
        const QImage image = grab();
        const QColor highlight = memo.palette().color(QPalette::Highlight);
        const int y = offsetRect(from).top();
        int count = 0;
        for (int x = offsetRect(from).left(); x < offsetRect(to).left(); ++x)
            count += image.pixelColor(x, y) == highlight;
        return count;
    }
    void activateOther() {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(memo.hasFocus());
    }

    QWidget other;
};

// Shown from the request on, at each new selection, until the view has the
// focus; after that hidden again whenever the focus goes.
TEST_F(MemoUnfocusedTest, SelectionShowsUntilTheViewHasTheFocusAgain) {
    const Offset hello = offsetOf(memo, "Hello");
    const Offset world = offsetOf(memo, "world");
    showFocused();
    activateOther();
    memo.model().setSelection(hello, hello + 5);
    EXPECT_EQ(highlighted(hello, hello + 5), 0) << "hidden without the focus";

    memo.showSelectionUntilFocused();
    EXPECT_GT(highlighted(hello, hello + 5), 0);
    memo.model().setSelection(world, world + 5);  // the next occurrence found, the focus still elsewhere
    EXPECT_EQ(highlighted(hello, hello + 5), 0);
    EXPECT_GT(highlighted(world, world + 5), 0);

    showFocused();
    EXPECT_GT(highlighted(world, world + 5), 0);
    activateOther();
    EXPECT_EQ(highlighted(world, world + 5), 0) << "the focus came back once: hidden again without it";
}

}  // namespace
}  // namespace memotest
