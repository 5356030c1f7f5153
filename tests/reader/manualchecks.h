// Checks over the text of a chapter, as its file holds it (Windows-1251
// bytes): the rules that keep the manual agreeing with itself and readable at
// any width. Each check returns its findings as readable UTF-8 lines ("line
// 12: ..."); an empty list means the text keeps the rule.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace manual {

using Findings = std::vector<std::string>;

// The text is Windows-1251 Russian with CR LF line breaks: every line ends in
// CR LF (the last one too), no lone CR or LF, no control character, and only
// the characters a Russian text of this manual uses (a file saved as UTF-8
// shows here as letters outside that set).
Findings encodingFindings(std::string_view bytes);

// Lines of the text without their breaks (any of CR LF, CR, LF ends a line).
std::vector<std::string> splitLines(std::string_view bytes);

// Headings: the first line is the title, underlined with "="; every other
// heading is underlined with "-"; an underline is exactly as long as its
// heading, and a heading is written in capitals.
Findings headingFindings(const std::vector<std::string>& lines);

// No paragraph is broken into short lines: a line of prose (not indented, not
// an underline) followed by a line that begins with a lower-case letter is a
// fragment of a wrapped paragraph; a line indented by one to three spaces
// (code is indented by four) is the rest of a wrapped list item.
Findings hardWrapFindings(const std::vector<std::string>& lines);

// A reference to a chapter ("см. главу «…»") names a caption exactly as its
// entry shows it (without the entry's leading space), and no reference points
// to a chapter by description ("в следующей главе", "в главе о …").
// `captions` are Windows-1251.
Findings referenceFindings(const std::vector<std::string>& lines, const std::set<std::string>& captions);

// The script commands the text names: every dotted name such as
// "actor.spawn" (file names such as "first.vxs" are not commands).
std::set<std::string> commandNames(const std::vector<std::string>& lines);

// Pairs of names that differ only by a plural ending ("player.control" and
// "player.controls") or an "is_" prefix ("actor.dead" and "actor.is_dead"),
// each pair as "a / b".
Findings nearDuplicateFindings(const std::set<std::string>& names);

}  // namespace manual
