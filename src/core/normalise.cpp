#include "normalise.h"

#include <cstring>
#include <memory>

namespace core {

std::string_view cutAtZero(std::string_view raw) {
    const void* zero = std::memchr(raw.data(), 0, raw.size());
    if (!zero) return raw;
    return raw.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - raw.data()));
}

std::size_t normalisedLength(std::string_view raw) {
    std::size_t extra = 0;
    const char* p = raw.data();
    const char* end = p + raw.size();
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* stop = cr ? cr : end;
        // Every LF in [p, stop) is lone (not preceded by CR): one byte more each.
        for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(stop - q)))); ++q)
            ++extra;
        if (!cr) break;
        if (cr + 1 < end && cr[1] == '\n') {
            p = cr + 2;
        } else {
            ++extra;  // lone CR
            p = cr + 1;
        }
    }
    return raw.size() + extra;
}

namespace {

// Writes the normalised form of [p, end) to `out`, which has room for it
// (normalisedLength, at most twice as many bytes), and returns the end of
// what it wrote. Next CR and next LF are each searched again only once
// passed, so the pass stays linear and runs at memchr speed.
char* normaliseInto(const char* p, const char* const end, char* out) {
    auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* cr = find(p, '\r');
    const char* lf = find(p, '\n');
    while (p < end) {
        if (cr < p) cr = find(p, '\r');
        if (lf < p) lf = find(p, '\n');
        const char* q = cr < lf ? cr : lf;
        std::memcpy(out, p, static_cast<std::size_t>(q - p));
        out += q - p;
        if (q == end) break;
        *out++ = '\r';
        *out++ = '\n';
        p = (q == cr && q + 1 == lf) ? q + 2 : q + 1;
    }
    return out;
}

}  // namespace

void normaliseLineBreaks(std::string_view raw, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + normalisedLength(raw));
    normaliseInto(raw.data(), raw.data() + raw.size(), out.data() + start);
}

// The text is cut into blocks of a quarter megabyte, never between a CR and
// the LF after it, so that each block normalises on its own. The blocks are
// taken from the last to the first; each is normalised into a scratch buffer
// and copied to where its result belongs, right before the result of the
// block after it. That place is at or after where the block itself began
// (the text only grows), so only bytes already used are overwritten.
void normaliseLineBreaksInPlace(std::string& text, std::size_t length) {
    constexpr std::size_t kBlock = std::size_t{1} << 18;
    std::size_t to = text.size();
    if (length == to) return;
    text.resize(length);
    const std::unique_ptr<char[]> scratch(new char[2 * (kBlock + 1)]);
    char* const t = text.data();
    std::size_t resultStart = length;  // where the results of the blocks done so far begin
    while (to > 0) {
        std::size_t from = to > kBlock ? to - kBlock : 0;
        if (from > 0 && t[from - 1] == '\r' && t[from] == '\n') --from;
        const std::size_t n = static_cast<std::size_t>(normaliseInto(t + from, t + to, scratch.get()) - scratch.get());
        resultStart -= n;
        std::memmove(t + resultStart, scratch.get(), n);
        to = from;
    }
}

}  // namespace core
