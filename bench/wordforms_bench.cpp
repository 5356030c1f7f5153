// The search for every form of a word at its own level: the term read and
// stemmed, then every place of it found, over the 25 shipped chapters
// (held in memory, as read for a search) and over one chapter-like text of
// 100 MiB against the plain scan a search step makes over it. The whole
// window's path, chapters read from disk, is in searchall_bench.
//
// Build in Release or RelWithDebInfo; run in the source folder or give it
// with VEXLO_SOURCE_DIR at build time (it is).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchtext.h"
#include "reader/chaptertable.h"
#include "reader/loadchapter.h"
#include "search/stemmer.h"
#include "search/substring.h"
#include "search/wordforms.h"
#include "search/wordterm.h"

namespace {

const std::vector<std::string>& shippedTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto& entry : reader::ChapterTable) {
            const std::string path = std::string(VEXLO_SOURCE_DIR) + "/" + entry.file;
            reader::ChapterText chapter = reader::readChapterAsShown(path.c_str(), SIZE_MAX);
            if (chapter.status == reader::ReadResult::Status::Ok) out.push_back(std::move(chapter.text));
        }
        return out;
    }();
    return texts;
}

const std::u16string kTerms[] = {
    u"машина", u"как сделать таймер", u"actor.near", u"\"повторять проверку\"", u"Пятиугольник", u"е"};

void BM_WordFormsShipped(benchmark::State& state) {
    const std::u16string& term = kTerms[state.range(0)];
    const auto& texts = shippedTexts();
    if (texts.size() != reader::ChapterTable.size()) state.SkipWithError("the shipped chapters could not be read");
    std::size_t hits = 0;
    for (auto _ : state) {
        search::RussianStemmer stemmer;  // made for each search, as the window's search does
        const search::ParsedTerm parsed = search::parseTerm(term, stemmer);
        hits = 0;
        for (const std::string& text : texts) hits += search::findWordForms(text, parsed, stemmer).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_WordFormsShipped)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

const std::string& bigText() {
    static const std::string text = bench::chapterText(std::size_t{100} << 20, "\r\n");
    return text;
}

// Every form of a term over 100 MiB: one the text lacks (the scan alone),
// and one that stands in every line or so (every hit's word stemmed, from
// the cache after the first few).
void BM_WordFormsBigText(benchmark::State& state) {
    const std::u16string term = state.range(0) == 0 ? u"Пятиугольник" : u"таймер";
    const std::string& text = bigText();
    std::size_t hits = 0;
    for (auto _ : state) {
        search::RussianStemmer stemmer;
        const search::ParsedTerm parsed = search::parseTerm(term, stemmer);
        hits = search::findWordForms(text, parsed, stemmer).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_WordFormsBigText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a search step costs over the same text: the term it lacks, looked
// for with the letter case ignored.
void BM_PlainScanBigText(benchmark::State& state) {
    const std::string& text = bigText();
    const std::string term = bench::cp(u"Пятиугольник");
    for (auto _ : state) benchmark::DoNotOptimize(search::findBytes(text, term, false));
}
BENCHMARK(BM_PlainScanBigText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
