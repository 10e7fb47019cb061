#pragma once
// The about window: the program's name, version, maker and terms of use.
#include "app/framed_dialog.h"

class QLabel;

namespace tavlin {

class AboutWindow : public FramedDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  struct Labels {
    QLabel *name, *version, *author, *terms;
  };
  const Labels& labels() const { return labels_; }

 private:
  Labels labels_;
};

}  // namespace tavlin
