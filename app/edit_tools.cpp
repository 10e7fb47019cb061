#include "app/edit_tools.h"

#include <algorithm>
#include <cstdlib>

#include "screen/screen_edit.h"

namespace tavlin {

bool ToolFits(ScreenMode mode, EditTool tool) {
  return mode != ScreenMode::ThreeColor || tool == EditTool::Pencil || tool == EditTool::Clear;
}

QRect ToolCells(ScreenMode mode, QPoint pixel) {
  const CellPlace cell = CellOfPixel(mode, pixel.x(), pixel.y());
  const int height = CellGridOf(mode).cellHeight;
  return QRect(cell.column * 8, cell.row * height, 8, height);
}

EditStroke::EditStroke(EditTool tool, ScreenMode mode, int frame, bool primary, EditColours colours)
    : tool_(tool), mode_(mode), frame_(frame), primary_(primary), colours_(colours) {}

void EditStroke::apply(std::span<uint8_t> bytes, KeptCells& kept, QPoint pixel) {
  // Bresenham's line from the last pixel, which was applied already.
  const QPoint from = last_.value_or(pixel);
  const int dx = std::abs(pixel.x() - from.x()), dy = -std::abs(pixel.y() - from.y());
  const int sx = from.x() < pixel.x() ? 1 : -1, sy = from.y() < pixel.y() ? 1 : -1;
  int error = dx + dy;
  QPoint at = from;
  for (bool first = true;; first = false) {
    if (!first || !last_) applyAt(bytes, kept, at);
    if (at == pixel) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.rx() += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.ry() += sy;
    }
  }
  last_ = pixel;
}

void EditStroke::applyAt(std::span<uint8_t> bytes, KeptCells& kept, QPoint pixel) {
  const CellPlace cell = CellOfPixel(mode_, pixel.x(), pixel.y());
  kept.keep(frame_, cell.row, cell.column);
  if (tool_ == EditTool::Pencil) {
    if (mode_ == ScreenMode::ThreeColor)
      SetThreeColorPixel(bytes, pixel.x(), pixel.y(), primary_ ? colours_.colour : 0);
    else
      SetPixelInk(mode_, bytes, frame_, pixel.x(), pixel.y(), primary_);
    return;
  }
  if (!cellsDone_.insert({cell.row, cell.column}).second) return;
  switch (tool_) {
    case EditTool::Brush:
      SetCellAttribute(mode_, bytes, frame_, cell,
                       MakeAttribute(colours_.ink, colours_.paper, colours_.bright, colours_.flash));
      break;
    case EditTool::Swap:
      SwapCell(mode_, bytes, frame_, cell);
      break;
    case EditTool::Clear:
      ClearCell(mode_, bytes, frame_, cell);
      break;
    case EditTool::Pencil:
    case EditTool::Eyedropper:
      break;
  }
}

}  // namespace tavlin
