#include "app/bitmap_button.h"

#include <QPainter>

namespace tavlin {

BitmapButton::BitmapButton(Painter painter, QWidget* parent) : HoverButton(parent), painter_(std::move(painter)) {}

ButtonState BitmapButton::state() const {
  if (isDown()) return ButtonState::Pressed;
  return hovered() ? ButtonState::Hover : ButtonState::Normal;
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_(p, rect(), state());
  if (hasFocus()) DrawFocusMark(p, rect());
}

}  // namespace tavlin
