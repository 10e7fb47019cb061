#include "app/window_memory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>

#include "app/flat_combo_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/main_window.h"

namespace tavlin {

namespace {

const QString kPosition = QStringLiteral("window/position");
const QString kPage = QStringLiteral("window/page");
const QString kDither = QStringLiteral("3color/dither");
const QString kFraming = QStringLiteral("picture/framing");
const QString kMethod = QStringLiteral("convert/method");

// Keeps the window's position whenever it moves.
class PositionKeeper : public QObject {
 public:
  PositionKeeper(MainWindow& window, Settings& settings) : QObject(&window), window_(window), settings_(settings) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Move && window_.isVisible())
      settings_.setValue(kPosition, window_.pos());
    return false;
  }

 private:
  MainWindow& window_;
  Settings& settings_;
};

// A remembered position counts only while the window's caption strip is on a screen.
void RestorePosition(MainWindow& w, Settings& settings) {
  const std::optional<QPoint> position = settings.point(kPosition);
  if (position && QGuiApplication::screenAt(*position + QPoint(w.width() / 2, 10))) w.move(*position);
}

// The settings' keys of the sliders, in adjustmentSliders()' order and for
// the Top Priority of each MultiColor page; they are the stored file's words.
const char* const kAdjustmentKeys[] = {"sliders/sldContrastR", "sliders/sldContrastG", "sliders/sldContrastB",
                                       "sliders/sldBrightR",   "sliders/sldBrightG",   "sliders/sldBrightB",
                                       "sliders/sldAddition",  "sliders/sldSaturation"};
const std::pair<ScreenMode, const char*> kTopPriorityKeys[] = {
    {ScreenMode::DoubleMultiColor, "sliders/sldMCXTopPriority"}, {ScreenMode::MultiColor, "sliders/sldMCTopPriority"}};

// Sets the slider to its remembered value, telling its handlers unless
// `quiet`, and keeps remembering it; true when the value changed.
bool Restore(RxSlider* slider, Settings& settings, const char* name, bool quiet) {
  const QString key = QString::fromLatin1(name);
  const int before = slider->value();
  {
    const QSignalBlocker silence(quiet ? slider : nullptr);
    slider->setValue(settings.integer(key, before, slider->minimum(), slider->maximum()));
  }
  QObject::connect(slider, &QAbstractSlider::valueChanged, slider,
                   [&settings, key](int value) { settings.setValue(key, value); });
  return slider->value() != before;
}

}  // namespace

void RememberWindowState(MainWindow& w, Settings& settings) {
  RestorePosition(w, settings);
  new PositionKeeper(w, settings);

  w.showPage(ScreenMode(settings.integer(kPage, 0, 0, int(AllScreenModes().size()) - 1)));
  QObject::connect(w.pageStack(), &QStackedWidget::currentChanged, &w,
                   [&settings](int page) { settings.setValue(kPage, page); });

  FlatComboBox* dither = w.page(ScreenMode::ThreeColor).ditherChoice();
  dither->setCurrentIndex(settings.integer(kDither, dither->currentIndex(), 0, dither->count() - 1));
  QObject::connect(dither, &QComboBox::currentIndexChanged, &w,
                   [&settings](int item) { settings.setValue(kDither, item); });

  w.setFraming(Framing(settings.integer(kFraming, int(w.framing()), int(Framing::Width), int(Framing::Fill))));
  QObject::connect(&w, &MainWindow::framingChanged, &w,
                   [&settings](Framing framing) { settings.setValue(kFraming, int(framing)); });

  w.setMethod(ConvertMethod(
      settings.integer(kMethod, int(w.method()), int(ConvertMethod::Classic), int(ConvertMethod::Fine))));
  QObject::connect(&w, &MainWindow::methodChanged, &w,
                   [&settings](ConvertMethod method) { settings.setValue(kMethod, int(method)); });

  // The values are set quietly and the picture is adjusted (and with Live on,
  // converted) once after rather than per slider.
  const auto adjusting = w.adjustmentSliders();
  bool adjusted = false;
  for (size_t i = 0; i < adjusting.size(); ++i) adjusted |= Restore(adjusting[i], settings, kAdjustmentKeys[i], true);
  if (adjusted) w.adjustPicture();
  for (const auto& [mode, key] : kTopPriorityKeys) Restore(w.page(mode).topPrioritySlider(), settings, key, false);
}

}  // namespace tavlin
