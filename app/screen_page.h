#pragma once
// One of the main window's five pages: its title, the preview of its screen,
// its Convert, Save and Load buttons, the note on how its file was read and
// its own option (the 3-Color dither method, the MultiColor pages' Top
// Priority). It holds its screen's bytes and what the screen was made from,
// the cells touched up by hand and their undo; the window decides when to
// convert, load and save.
#include <QWidget>
#include <array>
#include <atomic>
#include <optional>

#include <functional>
#include <memory>
#include <span>

#include "app/conversion_inputs.h"
#include "app/page_edits.h"
#include "convert/convert_options.h"
#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

class FlatButton;
class FlatComboBox;
class PageStatus;
class PictureBox;
class RxSlider;
struct ConvertResult;
struct LoadedScreen;

// The object name of a page's control: the page's name and what the control
// does ("multiColorLoad").
QString PageControlName(ScreenMode mode, const char* control);

class ScreenPage : public QWidget {
  Q_OBJECT
 public:
  ScreenPage(ScreenMode mode, QWidget* parent);

  ScreenMode mode() const { return mode_; }
  PictureBox* preview() const { return preview_; }
  FlatButton* convertButton() const { return convert_; }
  FlatButton* saveButton() const { return save_; }
  FlatButton* loadButton() const { return load_; }
  PageStatus* status() const { return status_; }
  // The 3-Color page's dither method; null on the others.
  FlatComboBox* ditherChoice() const { return ditherChoice_; }
  // The MultiColor pages' Top Priority; null on the others.
  RxSlider* topPrioritySlider() const { return topPriority_; }

  // The dither method chosen; Stucki on the pages without the choice.
  DitherMode ditherMode() const;
  // Read by the MultiColor converters for every cell, also while a
  // conversion runs; the default on the pages without the slider.
  const std::atomic<double>& topPriority() const { return topPriorityFactor_; }
  // The page's own input to its conversion: the dither method or the Top
  // Priority value; 0 on the pages with neither.
  int option() const;
  // The converter's options of this page (its option, the buffer depth).
  ConvertOptions convertOptions(int32_t screenDepth) const;
  // The filter text of the page's open and save dialogs, raw then Hobeta.
  QString dialogFilter() const;

  // The screen: empty until converted or loaded.
  const ScreenBytes& screen() const { return screen_; }
  // Converted or loaded once: "Save" is offered.
  bool holdsScreen() const { return holdsScreen_; }
  // The base name of the picture or file the screen came from, for Save to suggest.
  const QString& sourceName() const { return sourceName_; }
  // The screen is the one `now` makes, or was loaded while they were current.
  bool madeFrom(const ConversionInputs& now) const { return holdsScreen_ && basis_ == now; }
  // A converted screen not made from `now`.
  bool stale(const ConversionInputs& now) const { return holdsScreen_ && converted_ && !(basis_ == now); }
  // The method that made the screen; none for a loaded one.
  std::optional<ConvertMethod> madeBy() const { return converted_ ? std::optional(basis_.method) : std::nullopt; }

  // A conversion or a load that replaces a screen with edits is a step undo takes back.
  void showConversion(const ConvertResult& result, const QString& sourceName, const ConversionInputs& basis);
  // `file` as the user named it, for the note's details.
  // A screen read from `shown` (a path, or "disk.trd:PIC.C"); `origin` says where in a
  // tape, snapshot or disk image it was, `name` is the one Save suggests.
  // `kept` are the marks read beside the file; none: no cell kept.
  void showLoaded(LoadedScreen loaded, const QString& shown, const QString& origin, const QString& name,
                  const ConversionInputs& basis, std::optional<KeptCells> kept = std::nullopt);
  // Busy: nothing on the page starts work.
  void setIdle(bool idle);

  // The touch-up. Every edit between beginStroke and endStroke is one undo
  // step; `change` edits the screen (a whole raw file of the mode; a short
  // 3-Color screen is made whole with black first) and marks the cells it
  // keeps. A stroke that changed nothing leaves no step.
  using ScreenChange = std::function<void(std::span<uint8_t> bytes, KeptCells& kept)>;
  void beginStroke();
  void edit(const ScreenChange& change);
  void endStroke();
  // The cells kept as they are when the page is converted again.
  const KeptCells& keptCells() const { return kept_; }
  // What the page's next conversion keeps; null when no cell is.
  std::shared_ptr<const KeptScreen> keptScreen() const;
  // The page has kept cells or steps to undo.
  bool hasEdits() const { return !kept_.empty() || edits_.canUndo() || edits_.canRedo(); }
  bool canUndo() const { return edits_.canUndo(); }
  bool canRedo() const { return edits_.canRedo(); }
  void undo();
  void redo();
  // No cell kept any more, the screen as it is; a step undo takes back.
  void forgetEdits();
  // No cell kept and nothing to undo: a new picture.
  void dropEdits();

 signals:
  void convertRequested();
  void saveRequested();
  void loadRequested();
  void viewRequested();
  void fileDropped(const QString& path);
  // The dither method or the Top Priority value changed.
  void optionChanged();
  // An edit, undo, redo or Forget edits changed the screen or its kept cells.
  void screenEdited();

 private:
  void addViewOpeners();
  void addDitherChoice();
  void addTopPriority();
  void topPriorityMoved();
  PageScreen current() const;
  void restore(PageScreen screen);
  // A replaced screen the user had edited stays within undo's reach.
  void recordReplaced();

  ScreenMode mode_;
  PictureBox* preview_;
  FlatButton *convert_, *save_, *load_;
  PageStatus* status_;
  FlatComboBox* ditherChoice_ = nullptr;
  RxSlider* topPriority_ = nullptr;
  std::atomic<double> topPriorityFactor_{kDefaultTopPriority};

  ScreenBytes screen_;
  QString sourceName_;
  bool holdsScreen_ = false;
  bool converted_ = false;    // the screen is a conversion, not a loaded file
  ConversionInputs basis_{};  // the inputs when the screen was converted or loaded
  KeptCells kept_;
  PageEdits edits_;
  std::optional<PageScreen> strokeStart_;
};

}  // namespace tavlin
