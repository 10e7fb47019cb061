#pragma once
// The help window: the program's help text, in Russian (in English under the
// English translation), the original sections first and then the ones on what
// the program does since, in a scroll box that keeps its position from one
// showing to the next.
#include "app/framed_dialog.h"

class QLabel;
class QScrollArea;

namespace tavlin {

class HelpWindow : public FramedDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // The help's labels from the top: the original sections, then the ones on
  // what the program does since, each heading before its text.
  struct Sections {
    QLabel *title, *formats, *features, *viewingHeading, *viewing, *transferHeading, *transfer, *tipsHeading, *tips;
    QLabel *moreFormatsHeading, *moreFormats, *liveHeading, *live, *keysHeading, *keys, *exportsHeading, *exports;
  };
  const Sections& sections() const { return sections_; }
  QScrollArea* scrollBox() const { return scrollBox_; }

 private:
  QScrollArea* scrollBox_;
  Sections sections_;
};

}  // namespace tavlin
