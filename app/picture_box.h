#pragma once
// Shows a picture 1:1 (each pixel a sharp square on scaled screens) and
// reports left clicks and files dropped on it.
#include <QImage>
#include <QWidget>

#include "screen/bitmap.h"

namespace tavlin {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent);

  const Bitmap& picture() const { return picture_; }
  // Repaints at once.
  void setPicture(const Bitmap& picture);
  // A picture that no longer matches what it was made from is shown dimmed
  // inside a dashed frame.
  bool stale() const { return stale_; }
  void setStale(bool stale);

 signals:
  void clicked();
  // One local file was dropped.
  void fileDropped(const QString& path);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Bitmap picture_;
  QImage image_;
  bool stale_ = false;
};

}  // namespace tavlin
