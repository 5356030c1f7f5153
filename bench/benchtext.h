// Chapter-like Windows-1251 text for the benchmarks.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "chaptertext.h"

namespace bench {

using testsupport::cp;

// A chapter-like text of `size` bytes: Russian and Latin words in lines of
// 40 to 120 characters, now and then an empty line, every line ending in
// `lineBreak`.
inline std::string chapterText(std::size_t size, std::string_view lineBreak) {
    static const std::u16string words[] = {
        u"миссия", u"Отряд",   u"сценарий", u"триггер", u"Условие", u"объект", u"карта",    u"Событие",
        u"игрок",  u"ресурс",  u"таймер",   u"и",       u"в",       u"на",     u"для",      u"Vexlo",
        u"Builder", u"trigger", u"unit",    u"MapZone", u"script",  u"ЁЛКА",   u"ёж",       u"режим",
        u"уровень", u"задача", u"диалог",   u"файл",    u"Параметр", u"значение", u"(см.",  u"раздел),",
    };
    std::vector<std::string> bytes;
    for (const auto& w : words) bytes.push_back(cp(w));

    std::string text;
    text.reserve(size + 256);
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
    std::uniform_int_distribution<std::size_t> lineLength(40, 120);
    while (text.size() < size) {
        const std::size_t target = lineLength(rng);
        std::size_t line = 0;
        while (line < target) {
            const std::string& w = bytes[pick(rng)];
            if (line > 0) {
                text += ' ';
                ++line;
            }
            text += w;
            line += w.size();
        }
        text += lineBreak;
        if (rng() % 8 == 0) text += lineBreak;  // paragraph gap
    }
    text.resize(size);
    return text;
}

}  // namespace bench
