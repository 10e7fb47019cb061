#pragma once
// A few threads that a conversion keeps for its whole run and hands work to
// many times, so that starting threads is paid once, not once per cell row.
#include <atomic>
#include <condition_variable>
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
  void run(int count, const std::function<void(int worker, int item)>& work);

 private:
  void helperLoop(int worker);
  void takeItems(int worker);

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int, int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  unsigned generation_ = 0;
  int busy_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

// How many threads a conversion asked for with `threads` (0 every core) may use.
int ThreadCount(int threads);

}  // namespace tavlin
