#include "fileaccess.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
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
    while (!text.empty() && (text.back() == '.' || std::isspace(static_cast<unsigned char>(text.back())))) text.pop_back();
    return text;
}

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

// Capacity for a file of `size` bytes: the bytes and room to grow by a sixteenth.
std::size_t withRoomToGrow(std::size_t size) { return size + size / 16 + 64; }

}  // namespace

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

#ifdef _WIN32

// Windows file names ignore letter case already.
std::string resolvePathCase(const std::string& path) { return path; }

std::string expandPath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    char buffer[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(native.c_str(), sizeof buffer, buffer, nullptr);
    if (n == 0 || n >= sizeof buffer) return native;
    return std::string(buffer, n);
}

std::string systemErrorText(int error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = n ? std::string(text, n) : std::string("System error ") + std::to_string(error);
    if (text) LocalFree(text);
    return trimMessage(message);
}

ReadResult readWholeFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    HANDLE file = CreateFileA(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.status = ReadResult::Status::OpenFailed;
        result.error = static_cast<int>(GetLastError());
        return result;
    }
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        result.status = ReadResult::Status::OpenFailed;
        result.error = ERROR_INVALID_FUNCTION;
        return result;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        CloseHandle(file);
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
    reserveForFilling(result.bytes, withRoomToGrow(static_cast<std::size_t>(size.QuadPart)));
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    char more[4096];  // asks whether the file grew while being read
    for (;;) {
        const bool full = done == result.bytes.size();
        if (full && result.bytes.size() > limit) break;
        DWORD got = 0;
        const DWORD want = full ? DWORD{sizeof more}
                                : static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - done, 1u << 30));
        if (!ReadFile(file, full ? more : result.bytes.data() + done, want, &got, nullptr)) {
            result.status = ReadResult::Status::ReadFailed;
            result.error = static_cast<int>(GetLastError());
            break;
        }
        if (got == 0) break;
        if (full) result.bytes.append(more, got);
        done += got;
    }
    CloseHandle(file);
    result.bytes.resize(std::min(done, result.bytes.size()));
    if (result.status == ReadResult::Status::Ok && result.bytes.size() > limit) result.status = ReadResult::Status::TooLarge;
    if (result.status != ReadResult::Status::Ok) result.bytes.clear();
    return result;
}

#else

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

ReadResult readWholeFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    // Non-blocking so that opening a FIFO cannot wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.status = ReadResult::Status::OpenFailed;
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory reads as "Is a directory"; a FIFO, socket or device,
        // which could block or never end, as "No such device or address".
        const int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        result.status = ReadResult::Status::OpenFailed;
        result.error = error;
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    // Sized from fstat; a file that grows while being read is followed to its
    // end, but never past the limit. Whether there is more once the buffer
    // is full is asked with a small read of its own: growing the buffer for
    // it would copy the whole file into one twice as large.
    reserveForFilling(result.bytes, withRoomToGrow(static_cast<std::size_t>(st.st_size)));
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    char more[4096];
    for (;;) {
        const bool full = done == result.bytes.size();
        if (full && result.bytes.size() > limit) break;
        const ssize_t got = full ? ::read(fd, more, sizeof more)
                                 : ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadResult::Status::ReadFailed;
            result.error = errno;
            break;
        }
        if (got == 0) break;
        if (full) result.bytes.append(more, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    result.bytes.resize(std::min(done, result.bytes.size()));
    if (result.status == ReadResult::Status::Ok && result.bytes.size() > limit) result.status = ReadResult::Status::TooLarge;
    if (result.status != ReadResult::Status::Ok) {
        result.bytes.clear();
        result.bytes.shrink_to_fit();
    }
    return result;
}

#endif

}  // namespace reader
