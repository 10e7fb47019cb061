#include "convert/worker_team.h"

#include <algorithm>
#include <utility>

namespace tavlin {

namespace {

// Jobs of one conversion follow each other within a fraction of a millisecond.
constexpr auto kBetweenJobs = std::chrono::microseconds(200);

}  // namespace

int ThreadCount(int threads) {
  if (threads > 0) return threads;
  return std::max(1, int(std::thread::hardware_concurrency()));
}

WorkerTeam::WorkerTeam(int threads) {
  const int helpers = ThreadCount(threads) - 1;
  helpers_.reserve(size_t(helpers));
  try {
    for (int worker = 1; worker <= helpers; ++worker) helpers_.emplace_back([this, worker] { helperLoop(worker); });
  } catch (...) {
    stopHelpers();
    throw;
  }
}

WorkerTeam::~WorkerTeam() { stopHelpers(); }

void WorkerTeam::stopHelpers() {
  stop_ = true;
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WorkerTeam::run(int count, const std::function<void(int worker, int item)>& work) {
  job_ = &work;
  count_ = count;
  next_.store(0, std::memory_order_relaxed);
  busy_.store(int(helpers_.size()), std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  takeItems(0);
  SpinThenWait(busy_, kBetweenJobs, [this] { return busy_.load(std::memory_order_acquire) == 0; });
  job_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkerTeam::takeItems(int worker) {
  for (int item = next_.fetch_add(1); item < count_; item = next_.fetch_add(1)) {
    try {
      (*job_)(worker, item);
    } catch (...) {
      next_.store(count_);
      std::lock_guard lock(errorMutex_);
      if (!error_) error_ = std::current_exception();
    }
  }
}

void WorkerTeam::helperLoop(int worker) {
  unsigned seen = 0;
  for (;;) {
    SpinThenWait(generation_, kBetweenJobs, [&] { return generation_.load(std::memory_order_acquire) != seen; });
    seen = generation_.load(std::memory_order_acquire);
    if (stop_) return;
    takeItems(worker);
    if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) busy_.notify_one();
  }
}

}  // namespace tavlin
