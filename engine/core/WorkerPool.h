#pragma once
// A few threads that share out one job at a time with the calling thread, for work that
// splits into many independent pieces (a frame's pixels, say). The threads sleep between
// jobs. The web build has no threads: there the caller does every piece itself.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumen {

class WorkerPool {
public:
    /// The piece to do and which thread does it (0 = the caller, 1.. the workers), so a piece
    /// can use scratch memory of its thread's own.
    using Piece = std::function<void(size_t piece, int thread)>;

    /// `workers` threads besides the caller (0: the caller does everything).
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The caller and the workers: how many pieces can run at once.
    int Threads() const { return static_cast<int>(threads_.size()) + 1; }
    /// Runs `piece` for 0..count-1 in no set order and returns when every one is done.
    void Run(size_t count, const Piece& piece);

    /// Workers worth starting on this machine besides the caller.
    static int WorkersForThisMachine();

private:
    void Work(int thread);
    void TakePieces(int thread);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const Piece* piece_ = nullptr;
    size_t count_ = 0;
    std::atomic<size_t> next_{0};
    uint64_t job_ = 0;  ///< counts the jobs handed out, so a worker knows a new one from the last
    int busy_ = 0;      ///< workers still inside the current job
    bool stopping_ = false;
};

}  // namespace lumen
