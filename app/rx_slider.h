#pragma once
// A horizontal slider that carries its caption label and its count label
// inside its own area: the caption at the top left, the count (21 pixels wide,
// centred) at the top right, the ruler and thumb below.
#include <QAbstractSlider>

class QLabel;

namespace tavlin {

class RxSlider : public QAbstractSlider {
  Q_OBJECT
 public:
  RxSlider(const QString& caption, QWidget* parent);

  QLabel* captionLabel() const { return caption_; }
  QLabel* countLabel() const { return count_; }
  // The range, and the value the slider starts at and a double-click goes
  // back to, shown in the count.
  void setRangeAndStart(int minimum, int maximum, int start);
  void reset() { setValue(start_); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QRect rulerRect() const;
  QRect thumbRect() const;
  int valueAt(int x) const;

  QLabel* caption_;
  QLabel* count_;
  bool dragging_ = false;
  int grabOffset_ = 0;  // mouse x minus the thumb's centre when it was grabbed
  int start_ = 0;
};

}  // namespace tavlin
