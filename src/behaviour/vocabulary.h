// The words the program's boxes and failures use, and the reader's answers
// to its question: each front-end shows them, none of them spells them.
#pragma once

#include <string_view>

namespace behaviour {

// The reader's answer to the confirmation box.
enum class Answer { Yes, No, Cancel };

// The confirmation box's title and buttons, in English whatever the
// system's language; "&" marks the button's access key.
inline constexpr std::u16string_view kConfirmTitle = u"Confirm";
inline constexpr std::u16string_view kYesButton = u"&Yes";
inline constexpr std::u16string_view kNoButton = u"&No";
inline constexpr std::u16string_view kCancelButton = u"Cancel";

// The failure when the system has no timer left to give.
inline constexpr const char* kNoTimerMessage = "Not enough timers available";

}  // namespace behaviour
