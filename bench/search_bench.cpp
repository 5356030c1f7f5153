// Find Next over a long chapter whose only occurrence of the term is its
// last word: the step scans the whole text. memchr over the same bytes is
// the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "cp1251.h"
#include "searchstep.h"
#include "textmodel.h"

namespace {

std::string cp(std::u16string_view text) { return core::cp1251::encode(text).value(); }

// The term: a word the chapter text never uses otherwise, starting with a
// capital so that the case-insensitive filter has two first bytes to look for.
const std::string& term() {
    static const std::string t = cp(u"Пятиугольник");
    return t;
}

// `megabytes` of Russian and Latin words in CR LF lines of about 70
// characters, ending with the term.
std::string chapterText(std::size_t megabytes) {
    static const std::u16string words[] = {
        u"миссия", u"Отряд",  u"сценарий", u"триггер", u"Условие", u"объект", u"карта",  u"Событие",
        u"игрок",  u"ресурс", u"таймер",   u"и",       u"в",       u"на",     u"для",    u"Vexlo",
        u"Builder", u"trigger", u"unit",   u"MapZone", u"script",  u"ЁЛКА",   u"ёж",     u"режим",
        u"уровень", u"задача", u"диалог",  u"файл",    u"Параметр", u"значение", u"(см.", u"раздел)",
    };
    std::vector<std::string> bytes;
    for (const auto& w : words) bytes.push_back(cp(w));

    const std::size_t size = megabytes << 20;
    std::string text;
    text.reserve(size);
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
    std::size_t line = 0;
    while (text.size() + 2 * term().size() < size) {
        const std::string& w = bytes[pick(rng)];
        text += w;
        line += w.size();
        if (line > 70) {
            text += "\r\n";
            line = 0;
        } else {
            text += ' ';
            ++line;
        }
    }
    text.append(size - text.size() - term().size(), '.');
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
