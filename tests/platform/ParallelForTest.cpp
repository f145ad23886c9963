#include "ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace {

// Kernel thread ids, which a new thread never shares with an ended one soon after.
std::set<pid_t> ThreadsOf(const std::function<void(const std::function<void(int)>&)>& loop) {
    std::mutex mutex;
    std::set<pid_t> threads;
    loop([&](int) {
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(gettid());
    });
    return threads;
}

} // namespace

// Regression: every call made and ended threads of its own, which cost more
// than a short loop's work on two cores.
TEST(ParallelFor, CallsShareThreadsMadeOnce) {
    const std::set<pid_t> threads = ThreadsOf([](const std::function<void(int)>& body) {
        for (int call = 0; call < 50; ++call)
            ParallelFor(0, 4096, 16, [&](int i) {
                body(i);
                std::this_thread::yield();
            });
    });
    EXPECT_LE(threads.size(), static_cast<size_t>(WorkerCount()));
}

// Regression: a program started on 1 core of many ran as many threads as the
// machine has cores on it.
TEST(ParallelFor, WorkersFollowTheCoresTheProcessMayUse) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(WorkerCount(), CPU_COUNT(&all));
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(WorkerCount(), 1);
    const std::set<pid_t> threads = ThreadsOf(
        [](const std::function<void(int)>& body) { ParallelFor(0, 4096, 16, [&](int i) { body(i); }); });
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(threads, std::set<pid_t>{gettid()});
}

// Loops inside loops and loops on several threads at once all finish, each
// index run once: no call waits on a helper that never starts.
TEST(ParallelFor, NestedAndSimultaneousCallsFinish) {
    constexpr int Outer = 64, Inner = 500;
    std::vector<std::atomic<int>> runs(4 * Outer * Inner);
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&, c] {
            ParallelFor(0, Outer, 1, [&](int o) {
                ParallelFor(0, Inner, 7,
                            [&](int i) { ++runs[static_cast<size_t>((c * Outer + o) * Inner + i)]; });
            });
        });
    for (std::thread& caller : callers)
        caller.join();
    int wrong = 0;
    for (const auto& count : runs)
        wrong += count != 1;
    EXPECT_EQ(wrong, 0);
}

// Every index is produced once and consumed once, in order, after its own
// production and before the slot it wrote is written again.
TEST(ParallelInOrder, ConsumesEachProducedIndexInOrder) {
    struct Case {
        const char* name;
        int first, last, grain, window;
    };
    const Case cases[] = {{"Many", 3, 5003, 16, 64}, {"OneChunk", 0, 10, 16, 16}, {"Empty", 5, 5, 4, 8},
                          {"WindowOfOneChunk", 0, 999, 7, 7},
                          {"WindowNotWholeChunks", 0, 2000, 10, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> written(static_cast<size_t>(c.window), -1);
        std::vector<std::atomic<int>> produced(static_cast<size_t>(c.last));
        std::vector<int> order;
        ParallelInOrder(
            c.first, c.last, c.grain, c.window,
            [&](int i) {
                ++produced[static_cast<size_t>(i)];
                written[static_cast<size_t>((i - c.first) % c.window)] = i;
            },
            [&](int i) {
                EXPECT_EQ(written[static_cast<size_t>((i - c.first) % c.window)], i);
                order.push_back(i);
            });
        std::vector<int> expected;
        for (int i = c.first; i < c.last; ++i)
            expected.push_back(i);
        EXPECT_EQ(order, expected);
        int wrong = 0;
        for (int i = c.first; i < c.last; ++i)
            wrong += produced[static_cast<size_t>(i)] != 1;
        EXPECT_EQ(wrong, 0);
    }
}

// A failure stops the consuming where it arises and reaches the caller: one
// of produce when its chunk's turn comes (nothing of that chunk consumed), one
// of consume at once.
TEST(ParallelInOrder, FailuresStopTheConsumingAndReachTheCaller) {
    std::vector<int> consumed;
    EXPECT_THROW(ParallelInOrder(
                     0, 1000, 10, 40,
                     [](int i) {
                         if (i == 537)
                             throw std::runtime_error("produce");
                     },
                     [&](int i) { consumed.push_back(i); }),
                 std::runtime_error);
    ASSERT_EQ(consumed.size(), 530u);
    EXPECT_EQ(consumed.back(), 529);

    consumed.clear();
    try {
        ParallelInOrder(0, 1000, 10, 40, [](int) {}, [&](int i) {
            consumed.push_back(i);
            if (i == 42)
                throw std::runtime_error("consume");
        });
        ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "consume");
    }
    EXPECT_EQ(consumed.back(), 42);
}

// Regression: a window smaller than one chunk let a chunk overwrite the slots
// of indexes not yet consumed. It is refused before anything runs.
TEST(ParallelInOrder, AWindowSmallerThanAChunkIsRefused) {
    struct Case {
        const char* name;
        int grain, window;
    };
    const Case cases[] = {{"SmallerWindow", 16, 15}, {"NoWindow", 4, 0}, {"NegativeWindow", 1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        EXPECT_THROW(ParallelInOrder(0, 100, c.grain, c.window, [&](int) { ++calls; }, [&](int) { ++calls; }),
                     std::invalid_argument);
        EXPECT_EQ(calls, 0);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

namespace {

// XGETBV 1 tells which register states are in use; bit 2: the upper halves of the AVX registers.
bool CanReadUpperState() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4) != 0;
}

__attribute__((target("xsave"))) bool UpperStateInUse() {
    return (_xgetbv(1) & 4) != 0;
}

// As library code that writes a 256-bit register and returns without vzeroupper.
void UseUpperState() {
    asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

} // namespace

// Regression: start-up library code left the upper halves of the AVX registers
// in use, threads made later inherited that, and the evaluation's SSE code and
// its calls into the maths library ran up to eight times slower.
TEST(ParallelFor, BodiesRunWithTheUpperVectorStateClear) {
    if (!CanReadUpperState())
        GTEST_SKIP() << "the processor does not report the AVX state in use";
    for (const int count : {1, 4 * WorkerCount()}) {
        SCOPED_TRACE(count);
        // bodies that leave the state in use on every thread of the pool, then a caller that does
        ParallelFor(0, count, 1, [](int) { UseUpperState(); });
        UseUpperState();
        std::atomic<int> inUse{0};
        ParallelFor(0, count, 1, [&](int) { inUse += UpperStateInUse(); });
        EXPECT_EQ(inUse, 0);
    }
}
#endif
