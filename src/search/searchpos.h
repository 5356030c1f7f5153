// Where the next Find Next press starts looking.
#pragma once

#include <cstdint>

// The 0-based byte offset into the text view's text at which the next search
// step starts. One per program; a step that finds the term moves it one past
// the end of the occurrence, so an occurrence that begins right where the
// previous one ended is skipped.
extern std::int32_t SearchPos;
