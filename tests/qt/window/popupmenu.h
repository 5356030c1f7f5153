// Runs `open` (which opens a popup menu) and, inside the menu's own loop,
// `inMenu` with the menu; the menu is closed after 3 s should a check fail
// and leave it open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>

inline void withPopup(const std::function<void()>& open, const std::function<void(QMenu*)>& inMenu) {
    bool seen = false;
    QTimer::singleShot(3000, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        seen = true;
        inMenu(menu);
    });
    open();
    EXPECT_TRUE(seen);
}
