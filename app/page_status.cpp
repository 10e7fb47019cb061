#include "app/page_status.h"

#include <QMouseEvent>

namespace tavlin {

PageStatus::PageStatus(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 255, 225));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setIndent(3);
  hide();
}

void PageStatus::showNote(const QString& note, const QString& details) {
  setText(fontMetrics().elidedText(note, Qt::ElideRight, width() - 2 * indent()));
  setToolTip(details);
  setVisible(!note.isEmpty());
}

void PageStatus::mousePressEvent(QMouseEvent* event) {
  hide();
  event->accept();
}

}  // namespace tavlin
