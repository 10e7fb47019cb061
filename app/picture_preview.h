#pragma once
// The preview pane of the picture-open dialog: the highlighted file, decoded
// by the program's own picture loader on a thread of its own and shrunk to
// fit. One decode runs at a time; a file highlighted meanwhile waits for it,
// and only the newest one does.
#include <QLabel>

#include "app/background_task.h"

namespace tavlin {

class PicturePreview : public QLabel {
  Q_OBJECT
 public:
  explicit PicturePreview(QWidget* parent = nullptr);

  // A decode is running.
  bool decoding() const { return decoding_; }

 public slots:
  void showFile(const QString& path);

 private:
  void decode(const QString& path);
  void decoded(const QString& path, Outcome<QImage> outcome);

  QString shown_;    // the file the pane is for
  QString waiting_;  // highlighted while another decode ran
  bool decoding_ = false;
  BackgroundTasks tasks_;
};

}  // namespace tavlin
