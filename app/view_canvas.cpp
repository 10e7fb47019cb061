#include "app/view_canvas.h"

#include <QPainter>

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

}  // namespace tavlin
