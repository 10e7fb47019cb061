#pragma once
// A button that is only a picture in three states: normal, mouse over, pressed.
#include <QAbstractButton>
#include <functional>

#include "app/artwork.h"

namespace tavlin {

class BitmapButton : public QAbstractButton {
  Q_OBJECT
 public:
  using Painter = std::function<void(QPainter&, QRect, ButtonState)>;
  BitmapButton(Painter painter, QWidget* parent);

  ButtonState state() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Painter painter_;
  bool hover_ = false;
};

}  // namespace tavlin
