#include "app/picture_box.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "app/artwork.h"
#include "app/bitmap_image.h"

namespace tavlin {

namespace {

// The dropped file, when the drag carries exactly one local file.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
}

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

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressedAt_ = lastAt_ = event->position().toPoint();
  dragging_ = false;
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (!draggable_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  if (!dragging_ && (at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragging_) {
    cursorBeforeDrag_ = cursor();
    setCursor(Qt::ClosedHandCursor);
  }
  dragging_ = true;
  emit dragged(at - lastAt_);
  lastAt_ = at;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (dragging_) {
    dragging_ = false;
    setCursor(cursorBeforeDrag_);
    return;
  }
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void PictureBox::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PictureBox::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  emit fileDropped(path);
}

}  // namespace tavlin
