/*
 * Checks how the reader's colours are chosen from a desktop palette, by way of the two measures
 * the choice rests on: the contrast ratio of two colours and whether a window colour counts as
 * dark. Two base palettes, one light and one dark, are copied and spoiled role by role, and
 * readerColours() is then run on each with high contrast on or off. An ordinary light scheme gets
 * the classic colours; otherwise the tool-tip pair is taken, and high contrast falls back from it
 * to the view's pair and at last to plain black and white.
 */
#include <gtest/gtest.h>

#include "colourscheme.h"

#include <cstdio>
#include <ostream>

using namespace core;

namespace core {
// Test failures print colours through this. GoogleTest finds it by argument-dependent lookup, so
// it has to stay in the namespace of Rgb.
void PrintTo(Rgb c, std::ostream* out) {
    // Exactly enough for the hash sign, six hex digits and the closing zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
    *out << hex;
}
}  // namespace core

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{0xFF, 0xFF, 0xFF};

// Qt's own light palette (Fusion) and a dark one as a KDE dark colour scheme
// gives it: the roles the choice reads.
DesktopPalette lightPalette() {
    DesktopPalette p;
    p.window = {0xEF, 0xEF, 0xEF};
    p.windowText = kBlack;
    p.base = kWhite;
    p.text = kBlack;
    p.button = {0xEF, 0xEF, 0xEF};
    // Differs from the white base, so a result shows whether the tool-tip pair or the view's pair
    // was taken.
    p.toolTipBase = {0xFF, 0xFF, 0xDC};
    p.toolTipText = kBlack;
    p.highlight = {0x30, 0x8C, 0xC6};
    p.highlightedText = kWhite;
    return p;
}

DesktopPalette darkPalette() {
    DesktopPalette p;
    p.window = {0x20, 0x23, 0x26};
    p.windowText = {0xFC, 0xFC, 0xFC};
    // Darker than the tool-tip background, so that here too the two pairs can be told apart. All
    // three text colours are equal, so only the background shows which was used.
    p.base = {0x14, 0x16, 0x18};
    p.text = {0xFC, 0xFC, 0xFC};
    p.button = {0x29, 0x2C, 0x30};
    p.toolTipBase = {0x29, 0x2C, 0x30};
    p.toolTipText = {0xFC, 0xFC, 0xFC};
    p.highlight = {0x3D, 0xAE, 0xE9};
    p.highlightedText = kWhite;
    return p;
}

}  // namespace

TEST(ColourScheme, ContrastRatioAndDarkness) {
    // The two extremes: (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21.0, 1e-9);  // either way round
    EXPECT_NEAR(contrastRatio({0x77, 0x77, 0x77}, kWhite), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(kClassicInfoBk, kClassicWindowText), 20.6, 0.1);

    struct Case { const char* name; Rgb window; bool dark; };
    // Lightness is the mean of the largest and smallest channel, and dark means below 127.5. Pure
    // red gives (255 + 0) / 2 = 127.5 and is not dark, while the blue gives 64 and is.
    const Case cases[] = {
        {"black", kBlack, true},
        {"Breeze Dark window", {0x20, 0x23, 0x26}, true},
        {"lightness 127 of 255", {0x7F, 0x7F, 0x7F}, true},
        {"lightness 127.5: the middle is not dark", {0xFF, 0x00, 0x00}, false},
        {"lightness 128", {0x80, 0x80, 0x80}, false},
        {"Fusion window", {0xEF, 0xEF, 0xEF}, false},
        {"saturated dark blue", {0x00, 0x00, 0x80}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(isDarkWindow(c.window), c.dark) << c.name;
}

TEST(ColourScheme, WhichColoursTheReaderTakes) {
    DesktopPalette highContrastLight = lightPalette();  // black on white throughout
    // Button and tool-tip background turn white together with the window, so the row expects white
    // for both surfaces.
    highContrastLight.window = highContrastLight.button = highContrastLight.toolTipBase = kWhite;
    DesktopPalette paleTips = lightPalette();  // tool tips of too little contrast, a readable view
    // The pair has a contrast of about 2.6, well under 7, while black on the white base stays
    // readable.
    paleTips.toolTipBase = {0xDD, 0xDD, 0xDD};
    paleTips.toolTipText = {0x88, 0x88, 0x88};
    DesktopPalette paleEverything = paleTips;  // nothing readable at 7:1
    // Grey on the white base gives about 3.5, so the view's pair fails too and only black on white
    // is left.
    paleEverything.text = paleEverything.windowText = {0x88, 0x88, 0x88};
    DesktopPalette paleDark = darkPalette();
    // On the dark tool-tip background this grey reaches about 2.8, and on the still darker base it
    // stays under 7 as well.
    paleDark.toolTipText = paleDark.text = paleDark.windowText = {0x70, 0x70, 0x70};
    DesktopPalette paleDarkTipsOnly = darkPalette();
    // Only the tool tips are spoiled here, so the view's pair remains as a way out.
    paleDarkTipsOnly.toolTipText = {0x70, 0x70, 0x70};

    struct Case {
        const char* name;
        DesktopPalette palette;
        bool highContrast;
        ReaderColours expected;
    };
    const DesktopPalette light = lightPalette(), dark = darkPalette();
    const Case cases[] = {
        {"light scheme: the classic colours, the palette's selection", light, false,
         {kClassicScrollBar, kClassicInfoBk, kClassicWindowText, light.highlight, light.highlightedText}},
        {"dark scheme: button, tool-tip pair, highlight", dark, false,
         {dark.button, dark.toolTipBase, dark.toolTipText, dark.highlight, dark.highlightedText}},
        {"dark scheme in high contrast, tool tips readable", dark, true,
         {dark.button, dark.toolTipBase, dark.toolTipText, dark.highlight, dark.highlightedText}},
        {"light scheme in high contrast follows the desktop", highContrastLight, true,
         {kWhite, kWhite, kBlack, light.highlight, light.highlightedText}},
        {"high contrast, pale tool tips: the view's pair", paleTips, true,
         {paleTips.button, kWhite, kBlack, light.highlight, light.highlightedText}},
        {"pale tool tips without high contrast on a light scheme: classic", paleTips, false,
         {kClassicScrollBar, kClassicInfoBk, kClassicWindowText, light.highlight, light.highlightedText}},
        {"dark scheme, pale tool tips, no high contrast: taken as they are", paleDarkTipsOnly, false,
         {dark.button, dark.toolTipBase, {0x70, 0x70, 0x70}, dark.highlight, dark.highlightedText}},
        {"dark, high contrast, pale tool tips: the view's pair", paleDarkTipsOnly, true,
         {dark.button, dark.base, dark.text, dark.highlight, dark.highlightedText}},
        {"light, high contrast, nothing readable: black on white", paleEverything, true,
         {paleEverything.button, kWhite, kBlack, light.highlight, light.highlightedText}},
        {"dark, high contrast, nothing readable: white on black", paleDark, true,
         {dark.button, kBlack, kWhite, dark.highlight, dark.highlightedText}},
    };
    for (const Case& c : cases) {
        // Fields are compared one by one, so a failure names the colour that went wrong.
        const ReaderColours got = readerColours(c.palette, c.highContrast);
        EXPECT_EQ(got.scrollBar, c.expected.scrollBar) << c.name;
        EXPECT_EQ(got.infoBk, c.expected.infoBk) << c.name;
        EXPECT_EQ(got.windowText, c.expected.windowText) << c.name;
        EXPECT_EQ(got.highlight, c.expected.highlight) << c.name;
        EXPECT_EQ(got.highlightedText, c.expected.highlightedText) << c.name;
        // The ratio is promised only in high contrast. Without it the dark palette's pale tool
        // tips are taken as they are, at about 2.8, and this check would fail.
        if (c.highContrast) {
            EXPECT_GE(contrastRatio(got.infoBk, got.windowText), kHighContrastRatio) << c.name;
        }
    }
}
