// Answers the program's message boxes in a widget test, through the boxes'
// own seam (platform::setBoxAnswerer): each box, when it is shown, goes to
// the next answer queued for it, which closes it as a reader would. A box
// nobody expected fails the test (and is closed); an answer no box used
// fails it when the script ends.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <deque>
#include <functional>
#include <utility>

#include "qt/controls/messages.h"

class BoxScript {
public:
    using Answer = std::function<void(QMessageBox& box)>;

    BoxScript() {
        previous_ = platform::setBoxAnswerer([this](QMessageBox& box) { answer(box); });
    }
    ~BoxScript() {
        platform::setBoxAnswerer(std::move(previous_));
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " expected box(es) never shown";
    }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    // The next box gets `look` (to inspect it), then `close`.
    void expect(Answer close, Answer look = {}) {
        answers_.push_back([look = std::move(look), close = std::move(close)](QMessageBox& box) {
            if (look) look(box);
            close(box);
        });
    }

    // Ways of closing a box.
    static Answer key(Qt::Key k) {
        return [k](QMessageBox& box) { QTest::keyClick(&box, k); };
    }
    static Answer button(const QString& text) {
        return [text](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons())
                if (b->text() == text) return QTest::mouseClick(b, Qt::LeftButton);
            ADD_FAILURE() << "no button " << text.toStdString();
        };
    }

private:
    void answer(QMessageBox& box) {
        if (answers_.empty()) {
            ADD_FAILURE() << "an unexpected box: " << box.text().toStdString();
            return;
        }
        const Answer a = std::move(answers_.front());
        answers_.pop_front();
        a(box);
        EXPECT_FALSE(box.isVisible()) << "the box was left open";
    }

    std::deque<Answer> answers_;
    platform::BoxAnswerer previous_;
};
