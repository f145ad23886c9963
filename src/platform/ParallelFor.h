#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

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

// Runs produce(i) for every i in [first, last) on the process's cores, in
// chunks of `grain` indexes taken in turn, and consume(i) for every i in
// order on the calling thread as soon as its chunk is produced, so consuming
// overlaps producing. At most `window` indexes (a whole number of chunks) are
// produced from the chunk being consumed on: produce(i) may write into a slot
// (i - first) % window that consume(i) then reads. The calling thread
// produces too while it waits. An exception of produce stops the run when its
// chunk's turn to be consumed comes, one of consume at once; it is rethrown
// after the other threads have stopped. A window smaller than one chunk
// throws std::invalid_argument before anything is produced.
template <class Produce, class Consume>
void ParallelInOrder(int first, int last, int grain, int window, const Produce& produce, const Consume& consume) {
    grain = std::max(grain, 1);
    // a chunk larger than the window would overwrite slots before they are consumed
    if (window < grain)
        throw std::invalid_argument("ParallelInOrder: the window is smaller than a chunk");
    if (last <= first)
        return;
    const int chunks = (last - first + grain - 1) / grain;
    const int ahead = window / grain; // at least 1: checked above
    // under mutex: the next chunk to produce, the chunks consumed, which are produced
    std::mutex mutex;
    std::condition_variable changed;
    int next = 0;
    int consumed = 0;
    bool stop = false;
    std::vector<char> produced(static_cast<size_t>(chunks), 0);
    int failChunk = chunks;
    std::exception_ptr failure;
    const auto fail = [&](int chunk) { // with mutex held
        if (chunk < failChunk) {
            failChunk = chunk;
            failure = std::current_exception();
        }
    };
    // Produces chunks while one lies within the limit that `limit` gives (mutex
    // held), only one when `once`; returns with the mutex held.
    const auto produceWithin = [&](std::unique_lock<std::mutex>& lock, const auto& limit, bool once) {
        for (bool more = true; more && !stop && next < chunks && next < limit(); more = !once) {
            const int chunk = next++;
            lock.unlock();
            try {
                const int begin = first + chunk * grain, end = std::min(last, begin + grain);
                for (int i = begin; i < end; ++i)
                    produce(i);
                lock.lock();
            } catch (...) {
                lock.lock();
                fail(chunk);
            }
            produced[static_cast<size_t>(chunk)] = 1;
            changed.notify_all();
        }
    };
    const std::thread::id caller = std::this_thread::get_id();
    const auto work = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (std::this_thread::get_id() != caller) {
            while (!stop && next < chunks) {
                produceWithin(lock, [&] { return consumed + ahead; }, false);
                // the window is full: wait for the consumer
                changed.wait(lock, [&] { return stop || next >= chunks || next < consumed + ahead; });
            }
            return;
        }
        for (int c = 0; c < chunks && !stop; ++c) {
            while (!produced[static_cast<size_t>(c)]) {
                // the calling thread turns back to consuming as soon as its chunk is there
                produceWithin(lock, [&] { return c + ahead; }, true);
                changed.wait(lock, [&] {
                    return produced[static_cast<size_t>(c)] || (next < chunks && next < c + ahead);
                });
            }
            if (failChunk == c)
                break;
            lock.unlock();
            const int begin = first + c * grain, end = std::min(last, begin + grain);
            try {
                for (int i = begin; i < end; ++i)
                    consume(i);
                lock.lock();
            } catch (...) {
                lock.lock();
                fail(-1);
                break;
            }
            consumed = c + 1;
            changed.notify_all();
        }
        stop = true;
        changed.notify_all();
    };
    RunOnWorkers(std::min(chunks, WorkerCount()) - 1, work);
    if (failure)
        std::rethrow_exception(failure);
}
