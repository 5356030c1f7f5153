// A fresh reader window per test, shown offscreen, in a current directory
// that holds the shipped chapter files (or none, for failure tests).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "Unit1.h"
#include "cp1251.h"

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
    // Creates and shows the window; waits until its first timer tick wrote the about page.
    void open() {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->armed(); }, 2000));
    }
    // The text view's text as Unicode.
    QString shown() const {
        const auto& t = form->Memo1->model().text();
        const std::u16string u = core::cp1251::decode(t);
        return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
    }
    static std::string bytes(const char16_t* text) { return core::cp1251::encode(text).value(); }
    static void click(QWidget* w, QPoint at = {}) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }
    // Runs `inspect` on the next modal box once it is shown, then closes it
    // with `key`. When no box appears, `inspect` never runs and the test's
    // own expectations on what it saw fail.
    static void onNextModal(std::function<void(QWidget*)> inspect, Qt::Key key = Qt::Key_Escape) {
        QTimer::singleShot(0, [inspect, key] {
            QWidget* box = nullptr;
            if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }, 3000)) return;
            inspect(box);
            QTest::keyClick(box, key);
        });
    }

    std::unique_ptr<TForm1> form;
    std::filesystem::path oldDir_;
};
