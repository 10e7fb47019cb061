#pragma once
// Tells a click on a widget from a double-click. A double-click reports at
// once; a single click reports when the platform's double-click interval has
// passed since its press without a second one, so the first click of a
// double-click never opens a dialog. Only the left button's events are taken;
// the right button still opens the widget's context menu.
#include <QObject>
#include <QTimer>

class QWidget;

namespace tavlin {

class ClickSplitter : public QObject {
  Q_OBJECT
 public:
  // Filters `target`'s mouse events; the splitter is a child of `target`.
  explicit ClickSplitter(QWidget* target);

 signals:
  void clicked();
  void doubleClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class State { Idle, Pressed, Released, HeldPastInterval };
  void intervalPassed();

  QWidget* target_;
  QTimer interval_;
  State state_ = State::Idle;
};

}  // namespace tavlin
