// The window "Поиск по всем главам" on its own path, every form of a word,
// over the 25 shipped chapters: behaviour::SearchAll driven as a front-end
// drives it, over a stand-in for the window's controls and the main
// window's form, the results handed back through a queue as the front-ends
// post them to their window thread.
//   BM_KeystrokeToList   a word typed letter by letter: each iteration is
//                        one keystroke (the field changed, termEdited), the
//                        typing pause ending (typingPaused; the 150 ms wait
//                        itself is left out) and the search running until
//                        the list holds its rows and the status is written.
//                        "slowest_ms" is the slowest keystroke of the run.
//   BM_EnterToStatus     Enter in the field (find) to the status written.
//
// Build in Release or RelWithDebInfo. It reads the chapters in the source
// folder (VEXLO_SOURCE_DIR), as the program reads them from its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/form.h"
#include "behaviour/frontend.h"
#include "behaviour/searchall.h"
#include "behaviour/searchallwindow.h"
#include "core/textmodel.h"

namespace {

namespace fs = std::filesystem;

// The window thread's queue: what the search posts, run in order.
struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> queue;

    behaviour::PostToWindowThread post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(f));
            posted.notify_one();
        };
    }
    void runUntil(const std::function<bool()>& done) {
        while (!done()) {
            std::unique_lock lock(mutex);
            posted.wait(lock, [&] { return !queue.empty(); });
            std::vector<std::function<void()>> now;
            now.swap(queue);
            lock.unlock();
            for (auto& f : now) f();
        }
    }
};

// The window's controls: the field, the boxes (every form ticked), the list
// and the status. `listings` counts the times the list was filled.
struct Window : behaviour::SearchAllView {
    std::u16string field;
    std::vector<behaviour::SearchAllRow> rows;
    std::u16string status;
    int listings = 0;

    void show() override {}
    bool isOpen() const override { return true; }
    std::u16string term() const override { return field; }
    void setTerm(std::u16string_view t) override { field = t; }
    void selectTerm() override {}
    bool matchCase() const override { return false; }
    void setRows(const std::vector<behaviour::SearchAllRow>& r) override {
        rows = r;
        ++listings;
    }
    void setCurrentRow(int) override {}
    void setStatus(std::u16string_view s) override { status = s; }
    bool wordForms() const override { return true; }
    void setMatchCaseEnabled(bool) override {}
    void startTypingPause(std::chrono::milliseconds) override {}
    void cancelTypingPause() override {}
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>&) override {}
    void revealInView(std::int64_t) override {}
};

// The main window's other parts, doing nothing a search needs.
struct FindDialog : behaviour::FindDialog {
    std::u16string text;
    std::u16string findText() const override { return text; }
    bool matchCase() const override { return false; }
    void setFindText(std::u16string_view t) override { text = t; }
    void takeSearch(std::u16string_view t, bool) override { text = t; }
    void setPosition(int, int) override {}
    void execute() override {}
    void close() override {}
    bool isOpen() const override { return false; }
};
struct Boxes : behaviour::Boxes {
    behaviour::Answer askConfirm(std::u16string_view) override { return behaviour::Answer::Cancel; }
    void showError(std::u16string_view) override {}
};
struct Timer : behaviour::Timer {
    bool arm() override { return true; }
    void disarm() override {}
    bool armed() const override { return true; }
};
struct Pages : behaviour::Pages {
    int shownPage() const override { return 1; }
    void showPage(int) override {}
};

// The window over the main window's parts, in the source folder.
class Setup {
public:
    Setup() : old_(fs::current_path()) {
        fs::current_path(VEXLO_SOURCE_DIR);
        memo_.setText("\r\n");
        form_.emplace(memo_, dialog_, boxes_, timer_, pages_);
        searchAll_.emplace(*form_, memo_, dialog_, window, queue_.post());
    }
    ~Setup() {
        searchAll_.reset();
        form_.reset();
        fs::current_path(old_);
    }
    behaviour::SearchAll& searchAll() { return *searchAll_; }
    // Runs the window thread's queue until the list has been filled once
    // more after `listings` fillings.
    void waitForList(int listings) {
        queue_.runUntil([&] { return window.listings >= listings; });
    }
    Window window;

private:
    fs::path old_;
    core::TextModel memo_;
    FindDialog dialog_;
    Boxes boxes_;
    Timer timer_;
    Pages pages_;
    Queue queue_;
    std::optional<behaviour::Form> form_;
    std::optional<behaviour::SearchAll> searchAll_;
};

// Words that stay in the chapters, typed as a reader types them.
const std::u16string kTyped[] = {u"машина", u"как сделать таймер", u"актёр"};
const std::u16string kEntered[] = {u"машина", u"как сделать таймер", u"vfibyf", u"таймор"};

void BM_KeystrokeToList(benchmark::State& state) {
    const std::u16string& word = kTyped[state.range(0)];
    Setup setup;
    std::size_t typed = 0;
    double slowest = 0;
    for (auto _ : state) {
        typed = typed % word.size() + 1;  // the word again from its first letter once it is whole
        const int listings = setup.window.listings;
        const auto start = std::chrono::steady_clock::now();
        setup.window.field = word.substr(0, typed);
        setup.searchAll().termEdited();
        setup.searchAll().typingPaused();
        setup.waitForList(listings + 2);  // emptied at once, then filled with the rows
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["rows"] = static_cast<double>(setup.window.rows.size());
}
BENCHMARK(BM_KeystrokeToList)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EnterToStatus(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        const int listings = setup.window.listings;
        setup.window.field = kEntered[state.range(0)];
        setup.searchAll().find();
        setup.waitForList(listings + 2);
        benchmark::DoNotOptimize(setup.window.status.data());
    }
    state.counters["rows"] = static_cast<double>(setup.window.rows.size());
    if (setup.window.status.empty()) state.SkipWithError("no status after the search");
}
BENCHMARK(BM_EnterToStatus)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
