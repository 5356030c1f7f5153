// The language of the program's own texts and of the chapters it shows, as a
// language tag. Front-ends hand it to screen readers so that they choose a
// voice that speaks it.
#pragma once

namespace core {

inline constexpr char kTextLanguage[] = "ru";

}  // namespace core
