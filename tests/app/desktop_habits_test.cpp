// The window as a desktop user expects it: settings that survive a restart,
// shortcuts, Enter on a focused button, a visible focus mark, sliders that
// reset, tooltips, and Save suggesting the picture's name.
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include "app/bitmap_button.h"
#include "app/flat_button.h"
#include "app/flat_combo_box.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/text_progress_bar.h"
#include "app/settings.h"
#include "app/main_window.h"
#include "fake_dialogs.h"
#include "picture/adjust_chain.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

FileChoice Choose(const std::string& path, int filter = 1) { return {QString::fromStdString(path), filter}; }

Adjustments SliderValues(MainWindow& f) {
  Adjustments v;
  v.contrastR = f.sliders().contrastR->value();
  v.contrastG = f.sliders().contrastG->value();
  v.contrastB = f.sliders().contrastB->value();
  v.brightR = f.sliders().brightnessR->value();
  v.brightG = f.sliders().brightnessG->value();
  v.brightB = f.sliders().brightnessB->value();
  v.saturation = f.sliders().saturation->value();
  v.addition = f.sliders().addition->value();
  return v;
}

void ShowActive(MainWindow& f) {
  f.show();
  f.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f));
}

// Every control a user can reach with Tab.
QList<QWidget*> Focusable(MainWindow& f) {
  QList<QWidget*> controls;
  for (QWidget* w : f.findChildren<QWidget*>())
    if (w->focusPolicy() & Qt::TabFocus && !qobject_cast<QMenu*>(w) && w->objectName() != QLatin1String("qt_scrollarea_viewport")) controls << w;
  return controls;
}

}  // namespace

class DesktopHabitsTest : public QObject {
  Q_OBJECT

 private slots:
  // Sliders, dither method, page, window position and each dialog's folder
  // come back in a new window on the same settings file; the working picture
  // is adjusted with the restored values.
  void settingsSurviveARestart() {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "pictures");
    std::filesystem::create_directories(folder.path() / "screens");
    std::filesystem::create_directories(folder.path() / "saved");
    const std::string picture = folder.file("pictures/holiday.png"), screen = folder.file("screens/old.gsc");
    WritePng(SamplePicture(), picture);
    test::WriteBytes(screen, std::vector<uint8_t>(13824, 0x47));
    const QString file = QString::fromStdString(folder.file("tavlin.conf"));
    {
      Settings settings(file);
      FakeDialogs dialogs;
      MainWindow f(dialogs, &settings);
      f.show();
      f.sliders().brightnessR->setValue(20);
      f.sliders().saturation->setValue(100);
      f.sliders().addition->setValue(-7);
      f.page(ScreenMode::MultiColor).topPrioritySlider()->setValue(40);
      f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->setValue(0);
      f.page(ScreenMode::ThreeColor).ditherChoice()->setCurrentIndex(0);
      f.setFraming(Framing::Fill);
      f.move(40, 30);
      dialogs.answers = {Choose(picture), Choose(screen), Choose(folder.file("saved/x.gsc"))};
      f.openPicture();
      QTRY_VERIFY(!f.pictureLoading());
      f.showPage(ScreenMode::GigaScreen);
      f.loadPage(ScreenMode::GigaScreen);
      f.savePage(ScreenMode::GigaScreen);
      QVERIFY(dialogs.messages.empty());
      QCOMPARE(f.currentPage(), ScreenMode::GigaScreen);
    }
    Settings settings(file);
    FakeDialogs dialogs;
    MainWindow f(dialogs, &settings);
    QCOMPARE(f.sliders().brightnessR->value(), 20);
    QCOMPARE(f.sliders().brightnessR->countLabel()->text(), QStringLiteral("20"));
    QCOMPARE(f.sliders().saturation->value(), 100);
    QCOMPARE(f.sliders().addition->value(), -7);
    QCOMPARE(f.sliders().contrastG->value(), 0);
    QCOMPARE(f.page(ScreenMode::MultiColor).topPriority().load(), 0.4);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPriority().load(), 0.0);
    QCOMPARE(f.page(ScreenMode::DoubleMultiColor).topPrioritySlider()->countLabel()->text(), QStringLiteral("0"));
    QCOMPARE(f.page(ScreenMode::ThreeColor).ditherMode(), DitherMode::Nearest);
    QCOMPARE(f.framing(), Framing::Fill);
    QCOMPARE(f.pageStack()->currentIndex(), int(ScreenMode::GigaScreen));
    QCOMPARE(f.pos(), QPoint(40, 30));
    QVERIFY(f.workingPicture() == AdjustPicture(SamplePicture(), SliderValues(f), f.screenDepth()));
    QVERIFY(f.pictureBox()->picture() == f.workingPicture());

    dialogs.answers = {std::nullopt, Choose(screen)};
    f.openPicture();
    f.loadPage(ScreenMode::GigaScreen);
    f.savePage(ScreenMode::GigaScreen);
    QCOMPARE(dialogs.opened.size(), size_t(2));
    QCOMPARE(dialogs.opened[0].folder, QString::fromStdString(folder.file("pictures")));
    QCOMPARE(dialogs.opened[1].folder, QString::fromStdString(folder.file("screens")));
    QCOMPARE(dialogs.saved.size(), size_t(1));
    QCOMPARE(dialogs.saved[0].folder, QString::fromStdString(folder.file("saved")));
    // A dialog never used starts where the toolkit likes.
    f.loadPage(ScreenMode::Normal);
    QCOMPARE(dialogs.opened[2].folder, QString());
  }

  // Save suggests the name of the picture the screen came from, or of the
  // file it was loaded from, with the page's extension; the sample suggests none.
  void saveSuggestsTheName() {
    test::TempFolder folder;
    const std::string picture = folder.file("my holiday.jpeg.png"), screen = folder.file("old.MC");
    WritePng(SamplePicture(), picture);
    test::WriteBytes(screen, std::vector<uint8_t>(12288, 1));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.convertPage(ScreenMode::Normal);
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    f.savePage(ScreenMode::Normal);
    dialogs.answers = {Choose(picture)};
    f.openPicture();
    QTRY_VERIFY(!f.pictureLoading());
    f.convertPage(ScreenMode::GigaScreen);
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    f.savePage(ScreenMode::GigaScreen);
    dialogs.answers = {Choose(screen)};
    f.loadPage(ScreenMode::MultiColor);
    f.savePage(ScreenMode::MultiColor);
    QCOMPARE(dialogs.saved.size(), size_t(3));
    QCOMPARE(dialogs.saved[0].fileName, QString());
    QCOMPARE(dialogs.saved[1].fileName, QStringLiteral("my holiday.jpeg.gsc"));
    QCOMPARE(dialogs.saved[2].fileName, QStringLiteral("old.mc"));
  }

  void shortcutsTriggerTheirActions() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QDialog help(&f), about(&f);
    f.setSecondaryWindows(&about, &help);
    ShowActive(f);
    QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QVERIFY(dialogs.opened[0].picturePreview);
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(&f, Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
      QCOMPARE(f.pageStack()->currentIndex(), i);
    }
    QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(f.conversionRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    QCOMPARE(int(f.page(ScreenMode::MultiColor).screen().size()), 12288);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs.saved.size(), size_t(1));
    QCOMPARE(dialogs.saved[0].defaultSuffix, QStringLiteral("mc"));

    f.sliders().brightnessG->setValue(50);
    f.sliders().saturation->setValue(3);
    QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(f.sliders().brightnessG->value(), 0);
    QCOMPARE(f.sliders().saturation->value(), 255);

    bool helpShown = false;
    QTimer::singleShot(0, &help, [&] {
      helpShown = help.isVisible();
      help.reject();
    });
    QTest::keyClick(&f, Qt::Key_F1);
    QVERIFY(helpShown);
    QVERIFY(dialogs.messages.empty());
    // The offscreen platform does not hand activation back by itself.
    f.activateWindow();
    QTRY_VERIFY(f.isActiveWindow());
    QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!f.isVisible());
  }

  // Enter or Return on a focused button presses it, as Space does.
  void enterPressesTheFocusedButton() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    ShowActive(f);
    f.modeButton(ScreenMode::GigaScreen)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.modeButton(ScreenMode::GigaScreen), Qt::Key_Return);
    QTRY_COMPARE(f.pageStack()->currentIndex(), int(ScreenMode::GigaScreen));
    f.page(ScreenMode::GigaScreen).loadButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.page(ScreenMode::GigaScreen).loadButton(), Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(dialogs.opened.size(), size_t(1));
    QCOMPARE(dialogs.opened[0].defaultSuffix, QStringLiteral("gsc"));
  }

  // Both kinds of button light up while the mouse is over them, unless disabled.
  void buttonsLightUpUnderTheMouse() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    f.setFocus();
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(f.modeButton(ScreenMode::MultiColor)),
                                    static_cast<QAbstractButton*>(f.page(ScreenMode::ThreeColor).convertButton())}) {
      f.pageStack()->setCurrentIndex(int(ScreenMode::ThreeColor));
      const QImage normal = button->grab().toImage();
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QCoreApplication::sendEvent(button, &enter);
      const QImage hovered = button->grab().toImage();
      QVERIFY2(hovered != normal, qPrintable(button->objectName()));
      button->setEnabled(false);
      const QImage disabled = button->grab().toImage();
      button->setEnabled(true);
      QVERIFY2(button->grab().toImage() == hovered, qPrintable(button->objectName()));
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(button, &leave);
      QVERIFY2(button->grab().toImage() == normal, qPrintable(button->objectName()));
      // Disabled, the face is the plain one (a flat button greys its text).
      if (auto* bitmap = qobject_cast<BitmapButton*>(button)) {
        QCOMPARE(bitmap->state(), ButtonState::Normal);
        QVERIFY(disabled == normal);
      } else {
        QVERIFY(hovered.pixel(3, 3) != normal.pixel(3, 3));
        QCOMPARE(disabled.pixel(3, 3), normal.pixel(3, 3));
      }
    }
  }

  // Every control Tab reaches looks different while it has the focus.
  void focusIsVisibleOnEveryFocusableControl() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    ShowActive(f);
    const QList<QWidget*> controls = Focusable(f);
    QVERIFY(controls.size() >= 30);
    for (QWidget* control : controls) {
      if (!control->isEnabled()) continue;  // the Save buttons before a screen exists
      for (QWidget* p = control; p; p = p->parentWidget())
        if (p->parentWidget() == f.pageStack()) f.pageStack()->setCurrentWidget(p);
      control->setFocus(Qt::TabFocusReason);
      QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
      const QImage focused = control->grab().toImage();
      f.setFocus();
      QVERIFY2(control->grab().toImage() != focused, qPrintable(control->objectName()));
    }
  }

  void everyControlSaysWhatItDoes() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QList<QWidget*> controls = Focusable(f);
    for (PictureBox* box : f.findChildren<PictureBox*>()) controls << box;
    controls << f.progressBar();
    for (QWidget* control : controls) {
      if (control == f.pictureBox()) {
        QCOMPARE(control->toolTip(), QStringLiteral("Left click: load picture"));
        continue;
      }
      QVERIFY2(control->toolTip().size() > 10 && control->toolTip().endsWith(u'.'), qPrintable(control->objectName()));
    }
  }

  void doubleClickResetsASlider_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    for (const auto& [name, start] : {std::pair{"contrastR", 0},
                                      {"contrastG", 0},
                                      {"contrastB", 0},
                                      {"brightnessR", 0},
                                      {"brightnessG", 0},
                                      {"brightnessB", 0},
                                      {"addition", 0},
                                      {"saturation", 255},
                                      {"multiColorTopPriority", 75},
                                      {"doubleMultiColorTopPriority", 75}})
      QTest::newRow(name) << QString::fromLatin1(name) << start;
  }

  void doubleClickResetsASlider() {
    QFETCH(QString, name);
    QFETCH(int, start);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    auto* slider = f.findChild<RxSlider*>(name);
    QVERIFY(slider);
    for (QWidget* p = slider; p; p = p->parentWidget())
      if (p->parentWidget() == f.pageStack()) f.pageStack()->setCurrentWidget(p);
    slider->setValue(slider->minimum() + 3);
    QTest::mouseDClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() - 4));
    QCOMPARE(slider->value(), start);
    QCOMPARE(slider->countLabel()->text(), QString::number(start));
  }

  // Reset puts all eight adjustment sliders back and the picture with them;
  // the Top Priority sliders keep their values.
  void resetReturnsAllEightSliders() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const std::pair<RxSlider*, int> moves[] = {{f.sliders().contrastR, 5},
                                               {f.sliders().contrastG, -5},
                                               {f.sliders().contrastB, 9},
                                               {f.sliders().brightnessR, 1},
                                               {f.sliders().brightnessG, 2},
                                               {f.sliders().brightnessB, -3},
                                               {f.sliders().addition, 100},
                                               {f.sliders().saturation, 0},
                                               {f.page(ScreenMode::MultiColor).topPrioritySlider(), 10}};
    for (const auto& [slider, value] : moves) slider->setValue(value);
    f.resetSliders();
    QVERIFY(f.workingPicture() == AdjustPicture(SamplePicture(), Adjustments{}, f.screenDepth()));
    QCOMPARE(f.sliders().contrastB->value(), 0);
    QCOMPARE(f.sliders().saturation->value(), 255);
    QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->value(), 10);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::DesktopHabitsTest)
#include "desktop_habits_test.moc"
