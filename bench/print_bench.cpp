// Paginating a chapter for printing: 1, 10 and 100 MiB of chapter-like text,
// and 50 MiB of one line without a blank, on an A4 page at 600 dpi in an
// 11-point proportional font; the longest single step is reported beside
// the whole. Build in Release.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "benchtext.h"
#include "printpages.h"

namespace {

namespace print = behaviour::print;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

const std::string& cachedText(const std::string& kind, std::size_t megabytes) {
    static std::map<std::pair<std::string, std::size_t>, std::string> texts;
    std::string& t = texts[{kind, megabytes}];
    if (t.empty())
        t = kind == "word" ? std::string(megabytes * kMegabyte, 'x')
                           : bench::chapterText(megabytes * kMegabyte, "\r\n");
    return t;
}

// An 11-point face at 600 dpi (about 92 px high, 107 px a row): lower case
// about 45 px wide, capitals 60, narrow letters 20, on A4 with 20 mm margins.
struct PrintSetup {
    print::PageFrame frame;
    core::Metrics metrics;
};

PrintSetup a4() {
    PrintSetup s;
    s.frame = print::pageFrame({4961, 7016, 100, 100, 600, 600, 107});
    std::array<core::Fixed, 256> advance{};
    auto px = [](int pixels) { return pixels * core::kFixedOne; };
    advance.fill(px(45));
    for (int c = 'A'; c <= 'Z'; ++c) advance[static_cast<unsigned char>(c)] = px(60);
    for (int c = 0xC0; c <= 0xDF; ++c) advance[static_cast<unsigned char>(c)] = px(60);
    for (unsigned char c : std::string_view("iljI.,:;'!| ")) advance[c] = px(20);
    advance['\r'] = advance['\n'] = advance['\t'] = 0;
    s.metrics = print::bodyMetrics(s.frame, advance, 46);
    return s;
}

void paginate(benchmark::State& state, const std::string& kind) {
    const std::string& text = cachedText(kind, static_cast<std::size_t>(state.range(0)));
    const PrintSetup setup = a4();
    double longestStep = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = text;  // the job owns a copy of what it prints
        state.ResumeTiming();
        print::Pagination p(std::move(copy), setup.metrics, setup.frame.rowsPerPage);
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = p.step();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longestStep = std::max(longestStep, took.count());
        }
        pages = p.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["longest_step_ms"] = longestStep;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// Laying out the rows of one page and its runs, as a front-end does for
// each page it draws, from the middle of a 100 MiB chapter.
void pageRows(benchmark::State& state) {
    const PrintSetup setup = a4();
    print::Pagination p(cachedText("crlf", 100), setup.metrics, setup.frame.rowsPerPage);
    p.finish();
    const int page = p.pageCount() / 2;
    for (auto _ : state) {
        std::size_t runs = 0;
        for (const print::Row& r : p.rows(page)) runs += print::rowRuns(p.text(), r, setup.metrics).size();
        benchmark::DoNotOptimize(runs);
    }
}

}  // namespace

BENCHMARK_CAPTURE(paginate, chapter, std::string("crlf"))->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paginate, one_word, std::string("word"))->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(pageRows)->Unit(benchmark::kMicrosecond);
