#pragma once
// A page seen as a Spectrum shows it: zoom 1x to 8x or to fit, the cell grid
// from 4x, the renderers and palettes of the core, the frames shown in turn
// ("Flicker"), the working picture at the same zoom, and a PNG of what it
// shows. The main window keeps it up to date with the page. In Edit mode the
// picture is a canvas the touch-up tools work on, through the page.
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/edit_tools.h"
#include "convert/fine_options.h"
#include "convert/screen_score.h"
#include "screen/bitmap.h"
#include "screen/display_palette.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/screen_mode.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace tavlin {

class ColourStrip;
class Dialogs;
class ScreenPage;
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
  // The page's bytes and the working picture; each shows at once. `method`
  // made the screen; none for a screen loaded from a file.
  void showScreen(const ScreenBytes& bytes, std::optional<ConvertMethod> method = std::nullopt);
  void showWorkingPicture(const Bitmap& picture);
  // The page Edit mode edits; none (a file of a mode without a page): no Edit.
  void setPage(ScreenPage* page);

  // Edit mode: the canvas takes the tools, within the page's mode's rules.
  bool editing() const;
  void setEditing(bool on);
  EditTool tool() const { return tool_; }
  void setTool(EditTool tool);
  const EditColours& editColours() const { return colours_; }
  // The frame the tools edit: 0, or 1 in the two-screen modes.
  int editFrame() const;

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
  QCheckBox* heatMapBox;      // the score's error map in place of the screen
  QPushButton* exportButton;
  QLabel* noteLabel;
  QLabel* scoreLabel;         // which method made the page, and its score against the working picture
  QScrollArea* scrollArea;
  ViewCanvas* canvas;
  // The touch-up: Edit (E), the tools (P, A, I, S, C), the frame edited,
  // the colours, undo, redo, Forget edits and the cell under the pointer.
  QToolButton* editButton;
  QToolButton *pencilButton, *brushButton, *pickButton, *swapButton, *clearButton;
  QComboBox* frameBox;
  ColourStrip* colourStrip;
  QCheckBox *brightBox, *flashBox;
  QToolButton *undoButton, *redoButton, *forgetButton;
  QLabel* cellLabel;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  // The tools' row above the canvas; the status line and undo below it.
  void buildEditControls(QBoxLayout* layout);
  void addEditStatus(QBoxLayout* layout);
  void updateEditControls();
  void updateColourStrip();
  void swatchChosen(int swatch, bool ink);
  void pointerPressed(QPoint pixel, Qt::MouseButton button);
  void pointerMoved(QPoint pixel, Qt::MouseButtons buttons);
  void pointerReleased();
  // The outline and the status line for the cell under the pointer.
  void describeCell(QPoint pixel);
  void pick(QPoint pixel);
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
  // Scores the screen against the working picture under the palette.
  void updateScore();

  ScreenMode mode_;
  Dialogs& dialogs_;
  Settings& settings_;
  std::vector<Frame> frames_;
  ScreenBytes bytes_;
  std::optional<ConvertMethod> method_;
  std::optional<ScreenScore> score_;
  Bitmap working_;
  Bitmap rendered_;                    // the chosen renderer's picture
  std::vector<Bitmap> flickerFrames_;  // each frame alone, for flickering
  size_t flickerIndex_ = 0;
  std::vector<DisplayPalette> palettes_;  // one per palette item but the last
  int paletteIndex_ = 0;                  // the item chosen before "Palette file…"
  QString paletteProblem_;                // why the remembered palette file was not used
  QTimer flickerTimer_;
  ScreenPage* page_ = nullptr;
  EditTool tool_ = EditTool::Pencil;
  EditColours colours_;
  std::optional<EditStroke> stroke_;
  std::optional<QPoint> hovered_;
  QTimer scoreTimer_;  // while a stroke goes on, the score follows it a little later
};

}  // namespace tavlin
