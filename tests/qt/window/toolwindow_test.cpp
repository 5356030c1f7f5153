// The tool windows' keyboard order (ToolWindow): only their Tab stops take
// the focus, in their order, and they do so again when the window is shown
// after its owner has taken the focus from all its descendants, as the main
// window does once it has made its children.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "qt/window/commandindex.h"
#include "qt/window/searchall.h"

namespace {

struct WindowCase {
    std::string name;
    // Makes the window for `owner`; gives its Tab stops in order and its
    // status line.
    std::function<QDialog*(QWidget& owner, QList<QWidget*>& stops, QWidget*& status)> make;
};

const std::vector<WindowCase> kWindows{
    {"the command index",
     [](QWidget& owner, QList<QWidget*>& stops, QWidget*& status) -> QDialog* {
         auto* w = new TCommandIndexWindow(&owner);
         stops = {w->field(), w->commands(), w->places()};
         status = w->status();
         return w;
     }},
    {"the search window",
     [](QWidget& owner, QList<QWidget*>& stops, QWidget*& status) -> QDialog* {
         auto* w = new TSearchAllWindow(&owner);
         stops = {w->field(),           w->wordFormsBox(),    w->matchCaseBox(),    w->findButton(), w->list(),
                  w->nearWordButton(0), w->nearWordButton(1), w->nearWordButton(2), w->closeButton()};
         status = w->status();
         return w;
     }},
};

void takeFocusFromAll(QWidget& owner) {
    for (QWidget* w : owner.findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
}

// Only the stops take the focus: not the window, not its status line, not
// any other of its widgets.
void expectOnlyStopsTakeFocus(QDialog& window, const QList<QWidget*>& stops, QWidget* status) {
    EXPECT_EQ(window.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(status->focusPolicy(), Qt::NoFocus);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool stop = stops.contains(w);
        EXPECT_EQ(w->focusPolicy(), stop ? Qt::StrongFocus : Qt::NoFocus)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

// Tab goes round the stops that can have the focus (shown and enabled), in
// their order.
void expectTabOrder(QDialog& window, const QList<QWidget*>& stops) {
    QList<QWidget*> reachable;
    for (QWidget* w : stops)
        if (w->isVisible() && w->isEnabled()) reachable.append(w);
    ASSERT_GE(reachable.size(), 2);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
    reachable.front()->setFocus(Qt::OtherFocusReason);
    for (qsizetype i = 1; i <= reachable.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* expected = reachable[i % reachable.size()];
        EXPECT_EQ(QApplication::focusWidget(), expected) << "Tab " << i << ": " << expected->objectName().toStdString();
    }
}

TEST(ToolWindowTest, OnlyTheTabStopsTakeTheFocusInTheirOrderEachTimeTheWindowIsShown) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.resize(400, 300);
        QList<QWidget*> stops;
        QWidget* status = nullptr;
        QDialog* window = c.make(owner, stops, status);
        takeFocusFromAll(owner);
        owner.show();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        expectOnlyStopsTakeFocus(*window, stops, status);
        expectTabOrder(*window, stops);

        // Hidden, stripped again by the owner, shown again.
        window->hide();
        takeFocusFromAll(owner);
        window->show();
        expectOnlyStopsTakeFocus(*window, stops, status);
    }
}

}  // namespace
