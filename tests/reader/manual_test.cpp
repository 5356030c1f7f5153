// The shipped chapters agree with themselves and read well: one name per
// script command (the language's list is tests/reader/commands.txt),
// references by caption, paragraphs as single lines, exact underlines,
// Windows-1251 with CR LF. Each check is shown first on a small text that
// breaks its rule.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "chaptertable.h"
#include "cp1251.h"
#include "fileaccess.h"
#include "manualchecks.h"
#include "utf8.h"

namespace {

// Windows-1251 must have every character of the text, because the value is taken straight from
// encode's optional result.
std::string cp1251(std::string_view utf8) { return *core::cp1251::encode(core::utf8::toUtf16(utf8)); }

std::vector<std::string> linesOf(std::string_view utf8) { return manual::splitLines(cp1251(utf8)); }

// Each finding starts with its own line break, so the result can be streamed right after a caption
// or a case's text; no findings give an empty string.
std::string joined(const manual::Findings& found) {
    std::string text;
    for (const auto& f : found) text += "\n  " + f;
    return text;
}

struct Case {
    const char* text;  // UTF-8, turned into Windows-1251 before the check
    size_t findings;
};

TEST(ManualChecks, Encoding) {
    const std::string good = cp1251("ЗАГОЛОВОК\r\n=========\r\n\r\nТекст «в кавычках» — и ещё… №1 ё Ё.\r\n");
    EXPECT_EQ(manual::encodingFindings(good), manual::Findings{});
    const struct {
        // A std::string, because one row holds a zero byte. That row passes its length of 3: built
        // from the bare literal it would end at the zero and be empty, which also gives one
        // finding and would prove nothing.
        std::string bytes;
        // A text can earn several findings. In the first row both LFs lack their CR and the text
        // does not end in CR LF, which makes 3. In the UTF-8 row D0 passes as a letter, while B0
        // and B1 are rejected, which makes 2.
        size_t findings;
    } bad[] = {
        {cp1251("строка\nстрока\n"), 3},         // LF alone, the last line too
        {cp1251("строка\rстрока\r\n"), 1},       // CR alone
        {cp1251("строка\r\nстрока"), 1},         // the last line without its break
        {"\xD0\xB0\xD0\xB1\r\n", 2},             // "аб" saved as UTF-8: Р° Р±
        {cp1251("табуляция\tв строке\r\n"), 1},  // a control character
        {std::string("\0\r\n", 3), 1},           // a zero byte
        {"", 1},                                 // nothing at all
    };
    for (const auto& c : bad) EXPECT_EQ(manual::encodingFindings(c.bytes).size(), c.findings) << c.bytes;
}

TEST(ManualChecks, Headings) {
    // The title underlined with "-" earns 2 because two tests see it: the one that wants "=" on
    // the second line and the one that goes through the underlines. An underline below an empty
    // line earns 1, as there is no heading to measure.
    const Case cases[] = {
        {"ТЕМА\n====\n\nАбзац.\n\nРАЗДЕЛ 1\n--------\nТекст.\n", 0},
        {"ТЕМА\n===\n", 1},                             // underline one short
        {"ТЕМА\n====\n\nРаздел\n------\n", 1},          // section heading in mixed case
        {"ТЕМА\n====\n\nЧАСТЬ 1\n=======\n", 1},        // "=" under a section
        {"ТЕМА\n----\n", 2},                            // the title underlined with "-"
        {"Просто текст.\n\nРАЗДЕЛ\n------\n", 1},       // no title
        {"ТЕМА\n====\n\n-----\n", 1},                   // an underline under nothing
        {"ТЕМА\n====\n\n    ---  ----\n    код\n", 0},  // dashes in a code example are no underline
    };
    for (const auto& c : cases)
        EXPECT_EQ(manual::headingFindings(linesOf(c.text)).size(), c.findings)
            << c.text << joined(manual::headingFindings(linesOf(c.text)));
}

TEST(ManualChecks, HardWrappedProse) {
    // A wrapped list item is caught by its two spaces when indented and by its lower-case first
    // letter when not. The rows with 0 show what ends a paragraph: an empty line, an underline, or
    // code indented by four spaces.
    const Case cases[] = {
        {"Абзац целиком в одной строке, а экран переносит его сам.\n\nwait 0 — пауза.\n", 0},
        {"Абзац, разбитый на\nкороткие строки.\n", 1},
        {"- пункт списка, который\n  продолжен с отступом\n", 1},
        {"- пункт списка, который\nпродолжен без отступа\n", 1},
        {"Пример:\n\n    while not model.is_ready 'A' do\n        wait 0\n    end\n", 0},
        {"РАЗДЕЛ\n------\nтекст сразу под чертой\n", 0},
        {"Перед кодом.\n    wait 250\n", 0},
        {"Команда\nmission.end закрывает поток.\n", 1},  // a wrapped line that begins with a command
    };
    for (const auto& c : cases)
        EXPECT_EQ(manual::hardWrapFindings(linesOf(c.text)).size(), c.findings)
            << c.text << joined(manual::hardWrapFindings(linesOf(c.text)));
}

TEST(ManualChecks, ChapterReferences) {
    // Encoded like the lines, because the check looks a name up byte for byte. The first caption
    // has a bracketed part, so that "Транспорт" alone can be shown to fail.
    const std::set<std::string> captions = {cp1251("Транспорт (машины...)"), cp1251("Циклы")};
    const Case cases[] = {
        {"Подробно — см. главу «Транспорт (машины...)».\n", 0},
        {"Об этом в главе «Циклы», а о машинах — в главах «Транспорт (машины...)».\n", 0},
        {"См. главу «Транспорт».\n", 1},  // not the caption
        {"См. главу «Циклы» и главу «Циклы и wait».\n", 1},
        {"Подробно — в главе о транспорте.\n", 1},
        {"Об этом в следующей главе.\n", 1},
        {"Сообщение «метка не найдена» появится в этой главе.\n", 0},  // a quote that is no reference
        {"См. главу «Циклы\n", 1},
        {"Заглавие «Циклы» без слова перед ним.\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manual::referenceFindings(linesOf(c.text), captions).size(), c.findings)
            << c.text << joined(manual::referenceFindings(linesOf(c.text), captions));
}

TEST(ManualChecks, CommandNames) {
    // Three names survive. "car.*", "player.get_*" and "player.gadget.*" are dropped as groups,
    // "remove" for the dot before it, the two files by their endings, "$a.b" by its "$", and words
    // such as "set" for having a single part.
    const auto names = manual::commandNames(linesOf(
        "Команда actor.spawn создаёт актёра, а car.*, player.get_* и player.gadget.* — целые группы; *.remove тоже.\n"
        "Файл first.vxs, журнал vexlo_debug.log.\n"
        "    if not model.is_ready 'SKIFF_GT' then     // ждём\n"
        "    set $a.b = 1.5 + %1\n"
        "    player.gadget.give 'SKYPACK'\n"));
    EXPECT_EQ(names, (std::set<std::string>{"actor.spawn", "model.is_ready", "player.gadget.give"}));
}

TEST(ManualChecks, NamesThatDifferByAPluralOrIsPrefix) {
    const struct {
        std::set<std::string> names;
        // Counts pairs, not names: the three zone names match in every combination, box with
        // boxes, box with is_box, and boxes with is_box once the prefix is gone.
        size_t findings;
    } cases[] = {
        {{"player.control", "player.controls"}, 1},
        {{"actor.dead", "actor.is_dead"}, 1},
        {{"actor.remove_weapon", "actor.remove_weapons"}, 1},
        {{"player.gadget.give", "player.gadgets.give"}, 1},
        {{"zone.box", "zone.boxes", "zone.is_box"}, 3},
        {{"car.is_wrecked", "actor.is_dead", "car.is_stopped", "car.stop"}, 0},
        {{"actor.near", "object.near", "key.held", "key.held_time", "fx.exists", "marker.exists"}, 0},
    };
    for (const auto& c : cases) {
        const auto found = manual::nearDuplicateFindings(c.names);
        EXPECT_EQ(found.size(), c.findings) << joined(found);
    }
}

// The shipped chapters, as their files hold them.
struct Chapter {
    std::string caption;  // UTF-8, as on the entry
    std::string bytes;
};

// Reads the files anew on each call. A failed read is recorded with EXPECT, since ASSERT cannot be
// used in a function that returns a value; the chapter is still added and the loop goes on.
std::vector<Chapter> shippedChapters() {
    std::vector<Chapter> chapters;
    for (const auto& e : reader::ChapterTable) {
        const std::string path = std::string(VEXLO_SOURCE_DIR) + "/" + e.file;
        auto read = reader::readWholeFile(reader::resolvePathCase(path), 1 << 20);
        EXPECT_EQ(read.status, reader::ReadResult::Status::Ok) << path;
        chapters.push_back({std::string(e.caption), std::move(read.bytes)});
    }
    return chapters;
}

TEST(ShippedChapters, AreWindows1251WithCrLf) {
    for (const auto& c : shippedChapters()) {
        const auto found = manual::encodingFindings(c.bytes);
        EXPECT_TRUE(found.empty()) << c.caption << joined(found);
    }
}

TEST(ShippedChapters, HeadingsAreCapitalsUnderlinedToTheirLength) {
    for (const auto& c : shippedChapters()) {
        const auto found = manual::headingFindings(manual::splitLines(c.bytes));
        EXPECT_TRUE(found.empty()) << c.caption << joined(found);
    }
}

TEST(ShippedChapters, ParagraphsAreSingleLines) {
    for (const auto& c : shippedChapters()) {
        const auto found = manual::hardWrapFindings(manual::splitLines(c.bytes));
        EXPECT_TRUE(found.empty()) << c.caption << joined(found);
    }
}

TEST(ShippedChapters, ReferencesNameExistingCaptions) {
    std::set<std::string> captions;
    for (const auto& e : reader::ChapterTable) {
        // The entry's leading spaces are no part of the name a reference quotes. Only the view is
        // shortened; the table keeps its text.
        std::string_view caption = e.caption;
        while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
        captions.insert(cp1251(caption));
    }
    for (const auto& c : shippedChapters()) {
        const auto found = manual::referenceFindings(manual::splitLines(c.bytes), captions);
        EXPECT_TRUE(found.empty()) << c.caption << joined(found);
    }
}

std::set<std::string> languageList() {
    std::ifstream in(std::string(VEXLO_SOURCE_DIR) + "/tests/reader/commands.txt");
    // A file that cannot be opened fails here but does not stop the function: it returns an empty
    // set, and the caller's ASSERT ends the test.
    EXPECT_TRUE(in) << "tests/reader/commands.txt";
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // The CR goes first, so that a list saved with CR LF reads the same and its blank lines,
        // "\r" at this point, are skipped as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(names.insert(line).second) << line << " is listed twice";
    }
    return names;
}

TEST(ShippedChapters, UseOneNamePerCommand) {
    const std::set<std::string> language = languageList();
    // Fatal, because with an empty list each command in the chapters would be reported as unknown.
    ASSERT_FALSE(language.empty());
    EXPECT_EQ(manual::nearDuplicateFindings(language), manual::Findings{}) << "in the list itself";

    // Gathered over all chapters, so that two spellings in different chapters still meet in the
    // comparison below.
    std::set<std::string> used;
    for (const auto& c : shippedChapters()) {
        for (const auto& name : manual::commandNames(manual::splitLines(c.bytes))) {
            EXPECT_TRUE(language.count(name)) << c.caption << ": " << name << " is no command of the language";
            // Added even when the list lacks it, so a wrong spelling also turns up as a pair with
            // the right one if a chapter uses that too.
            used.insert(name);
        }
    }
    EXPECT_EQ(manual::nearDuplicateFindings(used), manual::Findings{}) << "in the chapters";
    // The list describes the manual: a name no chapter uses any more is a stale entry.
    for (const auto& name : language) EXPECT_TRUE(used.count(name)) << name << " is listed but no chapter uses it";
}

}  // namespace
