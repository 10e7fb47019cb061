#include "convert/fine_convert.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "convert/fine_cell_choice.h"
#include "convert/fine_kept.h"
#include "convert/fine_planes.h"
#include "convert/fine_quadratic_search.h"
#include "convert/fine_refine.h"
#include "convert/fine_work.h"
#include "convert/screen_encode.h"
#include "convert/worker_pool.h"
#include "screen/frame.h"
#include "screen/kept_cells.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace fine {
namespace {

// What a pixel costs per unit of --flicker when its two frames differ by the
// whole Oklab lightness range (the cost goes with the difference squared),
// beside squared distances in light when it is chosen and beside Oklab
// distances when its cell is priced.
constexpr double kFlickerScale = 0.0008;
// What a blend costs per unit of its flicker when its brighter frame is not in
// the frame the pixel's place in the checkerboard asks for: it decides which
// frame gets which attribute of a cell.
constexpr double kPhaseScale = 0.002;
// Normal Screen's pixels spread half their error into the cells beside them:
// a cell whose two colours cannot show the picture's otherwise hands its
// neighbours an error they answer with the opposite hue, and the screen comes
// out in cells alternating between the two (on our photos 1 and 2 points
// closer at sigma 1 so; the two-frame modes, whose blends reach further, lost).
constexpr double kNormalCrossShare = 0.5;
// Normal Screen's cells are priced by CIEDE2000, the score's measure: a colour
// no pair mixes to (a beige, a brown) is traded between lightness and hue as
// the score trades them (on our photos 2 and 1.6 points closer at sigma 1, 4
// and 0.4 at sigma 0.5, than by Oklab; with the pairs that mix nearest and
// the close view, convert/fine_cell_choice.cpp, 4 and 3 at sigma 1, 4 and 2
// at sigma 0.5). The two-frame modes' blends reach their colours, and
// Oklab's distance serves them.

// Dithers a cell row with its chosen colours, pixel by pixel in raster order,
// spreading each pixel's error over the picture (beyond the cells too).
void CommitRow(const Settings& s, Work& w, int row) {
  const Geometry& g = s.geometry;
  const bool ordered = s.kernel.empty();
  std::array<Linear, kByteColumns> spreads{};
  if (ordered)
    for (int c = 0; c < kByteColumns; ++c) spreads[size_t(c)] = Spread(s, w.cells[size_t(row * kByteColumns + c)]);
  for (int y = row * g.cellHeight; y < (row + 1) * g.cellHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = size_t(y) * kWidth + size_t(x);
      const Candidate& c = w.cells[size_t(row * kByteColumns + x / kCellWidth)];
      const Linear want = Add(w.target[at], w.error[at]);
      const Linear v = Clamped(ordered ? Add(want, OrderedPush(s, spreads[size_t(x / kCellWidth)], x, y)) : want);
      const int k = PickOption(s, c, v, x, y, w.fixedMask[at], w.fixedBits[at]);
      w.option[at] = uint8_t(k);
      w.shown[at] = s.entries[size_t(EntryOf(g, c, k))].light;
      if (ordered) continue;
      const int column = x / kCellWidth, row = y / g.cellHeight;
      SpreadError(s.kernel, x, y, Scale(Sub(v, w.shown[at]), s.strength), OnScreen(w.error), [&](int xx, int yy) {
        return xx / kCellWidth == column && yy / g.cellHeight == row ? 1.0 : s.crossShare;
      });
    }
}

ScreenBytes EncodeCells(ScreenMode mode, const Geometry& g, const Work& w) {
  std::vector<ScreenCells> frames(size_t(g.frames));
  for (int f = 0; f < g.frames; ++f) {
    ScreenCells& cells = frames[size_t(f)];
    const int bit = FrameBit(g, f);
    for (const Candidate& c : w.cells) cells.attributes.push_back(AttributeOf(c.ink[size_t(f)], c.paper[size_t(f)]));
    for (const uint8_t k : w.option) cells.ink.push_back((k & bit) ? 1 : 0);
  }
  return EncodeScreen(mode, frames);
}

ConvertResult ConvertCells(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  const FineOptions& fine = options.fine;
  Settings s{GeometryOf(mode), {}, DiffusionKernel(fine.dither), fine.dither, fine.strength / 100.0,
             fine.flicker * kFlickerScale, fine.flicker * kPhaseScale};
  s.entries = Entries(s.geometry, fine);
  if (s.geometry.frames == 1) s.flickerWeight = s.phaseWeight = 0;
  if (mode == ScreenMode::Normal) {
    s.crossShare = kNormalCrossShare;
    s.ciedePrice = true;
  }
  Work w = WorkOf(picture);
  const int rows = s.geometry.cellRows();
  w.cells.resize(size_t(rows) * kByteColumns);
  w.allFixed = uint8_t(s.geometry.frames == 1 ? 1 : 3);
  if (Keeps(options)) TakeKept(mode, s, *options.keep, w);
  // A MultiColor line's 32 cells are little work for one batch: beyond four
  // threads the waiting between batches costs more than they save.
  const int threads = s.geometry.cellHeight == 1 ? (options.threads == 0 ? 4 : std::min(options.threads, 4))
                                                 : options.threads;
  WorkerPool pool(threads, kByteColumns);
  if (options.progress) options.progress->setRange(0, rows);
  for (int row = 0; row < rows; ++row) {
    CheckGoOn(options.progress);
    pool.forEach(kByteColumns, [&](int, int column) {
      w.cells[size_t(row * kByteColumns + column)] = ChooseCell(s, w, column, row);
    });
    CommitRow(s, w, row);
    if (options.progress) options.progress->setPosition(row + 1);
  }
  // Refining dithers as diffusion at full strength would: a user who asks for
  // an ordered pattern, a weaker dither or none gets it as asked. MultiColor,
  // well ahead already, is left unrefined to stay live.
  const bool multiColor = s.geometry.frames == 1 && s.geometry.cellHeight == 1;
  if (!s.kernel.empty() && fine.strength == 100 && !multiColor) {
    if (s.geometry.frames == 2) {
      Refine(s, w, pool);
    } else {
      SearchQuadratic(s, w, pool);
    }
  }
  ConvertResult result;
  result.bytes = EncodeCells(mode, s.geometry, w);
  if (Keeps(options)) CopyKept(mode, *options.keep, result.bytes);
  result.preview = DecodeScreen(mode, result.bytes);
  return result;
}

}  // namespace
}  // namespace fine

ConvertResult ConvertFine(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  RequireScreenPicture(picture, std::string(ModeInfo(mode).title) + " (fine)");
  if (!HasPage(mode))
    throw Error("The fine method converts the five modes of the window's pages, not " +
                std::string(ModeInfo(mode).title));
  if (options.keep) CheckKeptScreen(mode, *options.keep);
  return mode == ScreenMode::ThreeColor ? fine::ConvertPlanes(picture, options)
                                         : fine::ConvertCells(mode, picture, options);
}

}  // namespace tavlin
