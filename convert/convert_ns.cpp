#include "convert/convert_ns.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "convert/cell_rows.h"
#include "convert/error_spread.h"
#include "convert/kept_cell_bytes.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"
#include "convert/planes.h"
#include "convert/worker_pool.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

// A cell row takes a fraction of a millisecond; beyond a few threads,
// handing out its work costs more than it saves.
constexpr int kMostThreads = 4;

class NormalScreenConversion {
 public:
  NormalScreenConversion(const Bitmap& picture, const ConvertOptions& options)
      : kept_(ScreenMode::Normal, options.keep), preview_(kScreenWidth, kScreenHeight) {
    planes_.load(picture);
    attr_.fill(kStartAttr);
  }

  ConvertResult run(const ConvertOptions& options, PairSearch method) {
    WorkerPool pool(ConvertNSThreads(options.threads), kByteColumns);
    // Each thread with its own pair under test.
    std::vector<PairLevels> scratch(size_t(pool.size()));
    RunCellRows(
        pool, options, [&](int thread, int row, int c) { choosePair(scratch[size_t(thread)], row, c, method); },
        [&](int y, int c) { decideCell(y, c); });
    ConvertResult result{ScreenBytes{}, std::move(preview_)};
    result.bytes.assign(screen_.begin(), screen_.end());
    if (options.progress) options.progress->setPosition(0);
    return result;
  }

 private:
  // The pair of column c in the cell row, from the cell above's choice; pixels
  // summed column by column, top to bottom. A kept cell's attribute stays.
  void choosePair(PairLevels& scratch, int row, int c, PairSearch method) {
    if (kept_.kept(0, row, c)) {
      const uint8_t attr = kept_.attribute(0, row, c);
      screen_[size_t(AttributeOffset(row, c))] = attr;
      attr_[size_t(c)] = SeenAttribute(attr);
      const Pair pair = PairFromAttr(attr_[size_t(c)]);
      levels_[size_t(c)].set(pair.ink, pair.paper);
      return;
    }
    CellPixels cell;
    for (int x = 8 * c; x < 8 * c + 8; ++x)
      for (int y = 8 * row; y < 8 * row + 8; ++y) cell.add(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x));
    attr_[size_t(c)] = ChoosePair(cell, attr_[size_t(c)], std::nullopt, method, scratch);
    levels_[size_t(c)] = scratch;
    screen_[size_t(AttributeOffset(row, c))] = attr_[size_t(c)];
  }

  // Decides the eight pixels of line y in column c with the column's pair;
  // error reaches later pixels of the row and, from its bottom line, the whole
  // next cell row. A kept cell's pixels keep their colours.
  void decideCell(int y, int c) {
    const PairLevels& levels = levels_[size_t(c)];
    const bool kept = kept_.kept(0, y / 8, c);
    const uint8_t keptBits = kept ? kept_.byte(0, y / 8, c, y % 8) : 0;
    uint8_t bits = 0;
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const ColourSet allowed = kept ? KeptColour(PixelBit(keptBits, x)) : kAnyColour;
      const PixelPick p =
          PickPixel(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x), levels.b, levels.g, levels.r, allowed);
      bits = ShiftInBit(bits, p.index);
      SpreadOverCells(planes_, y, x, p.error);
      preview_.setPixel(x, y, p.colour);
    }
    screen_[size_t(ScreenOffset(y, c))] = bits;
  }

  const KeptCellBytes kept_;
  Planes planes_;
  Bitmap preview_;
  // Per character column: the attribute chosen above (the start of the next
  // search), then the current one, and the current pair's levels.
  std::array<uint8_t, kByteColumns> attr_{};
  std::array<PairLevels, kByteColumns> levels_{};
  std::array<uint8_t, kScreenSize> screen_{};
};

}  // namespace

int ConvertNSThreads(int threads) {
  return PoolThreads(threads <= 0 ? kMostThreads : std::min(threads, kMostThreads), kByteColumns);
}

ConvertResult ConvertNS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "Normal Screen");
  return std::make_unique<NormalScreenConversion>(picture, options)->run(options, method);
}

}  // namespace tavlin
