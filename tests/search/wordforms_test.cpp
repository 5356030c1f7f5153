// The search for every form of a word over small texts: which words a term
// finds and which it must not, ё and е, letter case, names and Latin words
// whole, several words and their order, quoted phrases, and bad terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1251.h"
#include "stemmer.h"
#include "utf8.h"
#include "wordforms.h"
#include "wordterm.h"
#include "stopflag.h"

namespace {

std::string cp(std::u16string_view text) { return core::cp1251::encode(text).value(); }
std::u16string un(std::string_view bytes) { return core::cp1251::decode(bytes); }
std::string shown(std::u16string_view text) { return core::utf8::fromUtf16(text); }

struct Found {
    std::vector<std::u16string> words;  // as they stand in the text
    std::vector<int> lineParts;
};

Found find(std::u16string_view term, std::u16string_view text) {
    search::RussianStemmer stemmer;
    const search::ParsedTerm parsed = search::parseTerm(term, stemmer);
    const std::string bytes = cp(text);
    Found out;
    for (const search::WordFormHit& hit : search::findWordForms(bytes, parsed, stemmer)) {
        out.words.push_back(un(std::string_view(bytes).substr(hit.offset, hit.length)));
        out.lineParts.push_back(hit.lineParts);
    }
    return out;
}

using Words = std::vector<std::u16string>;

// Each word of `must` is found whole, standing alone in a sentence; no word
// of `mustNot` is found.
struct FormsCase {
    std::u16string term;
    Words must;
    Words mustNot;
};

// Snowball's Russian stemmer strips endings, so it also joins a few words
// of one root that share a stem once their endings are gone (машинный and
// машина both stem to машин); such pairs are left out of the table.
TEST(WordForms, EveryFormOfTheWordAndNoOtherWord) {
    const FormsCase cases[] = {
        {u"машина",
         {u"машина", u"машины", u"машине", u"машину", u"машиной", u"машиною", u"машин", u"машинам", u"машинами",
          u"машинах", u"Машина", u"МАШИНЫ"},
         {u"машинист", u"машинально", u"машинка", u"маш", u"машинистка"}},
        {u"машину", {u"машина", u"машинами"}, {u"машинист"}},
        {u"актёр",
         {u"актёр", u"актер", u"актёра", u"актеру", u"актёром", u"актёры", u"актёров", u"АКТЁРАМ"},
         {u"актриса", u"акт", u"активный", u"актёрский"}},
        {u"актер", {u"актёр", u"Актёра", u"актёрах"}, {u"актёрский"}},
        {u"таймер",
         {u"таймер", u"таймера", u"таймеру", u"таймером", u"таймеры", u"таймеров", u"таймерах"},
         {u"тайм", u"таймаут"}},
        {u"зоны", {u"зона", u"зоне", u"зону", u"зоной", u"зон", u"зонам"}, {u"зонт", u"зонтик", u"озон"}},
        {u"создаёт", {u"создает", u"создаёт"}, {u"создатель", u"создание"}},
        {u"ёлка", {u"елка", u"ёлки", u"Ёлку"}, {u"ель"}},
    };
    for (const FormsCase& c : cases) {
        for (const std::u16string& w : c.must) {
            const Found f = find(c.term, u"Здесь стоит " + w + u", и больше ничего.");
            EXPECT_EQ(f.words, Words{w}) << "term " << shown(c.term) << " must find " << shown(w);
        }
        for (const std::u16string& w : c.mustNot) {
            const Found f = find(c.term, u"Здесь стоит " + w + u", и больше ничего.");
            EXPECT_TRUE(f.words.empty()) << "term " << shown(c.term) << " must not find " << shown(w);
        }
    }
}

// A word is found only whole: not as the start, middle or end of another
// word, also where it stands next to digits, Latin letters or '_'.
TEST(WordForms, AFormInsideAnotherWordIsNotFound) {
    EXPECT_TRUE(find(u"машина", u"автомашина супермашины машинаX машина_1 2машины").words.empty());
    EXPECT_EQ(find(u"машина", u"(машина) «машины» машину.\r\nмашиной").words,
              (Words{u"машина", u"машины", u"машину", u"машиной"}));
}

TEST(WordForms, OneWordListsEveryPlaceInTextOrder) {
    const Found f = find(u"Таймер", u"ТАЙМЕР стоит.\r\nДва таймера и таймеры.\r\n\r\nтаймером");
    EXPECT_EQ(f.words, (Words{u"ТАЙМЕР", u"таймера", u"таймеры", u"таймером"}));
    EXPECT_EQ(f.lineParts, (std::vector<int>{1, 1, 1, 1}));
}

// Names with dots and words of Latin letters or digits are not stemmed and
// are found only whole, letter case ignored.
struct WholeCase {
    std::u16string term;
    std::u16string text;
    Words found;
};

TEST(WordForms, NamesLatinWordsAndNumbersWhole) {
    const WholeCase cases[] = {
        {u"actor.near", u"actor.near( Actor.Near конец: actor.near.", {u"actor.near", u"Actor.Near", u"actor.near"}},
        {u"actor.near", u"actor.nearest myactor.near actor.near.x actor.nea actor near", {}},
        {u"near", u"actor.near near nearest", {u"near", u"near"}},
        {u"text.show", u"Команда text.show и text.shown", {u"text.show"}},
        {u"F3", u"F3, f3 и F30 и AF3", {u"F3", u"f3"}},
        {u"100", u"100 и 1000 и 100.", {u"100", u"100"}},
        {u"4.5", u"height 4.5 type; 14.5 4.55", {u"4.5"}},
        {u"garage", u"garage.create и garages", {u"garage"}},
        // A name whose looked-for piece starts at its dot: each place once.
        {u"е.е", u"е.е. ё.е.е.е", {u"е.е"}},
        {u"е.е", u"е.е. ё.Е", {u"е.е", u"ё.Е"}},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(find(c.term, c.text).words, c.found) << "term " << shown(c.term);
}

// Several words: every place of each, and how many of the words stand on
// each place's line, for the window to list the fuller lines first.
TEST(WordForms, SeveralWordsEachPlaceWithTheWordsOnItsLine) {
    const Found f = find(u"таймер зоны",
                         u"Таймер без нее.\r\n"
                         u"Зона и таймеры, и снова зоне.\r\n"
                         u"Ничего.\n"
                         u"Зоной");
    EXPECT_EQ(f.words, (Words{u"Таймер", u"Зона", u"таймеры", u"зоне", u"Зоной"}));
    EXPECT_EQ(f.lineParts, (std::vector<int>{1, 2, 2, 2, 1}));
}

// Common words count only when the term has nothing else.
TEST(WordForms, CommonWordsCountOnlyAlone) {
    const std::u16string text = u"Как сделать таймер? Таймер — это просто. Что и как.";
    EXPECT_EQ(find(u"как сделать таймер", text).words, (Words{u"сделать", u"таймер", u"Таймер"}));
    EXPECT_EQ(find(u"что это таймер", text).words, (Words{u"таймер", u"Таймер"}));
    EXPECT_EQ(find(u"как", text).words, (Words{u"Как", u"как"}));
    EXPECT_EQ(find(u"и в что", text).words, (Words{u"Что", u"и"}));
}

TEST(WordForms, QuotedPhraseAsWritten) {
    const WholeCase cases[] = {
        {u"\"повторять проверку\"",
         u"Повторять проверку; повторять\r\n    проверку; повторять проверки; неповторять проверку; повторять "
         u"проверкуX",
         {u"Повторять проверку", u"повторять\r\n    проверку"}},
        {u"\"актер\"", u"актёр актера актер", {u"актёр", u"актер"}},
        {u"\"машина\" зоны", u"машины зоне машина", {u"зоне", u"машина"}},
        {u"\"повторять проверку", u"Повторять  проверку", {u"Повторять  проверку"}},  // unclosed: to the end
        {u"«garage.create 'G_HARBOR'»", u"garage.create 'G_HARBOR' 702.0", {u"garage.create 'G_HARBOR'"}},
        {u"«garage.create 'G_»", u"garage.create 'G_HARBOR'", {}},  // the phrase ends inside a word
        {u"->", u"a->b, a - > b", {u"->"}},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(find(c.term, c.text).words, c.found) << "term " << shown(c.term);
}

TEST(WordForms, OverlappingPartsKeepTheLongerPlace) {
    EXPECT_EQ(find(u"actor actor.near", u"actor.near, actor").words, (Words{u"actor.near", u"actor"}));
}

// Terms that find nothing say why; none of them is found anywhere.
TEST(WordTerm, BadTerms) {
    search::RussianStemmer stemmer;
    using Problem = search::ParsedTerm::Problem;
    const struct {
        std::u16string term;
        Problem problem;
        std::size_t parts;
    } cases[] = {
        {u"", Problem::Empty, 0},
        {u" \t  ", Problem::Empty, 0},
        {u"\"\"", Problem::Empty, 0},
        {u"\"  \"", Problem::Empty, 0},
        {u"машина\U0001F600", Problem::Unencodable, 0},
        {u"漢字", Problem::Unencodable, 0},
        {u"\u2603", Problem::Unencodable, 0},  // punctuation-like, but not in the code page
        {u"машина \u2603\u2603", Problem::None, 1},
        {u"...", Problem::None, 1},
        {std::u16string(255, u'я'), Problem::None, 1},
    };
    for (const auto& c : cases) {
        const search::ParsedTerm t = search::parseTerm(c.term, stemmer);
        EXPECT_EQ(t.problem, c.problem) << cp(c.term.substr(0, 10));
        EXPECT_EQ(t.parts.size(), c.parts);
    }
    EXPECT_EQ(search::parseTerm(u"машина \u2603\u2603 \u2603", stemmer).unencodable, u"\u2603");
}

TEST(WordForms, LongTermsAndTexts) {
    // 255 letters of one kind against a text of such runs, shorter and longer.
    const std::u16string term(255, u'а');
    const std::u16string text = std::u16string(254, u'а') + u" " + term + u" " + std::u16string(256, u'а');
    EXPECT_EQ(find(term, text).words, Words{term});
    // A term longer than the text, and a text of one byte.
    EXPECT_TRUE(find(term, u"а").words.empty());
    EXPECT_TRUE(find(u"а", u"").words.empty());
}

// The text is looked at in windows of a few megabytes: a form standing
// across the edge of two windows is found once.
TEST(WordForms, FormsAcrossTheScanWindows) {
    search::RussianStemmer stemmer;
    const search::ParsedTerm parsed = search::parseTerm(u"машина", stemmer);
    const std::string word = cp(u"машиной");
    for (const std::size_t at : {(std::size_t{4} << 20) - 3, (std::size_t{4} << 20) - 1, std::size_t{4} << 20}) {
        std::string text(std::size_t{9} << 20, 'x');
        text[at - 1] = ' ';
        text.replace(at, word.size(), word);
        text[at + word.size()] = ' ';
        const auto hits = search::findWordForms(text, parsed, stemmer);
        ASSERT_EQ(hits.size(), 1u) << at;
        EXPECT_EQ(hits[0].offset, at);
        EXPECT_EQ(hits[0].length, word.size());
    }
}

TEST(WordForms, StopsWhenAsked) {
    search::RussianStemmer stemmer;
    const search::ParsedTerm parsed = search::parseTerm(u"машина", stemmer);
    std::string text;
    for (int i = 0; i < 1000; ++i) text += cp(u"машина ");
    core::StopSource stop;
    stop.request_stop();
    EXPECT_TRUE(search::findWordForms(text, parsed, stemmer, stop.get_token()).empty());
    EXPECT_EQ(search::findWordForms(text, parsed, stemmer).size(), 1000u);
}

}  // namespace
