#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Runs body(i) for every i in [first, last) on the machine's cores, in chunks
// of `grain` indexes taken in turn. body must touch only what index i owns.
// When bodies throw, the exception of the lowest index is rethrown after all
// chunks have finished (the others, before and after it, have run).
template <class Body> void ParallelFor(int first, int last, int grain, const Body& body) {
    if (last <= first)
        return;
    grain = std::max(grain, 1);
    const int chunks = (last - first + grain - 1) / grain;
    const int workers =
        std::min<int>(chunks, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::atomic<int> next{0};
    std::mutex failMutex;
    int failIndex = last;
    std::exception_ptr failure;
    auto run = [&] {
        for (int chunk = next++; chunk < chunks; chunk = next++) {
            const int begin = first + chunk * grain, end = std::min(last, begin + grain);
            for (int i = begin; i < end; ++i) {
                try {
                    body(i);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(failMutex);
                    if (i < failIndex) {
                        failIndex = i;
                        failure = std::current_exception();
                    }
                }
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers - 1));
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(run);
    run();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
