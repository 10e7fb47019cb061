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
      {w.btnMenu, MainWindow::tr("Opens the menu: files, pages, sliders and more.")},
      {w.btnAbout, MainWindow::tr("Shows who made the program.")},
      {w.btnHelp, MainWindow::tr("Shows the help (F1).")},
      {w.btnMinimize, MainWindow::tr("Minimises the window.")},
      {w.btnExit, MainWindow::tr("Ends the program (Ctrl+Q).")},
      {w.pgBar, MainWindow::tr("How far the conversion has come.")},
      {w.btn3Color, MainWindow::tr("Shows the 3-Color page (Ctrl+1).")},
      {w.btnMCX, MainWindow::tr("Shows the Double MultiColor page (Ctrl+2).")},
      {w.btnMC, MainWindow::tr("Shows the MultiColor page (Ctrl+3).")},
      {w.btnGiga, MainWindow::tr("Shows the GigaScreen page (Ctrl+4).")},
      {w.btnNormal, MainWindow::tr("Shows the Normal Screen page (Ctrl+5).")},
      {w.sldContrastR, contrast.arg(MainWindow::tr("red"))},
      {w.sldContrastG, contrast.arg(MainWindow::tr("green"))},
      {w.sldContrastB, contrast.arg(MainWindow::tr("blue"))},
      {w.sldBrightR, bright.arg(MainWindow::tr("red"))},
      {w.sldBrightG, bright.arg(MainWindow::tr("green"))},
      {w.sldBrightB, bright.arg(MainWindow::tr("blue"))},
      {w.sldAddition, MainWindow::tr("Adds the same amount to every channel; double-click resets it.")},
      {w.sldSaturation, MainWindow::tr("Colour saturation, from grey to full colour; double-click resets it.")},
      {w.sldMCTopPriority, topPriority},
      {w.sldMCXTopPriority, topPriority},
      {w.fcb3C, MainWindow::tr("How the 3-Color conversion spreads each pixel's error to its neighbours.")},
  };
  for (const auto& [control, text] : tips) control->setToolTip(text);
}

}  // namespace tavlin
