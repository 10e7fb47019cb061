#pragma once
// A few threads that a conversion keeps for its whole run and hands work to
// many times, so that starting threads is paid once, not once per cell row.
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavlin {

class WorkerTeam {
 public:
  // `threads` counts the calling thread; 0 means one for every core.
  explicit WorkerTeam(int threads);
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  int size() const { return int(helpers_.size()) + 1; }

  // Calls work(worker, item) for every item 0..count-1 and returns when all
  // are done. The calling thread is worker 0. Items are handed out in
  // ascending order, so an item may wait for a lower one without deadlock.
  // When an item throws, no further items are handed out, and run() throws
  // the first exception once the items under way are done.
  void run(int count, const std::function<void(int worker, int item)>& work);

 private:
  void helperLoop(int worker);
  void takeItems(int worker);
  void stopHelpers();

  // Written by run() before it moves `generation_` on.
  const std::function<void(int, int)>* job_ = nullptr;
  int count_ = 0;
  bool stop_ = false;

  std::atomic<unsigned> generation_{0};  // one step per job, and one to stop
  std::atomic<int> next_{0};             // the next item to hand out
  std::atomic<int> busy_{0};             // helpers still at the current job
  std::vector<std::thread> helpers_;

  std::mutex errorMutex_;
  std::exception_ptr error_;
};

// How many threads a conversion asked for with `threads` (0 every core) may use.
int ThreadCount(int threads);

// Waits until `ready()` holds. Threads of one conversion wait for each other
// often and briefly, for less time than it takes to wake a sleeping thread, so
// this looks again and again for `spin` before it sleeps until `counter`
// changes; whoever makes `ready()` true must change `counter` and notify it.
// After the first few microseconds it yields between looks, in case the
// thread it waits for is waiting for a core.
template <class T, class Ready>
void SpinThenWait(const std::atomic<T>& counter, std::chrono::microseconds spin, Ready ready) {
  if (ready()) return;
  const auto start = std::chrono::steady_clock::now();
  for (auto now = start; now - start < spin; now = std::chrono::steady_clock::now()) {
    for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (ready()) return;
    }
    if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
  }
  for (T seen = counter.load(std::memory_order_acquire); !ready(); seen = counter.load(std::memory_order_acquire))
    counter.wait(seen, std::memory_order_acquire);
}

}  // namespace tavlin
