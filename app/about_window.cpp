#include "app/about_window.h"

#include "app/labels.h"

namespace tavlin {

AboutWindow::AboutWindow(QWidget* parent) : FramedDialog(tr("About"), QSize(413, 236), parent) {
  setObjectName(QStringLiteral("aboutWindow"));
  setWindowTitle(tr("About"));
  Label2 = MakeLabel("Label2", this, QPoint(14, 28), tr("GfxTavlin"), true);
  Label3 = MakeLabel("Label3", this, QPoint(14, 42), tr("Version %1").arg(QStringLiteral(TAVLIN_VERSION)), true);
  Label4 = MakeLabel("Label4", this, QPoint(14, 74), tr("Written by Morvel: the program and its conversion methods."),
                     false);
  Label1 = MakeLabel("Label1", this, QPoint(12, 110),
                     tr("This program is freeware. You may use it and give it away freely,\n"
                        "as long as it is passed on unchanged and complete, and no money\n"
                        "is asked for it. Pictures you convert with it are yours.\n"
                        "The program comes as it is, without any warranty: the author is\n"
                        "not liable for any loss or damage that its use may cause.\n"
                        "Using the program means that you accept these terms.\n"
                        "Remarks and ideas are always welcome."),
                     false);
  Label1->setGeometry(12, 110, 373, 91);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace tavlin
