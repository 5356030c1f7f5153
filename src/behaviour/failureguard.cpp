#include "failureguard.h"

#include "utf8.h"

namespace behaviour {

std::u16string errorBoxText(std::string_view message) {
    std::u16string text = core::utf8::toUtf16(message);
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

}  // namespace behaviour
