#include "app/flat_check_box.h"

#include <QPainter>

#include "app/artwork.h"

namespace tavlin {

FlatCheckBox::FlatCheckBox(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
}

namespace {
constexpr int kBoxSide = 11, kTextGap = 4;
}

QSize FlatCheckBox::sizeHint() const {
  return {kBoxSide + kTextGap + fontMetrics().horizontalAdvance(text()), kBoxSide + 2};
}

void FlatCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int side = qMin(height(), kBoxSide);
  const QRect box(0, (height() - side) / 2, side, side);
  p.fillRect(box, isDown() ? colours::kPressed : QColor(Qt::white));
  p.setPen(Qt::black);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  if (isChecked()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    const QRectF in = QRectF(box).adjusted(2.5, 2.5, -2.5, -2.5);
    p.drawPolyline(QPolygonF({QPointF(in.left(), in.center().y()), QPointF(in.center().x() - 0.5, in.bottom()),
                              QPointF(in.right(), in.top())}));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  p.setPen(isEnabled() ? QColor(Qt::black) : QColor(150, 150, 150));
  p.drawText(rect().adjusted(side + kTextGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace tavlin
