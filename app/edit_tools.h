#pragma once
// The view window's touch-up tools, on a page's bytes within its mode's
// rules (screen/screen_edit.h): what each changes at a pixel, the cells it
// outlines there, and a stroke (one drag) that applies a tool along the
// pointer's path, each cell it marks kept.
#include <QPoint>
#include <QRect>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "screen/kept_cells.h"
#include "screen/screen_mode.h"

namespace tavlin {

enum class EditTool { Pencil, Brush, Eyedropper, Swap, Clear };

// What the pencil and the attribute brush put down.
struct EditColours {
  int ink = 0;     // 0..7
  int paper = 7;   // 0..7
  bool bright = false;
  bool flash = false;
  int colour = 7;  // 3-Color's pencil: 0..7
  bool operator==(const EditColours&) const = default;
};

// Whether the tool works in the mode (3-Color has the pencil and clear only).
bool ToolFits(ScreenMode mode, EditTool tool);

// The cell under `pixel`, in the picture's pixels: what the tool outlines.
QRect ToolCells(ScreenMode mode, QPoint pixel);

class EditStroke {
 public:
  // `primary`: the left button (the pencil's ink, 3-Color's colour); else
  // the right (paper, 3-Color's black).
  EditStroke(EditTool tool, ScreenMode mode, int frame, bool primary, EditColours colours);

  // Applies the tool at `pixel` and on every pixel of the line from the last
  // one, so a fast drag leaves no gaps; a cell tool acts on each cell once a stroke.
  void apply(std::span<uint8_t> bytes, KeptCells& kept, QPoint pixel);

 private:
  void applyAt(std::span<uint8_t> bytes, KeptCells& kept, QPoint pixel);

  EditTool tool_;
  ScreenMode mode_;
  int frame_;
  bool primary_;
  EditColours colours_;
  std::optional<QPoint> last_;
  std::set<std::pair<int, int>> cellsDone_;
};

}  // namespace tavlin
