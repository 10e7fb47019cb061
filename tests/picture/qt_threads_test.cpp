// Pictures read and written through Qt on a worker thread that then ends, as a batch's
// workers do. Qt takes the first thread that creates one of its objects for the program's
// main thread; were that a worker, its data would be freed when it ended while Qt still
// pointed at it, and the program would corrupt its heap at exit.
#include <gtest/gtest.h>

#if TAVLIN_WITH_QT
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "picture/loader/picture_loader.h"
#include "picture/qt/image_files.h"
#include "picture_test_util.h"

namespace tavlin {
namespace {

QString qtWarnings;

void CollectWarning(QtMsgType, const QMessageLogContext&, const QString& message) { qtWarnings += message + "\n"; }

// Runs in a fresh run of this program (a threadsafe death test starts one), so nothing
// but this worker has touched Qt before it.
void ReadAndWriteOnAWorkerThenStartQt() {
  std::thread worker([] {
    const LoadedPicture gif = LoadPicture(PictureFile("gif.gif"));
    (void)EncodePng(gif.picture);
    (void)LoadPicture(PictureFile("jpeg-baseline.jpg"));
  });
  worker.join();
  qInstallMessageHandler(CollectWarning);
  int argc = 1;
  char name[] = "tavlin_tests_picture";
  char* argv[] = {name, nullptr};
  {
    // Qt warns when its application is made on a thread other than the one it took for the main.
    const QCoreApplication application(argc, argv);
  }
  std::fputs(qPrintable(qtWarnings), stderr);
  std::exit(qtWarnings.isEmpty() ? 0 : 1);
}

TEST(QtThreads, QtKeepsTheProgramsMainThreadWhenAWorkerReadsAndWritesFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ReadAndWriteOnAWorkerThenStartQt(), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace tavlin
#endif
