#include "app/rx_slider.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "app/artwork.h"

namespace tavlin {

namespace {
constexpr int kLabelHeight = 12;
constexpr int kCountWidth = 21;
constexpr int kThumbWidth = 7;
constexpr int kMargin = 3;
}  // namespace

RxSlider::RxSlider(const QString& caption, QWidget* parent)
    : QAbstractSlider(parent), caption_(new QLabel(caption, this)), count_(new QLabel(this)) {
  setOrientation(Qt::Horizontal);
  setSingleStep(1);
  setPageStep(8);
  setFocusPolicy(Qt::StrongFocus);
  count_->setAlignment(Qt::AlignCenter);
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  count_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RxSlider::setRangeAndStart(int minimum, int maximum, int start) {
  setRange(minimum, maximum);
  setValue(start);
  start_ = start;
  count_->setText(QString::number(start));
}

void RxSlider::resizeEvent(QResizeEvent*) {
  caption_->setGeometry(kMargin, 0, width() - kCountWidth - kMargin, kLabelHeight);
  count_->setGeometry(width() - kCountWidth - 1, 0, kCountWidth, kLabelHeight);
}

QRect RxSlider::rulerRect() const {
  return QRect(kMargin, kLabelHeight, width() - 2 * kMargin, height() - kLabelHeight);
}

QRect RxSlider::thumbRect() const {
  const QRect ruler = rulerRect();
  const int track = ruler.width() - kThumbWidth;
  const int span = maximum() - minimum();
  const int x = ruler.left() + (span > 0 ? (value() - minimum()) * track / span : 0);
  const int h = qMin(ruler.height() - 1, 10);
  return QRect(x, ruler.top() + (ruler.height() - h) / 2, kThumbWidth, h);
}

int RxSlider::valueAt(int x) const {
  const QRect ruler = rulerRect();
  const int track = qMax(1, ruler.width() - kThumbWidth);
  const int offset = qBound(0, x - ruler.left() - kThumbWidth / 2, track);
  return minimum() + int((qint64(offset) * (maximum() - minimum()) + track / 2) / track);
}

void RxSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect ruler = rulerRect();
  DrawSliderRuler(p, ruler.adjusted(kThumbWidth / 2, 0, -kThumbWidth / 2, 0));
  DrawSliderThumb(p, thumbRect(), dragging_);
  if (hasFocus()) DrawFocusMark(p, rect());
}

void RxSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int x = event->position().toPoint().x();
  const QRect thumb = thumbRect();
  // Grabbing the thumb keeps it under the mouse; a click beside it moves it there.
  grabOffset_ = thumb.contains(event->position().toPoint()) ? x - thumb.center().x() : 0;
  dragging_ = true;
  setSliderDown(true);
  setValue(valueAt(x - grabOffset_));
  update();
}

void RxSlider::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) setValue(valueAt(event->position().toPoint().x() - grabOffset_));
}

void RxSlider::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setSliderDown(false);
  update();
}

void RxSlider::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) reset();
}

}  // namespace tavlin
