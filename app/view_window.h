#pragma once
// A page seen as a Spectrum shows it: zoom 1x to 8x or to fit, the cell grid
// from 4x, the renderers and palettes of the core, the frames shown in turn
// ("Flicker"), the working picture at the same zoom, and a PNG of what it
// shows. The main window keeps it up to date with the page.
#include <QTimer>
#include <QWidget>
#include <vector>

#include "screen/bitmap.h"
#include "screen/display_palette.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/screen_mode.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace tavlin {

class Dialogs;
class Settings;
class ViewCanvas;

inline constexpr int kMaxViewZoom = 8;
// Frames change this often while flickering: 50 a second, as a Spectrum shows them.
inline constexpr int kFlickerIntervalMs = 20;

// What the window says about flickering on a screen refreshing `refreshRate`
// times a second: frames appear evenly only where that is a multiple of 50.
QString FlickerNote(double refreshRate, int frames);

class ViewWindow : public QWidget {
  Q_OBJECT
 public:
  // `dialogs` and `settings` must outlive the window.
  ViewWindow(ScreenMode mode, Dialogs& dialogs, Settings& settings, QWidget* parent = nullptr);

  ScreenMode mode() const { return mode_; }
  // The page's bytes and the working picture; each shows at once.
  void showScreen(const tbytelist& bytes);
  void showWorkingPicture(const Bitmap& picture);

  // The zoom in use: the chosen one, or the whole factor that fits.
  int zoom() const;
  // The 1:1 picture the window shows now (a frame while flickering).
  const Bitmap& shownPicture() const;
  // What "Export PNG…" writes: the renderer's picture (or the working
  // picture) at the zoom in use, without the grid.
  Bitmap exportPicture() const;

  // Controls, public for the tests as the main window's are.
  QComboBox* zoomBox;         // "1x" .. "8x", "Fit"
  QCheckBox* gridBox;
  QRadioButton *resultButton, *workingButton;
  QComboBox* rendererBox;
  QComboBox* paletteBox;      // built-in palettes, loaded files, "Palette file…"
  QCheckBox* flickerBox;
  QPushButton* exportButton;
  QLabel* noteLabel;
  QScrollArea* scrollArea;
  ViewCanvas* canvas;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void restoreSettings();
  bool showingResult() const;
  Rendering rendering() const;
  const DisplayPalette& palette() const;
  void paletteChosen(int index);
  void addPaletteFile(const DisplayPalette& palette);
  void flickerChanged();
  void flickerStep();
  void zoomChanged();
  void exportPng();
  // Renders again from the frames and shows the result or the working picture.
  void refresh();
  void updateZoom();
  void updateNote();

  ScreenMode mode_;
  Dialogs& dialogs_;
  Settings& settings_;
  std::vector<Frame> frames_;
  Bitmap working_;
  Bitmap rendered_;                    // the chosen renderer's picture
  std::vector<Bitmap> flickerFrames_;  // each frame alone, for flickering
  size_t flickerIndex_ = 0;
  std::vector<DisplayPalette> palettes_;  // one per palette item but the last
  int paletteIndex_ = 0;                  // the item chosen before "Palette file…"
  QString paletteProblem_;                // why the remembered palette file was not used
  QTimer flickerTimer_;
};

}  // namespace tavlin
