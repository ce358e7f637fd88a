/*
 * Spreads calls of one function over the worker threads and the caller, which takes part as thread
 * 0. Run publishes the job under the mutex and wakes the workers; all threads then claim indices
 * from a shared counter until it passes the count. Run returns once every worker has checked out.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace lumen {

WorkerPool::WorkerPool(int workers) {
#ifndef __EMSCRIPTEN__
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
#endif
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int WorkerPool::WorkersForThisMachine() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 7 workers, leaving one for the caller; an unknown count of 0 clamps to
    // none.
    return std::clamp(cores - 1, 0, 15);
#endif
}

void WorkerPool::Run(size_t count, const Piece& piece) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (size_t i = 0; i < count; ++i) piece(i, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        piece_ = &piece;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(threads_.size());
        ++job_;
    }
    wake_.notify_all();
    TakePieces(0);
    std::unique_lock lock(mutex_);
    // Waits for workers, not just pieces: a late one may still read piece_ and count_.
    done_.wait(lock, [this] { return busy_ == 0; });
    piece_ = nullptr;
}

void WorkerPool::TakePieces(int thread) {
    for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_; i = next_.fetch_add(1, std::memory_order_relaxed))
        (*piece_)(i, thread);
}

void WorkerPool::Work(int thread) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing job numbers catches a job posted before this wait began.
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_) return;
            seen = job_;
        }
        TakePieces(thread);
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace lumen
