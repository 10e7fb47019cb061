#include "app/click_splitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tavlin {

ClickSplitter::ClickSplitter(QWidget* target) : QObject(target), target_(target) {
  interval_.setSingleShot(true);
  connect(&interval_, &QTimer::timeout, this, &ClickSplitter::intervalPassed);
  target->installEventFilter(this);
}

bool ClickSplitter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != target_ ||
      (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const bool inside = target_->rect().contains(mouse->position().toPoint());
  switch (type) {
    case QEvent::MouseButtonPress:
      if (state_ == State::Idle) {
        state_ = State::Pressed;
        interval_.start(QApplication::doubleClickInterval());
      }
      break;
    case QEvent::MouseButtonRelease:
      if (state_ == State::Pressed) {
        state_ = inside ? State::Released : State::Idle;
        if (!inside) interval_.stop();
      } else if (state_ == State::HeldPastInterval) {
        state_ = State::Idle;
        if (inside) emit clicked();
      }
      break;
    default:  // the second press of a double-click
      interval_.stop();
      state_ = State::Idle;
      emit doubleClicked();
      break;
  }
  return true;
}

void ClickSplitter::intervalPassed() {
  if (state_ == State::Pressed) {
    state_ = State::HeldPastInterval;  // reports on release, if it ends inside
    return;
  }
  if (state_ != State::Released) return;
  state_ = State::Idle;
  emit clicked();
}

}  // namespace tavlin
