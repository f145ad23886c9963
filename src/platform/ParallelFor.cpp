/*
 * A thread pool built on first use, sized once to WorkerCount() - 1, runs one callable on the
 * caller and on helper threads. Run queues one pointer to a stack Job per helper, runs the work
 * itself, removes the entries no helper took, and then waits until every helper that took one has
 * finished, so the Job outlives all its users. Each thread calls ClearUpperVectorState before the
 * work.
 */
#include "ParallelFor.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

struct Job {
    const std::function<void()>* work;
    // Changed only under mMutex; Run waits until both counts are equal.
    int started = 0;
    int finished = 0;
};

// Threads made once: making them for each call cost more than the work of a
// short loop, most of all on few cores.
class WorkerPool {
public:
    explicit WorkerPool(int threads) {
        for (int t = 0; t < threads; ++t)
            mThreads.emplace_back([this] { Serve(); });
    }

    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWork.notify_all();
        for (std::thread& thread : mThreads)
            thread.join();
    }

    void Run(int helpers, const std::function<void()>& work) {
        Job job{&work};
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // The same job is queued once per helper; each helper that wakes takes one entry.
            mQueue.insert(mQueue.end(), static_cast<size_t>(helpers), &job);
        }
        if (helpers == 1)
            mWork.notify_one();
        else
            mWork.notify_all();
        ClearUpperVectorState();
        work();
        std::unique_lock<std::mutex> lock(mMutex);
        // the caller's call has taken every chunk: helpers not yet started have nothing to do
        std::erase(mQueue, &job);
        mDone.wait(lock, [&] { return job.finished == job.started; });
    }

private:
    void Serve() {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWork.wait(lock, [this] { return mStop || !mQueue.empty(); });
            // Stop is checked before the queue, so entries still queued at shutdown are not run.
            if (mStop)
                return;
            Job* job = mQueue.front();
            mQueue.pop_front();
            ++job->started;
            lock.unlock();
            ClearUpperVectorState();
            (*job->work)();
            lock.lock();
            ++job->finished;
            mDone.notify_all();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mDone;
    std::deque<Job*> mQueue;
    bool mStop = false;
    std::vector<std::thread> mThreads;
};

} // namespace

#if defined(__x86_64__) || defined(__i386__)
namespace {

__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}

} // namespace

void ClearUpperVectorState() {
    // The processor check runs once, on the first call.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif

int WorkerCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask comes first; if it cannot be read, hardware_concurrency is used, with a
    // floor of 1.
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void RunOnWorkers(int helpers, const std::function<void()>& work) {
    // With 8 usable cores a request for 10 helpers becomes 7; with one core it becomes 0, and the
    // work runs inline without touching the pool.
    helpers = std::min(helpers, WorkerCount() - 1);
    if (helpers <= 0) {
        ClearUpperVectorState();
        work();
        return;
    }
    // Built on the first call that needs helpers and kept until the program exits.
    static WorkerPool pool(WorkerCount() - 1);
    pool.Run(helpers, work);
}
