#pragma once
// The about window: the program's name, version, maker and terms of use.
#include "app/framed_dialog.h"

class QLabel;

namespace tavlin {

class AboutWindow : public FramedDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  QLabel *Label1, *Label2, *Label3, *Label4;
};

}  // namespace tavlin
