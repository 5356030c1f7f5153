// This build's stemmer against Snowball's own Russian vocabulary (Debian's
// snowball-data): every word of voc.txt must stem to the same line of
// output.txt. The Windows build compiles Snowball from its sources, so this
// is the check that both builds stem alike.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "stemmer.h"

#ifndef VEXLO_SNOWBALL_DATA_DIR
#define VEXLO_SNOWBALL_DATA_DIR "/usr/share/snowball/data/russian"
#endif

namespace {

TEST(SnowballRussian, StemsAsTheVocabulary) {
    const std::string dir = VEXLO_SNOWBALL_DATA_DIR;
    std::ifstream words(dir + "/voc.txt", std::ios::binary), stems(dir + "/output.txt", std::ios::binary);
    ASSERT_TRUE(words && stems) << "Snowball's vocabulary is missing in " << dir << " (Debian's snowball-data)";
    search::RussianStemmer stemmer;
    std::string word, stem;
    std::size_t lines = 0, wrong = 0;
    while (std::getline(words, word)) {
        ASSERT_TRUE(std::getline(stems, stem)) << "output.txt is shorter than voc.txt";
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (!stem.empty() && stem.back() == '\r') stem.pop_back();
        ++lines;
        const std::string got = stemmer.stemUtf8(word);
        if (got != stem && ++wrong <= 10)
            ADD_FAILURE() << "line " << lines << ": " << word << " -> " << got << ", not " << stem;
    }
    EXPECT_FALSE(std::getline(stems, stem)) << "output.txt is longer than voc.txt";
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(lines, 40000u);  // the whole vocabulary was read
}

// The Windows-1251 entry converts on the way in and out.
TEST(SnowballRussian, Windows1251Words) {
    search::RussianStemmer stemmer;
    EXPECT_EQ(stemmer.stem("\xEC\xE0\xF8\xE8\xED\xE0\xEC\xE8"), "\xEC\xE0\xF8\xE8\xED");  // машинами -> машин
    EXPECT_EQ(stemmer.stem("\xE0\xEA\xF2\xB8\xF0\xE0"), "\xE0\xEA\xF2\xE5\xF0");          // актёра -> актер
    EXPECT_EQ(stemmer.stem(""), "");
}

}  // namespace
