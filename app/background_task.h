#pragma once
// Work for a thread of its own whose result goes back to an object on the
// window's thread. Nobody waits for such a thread: if the object is gone by
// the time the work ends, the result is dropped, so closing a window never
// waits for a slow decode.
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace tavlin {

// What the work gave: its value, or the exception it threw.
template <typename T>
class Outcome {
 public:
  // The value, or the work's exception thrown again.
  T take() {
    if (error_) std::rethrow_exception(error_);
    return std::move(*value_);
  }

 private:
  friend class BackgroundTasks;
  std::optional<T> value_;
  std::exception_ptr error_;
};

class BackgroundTasks {
 public:
  // Results go to `receiver`'s thread; `receiver` must own this object or
  // outlive it.
  explicit BackgroundTasks(QObject* receiver);
  // Drops the results still to come; returns at once.
  ~BackgroundTasks();
  BackgroundTasks(const BackgroundTasks&) = delete;
  BackgroundTasks& operator=(const BackgroundTasks&) = delete;

  // Runs `work` on a new thread, then `done` with its Outcome on the
  // receiver's thread. Throws std::system_error when no thread can be made.
  template <typename Work, typename Done>
  void run(Work work, Done done) {
    using T = std::invoke_result_t<Work&>;
    Start([link = link_, work = std::move(work), done = std::move(done)]() mutable {
      auto outcome = std::make_shared<Outcome<T>>();
      try {
        outcome->value_ = work();
      } catch (...) {
        outcome->error_ = std::current_exception();
      }
      Deliver(*link, [done = std::move(done), outcome]() mutable { done(std::move(*outcome)); });
    });
  }

  // Threads of any BackgroundTasks that have not ended yet.
  static int Unfinished();

 private:
  struct Link;
  static void Start(std::function<void()> job);
  static void Deliver(Link& link, std::function<void()> done);

  std::shared_ptr<Link> link_;
};

}  // namespace tavlin
