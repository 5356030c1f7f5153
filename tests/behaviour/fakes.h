// Small stand-ins for what a front-end gives the window's behaviour, and a
// fixture with a form over them. The text view is the real core::TextModel.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cp1251.h"
#include "form.h"
#include "frontend.h"
#include "searchpos.h"
#include "textmodel.h"

namespace fakes {

struct FindDialog : behaviour::FindDialog {
    std::u16string text;  // the field while open, the kept term while closed
    bool matchCaseBox = false;
    bool open = false;
    int x = -1, y = -1;
    int executes = 0;

    std::u16string findText() const override { return text; }
    bool matchCase() const override { return matchCaseBox; }
    void setFindText(std::u16string_view t) override {
        if (!open) text = t;  // an open dialog's field keeps what it shows
    }
    void takeSearch(std::u16string_view t, bool m) override {
        text = t;
        matchCaseBox = m;
    }
    void setPosition(int px, int py) override { x = px, y = py; }
    void execute() override {
        ++executes;
        open = true;
    }
    void close() override { open = false; }
    bool isOpen() const override { return open; }
};

// Answers questions from a queue; a question nobody expected fails the test.
struct Boxes : behaviour::Boxes {
    std::deque<behaviour::Answer> answers;
    std::vector<std::u16string> questions, errors;

    behaviour::Answer askConfirm(std::u16string_view text) override {
        questions.emplace_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected question";
            return behaviour::Answer::Cancel;
        }
        const behaviour::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void showError(std::u16string_view text) override { errors.emplace_back(text); }
};

struct Timer : behaviour::Timer {
    bool isArmed = true;  // armed when created
    bool systemHasTimers = true;
    bool arm() override { return isArmed = isArmed || systemHasTimers; }
    void disarm() override { isArmed = false; }
    bool armed() const override { return isArmed; }
};

struct Pages : behaviour::Pages {
    int page = 1;
    int shows = 0;
    int shownPage() const override { return page; }
    void showPage(int p) override {
        page = p;
        ++shows;
    }
};

inline std::string cp(std::u16string_view text) { return core::cp1251::encode(text).value(); }

// A form over the fakes, in a fresh current directory whose Data/ holds the
// chapter files a test writes (each named after its entry, by default).
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        SearchPos = 1234;  // whatever an earlier test left: a new form starts at 0
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("vexlo-behaviour-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Data");
        std::filesystem::current_path(dir_);
        memo.setText("\r\n");
        memo.setFocusRequest([this] { ++focusRequests; });
        form.emplace(memo, dialog, boxes, timer, pages);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    // The chapter file of `entry`, holding `text` (by default the entry's name).
    // Every file goes into Data/; the paths spelled "data/" find it there.
    void writeChapter(const reader::ChapterEntry& entry, std::string text = {}) {
        const std::filesystem::path name = std::filesystem::path(entry.file).filename();
        std::ofstream(dir_ / "Data" / name, std::ios::binary) << (text.empty() ? std::string(entry.entry) : text);
    }
    std::string full(const char* relative) const { return (dir_ / relative).string(); }

    core::TextModel memo;
    FindDialog dialog;
    Boxes boxes;
    Timer timer;
    Pages pages;
    int focusRequests = 0;
    std::optional<behaviour::Form> form;

private:
    std::filesystem::path old_, dir_;
};

}  // namespace fakes
