// The search over every chapter: matching, rows, status texts, the whole
// search over Data/, the runner's reports and cancellation, and what the
// search window's handlers decide.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "chaptertext.h"
#include "entries.h"
#include "fakes.h"
#include "postedqueue.h"
#include "searchall.h"
#include "searchallwindow.h"
#include "stopflag.h"

using behaviour::SearchAllResult;
using behaviour::SearchAllRow;
using fakes::cp;
using fakes::FormTest;

namespace {

// Collects the offsets handed to the callback and also checks that the returned count equals the
// number of callbacks, so each case that goes through here tests both ways of reporting.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view term, bool matchCase) {
    std::vector<std::size_t> at;
    const std::uint64_t n = behaviour::forEachOccurrence(text, term, matchCase, [&](std::size_t o) { at.push_back(o); });
    EXPECT_EQ(n, at.size());
    return at;
}

// The plain way: lower-case copies and std::string::find, stepping past each
// occurrence.
std::vector<std::size_t> referenceOccurrences(std::string_view text, std::string_view term, bool matchCase) {
    // Without matchCase both copies are folded and compared as plain bytes. The offsets found in
    // the folded copy are used as offsets in the original, which holds as long as folding keeps
    // each byte in its place.
    std::string t(text), n(term);
    if (!matchCase) t = testsupport::folded(t), n = testsupport::folded(n);
    std::vector<std::size_t> at;
    // std::string::find reports an empty term at the very position it starts from, and stepping on
    // by n.size() == 0 would not advance, so the loop below would never end.
    if (n.empty()) return at;
    // Resuming at p + n.size() is what rules out overlaps: "aa" in "aaaaa" is found at 0 and 2,
    // and the search from 4 finds nothing more.
    for (std::size_t p = t.find(n); p != std::string::npos; p = t.find(n, p + n.size())) at.push_back(p);
    return at;
}

TEST(SearchAllMatching, FindsNonOverlappingOccurrencesLeftToRightAsTheSearchStepMatches) {
    struct Case {
        const char* name;
        std::string text;
        std::string term;
        bool matchCase;
        std::vector<std::size_t> expected;
    };
    // Offsets count bytes of the code-page text, one to a Cyrillic letter: three six-letter words
    // with single spaces start at 0, 7 and 14. In "ababab" the match at 0 uses up four bytes and
    // leaves only "ab", so the candidate at 2 is not reported. In the line-break case "one\r\n"
    // and "two\r\n" take five bytes each, which puts the second occurrence at 10.
    const Case cases[] = {
        {"empty term", "abc", "", false, {}},
        {"empty text", "", "a", false, {}},
        {"term longer than text", "ab", "abc", false, {}},
        {"Cyrillic, case folded", cp(u"Пример пример ПРИМЕР"), cp(u"пРИМЕР"), false, {0, 7, 14}},
        {"Cyrillic, case matched", cp(u"Пример пример ПРИМЕР"), cp(u"ПРИМЕР"), true, {14}},
        {"Ё folds to ё", cp(u"ЁЛКА ёлка"), cp(u"ёлка"), false, {0, 5}},
        {"ё is not е", cp(u"елка"), cp(u"ёлка"), false, {}},
        {"Latin folded", "Vexlo VEXLO", "vexlo", false, {0, 6}},
        {"overlapping candidates: abab", "ababab", "abab", false, {0}},
        {"overlapping candidates: aaaaa", "aaaaa", "aa", false, {0, 2}},
        {"a term across a line break", "one\r\ntwo\r\none\r\ntwo", "one\r\ntwo", false, {0, 10}},
        {"at the very end", "xxab", "ab", true, {2}},
    };
    for (const Case& c : cases) EXPECT_EQ(occurrences(c.text, c.term, c.matchCase), c.expected) << c.name;
}

// The text is searched a few megabytes at a time; occurrences that straddle
// or overlap the edge of such a stretch are found as a plain scan finds them.
TEST(SearchAllMatching, LargeTextsMatchAPlainScanAcrossEveryStretch) {
    // Has to agree with the size of the stretches the search really uses, otherwise the runs
    // written below no longer lie on an edge and the test loses its point while still passing.
    const std::size_t stretch = std::size_t{4} << 20;
    std::string text(2 * stretch + 100, 'x');
    for (std::size_t edge : {stretch, 2 * stretch}) {
        // The run covers edge - 5 to edge + 2. Folded, "aa" is taken at edge - 5, - 3, - 1 and +
        // 1, so the third one straddles the edge. "AAAAA" is taken once, ending just before the
        // edge. The candidate at edge - 4 crosses the edge but overlaps that match, so it must not
        // be reported.
        for (std::size_t k = 0; k < 8; ++k) text[edge - 5 + k] = "aAaaAaAa"[k];  // a run of a's over the edge
        text[edge + 20] = '\xC0';                                                   // А
    }
    // Puts an occurrence on the last bytes of the short final stretch, so a scan that stops too
    // early at the end of the text shows up as well.
    text.replace(text.size() - 3, 3, "aaa");
    // The one-byte term "\xE0" is the lower-case form of the '\xC0' written above, so it is found
    // only with folding; matching case, both scans must come back empty.
    for (const char* term : {"aa", "aaa", "AAAAA", "\xE0"})
        for (bool matchCase : {false, true})
            EXPECT_EQ(occurrences(text, term, matchCase), referenceOccurrences(text, term, matchCase))
                << term << (matchCase ? " matching case" : "");
}

// The callback asks for the stop at the first occurrence, so at least one is counted. The upper
// bound leaves the scan free to look at the token only now and then, yet stays far below the
// 100000 occurrences present.
TEST(SearchAllMatching, AStopRequestEndsTheScanWithinAFewThousandOccurrences) {
    const std::string text(100000, 'a');
    core::StopSource stop;
    const std::uint64_t n = behaviour::forEachOccurrence(text, "a", false, [&](std::size_t) { stop.request_stop(); },
                                                         stop.get_token());
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 4096u);
    // The token has already been stopped here. The empty callback does no harm, as "b" does not
    // occur in the text and there is nothing to call it for.
    EXPECT_EQ(behaviour::forEachOccurrence(text, "b", false, {}, stop.get_token()), 0u);
}

// A row has two sets of coordinates: offset and length refer to the chapter text, markStart and
// markLength to the row as displayed, with its caption and squeezed blanks. The cases pin both.
TEST(SearchAllRows, ShowTheCaptionAndTheOccurrenceOnItsLine) {
    const int loops = behaviour::entryIndex(behaviour::chapterEntry("Label15"));  // "Циклы"
    const int zones = behaviour::entryIndex(behaviour::chapterEntry("Label19"));  // " Зоны"
    const std::string longLine = std::string(40, 'a') + "TERM" + std::string(40, 'b');
    struct Case {
        const char* name;
        std::string text;
        std::size_t offset, length;
        int entry;
        std::u16string row;
        std::size_t markStart;
    };
    // markStart includes the caption: "Циклы: " is 7 characters, and "повторять " adds 10, giving
    // 17. In the long line the ellipsis and 30 characters of context come before the term, so 7 +
    // 1 + 30 = 38. With squeezed blanks only "x " is left before the term, giving 9, which happens
    // to equal the offset in the text.
    const Case cases[] = {
        {"the whole short line", cp(u"первая\r\nповторять проверку снова\r\nтретья"), 18, 8, loops,
         u"Циклы: повторять проверку снова", 17},
        {"the leading space of the caption left out", "x TERM y", 2, 4, zones, u"Зоны: x TERM y", 8},
        {"cut on both sides", longLine, 40, 4, loops,
         u"Циклы: …" + std::u16string(30, u'a') + u"TERM" + std::u16string(30, u'b') + u"…", 38},
        {"a line break inside the occurrence as a space, the indentation left out", "\tab\r\ncd\t", 2, 4, loops,
         u"Циклы: ab cd", 8},
        {"blanks around it squeezed", "    x  \t TERM\t\t y   ", 9, 4, loops, u"Циклы: x TERM y", 9},
        {"at the start of the text", "TERM", 0, 4, loops, u"Циклы: TERM", 7},
    };
    for (const Case& c : cases) {
        const SearchAllRow row = behaviour::makeRow(c.text, c.offset, c.length, c.entry);
        EXPECT_EQ(row.text, c.row) << c.name;
        EXPECT_EQ(row.markStart, c.markStart) << c.name;
        EXPECT_EQ(row.entry, c.entry) << c.name;
        EXPECT_EQ(row.offset, static_cast<std::int64_t>(c.offset)) << c.name;
    }
    // The CR LF inside the occurrence shrinks to one space, so the mark covers three characters
    // while length stays at the four bytes of the text. Selecting in the view needs the latter,
    // highlighting in the row the former.
    const SearchAllRow split = behaviour::makeRow("\tab\r\ncd\t", 2, 4, loops);
    EXPECT_EQ(split.text.substr(split.markStart, split.markLength), u"b c");
    EXPECT_EQ(split.length, 4);
}

TEST(SearchAllTexts, RussianPluralFormsAndDigitGroups) {
    struct Case {
        std::uint64_t n;
        std::u16string_view form;
    };
    // The last two digits decide before the last one does: 11, 12, 14 and 111 take the third form
    // although they end in 1, 2 or 4, while 21 and 101 take the first form and 22 the second.
    const Case cases[] = {{0, u"совпадений"},   {1, u"совпадение"},  {2, u"совпадения"},  {4, u"совпадения"},
                          {5, u"совпадений"},   {11, u"совпадений"}, {12, u"совпадений"}, {14, u"совпадений"},
                          {20, u"совпадений"},  {21, u"совпадение"}, {22, u"совпадения"}, {111, u"совпадений"},
                          {101, u"совпадение"}, {1234567, u"совпадений"}};
    for (const Case& c : cases)
        EXPECT_EQ(behaviour::pluralRu(c.n, u"совпадение", u"совпадения", u"совпадений"), c.form) << c.n;

    EXPECT_EQ(behaviour::groupDigits(0), u"0");
    // Four digits stay together; grouping starts with the fifth, as 12345 shows.
    EXPECT_EQ(behaviour::groupDigits(1000), u"1000");
    EXPECT_EQ(behaviour::groupDigits(12345), u"12 345");
    EXPECT_EQ(behaviour::groupDigits(1234567), u"1 234 567");
    EXPECT_EQ(behaviour::searchAllProgress(7, 25), u"Глава 7 из 25…");
}

TEST(SearchAllTexts, StatusLine) {
    const int zones = behaviour::entryIndex(behaviour::chapterEntry("Label19"));
    const int garages = behaviour::entryIndex(behaviour::chapterEntry("Label24"));
    // Builds a result by its counts alone. The rows are left blank because the status line depends
    // on how many there are, not on what they hold.
    const auto result = [](std::uint64_t matches, int chapters, std::size_t rows, std::vector<int> unread) {
        SearchAllResult r;
        r.matches = matches;
        r.chapters = chapters;
        r.rows.resize(rows);
        r.unread = std::move(unread);
        return r;
    };
    struct Case {
        SearchAllResult result;
        std::u16string status;
    };
    // Matches and chapters are inflected separately: 25 matches take the plural form while 21
    // chapters take the singular "главе". The note on the first 1000 appears when there are more
    // matches than rows, so exactly 1000 matches in 1000 rows go without it. Captions of unread
    // chapters lose their leading space.
    const Case cases[] = {
        {result(0, 0, 0, {}), u"Не найдено ни в одной главе"},
        {result(1, 1, 1, {}), u"Найдено 1 совпадение в 1 главе"},
        {result(3, 2, 3, {}), u"Найдено 3 совпадения в 2 главах"},
        {result(25, 21, 25, {}), u"Найдено 25 совпадений в 21 главе"},
        {result(21, 5, 21, {}), u"Найдено 21 совпадение в 5 главах"},
        {result(1000, 3, 1000, {}), u"Найдено 1000 совпадений в 3 главах"},
        {result(1234567, 3, 1000, {}), u"Найдено 1 234 567 совпадений в 3 главах; показаны первые 1000"},
        {result(2, 1, 2, {zones, garages}), u"Найдено 2 совпадения в 1 главе. Не прочитаны: Зоны, Гаражи."},
        {result(0, 0, 0, {garages}), u"Не найдено ни в одной главе. Не прочитаны: Гаражи."},
    };
    for (const Case& c : cases) EXPECT_EQ(behaviour::searchAllStatus(c.result), c.status);
}

// ---- over the chapter files ----

class SearchAllFiles : public FormTest {
protected:
    // Throws for an unknown name, so a mistyped entry ends the test at once instead of letting it
    // work on a wrong chapter. The reference points into the table itself and does not dangle.
    static const reader::ChapterEntry& entry(std::string_view name) {
        for (const reader::ChapterEntry& e : reader::ChapterTable)
            if (e.entry == name) return e;
        throw std::logic_error("no entry");
    }
    // Gives each chapter a readable file with known contents. Tests call it first and then
    // overwrite single chapters; in the other order their special texts would be lost, and without
    // it absent files could turn up as unread.
    void writeAll(const std::string& text) {
        for (const reader::ChapterEntry& e : reader::ChapterTable) writeChapter(e, text);
    }
    // Keeps only the file name from the table and puts it under "Data", since an entry may spell
    // its folder differently, as "data/Form1.dll" does. The path is relative, so it depends on the
    // current directory of the test.
    static std::filesystem::path fileOf(const reader::ChapterEntry& e) {
        return std::filesystem::path("Data") / std::filesystem::path(e.file).filename();
    }
    static int indexOf(std::string_view name) { return behaviour::entryIndex(entry(name)); }
};

// The chapters are written out of page order on purpose: Label18 goes first here, but its rows
// must come after those of Label1.
TEST_F(SearchAllFiles, SearchesTheChaptersInPageOrderAsTheViewShowsThem) {
    writeAll("nothing here");
    writeChapter(entry("Label18"), cp(u"Разное: ГАРАЖ\nгараж"));  // page 2, last
    writeChapter(entry("Label1"), cp(u"гараж с таймером\rи ещё гараж"));  // page 1, first
    // The length 8 is needed because a string built from the bare literal would end at the NUL.
    // The word after the NUL must not be counted, since the view shows the text only up to there.
    writeChapter(entry("Label24"), std::string("garage\0 ", 8) + cp(u"гараж после нуля"));  // "data/Form1.dll"
    std::filesystem::remove(fileOf(entry("Label19")));                       // missing
    std::filesystem::remove(fileOf(entry("Label27")));
    // A folder of that name exists but cannot be read as a file, so it has to be reported just
    // like the missing chapter.
    std::filesystem::create_directory(fileOf(entry("Label27")));              // a folder in its place

    const SearchAllResult r = behaviour::searchAllChapters({u"Гараж", false});
    EXPECT_EQ(r.matches, 4u);
    EXPECT_EQ(r.chapters, 2);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].entry, indexOf("Label1"));
    EXPECT_EQ(r.rows[0].offset, 0);
    EXPECT_EQ(r.rows[1].entry, indexOf("Label1"));
    // "гараж с таймером" is 16 bytes, the lone CR becomes two, and "и ещё " takes six more: 16 + 2
    // + 6 = 24. Counted in the raw file it would be 23, and going to the row would select the
    // wrong place.
    EXPECT_EQ(r.rows[1].offset, 24);  // the lone CR counts as CR LF
    EXPECT_EQ(r.rows[2].entry, indexOf("Label18"));
    EXPECT_EQ(r.rows[3].offset, 15);
    EXPECT_EQ(r.unread, (std::vector<int>{indexOf("Label19"), indexOf("Label27")}));
    EXPECT_EQ(behaviour::searchAllStatus(r),
              u"Найдено 4 совпадения в 2 главах. Не прочитаны: Зоны, Интерьеры.");

    EXPECT_EQ(behaviour::searchAllChapters({u"ГАРАЖ", true}).matches, 1u);
    // A term the code page cannot hold, and an empty one, read nothing and find nothing.
    for (const std::u16string& term : {std::u16string(u"гараж✓"), std::u16string()}) {
        const SearchAllResult none = behaviour::searchAllChapters({term, false});
        EXPECT_EQ(none.matches, 0u);
        // Two chapters are still unreadable at this point, so an empty list shows that no chapter
        // was even tried.
        EXPECT_TRUE(none.unread.empty());
    }
}

// Label4 alone fills the list, so its last row is the occurrence at offset 999. Label28 gets no
// row, yet its two occurrences still count: 1500 + 2 matches in 2 chapters.
TEST_F(SearchAllFiles, ListsAtMostAThousandRowsButCountsEveryOccurrence) {
    writeAll("");
    writeChapter(entry("Label4"), std::string(1500, 'z'));
    writeChapter(entry("Label28"), "z z");
    const SearchAllResult r = behaviour::searchAllChapters({u"z", false});
    EXPECT_EQ(r.matches, 1502u);
    EXPECT_EQ(r.chapters, 2);
    EXPECT_EQ(r.rows.size(), behaviour::kSearchAllMaxRows);
    EXPECT_EQ(r.rows.back().offset, 999);
    EXPECT_EQ(behaviour::searchAllStatus(r), u"Найдено 1502 совпадения в 2 главах; показаны первые 1000");
}

TEST_F(SearchAllFiles, AChapterLargerThanTheViewTakesIsNotRead) {
    writeAll("ab");
    writeChapter(entry("Label4"), "ab\n\nab");  // 6 bytes, 8 as the view would hold them
    // The limit of 7 lies between the file's 6 bytes and the 8 it takes once both LF have become
    // CR LF, so it is the converted size that is measured. The other 24 chapters hold one "ab"
    // each.
    const SearchAllResult r = behaviour::searchAllChapters({u"ab", false, 7});
    EXPECT_EQ(r.unread, std::vector<int>{indexOf("Label4")});
    EXPECT_EQ(r.matches, 24u);
}

TEST_F(SearchAllFiles, AStopRequestEndsTheSearchBetweenChapters) {
    writeAll("ab");
    core::StopSource stop;
    int read = 0;
    // The progress callback gets the chapter's number before that chapter is searched. A stop
    // requested at number 3 therefore leaves the matches of chapters 1 and 2, and no call with
    // number 4 follows.
    const SearchAllResult r = behaviour::searchAllChapters({u"ab", false}, stop.get_token(), [&](int number) {
        read = number;
        if (number == 3) stop.request_stop();
    });
    EXPECT_EQ(read, 3);
    EXPECT_EQ(r.matches, 2u);  // the third chapter is not searched
}

// ---- the runner ----

using fakes::PostedQueue;

// The queue plays the window's thread: a report posted by the runner takes effect only when the
// test runs the queue. That lets a report sit there while the search is replaced, cancelled or
// destroyed. The queue is declared outside the block so that it outlives the runner.
TEST_F(SearchAllFiles, TheRunnerReportsOnlyTheLatestSearch) {
    writeAll(cp(u"гараж и ещё гараж"));
    PostedQueue window;
    std::vector<std::uint64_t> done;
    {
        behaviour::SearchAllRunner runner(window.post());
        const auto handlers = [&] {
            return behaviour::SearchAllRunner::Handlers{{}, [&](SearchAllResult r) { done.push_back(r.matches); }};
        };
        runner.start({u"гараж", false}, handlers());
        runner.start({u"ещё", false}, handlers());  // replaces the first one, whose report may be posted already
        ASSERT_TRUE(window.runUntil([&] { return !done.empty(); }));
        EXPECT_FALSE(runner.running());
        // The count tells the searches apart: "ещё" occurs once in each of 25 chapters, while the
        // replaced search for "гараж" would have reported 50.
        EXPECT_EQ(done, std::vector<std::uint64_t>{25});

        // Cancelled: it never reports, even when its report was already on its way.
        runner.start({u"гараж", false}, handlers());
        // Gives the search time to finish and post its report, so that cancel usually meets one
        // already queued. The checks hold whichever comes first, so the test does not depend on
        // the timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        runner.cancel();
        EXPECT_FALSE(runner.running());
        window.runAll();
        EXPECT_EQ(done.size(), 1u);

        // A report still queued when the runner goes is dropped too.
        runner.start({u"гараж", false}, handlers());
        // Waits until a report is queued without running it. The lock is declared after the runner
        // and is therefore released before the runner is destroyed, so the queue's mutex is not
        // held during that destruction.
        std::unique_lock lock(window.mutex);
        ASSERT_TRUE(window.posted.wait_for(lock, std::chrono::minutes(1), [&] { return !window.queue.empty(); }));
    }
    window.runAll();
    EXPECT_EQ(done.size(), 1u);
}

// ---- the search window's handlers ----

struct FakeSearchAllView : behaviour::SearchAllView {
    bool open = false;
    int shows = 0;
    std::u16string field;
    bool selected = false;
    bool matchCaseBox = false;
    std::vector<SearchAllRow> rows;
    int current = -1;
    std::u16string status;

    void show() override {
        open = true;
        ++shows;
    }
    bool isOpen() const override { return open; }
    std::u16string term() const override { return field; }
    void setTerm(std::u16string_view t) override {
        // Setting the term drops the selection, as new text in a field would. A test that sees
        // selected == true after open thus knows that selectTerm came after setTerm.
        field = t;
        selected = false;
    }
    void selectTerm() override { selected = true; }
    bool matchCase() const override { return matchCaseBox; }
    void setRows(const std::vector<SearchAllRow>& r) override {
        rows = r;
        // New rows start with no current one, so a test can tell an untouched list (-1) from one
        // whose first row was gone to (0).
        current = -1;
    }
    void setCurrentRow(int row) override { current = row; }
    void setStatus(std::u16string_view s) override { status = s; }
    // The box "Все формы слова" cleared: the find dialog's matching.
    bool wordForms() const override { return false; }
    void setMatchCaseEnabled(bool) override {}
    void startTypingPause(std::chrono::milliseconds) override {}
    void cancelTypingPause() override {}
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>&) override {}
    void revealInView(std::int64_t) override {}
};

// Joins the real handlers to a fake window and a hand-run queue. Results reach the window only
// while a test runs the queue, so each test decides when a search is seen to finish.
class SearchAllWindowTest : public SearchAllFiles {
protected:
    void SetUp() override {
        SearchAllFiles::SetUp();
        // The base class has to set up first, because *form is dereferenced here. TearDown goes
        // the opposite way and destroys the handlers while the form they were built on is still
        // there.
        searchAll.emplace(*form, memo, dialog, window, posted.post());
    }
    void TearDown() override {
        searchAll.reset();
        SearchAllFiles::TearDown();
    }
    void find(std::u16string term, bool matchCase = false) {
        window.field = std::move(term);
        window.matchCaseBox = matchCase;
        searchAll->find();
        // Running the queue is what delivers the result, so merely waiting would not end the
        // search. A failed assertion leaves only this helper and not the calling test, which is
        // why callers check the number of rows before using them.
        ASSERT_TRUE(posted.runUntil([&] { return !searchAll->searching(); }));
    }
    PostedQueue posted;
    FakeSearchAllView window;
    std::optional<behaviour::SearchAll> searchAll;
};

TEST_F(SearchAllWindowTest, OpeningTakesTheSelectionOrKeepsTheLastTerm) {
    memo.setText(cp(u"один Пример два"));
    memo.setSelStart(5);
    memo.setSelLength(6);
    searchAll->open();
    EXPECT_EQ(window.field, u"Пример");
    EXPECT_TRUE(window.selected);
    EXPECT_TRUE(window.open);

    // Moving the caret leaves nothing selected, so this time the term already in the field must
    // stay and only be selected again.
    memo.setSelStart(0);
    window.field = u"таймер";
    window.selected = false;
    searchAll->open();
    EXPECT_EQ(window.field, u"таймер");
    EXPECT_TRUE(window.selected);
    EXPECT_EQ(window.shows, 2);

    memo.setText(std::string(300, 'q'));
    memo.setSelStart(0);
    memo.setSelLength(300);
    searchAll->open();
    EXPECT_EQ(window.field, std::u16string(255, u'q'));
}

TEST_F(SearchAllWindowTest, GoingToARowOpensItsChapterOnItsPageAndSelectsTheOccurrence) {
    writeAll("");
    writeChapter(entry("Label1"), cp(u"гараж с таймером"));
    writeChapter(entry("Label18"), cp(u"Первая строка\nГАРАЖ и таймер, и ещё гараж"));
    find(u"Гараж");
    EXPECT_EQ(window.status, u"Найдено 3 совпадения в 2 главах");
    ASSERT_EQ(window.rows.size(), 3u);
    EXPECT_EQ(window.rows[1].text, u"Разное: ГАРАЖ и таймер, и ещё гараж");

    searchAll->goToRow(1);
    EXPECT_EQ(pages.page, 2);
    EXPECT_EQ(memo.text(), cp(u"Первая строка\r\nГАРАЖ и таймер, и ещё гараж"));
    EXPECT_EQ(memo.selStart(), 15);
    EXPECT_EQ(memo.selLength(), 5);
    // One-based and just past the occurrence: 15 + 5 + 1 = 21. Starting there, F3 finds the next
    // "гараж" at 37 instead of the one just selected.
    EXPECT_EQ(SearchPos, 21);
    EXPECT_EQ(window.current, 1);
    EXPECT_EQ(dialog.text, u"Гараж");
    EXPECT_FALSE(dialog.matchCaseBox);
    EXPECT_GE(focusRequests, 1);

    // F3 steps on inside the chapter.
    form->findAgain();
    EXPECT_EQ(memo.selStart(), 37);
    EXPECT_TRUE(boxes.questions.empty());

    // F4 / Shift+F4: the next row is past the end; back to the first one on page 1.
    searchAll->nextRow();
    EXPECT_EQ(window.current, 2);
    EXPECT_EQ(memo.selStart(), 37);
    searchAll->nextRow();
    EXPECT_EQ(window.current, 2);
    searchAll->previousRow();
    searchAll->previousRow();
    EXPECT_EQ(window.current, 0);
    EXPECT_EQ(pages.page, 1);
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(memo.selLength(), 5);
    searchAll->previousRow();
    EXPECT_EQ(window.current, 0);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(SearchAllWindowTest, AChapterChangedOrGoneSinceTheSearchIsOpenedAsItsEntryOpensIt) {
    writeAll("");
    writeChapter(entry("Label2"), "xx timer");
    writeChapter(entry("Label3"), "timer");
    find(u"TIMER", true);
    EXPECT_EQ(window.status, u"Не найдено ни в одной главе");
    find(u"timer", true);
    ASSERT_EQ(window.rows.size(), 2u);
    // Searching alone leaves the find dialog untouched; its term and case setting are taken over
    // only on going to a row, as the check after goToRow shows.
    EXPECT_TRUE(dialog.matchCaseBox == false);

    // The row still says offset 3, where the text now reads "er xx". The chapter is opened all the
    // same, but with the caret at the start, nothing selected and SearchPos left at 2.
    writeChapter(entry("Label2"), "timer xx");  // the occurrence has moved
    memo.setText("old");
    SearchPos = 2;
    searchAll->goToRow(0);
    EXPECT_EQ(memo.text(), "timer xx");
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(SearchPos, 2);
    EXPECT_TRUE(dialog.matchCaseBox);

    std::filesystem::remove(fileOf(entry("Label3")));
    searchAll->goToRow(1);
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(memo.text(), "timer xx");  // the view keeps what it showed
    // The row becomes current even though its chapter could not be opened, so F4 can move on from
    // it.
    EXPECT_EQ(window.current, 1);
}

TEST_F(SearchAllWindowTest, ClosingTheWindowCancelsTheSearch) {
    writeAll("a");
    // Eight megabytes of matches make it likely that the search is still running when the window
    // closes. Had it finished already, its queued report would have to be dropped just the same.
    writeChapter(entry("Label4"), std::string(std::size_t{8} << 20, 'a'));
    window.field = u"a";
    searchAll->find();
    searchAll->windowClosed();
    EXPECT_FALSE(searchAll->searching());
    posted.runAll();
    EXPECT_TRUE(window.rows.empty());
    // F4 without rows does nothing.
    searchAll->nextRow();
    EXPECT_EQ(window.current, -1);
}

// Three rows are gone to but only two places are kept, because before the first one no chapter was
// shown. A move within the same chapter keeps a place too.
TEST_F(SearchAllWindowTest, EachRowGoneToKeepsThePlaceLeftForGoingBack) {
    writeAll("");
    writeChapter(entry("Label1"), "one timer");
    writeChapter(entry("Label18"), "timer and timer");
    find(u"timer");
    ASSERT_EQ(window.rows.size(), 3u);
    searchAll->nextRow();  // the first chapter: nothing was shown before
    searchAll->nextRow();  // " Разное"
    searchAll->nextRow();  // within " Разное"
    // This refers to the history's own list, not a copy, so it is checked before goBack gets a
    // chance to change it.
    const auto& back = form->history().backPlaces();
    ASSERT_EQ(back.size(), 2u);
    // shown is the chapter's index in page order: 0 for the first chapter on page 1 and 24 for the
    // last of the 25. selStart is where the occurrence stood when it was left, 4 in "one timer".
    EXPECT_EQ(back[0].shown, 0);
    EXPECT_EQ(back[0].selStart, 4);
    EXPECT_EQ(back[1].shown, 24);
    EXPECT_EQ(back[1].selStart, 0);
    form->goBack();
    EXPECT_EQ(memo.text(), "timer and timer");
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(memo.selLength(), 5);
    form->goBack();
    EXPECT_EQ(memo.text(), "one timer");
    EXPECT_EQ(pages.page, 1);
}

}  // namespace
