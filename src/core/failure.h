// The one failure type of the program. A handler that cannot complete raises
// it; the event loop's guard shows its message in the error box and the
// program carries on.
#pragma once

#include <stdexcept>
#include <string>

namespace core {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// The failure when a text does not fit into the text view.
inline constexpr const char* kCapacityMessage = "Text exceeds memo capacity";

}  // namespace core
