// The marked occurrence keeps 4.5:1 in every scheme, selected or not.
#include <gtest/gtest.h>

#include "colourscheme.h"
#include "searchallcolours.h"

using core::Rgb;

namespace {

struct Scheme {
    const char* name;
    Rgb base, text, highlight, highlightedText;
};

TEST(SearchAllMark, KeepsTheContrastInEveryScheme) {
    const Scheme schemes[] = {
        {"light", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x30, 0x8C, 0xC6}, {0xFF, 0xFF, 0xFF}},
        {"dark", {0x1E, 0x1E, 0x1E}, {0xEE, 0xEE, 0xEE}, {0x3D, 0xAE, 0xE9}, {0xFF, 0xFF, 0xFF}},
        {"dark, pale selection", {0x23, 0x26, 0x29}, {0xEF, 0xF0, 0xF1}, {0xB0, 0xD8, 0xFF}, {0xFF, 0xFF, 0xFF}},
        {"high contrast, black", {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x1A, 0xEB, 0xFF}, {0x00, 0x00, 0x00}},
        {"high contrast, white", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x37, 0x00, 0x6E}, {0xFF, 0xFF, 0xFF}},
        {"grey on grey", {0x80, 0x80, 0x80}, {0x90, 0x90, 0x90}, {0x80, 0x80, 0xFF}, {0x88, 0x88, 0x88}},
    };
    for (const Scheme& s : schemes) {
        const auto plain = behaviour::searchAllMarkColours(s.base, s.text, s.highlight, false);
        EXPECT_GE(core::contrastRatio(plain.text, plain.background), behaviour::kMarkContrast) << s.name;
        const auto selected = behaviour::searchAllMarkColours(s.highlight, s.highlightedText, s.highlight, true);
        EXPECT_GE(core::contrastRatio(selected.text, selected.background), behaviour::kMarkContrast) << s.name;
    }
}

TEST(SearchAllMark, ATintOfTheSelectionWhereItReads) {
    // Light scheme: black text on a tint between white and the selection colour.
    const auto light = behaviour::searchAllMarkColours({0xFF, 0xFF, 0xFF}, {0, 0, 0}, {0x30, 0x8C, 0xC6}, false);
    EXPECT_EQ(light.text, (Rgb{0, 0, 0}));
    EXPECT_FALSE(light.background == (Rgb{0xFF, 0xFF, 0xFF}));
    // Dark scheme: the row's light text stays, on a dark tint (not a pale one).
    const auto dark =
        behaviour::searchAllMarkColours({0x1E, 0x1E, 0x1E}, {0xEE, 0xEE, 0xEE}, {0x3D, 0xAE, 0xE9}, false);
    EXPECT_EQ(dark.text, (Rgb{0xEE, 0xEE, 0xEE}));
    EXPECT_LT(core::luminance(dark.background), 0.2);
    // A selected row keeps the selection's own colours where they read.
    const auto selected =
        behaviour::searchAllMarkColours({0x30, 0x8C, 0xC6}, {0xFF, 0xFF, 0xFF}, {0x30, 0x8C, 0xC6}, true);
    EXPECT_EQ(selected.background, (Rgb{0x30, 0x8C, 0xC6}));
}

}  // namespace
