// A request to stop, asked by one thread and seen by others: work that runs
// long (a search over many megabytes) looks at its StopToken now and then
// and ends early once the StopSource it came from has asked. Standard C++
// only, and no newer than every standard library the program is built with.
#pragma once

#include <atomic>
#include <memory>

namespace core {

// What the working thread looks at. A default-made token is never asked to
// stop; a token from a StopSource sees that source's request, also after the
// source itself is gone.
class StopToken {
public:
    StopToken() = default;
    bool stop_requested() const noexcept { return flag_ && flag_->load(std::memory_order_acquire); }

private:
    friend class StopSource;
    explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> flag_;
};

// Who asks. The request cannot be taken back: a new piece of work takes a new
// source.
class StopSource {
public:
    StopSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    void request_stop() noexcept { flag_->store(true, std::memory_order_release); }
    bool stop_requested() const noexcept { return flag_->load(std::memory_order_acquire); }
    StopToken get_token() const { return StopToken(flag_); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace core
