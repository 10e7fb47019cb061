#include "app/tool_tips.h"

#include "app/bitmap_button.h"
#include "app/flat_combo_box.h"
#include "app/rx_slider.h"
#include "app/text_progress_bar.h"
#include "app/main_window.h"

namespace tavlin {

void SetToolTips(MainWindow& w) {
  const QString contrast = MainWindow::tr("Contrast of the picture's %1 channel; double-click resets it.");
  const QString bright = MainWindow::tr("Brightness of the picture's %1 channel; double-click resets it.");
  const QString topPriority =
      MainWindow::tr("How freely a cell may leave the colours of the cell above: lower keeps them longer; "
                   "double-click resets it.");
  const std::pair<QWidget*, QString> tips[] = {
      {w.windowButtons().menu, MainWindow::tr("Opens the menu: files, pages, sliders and more.")},
      {w.windowButtons().about, MainWindow::tr("Shows who made the program.")},
      {w.windowButtons().help, MainWindow::tr("Shows the help (F1).")},
      {w.windowButtons().minimize, MainWindow::tr("Minimises the window.")},
      {w.windowButtons().exit, MainWindow::tr("Ends the program (Ctrl+Q).")},
      {w.progressBar(), MainWindow::tr("How far the conversion has come.")},
      {w.modeButton(ScreenMode::ThreeColor), MainWindow::tr("Shows the 3-Color page (Ctrl+1).")},
      {w.modeButton(ScreenMode::DoubleMultiColor), MainWindow::tr("Shows the Double MultiColor page (Ctrl+2).")},
      {w.modeButton(ScreenMode::MultiColor), MainWindow::tr("Shows the MultiColor page (Ctrl+3).")},
      {w.modeButton(ScreenMode::GigaScreen), MainWindow::tr("Shows the GigaScreen page (Ctrl+4).")},
      {w.modeButton(ScreenMode::Normal), MainWindow::tr("Shows the Normal Screen page (Ctrl+5).")},
      {w.sliders().contrastR, contrast.arg(MainWindow::tr("red"))},
      {w.sliders().contrastG, contrast.arg(MainWindow::tr("green"))},
      {w.sliders().contrastB, contrast.arg(MainWindow::tr("blue"))},
      {w.sliders().brightnessR, bright.arg(MainWindow::tr("red"))},
      {w.sliders().brightnessG, bright.arg(MainWindow::tr("green"))},
      {w.sliders().brightnessB, bright.arg(MainWindow::tr("blue"))},
      {w.sliders().addition, MainWindow::tr("Adds the same amount to every channel; double-click resets it.")},
      {w.sliders().saturation, MainWindow::tr("Colour saturation, from grey to full colour; double-click resets it.")},
      {w.page(ScreenMode::MultiColor).topPrioritySlider(), topPriority},
      {w.page(ScreenMode::DoubleMultiColor).topPrioritySlider(), topPriority},
      {w.page(ScreenMode::ThreeColor).ditherChoice(),
       MainWindow::tr("How the 3-Color conversion spreads each pixel's error to its neighbours.")},
  };
  for (const auto& [control, text] : tips) control->setToolTip(text);
}

}  // namespace tavlin
