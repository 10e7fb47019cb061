#pragma once
// A combo box drawn flat, in the colours of the flat buttons.
#include <QComboBox>

namespace tavlin {

class FlatComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit FlatComboBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tavlin
