#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/common/StartupWorker.h"

namespace {

// What the work hands over runs on the serving thread, in order, while the work waits for it;
// serving ends when the work does.
TEST(StartupWorker, HandOversRunOnTheServingThreadInOrder) {
    app::StartupWorker worker;
    const std::thread::id server = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnServer = true;
    bool workSawItself = false;
    worker.Start([&] {
        workSawItself = worker.InWork();
        for (int i = 0; i < 3; ++i) {
            const bool ran = worker.RunOnServer([&, i] {
                allOnServer = allOnServer && std::this_thread::get_id() == server && !worker.InWork();
                order.push_back(i);
            });
            EXPECT_TRUE(ran);
            order.push_back(10 + i);  // after the hand-over returned
        }
    });
    // The server comes late: the work waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    worker.ServeUntilDone();
    EXPECT_TRUE(workSawItself);
    EXPECT_TRUE(allOnServer);
    EXPECT_FALSE(worker.InWork());
    EXPECT_EQ(order, (std::vector<int>{0, 10, 1, 11, 2, 12}));
}

// A server that gives up (its window failed): a hand-over waiting for it, and every later one,
// returns false unrun, and the work still ends.
TEST(StartupWorker, AbandonedHandOversReturnUnrun) {
    app::StartupWorker worker;
    std::atomic<bool> waiting{false};
    int ran = 0;
    bool first = true, second = true;
    worker.Start([&] {
        waiting = true;
        first = worker.RunOnServer([&] { ++ran; });
        second = worker.RunOnServer([&] { ++ran; });
    });
    while (!waiting) std::this_thread::yield();
    worker.Abandon();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(ran, 0);
}

// What the work or a hand-over throws reaches the thread that catches it there.
TEST(StartupWorker, ExceptionsPassToTheirCaller) {
    {
        app::StartupWorker worker;
        bool caughtInWork = false;
        worker.Start([&] {
            try {
                worker.RunOnServer([] { throw std::runtime_error("from the hand-over"); });
            } catch (const std::runtime_error&) {
                caughtInWork = true;
            }
            throw std::logic_error("from the work");
        });
        EXPECT_THROW(worker.ServeUntilDone(), std::logic_error);
        EXPECT_TRUE(caughtInWork);
    }
    // Destroyed unserved: the work still ends, its throw dropped.
    app::StartupWorker worker;
    worker.Start([] { throw std::runtime_error("dropped"); });
}

}  // namespace
