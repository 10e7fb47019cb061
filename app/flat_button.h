#pragma once
// A flat text button: face, mouse-over and pressed colours with a thin border.
#include "app/hover_button.h"

namespace tavlin {

class FlatButton : public HoverButton {
  Q_OBJECT
 public:
  FlatButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tavlin
