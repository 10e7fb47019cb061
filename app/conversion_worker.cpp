#include "app/conversion_worker.h"

#include "convert/convert.h"

namespace tavlin {

// Called on the conversion's thread; the signals are queued to the owner's.
// Once told to stop, it answers so and reports nothing more.
class ConversionWorker::Progress : public ConvertProgress {
 public:
  explicit Progress(ConversionWorker* worker) : worker_(worker) {}
  void setRange(int minimum, int maximum) override {
    if (goOn()) emit worker_->progressRange(minimum, maximum);
  }
  void setPosition(int position) override {
    if (goOn()) emit worker_->progressPosition(position);
  }
  bool goOn() override { return !worker_->stop_.load(std::memory_order_relaxed); }

 private:
  ConversionWorker* worker_;
};

ConversionWorker::ConversionWorker(QObject* parent)
    : QObject(parent), convert_([](ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
        return Convert(mode, picture, options);
      }) {}

ConversionWorker::~ConversionWorker() {
  cancel();
  if (thread_.joinable()) thread_.join();
}

void ConversionWorker::start(ScreenMode mode, Bitmap picture, ConvertOptions options,
                             std::shared_ptr<const KeptScreen> keep) {
  options.keep = keep.get();
  Request request{mode, std::move(picture), options, std::move(keep)};
  if (running()) {
    stop_ = true;
    waiting_ = std::move(request);
  } else {
    launch(std::move(request));
  }
}

void ConversionWorker::cancel() {
  waiting_.reset();
  if (running()) stop_ = true;
}

void ConversionWorker::launch(Request request) {
  stop_ = false;
  thread_ = std::thread([this, request = std::move(request)]() mutable {
    Progress progress(this);
    request.options.progress = &progress;
    std::optional<ConvertResult> result;
    std::exception_ptr error;
    try {
      result = convert_(request.mode, request.picture, request.options);
    } catch (const ConversionCancelled&) {
    } catch (...) {
      error = std::current_exception();
    }
    // Queued behind the progress signals, so the bar's last position is
    // shown before the result.
    QMetaObject::invokeMethod(
        this,
        [this, mode = request.mode, result = std::move(result), error]() mutable {
          finish(mode, std::move(result), error);
        },
        Qt::QueuedConnection);
  });
}

void ConversionWorker::finish(ScreenMode mode, std::optional<ConvertResult> result, std::exception_ptr error) {
  thread_.join();
  // Told to stop before it came here, the conversion's result is out of date
  // even if it got to the end.
  const bool wasStopped = stop_;
  if (waiting_) {
    Request next = std::move(*waiting_);
    waiting_.reset();
    launch(std::move(next));
  } else if (wasStopped) {
    stop_ = false;
    emit stopped(mode);
  } else if (result) {
    emit converted(mode, *result);
  } else {
    emit failed(mode, error);
  }
}

}  // namespace tavlin
