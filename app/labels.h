#pragma once
// A named label sized to its text, as the windows place them.
#include <QLabel>

namespace tavlin {

inline QLabel* MakeLabel(const char* name, QWidget* parent, QPoint at, const QString& text, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->adjustSize();
  label->move(at);
  return label;
}

}  // namespace tavlin
