#include "app/text_progress_bar.h"

#include <QPainter>

#include "app/artwork.h"

namespace tavlin {

TextProgressBar::TextProgressBar(QWidget* parent) : QWidget(parent) {}

void TextProgressBar::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = qMax(minimum, maximum);
  position_ = qBound(minimum_, position_, maximum_);
  repaint();
}

void TextProgressBar::setSuffix(const QString& suffix) {
  suffix_ = suffix;
  repaint();
}

void TextProgressBar::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  repaint();
}

void TextProgressBar::setPosition(int position) {
  position = qBound(minimum_, position, maximum_);
  if (position == position_) return;
  position_ = position;
  repaint();
}

void TextProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  p.fillRect(rect(), Qt::white);
  const int span = maximum_ - minimum_;
  const int filled = span > 0 ? inner.width() * (position_ - minimum_) / span : 0;
  if (filled > 0) {
    QLinearGradient bar(0, inner.top(), 0, inner.bottom());
    bar.setColorAt(0, colours::kBarShade3);
    bar.setColorAt(0.5, colours::kBarShade2);
    bar.setColorAt(1, colours::kBarShade1);
    p.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), bar);
  }
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.drawText(inner, Qt::AlignCenter, text());
}

}  // namespace tavlin
