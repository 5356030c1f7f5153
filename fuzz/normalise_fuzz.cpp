// Line-break normalisation of a chapter's bytes, checked against the rule
// written out byte by byte: CR LF, lone CR and lone LF each become CR LF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzsupport.h"
#include "normalise.h"

namespace {

std::string plainNormalise(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (raw[i] == '\r' || raw[i] == '\n') {
            out += "\r\n";
        } else {
            out += raw[i];
        }
    }
    return out;
}

// Every CR is followed by LF and every LF preceded by CR.
bool onlyCrLfPairs(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);

    const std::string expected = plainNormalise(raw);
    const std::string out = core::normaliseLineBreaks(raw);
    FUZZ_CHECK(out == expected);
    FUZZ_CHECK(core::normalisedLength(raw) == expected.size());
    FUZZ_CHECK(onlyCrLfPairs(out));

    // It appends: what the string held stays in front, even a lone CR.
    std::string appended = "text\r";
    core::normaliseLineBreaks(raw, appended);
    FUZZ_CHECK(appended == "text\r" + expected);

    // Normalised text is a fixed point.
    FUZZ_CHECK(core::normalisedLength(out) == out.size());
    FUZZ_CHECK(core::normaliseLineBreaks(out) == out);

    // The shown part ends at the first zero byte, as a view of the same bytes.
    const std::string_view shown = core::cutAtZero(raw);
    FUZZ_CHECK(shown.data() == raw.data());
    FUZZ_CHECK(shown == raw.substr(0, raw.find('\0')));
    return 0;
}
