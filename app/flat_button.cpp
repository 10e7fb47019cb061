#include "app/flat_button.h"

#include <QPainter>

#include "app/button_keys.h"

#include "app/artwork.h"

namespace tavlin {

FlatButton::FlatButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFocusPolicy(Qt::TabFocus);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor face = isDown() ? colours::kPressed : hover_ && isEnabled() ? colours::kFocused : colours::kFace;
  p.fillRect(rect(), face);
  p.setPen(colours::kBorder);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(isEnabled() ? QColor(Qt::black) : QColor(150, 150, 150));
  p.drawText(rect().translated(isDown() ? QPoint(1, 1) : QPoint(0, 0)), Qt::AlignCenter, text());
  if (hasFocus()) DrawFocusMark(p, rect());
}

void FlatButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
  if (!PressOnEnter(*this, event)) QAbstractButton::keyPressEvent(event);
}

}  // namespace tavlin
