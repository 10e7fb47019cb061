#pragma once
// A flat text button: face, mouse-over and pressed colours with a thin border.
#include <QAbstractButton>

namespace tavlin {

class FlatButton : public QAbstractButton {
  Q_OBJECT
 public:
  FlatButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool hover_ = false;
};

}  // namespace tavlin
