#include "fileaccess.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utf8.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace reader {

namespace {

std::string trimMessage(std::string text) {
    while (!text.empty() && (text.back() == '.' || std::isspace(static_cast<unsigned char>(text.back())))) {
        text.pop_back();
    }
    return text;
}

// Capacity for a file of `size` bytes: the bytes and room to grow by a sixteenth.
std::size_t withRoomToGrow(std::size_t size) { return size + size / 16 + 64; }

// Most bytes asked of the system in one read.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// A file opened read-only, other readers allowed and writers refused where
// the system can; closed when this goes away, whatever happened.
class InputFile {
public:
    explicit InputFile(const std::string& path);  // error() tells whether it opened
    ~InputFile();
    InputFile(const InputFile&) = delete;  // one owner closes the file
    InputFile& operator=(const InputFile&) = delete;

    // The system's code for the last failure, 0 while there was none.
    int error() const { return error_; }
    // The size of a regular file. Anything else (a directory, a FIFO, a
    // device: reading could block or never end) is refused with error() set.
    bool regularFileSize(std::uint64_t& size);
    // Reads up to `size` bytes into `into`: how many came (0 at the end), or
    // -1 with error() set.
    std::int64_t read(char* into, std::size_t size);

private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    int error_ = 0;
};

}  // namespace

#ifdef _WIN32

// The program's texts and paths are UTF-8; the system's wide calls take and
// give UTF-16. Every conversion between the two is one of these.
namespace {

std::wstring toUtf16(const std::string& text) {
    const std::u16string wide = core::utf8::toUtf16(text);
    return std::wstring(wide.begin(), wide.end());
}

std::string toUtf8(const wchar_t* text, std::size_t length) {
    return core::utf8::fromUtf16(std::u16string(text, text + length));
}

std::string toUtf8(const std::wstring& text) { return toUtf8(text.data(), text.size()); }

// `path` with the system's own separator.
std::wstring nativePath(const std::string& path) {
    std::wstring native = toUtf16(path);
    std::replace(native.begin(), native.end(), L'/', L'\\');
    return native;
}

}  // namespace

// Windows file names ignore letter case already.
std::string resolvePathCase(const std::string& path) { return path; }

std::string expandPath(const std::string& path) {
    const std::wstring native = nativePath(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        // Too small a buffer gives the size needed; the current directory can
        // change in between, so ask until the answer fits.
        const DWORD n = GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return toUtf8(native);
        if (n < full.size()) {
            full.resize(n);
            return toUtf8(full);
        }
        full.resize(n);
    }
}

std::string systemErrorText(int error) {
    // In the language of the system's user interface.
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n != 0 ? toUtf8(text, n) : "System error " + std::to_string(error);
    if (text) LocalFree(text);
    return trimMessage(message);
}

namespace {

InputFile::InputFile(const std::string& path) {
    // A directory cannot be opened this way (that needs backup semantics): it
    // fails here with access denied.
    handle_ = CreateFileW(nativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) error_ = static_cast<int>(GetLastError());
}

InputFile::~InputFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool InputFile::regularFileSize(std::uint64_t& size) {
    if (GetFileType(handle_) != FILE_TYPE_DISK) {
        error_ = ERROR_INVALID_FUNCTION;
        return false;
    }
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(handle_, &bytes)) {
        error_ = static_cast<int>(GetLastError());
        return false;
    }
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
}

std::int64_t InputFile::read(char* into, std::size_t size) {
    DWORD got = 0;
    if (!ReadFile(handle_, into, static_cast<DWORD>(std::min(size, kLargestRead)), &got, nullptr)) {
        error_ = static_cast<int>(GetLastError());
        return -1;
    }
    return got;
}

}  // namespace

#else

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string expandPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::string cwd;
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return path;
        buffer.resize(buffer.size() * 2);
    }
    cwd = buffer.data();
    if (cwd.empty() || cwd.back() != '/') cwd.push_back('/');
    return cwd + path;
}

std::string systemErrorText(int error) { return trimMessage(std::strerror(error)); }

std::string resolvePathCase(const std::string& path) {
    const std::vector<std::string> parts = splitPath(path);
    std::string resolved = (!path.empty() && (path.front() == '/')) ? "/" : "";
    bool changed = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == "." || part == "..") {
            if (!part.empty()) resolved += part + (i + 1 < parts.size() ? "/" : "");
            continue;
        }
        const std::string exact = resolved + part;
        struct stat st {};
        std::string chosen = part;
        if (lstat(exact.c_str(), &st) != 0 && errno == ENOENT) {
            // Not there as spelled: look for the name in another letter case.
            DIR* dir = opendir(resolved.empty() ? "." : resolved.c_str());
            std::string best;
            if (dir) {
                while (const dirent* entry = readdir(dir)) {
                    const std::string name = entry->d_name;
                    if (equalsIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
                }
                closedir(dir);
            }
            if (best.empty()) return path;  // nothing matches: report the path as given
            chosen = best;
            changed = true;
        }
        resolved += chosen;
        if (i + 1 < parts.size()) resolved += "/";
    }
    return changed ? resolved : path;
}

namespace {

InputFile::InputFile(const std::string& path) {
    // Non-blocking so that opening a FIFO cannot wait for a writer. POSIX
    // has no way to refuse writers; the file is only ever read.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::regularFileSize(std::uint64_t& size) {
    struct stat st {};
    if (fstat(fd_, &st) != 0) {
        error_ = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // A directory reads as "Is a directory"; a FIFO, socket or device as
        // "No such device or address".
        error_ = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return false;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::int64_t InputFile::read(char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, std::min(size, kLargestRead));
        if (got >= 0) return got;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

}  // namespace

#endif

// Sets aside room for `size` bytes that are about to be written in one go.
// A large chapter's buffer is fresh memory, and with 4 KiB pages its first
// filling costs a page fault every 4 KiB (most of the time of reading a
// 100 MB file, and a third of reading a 10 MB one); where the system gives
// huge pages only on request, they are requested for it. Only the buffer's
// own whole 2 MiB pages are advised, and only in buffers of 4 MiB and more;
// the advice changes no content.
void reserveForFilling(std::string& buffer, std::size_t size) {
    buffer.reserve(size);
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLarge = std::size_t{4} << 20;
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (size < kLarge) return;
    const auto data = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t begin = (data + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (data + buffer.capacity()) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

ReadResult readWholeFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    InputFile file(path);
    std::uint64_t size = 0;
    if (file.error() != 0 || !file.regularFileSize(size)) {
        result.status = ReadResult::Status::OpenFailed;
        result.error = file.error();
        return result;
    }
    if (size > limit) {
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
    // Sized from the file's size; a file that grows while being read is
    // followed to its end, but never past the limit. Whether there is more
    // once the buffer is full is asked with a small read of its own: growing
    // the buffer for it would copy the whole file into one twice as large.
    reserveForFilling(result.bytes, withRoomToGrow(static_cast<std::size_t>(size)));
    result.bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    char more[4096];
    for (;;) {
        const bool full = done == result.bytes.size();
        if (full && result.bytes.size() > limit) break;
        const std::int64_t got =
            full ? file.read(more, sizeof more) : file.read(result.bytes.data() + done, result.bytes.size() - done);
        if (got < 0) {
            result.status = ReadResult::Status::ReadFailed;
            result.error = file.error();
            break;
        }
        if (got == 0) break;
        if (full) result.bytes.append(more, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
    }
    result.bytes.resize(std::min(done, result.bytes.size()));
    if (result.status == ReadResult::Status::Ok && result.bytes.size() > limit) {
        result.status = ReadResult::Status::TooLarge;
    }
    if (result.status != ReadResult::Status::Ok) {
        result.bytes.clear();
        result.bytes.shrink_to_fit();
    }
    return result;
}

}  // namespace reader
