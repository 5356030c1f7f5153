#include "stopflag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(StopFlag, ATokenSeesItsOwnSourcesRequestOnly) {
    EXPECT_FALSE(core::StopToken{}.stop_requested());

    core::StopSource first;
    core::StopSource second;
    const core::StopToken early = first.get_token();  // taken before the request
    const core::StopToken other = second.get_token();
    EXPECT_FALSE(early.stop_requested());
    first.request_stop();
    EXPECT_TRUE(first.stop_requested());
    EXPECT_TRUE(early.stop_requested());
    EXPECT_TRUE(first.get_token().stop_requested());
    EXPECT_FALSE(other.stop_requested());
    EXPECT_FALSE(second.stop_requested());

    // A source made anew (as for the next piece of work) starts unasked,
    // while the tokens of the old one stay stopped.
    first = core::StopSource();
    EXPECT_FALSE(first.get_token().stop_requested());
    EXPECT_TRUE(early.stop_requested());
}

TEST(StopFlag, TheRequestOutlivesItsSourceAndReachesAnotherThread) {
    core::StopToken token;
    std::atomic<bool> started{false};
    std::thread worker;
    {
        core::StopSource source;
        token = source.get_token();
        worker = std::thread([t = source.get_token(), &started] {
            started = true;
            while (!t.stop_requested()) std::this_thread::yield();
        });
        while (!started) std::this_thread::yield();
        source.request_stop();
    }
    worker.join();  // would hang if the request never reached the thread
    EXPECT_TRUE(token.stop_requested());
}
