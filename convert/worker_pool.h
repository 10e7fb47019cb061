#pragma once
// A few threads that share out batches of independent tasks, for one
// conversion. The calling thread takes part, so a pool of one thread runs
// everything on the caller; the others are borrowed from the program's
// thread reserve (convert/thread_reserve.h) and given back at the end.
// Between batches the workers wait briefly awake, since a conversion hands
// out its next batch within a fraction of a millisecond, and then sleep.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

namespace tavlin {

// The threads a WorkerPool(threads, tasks) runs on, the caller included, when
// the system gives it all it asks for.
int PoolThreads(int threads, int tasks);

class WorkerPool {
 public:
  // `threads`: the most threads to use, the caller included; 0 every core
  // this program may use. Never more than `tasks`, the largest batch there
  // will be.
  WorkerPool(int threads, int tasks);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads in the pool, the caller included.
  int size() const { return workers_ + 1; }

  // Calls task(thread, i) for every i in 0..count-1, each once, on the pool's
  // threads (`thread` 0 is the caller, the rest 1..size()-1), and returns
  // when all are done. When a task throws, the tasks not yet started are left
  // out, those under way run to their end, and then forEach throws the first
  // exception on the calling thread; the pool serves the next batch as ever.
  void forEach(int count, const std::function<void(int thread, int i)>& task);

 private:
  void work(int thread);
  void takeTasks(int thread);
  // Marks `tasks` of the batch of `count` done, waking the caller after the last.
  void finish(int tasks, int count);
  // Waits, first awake and then asleep on `cv`, until `ready` holds.
  template <typename Ready>
  void await(std::condition_variable& cv, Ready ready);

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  // The batch's number, its task count and its next task to take, in one
  // word: a worker that comes late takes a task only of the batch that is
  // running, and the caller waits for the tasks, not for every worker to
  // have looked (a worker the system has put aside holds nobody up).
  std::atomic<uint64_t> tasks_{0};
  std::atomic<int> done_{0};  // tasks of the batch finished or left out
  uint64_t batch_ = 0;        // the caller's alone
  std::atomic<bool> stopping_{false};
  const std::function<void(int, int)>* task_ = nullptr;
  std::exception_ptr failure_;  // the batch's first, under mutex_
  int workers_ = 0;
  int running_ = 0;  // workers not yet back from work(), under mutex_
  std::condition_variable left_;
};

}  // namespace tavlin
