// The reader's only contact with the file system: resolving a chapter path
// (letter case ignored in names), opening a file read-only and reading it
// whole. All platform calls of the program's file access live in
// fileaccess.cpp, which has a POSIX and a Windows branch. Paths and texts
// are UTF-8 on every system (Windows is spoken to in UTF-16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reader {

// `path` (relative, '/'-separated) expanded against the current directory,
// as shown in error messages.
std::string expandPath(const std::string& path);

// The path of an existing file that `path` names when letter case in its
// directory and file names is ignored: each component is taken as spelled
// when that name exists, else the one entry of its directory that matches it
// without regard to case (several such: the first in byte order). Returns
// `path` unchanged when no component needs a change or nothing matches.
std::string resolvePathCase(const std::string& path);

// The operating system's description of an error code (errno, or Windows'
// GetLastError), in the system's language, without trailing full stops and
// white space.
std::string systemErrorText(int error);

// Sets aside room in `buffer` for `size` bytes about to be written in one go,
// asking the system for large pages where that makes the first filling of a
// big buffer cheaper. Changes no content.
void reserveForFilling(std::string& buffer, std::size_t size);

// What happened when a file was read.
struct ReadResult {
    enum class Status { Ok, OpenFailed, TooLarge, ReadFailed };
    Status status = Status::Ok;
    int error = 0;      // system error code for OpenFailed / ReadFailed
    std::string bytes;  // the file's bytes when Ok, with room to grow (see readWholeFile)
};

// Opens `path` read-only (other readers allowed, writers refused where the
// system can), refuses what is not a regular file (a directory, a FIFO, a
// device: nothing can block the caller), and reads it whole. A file larger
// than `limit` bytes is refused as TooLarge from its size alone, before it is
// read. The file is always closed before returning. The bytes come with
// spare capacity of a sixteenth of their size, set aside but not touched, so
// that they can grow in place (LoadChapter makes lone line breaks CR LF there).
ReadResult readWholeFile(const std::string& path, std::size_t limit);

}  // namespace reader
