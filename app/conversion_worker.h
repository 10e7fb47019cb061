#pragma once
// Converts on a thread of its own, the newest request first. A request made
// while a conversion runs tells that one to stop and waits alone for its
// thread to end; a later request takes its place, so values asked for in
// between are dropped, never queued. Progress and results come back as
// signals on the thread that owns the worker (the window's).
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "convert/convert_options.h"
#include "screen/screen_mode.h"

namespace tavlin {

// What the worker runs; tests put in one that waits for them.
using ConvertFunction = std::function<ConvertResult(ScreenMode, const Bitmap&, const ConvertOptions&)>;

class ConversionWorker : public QObject {
  Q_OBJECT
 public:
  explicit ConversionWorker(QObject* parent = nullptr);
  // Tells a running conversion to stop and returns once its thread has
  // ended, which it does at its next check (within a cell row).
  ~ConversionWorker() override;

  void setConvertFunction(ConvertFunction convert) { convert_ = std::move(convert); }

  // A conversion is running or waiting for the one before it to stop.
  bool running() const { return thread_.joinable(); }
  // `picture` is the conversion's own copy: later changes to the caller's
  // picture do not reach it. options.progress is supplied by the worker.
  // A conversion already running is told to stop; its result is dropped.
  // `keep` (options.keep's screen, held while the conversion runs) may be null.
  void start(ScreenMode mode, Bitmap picture, ConvertOptions options,
             std::shared_ptr<const KeptScreen> keep = nullptr);
  // Tells the running conversion to stop and drops the waiting one; returns
  // at once. Neither reports a result; `stopped` follows.
  void cancel();

 signals:
  void progressRange(int minimum, int maximum);
  void progressPosition(int position);
  // Emitted on the owner's thread once the conversion's thread has ended and
  // no newer request has come meanwhile.
  void converted(tavlin::ScreenMode mode, const tavlin::ConvertResult& result);
  void failed(tavlin::ScreenMode mode, const std::exception_ptr& error);
  // A conversion that was told to stop has ended, and none is waiting.
  void stopped(tavlin::ScreenMode mode);

 private:
  class Progress;
  struct Request {
    ScreenMode mode;
    Bitmap picture;
    ConvertOptions options;
    std::shared_ptr<const KeptScreen> keep;
  };
  void launch(Request request);
  void finish(ScreenMode mode, std::optional<ConvertResult> result, std::exception_ptr error);

  ConvertFunction convert_;
  std::thread thread_;
  // Set on the owner's thread only; the conversion's progress reads it.
  std::atomic<bool> stop_{false};
  std::optional<Request> waiting_;
};

}  // namespace tavlin
