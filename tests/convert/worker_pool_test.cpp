#include "convert/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavlin {
namespace {

TEST(WorkerPool, RunsEveryTaskOnceInEveryBatch) {
  WorkerPool pool(3, 32);
  ASSERT_EQ(pool.size(), 3);
  for (int batch = 0; batch < 200; ++batch) {
    std::vector<std::atomic<int>> runs(32);
    std::atomic<int> badThread{0};
    pool.forEach(batch % 33, [&](int thread, int i) {
      if (thread < 0 || thread >= pool.size()) ++badThread;
      ++runs[size_t(i)];
    });
    for (int i = 0; i < 32; ++i)
      ASSERT_EQ(runs[size_t(i)], i < batch % 33 ? 1 : 0) << "batch " << batch << " task " << i;
    ASSERT_EQ(badThread, 0);
    // Now and then long enough apart for the workers to fall asleep.
    if (batch % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(WorkerPool, NeverMoreThreadsThanTasksNorFewerThanOne) {
  EXPECT_EQ(WorkerPool(8, 2).size(), 2);
  EXPECT_EQ(WorkerPool(-3, 10).size(), WorkerPool(0, 10).size());
  EXPECT_GE(WorkerPool(0, 10).size(), 1);
  EXPECT_EQ(WorkerPool(1, 32).size(), 1);
  EXPECT_EQ(WorkerPool(4, 0).size(), 1);
}

// Until `started` holds at least one, for at most a few seconds, so that a
// task on one thread can wait for the others to be under way.
void WaitForStart(const std::atomic<int>& started) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (started == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

// A task that throws, on a worker or on the calling thread, reaches the
// caller once no task runs any more, and the pool goes on serving.
TEST(WorkerPool, PassesTheFirstExceptionOnOnceEveryTaskHasStopped) {
  WorkerPool pool(4, 64);
  ASSERT_EQ(pool.size(), 4);
  for (const bool onWorker : {true, false}) {
    SCOPED_TRACE(onWorker ? "thrown on a worker" : "thrown on the caller");
    std::atomic<int> running{0}, started{0}, entered{0};
    try {
      pool.forEach(64, [&](int thread, int) {
        ++entered;
        const bool thrower = (thread != 0) == onWorker;
        if (!thrower) {
          ++running;
          ++started;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          --running;
          return;
        }
        WaitForStart(started);
        if (onWorker) throw std::bad_alloc();
        throw std::runtime_error("on the caller");
      });
      ADD_FAILURE() << "forEach returned";
    } catch (const std::bad_alloc&) {
      EXPECT_TRUE(onWorker);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(onWorker);
      EXPECT_STREQ(e.what(), "on the caller");
    }
    EXPECT_EQ(running, 0) << "a task still ran when forEach threw";
    EXPECT_LT(entered, 64) << "the tasks not yet taken were started after the throw";
    std::atomic<int> runs{0};
    pool.forEach(32, [&](int, int) { ++runs; });
    EXPECT_EQ(runs, 32);
  }
}

}  // namespace
}  // namespace tavlin
