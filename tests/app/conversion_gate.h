#pragma once
// A conversion that waits for the test: each conversion run through the gate
// stops at its first question ("go on?") until the test opens the gate, or
// gets away at once when the worker tells it to stop. The gate records the
// pictures of the conversions that started, so a test sees which requests ran
// and which were dropped.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/conversion_worker.h"
#include "convert/convert.h"

namespace tavlin {

class ConversionGate {
 public:
  ConvertFunction function() {
    return [this](ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
      Held held(*this, options.progress);
      {
        const std::lock_guard lock(mutex_);
        started_.push_back(picture);
      }
      ConvertOptions gated = options;
      gated.progress = &held;
      return Convert(mode, picture, gated);
    };
  }

  void open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void close() {
    const std::lock_guard lock(mutex_);
    open_ = false;
  }
  // Conversions waiting at the gate now.
  int waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }
  std::vector<Bitmap> started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  // Passes everything on to the worker's progress; its first question waits.
  class Held : public ConvertProgress {
   public:
    Held(ConversionGate& gate, ConvertProgress* worker) : gate_(gate), worker_(worker) {}
    void setRange(int minimum, int maximum) override { worker_->setRange(minimum, maximum); }
    void setPosition(int position) override { worker_->setPosition(position); }
    bool goOn() override {
      if (!asked_) {
        asked_ = true;
        gate_.await(*worker_);
      }
      return worker_->goOn();
    }

   private:
    ConversionGate& gate_;
    ConvertProgress* worker_;
    bool asked_ = false;
  };

  // The worker's answer cannot wake a waiting thread, so it is looked at
  // every millisecond; the outcome does not depend on the timing.
  void await(ConvertProgress& worker) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    while (!open_ && worker.goOn()) changed_.wait_for(lock, std::chrono::milliseconds(1));
    --waiting_;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int waiting_ = 0;
  std::vector<Bitmap> started_;
};

}  // namespace tavlin
