#pragma once
// The invisible strip along a frameless window's top edge that moves the
// window when dragged.
#include <QPoint>
#include <QWidget>

namespace tavlin {

class CaptionStrip : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionStrip(QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool dragging_ = false;
  QPoint grab_;  // the pressed point, relative to the window's top-left corner
};

}  // namespace tavlin
