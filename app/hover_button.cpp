/*
 * Repaints the button as the mouse enters or leaves it, and turns a plain Enter or Return into an
 * animated click.
 */
#include "app/hover_button.h"

#include <QKeyEvent>

namespace tavlin {

HoverButton::HoverButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }

void HoverButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void HoverButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter still goes to
  // the base class.
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !isEnabled())
    return QAbstractButton::keyPressEvent(event);
  animateClick();
}

}  // namespace tavlin
