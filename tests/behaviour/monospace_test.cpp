// Which fixed-pitch family the monospace choice shows chapters in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "monospace.h"

using behaviour::FontSystem;

// The cases fix the order for Windows as Consolas, then Courier New, then Liberation Mono. On
// Linux, of the families tried here, only Liberation Mono is accepted, so DejaVu Sans Mono and
// Courier New together still give the empty answer.
TEST(MonospaceFamily, FirstInstalledOfTheSystemsList) {
    const struct {
        const char* name;
        FontSystem system;
        // A set keeps no order of preference, so the preference can come only from monospaceFamily
        // itself.
        std::set<std::u16string> installed;
        std::u16string_view expected;
    } cases[] = {
        {"Linux with fonts-liberation",
         FontSystem::Linux,
         {u"Liberation Mono", u"DejaVu Sans Mono"},
         u"Liberation Mono"},
        {"Linux without it", FontSystem::Linux, {u"DejaVu Sans Mono", u"Courier New"}, u""},
        {"Windows with Consolas", FontSystem::Windows, {u"Consolas", u"Courier New"}, u"Consolas"},
        {"Windows XP: Courier New only", FontSystem::Windows, {u"Courier New", u"Arial"}, u"Courier New"},
        {"Wine on Linux", FontSystem::Windows, {u"Liberation Mono", u"Tahoma"}, u"Liberation Mono"},
        {"Wine with both", FontSystem::Windows, {u"Liberation Mono", u"Courier New"}, u"Courier New"},
        {"nothing fixed-pitch", FontSystem::Windows, {u"Tahoma"}, u""},
    };
    for (const auto& c : cases) {
        // monospaceFamily is told what is installed through this predicate, so the cases need no
        // real fonts.
        const auto installed = [&](std::u16string_view family) {
            return c.installed.count(std::u16string(family)) > 0;
        };
        EXPECT_EQ(behaviour::monospaceFamily(c.system, installed), c.expected) << c.name;
    }
}
