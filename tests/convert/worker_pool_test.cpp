#include "convert/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

}  // namespace
}  // namespace tavlin
