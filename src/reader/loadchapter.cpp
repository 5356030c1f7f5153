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

ChapterText readChapterAsShown(const char* path, std::size_t capacity) {
    ReadResult file = readWholeFile(resolvePathCase(path), capacity);
    ChapterText chapter{file.status, file.error, {}, false};
    if (file.status != ReadResult::Status::Ok) return chapter;
    // Cut at a zero byte, then every line break made CR LF where the bytes
    // lie, in the room readWholeFile left after them: never two copies of a
    // large text at once. No line break spans a zero byte, so the order is
    // free; cutting first leaves less to look at.
    std::string& text = file.bytes;
    const std::size_t kept = core::cutAtZero(text).size();
    chapter.cutAtZero = kept < text.size();
    text.resize(kept);
    const std::size_t length = core::normalisedLength(text);
    if (length > capacity) {
        chapter.status = ReadResult::Status::TooLarge;
        return chapter;
    }
    core::normaliseLineBreaksInPlace(text, length);
    chapter.text = std::move(text);
    return chapter;
}

void LoadChapter(core::TextView& view, const char* path) {
    ChapterText chapter = readChapterAsShown(path, view.capacity());
    switch (chapter.status) {
    case ReadResult::Status::Ok: break;
    case ReadResult::Status::TooLarge: raiseCapacity();
    case ReadResult::Status::OpenFailed:
    case ReadResult::Status::ReadFailed: raiseOpenFailure(path, chapter.error);
    }
    core::TextView::UpdateGuard noRepaint(view);
    // A text equal to the one shown leaves caret, selection and scroll as
    // they are; a file that held a zero byte is never the same text (the
    // view never shows a zero byte, so the whole file cannot equal it).
    if (!chapter.cutAtZero && chapter.text == view.wholeText()) return;
    view.setText(std::move(chapter.text));
}

}  // namespace reader
