// A fresh reader window per test, shown offscreen, in a current directory
// that holds the shipped chapter files (or none, for failure tests). Message
// boxes are answered through `boxes`; one nobody expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <memory>

#include "boxscript.h"
#include "chaptertext.h"
#include "core/cp1251.h"
#include "qt/window/Unit1.h"
#include "scratchfolder.h"

using testsupport::cp;

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(VEXLO_SOURCE_DIR);
    }
    void TearDown() override {
        form.reset();
        std::filesystem::current_path(oldDir_);
    }
    // Creates and shows the window; waits until it is active and its first
    // timer tick wrote the about page.
    void open() {
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
    }
    // The text view's text as Unicode.
    QString shown() const {
        const std::u16string u = core::cp1251::decode(form->Memo1->model().text());
        return QString::fromStdU16String(u);
    }
    // A click at `at` in `w`, delivered as the window system delivers it: to
    // the innermost widget under that point (an arrow of the pair, say).
    static void click(QWidget* w, QPoint at = {}) {
        if (at.isNull()) at = w->rect().center();
        QWidget* target = w->childAt(at) ? w->childAt(at) : w;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(w, at));
    }
    QLineEdit* findField() const { return form->FindDialog1->findChild<QLineEdit*>(); }
    // The find dialog's field once the open dialog has become active and
    // filled it and given it the focus; null if that does not happen.
    QLineEdit* openedFindField() const {
        QLineEdit* field = findField();
        return QTest::qWaitFor([&] { return field->hasFocus(); }, 5000) ? field : nullptr;
    }
    // A key as the window system delivers it: the press to the widget with
    // the focus, the release to the one that has it by then.
    static void pressAndRelease(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* pressed = QApplication::focusWidget();
        ASSERT_NE(pressed, nullptr);
        QTest::keyPress(pressed, key, mods);
        QWidget* released = QApplication::focusWidget();
        ASSERT_NE(released, nullptr);
        QTest::keyRelease(released, key, mods);
    }

    std::unique_ptr<TForm1> form;
    BoxScript boxes;
    std::filesystem::path oldDir_;
};
