#include "convert/thread_reserve.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace tavlin {

namespace {

class ThreadReserve {
 public:
  void run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    if (idle_ < int(jobs_.size())) {
      try {
        start();
      } catch (...) {
        jobs_.pop_back();
        throw;
      }
    }
    lock.unlock();
    wake_.notify_one();
  }

  int fill(int count) {
    const std::lock_guard lock(mutex_);
    const int before = threads_;
    while (threads_ < count) start();
    return threads_ - before;
  }

 private:
  // With the lock held. The thread counts as idle from the start, so that
  // work handed out before it first waits does not start another.
  void start() {
    std::thread([this] { serve(); }).detach();
    ++threads_;
    ++idle_;
  }

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return !jobs_.empty(); });
      --idle_;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
      ++idle_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  int threads_ = 0;
  int idle_ = 0;
};

// Never destroyed: its threads wait for work until the program ends, and a
// conversion still running at exit keeps what it uses.
ThreadReserve& Reserve() {
  static ThreadReserve* const reserve = new ThreadReserve;
  return *reserve;
}

}  // namespace

void RunOnReserveThread(std::function<void()> job) { Reserve().run(std::move(job)); }

int FillThreadReserve(int count) { return Reserve().fill(count); }

}  // namespace tavlin
