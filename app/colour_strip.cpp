#include "app/colour_strip.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavlin {

namespace {
constexpr int kSwatch = 20, kPairSwatch = 12, kPairGap = 12;
}

ColourStrip::ColourStrip(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void ColourStrip::setColours(std::vector<QColor> colours) {
  colours_ = std::move(colours);
  updateGeometry();
  update();
}

void ColourStrip::setChosen(int ink, int paper) {
  ink_ = ink;
  paper_ = paper;
  update();
}

void ColourStrip::setPairColours(std::vector<QColor> colours) {
  if (colours == pairs_) return;
  pairs_ = std::move(colours);
  update();
}

QPoint ColourStrip::swatchCentre(int index) const { return QPoint(index * kSwatch + kSwatch / 2, kSwatch / 2); }

QSize ColourStrip::sizeHint() const {
  return QSize(int(colours_.size()) * kSwatch + kPairGap + 4 * kPairSwatch, kSwatch);
}

void ColourStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < int(colours_.size()); ++i) {
    const QRect swatch(i * kSwatch, 0, kSwatch, kSwatch);
    p.fillRect(swatch, colours_[size_t(i)]);
    // The ink framed whole, the paper by a lower bar; white over black reads on any colour.
    if (i == ink_) {
      p.setPen(QPen(Qt::black, 3));
      p.drawRect(swatch.adjusted(1, 1, -2, -2));
      p.setPen(QPen(Qt::white, 1));
      p.drawRect(swatch.adjusted(1, 1, -2, -2));
    }
    if (i == paper_) {
      p.fillRect(swatch.left() + 4, kSwatch - 7, kSwatch - 8, 5, Qt::black);
      p.fillRect(swatch.left() + 5, kSwatch - 6, kSwatch - 10, 3, Qt::white);
    }
  }
  const int left = int(colours_.size()) * kSwatch + kPairGap;
  for (int i = 0; i < int(pairs_.size()); ++i)
    p.fillRect(left + i * kPairSwatch, (kSwatch - kPairSwatch) / 2, kPairSwatch, kPairSwatch, pairs_[size_t(i)]);
}

void ColourStrip::mousePressEvent(QMouseEvent* event) {
  const int index = int(event->position().x()) / kSwatch;
  if (event->position().y() < 0 || index < 0 || index >= int(colours_.size())) return;
  if (event->button() == Qt::LeftButton) emit inkChosen(index);
  if (event->button() == Qt::RightButton) emit paperChosen(index);
}

}  // namespace tavlin
