#include "loadchapter.h"

#include <string>

#include "failure.h"
#include "fileaccess.h"
#include "normalise.h"

namespace reader {

namespace {

[[noreturn]] void raiseOpenFailure(const char* path, int error) {
    throw core::Failure("Cannot open file \"" + expandPath(path) + "\". " + systemErrorText(error));
}

[[noreturn]] void raiseCapacity() { throw core::Failure(core::kCapacityMessage); }

}  // namespace

void LoadChapter(core::TextView& view, const char* path) {
    ReadResult file = readWholeFile(resolvePathCase(path), view.capacity());
    switch (file.status) {
    case ReadResult::Status::Ok: break;
    case ReadResult::Status::TooLarge: raiseCapacity();
    case ReadResult::Status::OpenFailed:
    case ReadResult::Status::ReadFailed: raiseOpenFailure(path, file.error);
    }

    // Line breaks are made CR LF where the bytes lie, in the room
    // readWholeFile left after them: never two copies of a large text at once.
    std::string& text = file.bytes;
    core::TextView::UpdateGuard noRepaint(view);
    const std::string_view shown = view.wholeText();

    // The whole file, zero bytes and all, is compared with the text shown;
    // only then does the view cut it at a zero byte. No line break spans a
    // zero byte, so cutting before or after normalising gives the same text.
    // Only a text of the shown length needs normalising before the cut, and
    // that one fits the view.
    const std::size_t wholeLength = core::normalisedLength(text);
    if (wholeLength == shown.size()) {
        core::normaliseLineBreaksInPlace(text, wholeLength);
        if (text == shown) return;  // the same text: caret, selection and scroll stay
        text.resize(core::cutAtZero(text).size());
    } else {
        // The view shows the text up to a zero byte.
        const std::size_t kept = core::cutAtZero(text).size();
        const bool cut = kept < text.size();
        text.resize(kept);
        const std::size_t length = cut ? core::normalisedLength(text) : wholeLength;
        if (length > view.capacity()) raiseCapacity();
        core::normaliseLineBreaksInPlace(text, length);
    }
    view.setText(std::move(text));
}

}  // namespace reader

