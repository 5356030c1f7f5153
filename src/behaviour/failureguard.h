// Every handler decision runs inside guarded(): a failure it raises ends it
// where it stands and is shown in the error box; the program then carries on
// with whatever state the handler had reached.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "failure.h"
#include "frontend.h"

namespace behaviour {

// UTF-8 to UTF-16; a byte that does not begin a well-formed sequence becomes
// U+FFFD, so that a message with a stray byte still reaches the reader.
std::u16string fromUtf8(std::string_view s);

// The error box's text for a failure's message (UTF-8): the message, with a
// full stop appended when it is not empty and its last character sorts after
// ".".
std::u16string errorBoxText(std::string_view message);

template <class Handler>
void guarded(Boxes& boxes, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const core::Failure& failure) {
        boxes.showError(errorBoxText(failure.what()));
    } catch (const std::bad_alloc&) {
        boxes.showError(errorBoxText("Out of memory"));
    }
}

}  // namespace behaviour
