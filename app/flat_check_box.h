#pragma once
// A small on/off switch in the window's flat look: a box with a tick and its
// text beside it. Like the mode buttons it takes no focus, so that it never
// receives the focus a disabled button gives up.
#include <QAbstractButton>

namespace tavlin {

class FlatCheckBox : public QAbstractButton {
  Q_OBJECT
 public:
  FlatCheckBox(const QString& text, QWidget* parent);

  // The box, its gap and the whole text.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tavlin
