// The search over every chapter for every form of a word, over small
// chapters in a scratch Data/: the order of the rows, the other keyboard
// layout, the near words, the missing folder and bad terms, as rows and
// status lines.
#include <filesystem>
#include <string>
#include <vector>

#include "entries.h"
#include "fakes.h"
#include "searchall.h"
#include "searchallforms.h"

using behaviour::SearchAllResult;
using fakes::cp;

namespace {

class WordFormsFiles : public fakes::FormTest {
protected:
    static const reader::ChapterEntry& entry(std::string_view name) {
        for (const reader::ChapterEntry& e : reader::ChapterTable)
            if (e.entry == name) return e;
        throw std::logic_error("no entry");
    }
    static int indexOf(std::string_view name) { return behaviour::entryIndex(entry(name)); }
    void writeAll(const std::string& text) {
        for (const reader::ChapterEntry& e : reader::ChapterTable) writeChapter(e, text);
    }
    static SearchAllResult search(std::u16string term) {
        behaviour::SearchAllQuery query;
        query.term = std::move(term);
        query.wordForms = true;
        return behaviour::searchAllFor(query);
    }
    static std::vector<std::u16string> found(const SearchAllResult& r) {
        std::vector<std::u16string> out;
        for (const auto& row : r.rows) out.push_back(row.found);
        return out;
    }
};

using Words = std::vector<std::u16string>;

TEST_F(WordFormsFiles, EveryFormInPageOrderWithTheFormHandedOn) {
    writeAll(cp(u"ничего"));
    writeChapter(entry("Label1"), cp(u"Машины стоят.\r\nОдна машина — актёр."));  // page 1, first
    writeChapter(entry("Label18"), cp(u"машину\nмашинист"));                      // page 2, last
    const SearchAllResult r = search(u"машина");
    EXPECT_EQ(found(r), (Words{u"Машины", u"машина", u"машину"}));
    EXPECT_EQ(r.rows[0].entry, indexOf("Label1"));
    EXPECT_EQ(r.rows[2].entry, indexOf("Label18"));
    EXPECT_EQ(r.rows[2].offset, 0);
    EXPECT_EQ(r.rows[2].length, 6);  // bytes of Windows-1251
    EXPECT_EQ(r.rows[1].text.substr(r.rows[1].markStart, r.rows[1].markLength), u"машина");
    EXPECT_EQ(behaviour::searchAllStatus(r), u"Найдено 3 совпадения в 2 главах");
    // ё as е, both ways.
    EXPECT_EQ(found(search(u"актер")), Words{u"актёр"});
}

// The lines that hold more of the words come first; among equals the order
// of the pages stands, across chapters too.
TEST_F(WordFormsFiles, LinesWithMoreOfTheWordsFirst) {
    writeAll(cp(u"ничего"));
    writeChapter(entry("Label1"), cp(u"Таймер.\r\nЗона без него.\r\nТаймер в зоне."));
    writeChapter(entry("Label18"), cp(u"Зоны и таймеры.\r\nтаймером"));
    const SearchAllResult r = search(u"как таймер для зоны");
    EXPECT_EQ(found(r), (Words{u"Таймер", u"зоне", u"Зоны", u"таймеры", u"Таймер", u"Зона", u"таймером"}));
    EXPECT_EQ(r.matches, 7u);
    EXPECT_EQ(r.chapters, 2);
}

TEST_F(WordFormsFiles, AtMostAThousandRowsTheFullestLinesKept) {
    writeAll("");
    std::string many;
    for (int i = 0; i < 1200; ++i) many += cp(u"зона\r\n");
    writeChapter(entry("Label1"), many);
    writeChapter(entry("Label18"), cp(u"таймер и зона"));  // last in page order, but both words on its line
    const SearchAllResult r = search(u"таймер зона");
    EXPECT_EQ(r.matches, 1202u);
    ASSERT_EQ(r.rows.size(), behaviour::kSearchAllMaxRows);
    EXPECT_EQ(r.rows[0].entry, indexOf("Label18"));
    EXPECT_EQ(r.rows[1].entry, indexOf("Label18"));
    EXPECT_EQ(r.rows[2].entry, indexOf("Label1"));
    EXPECT_EQ(r.rows[2].offset, 0);
    EXPECT_EQ(r.rows.back().offset, 997 * 6);
    EXPECT_EQ(behaviour::searchAllStatus(r), u"Найдено 1202 совпадения в 2 главах; показаны первые 1000");
}

TEST_F(WordFormsFiles, TheOtherKeyboardLayout) {
    writeAll(cp(u"ничего"));
    writeChapter(entry("Label1"), cp(u"Машина и machine, и actor.near."));
    const struct {
        std::u16string typed, searched;
        Words found;
    } cases[] = {
        {u"vfibyf", u"машина", {u"Машина"}},
        {u"ьфсршту", u"machine", {u"machine"}},
        {u"фсещкютуфк", u"actor.near", {u"actor.near"}},
    };
    for (const auto& c : cases) {
        const SearchAllResult r = search(c.typed);
        EXPECT_EQ(found(r), c.found);
        EXPECT_EQ(r.otherLayout, c.searched);
        EXPECT_EQ(behaviour::searchAllStatus(r),
                  u"Показаны результаты для «" + c.searched + u"». Найдено 1 совпадение в 1 главе");
    }
    // A term found as typed is not read in the other layout.
    EXPECT_TRUE(search(u"машина").otherLayout.empty());
}

TEST_F(WordFormsFiles, NearWordsWhenNothingIsFoundInEitherLayout) {
    writeAll(cp(u"ничего"));
    writeChapter(entry("Label1"), cp(u"Таймер, таймеры, таймера; тайна. Зона."));
    const SearchAllResult r = search(u"таймор");
    EXPECT_EQ(r.matches, 0u);
    ASSERT_EQ(r.nearWords.size(), 3u);
    EXPECT_EQ(r.nearWords[0].word, u"таймер");
    EXPECT_EQ(r.nearWords[0].term, u"таймер");
    EXPECT_EQ(behaviour::searchAllStatus(r),
              u"Не найдено ни в одной главе. Может быть, «таймер», «таймера» или «таймеры»?");
    // In a term of several words the first word is replaced.
    const SearchAllResult two = search(u"таймор зонтик");
    ASSERT_FALSE(two.nearWords.empty());
    EXPECT_EQ(two.nearWords[0].term, u"таймер зонтик");
    // Nothing near: the plain status.
    EXPECT_EQ(behaviour::searchAllStatus(search(u"велосипед")), u"Не найдено ни в одной главе");
}

TEST_F(WordFormsFiles, TermsThatCannotBeSearched) {
    writeAll(cp(u"ничего"));
    const struct {
        std::u16string term;
        std::u16string status;
    } cases[] = {
        {u"", u"Введите слово для поиска"},
        {u"   ", u"Введите слово для поиска"},
        {u"\"\"", u"Введите слово для поиска"},
        {u"\u2603", u"В тексте глав не бывает символов «\u2603»: искать нечего"},
        {u"漢字", u"В тексте глав не бывает символов «漢字»: искать нечего"},
        {u"...", u"Не найдено ни в одной главе"},  // punctuation alone is searched as written
        {std::u16string(255, u'ж'), u"Не найдено ни в одной главе"},
    };
    for (const auto& c : cases) EXPECT_EQ(behaviour::searchAllStatus(search(c.term)), c.status);
}

// Without Data/ it is said once, in both modes, instead of every chapter as
// not read.
TEST_F(WordFormsFiles, AMissingDataFolderIsSaidOnce) {
    std::filesystem::remove_all("Data");
    const std::u16string want = u"Папка Data не найдена: " + std::filesystem::absolute("Data").u16string();
    for (const bool forms : {true, false}) {
        behaviour::SearchAllQuery query;
        query.term = u"машина";
        query.wordForms = forms;
        const SearchAllResult r = behaviour::searchAllFor(query);
        EXPECT_TRUE(r.unread.empty());
        EXPECT_EQ(behaviour::searchAllStatus(r), want);
    }
    // A folder of another letter case is the folder.
    std::filesystem::create_directory("data");
    writeChapter(entry("Label1"), cp(u"машина"));
    EXPECT_TRUE(behaviour::missingDataFolder() == std::nullopt);
}

}  // namespace
