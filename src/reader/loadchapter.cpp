#include "loadchapter.h"

#include <cstring>
#include <string>

#include "failure.h"
#include "fileaccess.h"
#include "normalize.h"

namespace reader {

namespace {

[[noreturn]] void raiseOpenFailure(const char* path, int error) {
    throw core::Failure("Cannot open file \"" + expandPath(path) + "\". " + systemErrorText(error));
}

[[noreturn]] void raiseCapacity() { throw core::Failure("Text exceeds memo capacity"); }

}  // namespace

void LoadChapter(core::TextView& view, const char* path) {
    ReadResult file = readWholeFile(resolvePathCase(path), view.capacity());
    switch (file.status) {
    case ReadResult::Status::Ok: break;
    case ReadResult::Status::TooLarge: raiseCapacity();
    case ReadResult::Status::OpenFailed:
    case ReadResult::Status::ReadFailed: raiseOpenFailure(path, file.error);
    }

    // The view shows the text up to a zero byte.
    std::string& raw = file.bytes;
    raw.resize(core::cutAtZero(raw).size());

    const std::size_t length = core::normalisedLength(raw);
    if (length > view.capacity()) raiseCapacity();
    // Made CR LF where it lies, in the room readWholeFile left after the
    // bytes: never two copies of a large text at once.
    core::normaliseLineBreaksInPlace(raw, length);
    std::string text = std::move(raw);

    core::TextView::UpdateGuard noRepaint(view);
    const std::string_view shown = view.wholeText();
    if (text.size() == shown.size() && std::memcmp(text.data(), shown.data(), text.size()) == 0) return;
    view.setText(std::move(text));
}

}  // namespace reader

