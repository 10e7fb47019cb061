#include "app/tool_tips.h"

#include "app/bitmap_button.h"
#include "app/flat_combo_box.h"
#include "app/rx_slider.h"
#include "app/text_progress_bar.h"
#include "app/umain.h"

namespace tavlin {

void SetToolTips(TfrmMain& w) {
  const QString contrast = TfrmMain::tr("Contrast of the picture's %1 channel; double-click resets it.");
  const QString bright = TfrmMain::tr("Brightness of the picture's %1 channel; double-click resets it.");
  const QString topPriority =
      TfrmMain::tr("How freely a cell may leave the colours of the cell above: lower keeps them longer; "
                   "double-click resets it.");
  const std::pair<QWidget*, QString> tips[] = {
      {w.btnMenu, TfrmMain::tr("Opens the menu: files, pages, sliders and more.")},
      {w.btnAbout, TfrmMain::tr("Shows who made the program.")},
      {w.btnHelp, TfrmMain::tr("Shows the help (F1).")},
      {w.btnMinimize, TfrmMain::tr("Minimises the window.")},
      {w.btnExit, TfrmMain::tr("Ends the program (Ctrl+Q).")},
      {w.pgBar, TfrmMain::tr("How far the conversion has come.")},
      {w.btn3Color, TfrmMain::tr("Shows the 3-Color page (Ctrl+1).")},
      {w.btnMCX, TfrmMain::tr("Shows the Double MultiColor page (Ctrl+2).")},
      {w.btnMC, TfrmMain::tr("Shows the MultiColor page (Ctrl+3).")},
      {w.btnGiga, TfrmMain::tr("Shows the GigaScreen page (Ctrl+4).")},
      {w.btnNormal, TfrmMain::tr("Shows the Normal Screen page (Ctrl+5).")},
      {w.sldContrastR, contrast.arg(TfrmMain::tr("red"))},
      {w.sldContrastG, contrast.arg(TfrmMain::tr("green"))},
      {w.sldContrastB, contrast.arg(TfrmMain::tr("blue"))},
      {w.sldBrightR, bright.arg(TfrmMain::tr("red"))},
      {w.sldBrightG, bright.arg(TfrmMain::tr("green"))},
      {w.sldBrightB, bright.arg(TfrmMain::tr("blue"))},
      {w.sldAddition, TfrmMain::tr("Adds the same amount to every channel; double-click resets it.")},
      {w.sldSaturation, TfrmMain::tr("Colour saturation, from grey to full colour; double-click resets it.")},
      {w.sldMCTopPriority, topPriority},
      {w.sldMCXTopPriority, topPriority},
      {w.fcb3C, TfrmMain::tr("How the 3-Color conversion spreads each pixel's error to its neighbours.")},
  };
  for (const auto& [control, text] : tips) control->setToolTip(text);
}

}  // namespace tavlin
