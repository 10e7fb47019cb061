#include "convert/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "convert/thread_reserve.h"
#include "convert/usable_cores.h"

namespace tavlin {

namespace {

// Awake, a waiting thread yields rather than spins, so that on a busy machine
// it does not keep from the processor the thread it waits for.
constexpr auto kAwake = std::chrono::microseconds(200);

// The task word: batch number (24 bits), task count, next task (20 bits each).
constexpr int kMostTasks = (1 << 20) - 1;
constexpr uint64_t kNextMask = kMostTasks, kBatchMask = (1 << 24) - 1;
int NextTask(uint64_t word) { return int(word & kNextMask); }
int TaskCount(uint64_t word) { return int(word >> 20 & kNextMask); }
bool HasTask(uint64_t word) { return NextTask(word) < TaskCount(word); }

}  // namespace

int PoolThreads(int threads, int tasks) {
  return std::clamp(threads <= 0 ? UsableCores() : threads, 1, std::max(1, tasks));
}

WorkerPool::WorkerPool(int threads, int tasks) {
  threads = PoolThreads(threads, tasks);
  for (int t = 1; t < threads; ++t) {
    try {
      RunOnReserveThread([this, t] {
        work(t);
        const std::lock_guard lock(mutex_);
        if (--running_ == 0) left_.notify_all();
      });
    } catch (...) {
      break;  // the system has no more threads or memory to give: make do with fewer
    }
    const std::lock_guard lock(mutex_);
    ++workers_, ++running_;
  }
}

WorkerPool::~WorkerPool() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  left_.wait(lock, [this] { return running_ == 0; });
}

template <typename Ready>
void WorkerPool::await(std::condition_variable& cv, Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kAwake;
  for (int spin = 1; !ready(); ++spin) {
    std::this_thread::yield();
    if (spin % 16 == 0 && std::chrono::steady_clock::now() > until) {
      std::unique_lock lock(mutex_);
      cv.wait(lock, ready);
      return;
    }
  }
}

void WorkerPool::forEach(int count, const std::function<void(int, int)>& task) {
  if (count <= 0) return;
  if (count > kMostTasks) throw std::length_error("a worker pool's batch of more than 2^20 tasks");
  task_ = &task;
  failure_ = nullptr;
  done_ = 0;
  batch_ = (batch_ + 1) & kBatchMask;
  {
    // Under the lock, so that a worker going to sleep cannot miss the batch.
    const std::lock_guard lock(mutex_);
    tasks_.store(batch_ << 40 | uint64_t(count) << 20, std::memory_order_release);
  }
  wake_.notify_all();
  takeTasks(0);
  await(finished_, [&] { return done_.load(std::memory_order_acquire) == count; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkerPool::finish(int tasks, int count) {
  if (done_.fetch_add(tasks, std::memory_order_acq_rel) + tasks == count) {
    const std::lock_guard lock(mutex_);
    finished_.notify_one();
  }
}

void WorkerPool::takeTasks(int thread) {
  for (uint64_t word = tasks_.load(std::memory_order_acquire); HasTask(word);) {
    if (!tasks_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) continue;
    const int count = TaskCount(word), i = NextTask(word);
    try {
      (*task_)(thread, i);
    } catch (...) {
      {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      // The tasks not yet taken are not started. The batch cannot end before
      // this task does, so the word is still this batch's.
      uint64_t rest = word + 1;
      while (HasTask(rest) && !tasks_.compare_exchange_weak(rest, (rest & ~kNextMask) | uint64_t(count))) {
      }
      if (HasTask(rest)) finish(count - NextTask(rest), count);
    }
    finish(1, count);
    word = tasks_.load(std::memory_order_acquire);
  }
}

void WorkerPool::work(int thread) {
  for (;;) {
    await(wake_, [&] { return stopping_.load() || HasTask(tasks_.load(std::memory_order_acquire)); });
    if (stopping_) return;
    takeTasks(thread);
  }
}

}  // namespace tavlin
