#pragma once
// Qt's image plugins report through Qt's message log; while a capture lives,
// what its thread logs is collected here instead of reaching standard error.
#include <QtGlobal>
#include <string>
#include <vector>

namespace tavlin {

class QtMessageCapture {
 public:
  QtMessageCapture();
  ~QtMessageCapture();
  QtMessageCapture(const QtMessageCapture&) = delete;
  QtMessageCapture& operator=(const QtMessageCapture&) = delete;

  // The messages so far, oldest first, each as "category: text".
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

  std::vector<std::string> messages_;
  QtMessageCapture* outer_;
};

}  // namespace tavlin
