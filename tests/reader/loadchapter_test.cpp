#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "failure.h"
#include "fileaccess.h"
#include "loadchapter.h"
#include "textmodel.h"

namespace fs = std::filesystem;
using core::TextModel;
using reader::LoadChapter;

namespace {

// Each test runs in a fresh empty directory made the current directory,
// with a Data/ folder in it.
class LoadChapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("vexlo-load-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(dir_ / path, std::ios::binary) << bytes;
    }
    // The failure message LoadChapter raises for `path`.
    static std::string failureOf(TextModel& view, const char* path) {
        try {
            LoadChapter(view, path);
        } catch (const core::Failure& f) {
            return f.what();
        }
        return "(no failure)";
    }
    std::string full(const std::string& rel) const { return (dir_ / rel).string(); }

    fs::path old_, dir_;
};

}  // namespace

TEST_F(LoadChapterTest, TextIsShownWithUniformLineBreaks) {
    struct Case { const char* name; std::string bytes, shown; };
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"LF only", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"CR only", "one\rtwo\r", "one\r\ntwo\r\n"},
        {"LF CR", "one\n\rtwo", "one\r\n\r\ntwo"},
        {"empty file", "", ""},
        {"zero byte ends the text", std::string("before\0after", 12), "before"},
        {"0x98 kept as it is", "a\x98z", "a\x98z"},
        {"Windows-1251 bytes untouched", "\xCF\xF0\xE8\xEC\xE5\xF0", "\xCF\xF0\xE8\xEC\xE5\xF0"},
    };
    for (const Case& c : cases) {
        TextModel view;
        view.setText("previous text");
        view.setSelection(3, 5);
        write("Data/chapter.dll", c.bytes);
        LoadChapter(view, "Data/chapter.dll");
        EXPECT_EQ(view.text(), c.shown) << c.name;
        EXPECT_EQ(view.selStart(), 0) << c.name;
        EXPECT_EQ(view.selLength(), 0) << c.name;
    }
}

TEST_F(LoadChapterTest, SameTextAgainLeavesTheCaretAndSelection) {
    write("Data/a.dll", "alpha\nbeta\n");
    TextModel view;
    LoadChapter(view, "Data/a.dll");
    view.setSelection(2, 9);
    // Written with other line breaks, but the same text once normalised.
    write("Data/a.dll", "alpha\r\nbeta\r\n");
    LoadChapter(view, "Data/a.dll");
    EXPECT_EQ(view.anchor(), 2);
    EXPECT_EQ(view.caret(), 9);
    // Rewritten between two clicks: the new text is shown.
    write("Data/a.dll", "gamma\n");
    LoadChapter(view, "Data/a.dll");
    EXPECT_EQ(view.text(), "gamma\r\n");
    EXPECT_EQ(view.caret(), 0);
}

// The same-text rule compares the whole normalised file, zero bytes and what
// follows them included, with the text shown: a file with a zero byte is
// never the same text, even when the view shows exactly its part before the
// zero byte, so clicking it again puts the caret back at the top.
TEST_F(LoadChapterTest, SameTextRuleLooksAtTheWholeFile) {
    struct Case { const char* name; std::string shown, bytes, after; bool kept; };
    const Case cases[] = {
        {"zero byte in the middle", "head\r\nbody", std::string("head\nbody\0tail", 14), "head\r\nbody", false},
        {"zero byte at the end", "head\r\nbody", std::string("head\rbody\0", 10), "head\r\nbody", false},
        {"zero byte right after a lone CR", "head\r\n", std::string("head\r\0\n", 7), "head\r\n", false},
        {"as long as the text shown", "head\r\nbody", std::string("head\nbo\0y", 9), "head\r\nbo", false},
        {"no zero byte, other line breaks", "head\r\nbody", "head\nbody", "head\r\nbody", true},
    };
    for (const Case& c : cases) {
        TextModel view;
        view.setText(c.shown);
        view.setSelection(2, 7);
        write("Data/chapter.dll", c.bytes);
        LoadChapter(view, "Data/chapter.dll");
        EXPECT_EQ(view.text(), c.after) << c.name;
        EXPECT_EQ(view.anchor(), c.kept ? 2 : 0) << c.name;
        EXPECT_EQ(view.caret(), c.kept ? 7 : 0) << c.name;
    }
    // Loaded twice in a row, as two clicks on its entry load it.
    write("Data/chapter.dll", std::string("one\0two", 7));
    TextModel view;
    LoadChapter(view, "Data/chapter.dll");
    view.setSelection(1, 3);
    LoadChapter(view, "Data/chapter.dll");
    EXPECT_EQ(view.text(), "one");
    EXPECT_EQ(view.selStart(), 0);
    EXPECT_EQ(view.selLength(), 0);
}

TEST_F(LoadChapterTest, FailuresKeepTheViewAndNameTheFullPath) {
    fs::create_directory(dir_ / "Data" / "folder.dll");
    ASSERT_EQ(::mkfifo((dir_ / "Data" / "pipe.dll").c_str(), 0600), 0);
    struct Case { const char* path; std::string message; };
    const Case cases[] = {
        {"Data/missing.dll", "Cannot open file \"" + full("Data/missing.dll") + "\". No such file or directory"},
        {"Nowhere/missing.dll", "Cannot open file \"" + full("Nowhere/missing.dll") + "\". No such file or directory"},
        {"Data/folder.dll", "Cannot open file \"" + full("Data/folder.dll") + "\". Is a directory"},
        // A FIFO is refused at once: opening or reading it must not wait for a writer.
        {"Data/pipe.dll", "Cannot open file \"" + full("Data/pipe.dll") + "\". No such device or address"},
    };
    for (const Case& c : cases) {
        TextModel view;
        view.setText("kept");
        view.setSelection(1, 3);
        EXPECT_EQ(failureOf(view, c.path), c.message);
        EXPECT_EQ(view.text(), "kept");
        EXPECT_EQ(view.selStart(), 1);
        EXPECT_EQ(view.selLength(), 2);
    }
}

TEST_F(LoadChapterTest, UnreadableFileGivesTheOpenFailure) {
    write("Data/secret.dll", "text");
    fs::permissions(dir_ / "Data" / "secret.dll", fs::perms::none);
    const std::string expected = "Cannot open file \"" + full("Data/secret.dll") + "\". Permission denied";
    if (::geteuid() != 0) {
        TextModel view;
        EXPECT_EQ(failureOf(view, "Data/secret.dll"), expected);
        return;
    }
    // Permissions do not bind the superuser: load as an ordinary user in a child process.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        std::string message = "(could not drop privileges)";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            TextModel view;
            message = failureOf(view, "Data/secret.dll");
        }
        (void)!::write(out[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(message, expected);
}

TEST_F(LoadChapterTest, TextOverTheCapacityIsRefused) {
    TextModel view(10);
    view.setText("kept");
    write("Data/big.dll", std::string(11, 'x'));
    EXPECT_EQ(failureOf(view, "Data/big.dll"), "Text exceeds memo capacity");
    // Ten bytes on disk, but twelve once each LF becomes CR LF.
    write("Data/grows.dll", "abcdefgh\n\n");
    EXPECT_EQ(failureOf(view, "Data/grows.dll"), "Text exceeds memo capacity");
    EXPECT_EQ(view.text(), "kept");
    write("Data/fits.dll", std::string(10, 'y'));
    LoadChapter(view, "Data/fits.dll");
    EXPECT_EQ(view.text(), std::string(10, 'y'));
}

TEST_F(LoadChapterTest, HugeFileIsRefusedFromItsSizeAlone) {
    // A sparse file of 2 GiB: reading it whole would take seconds and gigabytes.
    {
        std::ofstream(dir_ / "Data" / "huge.dll", std::ios::binary);
    }
    fs::resize_file(dir_ / "Data" / "huge.dll", 2ull << 30);
    TextModel view;
    view.setText("kept");
    EXPECT_EQ(failureOf(view, "Data/huge.dll"), "Text exceeds memo capacity");
    EXPECT_EQ(view.text(), "kept");
}

TEST_F(LoadChapterTest, LetterCaseInNamesIsIgnored) {
    fs::rename(dir_ / "Data", dir_ / "DATA");
    write("DATA/form1.dll", "garages");
    write("DATA/mfc42rus.dll", "audio");
    TextModel view;
    LoadChapter(view, "data/Form1.dll");
    EXPECT_EQ(view.text(), "garages");
    LoadChapter(view, "Data/MFC42RUS.DLL");
    EXPECT_EQ(view.text(), "audio");
    // The error message keeps the path as the program spelled it.
    EXPECT_EQ(failureOf(view, "Data/None.dll"), "Cannot open file \"" + full("Data/None.dll") + "\". No such file or directory");
}

TEST_F(LoadChapterTest, ExactNameWinsAndSeveralMatchesResolveInByteOrder) {
    write("Data/Zones.dll", "exact");
    write("Data/zones.dll", "lower");
    write("Data/ZONES.dll", "upper");
    TextModel view;
    LoadChapter(view, "Data/Zones.dll");
    EXPECT_EQ(view.text(), "exact");
    LoadChapter(view, "Data/zONES.dll");
    EXPECT_EQ(view.text(), "upper");  // "ZONES.dll" < "Zones.dll" < "zones.dll"
    EXPECT_EQ(reader::resolvePathCase("Data/zONES.dll"), "Data/ZONES.dll");
}

TEST_F(LoadChapterTest, FiftyMegabyteLineWithoutSpacesIsShownWhole) {
    const std::size_t size = 50u << 20;
    write("Data/line.dll", std::string(size, 'x'));
    TextModel view;
    view.setMetrics(core::Metrics::uniform(core::kFixedOne, 1000 * core::kFixedOne));
    LoadChapter(view, "Data/line.dll");
    EXPECT_EQ(static_cast<std::size_t>(view.length()), size);
    // Broken at every row's edge: 1000 bytes a row.
    EXPECT_EQ(static_cast<std::size_t>(view.rowCount()), (size + 999) / 1000);
    EXPECT_EQ(view.rowStart(view.rowCount() - 1), static_cast<core::Offset>((size - 1) / 1000 * 1000));
}
