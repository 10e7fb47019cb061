#include "app/about_window.h"

#include "app/labels.h"

namespace tavlin {

AboutWindow::AboutWindow(QWidget* parent) : FramedDialog(tr("About"), QSize(413, 236), parent) {
  setObjectName(QStringLiteral("aboutWindow"));
  setWindowTitle(tr("About"));
  labels_.name = MakeLabel("name", this, QPoint(14, 28), tr("GfxTavlin"), true);
  labels_.version =
      MakeLabel("version", this, QPoint(14, 42), tr("Version %1").arg(QStringLiteral(TAVLIN_VERSION)), true);
  labels_.author = MakeLabel("author", this, QPoint(14, 74),
                             tr("Written by Morvel: the program and its conversion methods."), false);
  labels_.terms = MakeLabel("terms", this, QPoint(12, 110),
                            tr("This program is freeware. You may use it and give it away freely,\n"
                               "as long as it is passed on unchanged and complete, and no money\n"
                               "is asked for it. Pictures you convert with it are yours.\n"
                               "The program comes as it is, without any warranty: the author is\n"
                               "not liable for any loss or damage that its use may cause.\n"
                               "Using the program means that you accept these terms.\n"
                               "Remarks and ideas are always welcome."),
                            false);
  labels_.terms->setGeometry(12, 110, 373, 91);
  labels_.terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace tavlin
