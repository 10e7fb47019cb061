// The main window: its start state, its layout, page switching, conversions
// on the worker thread, the combo box and the Top Priority sliders.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>
#include <new>
#include <set>
#include <stdexcept>

#include "app/bitmap_button.h"
#include "app/caption_strip.h"
#include "app/conversion_worker.h"
#include "app/flat_button.h"
#include "app/flat_combo_box.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/text_progress_bar.h"
#include "app/main_window.h"
#include "convert/convert.h"
#include "conversion_gate.h"
#include "fake_dialogs.h"
#include "picture/sample_picture.h"
#include "support/temp_folder.h"

Q_DECLARE_METATYPE(tavlin::ScreenMode)

namespace tavlin {

namespace {

Bitmap Black() {
  Bitmap b(256, 192);
  b.fill(kBlack);
  return b;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  static void WaitForConversion(MainWindow& f) { QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000); }

 private slots:
  void startState() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QCOMPARE(f.pageStack()->currentIndex(), 0);
    QCOMPARE(f.pageStack()->count(), 5);
    for (const ScreenModeInfo& info : AllScreenModes()) {
      const ScreenPage& p = f.page(info.mode);
      QVERIFY(p.preview()->picture() == Black());
      QVERIFY(!p.saveButton()->isEnabled());
      QVERIFY(p.convertButton()->isEnabled() && p.loadButton()->isEnabled());
      QVERIFY(p.screen().empty());
    }
    QVERIFY(f.pictureBox()->picture() == SamplePicture());
    QVERIFY(f.sourcePicture() == SamplePicture());
    QVERIFY(f.workingPicture() == SamplePicture());
    for (QLabel* zero :
         {f.sliders().contrastR->countLabel(), f.sliders().contrastG->countLabel(), f.sliders().contrastB->countLabel(),
          f.sliders().brightnessR->countLabel(), f.sliders().brightnessG->countLabel(),
          f.sliders().brightnessB->countLabel(), f.sliders().addition->countLabel()})
      QCOMPARE(zero->text(), QStringLiteral("0"));
    QCOMPARE(f.sliders().saturation->countLabel()->text(), QStringLiteral("255"));
    QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("75"));
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("75"));
    QCOMPARE(f.page(ScreenMode::MultiColor).topPriority().load(), 0.75);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPriority().load(), 0.75);
    QCOMPARE(f.page(ScreenMode::ThreeColor).ditherMode(), DitherMode::Stucki);
    QCOMPARE(f.page(ScreenMode::ThreeColor).ditherChoice()->currentText(), QStringLiteral("Stucki"));
    QCOMPARE(f.progressBar()->maximum(), 192);
    QCOMPARE(f.progressBar()->text(), QStringLiteral("0 of 192 lines"));
    QVERIFY(f.screenDepth() == 16 || f.screenDepth() == 24 || f.screenDepth() == 32);
    QVERIFY(dialogs.messages.empty());
  }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const std::pair<const char*, QRect> places[] = {
        {"captionStrip", {0, 0, 608, 21}},
        {"aboutButton", {546, 4, 13, 13}},
        {"helpButton", {561, 4, 13, 13}},
        {"minimizeButton", {576, 4, 13, 13}},
        {"exitButton", {591, 4, 13, 13}},
        {"progressBar", {380, 3, 103, 15}},
        {"threeColorButton", {18, 28, 52, 53}},
        {"doubleMultiColorButton", {18, 80, 52, 53}},
        {"multiColorButton", {18, 132, 52, 53}},
        {"gigaScreenButton", {18, 184, 52, 53}},
        {"normalScreenButton", {16, 236, 55, 53}},
        {"contrastR", {84, 26, 121, 21}},
        {"contrastG", {84, 50, 121, 21}},
        {"contrastB", {84, 74, 121, 21}},
        {"brightnessR", {208, 26, 121, 21}},
        {"brightnessG", {208, 50, 121, 21}},
        {"brightnessB", {208, 74, 121, 21}},
        {"addition", {346, 28, 121, 25}},
        {"saturation", {472, 28, 121, 25}},
        {"pictureBox", {79, 96, 256, 192}},
        {"pageStack", {337, 61, 257, 227}},
        {"threeColorPreview", {1, 35, 256, 192}},
        {"doubleMultiColorPreview", {1, 35, 256, 192}},
        {"normalScreenPreview", {1, 35, 256, 192}},
        {"threeColorConvert", {1, 18, 59, 15}},
        {"threeColorLoad", {63, 18, 59, 15}},
        {"threeColorSave", {63, 2, 59, 15}},
        {"doubleMultiColorSave", {63, 2, 59, 15}},
        {"multiColorSave", {63, 2, 59, 15}},
        {"gigaScreenSave", {125, 18, 59, 15}},
        {"normalScreenSave", {125, 18, 59, 15}},
        {"multiColorLoad", {63, 18, 59, 15}},
        {"gigaScreenLoad", {63, 18, 59, 15}},
        {"threeColorDither", {138, 8, 103, 19}},
        {"doubleMultiColorLoad", {63, 18, 59, 15}},
        {"normalScreenLoad", {63, 18, 59, 15}},
        {"gigaScreenConvert", {1, 18, 59, 15}},
        {"multiColorTopPriority", {128, 6, 121, 25}},
        {"doubleMultiColorTopPriority", {128, 6, 121, 25}},
    };
    for (const auto& [name, geometry] : places) QTest::newRow(name) << QString::fromLatin1(name) << geometry;
  }

  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const auto* control = f.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
  }

  void windowAndTexts() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QCOMPARE(f.size(), QSize(608, 300));
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(f.windowTitle(), QStringLiteral("Tavlin v0.01 by Morvel"));
    QCOMPARE(f.pictureBox()->toolTip(), QStringLiteral("Left click: load picture"));
    QCOMPARE(f.pictureBox()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.modeButton(ScreenMode::GigaScreen)->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.page(ScreenMode::ThreeColor).convertButton()->text(), QStringLiteral("Convert"));
    QCOMPARE(f.page(ScreenMode::GigaScreen).saveButton()->text(), QStringLiteral("Save"));
    QCOMPARE(f.page(ScreenMode::Normal).loadButton()->text(), QStringLiteral("Load"));
    QCOMPARE(f.sliders().contrastG->captionLabel()->text(), QStringLiteral("Contrast     G"));
    QCOMPARE(f.sliders().brightnessB->captionLabel()->text(), QStringLiteral("Bright          B"));
    QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->captionLabel()->text(),
             QStringLiteral("Top Priority"));
    QCOMPARE(f.sliders().contrastR->minimum(), -128);
    QCOMPARE(f.sliders().brightnessB->maximum(), 128);
    QCOMPARE(f.sliders().saturation->minimum(), -255);
    QCOMPARE(f.sliders().addition->maximum(), 255);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->minimum(), 0);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->maximum(), 100);
    QCOMPARE(f.captionText()->text(), QStringLiteral("GfxTavlin v0.01 by Morvel"));
    QVERIFY(f.captionText()->isHidden() && f.progressText()->isHidden());
    const QStringList items = {QStringLiteral("Nearest"), QStringLiteral("Floyd Steinberg"), QStringLiteral("Stucki")};
    for (int i = 0; i < 3; ++i) QCOMPARE(f.page(ScreenMode::ThreeColor).ditherChoice()->itemText(i), items[i]);
    const char* titles[] = {"3-Color", "Double MC", "MultiColor", "GigaScreen", "Normal Screen"};
    for (int i = 0; i < 5; ++i) {
      const auto labels = f.pageStack()->widget(i)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
        return l->text() == QString::fromLatin1(titles[i]) && l->pos() == QPoint(2, 2) && l->font().bold();
      }));
    }
  }

  void modeButtonsShowPagesThatKeepTheirState() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    // A marker screen on the GigaScreen page, as a conversion would leave it.
    Bitmap marker = Black();
    marker.setPixel(10, 20, ColorRef::fromRgb(1, 2, 3));
    f.page(ScreenMode::GigaScreen).preview()->setPicture(marker);
    f.page(ScreenMode::GigaScreen).saveButton()->setEnabled(true);
    for (ScreenMode mode : {ScreenMode::Normal, ScreenMode::MultiColor, ScreenMode::ThreeColor, ScreenMode::GigaScreen,
                            ScreenMode::DoubleMultiColor, ScreenMode::Normal, ScreenMode::ThreeColor}) {
      QTest::mouseClick(f.modeButton(mode), Qt::LeftButton);
      QCOMPARE(f.pageStack()->currentIndex(), int(mode));
      QVERIFY(f.pageStack()->currentWidget()->isAncestorOf(f.page(mode).preview()));
    }
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == marker);
    QVERIFY(f.page(ScreenMode::GigaScreen).saveButton()->isEnabled());
    QVERIFY(!f.page(ScreenMode::Normal).saveButton()->isEnabled());
  }

  void convertPaintsTheCorePreview_data() {
    QTest::addColumn<ScreenMode>("mode");
    for (const ScreenModeInfo& info : AllScreenModes())
      QTest::newRow(std::string(info.name).c_str()) << info.mode;
  }

  // Every page's "Convert" shows what the core makes of the working picture
  // and enables "Save".
  void convertPaintsTheCorePreview() {
    QFETCH(ScreenMode, mode);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const ScreenPage& p = f.page(mode);
    ConvertOptions options;
    options.screenDepth = f.screenDepth();
    const ConvertResult expected = Convert(mode, f.workingPicture(), options);
    QTest::mouseClick(f.modeButton(p.mode()), Qt::LeftButton);
    QTest::mouseClick(p.convertButton(), Qt::LeftButton);
    WaitForConversion(f);
    QTRY_VERIFY(p.convertButton()->isEnabled());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(p.preview()->picture() == expected.preview);
    QVERIFY(p.screen() == expected.bytes);
    QCOMPARE(int(p.screen().size()), ModeInfo(mode).rawSize);
    QVERIFY(p.saveButton()->isEnabled());
    QCOMPARE(f.progressBar()->text(), QStringLiteral("192 of 192 lines"));
    // The other pages are untouched.
    for (const ScreenModeInfo& other : AllScreenModes())
      if (other.mode != mode) QVERIFY(f.page(other.mode).preview()->picture() == Black());
  }

  // The menu's "Save screen..." (Ctrl+S) is offered only for a page that has
  // a screen, and not while a conversion holds the window up.
  void menuSaveNeedsAScreen() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QAction* save = nullptr;
    for (QAction* a : f.menu()->actions())
      if (a->text() == QStringLiteral("Save screen...")) save = a;
    QVERIFY(save && !save->isEnabled());
    f.showPage(ScreenMode::Normal);
    f.convertPage(ScreenMode::Normal);
    QVERIFY(!save->isEnabled());
    WaitForConversion(f);
    QVERIFY(save->isEnabled());
    f.showPage(ScreenMode::GigaScreen);
    QVERIFY(!save->isEnabled());
    f.showPage(ScreenMode::Normal);
    QVERIFY(save->isEnabled());
    save->trigger();
    QCOMPARE(dialogs.saved.size(), size_t(1));
  }

  void buttonsDisabledWhileConverting() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.page(ScreenMode::MultiColor).saveButton()->setEnabled(true);
    f.convertPage(ScreenMode::Normal);
    // The result comes back through the event loop, so the conversion counts
    // as running until events are processed.
    QVERIFY(f.conversionRunning());
    QVERIFY(!f.pictureBox()->isEnabled());
    for (const ScreenModeInfo& info : AllScreenModes()) {
      const ScreenPage& p = f.page(info.mode);
      QVERIFY(!p.convertButton()->isEnabled());
      QVERIFY(!p.loadButton()->isEnabled());
      QVERIFY(!p.saveButton()->isEnabled());
      QVERIFY(!p.preview()->isEnabled());
    }
    for (RxSlider* s : {f.sliders().contrastR, f.sliders().brightnessG, f.sliders().addition, f.sliders().saturation,
                        f.page(ScreenMode::MultiColor).topPrioritySlider()})
      QVERIFY(s->isEnabled());
    // Handlers called directly while busy start nothing either.
    f.convertPage(ScreenMode::GigaScreen);
    f.loadPage(ScreenMode::GigaScreen);
    f.savePage(ScreenMode::MultiColor);
    QVERIFY(dialogs.opened.empty() && dialogs.saved.empty());
    // But the menu's Open asks for a picture (which would stop the conversion);
    // cancelled, the conversion goes on.
    f.openPicture();
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QVERIFY(f.conversionRunning() && !f.page(ScreenMode::Normal).convertButton()->isEnabled());
    WaitForConversion(f);
    QTRY_VERIFY(f.page(ScreenMode::Normal).convertButton()->isEnabled());
    QVERIFY(f.pictureBox()->isEnabled() && f.page(ScreenMode::ThreeColor).loadButton()->isEnabled());
  }

  // The bar shows each position the converter reports, with its suffix, and
  // at the end every line done.
  void progressBarFollowsTheConverter() {
    struct Recorder : ConvertProgress {
      std::vector<int> positions;
      void setPosition(int p) override { positions.push_back(p); }
    } core;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    ConvertOptions options;
    options.progress = &core;
    Convert(ScreenMode::Normal, f.workingPicture(), options);
    std::vector<int> shown;
    QStringList texts;
    auto* worker = f.findChild<ConversionWorker*>();
    QVERIFY(worker);
    connect(worker, &ConversionWorker::progressPosition, this, [&](int p) {
      shown.push_back(p);
      texts << f.progressBar()->text();
    });
    f.convertPage(ScreenMode::Normal);
    WaitForConversion(f);
    QCOMPARE(shown, core.positions);
    QVERIFY(!shown.empty());
    for (size_t i = 0; i < shown.size(); ++i)
      QCOMPARE(texts[qsizetype(i)], QString::number(shown[i]) + QStringLiteral(" of 192 lines"));
    QCOMPARE(f.progressBar()->text(), QStringLiteral("192 of 192 lines"));
    // The next conversion starts from nothing done, as does a stopped one.
    ConversionGate gate;
    worker->setConvertFunction(gate.function());
    f.convertPage(ScreenMode::Normal);
    QCOMPARE(f.progressBar()->text(), QStringLiteral("0 of 192 lines"));
    f.loadScreenFile(ScreenMode::Normal, QString());  // refused while busy: the error box
    f.close();
    WaitForConversion(f);
    QCOMPARE(f.progressBar()->text(), QStringLiteral("0 of 192 lines"));
  }

  void optionsReachTheConverter_data() {
    QTest::addColumn<ScreenMode>("mode");
    QTest::newRow("mc top priority 40") << ScreenMode::MultiColor;
    QTest::newRow("mcx top priority 40") << ScreenMode::DoubleMultiColor;
    QTest::newRow("3c nearest") << ScreenMode::ThreeColor;
  }

  // The Top Priority sliders and the dither combo change what the next
  // conversion makes, exactly as the core makes it with those options.
  void optionsReachTheConverter() {
    QFETCH(ScreenMode, mode);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const std::atomic<double> factor{0.4};
    ConvertOptions options;
    options.screenDepth = f.screenDepth();
    options.topPriority = &factor;
    options.ditherMode = DitherMode::Nearest;
    const ConvertResult expected = Convert(mode, f.workingPicture(), options);
    f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(40);
    f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->setValue(40);
    f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(0);
    const ScreenPage& p = f.page(mode);
    p.convertButton()->click();
    WaitForConversion(f);
    QTRY_VERIFY(p.convertButton()->isEnabled());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(p.screen() == expected.bytes);
    QVERIFY(p.preview()->picture() == expected.preview);
    const ConvertResult standard = Convert(mode, f.workingPicture(), ConvertOptions{});
    QVERIFY(!(standard.bytes == expected.bytes));
  }

  // 3-Color sets its own range; the next conversion of another mode runs on 0..192 again.
  void progressRangePerConversion() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    std::set<int> maximums;
    connect(f.findChild<ConversionWorker*>(), &ConversionWorker::progressPosition, this,
            [&] { maximums.insert(f.progressBar()->maximum()); });
    f.convertPage(ScreenMode::ThreeColor);
    WaitForConversion(f);
    QCOMPARE(maximums, std::set<int>{191});
    f.convertPage(ScreenMode::Normal);
    QCOMPARE(f.progressBar()->maximum(), 192);
    WaitForConversion(f);
    QCOMPARE(f.progressBar()->maximum(), 192);
    QVERIFY(dialogs.messages.empty());
  }

  // The slider follows the mouse along its ruler, and its change reaches the handler.
  void slidersFollowTheMouse() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    RxSlider* s = f.page(ScreenMode::MultiColor).topPrioritySlider();
    const int y = s->height() - 5;
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 1, y));
    QCOMPARE(s->value(), 100);
    QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("100"));
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(0, y));
    QCOMPARE(s->value(), 0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, y));
    QVERIFY(qAbs(s->value() - 50) <= 1);
    QCOMPARE(f.page(ScreenMode::MultiColor).topPriority().load(), double((long double)s->value() / 100));
  }

  void topPrioritySliders() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(40);
    QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("40"));
    QCOMPARE(f.page(ScreenMode::MultiColor).topPriority().load(), 0.4);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPriority().load(), 0.75);
    f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->setValue(3);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("3"));
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPriority().load(), 0.03);
    f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->setValue(100);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPriority().load(), 1.0);
    QVERIFY(dialogs.messages.empty());
  }

  void comboSetsTheDitherModeWithoutConverting() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    for (const auto& [item, mode] : {std::pair{1, 1}, {0, 0}, {2, 2}, {-1, 0}}) {
      f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(item);
      QCOMPARE(f.page(ScreenMode::ThreeColor).ditherMode(), DitherMode(mode));
      QVERIFY(!f.conversionRunning());
    }
    QCoreApplication::processEvents();
    QVERIFY(f.page(ScreenMode::ThreeColor).screen().empty());
    QVERIFY(f.page(ScreenMode::ThreeColor).preview()->picture() == Black());
    QVERIFY(dialogs.messages.empty());
  }

  void draggingTheCaptionStripMovesTheWindow() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QPoint start = f.pos();
    QTest::mousePress(f.captionStrip(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(f.captionStrip(), QPoint(230, 5));
    QTest::mouseRelease(f.captionStrip(), Qt::LeftButton, {}, QPoint(230, 5));
    QTRY_COMPARE(f.pos(), start + QPoint(30, -5));
  }

  // Closing and destroying the window while its conversion runs stops the
  // conversion instead of waiting for it: held at the gate, which never
  // opens, the conversion can end only by being told to stop.
  void closingDuringAConversionStopsIt() {
    ConversionGate gate;
    FakeDialogs dialogs;
    auto f = std::make_unique<MainWindow>(dialogs);
    f->findChild<ConversionWorker*>()->setConvertFunction(gate.function());
    f->show();
    f->convertPage(ScreenMode::MultiColor);
    QTRY_COMPARE(gate.waiting(), 1);
    QVERIFY(f->close());
    f.reset();
    QCOMPARE(gate.waiting(), 0);
    QVERIFY(dialogs.messages.empty());
  }

  // A conversion that fails says so in the error box, naming the mode.
  void aFailedConversionShowsInTheErrorBox() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.findChild<ConversionWorker*>()->setConvertFunction(
        [](ScreenMode, const Bitmap&, const ConvertOptions&) -> ConvertResult { throw std::runtime_error("overheated"); });
    f.convertPage(ScreenMode::Normal);
    WaitForConversion(f);
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].text, QStringLiteral("Converting to Normal Screen failed: overheated"));
    QVERIFY(f.page(ScreenMode::Normal).screen().empty());
    QVERIFY(f.page(ScreenMode::Normal).convertButton()->isEnabled() &&
            !f.page(ScreenMode::Normal).saveButton()->isEnabled());
  }

  void cancelledDialogsChangeNothing() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.loadPage(ScreenMode::GigaScreen);
    f.loadPage(ScreenMode::ThreeColor);
    QCOMPARE(dialogs.opened.size(), size_t(2));
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == Black() &&
            f.page(ScreenMode::ThreeColor).preview()->picture() == Black());
    QVERIFY(!f.page(ScreenMode::GigaScreen).saveButton()->isEnabled() &&
            !f.page(ScreenMode::ThreeColor).saveButton()->isEnabled());
  }

  void failuresOfAnyKindShowInTheErrorBox_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("expected");
    for (const bool memory : {true, false}) {
      const QString why = memory ? QStringLiteral(" failed: there is not enough memory.")
                                 : QStringLiteral(" failed: disk on fire");
      const char* kind = memory ? " bad_alloc" : " runtime_error";
      QTest::newRow((std::string("picture") + kind).c_str()) << "picture" << memory << "Opening a picture" + why;
      QTest::newRow((std::string("load") + kind).c_str()) << "load" << memory << "Opening a screen" + why;
      QTest::newRow((std::string("save") + kind).c_str()) << "save" << memory << "Saving the screen" + why;
    }
  }

  // An exception other than the core's own ends the handler with the error
  // box, says what failed, and leaves the window as it was and usable.
  void failuresOfAnyKindShowInTheErrorBox() {
    QFETCH(QString, handler);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, expected);
    test::TempFolder folder;
    const std::string screen = folder.file("in.scr");
    test::WriteBytes(screen, std::vector<uint8_t>(6912, 0x47));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {FileChoice{QString::fromStdString(screen), 1}};
    f.loadPage(ScreenMode::Normal);
    const ScreenBytes list = f.page(ScreenMode::Normal).screen();
    const Bitmap preview = f.page(ScreenMode::Normal).preview()->picture();

    dialogs.onFileDialog = [outOfMemory] {
      if (outOfMemory) throw std::bad_alloc();
      throw std::runtime_error("disk on fire");
    };
    const auto run = [&] {
      if (handler == "picture") f.openPicture();
      if (handler == "load") f.page(ScreenMode::Normal).loadButton()->click();
      if (handler == "save") f.page(ScreenMode::Normal).saveButton()->click();
    };
    run();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
    QCOMPARE(dialogs.messages[0].text, expected);
    QVERIFY(f.workingPicture() == SamplePicture() && f.pictureBox()->picture() == SamplePicture());
    QVERIFY(f.page(ScreenMode::Normal).screen() == list && f.page(ScreenMode::Normal).preview()->picture() == preview);
    QVERIFY(f.page(ScreenMode::Normal).saveButton()->isEnabled() &&
            f.page(ScreenMode::Normal).convertButton()->isEnabled() && f.pictureBox()->isEnabled());

    // The next try goes through as usual.
    dialogs.onFileDialog = nullptr;
    run();
    QCOMPARE(dialogs.messages.size(), size_t(1));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::MainWindowTest)
#include "main_window_test.moc"
