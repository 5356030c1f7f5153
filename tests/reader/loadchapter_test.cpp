#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "failure.h"
#include "fileaccess.h"
#include "loadchapter.h"
#include "scratchfolder.h"
#include "textmodel.h"

namespace fs = std::filesystem;
using core::TextModel;
using reader::LoadChapter;

namespace {

// Paths in the program are UTF-8; std::filesystem spells them in the
// system's own way (UTF-16 on Windows).
fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// What the system says for a missing file, a missing folder and a folder
// opened as a file.
#ifdef _WIN32
const std::string kNoFile = reader::systemErrorText(ERROR_FILE_NOT_FOUND);
const std::string kNoFolder = reader::systemErrorText(ERROR_PATH_NOT_FOUND);
const std::string kFolder = reader::systemErrorText(ERROR_ACCESS_DENIED);  // needs backup semantics to open
#else
const std::string kNoFile = "No such file or directory";
const std::string kNoFolder = "No such file or directory";
const std::string kFolder = "Is a directory";
#endif

// Each test runs in a fresh empty directory made the current directory,
// with a Data/ folder in it.
class LoadChapterTest : public ::testing::Test {
protected:
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(dir_ / pathOf(path), std::ios::binary) << bytes;
    }
    // The failure message LoadChapter raises for `path`.
    static std::string failureOf(TextModel& view, const std::string& path) {
        try {
            LoadChapter(view, path.c_str());
        } catch (const core::Failure& f) {
            return f.what();
        }
        return "(no failure)";
    }
    // The full path of `rel` as the open failure names it.
    std::string full(const std::string& rel) const { return utf8Of((dir_ / pathOf(rel)).make_preferred()); }
    std::string openFailure(const std::string& rel, const std::string& reason) const {
        return "Cannot open file \"" + full(rel) + "\". " + reason;
    }

    testsupport::ScratchFolder scratch_{"load"};
    const fs::path& dir_ = scratch_.path();
};

}  // namespace

TEST_F(LoadChapterTest, TextIsShownWithUniformLineBreaks) {
    struct Case {
        const char* name;
        std::string bytes, shown;
    };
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
    struct Case {
        std::string path, message;
    };
    std::vector<Case> cases = {
        {"Data/missing.dll", openFailure("Data/missing.dll", kNoFile)},
        {"Nowhere/missing.dll", openFailure("Nowhere/missing.dll", kNoFolder)},
        {"Data/folder.dll", openFailure("Data/folder.dll", kFolder)},
    };
#ifndef _WIN32
    // A FIFO is refused at once: opening or reading it must not wait for a writer.
    ASSERT_EQ(::mkfifo((dir_ / "Data" / "pipe.dll").c_str(), 0600), 0);
    cases.push_back({"Data/pipe.dll", openFailure("Data/pipe.dll", "No such device or address")});
#endif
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

// Cyrillic letters in folder and file names reach the system intact, and
// come back intact in the failure message.
TEST_F(LoadChapterTest, CyrillicNamesAreFoundAndNamedInFailures) {
    fs::create_directories(dir_ / pathOf("Data/Главы"));
    write("Data/Главы/Зоны.dll", "zones");
    TextModel view;
    LoadChapter(view, "Data/Главы/Зоны.dll");
    EXPECT_EQ(view.text(), "zones");
    EXPECT_EQ(failureOf(view, "Data/Главы/Гаражи.dll"), openFailure("Data/Главы/Гаражи.dll", kNoFile));
    EXPECT_EQ(failureOf(view, "Данные/Гаражи.dll"), openFailure("Данные/Гаражи.dll", kNoFolder));
    EXPECT_EQ(view.text(), "zones");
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
    write("Data/huge.dll", "");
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
    EXPECT_EQ(failureOf(view, "Data/None.dll"), openFailure("Data/None.dll", kNoFile));
}

#ifdef _WIN32

// The system's file names ignore letter case: two spellings are one file.
TEST_F(LoadChapterTest, NamesDifferingInCaseAreOneFile) {
    write("Data/Zones.dll", "exact");
    write("Data/zones.dll", "lower");
    TextModel view;
    LoadChapter(view, "Data/zONES.dll");
    EXPECT_EQ(view.text(), "lower");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Data"), fs::directory_iterator()), 1);
    EXPECT_EQ(reader::resolvePathCase("Data/zONES.dll"), "Data/zONES.dll");
}

// A chapter is opened read-only and shared with readers only: while another
// handle may write to the file, loading it fails with the system's
// sharing-violation text; other readers do not stand in the way.
TEST_F(LoadChapterTest, ChapterHeldOpenForWritingIsRefused) {
    write("Data/held.dll", "held");
    const std::string loads = "(no failure)";
    const std::string violation = openFailure("Data/held.dll", reader::systemErrorText(ERROR_SHARING_VIOLATION));
    struct Case {
        const char* other;
        DWORD access, share;
        std::string failure, shown;
    };
    const Case cases[] = {
        {"a reader", GENERIC_READ, FILE_SHARE_READ, loads, "held"},
        {"a reader that lets writers in", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, loads, "held"},
        {"a writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, violation, "kept"},
        {"a reader and writer", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, violation, "kept"},
    };
    const std::wstring held = (dir_ / "Data" / "held.dll").wstring();
    for (const Case& c : cases) {
        const HANDLE other =
            CreateFileW(held.c_str(), c.access, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.other;
        TextModel view;
        view.setText("kept");
        EXPECT_EQ(failureOf(view, "Data/held.dll"), c.failure) << c.other;
        EXPECT_EQ(view.text(), c.shown) << c.other;
        CloseHandle(other);
    }
    // Once the writer has closed the file, it loads.
    TextModel view;
    EXPECT_EQ(failureOf(view, "Data/held.dll"), loads);
}

// Where the system's user interface speaks Russian, the failure carries the
// system's Russian text, and the whole message is UTF-8, which is what the
// error box reads. (Wine speaks Russian under LC_ALL=ru_RU.UTF-8.)
TEST_F(LoadChapterTest, FailureIsInTheSystemsLanguage) {
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_RUSSIAN) GTEST_SKIP() << "the system does not speak Russian";
    TextModel view;
    const std::string message = failureOf(view, "Data/Глава.dll");
    // Wine's words, or Windows' own.
    EXPECT_TRUE(message == openFailure("Data/Глава.dll", "Файл не найден") ||
                message == openFailure("Data/Глава.dll", "Не удается найти указанный файл"))
        << message;
}

#else

TEST_F(LoadChapterTest, UnreadableFileGivesTheOpenFailure) {
    write("Data/secret.dll", "text");
    fs::permissions(dir_ / "Data" / "secret.dll", fs::perms::none);
    const std::string expected = openFailure("Data/secret.dll", "Permission denied");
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
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(message, expected);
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

#endif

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

// The reading rule itself, as the search over every chapter uses it: the
// text a click would show, or why there is none.
TEST_F(LoadChapterTest, ChapterAsShownIsCutNormalisedAndCheckedAfterTheCut) {
    using Status = reader::ReadResult::Status;
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t capacity;
        Status status;
        std::string text;
        bool cut;
    };
    const Case cases[] = {
        {"lone LF and CR", "a\nb\rc\r\n", 100, Status::Ok, "a\r\nb\r\nc\r\n", false},
        {"zero byte", std::string("ab\n\0cd\n", 7), 100, Status::Ok, "ab\r\n", true},
        {"zero byte first", std::string("\0abc", 4), 100, Status::Ok, "", true},
        {"fits once cut", std::string("abcd\0\n\n\n\n", 9), 9, Status::Ok, "abcd", true},
        {"grows over the capacity", "abcdefgh\n\n", 10, Status::TooLarge, "", false},
        {"larger on disk", std::string(11, 'x'), 10, Status::TooLarge, "", false},
        {"exactly the capacity", "abcdefgh\r\n", 10, Status::Ok, "abcdefgh\r\n", false},
        {"empty", "", 10, Status::Ok, "", false},
    };
    for (const Case& c : cases) {
        write("Data/CHAPTER.dll", c.bytes);
        const reader::ChapterText chapter = reader::readChapterAsShown("data/chapter.DLL", c.capacity);
        EXPECT_EQ(chapter.status, c.status) << c.name;
        EXPECT_EQ(chapter.text, c.text) << c.name;
        EXPECT_EQ(chapter.cutAtZero, c.cut) << c.name;
    }
    const reader::ChapterText missing = reader::readChapterAsShown("Data/none.dll", 100);
    EXPECT_EQ(missing.status, Status::OpenFailed);
    EXPECT_NE(missing.error, 0);
}
