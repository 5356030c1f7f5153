// Changing the text size of a 100 MiB chapter against opening it: the text
// view (TMemo, offscreen) measures the new font and wraps every row again,
// and its scroll bar takes the new row count; opening reads the file,
// normalises its line breaks, sets the text and wraps it. Both end with the
// scroll bar exact, before any paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "behaviour/textsize.h"
#include "benchtext.h"
#include "qt/controls/fontsandcolours.h"
#include "qt/textview/memo.h"
#include "reader/loadchapter.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kNormalPixels = 11;

// The view at the window's size and font.
struct View {
    View() : memo() {
        memo.resize(553, 529);
        memo.setFont(platform::vclFont(QStringLiteral("MS Sans Serif"), kNormalPixels));
    }
    void setPercent(int percent) {
        QFont font = memo.font();
        font.setPixelSize(behaviour::scaledPixels(kNormalPixels, percent));
        memo.setFont(font);
    }
    bool scrollExact() const {
        return memo.verticalScrollBar()->maximum() == memo.model().rowCount() - memo.visibleRowCount();
    }
    platform::TMemo memo;
};

const std::string& chapterFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "vexlo-textsize-bench-100.txt";
        if (!std::filesystem::exists(file) || std::filesystem::file_size(file) != 100 * kMegabyte) {
            const std::string text = bench::chapterText(100 * kMegabyte, "\r\n");
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return file.string();
    }();
    return path;
}

void BM_OpenChapter100MiB(benchmark::State& state) {
    View view;
    for (auto _ : state) {
        reader::LoadChapter(view.memo.model(), chapterFile().c_str());
        benchmark::DoNotOptimize(view.memo.model().rowCount());
        state.PauseTiming();
        if (!view.scrollExact()) state.SkipWithError("scroll bar not exact");
        view.memo.model().clear();
        state.ResumeTiming();
    }
}

// One step of the size each time: 100 -> 125 -> ... -> 300 -> 100 ...
void BM_ReWrap100MiB(benchmark::State& state) {
    View view;
    reader::LoadChapter(view.memo.model(), chapterFile().c_str());
    benchmark::DoNotOptimize(view.memo.model().rowCount());
    std::size_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % behaviour::kTextSizeSteps.size();
        view.setPercent(behaviour::kTextSizeSteps[step]);
        if (!view.scrollExact()) state.SkipWithError("scroll bar not exact");
    }
    state.counters["rows"] = view.memo.model().rowCount();
}

BENCHMARK(BM_OpenChapter100MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReWrap100MiB)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(chapterFile());
    return 0;
}
