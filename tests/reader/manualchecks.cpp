/*
 * Finds places where a chapter breaks the manual's writing rules and returns each as a readable
 * line. The encoding check works on the raw bytes; the heading, wrapping, reference and command
 * scans work on the lines splitLines cuts from them, where an index plus one is the line number
 * shown. Chapter text is matched in Windows-1251, where one byte is one character, and turned into
 * UTF-8 only for the message. The names commandNames collects can go on to nearDuplicateFindings,
 * which compares them in pairs. Nothing is kept between calls.
 */
#include "manualchecks.h"

#include <cstddef>

#include "cp1251.h"
#include "utf8.h"

namespace manual {
namespace {

std::string utf8(std::string_view cp1251) { return core::utf8::fromUtf16(core::cp1251::decode(cp1251)); }

std::string cp1251(std::string_view utf8text) {
    return core::cp1251::encode(core::utf8::toUtf16(utf8text)).value_or(std::string());
}

std::string at(std::size_t index, const std::string& what) { return "line " + std::to_string(index + 1) + ": " + what; }

// In Windows-1251 а to я fill 0xE0 to 0xFF, while ё sits apart at 0xB8. The parameter is unsigned
// because a signed char would make these bytes negative and fail the comparison.
bool isLower(unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0xE0 || c == 0xB8; }

// A letter, digit or '_' of a Windows-1251 word.
bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0xC0 ||
           c == 0xA8 || c == 0xB8;
}

// Beside printable ASCII and the Cyrillic letters: Ё ё « » — – … №.
bool isAllowed(unsigned char c) {
    // In UTF-8 а is D0 B0: D0 passes below as a letter, B0 does not, and that is how a file in the
    // wrong encoding shows. CR and LF never get here, as the caller handles them first.
    if (c >= 0x20 && c < 0x7F) return true;
    if (c >= 0xC0) return true;
    switch (c) {
    case 0xA8:
    case 0xB8:
    case 0xAB:
    case 0xBB:
    case 0x97:
    case 0x96:
    case 0x85:
    case 0xB9: return true;
    default: return false;
    }
}

// A line made of one repeated '=' or '-', at least three of them.
bool isUnderline(const std::string& line) {
    if (line.size() < 3 || (line[0] != '=' && line[0] != '-')) return false;
    return line.find_first_not_of(line[0]) == std::string::npos;
}

bool isProse(const std::string& line) { return !line.empty() && line[0] != ' ' && !isUnderline(line); }

}  // namespace

Findings encodingFindings(std::string_view bytes) {
    Findings found;
    std::size_t line = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            if (i + 1 == bytes.size() || bytes[i + 1] != '\n') found.push_back(at(line, "CR without LF"));
        } else if (c == '\n') {
            if (i == 0 || bytes[i - 1] != '\r') found.push_back(at(line, "LF without CR"));
            ++line;
        } else if (!isAllowed(c)) {
            found.push_back(at(line, "byte " + std::to_string(c) + " is no character of the manual's text"));
        }
    }
    // The size test comes first because size() - 2 would wrap round for a shorter text; an empty
    // text therefore gives this finding alone.
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") found.push_back("the last line has no CR LF");
    return found;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(current);
            current.clear();
            // Without this skip the LF of each CR LF would add an empty line and shift later line
            // numbers. Real empty lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            current += bytes[i];
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

Findings headingFindings(const std::vector<std::string>& lines) {
    Findings found;
    if (lines.size() < 2 || !isUnderline(lines[1]) || lines[1][0] != '=')
        found.push_back("the first line is no title underlined with \"=\"");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isUnderline(lines[i])) continue;
        // isProse turns away an empty or indented line and another underline, so the code below
        // has a real, non-empty heading.
        if (i == 0 || !isProse(lines[i - 1])) {
            found.push_back(at(i, "an underline under no heading"));
            continue;
        }
        const std::string& heading = lines[i - 1];
        if (lines[i][0] == '=' && i != 1) found.push_back(at(i, "\"=\" underlines a section: " + utf8(heading)));
        if (lines[i][0] == '-' && i == 1) found.push_back(at(i, "the title is underlined with \"-\""));
        // Byte counts serve as character counts here; in UTF-8 a Cyrillic heading would measure
        // twice its length.
        if (lines[i].size() != heading.size())
            found.push_back(at(i, "underline of " + std::to_string(lines[i].size()) + " under a heading of " +
                                      std::to_string(heading.size()) + ": " + utf8(heading)));
        for (unsigned char c : heading) {
            if (isLower(c)) {
                found.push_back(at(i - 1, "heading not in capitals: " + utf8(heading)));
                break;
            }
        }
    }
    return found;
}

Findings hardWrapFindings(const std::vector<std::string>& lines) {
    Findings found;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& next = lines[i + 1];
        if (isProse(lines[i]) && !next.empty() && isLower(static_cast<unsigned char>(next[0])))
            found.push_back(at(i + 1, "goes on a paragraph of the line before: " + utf8(next.substr(0, 40))));
        // Code is indented by four spaces; a line indented by fewer goes on a list item.
        const std::size_t indent = next.find_first_not_of(' ');
        // npos means an empty or all-space line. An indent of 2 marks a wrapped item, while 0 is
        // ordinary text and 4 is code. The line before is not looked at.
        if (indent != std::string::npos && indent > 0 && indent < 4)
            found.push_back(at(i + 1, "goes on a list item of the line before: " + utf8(next.substr(0, 40))));
    }
    return found;
}

Findings referenceFindings(const std::vector<std::string>& lines, const std::set<std::string>& captions) {
    Findings found;
    const std::string chapter = cp1251("глав");
    const std::string loose[] = {cp1251("следующей главе"), cp1251("предыдущей главе"), cp1251("в главе о "),
                                 cp1251("в главах о ")};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (const std::string& phrase : loose)
            if (line.find(phrase) != std::string::npos)
                found.push_back(at(i, "a chapter named by description: \"" + utf8(phrase) + "\""));
        for (std::size_t pos = line.find(chapter); pos != std::string::npos; pos = line.find(chapter, pos + 1)) {
            // Skips words that only contain the stem, as "Заглавие" does.
            if (pos > 0 && isWordByte(static_cast<unsigned char>(line[pos - 1]))) continue;
            std::size_t end = pos + chapter.size();
            while (end < line.size() && isWordByte(static_cast<unsigned char>(line[end]))) ++end;
            if (end + 1 >= line.size() || line[end] != ' ' || static_cast<unsigned char>(line[end + 1]) != 0xAB)
                continue;
            const std::size_t close = line.find('\xBB', end + 2);
            if (close == std::string::npos) {
                found.push_back(at(i, "an unclosed \xC2\xAB after " + utf8(line.substr(pos, end - pos))));
                continue;
            }
            // For "См. главу «Циклы»" end is 9, the space; the name starts at 11 and close is 16,
            // so 16 - 9 - 2 = 5 letters are taken.
            const std::string named = line.substr(end + 2, close - end - 2);
            if (!captions.count(named)) found.push_back(at(i, "no chapter is called \"" + utf8(named) + "\""));
        }
    }
    return found;
}

std::set<std::string> commandNames(const std::vector<std::string>& lines) {
    std::set<std::string> names;
    const auto isNameByte = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size();) {
            // A name may not begin inside a word or right after a dot, "*", "$", "%" or a quote:
            // in "$a.b" the "$" stops a and the dot stops b.
            const bool starts =
                line[i] >= 'a' && line[i] <= 'z' &&
                (i == 0 || (!isWordByte(static_cast<unsigned char>(line[i - 1])) && line[i - 1] != '.' &&
                            line[i - 1] != '*' && line[i - 1] != '$' && line[i - 1] != '%' && line[i - 1] != '\''));
            if (!starts) {
                ++i;
                continue;
            }
            std::size_t end = i;
            int parts = 0;
            for (;;) {
                while (end < line.size() && isNameByte(line[end])) ++end;
                ++parts;
                // A dot joins two parts only when a lower-case letter follows, so the full stop in
                // "actor.spawn." stays out of the name.
                if (end + 1 < line.size() && line[end] == '.' && line[end + 1] >= 'a' && line[end + 1] <= 'z') {
                    ++end;
                    continue;
                }
                break;
            }
            const std::string name = line.substr(i, end - i);
            // A name that runs into "*" stands for a group: "player.get_*" stops at the star,
            // "player.gadget.*" at the dot before it.
            const bool wildcard = (end < line.size() && line[end] == '*') ||
                                  (end + 1 < line.size() && line[end] == '.' && line[end + 1] == '*');
            const std::size_t dot = name.rfind('.');
            const std::string last = dot == std::string::npos ? "" : name.substr(dot + 1);
            const bool file = last == "vxs" || last == "vxb" || last == "log";
            if (parts > 1 && !wildcard && !file && name.back() != '_') names.insert(name);
            i = end;
        }
    }
    return names;
}

Findings nearDuplicateFindings(const std::set<std::string>& names) {
    // A name's parts, each without "is_" at its start.
    const auto parts = [](const std::string& name) {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = name.find('.', start);
            std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // rfind with position 0 tests the start alone, so "is_" further on in a part stays.
            // "actor.is_dead" becomes "actor" and "dead".
            if (part.rfind("is_", 0) == 0) part.erase(0, 3);
            result.push_back(part);
            if (end == std::string::npos) return result;
            start = end + 1;
        }
    };
    const auto plural = [](const std::string& a, const std::string& b) {
        return a == b + "s" || a == b + "es" || b == a + "s" || b == a + "es";
    };
    Findings found;
    // The set's order carries over and j starts after i, so a pair appears once, with the name
    // that sorts first in front.
    const std::vector<std::string> all(names.begin(), names.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto a = parts(all[i]);
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const auto b = parts(all[j]);
            // Equal part counts are also what keeps b[k] in range below.
            if (a.size() != b.size()) continue;
            bool alike = true;
            // Every part must be equal or differ by a plural ending; one other difference, as in
            // "actor.near" and "object.near", is enough to keep the names apart.
            for (std::size_t k = 0; k < a.size() && alike; ++k) alike = a[k] == b[k] || plural(a[k], b[k]);
            if (alike) found.push_back(all[i] + " / " + all[j]);
        }
    }
    return found;
}

}  // namespace manual
