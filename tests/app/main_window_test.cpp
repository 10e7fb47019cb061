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
  struct PageParts {
    QAbstractButton* button;
    PictureBox* image;
    FlatButton *convert, *save, *load;
    tbytelist* list;
  };
  static PageParts Parts(MainWindow& f, ScreenMode mode) {
    switch (mode) {
      case ScreenMode::ThreeColor:
        return {f.btn3Color, f.img3color, f.fbConvert3C, f.fbSave3C, f.fbLoad3C, &f.List3C};
      case ScreenMode::DoubleMultiColor:
        return {f.btnMCX, f.imgMCX, f.fbConvertMCX, f.fbSaveMCX, f.FlatButton2, &f.ListMCX};
      case ScreenMode::MultiColor: return {f.btnMC, f.imgMC, f.fbConvertMC, f.fbSaveMC, f.FlatButton1, &f.ListMC};
      case ScreenMode::GigaScreen: return {f.btnGiga, f.imgGiga, f.fbConvertGS, f.fbSaveGS, f.FlatButton4, &f.ListGS};
      case ScreenMode::Normal: return {f.btnNormal, f.imgNormal, f.fbConvertNS, f.fbSaveNS, f.FlatButton3, &f.ListNS};
    }
    return {};
  }
  static void WaitForConversion(MainWindow& f) { QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000); }

 private slots:
  void startState() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QCOMPARE(f.Notebook->currentIndex(), 0);
    QCOMPARE(f.Notebook->count(), 5);
    for (const ScreenModeInfo& info : AllScreenModes()) {
      const PageParts p = Parts(f, info.mode);
      QVERIFY(p.image->picture() == Black());
      QVERIFY(!p.save->isEnabled());
      QVERIFY(p.convert->isEnabled() && p.load->isEnabled());
      QCOMPARE(p.list->Count(), 0);
    }
    QVERIFY(f.BlankPage == Black());
    QVERIFY(f.imgOriginal->picture() == SamplePicture());
    QVERIFY(f.SourcePicture == SamplePicture());
    QVERIFY(f.WorkingPicture == SamplePicture());
    for (QLabel* zero : {f.lblContrastR, f.lblContrastG, f.lblContrastB, f.lblBrightR, f.lblBrightG, f.lblBrightB,
                         f.lblAdditionCount})
      QCOMPARE(zero->text(), QStringLiteral("0"));
    QCOMPARE(f.lblSaturationCount->text(), QStringLiteral("255"));
    QCOMPARE(f.lblMCTopPriorityCount->text(), QStringLiteral("75"));
    QCOMPARE(f.lblMCXTopPriorityCount->text(), QStringLiteral("75"));
    QCOMPARE(f.MCTopPriority.load(), 0.75);
    QCOMPARE(f.MCXTopPriority.load(), 0.75);
    QCOMPARE(f.DitherMode3C, uint8_t(2));
    QCOMPARE(f.fcb3C->currentText(), QStringLiteral("Stucki"));
    QCOMPARE(f.pgBar->maximum(), 192);
    QCOMPARE(f.pgBar->text(), QStringLiteral("0 of 192 lines"));
    QVERIFY(f.ScreenDepth == 16 || f.ScreenDepth == 24 || f.ScreenDepth == 32);
    QVERIFY(dialogs.messages.empty());
  }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const std::pair<const char*, QRect> places[] = {
        {"frmCaption", {0, 0, 608, 21}},     {"btnAbout", {546, 4, 13, 13}},       {"btnHelp", {561, 4, 13, 13}},
        {"btnMinimize", {576, 4, 13, 13}},   {"btnExit", {591, 4, 13, 13}},        {"pgBar", {380, 3, 103, 15}},
        {"btn3Color", {18, 28, 52, 53}},     {"btnMCX", {18, 80, 52, 53}},         {"btnMC", {18, 132, 52, 53}},
        {"btnGiga", {18, 184, 52, 53}},      {"btnNormal", {16, 236, 55, 53}},     {"sldContrastR", {84, 26, 121, 21}},
        {"sldContrastG", {84, 50, 121, 21}}, {"sldContrastB", {84, 74, 121, 21}},  {"sldBrightR", {208, 26, 121, 21}},
        {"sldBrightG", {208, 50, 121, 21}},  {"sldBrightB", {208, 74, 121, 21}},   {"sldAddition", {346, 28, 121, 25}},
        {"sldSaturation", {472, 28, 121, 25}}, {"imgOriginal", {79, 96, 256, 192}}, {"Notebook", {337, 61, 257, 227}},
        {"img3color", {1, 35, 256, 192}},    {"imgMCX", {1, 35, 256, 192}},        {"imgNormal", {1, 35, 256, 192}},
        {"fbConvert3C", {1, 18, 59, 15}},    {"fbLoad3C", {63, 18, 59, 15}},       {"fbSave3C", {63, 2, 59, 15}},
        {"fbSaveMCX", {63, 2, 59, 15}},      {"fbSaveMC", {63, 2, 59, 15}},        {"fbSaveGS", {125, 18, 59, 15}},
        {"fbSaveNS", {125, 18, 59, 15}},     {"FlatButton1", {63, 18, 59, 15}},    {"FlatButton4", {63, 18, 59, 15}},
        {"fcb3C", {138, 8, 103, 19}},        {"FlatButton2", {63, 18, 59, 15}},    {"FlatButton3", {63, 18, 59, 15}},
        {"fbConvertGS", {1, 18, 59, 15}},    {"sldMCTopPriority", {128, 6, 121, 25}},
        {"sldMCXTopPriority", {128, 6, 121, 25}},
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
    QCOMPARE(f.imgOriginal->toolTip(), QStringLiteral("Left click: load picture"));
    QCOMPARE(f.imgOriginal->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.btnGiga->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.fbConvert3C->text(), QStringLiteral("Convert"));
    QCOMPARE(f.fbSaveGS->text(), QStringLiteral("Save"));
    QCOMPARE(f.FlatButton3->text(), QStringLiteral("Load"));
    QCOMPARE(f.sldContrastG->captionLabel()->text(), QStringLiteral("Contrast     G"));
    QCOMPARE(f.sldBrightB->captionLabel()->text(), QStringLiteral("Bright          B"));
    QCOMPARE(f.sldMCTopPriority->captionLabel()->text(), QStringLiteral("Top Priority"));
    QCOMPARE(f.sldContrastR->minimum(), -128);
    QCOMPARE(f.sldBrightB->maximum(), 128);
    QCOMPARE(f.sldSaturation->minimum(), -255);
    QCOMPARE(f.sldAddition->maximum(), 255);
    QCOMPARE(f.sldMCXTopPriority->minimum(), 0);
    QCOMPARE(f.sldMCXTopPriority->maximum(), 100);
    QCOMPARE(f.lblCaption->text(), QStringLiteral("GfxTavlin v0.01 by Morvel"));
    QVERIFY(f.lblCaption->isHidden() && f.lblProgressBar->isHidden());
    const QStringList items = {QStringLiteral("Nearest"), QStringLiteral("Floyd Steinberg"), QStringLiteral("Stucki")};
    for (int i = 0; i < 3; ++i) QCOMPARE(f.fcb3C->itemText(i), items[i]);
    const char* titles[] = {"3-Color", "Double MC", "MultiColor", "GigaScreen", "Normal Screen"};
    for (int i = 0; i < 5; ++i) {
      const auto labels = f.Notebook->widget(i)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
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
    f.imgGiga->setPicture(marker);
    f.fbSaveGS->setEnabled(true);
    for (ScreenMode mode : {ScreenMode::Normal, ScreenMode::MultiColor, ScreenMode::ThreeColor, ScreenMode::GigaScreen,
                            ScreenMode::DoubleMultiColor, ScreenMode::Normal, ScreenMode::ThreeColor}) {
      QTest::mouseClick(Parts(f, mode).button, Qt::LeftButton);
      QCOMPARE(f.Notebook->currentIndex(), int(mode));
      QVERIFY(f.Notebook->currentWidget()->isAncestorOf(Parts(f, mode).image));
    }
    QVERIFY(f.imgGiga->picture() == marker);
    QVERIFY(f.fbSaveGS->isEnabled());
    QVERIFY(!f.fbSaveNS->isEnabled());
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
    const PageParts p = Parts(f, mode);
    ConvertOptions options;
    options.screenDepth = f.ScreenDepth;
    const ConvertResult expected = Convert(mode, f.WorkingPicture, options);
    QTest::mouseClick(p.button, Qt::LeftButton);
    QTest::mouseClick(p.convert, Qt::LeftButton);
    WaitForConversion(f);
    QTRY_VERIFY(p.convert->isEnabled());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(p.image->picture() == expected.preview);
    QVERIFY(*p.list == expected.list);
    QCOMPARE(p.list->Count(), ModeInfo(mode).rawSize);
    QVERIFY(p.save->isEnabled());
    QCOMPARE(f.pgBar->text(), QStringLiteral("192 of 192 lines"));
    // The other pages are untouched.
    for (const ScreenModeInfo& other : AllScreenModes())
      if (other.mode != mode) QVERIFY(Parts(f, other.mode).image->picture() == Black());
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
    f.btnNormalClick();
    f.fbConvertNSClick();
    QVERIFY(!save->isEnabled());
    WaitForConversion(f);
    QVERIFY(save->isEnabled());
    f.btnGigaClick();
    QVERIFY(!save->isEnabled());
    f.btnNormalClick();
    QVERIFY(save->isEnabled());
    save->trigger();
    QCOMPARE(dialogs.saved.size(), size_t(1));
  }

  void buttonsDisabledWhileConverting() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.fbSaveMC->setEnabled(true);
    f.fbConvertNSClick();
    // The result comes back through the event loop, so the conversion counts
    // as running until events are processed.
    QVERIFY(f.conversionRunning());
    QVERIFY(!f.imgOriginal->isEnabled());
    for (const ScreenModeInfo& info : AllScreenModes()) {
      const PageParts p = Parts(f, info.mode);
      QVERIFY(!p.convert->isEnabled());
      QVERIFY(!p.load->isEnabled());
      QVERIFY(!p.save->isEnabled());
      QVERIFY(!p.image->isEnabled());
    }
    for (RxSlider* s : {f.sldContrastR, f.sldBrightG, f.sldAddition, f.sldSaturation, f.sldMCTopPriority})
      QVERIFY(s->isEnabled());
    // Handlers called directly while busy start nothing either.
    f.fbConvertGSClick();
    f.imgGigaClick();
    f.fbSaveMCClick();
    QVERIFY(dialogs.opened.empty() && dialogs.saved.empty());
    // But the menu's Open asks for a picture (which would stop the conversion);
    // cancelled, the conversion goes on.
    f.imgOriginalClick();
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QVERIFY(f.conversionRunning() && !f.fbConvertNS->isEnabled());
    WaitForConversion(f);
    QTRY_VERIFY(f.fbConvertNS->isEnabled());
    QVERIFY(f.imgOriginal->isEnabled() && f.fbLoad3C->isEnabled());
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
    Convert(ScreenMode::Normal, f.WorkingPicture, options);
    std::vector<int> shown;
    QStringList texts;
    auto* worker = f.findChild<ConversionWorker*>();
    QVERIFY(worker);
    connect(worker, &ConversionWorker::progressPosition, this, [&](int p) {
      shown.push_back(p);
      texts << f.pgBar->text();
    });
    f.fbConvertNSClick();
    WaitForConversion(f);
    QCOMPARE(shown, core.positions);
    QVERIFY(!shown.empty());
    for (size_t i = 0; i < shown.size(); ++i)
      QCOMPARE(texts[qsizetype(i)], QString::number(shown[i]) + QStringLiteral(" of 192 lines"));
    QCOMPARE(f.pgBar->text(), QStringLiteral("192 of 192 lines"));
    // The next conversion starts from nothing done, as does a stopped one.
    ConversionGate gate;
    worker->setConvertFunction(gate.function());
    f.fbConvertNSClick();
    QCOMPARE(f.pgBar->text(), QStringLiteral("0 of 192 lines"));
    f.loadScreenFile(ScreenMode::Normal, QString());  // refused while busy: the error box
    f.close();
    WaitForConversion(f);
    QCOMPARE(f.pgBar->text(), QStringLiteral("0 of 192 lines"));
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
    options.screenDepth = f.ScreenDepth;
    options.topPriority = &factor;
    options.ditherMode = DitherMode::Nearest;
    const ConvertResult expected = Convert(mode, f.WorkingPicture, options);
    f.sldMCTopPriority->setValue(40);
    f.sldMCXTopPriority->setValue(40);
    f.fcb3C->setCurrentIndex(0);
    const PageParts p = Parts(f, mode);
    p.convert->click();
    WaitForConversion(f);
    QTRY_VERIFY(p.convert->isEnabled());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(*p.list == expected.list);
    QVERIFY(p.image->picture() == expected.preview);
    const ConvertResult standard = Convert(mode, f.WorkingPicture, ConvertOptions{});
    QVERIFY(!(standard.list == expected.list));
  }

  // 3-Color sets its own range; the next conversion of another mode runs on 0..192 again.
  void progressRangePerConversion() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    std::set<int> maximums;
    connect(f.findChild<ConversionWorker*>(), &ConversionWorker::progressPosition, this,
            [&] { maximums.insert(f.pgBar->maximum()); });
    f.fbConvert3CClick();
    WaitForConversion(f);
    QCOMPARE(maximums, std::set<int>{191});
    f.fbConvertNSClick();
    QCOMPARE(f.pgBar->maximum(), 192);
    WaitForConversion(f);
    QCOMPARE(f.pgBar->maximum(), 192);
    QVERIFY(dialogs.messages.empty());
  }

  // The slider follows the mouse along its ruler, and its change reaches the handler.
  void slidersFollowTheMouse() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    RxSlider* s = f.sldMCTopPriority;
    const int y = s->height() - 5;
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 1, y));
    QCOMPARE(s->value(), 100);
    QCOMPARE(f.lblMCTopPriorityCount->text(), QStringLiteral("100"));
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(0, y));
    QCOMPARE(s->value(), 0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, y));
    QVERIFY(qAbs(s->value() - 50) <= 1);
    QCOMPARE(f.MCTopPriority.load(), double((long double)s->value() / 100));
  }

  void topPrioritySliders() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.sldMCTopPriority->setValue(40);
    QCOMPARE(f.lblMCTopPriorityCount->text(), QStringLiteral("40"));
    QCOMPARE(f.MCTopPriority.load(), 0.4);
    QCOMPARE(f.MCXTopPriority.load(), 0.75);
    f.sldMCXTopPriority->setValue(3);
    QCOMPARE(f.lblMCXTopPriorityCount->text(), QStringLiteral("3"));
    QCOMPARE(f.MCXTopPriority.load(), 0.03);
    f.sldMCXTopPriority->setValue(100);
    QCOMPARE(f.MCXTopPriority.load(), 1.0);
    QVERIFY(dialogs.messages.empty());
  }

  void comboSetsTheDitherModeWithoutConverting() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    for (const auto& [item, mode] : {std::pair{1, 1}, {0, 0}, {2, 2}, {-1, 0}}) {
      f.fcb3C->setCurrentIndex(item);
      QCOMPARE(f.DitherMode3C, uint8_t(mode));
      QVERIFY(!f.conversionRunning());
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.List3C.Count(), 0);
    QVERIFY(f.img3color->picture() == Black());
    QVERIFY(dialogs.messages.empty());
  }

  void draggingTheCaptionStripMovesTheWindow() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QPoint start = f.pos();
    QTest::mousePress(f.frmCaption, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(f.frmCaption, QPoint(230, 5));
    QTest::mouseRelease(f.frmCaption, Qt::LeftButton, {}, QPoint(230, 5));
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
    f->fbConvertMCClick();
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
    f.fbConvertNSClick();
    WaitForConversion(f);
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].text, QStringLiteral("Converting to Normal Screen failed: overheated"));
    QCOMPARE(f.ListNS.Count(), 0);
    QVERIFY(f.fbConvertNS->isEnabled() && !f.fbSaveNS->isEnabled());
  }

  void cancelledDialogsChangeNothing() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.imgGigaClick();
    f.fbLoad3CClick();
    QCOMPARE(dialogs.opened.size(), size_t(2));
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.imgGiga->picture() == Black() && f.img3color->picture() == Black());
    QVERIFY(!f.fbSaveGS->isEnabled() && !f.fbSave3C->isEnabled());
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
    f.imgNormalClick();
    const tbytelist list = f.ListNS;
    const Bitmap preview = f.imgNormal->picture();

    dialogs.onFileDialog = [outOfMemory] {
      if (outOfMemory) throw std::bad_alloc();
      throw std::runtime_error("disk on fire");
    };
    const auto run = [&] {
      if (handler == "picture") f.imgOriginalClick();
      if (handler == "load") f.FlatButton3->click();
      if (handler == "save") f.fbSaveNS->click();
    };
    run();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
    QCOMPARE(dialogs.messages[0].text, expected);
    QVERIFY(f.WorkingPicture == SamplePicture() && f.imgOriginal->picture() == SamplePicture());
    QVERIFY(f.ListNS == list && f.imgNormal->picture() == preview);
    QVERIFY(f.fbSaveNS->isEnabled() && f.fbConvertNS->isEnabled() && f.imgOriginal->isEnabled());

    // The next try goes through as usual.
    dialogs.onFileDialog = nullptr;
    run();
    QCOMPARE(dialogs.messages.size(), size_t(1));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::MainWindowTest)
#include "main_window_test.moc"
