#pragma once
// A button that is only a picture in three states: normal, mouse over, pressed.
#include <functional>

#include "app/artwork.h"
#include "app/hover_button.h"

namespace tavlin {

class BitmapButton : public HoverButton {
  Q_OBJECT
 public:
  using Painter = std::function<void(QPainter&, QRect, ButtonState)>;
  BitmapButton(Painter painter, QWidget* parent);

  ButtonState state() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Painter painter_;
};

}  // namespace tavlin
