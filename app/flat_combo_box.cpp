#include "app/flat_combo_box.h"

#include <QPainter>
#include <QPolygon>

#include "app/artwork.h"

namespace tavlin {

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::TabFocus); }

void FlatComboBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect().adjusted(0, 0, -1, -1);
  const int button = height();
  p.fillRect(rect(), Qt::white);
  const QRect arrow(r.right() - button + 1, r.top(), button, r.height() + 1);
  p.fillRect(arrow, underMouse() ? colours::kFocused : colours::kFace);
  p.setPen(colours::kBorder);
  p.drawRect(r);
  p.drawLine(arrow.left(), r.top(), arrow.left(), r.bottom());
  const QPoint c = arrow.center();
  p.setBrush(colours::kBorder);
  p.drawPolygon(QPolygon({QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)}));
  p.setPen(isEnabled() ? QColor(Qt::black) : QColor(150, 150, 150));
  p.drawText(QRect(r.left() + 4, r.top(), arrow.left() - r.left() - 6, r.height() + 1), Qt::AlignLeft | Qt::AlignVCenter,
             currentText());
  if (hasFocus()) DrawFocusMark(p, QRect(r.left(), r.top(), arrow.left() - r.left() + 1, r.height() + 1));
}

}  // namespace tavlin
