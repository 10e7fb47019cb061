#include "picture/qt/qt_messages.h"

#include <QString>
#include <cstdio>
#include <mutex>

namespace tavlin {

namespace {

// Loads run on several threads at once (a batch, the window's workers) and Qt has
// one handler for the process, so each thread sees only its own capture.
thread_local QtMessageCapture* current = nullptr;
QtMessageHandler previous = nullptr;

}  // namespace

QtMessageCapture::QtMessageCapture() : outer_(current) {
  static std::once_flag installed;
  std::call_once(installed, [] { previous = qInstallMessageHandler(handle); });
  current = this;
}

QtMessageCapture::~QtMessageCapture() { current = outer_; }

void QtMessageCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (current && type != QtFatalMsg) {
    const std::string category = context.category && *context.category ? context.category : "qt";
    current->messages_.push_back(category + ": " + message.toStdString());
  } else if (previous) {
    previous(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace tavlin
