#pragma once
// Keys a focused button of ours answers besides Space: Enter and Return
// press it, as on a dialog's buttons.
#include <QAbstractButton>
#include <QKeyEvent>

namespace tavlin {

// True when `event` pressed `button`; otherwise the caller passes it on.
inline bool PressOnEnter(QAbstractButton& button, QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !button.isEnabled()) return false;
  button.animateClick();
  return true;
}

}  // namespace tavlin
