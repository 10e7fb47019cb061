#include "convert/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "convert/thread_reserve.h"
#include "convert/usable_cores.h"

namespace tavlin {

namespace {

// Awake, a waiting thread yields rather than spins, so that on a busy machine
// it does not keep from the processor the thread it waits for.
constexpr auto kAwake = std::chrono::microseconds(200);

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
  task_ = &task;
  count_ = count;
  next_ = 0;
  failure_ = nullptr;
  busy_ = workers_;
  {
    // Under the lock, so that a worker going to sleep cannot miss the batch.
    const std::lock_guard lock(mutex_);
    ++batch_;
  }
  wake_.notify_all();
  takeTasks(0);
  await(finished_, [this] { return busy_.load() == 0; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkerPool::takeTasks(int thread) {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
    try {
      (*task_)(thread, i);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      next_ = count_;  // the tasks not yet taken are not started
    }
  }
}

void WorkerPool::work(int thread) {
  uint64_t seen = 0;
  for (;;) {
    await(wake_, [&] { return stopping_.load() || batch_.load() != seen; });
    if (stopping_) return;
    seen = batch_;
    takeTasks(thread);
    if (busy_.fetch_sub(1) == 1) {
      const std::lock_guard lock(mutex_);
      finished_.notify_one();
    }
  }
}

}  // namespace tavlin
