#include "app/view_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/bitmap_image.h"

namespace tavlin {

ViewCanvas::ViewCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(sizeHint());
}

void ViewCanvas::setPicture(const Bitmap& picture) {
  const bool resized = picture.width() != picture_.width() || picture.height() != picture_.height();
  picture_ = picture;
  image_ = ToQImage(picture_);
  if (resized) setFixedSize(sizeHint());
  update();
}

void ViewCanvas::setZoom(int zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  setFixedSize(sizeHint());
  update();
}

void ViewCanvas::setGrid(GridLines grid) {
  if (grid == grid_) return;
  grid_ = grid;
  update();
}

QSize ViewCanvas::sizeHint() const { return QSize(picture_.width() * zoom_, picture_.height() * zoom_); }

void ViewCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(QPoint(0, 0), sizeHint()), image_);
  drawGrid(p);
  // A kept cell's top-left corner: a white and a black triangle, seen on any colour.
  const int corner = std::max(3, zoom_ * 2);
  for (const QRect& cell : kept_) {
    const QPoint at = cell.topLeft() * zoom_;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({at, at + QPoint(corner + 1, 0), at + QPoint(0, corner + 1)}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({at, at + QPoint(corner - 1, 0), at + QPoint(0, corner - 1)}));
  }
  if (outline_.isEmpty()) return;
  // Black inside white: the cells stand out on any colour.
  const QRect shown(outline_.topLeft() * zoom_, outline_.size() * zoom_);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(shown.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(shown.adjusted(1, 1, -2, -2));
}

void ViewCanvas::drawGrid(QPainter& p) const {
  if (grid_ == GridLines::None) return;
  // Light and dark lines together stay visible on any colour.
  const QColor strong(128, 128, 128, 160), faint(128, 128, 128, 80);
  const int w = sizeHint().width(), h = sizeHint().height();
  p.setPen(strong);
  for (int x = 8; x < picture_.width(); x += 8) p.drawLine(x * zoom_, 0, x * zoom_, h - 1);
  const int rowStep = grid_ == GridLines::Cells8x1 ? 1 : grid_ == GridLines::Cells8x2 ? 2 : grid_ == GridLines::Cells8x4 ? 4 : 8;
  for (int y = rowStep; y < picture_.height(); y += rowStep) {
    p.setPen(y % 8 == 0 ? strong : faint);
    p.drawLine(0, y * zoom_, w - 1, y * zoom_);
  }
}

void ViewCanvas::setEditing(bool editing) {
  editing_ = editing;
  setMouseTracking(editing);
  setCursor(editing ? Qt::CrossCursor : Qt::ArrowCursor);
  if (!editing) {
    setOutline({});
    setKeptCells({});
  }
}

void ViewCanvas::setOutline(const QRect& outline) {
  if (outline == outline_) return;
  outline_ = outline;
  update();
}

void ViewCanvas::setKeptCells(std::vector<QRect> cells) {
  if (cells == kept_) return;
  kept_ = std::move(cells);
  update();
}

std::optional<QPoint> ViewCanvas::pixelAt(QPointF position) const {
  const QPoint pixel(int(position.x()) / zoom_, int(position.y()) / zoom_);
  if (position.x() < 0 || position.y() < 0 || pixel.x() >= picture_.width() || pixel.y() >= picture_.height())
    return std::nullopt;
  return pixel;
}

void ViewCanvas::mousePressEvent(QMouseEvent* event) {
  if (!editing_) return QWidget::mousePressEvent(event);
  if (const auto pixel = pixelAt(event->position())) emit pointerPressed(*pixel, event->button());
}

void ViewCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!editing_) return QWidget::mouseMoveEvent(event);
  if (const auto pixel = pixelAt(event->position())) emit pointerMoved(*pixel, event->buttons());
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!editing_) return QWidget::mouseReleaseEvent(event);
  if (event->buttons() == Qt::NoButton) emit pointerReleased();
}

void ViewCanvas::leaveEvent(QEvent* event) {
  if (editing_) emit pointerLeft();
  QWidget::leaveEvent(event);
}

}  // namespace tavlin
