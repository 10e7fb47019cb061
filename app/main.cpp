// tavlin: the window. `tavlin FILE` opens a picture, or a screen file on its
// page, as the desktop's "open with" passes it.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "app/application_name.h"
#include "app/background_task.h"
#include "app/dialogs.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "base/memory_reuse.h"

int main(int argc, char** argv) {
  // Live converts the same page again at every slider step.
  tavlin::KeepFreedMemoryForReuse();
  // Whole scale factors keep every Spectrum pixel the same size on screen.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  tavlin::NameApplication(QStringLiteral(TAVLIN_VERSION));
  const auto settings = tavlin::Settings::User();
  // The language chosen in the window, or the system's, before any text is made.
  const QString chosen = tavlin::ChosenLanguage(*settings);
  tavlin::InstallLanguage(chosen.isEmpty() ? tavlin::SystemLanguage(QLocale::system()) : chosen);

  QCommandLineParser parser;
  parser.setApplicationDescription(QApplication::translate("main", "Converts pictures into ZX Spectrum screens."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QApplication::translate("main", "A picture to load, or a screen file to load on its page."),
      QStringLiteral("[FILE]"));
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    std::fprintf(stderr, "%s\n", qPrintable(QApplication::translate("main", "tavlin: give at most one file")));
    return 2;
  }

  tavlin::QtDialogs dialogs;
  const int code = [&] {
    tavlin::MainWindow window(dialogs, settings.get());
    tavlin::AboutWindow about(&window);
    tavlin::HelpWindow help(&window);
    window.setSecondaryWindows(&about, &help);
    window.show();
    if (!files.isEmpty()) window.openFile(files.first());
    return app.exec();
  }();
  settings->sync();
  // A picture still being decoded on a thread of its own is not waited for;
  // the process ends without running the libraries' exit code under it.
  if (tavlin::BackgroundTasks::Unfinished() > 0) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
