#pragma once
// Runs one conversion at a time on its own thread. Progress and the result come
// back as signals on the thread that owns the worker (the window's).
#include <QObject>
#include <QString>
#include <memory>
#include <thread>

#include "convert/convert_options.h"
#include "screen/screen_mode.h"

namespace tavlin {

class ConversionWorker : public QObject {
  Q_OBJECT
 public:
  explicit ConversionWorker(QObject* parent = nullptr);
  ~ConversionWorker() override;  // waits for a running conversion

  bool running() const { return running_; }
  // `picture` is the conversion's own copy: later changes to the caller's
  // picture do not reach it. options.progress is supplied by the worker.
  // Must not be called while running().
  void start(ScreenMode mode, Bitmap picture, ConvertOptions options);
  // Blocks until the thread has ended; its result is still delivered through
  // the event loop.
  void wait();

 signals:
  void progressRange(int minimum, int maximum);
  void progressPosition(int position);
  // Emitted on the owner's thread once the conversion's thread has ended.
  void converted(tavlin::ScreenMode mode, const tavlin::ConvertResult& result);
  void failed(tavlin::ScreenMode mode, const QString& message);

 private:
  class Progress;
  void finish(ScreenMode mode, const std::shared_ptr<const ConvertResult>& result, const QString& error);

  std::thread thread_;
  bool running_ = false;
};

}  // namespace tavlin
