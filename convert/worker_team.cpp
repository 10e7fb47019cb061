#include "convert/worker_team.h"

#include <algorithm>

namespace tavlin {

int ThreadCount(int threads) {
  if (threads > 0) return threads;
  return std::max(1, int(std::thread::hardware_concurrency()));
}

WorkerTeam::WorkerTeam(int threads) {
  const int helpers = ThreadCount(threads) - 1;
  helpers_.reserve(size_t(helpers));
  for (int worker = 1; worker <= helpers; ++worker) helpers_.emplace_back([this, worker] { helperLoop(worker); });
}

WorkerTeam::~WorkerTeam() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WorkerTeam::run(int count, const std::function<void(int worker, int item)>& work) {
  {
    std::lock_guard lock(mutex_);
    job_ = &work;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    busy_ = int(helpers_.size());
    ++generation_;
  }
  wake_.notify_all();
  takeItems(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerTeam::takeItems(int worker) {
  for (int item = next_.fetch_add(1); item < count_; item = next_.fetch_add(1)) (*job_)(worker, item);
}

void WorkerTeam::helperLoop(int worker) {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    takeItems(worker);
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) finished_.notify_one();
  }
}

}  // namespace tavlin
