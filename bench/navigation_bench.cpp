// Getting around: back and forward between two shipped chapters against
// their entries showing them; the headings of the longest shipped chapter and of a
// 100 MiB one (against showing that chapter: LoadChapter into the view's
// model and its rows laid out), and the index of the commands over the 25 shipped chapters and
// with that 100 MiB chapter among them (against showing it alone).
//
//   vexlo_bench_navigation [benchmark options]
//
// Build in Release or RelWithDebInfo.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chaptertable.h"
#include "commandindex.h"
#include "entries.h"
#include "form.h"
#include "frontend.h"
#include "loadchapter.h"
#include "searchall.h"
#include "sections.h"
#include "textmodel.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kBigChapter = std::size_t{100} << 20;
constexpr const char* kLongestShipped = "Data/mss32.dll";  // " Основы скриптинга в SA", 8 KiB
constexpr const char* kBigEntryFile = "Data/d3d8thk.dll";  // "Циклы" becomes 100 MiB

// A copy of the shipped chapters in which "Циклы" is the longest shipped
// chapter repeated to 100 MiB: headings, code and commands as the chapters
// write them, about 12 000 times over.
class Folder {
public:
    Folder() : base_(fs::temp_directory_path() / ("vexlo-bench-navigation-" + std::to_string(::getpid()))) {
        fs::create_directories(base_);
        fs::copy(fs::path(VEXLO_SOURCE_DIR) / "Data", base_ / "Data");
        std::ifstream in(fs::path(VEXLO_SOURCE_DIR) / kLongestShipped, std::ios::binary);
        const std::string chapter((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(base_ / kBigEntryFile, std::ios::binary | std::ios::trunc);
        for (std::size_t written = 0; written < kBigChapter; written += chapter.size()) out << chapter << "\r\n";
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    const fs::path& path() const { return base_; }

private:
    fs::path base_;
};

const Folder& folder() {
    static const Folder f;
    return f;
}

// Runs `body` with the current directory in the bench folder.
template <class Body>
void inFolder(Body body) {
    const fs::path old = fs::current_path();
    fs::current_path(folder().path());
    body();
    fs::current_path(old);
}

std::string shown(const char* file) {
    std::string text;
    inFolder([&] { text = reader::readChapterAsShown(file, SIZE_MAX).text; });
    return text;
}

void BM_SectionsOfTheLongestShippedChapter(benchmark::State& state) {
    const std::string text = shown(kLongestShipped);
    std::size_t found = 0;
    for (auto _ : state) {
        found = behaviour::findHeadings(text, SIZE_MAX).list.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["headings"] = static_cast<double>(found);
}
BENCHMARK(BM_SectionsOfTheLongestShippedChapter)->Unit(benchmark::kMicrosecond);

// Every heading of the 100 MiB chapter, as its first use finds them (the
// menu then lists the first 1000; Alt+Down goes past them).
void BM_SectionsOf100MiBChapter(benchmark::State& state) {
    const std::string text = shown(kBigEntryFile);
    std::size_t found = 0;
    for (auto _ : state) {
        found = behaviour::findHeadings(text, SIZE_MAX).list.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["headings"] = static_cast<double>(found);
}
BENCHMARK(BM_SectionsOf100MiBChapter)->Unit(benchmark::kMillisecond);

void BM_Show100MiBChapter(benchmark::State& state) {
    inFolder([&] {
        for (auto _ : state) {
            core::TextModel view;
            reader::LoadChapter(view, kBigEntryFile);
            // The view lays every row out before it shows the text.
            benchmark::DoNotOptimize(view.rowCount());
        }
    });
}
BENCHMARK(BM_Show100MiBChapter)->Unit(benchmark::kMillisecond);

void BM_IndexOfTheShippedChapters(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(VEXLO_SOURCE_DIR);
    std::size_t commands = 0;
    for (auto _ : state) {
        const behaviour::CommandIndex index = behaviour::buildCommandIndex(SIZE_MAX);
        commands = index.commands.size();
        benchmark::DoNotOptimize(commands);
    }
    fs::current_path(old);
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_IndexOfTheShippedChapters)->Unit(benchmark::kMillisecond);

void BM_IndexWith100MiBChapter(benchmark::State& state) {
    std::size_t commands = 0;
    inFolder([&] {
        for (auto _ : state) {
            const behaviour::CommandIndex index = behaviour::buildCommandIndex(SIZE_MAX);
            commands = index.commands.size();
            benchmark::DoNotOptimize(commands);
        }
    });
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_IndexWith100MiBChapter)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the window gives the behaviour, doing nothing: only the text view is real.
struct QuietDialog : behaviour::FindDialog {
    std::u16string findText() const override { return {}; }
    bool matchCase() const override { return false; }
    void setFindText(std::u16string_view) override {}
    void takeSearch(std::u16string_view, bool) override {}
    void setPosition(int, int) override {}
    void execute() override {}
    void close() override {}
    bool isOpen() const override { return false; }
};
struct QuietBoxes : behaviour::Boxes {
    behaviour::Answer askConfirm(std::u16string_view) override { return behaviour::Answer::No; }
    void showError(std::u16string_view) override {}
};
struct QuietTimer : behaviour::Timer {
    bool arm() override { return true; }
    void disarm() override {}
    bool armed() const override { return false; }
};
struct QuietPages : behaviour::Pages {
    int page = 1;
    int shownPage() const override { return page; }
    void showPage(int p) override { page = p; }
};

// Two shipped chapters ("Транспорт", "Циклы") shown in turn from the shipped
// Data/, each laid out as the view shows it: by their entries, and by back
// and forward between them.
struct TwoChapters {
    core::TextModel memo;
    QuietDialog dialog;
    QuietBoxes boxes;
    QuietTimer timer;
    QuietPages pages;
    behaviour::Form form{memo, dialog, boxes, timer, pages};
};

template <class Body>
void inShippedFolder(Body body) {
    const fs::path old = fs::current_path();
    fs::current_path(VEXLO_SOURCE_DIR);
    body();
    fs::current_path(old);
}

void BM_EntriesShowTwoShippedChapters(benchmark::State& state) {
    inShippedFolder([&] {
        TwoChapters w;
        for (auto _ : state) {
            w.form.chapterClick(behaviour::chapterEntry("Label6"));
            benchmark::DoNotOptimize(w.memo.rowCount());
            w.form.chapterClick(behaviour::chapterEntry("Label15"));
            benchmark::DoNotOptimize(w.memo.rowCount());
        }
    });
}
BENCHMARK(BM_EntriesShowTwoShippedChapters)->Unit(benchmark::kMicrosecond);

void BM_BackAndForwardBetweenTwoShippedChapters(benchmark::State& state) {
    inShippedFolder([&] {
        TwoChapters w;
        w.form.chapterClick(behaviour::chapterEntry("Label6"));
        w.memo.setSelStart(2000);
        w.form.chapterClick(behaviour::chapterEntry("Label15"));
        for (auto _ : state) {
            w.form.goBack();
            benchmark::DoNotOptimize(w.memo.rowCount());
            w.form.goForward();
            benchmark::DoNotOptimize(w.memo.rowCount());
        }
        if (w.form.history().backPlaces().size() != 1) state.SkipWithError("back and forward lost a place");
    });
}
BENCHMARK(BM_BackAndForwardBetweenTwoShippedChapters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
