// Files that come from outside the window's dialogs: `tavlin FILE` (openFile)
// and files dropped on the picture box or a page's preview.
#include <QMimeData>
#include <QStackedWidget>
#include <QtTest>

#include "app/conversion_worker.h"
#include "app/flat_button.h"
#include "app/flat_check_box.h"
#include "app/picture_box.h"
#include "app/settings.h"
#include "app/main_window.h"
#include "app/view_window.h"
#include "conversion_gate.h"
#include "fake_dialogs.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"
#include "screen/hobeta.h"
#include "screen/screen_decode.h"
#include "screen/screen_file.h"
#include "support/temp_folder.h"

Q_DECLARE_METATYPE(tavlin::ScreenMode)

namespace tavlin {

namespace {

Bitmap Stripes(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setPixel(x, y, ColorRef::fromRgb(uint8_t(x * 7), uint8_t(y * 3), 200));
  return b;
}

std::vector<uint8_t> Bytes(int size, int seed) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t(i * 13 + seed);
  return bytes;
}

// What a desktop sends when `urls` are dropped at the widget's centre.
bool Drop(QWidget* target, const QList<QUrl>& urls, const QString& text = {}) {
  QMimeData data;
  if (!urls.isEmpty()) data.setUrls(urls);
  if (!text.isEmpty()) data.setText(text);
  const QPointF at = QPointF(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

}  // namespace

class OpenFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void openFileChoosesThePage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("hobeta");
    QTest::addColumn<ScreenMode>("mode");
    QTest::newRow("scr") << "shot.scr" << 6912 << false << ScreenMode::Normal;
    QTest::newRow("img") << "two.IMG" << 13824 << false << ScreenMode::GigaScreen;
    QTest::newRow("mc") << "lines.mc" << 12288 << false << ScreenMode::MultiColor;
    QTest::newRow("mcx") << "double.mcx" << 24576 << false << ScreenMode::DoubleMultiColor;
    QTest::newRow("rgb planes") << "planes.rgb" << 18432 << false << ScreenMode::ThreeColor;
    QTest::newRow("hobeta gigascreen") << "giga.$c" << 13824 << true << ScreenMode::GigaScreen;
  }

  // A screen file opens on the page it belongs on, as that page's Load would.
  void openFileChoosesThePage() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, hobeta);
    QFETCH(ScreenMode, mode);
    test::TempFolder folder;
    const std::string path = folder.file(name.toStdString());
    ScreenBytes list;
    list = Bytes(size, size);
    SaveScreenFile(path, list, hobeta);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.openFile(QString::fromStdString(path));
    QVERIFY(!f.pictureLoading());
    QCOMPARE(f.pageStack()->currentIndex(), int(mode));
    const LoadedScreen expected = LoadScreenFile(path, mode);
    const ScreenMode modes[] = {ScreenMode::ThreeColor, ScreenMode::DoubleMultiColor, ScreenMode::MultiColor,
                                ScreenMode::GigaScreen, ScreenMode::Normal};
    const ScreenBytes* lists[] = {&f.page(ScreenMode::ThreeColor).screen(),
                                &f.page(ScreenMode::DoubleMultiColor).screen(),
                                &f.page(ScreenMode::MultiColor).screen(), &f.page(ScreenMode::GigaScreen).screen(),
                                &f.page(ScreenMode::Normal).screen()};
    for (size_t i = 0; i < 5; ++i) QCOMPARE(!lists[i]->empty(), modes[i] == mode);
    QVERIFY(*lists[size_t(mode)] == expected.bytes);
    QVERIFY(expected.bytes == list);
    QVERIFY(f.sourcePicture() == SamplePicture());
    QVERIFY(dialogs.messages.empty());
  }

  void openFileShowsAModeWithoutAPageInAViewWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ScreenMode>("mode");
    QTest::addColumn<int>("width");
    QTest::newRow("hires") << "wide.scr" << ScreenMode::TimexHires << 512;  // by its 12289 bytes
    QTest::newRow("mc4") << "cells.mc4" << ScreenMode::MultiColor4 << 256;
    QTest::newRow("mc2") << "cells.MC2" << ScreenMode::MultiColor2 << 256;
    QTest::newRow("ulaplus") << "palette.scr" << ScreenMode::UlaPlus << 256;  // by its 6976 bytes
    QTest::newRow("layer2") << "next.nxi" << ScreenMode::Layer2 << 256;
  }

  // The pages stay as they were; the screen shows in a view window of its own.
  void openFileShowsAModeWithoutAPageInAViewWindow() {
    QFETCH(QString, name);
    QFETCH(ScreenMode, mode);
    QFETCH(int, width);
    test::TempFolder folder;
    const std::string path = folder.file(name.toStdString());
    ScreenBytes list;
    list = Bytes(ModeInfo(mode).rawSize, 5);
    SaveScreenFile(path, list, false);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const int page = f.pageStack()->currentIndex();
    f.openFile(QString::fromStdString(path));
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(f.pageStack()->currentIndex(), page);
    for (const ScreenModeInfo& info : AllScreenModes()) QVERIFY(!f.page(info.mode).holdsScreen());
    QCOMPARE(f.screenViews().size(), size_t(1));
    ViewWindow* view = f.screenViews()[0];
    QCOMPARE(view->mode(), mode);
    QVERIFY(view->isVisible());
    QVERIFY(view->windowTitle().contains(name));
    QCOMPARE(view->shownPicture().width(), width);
    QVERIFY(view->shownPicture() == DecodeScreen(mode, list));
    view->close();
    QTRY_VERIFY(f.screenViews().empty());
  }

  // Anything else is a picture; an unknown one gets the usual error box.
  void openFileLoadsPicturesAndRefusesTheUnknown() {
    test::TempFolder folder;
    const std::string png = folder.file("photo.png"), odd = folder.file("notes.xyz"), sgi = folder.file("x.rgb");
    WritePng(Stripes(300, 200), png);
    test::WriteBytes(odd, {1, 2, 3});
    test::WriteBytes(sgi, Bytes(100, 1));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::MultiColor);
    f.openFile(QString::fromStdString(png));
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(png).picture, f.screenDepth()));
    QVERIFY(f.workingPicture() == f.sourcePicture());
    QCOMPARE(f.pageStack()->currentIndex(), int(ScreenMode::MultiColor));

    const Bitmap before = f.workingPicture();
    f.openFile(QString::fromStdString(odd));
    QTRY_VERIFY(!f.pictureLoading());
    // An .rgb that is no 3-Color screen is an SGI picture, and this one is broken.
    f.openFile(QString::fromStdString(sgi));
    QTRY_VERIFY(!f.pictureLoading());
    QCOMPARE(dialogs.messages.size(), size_t(2));
    for (const auto& m : dialogs.messages) {
      QVERIFY(m.error);
      QCOMPARE(m.caption, QStringLiteral("Tavlin by Morvel"));
    }
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("Unknown picture file extension (.xyz)")));
    QVERIFY(dialogs.messages[1].text.contains(QString::fromStdString(sgi)));
    QVERIFY(f.workingPicture() == before);
    QVERIFY(f.page(ScreenMode::ThreeColor).screen().empty());
  }

  void openingStopsNothingButTheConversion_data() {
    QTest::addColumn<bool>("live");
    QTest::newRow("Live remembered on: the start-up conversion runs") << true;
    QTest::newRow("Live off: a conversion of the page runs") << false;
  }

  // `tavlin FILE` while a conversion runs (Live's at start-up, or one the
  // user started) opens the file all the same: a picture, then a screen file
  // on its page.
  void openingStopsNothingButTheConversion() {
    QFETCH(bool, live);
    test::TempFolder folder;
    const std::string png = folder.file("photo.png"), scr = folder.file("shot.scr");
    WritePng(Stripes(300, 200), png);
    const std::vector<uint8_t> screen = Bytes(6912, 9);
    test::WriteBytes(scr, screen);
    Settings settings(QString::fromStdString(folder.file("tavlin.conf")));
    settings.setValue(QStringLiteral("live"), live);
    FakeDialogs dialogs;
    ConversionGate gate;
    MainWindow f(dialogs, &settings);
    f.findChild<ConversionWorker*>()->setConvertFunction(gate.function());
    f.showPage(ScreenMode::GigaScreen);
    if (!live) f.convertPage(ScreenMode::GigaScreen);
    QTRY_COMPARE(gate.waiting(), 1);

    f.openFile(QString::fromStdString(png));
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(png).picture, f.screenDepth()));
    QVERIFY(f.pictureBox()->isEnabled() && f.page(ScreenMode::GigaScreen).convertButton()->isEnabled());
    f.openFile(QString::fromStdString(scr));
    QCOMPARE(f.currentPage(), ScreenMode::Normal);
    QCOMPARE(f.page(ScreenMode::Normal).screen(), screen);
    QVERIFY(dialogs.messages.empty());
    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    QCOMPARE(f.page(ScreenMode::Normal).screen(), screen);
    QVERIFY(f.page(ScreenMode::GigaScreen).screen().empty());  // the stopped conversion's result never arrives
  }

  // A picture dropped on a page's preview loads as the picture and leaves the
  // page's screen alone; a file that is neither a picture nor a screen file is
  // refused with a message and changes nothing.
  void aPictureDroppedOnAPreviewLoadsAsThePicture() {
    test::TempFolder folder;
    const std::string png = folder.file("photo.png"), odd = folder.file("notes.xyz"), scr = folder.file("giga.scr");
    WritePng(Stripes(300, 200), png);
    test::WriteBytes(odd, Bytes(13824, 2));
    const std::vector<uint8_t> giga = Bytes(13824, 5);
    test::WriteBytes(scr, giga);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    f.showPage(ScreenMode::GigaScreen);
    QVERIFY(Drop(f.page(ScreenMode::GigaScreen).preview(), {QUrl::fromLocalFile(QString::fromStdString(scr))}));
    const Bitmap preview = f.page(ScreenMode::GigaScreen).preview()->picture();

    QVERIFY(Drop(f.page(ScreenMode::GigaScreen).preview(), {QUrl::fromLocalFile(QString::fromStdString(png))}));
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(png).picture, f.screenDepth()));
    QCOMPARE(f.page(ScreenMode::GigaScreen).screen(), giga);
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == preview);
    QVERIFY(dialogs.messages.empty());

    const Bitmap picture = f.sourcePicture();
    QVERIFY(Drop(f.page(ScreenMode::GigaScreen).preview(), {QUrl::fromLocalFile(QString::fromStdString(odd))}));
    QTRY_VERIFY(!f.pictureLoading());
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, ApplicationTitle());
    QVERIFY(dialogs.messages[0].text.contains(QString::fromStdString(odd)));
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("neither a picture nor a screen file")));
    QCOMPARE(f.page(ScreenMode::GigaScreen).screen(), giga);
    QVERIFY(f.sourcePicture() == picture);
  }

  // A picture dropped on the picture box loads; a screen file dropped on a
  // page's preview loads on that page, whatever its extension says.
  void droppedFilesLoad() {
    test::TempFolder folder;
    const std::string png = folder.file("drop me.png"), screen = folder.file("screen.scr");
    WritePng(Stripes(64, 64), png);
    const std::vector<uint8_t> giga = Bytes(13824, 5);
    test::WriteBytes(screen, giga);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    QVERIFY(Drop(f.pictureBox(), {QUrl::fromLocalFile(QString::fromStdString(png))}));
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(png).picture, f.screenDepth()));

    f.showPage(ScreenMode::GigaScreen);
    QVERIFY(Drop(f.page(ScreenMode::GigaScreen).preview(), {QUrl::fromLocalFile(QString::fromStdString(screen))}));
    QCOMPARE(f.page(ScreenMode::GigaScreen).screen(), giga);
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() ==
            LoadScreenFile(screen, ScreenMode::GigaScreen).preview);
    QVERIFY(f.page(ScreenMode::GigaScreen).saveButton()->isEnabled());
    QVERIFY(f.page(ScreenMode::Normal).screen().empty());

    // Text, several files or a remote file are refused at the door.
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(png));
    QVERIFY(!Drop(f.pictureBox(), {}, QStringLiteral("just text")));
    QVERIFY(!Drop(f.pictureBox(), {file, file}));
    QVERIFY(!Drop(f.page(ScreenMode::Normal).preview(), {QUrl(QStringLiteral("https://example.org/x.scr"))}));
    QVERIFY(dialogs.messages.empty());
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::OpenFilesTest)
#include "open_files_test.moc"
