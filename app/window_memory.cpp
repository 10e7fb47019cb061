#include "app/window_memory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <vector>

#include "app/flat_combo_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/umain.h"

namespace tavlin {

namespace {

const QString kPosition = QStringLiteral("window/position");
const QString kPage = QStringLiteral("window/page");
const QString kDither = QStringLiteral("3color/dither");

// Keeps the window's position whenever it moves.
class PositionKeeper : public QObject {
 public:
  PositionKeeper(TfrmMain& window, Settings& settings) : QObject(&window), window_(window), settings_(settings) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Move && window_.isVisible())
      settings_.setValue(kPosition, window_.pos());
    return false;
  }

 private:
  TfrmMain& window_;
  Settings& settings_;
};

// A remembered position counts only while the window's caption strip is on a screen.
void RestorePosition(TfrmMain& w, Settings& settings) {
  const std::optional<QPoint> position = settings.point(kPosition);
  if (position && QGuiApplication::screenAt(*position + QPoint(w.width() / 2, 10))) w.move(*position);
}

}  // namespace

void RememberWindowState(TfrmMain& w, Settings& settings) {
  RestorePosition(w, settings);
  new PositionKeeper(w, settings);

  w.showPage(ScreenMode(settings.integer(kPage, 0, 0, int(AllScreenModes().size()) - 1)));
  QObject::connect(w.Notebook, &QStackedWidget::currentChanged, &w,
                   [&settings](int page) { settings.setValue(kPage, page); });

  w.fcb3C->setCurrentIndex(settings.integer(kDither, w.fcb3C->currentIndex(), 0, w.fcb3C->count() - 1));
  QObject::connect(w.fcb3C, &QComboBox::currentIndexChanged, &w,
                   [&settings](int item) { settings.setValue(kDither, item); });

  const auto adjusting = w.adjustmentSliders();
  std::vector<RxSlider*> sliders(adjusting.begin(), adjusting.end());
  sliders.insert(sliders.end(), {w.sldMCTopPriority, w.sldMCXTopPriority});
  for (RxSlider* slider : sliders) {
    const QString key = QStringLiteral("sliders/") + slider->objectName();
    // Each restored value adjusts the picture as a move of the slider would.
    slider->setValue(settings.integer(key, slider->value(), slider->minimum(), slider->maximum()));
    QObject::connect(slider, &QAbstractSlider::valueChanged, &w,
                     [&settings, key](int value) { settings.setValue(key, value); });
  }
}

}  // namespace tavlin
