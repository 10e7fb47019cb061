#include "app/bitmap_button.h"

#include <QPainter>

#include "app/button_keys.h"

namespace tavlin {

BitmapButton::BitmapButton(Painter painter, QWidget* parent) : QAbstractButton(parent), painter_(std::move(painter)) {
  setFocusPolicy(Qt::TabFocus);
}

ButtonState BitmapButton::state() const {
  if (isDown()) return ButtonState::Pressed;
  return hover_ && isEnabled() ? ButtonState::Hover : ButtonState::Normal;
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_(p, rect(), state());
  if (hasFocus()) DrawFocusMark(p, rect());
}

void BitmapButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void BitmapButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void BitmapButton::keyPressEvent(QKeyEvent* event) {
  if (!PressOnEnter(*this, event)) QAbstractButton::keyPressEvent(event);
}

}  // namespace tavlin
