// Live conversion: the switch, conversions that follow every change, the
// newest change winning over a running conversion, and the stale mark on a
// page whose screen no longer matches the picture, sliders and options.
// Conversions wait at a gate the test opens, so nothing depends on timing.
#include <QStackedWidget>
#include <QtTest>
#include <memory>


#include "app/bitmap_button.h"
#include "app/caption_strip.h"
#include "app/conversion_worker.h"
#include "app/flat_button.h"
#include "app/flat_check_box.h"
#include "app/flat_combo_box.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/text_progress_bar.h"
#include "app/main_window.h"
#include "conversion_gate.h"
#include "convert/convert.h"
#include "fake_dialogs.h"
#include "picture/adjust_chain.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

// The working picture the sliders make of the source right now.
Bitmap Adjusted(const MainWindow& f) {
  Adjustments a;
  a.contrastR = f.sldContrastR->value();
  a.contrastG = f.sldContrastG->value();
  a.contrastB = f.sldContrastB->value();
  a.brightR = f.sldBrightR->value();
  a.brightG = f.sldBrightG->value();
  a.brightB = f.sldBrightB->value();
  a.saturation = f.sldSaturation->value();
  a.addition = f.sldAddition->value();
  return AdjustPicture(f.SourcePicture, a, f.ScreenDepth);
}

ConvertResult Expected(const MainWindow& f, ScreenMode mode, const Bitmap& picture) {
  const std::atomic<double> factor{TopPriorityFactor(f.sldMCTopPriority->value())};
  ConvertOptions options;
  options.screenDepth = f.ScreenDepth;
  options.ditherMode = DitherMode(f.DitherMode3C);
  options.topPriority = &factor;
  return Convert(mode, picture, options);
}

// A window whose conversions go through `gate`, counting the results.
struct GatedWindow {
  FakeDialogs dialogs;
  ConversionGate gate;
  std::unique_ptr<MainWindow> f;
  int results = 0;

  explicit GatedWindow(Settings* settings = nullptr) : f(std::make_unique<MainWindow>(dialogs, settings)) {
    auto* worker = f->findChild<ConversionWorker*>();
    worker->setConvertFunction(gate.function());
    QObject::connect(worker, &ConversionWorker::converted, worker, [this] { ++results; });
  }
  void waitUntilIdle() { QTRY_VERIFY_WITH_TIMEOUT(!f->conversionRunning(), 60000); }
};

}  // namespace

class LiveConversionTest : public QObject {
  Q_OBJECT

 private slots:
  // Off at first start, remembered between runs, and in a free place of the
  // top strip that covers no other control.
  void theSwitchIsOffAtFirstStartAndRemembered() {
    test::TempFolder folder;
    Settings settings(QString::fromStdString(folder.file("tavlin.conf")));
    {
      FakeDialogs dialogs;
      MainWindow f(dialogs, &settings);
      QVERIFY(!f.chkLive->isChecked() && !f.live());
      QCOMPARE(f.chkLive->text(), QStringLiteral("Live"));
      for (QWidget* other : f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != f.chkLive && other != f.frmCaption && other->isVisibleTo(&f))
          QVERIFY2(!other->geometry().intersects(f.chkLive->geometry()), qPrintable(other->objectName()));
      QVERIFY(f.frmCaption->geometry().contains(f.chkLive->geometry()));
      QTest::mouseClick(f.chkLive, Qt::LeftButton);
      QVERIFY(f.live());
      QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    }
    settings.sync();
    Settings again(QString::fromStdString(folder.file("tavlin.conf")));
    FakeDialogs dialogs;
    MainWindow f(dialogs, &again);
    QVERIFY(f.live());
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    f.chkLive->click();
    QVERIFY(!again.flag(QStringLiteral("live"), true));
  }

  // Switched on, Live converts the shown page, and then every slider move
  // converts it again from the new values.
  void withLiveOnMovingASliderConverts() {
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    f.btnNormalClick();
    QVERIFY(!f.conversionRunning());
    f.chkLive->click();
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    QVERIFY(f.ListNS == Expected(f, ScreenMode::Normal, f.WorkingPicture).list);
    f.sldBrightR->setValue(40);
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    const ConvertResult expected = Expected(f, ScreenMode::Normal, Adjusted(f));
    QVERIFY(f.ListNS == expected.list);
    QVERIFY(f.imgNormal->picture() == expected.preview);
    QVERIFY(!f.stale(ScreenMode::Normal) && !f.imgNormal->stale());
    QCOMPARE(w.results, 2);
    // The dither method and the Top Priority factors convert the page they belong to.
    f.btn3ColorClick();
    w.waitUntilIdle();
    f.fcb3C->setCurrentIndex(0);
    w.waitUntilIdle();
    QVERIFY(f.List3C == Expected(f, ScreenMode::ThreeColor, Adjusted(f)).list);
    f.btnMCClick();
    w.waitUntilIdle();
    f.sldMCTopPriority->setValue(30);
    w.waitUntilIdle();
    QVERIFY(f.ListMC == Expected(f, ScreenMode::MultiColor, Adjusted(f)).list);
    QVERIFY(w.dialogs.messages.empty());
  }

  // Ten changes while the first conversion waits: exactly one result, and it
  // is made from the last values.
  void tenQuickChangesEndWithOneResultFromTheLastValues() {
    GatedWindow w;
    MainWindow& f = *w.f;
    f.btnGigaClick();
    f.chkLive->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    for (int i = 1; i <= 10; ++i) {
      f.sldSaturation->setValue(255 - 20 * i);
      QCoreApplication::processEvents();
    }
    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 1);
    const ConvertResult expected = Expected(f, ScreenMode::GigaScreen, Adjusted(f));
    QVERIFY(f.ListGS == expected.list);
    QVERIFY(f.imgGiga->picture() == expected.preview);
    QVERIFY(w.gate.started().back() == Adjusted(f));
    QVERIFY(!f.stale(ScreenMode::GigaScreen));
    QVERIFY(w.dialogs.messages.empty());
  }

  // A change during a conversion stops it; the page keeps its previous bytes
  // and preview, marked out of date, until the new ones arrive.
  void aChangeDuringAConversionKeepsThePreviousScreenUntilTheNewOne() {
    GatedWindow w;
    MainWindow& f = *w.f;
    f.btnMCXClick();
    w.gate.open();
    f.chkLive->click();
    w.waitUntilIdle();
    const tbytelist before = f.ListMCX;
    const Bitmap preview = f.imgMCX->picture();
    QCOMPARE(before.Count(), ModeInfo(ScreenMode::DoubleMultiColor).rawSize);

    w.gate.close();
    f.sldAddition->setValue(-60);
    QTRY_COMPARE(w.gate.waiting(), 1);
    f.sldAddition->setValue(-90);  // stops the one held at the gate
    QTRY_COMPARE(int(w.gate.started().size()), 3);
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(f.ListMCX == before && f.imgMCX->picture() == preview);
    QVERIFY(f.stale(ScreenMode::DoubleMultiColor) && f.imgMCX->stale());
    // Live keeps the page's buttons usable while it converts.
    QVERIFY(f.fbSaveMCX->isEnabled() && f.FlatButton2->isEnabled() && f.imgOriginal->isEnabled());

    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 2);
    QVERIFY(f.ListMCX == Expected(f, ScreenMode::DoubleMultiColor, Adjusted(f)).list);
    QVERIFY(!f.stale(ScreenMode::DoubleMultiColor) && !f.imgMCX->stale());
  }

  // Live off: a change converts nothing and marks the screens it concerns;
  // undoing the change, or converting, clears the mark.
  void theStaleMarkAppearsAndClears() {
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    for (ScreenMode mode : {ScreenMode::Normal, ScreenMode::ThreeColor, ScreenMode::MultiColor}) {
      f.Notebook->setCurrentIndex(int(mode));
      f.findChild<FlatButton*>(mode == ScreenMode::Normal       ? "fbConvertNS"
                               : mode == ScreenMode::ThreeColor ? "fbConvert3C"
                                                                : "fbConvertMC")
          ->click();
      w.waitUntilIdle();
    }
    QCOMPARE(f.pgBar->text(), QStringLiteral("192 of 192 lines"));
    for (PictureBox* image : {f.imgNormal, f.img3color, f.imgMC, f.imgGiga}) QVERIFY(!image->stale());

    f.fcb3C->setCurrentIndex(1);  // the dither method concerns 3-Color only
    QVERIFY(!f.conversionRunning());
    QVERIFY(f.img3color->stale() && !f.imgNormal->stale() && !f.imgMC->stale());
    f.sldMCTopPriority->setValue(10);  // Top Priority concerns MultiColor only
    QVERIFY(f.imgMC->stale() && !f.imgNormal->stale());
    QCOMPARE(f.pgBar->text(), QStringLiteral("out of date"));  // the MultiColor page is shown
    f.sldMCTopPriority->setValue(75);
    f.fcb3C->setCurrentIndex(2);
    QVERIFY(!f.imgMC->stale() && !f.img3color->stale());
    QCOMPARE(f.pgBar->text(), QStringLiteral("192 of 192 lines"));

    f.sldContrastB->setValue(-20);  // the picture concerns them all
    QVERIFY(!f.conversionRunning());
    QVERIFY(f.imgNormal->stale() && f.img3color->stale() && f.imgMC->stale());
    QVERIFY(!f.imgGiga->stale());  // nothing on that page to be out of date
    f.btnNormalClick();
    QCOMPARE(f.pgBar->text(), QStringLiteral("out of date"));
    f.fbConvertNS->click();
    w.waitUntilIdle();
    QVERIFY(!f.imgNormal->stale() && f.imgMC->stale());
    QCOMPARE(f.pgBar->text(), QStringLiteral("192 of 192 lines"));

    // A change while a conversion runs: its result is out of date on arrival.
    w.gate.close();
    const Bitmap startedFrom = f.WorkingPicture;
    f.fbConvertNS->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    f.sldContrastB->setValue(-30);
    w.gate.open();
    w.waitUntilIdle();
    QVERIFY(f.ListNS == Expected(f, ScreenMode::Normal, startedFrom).list);
    QVERIFY(f.imgNormal->stale());
  }

  // Save asks before saving a screen that is out of date; "no" saves nothing.
  void saveAsksAboutAStaleScreen() {
    test::TempFolder folder;
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    f.fbConvertNSClick();
    w.waitUntilIdle();
    const QString file = QString::fromStdString(folder.file("out.scr"));
    w.dialogs.answers = {FileChoice{file, 1}};
    f.fbSaveNSClick();
    QVERIFY(w.dialogs.questions.empty());  // up to date: saved as always
    QCOMPARE(w.dialogs.saved.size(), size_t(1));

    f.sldBrightB->setValue(12);
    w.dialogs.questionAnswers = {false};
    f.fbSaveNSClick();
    QCOMPARE(w.dialogs.questions.size(), size_t(1));
    QCOMPARE(w.dialogs.questions[0].caption, QStringLiteral("Tavlin by Morvel"));
    QVERIFY(w.dialogs.questions[0].text.contains(QStringLiteral("Save it anyway?")));
    QCOMPARE(w.dialogs.saved.size(), size_t(1));

    w.dialogs.questionAnswers = {true};
    w.dialogs.answers = {FileChoice{file, 1}};
    f.fbSaveNSClick();
    QCOMPARE(w.dialogs.questions.size(), size_t(2));
    QCOMPARE(w.dialogs.saved.size(), size_t(2));
    QCOMPARE(int(test::ReadBytes(file.toStdString()).size()), 6912);
    QVERIFY(w.dialogs.messages.empty());
  }

  // With Live on, showing a page converts it when it is out of date or
  // empty, and leaves a current one alone.
  void modeButtonsConvertOnlyWhatIsOutOfDate() {
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    f.btnNormalClick();
    f.fbConvertNSClick();
    w.waitUntilIdle();
    f.sldBrightG->setValue(-25);
    f.btnGigaClick();
    f.chkLive->click();  // converts the empty GigaScreen page
    w.waitUntilIdle();
    QCOMPARE(w.results, 2);
    QVERIFY(f.imgNormal->stale());
    QTest::mouseClick(f.btnNormal, Qt::LeftButton);
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    QVERIFY(!f.imgNormal->stale());
    QVERIFY(f.ListNS == Expected(f, ScreenMode::Normal, Adjusted(f)).list);
    QTest::mouseClick(f.btnGiga, Qt::LeftButton);
    QVERIFY(!f.conversionRunning());
    QCOMPARE(w.results, 3);
  }

  // A screen loaded onto a page while Live converts it stays: the conversion
  // is stopped, and a loaded screen is never marked out of date.
  void aLoadedScreenWinsOverTheConversionUnderWay() {
    test::TempFolder folder;
    const std::string file = folder.file("in.scr");
    test::WriteBytes(file, std::vector<uint8_t>(6912, 0x38));
    GatedWindow w;
    MainWindow& f = *w.f;
    f.btnNormalClick();
    f.chkLive->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(f.loadScreenFile(ScreenMode::Normal, QString::fromStdString(file)));
    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 0);
    QVERIFY(f.ListNS.Data == std::vector<uint8_t>(6912, 0x38));
    QVERIFY(!f.imgNormal->stale());
    QCOMPARE(f.pgBar->text(), QStringLiteral("0 of 192 lines"));
    // The next change converts the page again.
    f.sldAddition->setValue(5);
    w.waitUntilIdle();
    QVERIFY(f.ListNS == Expected(f, ScreenMode::Normal, Adjusted(f)).list);
  }

  // Closing during a live conversion returns without waiting for it.
  void closingDuringALiveConversionReturns() {
    GatedWindow w;
    w.f->show();
    w.f->chkLive->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(w.f->close());
    w.f.reset();
    QCOMPARE(w.gate.waiting(), 0);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::LiveConversionTest)
#include "live_conversion_test.moc"
