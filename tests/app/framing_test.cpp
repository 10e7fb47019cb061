// Framing in the window: the menu's three framings refit the loaded picture
// as the core fits it, the sliders staying applied; with Fill, dragging the
// picture box chooses the part shown, and a drag is no click.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/main_window.h"
#include "fake_dialogs.h"
#include "gradient.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

QAction* MenuAction(MainWindow& f, const QString& start) {
  for (QAction* a : f.menu()->findChildren<QAction*>())
    if (a->text().startsWith(start)) return a;
  return nullptr;
}

void Drag(QWidget* w, QPoint from, QPoint to) {
  QTest::mousePress(w, Qt::LeftButton, {}, from);
  const QPoint step = (to - from) / 4;
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(w, from + step * i);
  QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

}  // namespace

class FramingTest : public QObject {
  Q_OBJECT

 private slots:
  void framingsRefitTheLoadedPicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QSize(150, 300);
    QTest::newRow("landscape") << QSize(400, 150);
  }

  void framingsRefitTheLoadedPicture() {
    QFETCH(QSize, size);
    test::TempFolder folder;
    const std::string file = folder.file("picture.png");
    WritePng(test::Gradient(size.width(), size.height()), file);
    const Bitmap decoded = LoadPicture(file).picture;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    // Before any picture is loaded the sample stays as it is.
    MenuAction(f, QStringLiteral("Whole picture"))->trigger();
    QCOMPARE(f.framing(), Framing::Whole);
    QVERIFY(f.sourcePicture() == SamplePicture());

    f.loadPictureFile(QString::fromStdString(file));
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(f.sourcePicture() == FitPicture(decoded, f.screenDepth(), {Framing::Whole, {}}));
    QVERIFY(f.workingPicture() == f.sourcePicture());

    f.sliders().brightnessR->setValue(30);
    MenuAction(f, QStringLiteral("Fill"))->trigger();
    QVERIFY(MenuAction(f, QStringLiteral("Fill"))->isChecked());
    QVERIFY(!MenuAction(f, QStringLiteral("Whole picture"))->isChecked());
    const Bitmap filled = FitPicture(decoded, f.screenDepth(), {Framing::Fill, {}});
    QVERIFY(f.sourcePicture() == filled);
    Adjustments values;
    values.brightR = 30;
    QVERIFY(f.workingPicture() == AdjustPicture(filled, values, f.screenDepth()));
    QVERIFY(f.pictureBox()->picture() == f.workingPicture());

    MenuAction(f, QStringLiteral("256 pixels wide"))->trigger();
    QVERIFY(f.sourcePicture() == FitPicture(decoded, f.screenDepth()));
    QVERIFY(dialogs.messages.empty());
  }

  // Dragging moves the picture with the mouse, held to its edges; a drag
  // opens no dialog, a click still does.
  void draggingChoosesThePartShown() {
    test::TempFolder folder;
    const std::string file = folder.file("tall.png");
    WritePng(test::Gradient(150, 300), file);  // fills as 256x512, centred at offset 0,160
    const Bitmap decoded = LoadPicture(file).picture;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    f.setFraming(Framing::Fill);
    f.loadPictureFile(QString::fromStdString(file));
    QTRY_VERIFY(!f.pictureLoading());
    const auto fill = [&](int y) { return FitPicture(decoded, f.screenDepth(), {Framing::Fill, FillOffset{0, y}}); };
    QVERIFY(f.sourcePicture() == fill(160));

    Drag(f.pictureBox(), QPoint(100, 100), QPoint(100, 60));  // the picture up by 40: later lines show
    QVERIFY(f.sourcePicture() == fill(200));
    Drag(f.pictureBox(), QPoint(100, 20), QPoint(160, 180));  // down by 160, sideways has no room
    QVERIFY(f.sourcePicture() == fill(40));
    Drag(f.pictureBox(), QPoint(10, 10), QPoint(10, 180));  // past the top edge: held there
    QVERIFY(f.sourcePicture() == fill(0));
    QVERIFY(dialogs.opened.empty());
    QTest::mouseClick(f.pictureBox(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(dialogs.opened.size(), size_t(1));

    // Without Fill a drag is a click, as before.
    f.setFraming(Framing::Width);
    Drag(f.pictureBox(), QPoint(100, 100), QPoint(100, 60));
    QCOMPARE(dialogs.opened.size(), size_t(2));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::FramingTest)
#include "framing_test.moc"
