#pragma once
// Shows a picture 1:1 (each pixel a sharp square on scaled screens) and
// reports left clicks, files dropped on it and, where asked, drags of the
// picture with the left button (a drag is then no click).
#include <QCursor>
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
  void setDraggable(bool draggable) { draggable_ = draggable; }

 signals:
  void clicked();
  // One local file was dropped.
  void fileDropped(const QString& path);
  // The mouse moved by `delta` since the last report while dragging.
  void dragged(QPoint delta);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Bitmap picture_;
  QImage image_;
  bool stale_ = false;
  bool draggable_ = false;
  bool dragging_ = false;
  QPoint pressedAt_, lastAt_;
  QCursor cursorBeforeDrag_;
};

}  // namespace tavlin
