// Pictures are decoded and fitted off the window's thread: the window's
// picture load and the open dialog's preview pane. The newest load counts,
// a refused file leaves the picture as it was, and closing never waits.
#include <sys/stat.h>

#include <QtTest>
#include <memory>

#include "app/background_task.h"
#include "app/bitmap_image.h"
#include "app/flat_button.h"
#include "app/picture_box.h"
#include "app/picture_preview.h"
#include "app/rx_slider.h"
#include "app/main_window.h"
#include "fake_dialogs.h"
#include "picture/fit.h"
#include "picture/qt/image_files.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

Bitmap Stripes(int width, int height, int period) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.setPixel(x, y, (x / period) % 2 ? ColorRef::fromRgb(200, 30, 90) : ColorRef::fromRgb(10, 180, 250));
  return b;
}

QString WriteStripes(const test::TempFolder& folder, const char* name, int period) {
  const std::string file = folder.file(name);
  WritePng(Stripes(400, 300, period), file);
  return QString::fromStdString(file);
}

}  // namespace

class PictureLoadingTest : public QObject {
  Q_OBJECT

 private slots:
  // The handler returns before the picture changes: the decode runs
  // elsewhere and its result comes through the event loop. Meanwhile the
  // window works as usual, and a conversion started meanwhile is of the old
  // picture, out of date once the new one is in.
  void theWindowGoesOnWhileAPictureLoads() {
    test::TempFolder folder;
    const QString file = WriteStripes(folder, "a.png", 3);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.loadPictureFile(file);
    QVERIFY(f.pictureLoading());
    QVERIFY(f.sourcePicture() == SamplePicture());
    QCOMPARE(f.pictureBox()->cursor().shape(), Qt::BusyCursor);
    f.sliders().addition->setValue(30);
    QVERIFY(!(f.workingPicture() == SamplePicture()));
    f.convertPage(ScreenMode::Normal);
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.stale(ScreenMode::Normal));
    QVERIFY(dialogs.messages.empty());
    const Bitmap fitted = FitPicture(LoadPicture(file.toStdString()).picture, f.screenDepth());
    QVERIFY(f.sourcePicture() == fitted);
    QVERIFY(f.workingPicture() == fitted);  // unadjusted until the next slider change
    QVERIFY(f.pictureBox()->picture() == fitted);
    QCOMPARE(f.pictureBox()->cursor().shape(), Qt::PointingHandCursor);
  }

  // Of two loads started one after the other, the second counts, whichever
  // ends first; the first one's failure is not reported either.
  void theNewestLoadCounts() {
    test::TempFolder folder;
    const QString second = WriteStripes(folder, "second.png", 5);
    const std::string broken = folder.file("broken.bmp");
    test::WriteBytes(broken, {'B', 'M', 1, 2, 3});
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.loadPictureFile(QString::fromStdString(broken));
    f.loadPictureFile(second);
    QTRY_VERIFY(!f.pictureLoading());
    QTRY_COMPARE(BackgroundTasks::Unfinished(), 0);
    QCoreApplication::processEvents();
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(second.toStdString()).picture, f.screenDepth()));
  }

  // A picture cut short is shown as far as it goes, and the user is told
  // what was missing; what is no file at all is refused naming its kind.
  void damagedPicturesWarnAndNonFilesAreRefused() {
    test::TempFolder folder;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 90));
    const QString jpeg = QString::fromStdString(folder.file("cut.jpg"));
    QVERIFY(image.save(jpeg, "jpeg"));
    std::vector<uint8_t> bytes = test::ReadBytes(jpeg.toStdString());
    bytes.resize(bytes.size() * 2 / 3);
    test::WriteBytes(jpeg.toStdString(), bytes);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.loadPictureFile(jpeg);
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(!(f.sourcePicture() == SamplePicture()));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(!dialogs.messages[0].error);
    QVERIFY(dialogs.messages[0].text.contains(jpeg + ": the file ends before the picture's data does"));

    const std::string fifo = folder.file("pipe.png");
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const Bitmap before = f.sourcePicture();
    f.loadPictureFile(QString::fromStdString(fifo));
    QTRY_VERIFY(!f.pictureLoading());
    QCOMPARE(dialogs.messages.size(), size_t(2));
    QVERIFY(dialogs.messages[1].error);
    QVERIFY(dialogs.messages[1].text.contains(QString::fromStdString(fifo) + " is a FIFO"));
    QVERIFY(f.sourcePicture() == before);
  }

  // The window goes before its load ends: nothing waits, and the result
  // that comes later is dropped without touching the window.
  void closingDuringALoadDropsIt() {
    test::TempFolder folder;
    const QString file = WriteStripes(folder, "a.png", 2);
    FakeDialogs dialogs;
    auto f = std::make_unique<MainWindow>(dialogs);
    f->show();
    f->loadPictureFile(file);
    QVERIFY(f->close());
    f.reset();
    QTRY_COMPARE(BackgroundTasks::Unfinished(), 0);
    QCoreApplication::processEvents();
  }

  // The preview pane decodes the highlighted file elsewhere as well; a file
  // it cannot read gives "No preview", and of files highlighted quickly one
  // after another the last one is shown.
  void thePreviewPaneShowsTheLastHighlightedFile() {
    test::TempFolder folder;
    const QString first = WriteStripes(folder, "first.png", 4);
    const QString last = WriteStripes(folder, "last.png", 9);
    const std::string broken = folder.file("broken.png");
    test::WriteBytes(broken, {1, 2, 3});
    PicturePreview preview;

    preview.showFile(QString::fromStdString(broken));
    QTRY_COMPARE(preview.text(), QStringLiteral("No preview"));

    preview.showFile(first);
    QVERIFY(preview.decoding());
    preview.showFile(QString::fromStdString(broken));
    preview.showFile(last);
    QTRY_VERIFY(!preview.decoding());
    const QImage expected = ToQImage(LoadPicture(last.toStdString()).picture)
                                .scaled(156, 156, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(preview.pixmap().toImage().convertToFormat(QImage::Format_RGB32), expected);

    // A folder, or a file no longer there, clears the pane.
    preview.showFile(folder.path().c_str());
    QVERIFY(preview.pixmap().isNull() && preview.text().isEmpty());
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::PictureLoadingTest)
#include "picture_loading_test.moc"
