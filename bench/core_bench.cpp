// Speed of what happens when a chapter is shown: line-break normalisation,
// display-row layout, and LoadChapter as a whole (read, normalise, set).
// Texts are 1, 10 and 100 MB; build in Release.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "benchtext.h"
#include "core/cp1251.h"
#include "core/layout.h"
#include "core/normalise.h"
#include "core/textmodel.h"
#include "reader/loadchapter.h"

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

using bench::chapterText;

// Texts are built once and shared by the benchmarks.
const std::string& cachedText(const std::string& kind, std::size_t megabytes) {
    static std::map<std::pair<std::string, std::size_t>, std::string> texts;
    std::string& t = texts[{kind, megabytes}];
    if (t.empty()) {
        const std::size_t size = megabytes * kMegabyte;
        if (kind == "crlf") t = chapterText(size, "\r\n");
        else if (kind == "lf") t = chapterText(size, "\n");
        else if (kind == "cr") t = chapterText(size, "\r");
        else if (kind == "word") t.assign(size, 'x');
        else if (kind == "spaces") {
            // Words between runs of 1000 to 5000 spaces, a line break now and then.
            std::mt19937 rng(11);
            std::uniform_int_distribution<std::size_t> run(1000, 5000);
            t.reserve(size + 8192);
            while (t.size() < size) {
                t.append(run(rng), ' ');
                t += (rng() % 4 == 0) ? "word\r\n" : "word";
            }
            t.resize(size);
        }
    }
    return t;
}

// The reader's font as the view measures it: a proportional face at about
// 13 px, in a view 549 px wide.
core::Metrics readerMetrics() {
    auto px = [](int pixels) { return pixels * core::kFixedOne; };
    core::Metrics m = core::Metrics::uniform(px(7), px(549));
    for (unsigned char c : std::string_view("iljI.,:;'!|")) m.advance[c] = px(3);
    for (unsigned char c : std::string_view("frt()[]- ")) m.advance[c] = px(4);
    for (int c = 'A'; c <= 'Z'; ++c) m.advance[static_cast<unsigned char>(c)] = px(9);
    m.advance['m'] = m.advance['w'] = px(11);
    m.advance['M'] = m.advance['W'] = px(12);
    for (int c = 0xC0; c <= 0xDF; ++c) m.advance[static_cast<unsigned char>(c)] = px(9);   // А..Я
    for (int c = 0xE0; c <= 0xFF; ++c) m.advance[static_cast<unsigned char>(c)] = px(7);   // а..я
    for (unsigned char c : {0xC6, 0xD8, 0xD9, 0xDB, 0xDE}) m.advance[c] = px(12);            // Ж Ш Щ Ы Ю
    for (unsigned char c : {0xE6, 0xF8, 0xF9, 0xFB, 0xFE}) m.advance[c] = px(10);            // ж ш щ ы ю
    m.advance[0xA8] = px(9);
    m.advance[0xB8] = px(7);  // Ё ё
    m.advance['\t'] = px(28);
    m.advance['\r'] = m.advance['\n'] = 0;
    return m;
}

// ---- normalisation ----

void normaliseBench(benchmark::State& state, const std::string& kind) {
    const std::string& raw = cachedText(kind, static_cast<std::size_t>(state.range(0)));
    std::string out;
    out.reserve(core::normalisedLength(raw));
    for (auto _ : state) {
        out.clear();
        core::normaliseLineBreaks(raw, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

void BM_NormaliseCrLf(benchmark::State& state) { normaliseBench(state, "crlf"); }
void BM_NormaliseLfOnly(benchmark::State& state) { normaliseBench(state, "lf"); }
void BM_NormaliseCrOnly(benchmark::State& state) { normaliseBench(state, "cr"); }

// What LoadChapter asks first: is there anything to change at all?
void BM_NormalisedLengthCrLf(benchmark::State& state) {
    const std::string& raw = cachedText("crlf", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(core::normalisedLength(raw));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

// What a copy of the whole chapter puts on the clipboard.
void BM_DecodeLinesCrLf(benchmark::State& state) {
    const std::string& text = cachedText("crlf", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(core::cp1251::decodeLines(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// ---- layout ----

void layoutBench(benchmark::State& state, const std::string& kind, std::size_t megabytes) {
    const std::string& text = cachedText(kind, megabytes);
    const core::Metrics m = readerMetrics();
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<core::Offset> r = core::layoutRows(text, m);
        rows = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LayoutTypical(benchmark::State& state) { layoutBench(state, "crlf", static_cast<std::size_t>(state.range(0))); }
void BM_LayoutSpaceRuns(benchmark::State& state) { layoutBench(state, "spaces", static_cast<std::size_t>(state.range(0))); }
// One word of 50 MB without a space, broken at every row's edge.
void BM_LayoutGiantWord(benchmark::State& state) { layoutBench(state, "word", 50); }

// ---- loading ----

// Chapter files written once into a temporary folder, removed at exit.
class ChapterFiles {
public:
    ~ChapterFiles() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    std::string path(const std::string& kind, std::size_t megabytes) {
        if (dir_.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return {};
            dir_ = pattern;
        }
        const std::filesystem::path file = dir_ / (kind + "-" + std::to_string(megabytes) + ".txt");
        if (!std::filesystem::exists(file)) {
            const std::string& text = cachedText(kind, megabytes);
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return file.string();
    }

private:
    std::filesystem::path dir_;
};

ChapterFiles& chapterFiles() {
    static ChapterFiles files;
    return files;
}

// LoadChapter into an empty view, as when a chapter is picked: read the
// file (from the page cache), normalise, set. The view is emptied between
// runs, untimed, so that the text is never "the one shown".
void loadBench(benchmark::State& state, const std::string& kind) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const std::string path = chapterFiles().path(kind, megabytes);
    if (path.empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    core::TextModel view;
    for (auto _ : state) {
        reader::LoadChapter(view, path.c_str());
        benchmark::DoNotOptimize(view.text().data());
        state.PauseTiming();
        view.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * megabytes * kMegabyte));
}

void BM_LoadChapterCrLf(benchmark::State& state) { loadBench(state, "crlf"); }
void BM_LoadChapterLfOnly(benchmark::State& state) { loadBench(state, "lf"); }

#define VEXLO_SIZES ->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_NormaliseCrLf) VEXLO_SIZES;
BENCHMARK(BM_NormaliseLfOnly) VEXLO_SIZES;
BENCHMARK(BM_NormaliseCrOnly) VEXLO_SIZES;
BENCHMARK(BM_NormalisedLengthCrLf) VEXLO_SIZES;
BENCHMARK(BM_DecodeLinesCrLf) VEXLO_SIZES;
BENCHMARK(BM_LayoutTypical) VEXLO_SIZES;
BENCHMARK(BM_LayoutSpaceRuns) VEXLO_SIZES;
BENCHMARK(BM_LayoutGiantWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChapterCrLf) VEXLO_SIZES;
BENCHMARK(BM_LoadChapterLfOnly) VEXLO_SIZES;

}  // namespace
