#pragma once
// What the window's own buttons share: they are reached with Tab, drawn
// lighter while the mouse is over them, and pressed by Enter and Return as
// well as Space, as on a dialog's buttons.
#include <QAbstractButton>

namespace tavlin {

class HoverButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit HoverButton(QWidget* parent);

 protected:
  // The mouse is over the button and it is enabled.
  bool hovered() const { return hover_ && isEnabled(); }
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool hover_ = false;
};

}  // namespace tavlin
