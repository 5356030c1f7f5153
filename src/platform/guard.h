// Every event handler runs inside guarded(): a failure it raises ends the
// handler and is shown in the error box, and the program carries on.
#pragma once

#include <exception>
#include <utility>

#include <QString>

#include "failure.h"
#include "messages.h"

namespace platform {

template <class Handler>
void guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const core::Failure& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (const std::bad_alloc&) {
        showErrorBox(QStringLiteral("Out of memory"));
    }
}

}  // namespace platform
