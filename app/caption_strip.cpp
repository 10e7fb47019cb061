#include "app/caption_strip.h"

#include <QMouseEvent>
#include <QWindow>

namespace tavlin {

CaptionStrip::CaptionStrip(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void CaptionStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The window manager moves the window where it can (it must on Wayland);
  // elsewhere the window follows the mouse itself.
  if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove()) return;
  dragging_ = true;
  grab_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void CaptionStrip::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) window()->move(event->globalPosition().toPoint() - grab_);
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace tavlin
