#include "app/conversion_worker.h"

#include <exception>

#include "convert/convert.h"

namespace tavlin {

// Called on the conversion's thread; the signals are queued to the owner's.
class ConversionWorker::Progress : public ConvertProgress {
 public:
  explicit Progress(ConversionWorker* worker) : worker_(worker) {}
  void setRange(int minimum, int maximum) override { emit worker_->progressRange(minimum, maximum); }
  void setPosition(int position) override { emit worker_->progressPosition(position); }

 private:
  ConversionWorker* worker_;
};

ConversionWorker::ConversionWorker(QObject* parent) : QObject(parent) {}

ConversionWorker::~ConversionWorker() { wait(); }

void ConversionWorker::start(ScreenMode mode, Bitmap picture, ConvertOptions options) {
  wait();
  running_ = true;
  thread_ = std::thread([this, mode, picture = std::move(picture), options]() mutable {
    Progress progress(this);
    options.progress = &progress;
    std::shared_ptr<const ConvertResult> result;
    QString error;
    try {
      result = std::make_shared<const ConvertResult>(Convert(mode, picture, options));
    } catch (const std::exception& e) {
      error = QString::fromStdString(e.what());
    }
    // Queued behind the progress signals, so the bar's last position is
    // shown before the result.
    QMetaObject::invokeMethod(
        this, [this, mode, result, error] { finish(mode, result, error); }, Qt::QueuedConnection);
  });
}

void ConversionWorker::finish(ScreenMode mode, const std::shared_ptr<const ConvertResult>& result,
                              const QString& error) {
  wait();
  running_ = false;
  if (result)
    emit converted(mode, *result);
  else
    emit failed(mode, error);
}

void ConversionWorker::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tavlin
