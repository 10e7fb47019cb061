#pragma once
// A small on/off switch in the window's flat look: a box with a tick and its
// text beside it, framed while the keyboard has brought the focus to it.
#include <QAbstractButton>

namespace tavlin {

class FlatCheckBox : public QAbstractButton {
  Q_OBJECT
 public:
  FlatCheckBox(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool keyboardFocus_ = false;
};

}  // namespace tavlin
