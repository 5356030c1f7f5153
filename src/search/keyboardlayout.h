// The Russian reader's most common slip: a term typed with the keyboard in
// the other layout. The Russian layout (ЙЦУКЕН) and the Latin one (QWERTY)
// share the keys; this reads the keys pressed in the other layout.
#pragma once

#include <string>
#include <string_view>

namespace search {

// The term as the same keys type it in the other layout: with a Cyrillic
// letter in it, Cyrillic is read as the Latin layout's keys ("ьфсршту" ->
// "machine", "фсещкютуфк" -> "actor.near"); otherwise Latin letters and the
// punctuation keys that carry Russian letters ([ ] ; ' , . ` and their
// shifted forms, but not the quote that marks a phrase) are read as the
// Russian layout's ("vfibyf" -> "машина"). Every other character stays.
std::u16string switchLayout(std::u16string_view term);

}  // namespace search
