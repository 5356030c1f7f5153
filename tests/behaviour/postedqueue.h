// The window's thread as a test sees it: functions posted to it wait in a
// queue until the test runs them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "searchall.h"

namespace fakes {

struct PostedQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> queue;

    behaviour::PostToWindowThread post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(f));
            posted.notify_all();
        };
    }
    // Runs what is posted until `done()` holds, waiting up to a minute for it.
    bool runUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            std::unique_lock lock(mutex);
            if (!posted.wait_until(lock, limit, [&] { return !queue.empty(); })) return false;
            auto f = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            f();
        }
        return true;
    }
    // Runs what has been posted so far.
    void runAll() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mutex);
            now.swap(queue);
        }
        for (auto& f : now) f();
    }
};

}  // namespace fakes
