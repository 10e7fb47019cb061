#include "app/flat_button.h"

#include <QPainter>

#include "app/artwork.h"

namespace tavlin {

FlatButton::FlatButton(const QString& text, QWidget* parent) : HoverButton(parent) { setText(text); }

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor face = isDown() ? colours::kPressed : hovered() ? colours::kFocused : colours::kFace;
  p.fillRect(rect(), face);
  p.setPen(colours::kBorder);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(isEnabled() ? QColor(Qt::black) : QColor(150, 150, 150));
  p.drawText(rect().translated(isDown() ? QPoint(1, 1) : QPoint(0, 0)), Qt::AlignCenter, text());
  if (hasFocus()) DrawFocusMark(p, rect());
}

}  // namespace tavlin
