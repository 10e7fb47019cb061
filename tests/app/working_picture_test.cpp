// The source and working pictures: the eight adjustment sliders, loading a
// picture through the dialog seam, and a conversion that keeps its own copy.
#include <QLabel>
#include <QtTest>

#include "app/flat_button.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/main_window.h"
#include "convert/convert.h"
#include "fake_dialogs.h"
#include "gradient.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"
#include "base/error.h"
#include "support/temp_folder.h"

namespace tavlin {

class WorkingPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void slidersRecomputeFromTheSource_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::newRow("contrast R") << "contrastR" << 64;
    QTest::newRow("contrast G") << "contrastG" << -128;
    QTest::newRow("contrast B") << "contrastB" << 1;
    QTest::newRow("bright R") << "brightnessR" << 10;
    QTest::newRow("bright G") << "brightnessG" << -10;
    QTest::newRow("bright B") << "brightnessB" << 128;
    QTest::newRow("saturation") << "saturation" << -255;
    QTest::newRow("addition") << "addition" << 100;
  }

  // Every slider sets its count label and makes the working picture the core's
  // adjustment of the unchanged source with all eight values.
  void slidersRecomputeFromTheSource() {
    QFETCH(QString, slider);
    QFETCH(int, value);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.sliders().brightnessB->setValue(-3);  // a second value that must apply as well
    auto* s = f.findChild<RxSlider*>(slider);
    QVERIFY(s);
    s->setValue(value);
    QCOMPARE(s->countLabel()->text(), QString::number(value));
    Adjustments expected;
    expected.contrastR = f.sliders().contrastR->value();
    expected.contrastG = f.sliders().contrastG->value();
    expected.contrastB = f.sliders().contrastB->value();
    expected.brightR = f.sliders().brightnessR->value();
    expected.brightG = f.sliders().brightnessG->value();
    expected.brightB = f.sliders().brightnessB->value();
    expected.saturation = f.sliders().saturation->value();
    expected.addition = f.sliders().addition->value();
    QVERIFY(f.sourcePicture() == SamplePicture());
    QVERIFY(f.workingPicture() == AdjustPicture(SamplePicture(), expected, f.screenDepth()));
    QVERIFY(!(f.workingPicture() == SamplePicture()));
    QVERIFY(f.pictureBox()->picture() == f.workingPicture());
    QVERIFY(dialogs.messages.empty());
  }

  void movingBackRestoresTheWorkingPicture() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.sliders().addition->setValue(20);
    const Bitmap before = f.workingPicture();
    f.sliders().brightnessR->setValue(10);
    QVERIFY(!(f.workingPicture() == before));
    f.sliders().brightnessR->setValue(0);
    QCOMPARE(f.sliders().brightnessR->countLabel()->text(), QStringLiteral("0"));
    QVERIFY(f.workingPicture() == before);
  }

  void pictureDialogListsTheRegisteredFormats() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.openPicture();
    QCOMPARE(dialogs.opened.size(), size_t(1));
    const FileDialogRequest& r = dialogs.opened[0];
    QVERIFY(r.picturePreview);
    const auto formats = PictureFormats();
    QCOMPARE(r.filters.size(), formats.size() + 1);
    QStringList all;
    for (size_t i = 0; i < formats.size(); ++i) {
      QVERIFY(r.filters[i + 1].description.startsWith(QString::fromStdString(formats[i].description)));
      QCOMPARE(r.filters[i + 1].patterns.size(), qsizetype(formats[i].extensions.size()));
      for (const std::string& e : formats[i].extensions) {
        QVERIFY(r.filters[i + 1].patterns.contains(QStringLiteral("*.") + QString::fromStdString(e)));
        all << QStringLiteral("*.") + QString::fromStdString(e);
      }
    }
    QCOMPARE(r.filters[0].patterns, all);
    // Cancelled: nothing changes.
    QVERIFY(f.workingPicture() == SamplePicture());
    QVERIFY(dialogs.messages.empty());
  }

  // A loaded picture becomes source and working picture, fitted by the core and
  // not adjusted by the sliders; the pages keep their previews.
  void loadingAPictureReplacesSourceAndWorking() {
    test::TempFolder folder;
    const std::string file = folder.file("photo.PNG");
    WritePng(test::Gradient(320, 200), file);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.sliders().contrastR->setValue(50);
    Bitmap marker(256, 192);
    f.page(ScreenMode::GigaScreen).preview()->setPicture(marker);
    dialogs.answers = {FileChoice{QString::fromStdString(file), 1}};
    QTest::mouseClick(f.pictureBox(), Qt::LeftButton);
    QTRY_VERIFY(!f.pictureLoading());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.sourcePicture() == FitPicture(LoadPicture(file).picture, f.screenDepth()));
    QVERIFY(f.workingPicture() == f.sourcePicture());
    QVERIFY(f.pictureBox()->picture() == f.sourcePicture());
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == marker);
    // The next slider change adjusts the new picture with all values.
    f.sliders().contrastR->setValue(51);
    Adjustments values;
    values.contrastR = 51;
    QVERIFY(f.workingPicture() == AdjustPicture(f.sourcePicture(), values, f.screenDepth()));
  }

  void badPicturesShowTheErrorAndChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("unknown extension") << "picture.xyz" << QByteArray("anything");
    QTest::newRow("undecodable") << "broken.bmp" << QByteArray("BM this is not a bitmap");
    QTest::newRow("missing") << "missing.png" << QByteArray();
    QTest::newRow("too wide to fit") << "line.png" << QByteArray("line");
  }

  void badPicturesShowTheErrorAndChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    test::TempFolder folder;
    const std::string file = folder.file(name.toStdString());
    if (content == "line")
      WritePng(test::Gradient(1024, 1), file);
    else if (!content.isEmpty())
      test::WriteBytes(file, std::vector<uint8_t>(content.begin(), content.end()));
    QString reason;
    try {
      FitPicture(LoadPicture(file).picture, 32);
    } catch (const Error& e) {
      reason = QString::fromStdString(e.what());
    }
    QVERIFY(!reason.isEmpty());

    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.sliders().saturation->setValue(0);
    const Bitmap working = f.workingPicture();
    dialogs.answers = {FileChoice{QString::fromStdString(file), 1}};
    f.openPicture();
    QTRY_VERIFY(!f.pictureLoading());
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
    QCOMPARE(dialogs.messages[0].text, reason);
    QVERIFY(f.sourcePicture() == SamplePicture());
    QVERIFY(f.workingPicture() == working);
    QVERIFY(f.pictureBox()->picture() == working);
  }

  // Moving a slider during a conversion replaces the working picture at once;
  // the conversion goes on with the picture it started from.
  void aRunningConversionKeepsItsPicture() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const Bitmap start = f.workingPicture();
    const ConvertResult expected = Convert(ScreenMode::Normal, start);
    f.convertPage(ScreenMode::Normal);
    f.sliders().brightnessG->setValue(100);
    QVERIFY(!(f.workingPicture() == start));
    QVERIFY(f.pictureBox()->picture() == f.workingPicture());
    QTRY_VERIFY_WITH_TIMEOUT(f.page(ScreenMode::Normal).convertButton()->isEnabled(), 60000);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::Normal).preview()->picture() == expected.preview);
    QVERIFY(f.page(ScreenMode::Normal).screen() == expected.bytes);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::WorkingPictureTest)
#include "working_picture_test.moc"
