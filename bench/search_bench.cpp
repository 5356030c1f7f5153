// Find Next over a long chapter whose only occurrence of the term is its
// last word: the step scans the whole text. memchr over the same bytes is
// the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "benchtext.h"
#include "core/cp1251.h"
#include "core/textmodel.h"
#include "search/searchstep.h"

namespace {

using bench::cp;

// The term: a word the chapter text never uses otherwise, starting with a
// capital so that the case-insensitive filter has two first bytes to look for.
const std::string& term() {
    static const std::string t = cp(u"Пятиугольник");
    return t;
}

// `megabytes` of chapter text in CR LF lines, ending with the term.
std::string chapterText(std::size_t megabytes) {
    const std::size_t size = megabytes << 20;
    std::string text = bench::chapterText(size - term().size(), "\r\n");
    text += term();
    return text;
}

// One view per size, built once.
core::TextModel& chapter(std::size_t megabytes) {
    static std::map<std::size_t, std::unique_ptr<core::TextModel>> views;
    auto& view = views[megabytes];
    if (!view) {
        view = std::make_unique<core::TextModel>();
        view->setText(chapterText(megabytes));
    }
    return *view;
}

void searchStepOverChapter(benchmark::State& state, bool matchCase) {
    core::TextModel& view = chapter(static_cast<std::size_t>(state.range(0)));
    const std::optional<std::string> t = term();
    const std::int32_t expected = view.length() + 1;
    for (auto _ : state) {
        std::int32_t searchPos = 0;
        const bool found = search::searchStep(view, searchPos, t, matchCase);
        benchmark::DoNotOptimize(found);
        if (!found || searchPos != expected) {
            state.SkipWithError("the term was not found at the end");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * view.length());
}

void BM_StepMatchCase(benchmark::State& state) { searchStepOverChapter(state, true); }
void BM_StepIgnoreCase(benchmark::State& state) { searchStepOverChapter(state, false); }

// memchr for a byte the text lacks: one pass over every byte.
void BM_Memchr(benchmark::State& state) {
    const std::string& text = chapter(static_cast<std::size_t>(state.range(0))).text();
    for (auto _ : state) {
        const void* hit = std::memchr(text.data(), '#', text.size());
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The standard library's find, for comparison with the case-sensitive step.
void BM_StdStringFind(benchmark::State& state) {
    const std::string& text = chapter(static_cast<std::size_t>(state.range(0))).text();
    for (auto _ : state) {
        const std::size_t at = text.find(term());
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

#define VEXLO_SIZES ->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_StepMatchCase) VEXLO_SIZES;
BENCHMARK(BM_StepIgnoreCase) VEXLO_SIZES;
BENCHMARK(BM_Memchr) VEXLO_SIZES;
BENCHMARK(BM_StdStringFind) VEXLO_SIZES;

}  // namespace
