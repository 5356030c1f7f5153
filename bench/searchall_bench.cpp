// The search over every chapter: the 25 shipped chapters from the press of
// Enter to the status text (the runner's thread started, every chapter read,
// made uniform and searched, the result handed back, the status written),
// and the same with one chapter of 100 MiB among them, against showing that
// chapter alone (LoadChapter, then one search step over the whole text).
// Each run checks its counts against a plain reference in Python
// (searchall_reference.py) over the same files.
//
//   vexlo_bench_searchall [benchmark options]
//   vexlo_bench_searchall --peak load|search|forms|forms-frequent
//                                              one 100 MiB chapter shown, or
//                                              every chapter searched (for
//                                              every form of a term it lacks,
//                                              or of one it holds often), then
//                                              the peak resident size
//
// Build in Release or RelWithDebInfo.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "behaviour/searchall.h"
#include "behaviour/searchallforms.h"
#include "benchtext.h"
#include "core/textmodel.h"
#include "reader/chaptertable.h"
#include "reader/fileaccess.h"
#include "reader/loadchapter.h"
#include "search/searchstep.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kBigChapter = std::size_t{100} << 20;
// The chapter that becomes 100 MiB: "Циклы", in the middle of page 1.
constexpr const char* kBigEntryFile = "Data/d3d8thk.dll";

// Folders holding a copy of the shipped chapters; in the second one, one of
// them is 100 MiB of chapter-like text with lone LF line breaks (so that
// making them CR LF is real work).
class Folders {
public:
    Folders() : base_(fs::temp_directory_path() / ("vexlo-bench-searchall-" + std::to_string(::getpid()))) {}
    void create() const {
        for (const char* name : {"shipped", "big"}) {
            fs::create_directories(base_ / name);
            fs::copy(fs::path(VEXLO_SOURCE_DIR) / "Data", base_ / name / "Data");
        }
        std::ofstream(big() / "Data/d3d8thk.dll", std::ios::binary | std::ios::trunc)
            << bench::chapterText(kBigChapter, "\n");
    }
    void remove() const {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    fs::path shipped() const { return base_ / "shipped"; }
    fs::path big() const { return base_ / "big"; }

private:
    fs::path base_;
};

const Folders& folders() {
    static const Folders f;
    return f;
}

// Runs the search in `dir` as the window does, and waits for its status.
struct Window {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> queue;
    std::u16string status;
    behaviour::SearchAllResult result;
    bool done = false;

    behaviour::PostToWindowThread post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(f));
            posted.notify_one();
        };
    }
    void runUntilDone() {
        while (!done) {
            std::unique_lock lock(mutex);
            posted.wait(lock, [&] { return !queue.empty(); });
            std::vector<std::function<void()>> now;
            now.swap(queue);
            lock.unlock();
            for (auto& f : now) f();
        }
    }
};

// Occurrences of `term` in every chapter under `dir`, by the plain Python
// reference; -1 when it cannot be run.
long long referenceCount(const fs::path& dir, const std::u16string& term, bool matchCase) {
    std::string utf8;
    for (char16_t c : term) {  // the terms here are within the Basic Multilingual Plane
        if (c < 0x80) utf8 += static_cast<char>(c);
        else if (c < 0x800) utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else utf8 += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    std::string command = "python3 '" VEXLO_SOURCE_DIR "/bench/searchall_reference.py' '" + dir.string() + "' '" +
                          utf8 + "'" + (matchCase ? " --match-case" : "");
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return -1;
    long long count = -1;
    if (std::fscanf(out, "%lld", &count) != 1) count = -1;
    return ::pclose(out) == 0 ? count : -1;
}

void checkAgainstReference(benchmark::State& state, const fs::path& dir, const behaviour::SearchAllQuery& query,
                           const behaviour::SearchAllResult& result) {
    const long long expected = referenceCount(dir, query.term, query.matchCase);
    if (expected < 0) {
        state.SkipWithError("the Python reference could not be run");
    } else if (static_cast<unsigned long long>(expected) != result.matches) {
        state.SkipWithError(("found " + std::to_string(result.matches) + ", the reference " + std::to_string(expected))
                                .c_str());
    }
    state.counters["matches"] = static_cast<double>(result.matches);
    state.counters["chapters"] = result.chapters;
}

// Enter to status: a runner started, its result posted back, the status
// written. The runner is the window's, made once.
void searchFromEnter(benchmark::State& state, const fs::path& dir, const std::u16string& term) {
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    const behaviour::SearchAllQuery query{term, false, core::TextModel().capacity()};
    Window window;
    behaviour::SearchAllRunner runner(window.post());
    for (auto _ : state) {
        window.done = false;
        runner.start(query, {{}, [&](behaviour::SearchAllResult r) {
                                 window.status = behaviour::searchAllStatus(r);
                                 window.result = std::move(r);
                                 window.done = true;
                             }});
        window.runUntilDone();
        benchmark::DoNotOptimize(window.status.data());
    }
    checkAgainstReference(state, dir, query, window.result);
    fs::current_path(old);
}

// A term the big chapter never holds: every byte is scanned, as by a search
// step that finds nothing.
const std::u16string kAbsent = u"Пятиугольник";

// The same with the box "Все формы слова" ticked: every form of the term's
// words. The counts are the word-form search's own (the Python reference
// counts exact occurrences only).
void searchFormsFromEnter(benchmark::State& state, const fs::path& dir, const std::u16string& term) {
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    behaviour::SearchAllQuery query{term, false, core::TextModel().capacity()};
    query.wordForms = true;
    Window window;
    behaviour::SearchAllRunner runner(window.post());
    for (auto _ : state) {
        window.done = false;
        runner.start(query,
                     {{},
                      [&](behaviour::SearchAllResult r) {
                          window.status = behaviour::searchAllStatus(r);
                          window.result = std::move(r);
                          window.done = true;
                      }},
                     behaviour::searchAllFor);
        window.runUntilDone();
        benchmark::DoNotOptimize(window.status.data());
    }
    state.counters["matches"] = static_cast<double>(window.result.matches);
    state.counters["chapters"] = window.result.chapters;
    fs::current_path(old);
}

const std::u16string kFormsTerms[] = {u"машина", u"как сделать таймер", u"vfibyf", u"таймор"};

void BM_SearchAllFormsShipped(benchmark::State& state) {
    searchFormsFromEnter(state, folders().shipped(), kFormsTerms[state.range(0)]);
}

void BM_SearchAllFormsWithBigChapter(benchmark::State& state) {
    searchFormsFromEnter(state, folders().big(), state.range(0) == 0 ? kAbsent : u"Таймер");
}

void BM_SearchAllShipped(benchmark::State& state) {
    searchFromEnter(state, folders().shipped(), state.range(0) == 0 ? u"интерьер" : u"е");
}

void BM_SearchAllWithBigChapter(benchmark::State& state) {
    searchFromEnter(state, folders().big(), state.range(0) == 0 ? kAbsent : u"Таймер");
}

// Showing the big chapter alone: LoadChapter into an empty view, then one
// search step from the top for a term it lacks (the step scans it all).
void BM_ShowBigChapterAndSearchIt(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(folders().big());
    core::TextModel view;
    const std::optional<std::string> term = search::encodeTerm(kAbsent);
    for (auto _ : state) {
        reader::LoadChapter(view, kBigEntryFile);
        std::int32_t searchPos = 0;
        benchmark::DoNotOptimize(search::searchStep(view, searchPos, term, false));
        state.PauseTiming();
        view.clear();
        state.ResumeTiming();
    }
    fs::current_path(old);
}

// How long a new search, closing the window or quitting waits for a search
// stopped `delay` ms after it began; the chapters before the big one are
// small, so by then it is reading, normalising or scanning the big one. The
// reading and the line breaks of one chapter are not interrupted; the scan
// stops within 4 MiB.
void BM_CancelDuringBigChapter(benchmark::State& state) {
    const fs::path old = fs::current_path();
    fs::current_path(folders().big());
    Window window;
    behaviour::SearchAllRunner runner(window.post());
    const behaviour::SearchAllQuery query{u"Таймер", false, core::TextModel().capacity()};
    for (auto _ : state) {
        runner.start(query, {});
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto begin = std::chrono::steady_clock::now();
        runner.cancel();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    fs::current_path(old);
}

BENCHMARK(BM_CancelDuringBigChapter)->Arg(20)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SearchAllShipped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllWithBigChapter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowBigChapterAndSearchIt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllFormsShipped)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAllFormsWithBigChapter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident size of one process that shows the big chapter, or searches
// every chapter with it among them.
int peak(const std::string& what) {
    // The files are made by a child process, so that building the big text
    // is no part of this process's peak.
    const Folders& made = folders();  // named here, by this process's id
    const pid_t child = ::fork();
    if (child == 0) {
        made.create();
        std::_Exit(0);
    }
    int childStatus = 0;
    if (child < 0 || ::waitpid(child, &childStatus, 0) != child || childStatus != 0) return 1;
    fs::current_path(folders().big());
    if (what == "load") {
        core::TextModel view;
        reader::LoadChapter(view, kBigEntryFile);
        std::int32_t searchPos = 0;
        benchmark::DoNotOptimize(search::searchStep(view, searchPos, search::encodeTerm(kAbsent), false));
    } else if (what == "search") {
        const behaviour::SearchAllResult r = behaviour::searchAllChapters({kAbsent, false});
        benchmark::DoNotOptimize(r.matches);
    } else if (what == "forms" || what == "forms-frequent") {
        behaviour::SearchAllQuery query{what == "forms" ? kAbsent : u"таймер", false, core::TextModel().capacity()};
        query.wordForms = true;
        const behaviour::SearchAllResult r = behaviour::searchAllWordForms(query);
        benchmark::DoNotOptimize(r.matches);
    } else {
        return 2;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%s peak_kib=%ld chapter_bytes=%zu\n", what.c_str(), usage.ru_maxrss, kBigChapter);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak") {
        const int status = peak(argv[2]);
        fs::current_path(fs::temp_directory_path());
        folders().remove();
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    folders().create();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folders().remove();
    return 0;
}
