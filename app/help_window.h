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

  QScrollArea* ScrollBox1;
  QLabel *Label4, *Label1, *Label2, *Label10, *Label11, *Label7, *Label5, *Label9, *Label8;
  // The sections on what the program does since: each heading, then its text.
  QLabel *lblMoreFormatsHeading, *lblMoreFormats, *lblLiveHeading, *lblLive;
  QLabel *lblKeysHeading, *lblKeys, *lblExportsHeading, *lblExports;
};

}  // namespace tavlin
