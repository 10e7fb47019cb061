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
  a.contrastR = f.sliders().contrastR->value();
  a.contrastG = f.sliders().contrastG->value();
  a.contrastB = f.sliders().contrastB->value();
  a.brightR = f.sliders().brightnessR->value();
  a.brightG = f.sliders().brightnessG->value();
  a.brightB = f.sliders().brightnessB->value();
  a.saturation = f.sliders().saturation->value();
  a.addition = f.sliders().addition->value();
  return AdjustPicture(f.sourcePicture(), a, f.screenDepth());
}

ConvertResult Expected(const MainWindow& f, ScreenMode mode, const Bitmap& picture) {
  const std::atomic<double> factor{TopPriorityFactor(f.page(ScreenMode::MultiColor).topPrioritySlider()->value())};
  ConvertOptions options;
  options.screenDepth = f.screenDepth();
  options.ditherMode = f.page(ScreenMode::ThreeColor).ditherMode();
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
      QVERIFY(!f.liveSwitch()->isChecked() && !f.live());
      QCOMPARE(f.liveSwitch()->text(), QStringLiteral("Live"));
      for (QWidget* other : f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != f.liveSwitch() && other != f.captionStrip() && other->isVisibleTo(&f))
          QVERIFY2(!other->geometry().intersects(f.liveSwitch()->geometry()), qPrintable(other->objectName()));
      QVERIFY(f.captionStrip()->geometry().contains(f.liveSwitch()->geometry()));
      QTest::mouseClick(f.liveSwitch(), Qt::LeftButton);
      QVERIFY(f.live());
      QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    }
    settings.sync();
    Settings again(QString::fromStdString(folder.file("tavlin.conf")));
    FakeDialogs dialogs;
    MainWindow f(dialogs, &again);
    QVERIFY(f.live());
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    f.liveSwitch()->click();
    QVERIFY(!again.flag(QStringLiteral("live"), true));
  }

  // Switched on, Live converts the shown page, and then every slider move
  // converts it again from the new values.
  void withLiveOnMovingASliderConverts() {
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    f.showPage(ScreenMode::Normal);
    QVERIFY(!f.conversionRunning());
    f.liveSwitch()->click();
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    QVERIFY(f.page(ScreenMode::Normal).screen() == Expected(f, ScreenMode::Normal, f.workingPicture()).bytes);
    f.sliders().brightnessR->setValue(40);
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    const ConvertResult expected = Expected(f, ScreenMode::Normal, Adjusted(f));
    QVERIFY(f.page(ScreenMode::Normal).screen() == expected.bytes);
    QVERIFY(f.page(ScreenMode::Normal).preview()->picture() == expected.preview);
    QVERIFY(!f.stale(ScreenMode::Normal) && !f.page(ScreenMode::Normal).preview()->stale());
    QCOMPARE(w.results, 2);
    // The dither method and the Top Priority factors convert the page they belong to.
    f.showPage(ScreenMode::ThreeColor);
    w.waitUntilIdle();
    f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(0);
    w.waitUntilIdle();
    QVERIFY(f.page(ScreenMode::ThreeColor).screen() == Expected(f, ScreenMode::ThreeColor, Adjusted(f)).bytes);
    f.showPage(ScreenMode::MultiColor);
    w.waitUntilIdle();
    f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(30);
    w.waitUntilIdle();
    QVERIFY(f.page(ScreenMode::MultiColor).screen() == Expected(f, ScreenMode::MultiColor, Adjusted(f)).bytes);
    QVERIFY(w.dialogs.messages.empty());
  }

  // Ten changes while the first conversion waits: exactly one result, and it
  // is made from the last values.
  void tenQuickChangesEndWithOneResultFromTheLastValues() {
    GatedWindow w;
    MainWindow& f = *w.f;
    f.showPage(ScreenMode::GigaScreen);
    f.liveSwitch()->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    for (int i = 1; i <= 10; ++i) {
      f.sliders().saturation->setValue(255 - 20 * i);
      QCoreApplication::processEvents();
    }
    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 1);
    const ConvertResult expected = Expected(f, ScreenMode::GigaScreen, Adjusted(f));
    QVERIFY(f.page(ScreenMode::GigaScreen).screen() == expected.bytes);
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == expected.preview);
    QVERIFY(w.gate.started().back() == Adjusted(f));
    QVERIFY(!f.stale(ScreenMode::GigaScreen));
    QVERIFY(w.dialogs.messages.empty());
  }

  // A change during a conversion stops it; the page keeps its previous bytes
  // and preview, marked out of date, until the new ones arrive.
  void aChangeDuringAConversionKeepsThePreviousScreenUntilTheNewOne() {
    GatedWindow w;
    MainWindow& f = *w.f;
    f.showPage(ScreenMode::DoubleMultiColor);
    w.gate.open();
    f.liveSwitch()->click();
    w.waitUntilIdle();
    const ScreenBytes before = f.page(ScreenMode::DoubleMultiColor).screen();
    const Bitmap preview = f.page(ScreenMode::DoubleMultiColor).preview()->picture();
    QCOMPARE(int(before.size()), ModeInfo(ScreenMode::DoubleMultiColor).rawSize);

    w.gate.close();
    f.sliders().addition->setValue(-60);
    QTRY_COMPARE(w.gate.waiting(), 1);
    f.sliders().addition->setValue(-90);  // stops the one held at the gate
    QTRY_COMPARE(int(w.gate.started().size()), 3);
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(f.page(ScreenMode::DoubleMultiColor).screen() == before &&
            f.page(ScreenMode::DoubleMultiColor).preview()->picture() == preview);
    QVERIFY(f.stale(ScreenMode::DoubleMultiColor) && f.page(ScreenMode::DoubleMultiColor).preview()->stale());
    // Live keeps the page's buttons usable while it converts.
    QVERIFY(f.page(ScreenMode::DoubleMultiColor).saveButton()->isEnabled() &&
            f.page(ScreenMode::DoubleMultiColor).loadButton()->isEnabled() && f.pictureBox()->isEnabled());

    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 2);
    QVERIFY(f.page(ScreenMode::DoubleMultiColor).screen() ==
            Expected(f, ScreenMode::DoubleMultiColor, Adjusted(f)).bytes);
    QVERIFY(!f.stale(ScreenMode::DoubleMultiColor) && !f.page(ScreenMode::DoubleMultiColor).preview()->stale());
  }

  // Live off: a change converts nothing and marks the screens it concerns;
  // undoing the change, or converting, clears the mark.
  void theStaleMarkAppearsAndClears() {
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    for (ScreenMode mode : {ScreenMode::Normal, ScreenMode::ThreeColor, ScreenMode::MultiColor}) {
      f.pageStack()->setCurrentIndex(int(mode));
      f.findChild<FlatButton*>(mode == ScreenMode::Normal       ? "normalScreenConvert"
                               : mode == ScreenMode::ThreeColor ? "threeColorConvert"
                                                                : "multiColorConvert")
          ->click();
      w.waitUntilIdle();
    }
    QCOMPARE(f.progressBar()->text(), QStringLiteral("192 of 192 lines"));
    for (PictureBox* image : {f.page(ScreenMode::Normal).preview(), f.page(ScreenMode::ThreeColor).preview(),
                              f.page(ScreenMode::MultiColor).preview(), f.page(ScreenMode::GigaScreen).preview()})
      QVERIFY(!image->stale());

    f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(1);  // the dither method concerns 3-Color only
    QVERIFY(!f.conversionRunning());
    QVERIFY(f.page(ScreenMode::ThreeColor).preview()->stale() && !f.page(ScreenMode::Normal).preview()->stale() &&
            !f.page(ScreenMode::MultiColor).preview()->stale());
    f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(10);  // Top Priority concerns MultiColor only
    QVERIFY(f.page(ScreenMode::MultiColor).preview()->stale() && !f.page(ScreenMode::Normal).preview()->stale());
    QCOMPARE(f.progressBar()->text(), QStringLiteral("out of date"));  // the MultiColor page is shown
    f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(75);
    f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(2);
    QVERIFY(!f.page(ScreenMode::MultiColor).preview()->stale() && !f.page(ScreenMode::ThreeColor).preview()->stale());
    QCOMPARE(f.progressBar()->text(), QStringLiteral("192 of 192 lines"));

    f.sliders().contrastB->setValue(-20);  // the picture concerns them all
    QVERIFY(!f.conversionRunning());
    QVERIFY(f.page(ScreenMode::Normal).preview()->stale() && f.page(ScreenMode::ThreeColor).preview()->stale() &&
            f.page(ScreenMode::MultiColor).preview()->stale());
    QVERIFY(!f.page(ScreenMode::GigaScreen).preview()->stale());  // nothing on that page to be out of date
    f.showPage(ScreenMode::Normal);
    QCOMPARE(f.progressBar()->text(), QStringLiteral("out of date"));
    f.page(ScreenMode::Normal).convertButton()->click();
    w.waitUntilIdle();
    QVERIFY(!f.page(ScreenMode::Normal).preview()->stale() && f.page(ScreenMode::MultiColor).preview()->stale());
    QCOMPARE(f.progressBar()->text(), QStringLiteral("192 of 192 lines"));

    // A change while a conversion runs: its result is out of date on arrival.
    w.gate.close();
    const Bitmap startedFrom = f.workingPicture();
    f.page(ScreenMode::Normal).convertButton()->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    f.sliders().contrastB->setValue(-30);
    w.gate.open();
    w.waitUntilIdle();
    QVERIFY(f.page(ScreenMode::Normal).screen() == Expected(f, ScreenMode::Normal, startedFrom).bytes);
    QVERIFY(f.page(ScreenMode::Normal).preview()->stale());
  }

  // Save asks before saving a screen that is out of date; "no" saves nothing.
  void saveAsksAboutAStaleScreen() {
    test::TempFolder folder;
    GatedWindow w;
    MainWindow& f = *w.f;
    w.gate.open();
    f.convertPage(ScreenMode::Normal);
    w.waitUntilIdle();
    const QString file = QString::fromStdString(folder.file("out.scr"));
    w.dialogs.answers = {FileChoice{file, 1}};
    f.savePage(ScreenMode::Normal);
    QVERIFY(w.dialogs.questions.empty());  // up to date: saved as always
    QCOMPARE(w.dialogs.saved.size(), size_t(1));

    f.sliders().brightnessB->setValue(12);
    w.dialogs.questionAnswers = {false};
    f.savePage(ScreenMode::Normal);
    QCOMPARE(w.dialogs.questions.size(), size_t(1));
    QCOMPARE(w.dialogs.questions[0].caption, QStringLiteral("Tavlin by Morvel"));
    QVERIFY(w.dialogs.questions[0].text.contains(QStringLiteral("Save it anyway?")));
    QCOMPARE(w.dialogs.saved.size(), size_t(1));

    w.dialogs.questionAnswers = {true};
    w.dialogs.answers = {FileChoice{file, 1}};
    f.savePage(ScreenMode::Normal);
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
    f.showPage(ScreenMode::Normal);
    f.convertPage(ScreenMode::Normal);
    w.waitUntilIdle();
    f.sliders().brightnessG->setValue(-25);
    f.showPage(ScreenMode::GigaScreen);
    f.liveSwitch()->click();  // converts the empty GigaScreen page
    w.waitUntilIdle();
    QCOMPARE(w.results, 2);
    QVERIFY(f.page(ScreenMode::Normal).preview()->stale());
    QTest::mouseClick(f.modeButton(ScreenMode::Normal), Qt::LeftButton);
    QVERIFY(f.conversionRunning());
    w.waitUntilIdle();
    QVERIFY(!f.page(ScreenMode::Normal).preview()->stale());
    QVERIFY(f.page(ScreenMode::Normal).screen() == Expected(f, ScreenMode::Normal, Adjusted(f)).bytes);
    QTest::mouseClick(f.modeButton(ScreenMode::GigaScreen), Qt::LeftButton);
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
    f.showPage(ScreenMode::Normal);
    f.liveSwitch()->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(f.loadScreenFile(ScreenMode::Normal, QString::fromStdString(file)));
    w.gate.open();
    w.waitUntilIdle();
    QCOMPARE(w.results, 0);
    QVERIFY(f.page(ScreenMode::Normal).screen() == std::vector<uint8_t>(6912, 0x38));
    QVERIFY(!f.page(ScreenMode::Normal).preview()->stale());
    QCOMPARE(f.progressBar()->text(), QStringLiteral("0 of 192 lines"));
    // The next change converts the page again.
    f.sliders().addition->setValue(5);
    w.waitUntilIdle();
    QVERIFY(f.page(ScreenMode::Normal).screen() == Expected(f, ScreenMode::Normal, Adjusted(f)).bytes);
  }

  // Closing during a live conversion returns without waiting for it.
  void closingDuringALiveConversionReturns() {
    GatedWindow w;
    w.f->show();
    w.f->liveSwitch()->click();
    QTRY_COMPARE(w.gate.waiting(), 1);
    QVERIFY(w.f->close());
    w.f.reset();
    QCOMPARE(w.gate.waiting(), 0);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::LiveConversionTest)
#include "live_conversion_test.moc"
