#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

// The cores this process may run on (its affinity mask, so a program started
// on 2 of 8 cores counts 2), at least 1.
int WorkerCount();

// Marks the upper halves of the AVX registers unused (vzeroupper) on a
// processor that has them; changes no value the program reads. Library code
// run at start-up leaves them in use, threads made later inherit that, and
// then each of our SSE instructions waits on a merge with them and each call
// into the maths library's AVX code pays a state change: the evaluation ran
// up to eight times slower.
void ClearUpperVectorState();

// Runs work() on the calling thread and on up to `helpers` threads of one pool
// that lives as long as the program, and returns when every call has ended.
// Helpers still queued when the caller's own call ends are dropped, so a call
// from inside work(), or from several threads at once, never waits on a thread
// that is not running. Each thread clears the upper vector state first.
void RunOnWorkers(int helpers, const std::function<void()>& work);

// Runs body(i) for every i in [first, last) on the process's cores, in chunks
// of `grain` indexes taken in turn. body must touch only what index i owns.
// When bodies throw, the exception of the lowest index is rethrown after all
// chunks have finished (the others, before and after it, have run).
template <class Body> void ParallelFor(int first, int last, int grain, const Body& body) {
    if (last <= first)
        return;
    grain = std::max(grain, 1);
    const int chunks = (last - first + grain - 1) / grain;
    const int workers = std::min(chunks, WorkerCount());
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
    RunOnWorkers(workers - 1, run);
    if (failure)
        std::rethrow_exception(failure);
}
