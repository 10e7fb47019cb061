// tavlin: the window.
#include <QApplication>
#include <QIcon>

#include "app/dialogs.h"
#include "app/settings.h"
#include "app/uabout.h"
#include "app/uhelp.h"
#include "app/umain.h"

int main(int argc, char** argv) {
  // Whole scale factors keep every Spectrum pixel the same size on screen.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tavlin::ApplicationTitle());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavlin.svg")));

  tavlin::QtDialogs dialogs;
  const auto settings = tavlin::Settings::User();
  tavlin::TfrmMain frmMain(dialogs, settings.get());
  tavlin::TfrmAbout frmAbout(&frmMain);
  tavlin::TfrmHelp frmHelp(&frmMain);
  frmMain.setSecondaryWindows(&frmAbout, &frmHelp);
  frmMain.show();
  return app.exec();
}
