#include "app/background_task.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace tavlin {

namespace {
std::atomic<int> unfinished{0};
}

// Shared by the owner and its threads; the receiver is forgotten when the
// owner goes, under the lock, so that no thread posts to a dead object.
struct BackgroundTasks::Link {
  std::mutex mutex;
  QObject* receiver;
};

BackgroundTasks::BackgroundTasks(QObject* receiver) : link_(std::make_shared<Link>()) { link_->receiver = receiver; }

BackgroundTasks::~BackgroundTasks() {
  const std::lock_guard lock(link_->mutex);
  link_->receiver = nullptr;
}

int BackgroundTasks::Unfinished() { return unfinished.load(); }

void BackgroundTasks::Start(std::function<void()> job) {
  ++unfinished;
  try {
    std::thread([job = std::move(job)]() mutable {
      job();
      job = nullptr;
      --unfinished;
    }).detach();
  } catch (...) {
    --unfinished;
    throw;
  }
}

void BackgroundTasks::Deliver(Link& link, std::function<void()> done) {
  const std::lock_guard lock(link.mutex);
  // A result posted before the receiver goes is dropped with the receiver's
  // other pending events.
  if (link.receiver) QMetaObject::invokeMethod(link.receiver, std::move(done), Qt::QueuedConnection);
}

}  // namespace tavlin
