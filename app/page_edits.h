#pragma once
// A page's undo and redo: the screens a page showed before each stroke of the
// touch-up, each Forget edits and each conversion or load that replaced an
// edited screen, with what each was made from and which cells were kept.
// It lives as long as the page, whatever page is shown and whether the view
// window is open; only a new picture clears it.
#include <optional>
#include <vector>

#include "app/conversion_inputs.h"
#include "screen/screen_bytes.h"
#include "screen/kept_cells.h"

namespace tavlin {

// Everything of a page an undo step puts back.
struct PageScreen {
  ScreenBytes bytes;
  KeptCells kept;
  bool converted = false;
  ConversionInputs basis{};
  bool operator==(const PageScreen&) const = default;
};

class PageEdits {
 public:
  // The oldest steps go first beyond this many: a screen is at most 24 KB.
  static constexpr size_t kMostSteps = 200;

  // `before` is what the page showed before a change: undo brings it back,
  // and what was undone can no longer be redone.
  void record(PageScreen before);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The screen to show instead of `now`, which redo (undo) brings back.
  std::optional<PageScreen> undo(PageScreen now);
  std::optional<PageScreen> redo(PageScreen now);
  void clear();

 private:
  std::vector<PageScreen> undo_, redo_;
};

}  // namespace tavlin
