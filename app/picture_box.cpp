#include "app/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/artwork.h"
#include "app/bitmap_image.h"

namespace tavlin {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PictureBox::setPicture(const Bitmap& picture) {
  picture_ = picture;
  image_ = ToQImage(picture_);
  repaint();
}

void PictureBox::setStale(bool stale) {
  if (stale == stale_) return;
  stale_ = stale;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // No smoothing: a Spectrum picture's pixels must stay square when scaled up.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
  if (stale_) {
    QColor wash = colours::kWindow;
    wash.setAlpha(110);
    p.fillRect(rect(), wash);
    p.setPen(QPen(colours::kBorder, 1, Qt::DashLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace tavlin
